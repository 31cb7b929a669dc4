// The erase handler of a window whose background is one plain colour: fills the client area and
// answers TRUE, so that nothing else erases it.
#pragma once

#include "platform/Gdi.h"
#include "platform/Wnd.h"

inline BOOL EraseWithColor(CWnd& wnd, CDC* dc, COLORREF color) {
  CRect client;
  wnd.GetClientRect(&client);
  if (dc) dc->FillSolidRect(&client, color);
  return TRUE;
}
