#include "PanelContextMenu.h"

#include "platform/Menu.h"
#include "platform/Wnd.h"

void TrackContextMenuAtCursor(CMenu& menu, CWnd* owner) {
  if (menu.GetSafeHmenu()) menu.DestroyMenu();
  if (!menu.CreatePopupMenu()) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, owner);
}
