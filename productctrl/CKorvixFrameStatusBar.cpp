#include "CKorvixFrameStatusBar.h"

#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CKorvixFrameStatusBar, CVeskStatusBar)

BEGIN_MESSAGE_MAP(CKorvixFrameStatusBar, CVeskStatusBar)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnKorvixSetSysFont)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixFrameStatusBar::CKorvixFrameStatusBar() : m_crBackground(::GetSysColor(COLOR_BTNFACE)) {}

BOOL CKorvixFrameStatusBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN) {
    if (CFrameWnd* frame = GetDockingFrame())
      if (CView* view = frame->GetActiveView()) view->SendMessage(WM_RBUTTONDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    if (CWinThread* thread = AfxGetThread())
      if (CWnd* main = thread->GetMainWnd()) main->SendMessage(WM_VESK_STATUSBAR_ENTER, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CControlBar::PreTranslateMessage(pMsg);
}

LRESULT CKorvixFrameStatusBar::OnKorvixSetSysFont(WPARAM font, LPARAM redraw) {
  for (int i = 0; i < GetPaneCount(); ++i) {
    CWnd* control = GetWndCtrl(i);
    if (!control) continue;
    control->SendMessage(WM_SETFONT, font, redraw);
    control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  return 1;
}

BOOL CKorvixFrameStatusBar::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, m_crBackground);
  return TRUE;
}
