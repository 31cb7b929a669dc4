#include "CKorvixFadeMessageDlg.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDialogTemplates.h"
#include "platform/Layered.h"
#include "platform/WinApp.h"

BEGIN_MESSAGE_MAP(CKorvixFadeMessageDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

COLORREF FadeTextColour() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(298) : RGB(255, 255, 255);
}

const int kFadeTextId = 1000;

}  // namespace

CKorvixFadeMessageDlg::CKorvixFadeMessageDlg(CWnd* parent, CRect rectangle, CString text, UINT displayTime)
    : m_nDisplayTime(displayTime), m_rcTarget(rectangle), m_crText(FadeTextColour()), m_strText(text) {
  Create(KorvixDialogTemplates::Use(KorvixDialogTemplates::kFadeMessage), parent);
  if (::IsWindow(m_hWnd)) ShowWindow(SW_SHOW);
}

CKorvixFadeMessageDlg::~CKorvixFadeMessageDlg() {
  m_bClosing = TRUE;
  if (::IsWindow(m_hWnd)) {
    if (m_nTimer) KillTimer(m_nTimer);
    DestroyWindow();
  }
  m_nTimer = 0;
}

void CKorvixFadeMessageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kFadeTextId, m_text);
}

BOOL CKorvixFadeMessageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect target = m_rcTarget;
  if (CWnd* owner = m_pParentWnd) owner->ClientToScreen(&target);
  CRect own;
  GetWindowRect(&own);
  const int x = target.left + (target.Width() - own.Width()) / 2;
  const int y = target.top + (target.Height() - own.Height()) / 2;
  MoveWindow(x, y, own.Width(), own.Height());
  SetDlgItemText(kFadeTextId, m_strText);
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = SetTimer(kDisplayTimer, m_nDisplayTime);
  return TRUE;
}

void CKorvixFadeMessageDlg::ChangeShowText(CString text, UINT displayTime) {
  m_strText = text;
  m_nDisplayTime = displayTime;
  if (!::IsWindow(m_hWnd)) return;
  SetDlgItemText(kFadeTextId, text);
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = SetTimer(kDisplayTimer, displayTime);
}

void CKorvixFadeMessageDlg::SetDlgColor(COLORREF background, COLORREF text) {
  m_crBackground = background;
  m_crText = text;
}

void CKorvixFadeMessageDlg::SetBKColor(COLORREF background) { m_crBackground = background; }

void CKorvixFadeMessageDlg::SetTextColor(COLORREF text) { m_crText = text; }

void CKorvixFadeMessageDlg::GetDlgColor(COLORREF& background, COLORREF& text) const {
  background = m_crBackground;
  text = m_crText;
}

HBRUSH CKorvixFadeMessageDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_crText);
  if (m_crBrush != m_crBackground || !m_brush.GetSafeHandle()) {
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(m_crBackground);
    m_crBrush = m_crBackground;
  }
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CKorvixFadeMessageDlg::OnTimer(UINT_PTR) {
  if (m_bClosing) return;
  KillTimer(m_nTimer);
  m_nTimer = 0;
  new CFaderWnd(this, m_nFadeTime, m_nFadeStartAlpha);
  DestroyWindow();
}

void CKorvixFadeMessageDlg::PostNcDestroy() { m_bClosing = TRUE; }

BOOL CKorvixFadeMessageDlg::PreTranslateMessage(MSG* pMsg) {
  const UINT m = pMsg->message;
  if (m != WM_KEYDOWN && m != WM_CHAR && m != WM_SYSKEYDOWN && m != WM_SYSCHAR) return CDialog::PreTranslateMessage(pMsg);
  HWND target = nullptr;
  if (CWnd* main = AfxGetMainWnd()) target = main->GetSafeHwnd();
  if (!target) target = ::GetDesktopWindow();
  if (!target) return CDialog::PreTranslateMessage(pMsg);
  if (m_bClosing) return TRUE;
  ::SendMessage(target, WM_KORVIX_TO_ACTIVE_VIEW, reinterpret_cast<WPARAM>(pMsg), 0);
  return FALSE;
}

// ---- the fader ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFaderWnd, CWnd)
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFaderWnd::CFaderWnd(CWnd* windowToFade, UINT fadeTime, BYTE startAlpha) : m_pWndToFade(windowToFade) {
  m_blend.SourceConstantAlpha = startAlpha;
  CRect rect;
  windowToFade->GetWindowRect(&rect);
  CWnd* main = AfxGetMainWnd();
  const DWORD exStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  if (!CreateEx(exStyle, "STATIC", "", WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(), rect.Height(),
                main ? main->GetSafeHwnd() : nullptr, nullptr)) {
    delete this;
    return;
  }
  HDC source = ::GetWindowDC(windowToFade->GetSafeHwnd());
  POINT origin{0, 0};
  SIZE size{rect.Width(), rect.Height()};
  ::UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, source, &origin, 0, &m_blend, ULW_ALPHA);
  ::ReleaseDC(windowToFade->GetSafeHwnd(), source);
  const UINT steps = startAlpha < 5 ? 1u : startAlpha / 5u;
  SetTimer(kFadeTimer, fadeTime / steps);
}

void CFaderWnd::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer) return;
  if (m_blend.SourceConstantAlpha >= 5) {
    m_blend.SourceConstantAlpha = static_cast<BYTE>(m_blend.SourceConstantAlpha - 5);
    ::UpdateLayeredWindow(m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &m_blend, ULW_ALPHA);
    return;
  }
  KillTimer(kFadeTimer);
  DestroyWindow();
}

void CFaderWnd::OnSetFocus(CWnd* oldWnd) {
  if (oldWnd && ::IsWindow(oldWnd->GetSafeHwnd())) oldWnd->SetFocus();
}

void CFaderWnd::PostNcDestroy() { delete this; }
