#include "VeskEditControls.h"

#include <cstring>

#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CodePage.h"
#include "platform/WindowApi.h"

// ---- combo box -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CVeskComboBox, CComboBox)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
END_MESSAGE_MAP()

BOOL CVeskComboBox::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext*) {
  return CComboBox::Create(dwStyle, rect, pParentWnd, nID);
}

int CVeskComboBox::GetMaxContentStringLength() {
  const int count = GetCount();
  int longest = 0;
  // In bytes of the ANSI code page (Big5, two for a Chinese character): the unit width assumes them.
  for (int i = 0; i < count; ++i) {
    if (GetLBTextLen(i) <= 0) continue;
    CString text;
    GetLBText(i, text);
    const int length = static_cast<int>(Platform::Big5Width(std::string_view(text.GetString(), text.GetLength())));
    if (length > longest) longest = length;
  }
  return longest;
}

int CVeskComboBox::GetMaxContentStringWidth() {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  return GetMaxContentStringLength() * static_cast<int>(holder ? holder->GetSysUnitWidth() : 0);
}

LRESULT CVeskComboBox::OnVeskSetSysFont(WPARAM wParam, LPARAM lParam) { return SendMessage(WM_SETFONT, wParam, lParam); }

// ---- date-time picker ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskDateTimeCtrl, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CVeskDateTimeCtrl, CDateTimeCtrl)
  ON_WM_CREATE()
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
END_MESSAGE_MAP()

BOOL CVeskDateTimeCtrl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               UINT nID, CCreateContext*) {
  return CWnd::Create(DATETIMEPICK_CLASS, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

int CVeskDateTimeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDateTimeCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  LOGFONTA lf{};
  lf.lfHeight = 12;
  std::strncpy(lf.lfFaceName, "細明體", sizeof lf.lfFaceName - 1);
  if (m_calendarFont.CreateFontIndirect(&lf))
    SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(m_calendarFont.GetSafeHandle()), TRUE);
  return 0;
}

LRESULT CVeskDateTimeCtrl::OnVeskSetSysFont(WPARAM wParam, LPARAM lParam) {
  return SendMessage(WM_SETFONT, wParam, lParam);
}

// ---- edit ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskEdit, CEdit)

BEGIN_MESSAGE_MAP(CVeskEdit, CEdit)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONUP()
  ON_WM_CHAR()
END_MESSAGE_MAP()

CVeskEdit::CVeskEdit() : m_crText(GetSysColor(COLOR_WINDOWTEXT)) {}

CVeskEdit::~CVeskEdit() {
  if (m_hBrush) DeleteObject(m_hBrush);
}

BOOL CVeskEdit::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CWnd::Create("EDIT", "", dwStyle, rect, pParentWnd, nID, nullptr);
}

void CVeskEdit::SetBkColor(COLORREF color) {
  m_crBk = color;
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = color <= 0xFFFFFF ? CreateSolidBrush(color) : nullptr;
}

void CVeskEdit::SetTextColor(COLORREF color) {
  if (color == m_crText) return;
  m_crText = color;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CVeskEdit::DisableSelectFocus() {
  m_bSelectFocusDisabled = TRUE;
  if (GetSafeHwnd()) ModifyStyle(WS_TABSTOP, 0);
}

void CVeskEdit::SetIsAutoUpperWord(BOOL upper) {
  m_bAutoUpper = upper;
  if (upper && GetSafeHwnd()) ModifyStyle(0, ES_UPPERCASE);
}

HBRUSH CVeskEdit::CtlColor(CDC* pDC, UINT) {
  pDC->SetTextColor(m_crText);
  pDC->SetBkColor(m_crBk);
  return m_hBrush;
}

void CVeskEdit::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CEdit::OnHScroll(nSBCode, nPos, pScrollBar);
  Invalidate(TRUE);
}

void CVeskEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CEdit::OnVScroll(nSBCode, nPos, pScrollBar);
  Invalidate(TRUE);
}

BOOL CVeskEdit::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CBrush brush;
  brush.CreateSolidBrush(m_crBk <= 0xFFFFFF ? m_crBk : GetSysColor(COLOR_WINDOW));
  pDC->FillRect(&client, &brush);
  return TRUE;
}

BOOL CVeskEdit::OnMouseWheel(UINT, short, CPoint) {
  const MSG* msg = GetCurrentMessage();
  return static_cast<BOOL>(DefWindowProc(WM_MOUSEWHEEL, msg ? msg->wParam : 0, msg ? msg->lParam : 0));
}

int CVeskEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_crBk <= 0xFFFFFF) {
    if (m_hBrush) DeleteObject(m_hBrush);
    m_hBrush = CreateSolidBrush(m_crBk);
  }
  return 0;
}

void CVeskEdit::OnDestroy() {
  CEdit::OnDestroy();
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = nullptr;
}

void CVeskEdit::NotifyParent(UINT message, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (parent) parent->SendMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
}

void CVeskEdit::OnLButtonUp(UINT, CPoint) {
  NotifyParent(WM_VESK_EDIT_LBUTTON, 0);
  Default();
}

void CVeskEdit::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == VK_RETURN && m_bIgnoreEnter) return;
  Default();
}

BOOL CVeskEdit::PreTranslateMessage(MSG* pMsg) {
  if (m_bSelectFocusDisabled && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK)) return TRUE;
  if (pMsg->message == WM_KEYDOWN) {
    const WPARAM key = pMsg->wParam;
    if (m_bDeleteClearsAll && (key == VK_DELETE || key == VK_BACK)) SetWindowText("");
    if (key == VK_DIVIDE || key == VK_OEM_2) {
      NotifyParent(WM_VESK_EDIT_KEYDOWN, 111);
      return TRUE;
    }
    if (key == VK_RETURN) NotifyParent(WM_VESK_EDIT_KEYDOWN, 13);
  }
  if (pMsg->message == WM_LBUTTONUP) {
    SendMessage(WM_LBUTTONUP, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(pMsg);
}
