#include "CVeskRichEdit.h"

#include <cstring>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNCREATE(CVeskRichEdit, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CVeskRichEdit, CRichEditCtrl)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_MOUSEWHEEL()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVeskRichEdit::CVeskRichEdit() : m_crText(GetSysColor(COLOR_WINDOWTEXT)) {}

CVeskRichEdit::~CVeskRichEdit() {
  if (m_hBrush) DeleteObject(m_hBrush);
}

BOOL CVeskRichEdit::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext*) {
  m_pParent = pParentWnd;
  return CWnd::Create("RICHEDIT", "", dwStyle, rect, pParentWnd, nID, nullptr);
}

void CVeskRichEdit::RemakeBrush() {
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = m_crBk <= 0xFFFFFF ? CreateSolidBrush(m_crBk) : nullptr;
}

void CVeskRichEdit::SetBkColor(COLORREF color) {
  m_crBk = color;
  RemakeBrush();
  if (GetSafeHwnd()) SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(color));
}

void CVeskRichEdit::SetTextColor(COLORREF color) {
  if (color == m_crText) return;
  m_crText = color;
  if (GetSafeHwnd()) Invalidate();
}

void CVeskRichEdit::AddText(CString text, COLORREF textColor, BOOL a, BOOL b, COLORREF background) {
  CHARFORMAT2 cf{};
  cf.cbSize = sizeof cf;
  if (!a) {
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR | CFM_BOLD | CFM_UNDERLINE;
    cf.dwEffects = 0;
    cf.crTextColor = textColor;
    cf.crBackColor = b ? background : m_crBk;
  } else {
    cf.dwMask = CFM_COLOR | CFM_UNDERLINE | CFM_FACE;
    cf.crTextColor = textColor;
  }
  SetSelectionCharFormat(cf);
  SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CVeskRichEdit::AddLinkText(CString text) {
  CHARRANGE before{};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&before));
  CHARFORMAT2 cf{};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_COLOR | CFM_UNDERLINE;
  cf.dwEffects = CFE_UNDERLINE;
  cf.crTextColor = 0xFFFFFF;
  SetSelectionCharFormat(cf);
  SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.GetString()));
  // The link ends where the caret stands after the insert, in the control's own positions, so
  // the link box covers exactly the link's characters whatever their encoded length.
  CHARRANGE after{};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&after));
  SLinkData link;
  link.strText = text;
  link.lFirst = before.cpMin;
  link.lEnd = after.cpMax;
  m_links.push_back(link);
}

void CVeskRichEdit::ClearEditText() {
  m_links.clear();
  SetSel(0, -1);
  SetWindowText("");
}

void CVeskRichEdit::SetIsDetectScrollEndEnable(BOOL enable, UINT message) {
  m_bDetectScrollEnd = enable;
  if (enable) {
    m_bScrollEnd = FALSE;
    m_uScrollEndMessage = message;
  }
}

void CVeskRichEdit::DisableSelectFocus() {
  m_bBlockClicks = TRUE;
  if (GetSafeHwnd()) ModifyStyle(WS_TABSTOP, 0);
}

HBRUSH CVeskRichEdit::CtlColor(CDC* pDC, UINT) {
  pDC->SetTextColor(m_crText);
  pDC->SetBkColor(m_crBk);
  return m_hBrush;
}

void CVeskRichEdit::PreSubclassWindow() {
  if (m_crBk <= 0xFFFFFF) RemakeBrush();
  CRichEditCtrl::PreSubclassWindow();
}

int CVeskRichEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CRichEditCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  // Made through the plain control's Create, the view has not met its parent yet: link clicks and
  // the scroll-end notice go to the window it was created in.
  if (!m_pParent) m_pParent = CWnd::FromHandle(lpCreateStruct->hwndParent);
  if (m_crBk <= 0xFFFFFF) RemakeBrush();
  const LRESULT mask = SendMessage(EM_GETEVENTMASK);
  SendMessage(EM_SETEVENTMASK, 0, mask | ENM_SCROLLEVENTS | ENM_KEYEVENTS | ENM_MOUSEEVENTS | ENM_LINK);
  if (m_tip.Create(this)) {
    if (m_tip.GetToolCount() == 0) m_tip.AddTool(this, "前往走勢圖頁面");
    m_tip.SetMaxTipWidth(150);
    m_tip.Activate(TRUE);
  }
  return 0;
}

void CVeskRichEdit::OnDestroy() {
  CRichEditCtrl::OnDestroy();
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = nullptr;
}

BOOL CVeskRichEdit::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CVeskRichEdit::OnMouseWheel(UINT, short, CPoint) {
  return static_cast<BOOL>(Default());
}

const CVeskRichEdit::SLinkData* CVeskRichEdit::LinkAt(CPoint point) const {
  for (const SLinkData& link : m_links) {
    POINT first{}, end{};
    const_cast<CVeskRichEdit*>(this)->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), link.lFirst);
    const_cast<CVeskRichEdit*>(this)->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), link.lEnd);
    CRect box(first.x, first.y, end.x, first.y + 20);
    if (box.PtInRect(point)) return &link;
  }
  return nullptr;
}

void CVeskRichEdit::OnMouseMove(UINT nFlags, CPoint point) {
  if (LinkAt(point)) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    if (m_tip.GetSafeHwnd()) m_tip.Activate(TRUE);
  } else if (m_tip.GetSafeHwnd()) {
    m_tip.Activate(FALSE);
  }
  CRichEditCtrl::OnMouseMove(nFlags, point);
}

void CVeskRichEdit::OnLButtonDown(UINT nFlags, CPoint point) {
  CRichEditCtrl::OnLButtonDown(nFlags, point);
  const SLinkData* link = LinkAt(point);
  if (!link) return;
  const SLinkData hit = *link;  // the parent may clear the links while handling the click
  CHARRANGE range{static_cast<LONG>(hit.lFirst), static_cast<LONG>(hit.lEnd)};
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2 cf{};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_UNDERLINE;
  cf.dwEffects = 0;
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  cf.crTextColor = palette ? palette->GetColor(320) : RGB(255, 192, 192);
  SetSelectionCharFormat(cf);
  if (m_pParent && m_pParent->GetSafeHwnd())
    m_pParent->SendMessage(WM_VESK_RICHEDIT_LINK, 0, reinterpret_cast<LPARAM>(hit.strText.GetString()));
}

BOOL CVeskRichEdit::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  if ((pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DOWN) || pMsg->message == WM_MOUSEWHEEL)
    SendMessage(WM_VSCROLL, 0, 0);
  if (m_bBlockClicks && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK)) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

void CVeskRichEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_bDetectScrollEnd && !m_bScrollEnd) {
    POINT scroll{};
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    const LRESULT atScroll = SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    CRect client;
    GetClientRect(&client);
    POINT corner{client.right, client.bottom};
    const LRESULT atCorner = SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&corner));
    if (atScroll == atCorner) {
      m_bScrollEnd = TRUE;
      if (m_uScrollEndMessage && m_pParent && m_pParent->GetSafeHwnd()) m_pParent->SendMessage(m_uScrollEndMessage, 0, 0);
    }
  }
  if (nSBCode || nPos || pScrollBar) {
    CRichEditCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
    Invalidate();
  }
}

void CVeskRichEdit::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CRichEditCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
  Invalidate();
}

LRESULT CVeskRichEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == EM_FINDTEXTEX) ++wParam;
  return CRichEditCtrl::WindowProc(message, wParam, lParam);
}
