// The panels' right-click menus are filled when they open (WM_INITMENU), so a click makes the menu
// anew, empty, and tracks it at the cursor for its owner.
#pragma once

class CMenu;
class CWnd;

void TrackContextMenuAtCursor(CMenu& menu, CWnd* owner);
