// The panels' right-click menus are filled when they open (WM_INITMENU), so a click makes the menu
// anew, empty, and tracks it at the cursor for its owner.
#pragma once

class CMenu;
class CWnd;
struct POINT;

void TrackContextMenuAtCursor(CMenu& menu, CWnd* owner);
// The menu made anew; true with the cursor where it is to open, for a panel that looks at what
// lies under the cursor first.
bool RecreateMenuAtCursor(CMenu& menu, POINT& cursor);
