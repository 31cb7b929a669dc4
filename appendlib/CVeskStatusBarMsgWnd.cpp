#include "CVeskStatusBarMsgWnd.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Monitors.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT_PTR kNoticeSlideOut = 100, kNoticeSlideBack = 101, kNoticeStay = 102;

// The primary monitor's whole rectangle and work area.
void NoticeScreenAndWork(RECT& screen, RECT& work) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfo(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  screen = info.rcMonitor;
  work = info.rcWork;
}

}  // namespace

int CVeskStatusBarMsgWnd::sm_bPopuping = 0;

BEGIN_MESSAGE_MAP(CVeskStatusBarMsgWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskStatusBarMsgWnd::CVeskStatusBarMsgWnd(const char* text, unsigned width, unsigned height, unsigned stayMs,
                                           unsigned stepMs, const CRect& textRect, CWnd* owner)
    : m_strText(text ? text : ""), m_nWidth(int(width)), m_nHeight(int(height)), m_nStayMs(stayMs),
      m_nStepMs(stepMs), m_rcText(textRect), m_pOwner(owner) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_clrBk = palette->GetColor(298);
  m_clrText = palette->GetColor(304);
}

CVeskStatusBarMsgWnd* CVeskStatusBarMsgWnd::CreateObject(const char* text, unsigned width, unsigned height,
                                                         unsigned stayMs, unsigned stepMs, const CRect& textRect,
                                                         CWnd* owner) {
  return new CVeskStatusBarMsgWnd(text, width, height, stayMs, stepMs, textRect, owner);
}

BOOL CVeskStatusBarMsgWnd::TakeEdgeIfTaskBar(int edge) {
  RECT screen, work;
  NoticeScreenAndWork(screen, work);
  const bool fullWidth = work.right - work.left == screen.right - screen.left;
  bool onEdge = false;
  switch (edge) {
    case eEdgeBottom:
      onEdge = fullWidth && work.bottom < screen.bottom;
      break;
    case eEdgeTop:
      onEdge = work.left == 0 && work.top != 0;
      break;
    case eEdgeLeft:
      onEdge = work.left != 0 && work.top == 0;
      break;
    default:
      onEdge = !fullWidth && work.bottom - work.top == screen.bottom - screen.top;
      break;
  }
  if (onEdge) m_nEdge = edge;
  return onEdge ? TRUE : FALSE;
}

BOOL CVeskStatusBarMsgWnd::CheckIfStatusBarBottom() { return TakeEdgeIfTaskBar(eEdgeBottom); }
BOOL CVeskStatusBarMsgWnd::CheckIfStatusBarTop() { return TakeEdgeIfTaskBar(eEdgeTop); }
BOOL CVeskStatusBarMsgWnd::CheckIfStatusBarLeft() { return TakeEdgeIfTaskBar(eEdgeLeft); }
BOOL CVeskStatusBarMsgWnd::CheckIfStatusBarRight() { return TakeEdgeIfTaskBar(eEdgeRight); }

void CVeskStatusBarMsgWnd::PopMsg() {
  if (sm_bPopuping) return;
  if (CheckIfStatusBarBottom())
    PopWndForBottomStatusBar();
  else if (CheckIfStatusBarTop())
    PopWndForTopStatusBar();
  else if (CheckIfStatusBarLeft())
    PopWndForLeftStatusBar();
  else {
    m_nEdge = eEdgeRight;
    PopWndForRightStatusBar();
  }
}

void CVeskStatusBarMsgWnd::SlideOutBeside(int edge) {
  if (!m_pOwner || !Create(nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 0, 0), m_pOwner)) return;
  RECT screen, work;
  NoticeScreenAndWork(screen, work);
  m_nX = edge == eEdgeLeft ? work.left : work.right - m_nWidth;
  if (edge == eEdgeTop) {
    m_nY = work.top;
  } else {
    m_nBottom = work.bottom;
  }
  m_nExtent = 0;
  SetTimer(kNoticeSlideOut, m_nStepMs, nullptr);
}

void CVeskStatusBarMsgWnd::PopWndForBottomStatusBar() { SlideOutBeside(eEdgeBottom); }
void CVeskStatusBarMsgWnd::PopWndForRightStatusBar() { SlideOutBeside(eEdgeBottom); }
void CVeskStatusBarMsgWnd::PopWndForTopStatusBar() { SlideOutBeside(eEdgeTop); }
void CVeskStatusBarMsgWnd::PopWndForLeftStatusBar() { SlideOutBeside(eEdgeLeft); }

int CVeskStatusBarMsgWnd::OnCreate(LPCREATESTRUCT create) {
  if (CFrameWnd::OnCreate(create) == -1) return -1;
  ModifyStyle(WS_CAPTION, 0);
  m_fontNormal.CreatePointFont(100, "細明體");
  m_fontHover.CreatePointFont(100, "細明體");
  LOGFONTA font{};
  if (m_fontNormal.GetLogFont(&font)) {
    font.lfWeight = FW_BOLD;
    m_fontNormal.DeleteObject();
    m_fontNormal.CreateFontIndirect(&font);
    font.lfUnderline = TRUE;
    m_fontHover.DeleteObject();
    m_fontHover.CreateFontIndirect(&font);
  }
  return 0;
}

void CVeskStatusBarMsgWnd::PlaceAtExtent() {
  const UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
  switch (m_nEdge) {
    case eEdgeTop:
      SetWindowPos(&CWnd::wndTopMost, m_nX, m_nY, m_nWidth - 10, m_nExtent, flags);
      break;
    case eEdgeLeft:
      SetWindowPos(&CWnd::wndTopMost, m_nX + 10, m_nBottom - m_nExtent - 5, m_nWidth, m_nExtent, flags);
      break;
    default:
      SetWindowPos(&CWnd::wndTopMost, m_nX, m_nBottom - m_nExtent - 5, m_nWidth - 10, m_nExtent, flags);
      break;
  }
}

void CVeskStatusBarMsgWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case kNoticeSlideOut:
      sm_bPopuping = 1;
      if (++m_nExtent <= m_nHeight) {
        PlaceAtExtent();
      } else {
        KillTimer(kNoticeSlideOut);
        SetTimer(kNoticeStay, m_nStayMs, nullptr);
      }
      break;
    case kNoticeStay:
      KillTimer(kNoticeStay);
      SetTimer(kNoticeSlideBack, m_nStepMs, nullptr);
      break;
    case kNoticeSlideBack:
      --m_nExtent;
      if (m_nExtent > 0) {
        PlaceAtExtent();
      } else {
        KillTimer(kNoticeSlideBack);
        sm_bPopuping = 0;
        CloseThisWnd();
      }
      break;
    default:
      CFrameWnd::OnTimer(id);
  }
}

void CVeskStatusBarMsgWnd::Draw(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_clrBk);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_clrText);
  CFont* old = dc.SelectObject(m_bHover ? &m_fontHover : &m_fontNormal);
  CRect text = m_rcText;
  dc.DrawText(m_strText, &text, DT_CENTER | DT_WORDBREAK);
  if (old) dc.SelectObject(old);
}

void CVeskStatusBarMsgWnd::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CVeskStatusBarMsgWnd::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  CClientDC dc(this);
  Draw(dc);
}

BOOL CVeskStatusBarMsgWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskStatusBarMsgWnd::OnMouseMove(UINT flags, CPoint point) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, GetSafeHwnd(), 1};
  ::TrackMouseEvent(&track);
  CFrameWnd::OnMouseMove(flags, point);
}

void CVeskStatusBarMsgWnd::OnMouseHover(UINT, CPoint) {
  if (m_bHover) return;
  m_bHover = TRUE;
  CClientDC dc(this);
  Draw(dc);
}

void CVeskStatusBarMsgWnd::OnMouseLeave() {
  if (!m_bHover) return;
  m_bHover = FALSE;
  CClientDC dc(this);
  Draw(dc);
}

void CVeskStatusBarMsgWnd::OnLButtonDown(UINT, CPoint point) {
  if (!m_pOwner || !m_rcText.PtInRect(point)) return;
  CFrameWnd* frame = m_pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(m_pOwner) : m_pOwner->GetParentFrame();
  if (frame && frame->IsIconic()) {
    frame->ShowWindow(SW_RESTORE);
    frame->SetForegroundWindow();
  }
  CloseThisWnd();
}

void CVeskStatusBarMsgWnd::OnDestroy() {
  KillTimer(kNoticeSlideOut);
  KillTimer(kNoticeSlideBack);
  KillTimer(kNoticeStay);
  m_pOwner = nullptr;
  sm_bPopuping = 0;
  CFrameWnd::OnDestroy();
}

void CVeskStatusBarMsgWnd::CloseThisWnd() { PostMessage(WM_CLOSE, 0, 0); }
