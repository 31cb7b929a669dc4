// The window messages an account page that lays out its own children answers itself: destroy,
// create, size, the right button, the menu and its commands 20000-21000. One list of the
// handlers for the class and one of the entries for its message map, so the two stay in step.
#pragma once

#define KORVIX_PAGE_WINDOW_HANDLERS()                     \
  afx_msg void OnDestroy();                               \
  afx_msg int OnCreate(LPCREATESTRUCT cs);                \
  afx_msg void OnSize(UINT type, int cx, int cy);         \
  afx_msg void OnRButtonDown(UINT flags, CPoint point);   \
  afx_msg void OnInitMenu(CMenu* menu);                   \
  afx_msg BOOL OnMenuCommand(UINT command);

#define ON_KORVIX_PAGE_WINDOW_MESSAGES() \
  ON_WM_DESTROY()                        \
  ON_WM_CREATE()                         \
  ON_WM_SIZE()                           \
  ON_WM_RBUTTONDOWN()                    \
  ON_WM_INITMENU()                       \
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
