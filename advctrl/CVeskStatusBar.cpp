#include "CVeskStatusBar.h"

#include <algorithm>

#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/WinApp.h"

namespace {

constexpr int kStatusPaneDefaultWidth = 35;
constexpr int kStatusPaneGap = 2;
constexpr UINT kStatusRedrawFlags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;

void SendRightClickToFrameView(CControlBar& bar, const MSG& msg) {
  CFrameWnd* frame = bar.GetDockingFrame();
  CView* view = frame ? frame->GetActiveView() : nullptr;
  if (view && view->GetSafeHwnd()) view->SendMessage(WM_RBUTTONDOWN, msg.wParam, msg.lParam);
}

}  // namespace

// ---- side-by-side status bar ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskStatusBar, CVeskControlBar)

BEGIN_MESSAGE_MAP(CVeskStatusBar, CVeskControlBar)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskStatusBar::CVeskStatusBar() { m_panes.reserve(8); }

CVeskStatusBar::~CVeskStatusBar() {
  for (SVeskStatusPane& pane : m_panes) {
    delete pane.pWnd;
    pane.pWnd = nullptr;
  }
}

void CVeskStatusBar::SetPane(int count, const UINT* ids) {
  m_panes.clear();
  for (int k = 0; k < count; ++k)
    m_panes.push_back(SVeskStatusPane{ids ? ids[k] : static_cast<UINT>(-1), nullptr, kStatusPaneDefaultWidth});
}

CWnd* CVeskStatusBar::CreatePaneControl(CRuntimeClass* pClass, DWORD style, UINT id) {
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CWnd))) return nullptr;
  auto* wnd = static_cast<CWnd*>(pClass->CreateObject());
  if (!wnd) return nullptr;
  if (!wnd->Create(nullptr, "", style | WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id)) {
    delete wnd;
    return nullptr;
  }
  return wnd;
}

CWnd* CVeskStatusBar::AddControl(int index, CRuntimeClass* pClass, int width, DWORD style, BOOL flexible) {
  if (index < 0 || index >= GetPaneCount()) return nullptr;
  SVeskStatusPane& pane = m_panes[static_cast<size_t>(index)];
  pane.nWidth = width < 0 ? kStatusPaneDefaultWidth : width;
  CWnd* wnd = CreatePaneControl(pClass, style, pane.nID);
  if (!wnd) return nullptr;
  pane.pWnd = wnd;
  if (flexible) m_nFlexPane = index;
  return wnd;
}

CWnd* CVeskStatusBar::AddControl(CRuntimeClass* pClass, int width, DWORD style, BOOL flexible) {
  CWnd* wnd = CreatePaneControl(pClass, style, static_cast<UINT>(-1));
  if (!wnd) return nullptr;
  m_panes.push_back(SVeskStatusPane{static_cast<UINT>(-1), wnd, width < 0 ? kStatusPaneDefaultWidth : width});
  if (flexible) m_nFlexPane = GetPaneCount() - 1;
  return wnd;
}

void CVeskStatusBar::RemoveControl(int index) {
  if (index < 0 || index >= GetPaneCount()) return;
  if (CWnd* wnd = m_panes[static_cast<size_t>(index)].pWnd) {
    wnd->DestroyWindow();
    delete wnd;
  }
  m_panes.erase(m_panes.begin() + index);
}

BOOL CVeskStatusBar::SetControlWidth(int index, int width) {
  if (index < 0 || index >= GetPaneCount()) return FALSE;
  m_panes[static_cast<size_t>(index)].nWidth = width;
  return TRUE;
}

BOOL CVeskStatusBar::SetFlexPane(int index) {
  if (index < 0 || index >= GetPaneCount()) return FALSE;
  m_nFlexPane = index;
  return TRUE;
}

void CVeskStatusBar::SetPaneWidth(int index, int width) { SetControlWidth(index, width); }

int CVeskStatusBar::GetPaneWidth(int index) const {
  if (index < 0 || index >= GetPaneCount()) return 0;
  return m_panes[static_cast<size_t>(index)].nWidth;
}

CWnd* CVeskStatusBar::GetWndCtrl(int index) const {
  if (index < 0 || index >= GetPaneCount()) return nullptr;
  return m_panes[static_cast<size_t>(index)].pWnd;
}

void CVeskStatusBar::DestroyPaneControls() {
  for (SVeskStatusPane& pane : m_panes) {
    if (!pane.pWnd) continue;
    pane.pWnd->DestroyWindow();
    delete pane.pWnd;
    pane.pWnd = nullptr;
  }
}

BOOL CVeskStatusBar::Clear() {
  if (m_panes.empty()) return FALSE;
  DestroyPaneControls();
  return TRUE;
}

void CVeskStatusBar::EnableDocking(DWORD dwDockStyle) {
  CVeskControlBar::EnableDocking(dwDockStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
}

BOOL CVeskStatusBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pCmdTarget && m_pCmdTarget->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVeskStatusBar::OnSize(UINT, int, int) {
  Default();
  if (m_pDockSite && m_pDockSite->GetSafeHwnd()) {
    CRect site;
    m_pDockSite->GetClientRect(&site);
    m_szMinHorz.cx = site.Width();
  }
  // Clearing the flag skips exactly one resize.
  if (m_bUpdateAllPane) UpdateAllPane();
  else m_bUpdateAllPane = TRUE;
}

void CVeskStatusBar::OnDestroy() {
  DestroyPaneControls();
  CVeskControlBar::OnDestroy();
}

void CVeskStatusBar::UpdateAllPane() {
  if (m_nFlexPane >= 0 && m_nFlexPane < GetPaneCount()) {
    int sum = IsHorzDocked() ? m_cxEdge + 1 : 0;
    for (const SVeskStatusPane& pane : m_panes) sum += pane.nWidth + kStatusPaneGap;
    CRect site(0, 0, 0, 0);
    if (m_pDockSite && m_pDockSite->GetSafeHwnd()) m_pDockSite->GetWindowRect(&site);
    SVeskStatusPane& flex = m_panes[static_cast<size_t>(m_nFlexPane)];
    const int width = flex.nWidth + site.Width() - sum + 2;
    if (width > 0) {
      flex.nWidth = width;
    } else {
      flex.nWidth = 0;
      m_szMinHorz.cx = sum + 2 * GetPaneCount();
    }
  }
  CRect client;
  GetClientRect(&client);
  HDWP defer = BeginDeferWindowPos(GetPaneCount());
  int x = m_nStartPosition;
  for (const SVeskStatusPane& pane : m_panes) {
    if (pane.pWnd && pane.pWnd->GetSafeHwnd()) {
      CRect r;
      pane.pWnd->GetWindowRect(&r);
      const int h = r.Height();
      if (h != 0) {
        defer = DeferWindowPos(defer, pane.pWnd->GetSafeHwnd(), nullptr, x, client.top + (client.Height() - h) / 2,
                               pane.nWidth, h, SWP_NOOWNERZORDER);
      } else {
        defer = DeferWindowPos(defer, pane.pWnd->GetSafeHwnd(), nullptr, x, client.top, pane.nWidth, client.Height(),
                               SWP_NOOWNERZORDER);
      }
    }
    x += pane.nWidth + kStatusPaneGap;
  }
  EndDeferWindowPos(defer);
}

// ---- proportional status bar ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVeskResizeStatusBar, CVeskStatusBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CVeskResizeStatusBar::OnSize(UINT, int, int) {
  Default();
  UpdateAllPane();
}

void CVeskResizeStatusBar::UpdateAllPane() {
  CRect site(0, 0, 0, 0);
  if (m_pDockSite && m_pDockSite->GetSafeHwnd()) m_pDockSite->GetClientRect(&site);
  const int w = site.Width();
  m_szMinHorz = CSize(w, 0);
  if (w > 0 && !m_bCaptured) {
    m_referenceWidths.clear();
    m_nReferenceTotal = 0;
    for (const SVeskStatusPane& pane : m_panes) {
      m_referenceWidths.push_back(pane.nWidth);
      m_nReferenceTotal += pane.nWidth;
    }
    if (m_nReferenceTotal > 0) m_bCaptured = TRUE;
  }
  if (w > 0 && m_referenceWidths.size() == m_panes.size()) {
    if (m_nReferenceTotal < w) {
      int sum = 0;
      for (size_t k = 0; k < m_panes.size(); ++k) {
        m_panes[k].nWidth =
            static_cast<int>(static_cast<double>(w) / m_nReferenceTotal * static_cast<double>(m_referenceWidths[k]));
        sum += m_panes[k].nWidth;
      }
      if (m_nFlexPane >= 0 && m_nFlexPane < GetPaneCount()) m_panes[static_cast<size_t>(m_nFlexPane)].nWidth += w - sum;
    } else {
      m_szMinHorz = CSize(m_nReferenceTotal, 0);
      for (size_t k = 0; k < m_panes.size(); ++k) m_panes[k].nWidth = m_referenceWidths[k];
    }
  }
  CRect client;
  GetClientRect(&client);
  HDWP defer = BeginDeferWindowPos(GetPaneCount());
  int x = 0;
  int height = client.bottom;
  for (const SVeskStatusPane& pane : m_panes) {
    if (pane.pWnd && pane.pWnd->GetSafeHwnd()) {
      CRect r;
      pane.pWnd->GetWindowRect(&r);
      if (r.Height() > 0) height = r.Height();
      defer = DeferWindowPos(defer, pane.pWnd->GetSafeHwnd(), nullptr, x, client.top, pane.nWidth, height,
                             SWP_NOOWNERZORDER);
    }
    x += pane.nWidth;
  }
  EndDeferWindowPos(defer);
}

// ---- child-frame status bars ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskChildFrameStatusBar, CVeskStatusBar)

BEGIN_MESSAGE_MAP(CVeskChildFrameStatusBar, CVeskStatusBar)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CVeskChildFrameStatusBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN) {
    SendRightClickToFrameView(*this, *pMsg);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_VESK_STATUSBAR_ENTER, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CControlBar::PreTranslateMessage(pMsg);
}

void CVeskChildFrameStatusBar::SetSmallFontCtrl(CWnd* pWnd) {
  if (!pWnd || std::find(m_smallFontCtrls.begin(), m_smallFontCtrls.end(), pWnd) != m_smallFontCtrls.end()) return;
  m_smallFontCtrls.push_back(pWnd);
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  CFont* font = holder ? holder->GetSmallFont() : nullptr;
  if (pWnd->GetSafeHwnd())
    pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), TRUE);
}

LRESULT CVeskChildFrameStatusBar::OnVeskSetSysFont(WPARAM wParam, LPARAM lParam) {
  for (const SVeskStatusPane& pane : m_panes) {
    if (!pane.pWnd || !pane.pWnd->GetSafeHwnd()) continue;
    if (std::find(m_smallFontCtrls.begin(), m_smallFontCtrls.end(), pane.pWnd) != m_smallFontCtrls.end()) continue;
    pane.pWnd->SendMessage(WM_SETFONT, wParam, lParam);
    pane.pWnd->RedrawWindow(nullptr, nullptr, kStatusRedrawFlags);
  }
  return 1;
}

BOOL CVeskChildFrameStatusBar::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

IMPLEMENT_DYNAMIC(CVeskChildFrameResizeStatusBar, CVeskStatusBar)

BEGIN_MESSAGE_MAP(CVeskChildFrameResizeStatusBar, CVeskResizeStatusBar)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CVeskChildFrameResizeStatusBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN) {
    SendRightClickToFrameView(*this, *pMsg);
    return TRUE;
  }
  return CControlBar::PreTranslateMessage(pMsg);
}

LRESULT CVeskChildFrameResizeStatusBar::OnVeskSetSysFont(WPARAM wParam, LPARAM lParam) {
  for (const SVeskStatusPane& pane : m_panes) {
    if (!pane.pWnd || !pane.pWnd->GetSafeHwnd()) continue;
    pane.pWnd->SendMessage(WM_SETFONT, wParam, lParam);
    pane.pWnd->RedrawWindow(nullptr, nullptr, kStatusRedrawFlags);
  }
  return 1;
}

BOOL CVeskChildFrameResizeStatusBar::OnEraseBkgnd(CDC* pDC) {
  pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
  return CVeskControlBar::OnEraseBkgnd(pDC);
}
