// What the sector chart and sector bar panels do with a sector a user picked: open the quote
// panel the command table gives for its index symbol (what the charts and bars send), or say
// there is none. UI thread.
#pragma once

class CKorvixBaseView;

// The status text when the command table has no panel for the sector.
extern const char* const kNoSectorPanelText;

// Opens the sector's quote panel in place of the view (which may then be gone): true. Without a
// panel for the text (or without text) the view's status message says so: false.
bool OpenSectorPanel(CKorvixBaseView& view, const char* text);
