// The window messages an account page that lays out its own children answers itself: destroy,
// create, size, the right button, the menu and its commands 20000-21000. One list of the
// handlers for the class and one of the entries for its message map, so the two stay in step.
#pragma once

// What every page with its own menu writes itself: create, the menu and its commands.
#define KORVIX_MENU_PAGE_HANDLERS()                       \
  afx_msg int OnCreate(LPCREATESTRUCT cs);                \
  afx_msg void OnInitMenu(CMenu* menu);                   \
  afx_msg BOOL OnMenuCommand(UINT command);

// With its own layout too (a base may hold destroy and the right button).
#define KORVIX_PAGE_LAYOUT_HANDLERS()                     \
  KORVIX_MENU_PAGE_HANDLERS()                             \
  afx_msg void OnSize(UINT type, int cx, int cy);

#define KORVIX_PAGE_WINDOW_HANDLERS()                     \
  afx_msg void OnDestroy();                               \
  afx_msg void OnRButtonDown(UINT flags, CPoint point);   \
  KORVIX_PAGE_LAYOUT_HANDLERS()

#define ON_KORVIX_MENU_PAGE_MESSAGES() \
  ON_WM_CREATE()                       \
  ON_WM_INITMENU()                     \
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)

#define ON_KORVIX_PAGE_WINDOW_MESSAGES() \
  ON_WM_DESTROY()                        \
  ON_WM_SIZE()                           \
  ON_WM_RBUTTONDOWN()                    \
  ON_KORVIX_MENU_PAGE_MESSAGES()

// The futures position pages (the position reports and the open-position page) also answer the
// background, their timer and scroll bar, the report's scroll, account line and password echo,
// the title bar's drop-downs and the account switch.
#define KORVIX_POSITION_PAGE_HANDLERS()                            \
  afx_msg BOOL OnEraseBkgnd(CDC* dc);                              \
  KORVIX_PAGE_WINDOW_HANDLERS()                                    \
  afx_msg void OnTimer(UINT_PTR id);                               \
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);    \
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);                \
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);           \
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);               \
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);    \
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);

#define ON_KORVIX_POSITION_PAGE_MESSAGES()                        \
  ON_WM_ERASEBKGND()                                              \
  ON_KORVIX_PAGE_WINDOW_MESSAGES()                                \
  ON_WM_TIMER()                                                   \
  ON_WM_VSCROLL()                                                 \
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnReportScrolled)      \
  ON_MESSAGE(WM_KORVIX_OTR_ACCOUNT_INFO, OnAccountStatus)         \
  ON_MESSAGE(WM_KORVIX_OTR_ENTRY_INPUT_MODE, OnPasswordEcho)      \
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)         \
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
