#include "CListScrollRelay.h"

#include "CKorvixSkinScrollBar.h"
#include "CResizableFormView.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/CommCtrl.h"
#include "platform/Controls.h"

CListScrollRelay::CListScrollRelay(CListCtrl& list, CKorvixSkinScrollBar& bar)
    : m_list(list), m_bar(bar), m_lastDrag(::GetTickCount()) {}

void CListScrollRelay::Layout(const CRect& client) {
  if (!m_list.GetSafeHwnd()) return;
  if (m_bar.GetSafeHwnd())
    m_bar.MoveWindow(client.right - kBarWidth, client.top, kBarWidth, client.Height(), TRUE);
  m_list.MoveWindow(client.left, client.top, client.Width() - kBarWidth, client.Height(), TRUE);
  RedrawBar();
}

void CListScrollRelay::RedrawBar() {
  if (m_bar.GetSafeHwnd()) m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CListScrollRelay::RouteWheel(const MSG* message) {
  if (!message || message->message != WM_MOUSEWHEEL || !m_bar.GetSafeHwnd()) return FALSE;
  m_bar.SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
  return TRUE;
}

void CListScrollRelay::OnVScroll(UINT code, UINT position) {
  if (!m_list.GetSafeHwnd()) return;
  if (code == SB_THUMBTRACK) {
    const DWORD now = ::GetTickCount();
    if (now - m_lastDrag < kDragInterval) return;
    m_lastDrag = now;
  } else if (code != SB_THUMBPOSITION) {
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
    RedrawBar();
    return;
  }
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  m_list.GetScrollInfo(SB_VERT, &info, SIF_ALL);
  int target = static_cast<int>(position);
  if (info.nPos < target) target += static_cast<int>(info.nPage);
  const int count = m_list.GetItemCount();
  if (target >= count) target = count - 1;
  if (target >= 0) m_list.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(target), FALSE);
  RedrawBar();
}

IMPLEMENT_DYNAMIC(CListScrollHost, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CListScrollHost, CKorvixControlWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_VESK_SET_UNIT, OnVeskSetUnit)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnScrollBarRedraw)
END_MESSAGE_MAP()

BOOL CListScrollHost::PreTranslateMessage(MSG* message) {
  if (m_relay.RouteWheel(message)) return TRUE;
  return CKorvixControlWnd::PreTranslateMessage(message);
}

void CListScrollHost::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  m_relay.Layout(client);
}

BOOL CListScrollHost::OnEraseBkgnd(CDC*) { return TRUE; }

void CListScrollHost::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixControlWnd::OnVScroll(code, position, bar);
  m_relay.OnVScroll(code, position);
}

LRESULT CListScrollHost::OnVeskSetFont(WPARAM wParam, LPARAM lParam) {
  m_relay.List().SendMessage(WM_SETFONT, wParam, lParam);
  return 1;
}

LRESULT CListScrollHost::OnVeskSetUnit(WPARAM, LPARAM) {
  SyncListWidths();
  return 1;
}

LRESULT CListScrollHost::OnScrollBarRedraw(WPARAM, LPARAM) {
  m_relay.RedrawBar();
  return 1;
}
