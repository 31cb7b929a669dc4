// The DCs of a window: CPaintDC (BeginPaint/EndPaint inside WM_PAINT), CClientDC (client area
// at any time) and CWindowDC (the whole window). Stack objects of the window's thread; the DC
// goes back to the window when the object ends.
#pragma once

#include "platform/Gdi.h"
#include "platform/Wnd.h"

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  HWND m_hWnd;
  PAINTSTRUCT m_ps;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);  // null: the screen
  ~CClientDC() override;
  HWND m_hWnd;
};

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;
  HWND m_hWnd;
};
