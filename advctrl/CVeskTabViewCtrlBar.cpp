#include "CVeskTabViewCtrlBar.h"

#include "platform/Menu.h"

namespace {
constexpr UINT kTabViewMenuFirst = 42768;
constexpr UINT kTabViewMenuLast = 42867;
}  // namespace

IMPLEMENT_DYNAMIC(CVeskTabViewCtrlBar, CVeskTabCtrl)

BEGIN_MESSAGE_MAP(CVeskTabViewCtrlBar, CVeskTabCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_SIZE()
  ON_WM_CREATE()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_RANGE(kTabViewMenuFirst, kTabViewMenuLast, OnCheckPopupMenu)
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVeskTabViewCtrlBar::~CVeskTabViewCtrlBar() { DestroyPopupMenu(); }

void CVeskTabViewCtrlBar::DestroyPopupMenu() {
  if (m_hPopupMenu) ::DestroyMenu(m_hPopupMenu);
  m_hPopupMenu = nullptr;
}

unsigned CVeskTabViewCtrlBar::GetAppendItemKey() const {
  const unsigned largest = m_views.empty() ? 42768u : m_views.rbegin()->first;
  return (largest < 42768u ? 42768u : largest) + 1;
}

void CVeskTabViewCtrlBar::AddItem(CView* view, const char* name) {
  const unsigned key = GetAppendItemKey();
  m_views[key] = SViewItem{CString(name ? name : ""), view};
  AppendItem(static_cast<long>(key), name, view, 0);
}

void CVeskTabViewCtrlBar::ShowItem(unsigned key) {
  auto it = m_views.find(key);
  if (it != m_views.end()) AppendItem(static_cast<long>(key), it->second.name, it->second.view, 0);
  const int last = GetItemCount() - 1;
  SetCurSel(last);
  MoveViewToClienRect(last);
}

void CVeskTabViewCtrlBar::DeleteItem(int position) {
  RemoveItem(position);
  SetCurSel(0);
  MoveViewToClienRect(0);
}

CView* CVeskTabViewCtrlBar::GetViewFormViewControl(const int& key) const {
  auto it = m_views.find(static_cast<unsigned>(key));
  return it != m_views.end() ? it->second.view : nullptr;
}

const char* CVeskTabViewCtrlBar::GetItemName(unsigned key) const {
  auto it = m_views.find(key);
  return it != m_views.end() ? it->second.name.GetString() : nullptr;
}

BOOL CVeskTabViewCtrlBar::SetTabPos(unsigned long position) {
  if (position > 1) return FALSE;
  m_nTabPos = position;
  if (GetSafeHwnd()) {
    if (position == 1)
      ModifyStyle(0, TCS_BOTTOM);
    else
      ModifyStyle(TCS_BOTTOM, 0);
  }
  return TRUE;
}

void CVeskTabViewCtrlBar::SendMessageToAllView(UINT message, WPARAM wParam, LPARAM lParam) {
  CView* selected = GetView(GetCurSel());
  if (selected && selected->GetSafeHwnd()) selected->SendMessage(message, wParam, lParam);
  for (const auto& [key, item] : m_views)
    if (item.view != selected && item.view && item.view->GetSafeHwnd()) item.view->SendMessage(message, wParam, lParam);
}

void CVeskTabViewCtrlBar::SendMessageToViewsExcept(const CView* excluded, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& [key, item] : m_views)
    if (item.view != excluded && item.view && item.view->GetSafeHwnd()) item.view->SendMessage(message, wParam, lParam);
}

BOOL CVeskTabViewCtrlBar::SetNavigateInfo(AdvCtrlComm::NavigateInfo* info) {
  if (!info) return FALSE;
  m_navigateLock.Lock();
  m_navigateInfo = *info;
  m_navigateLock.Unlock();
  return TRUE;
}

BOOL CVeskTabViewCtrlBar::GetNavigateInfo(AdvCtrlComm::NavigateInfo* info) {
  if (!info) return FALSE;
  m_navigateLock.Lock();
  *info = m_navigateInfo;
  m_navigateLock.Unlock();
  return TRUE;
}

void CVeskTabViewCtrlBar::MoveViewToClienRect(int position) {
  if (!GetSafeHwnd()) return;
  CRect r;
  GetClientRect(&r);
  if (m_nTabPos == 1)
    r.bottom -= static_cast<int>(GetTabCtrlHeight());
  else
    r.top += static_cast<int>(GetTabCtrlHeight());
  for (const auto& [key, item] : m_views) {
    if (!item.view || !item.view->GetSafeHwnd()) continue;
    item.view->MoveWindow(&r, FALSE);
    if (GetItemIndex(static_cast<long>(key)) != position)
      item.view->ShowWindow(SW_HIDE);
    else if (m_bShowStatus)
      item.view->ShowWindow(SW_SHOW);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskTabViewCtrlBar::SwapItem(int a, int b) {
  CVeskTabCtrl::SwapItem(a, b);
  MoveViewToClienRect(b);
}

void CVeskTabViewCtrlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  CVeskBaseTabCtrl::OnLButtonDown(nFlags, point);
  MoveViewToClienRect(m_nDragSource);
  if (CView* view = GetView(m_nDragSource)) view->SetFocus();
}

void CVeskTabViewCtrlBar::OnSize(UINT nType, int cx, int cy) {
  CVeskTabCtrl::OnSize(nType, cx, cy);
  const int selected = GetCurSel();
  if (selected != -1) MoveViewToClienRect(selected);
}

int CVeskTabViewCtrlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CVeskTabCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_nTabPos == 1)
    ModifyStyle(0, TCS_BOTTOM);
  else
    ModifyStyle(TCS_BOTTOM, 0);
  return 0;
}

void CVeskTabViewCtrlBar::OnRButtonDown(UINT nFlags, CPoint point) {
  DestroyPopupMenu();
  m_hPopupMenu = ::CreatePopupMenu();
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    const unsigned key = static_cast<unsigned>(GetItemKey(i));
    UINT flags = MF_STRING | MF_CHECKED;
    if (count == 1) flags |= MF_GRAYED;
    ::AppendMenu(m_hPopupMenu, flags, key, GetItemName(key));
  }
  for (const auto& [key, item] : m_views)
    if (GetItemIndex(static_cast<long>(key)) == -1) ::AppendMenu(m_hPopupMenu, MF_STRING, key, item.name);
  CPoint screen = point;
  ClientToScreen(&screen);
  ::TrackPopupMenu(m_hPopupMenu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
  CVeskTabCtrl::OnRButtonDown(nFlags, point);
}

void CVeskTabViewCtrlBar::OnCheckPopupMenu(UINT nID) {
  const UINT state = m_hPopupMenu ? ::GetMenuState(m_hPopupMenu, nID, MF_BYCOMMAND) : 0xFFFFFFFFu;
  if (state != 0xFFFFFFFFu && (state & MF_CHECKED)) {
    RemoveItem(GetItemIndex(static_cast<long>(nID)));
    SetCurSel(0);
    MoveViewToClienRect(0);
  } else if (state == 0) {
    ShowItem(nID);
  }
  DestroyPopupMenu();
}

void CVeskTabViewCtrlBar::OnDestroy() {
  for (auto& [key, item] : m_views)
    if (item.view && item.view->GetSafeHwnd()) item.view->DestroyWindow();
  m_views.clear();
  CVeskTabCtrl::OnDestroy();
}

BOOL CVeskTabViewCtrlBar::OnEraseBkgnd(CDC* pDC) {
  CRect r;
  GetClientRect(&r);
  if (m_nTabPos == 1)
    r.top = r.bottom - static_cast<int>(GetTabCtrlHeight());
  else
    r.bottom = r.top + static_cast<int>(GetTabCtrlHeight());
  pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}
