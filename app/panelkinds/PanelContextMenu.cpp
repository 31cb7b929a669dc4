#include "PanelContextMenu.h"

#include "platform/Menu.h"
#include "platform/Wnd.h"

bool RecreateMenuAtCursor(CMenu& menu, POINT& cursor) {
  if (menu.GetSafeHmenu()) menu.DestroyMenu();
  if (!menu.CreatePopupMenu()) return false;
  cursor = POINT{};
  ::GetCursorPos(&cursor);
  return true;
}

void TrackContextMenuAtCursor(CMenu& menu, CWnd* owner) {
  POINT cursor;
  if (RecreateMenuAtCursor(menu, cursor)) menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, owner);
}
