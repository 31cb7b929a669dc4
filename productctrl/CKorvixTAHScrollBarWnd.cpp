#include "CKorvixTAHScrollBarWnd.h"

#include <cstdlib>

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTAHScrollBarWnd, CWnd)

CString CKorvixTAHScrollBarWnd::s_strClassName;

BEGIN_MESSAGE_MAP(CKorvixTAHScrollBarWnd, CWnd)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_WM_PAINT()
  ON_WM_HSCROLL()
  ON_WM_CTLCOLOR()
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

COLORREF TAScrollPaletteColor(UINT index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

CFont* TAScrollSmallFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetSmallFont() : nullptr;
}

UINT TAScrollChildId(int id) { return static_cast<UINT>(id); }

}  // namespace

CKorvixTAHScrollBarWnd::CKorvixTAHScrollBarWnd()
    : m_hBackground(::CreateSolidBrush(RGB(20, 20, 20))), m_pEditFont(TAScrollSmallFont()) {
  m_strPageText.Format("%d", 5);
  if (s_strClassName.IsEmpty())
    s_strClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
}

CKorvixTAHScrollBarWnd::~CKorvixTAHScrollBarWnd() {
  delete m_pEdit;
  if (m_pSlider) {
    if (::IsWindow(m_pSlider->m_hWnd)) m_pSlider->DestroyWindow();
    delete m_pSlider;
  }
  ::DeleteObject(m_hBackground);
}

BOOL CKorvixTAHScrollBarWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(s_strClassName, "", style, rect, parent, id);
}

CKorvixDrawButton& CKorvixTAHScrollBarWnd::GetButton(int id) {
  if (id == kAddId) return m_btnAdd;
  if (id == kSubtractId) return m_btnSubtract;
  return m_btnLock;
}

void CKorvixTAHScrollBarWnd::SetUpPageEdit(CVeskEdit* edit) {
  edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pEditFont ? m_pEditFont->GetSafeHandle() : nullptr), TRUE);
  edit->SetTextColor(TAScrollPaletteColor(298));
  edit->SetBkColor(m_crEditBackground);
}

int CKorvixTAHScrollBarWnd::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, TAScrollChildId(kScrollBarId));
  m_pEdit = new CVeskEdit;
  m_pEdit->CEdit::Create(WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_NUMBER | ES_CENTER, CRect(0, 0, 0, 0), this,
                         TAScrollChildId(kEditId));
  SetUpPageEdit(m_pEdit);
  m_pSlider = new CVeskSliderCtrl;
  if (!m_pSlider->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_TOP | TBS_BOTH | TBS_NOTICKS |
                             TBS_DOWNISLEFT,
                         CRect(0, 0, 0, 0), this, TAScrollChildId(kSliderId))) {
    if (::IsWindow(m_pSlider->m_hWnd)) m_pSlider->DestroyWindow();
    delete m_pSlider;
    m_pSlider = nullptr;
  } else {
    m_pSlider->SetRange(30, 100, FALSE);
    m_pSlider->SetPos(100);
  }
  const struct {
    CKorvixDrawButton* button;
    int id;
    const char* picture;
  } steppers[] = {{&m_btnAdd, kAddId, "TA_Add"}, {&m_btnSubtract, kSubtractId, "TA_Sub"}};
  for (const auto& s : steppers) {
    s.button->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, TAScrollChildId(s.id));
    s.button->SetBTNShapeType(CKorvixDrawButton::eShapeGradientCircle);
    s.button->SetBTNStyle(CKorvixDrawButton::eStylePictureOnShape);
    s.button->SetBkGradientColor(40, 40, 40, 100, 100, 100);
    s.button->SetBkFillColor(m_crBackground, TRUE);
    s.button->SetPngBtnFileName(s.picture);
  }
  m_btnLock.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, TAScrollChildId(kLockId));
  m_btnLock.SetBTNStyle(CKorvixDrawButton::eStylePicture);
  m_btnLock.SetPngBtnFileName("TAToolLocked");
  m_btnLock.SetPngChangePicMode(CKorvixDrawButton::ePicFollowChoice);
  m_pEdit->SendMessage(EM_LIMITTEXT, 4, 0);
  m_toolTip.Create(this, 0);
  if (m_toolTip.GetToolCount() == 0) {
    if (m_pSlider) m_toolTip.AddTool(m_pSlider, GetToolTipString(kSliderId));
    m_toolTip.AddTool(&m_btnAdd, GetToolTipString(kAddId));
    m_toolTip.AddTool(&m_btnSubtract, GetToolTipString(kSubtractId));
    m_toolTip.AddTool(&m_btnLock, GetToolTipString(kLockId));
    m_toolTip.AddTool(m_pEdit, "請輸入根數");
  }
  m_toolTip.SetMaxTipWidth(150);
  if (CFont* small = TAScrollSmallFont()) m_toolTip.SetFont(small);
  EnableToolTips(TRUE);
  SetScrollBarPos(1, 1, 1);
  return 0;
}

void CKorvixTAHScrollBarWnd::SetTAMode(OrderType::ETAMode mode) {
  m_eMode = mode;
  m_nCountTextWidth = mode == OrderType::ETA_MODE_MAIN ? 150 : 0;
  m_nMaxPageNum = 1000;
}

void CKorvixTAHScrollBarWnd::SetFont(CFont* font) {
  m_pEditFont = font;
  if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd))
    m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), TRUE);
}

void CKorvixTAHScrollBarWnd::OnSize(UINT type, int cx, int cy) {
  const int lockWidth = m_eMode == OrderType::ETA_MODE_LOCKABLE ? 20 : 0;
  const int c = m_nCountTextWidth;
  const int x = cx - lockWidth - 50;
  if (::IsWindow(m_scrollBar.m_hWnd)) m_scrollBar.MoveWindow(c, 0, x - 125 - c, 16, TRUE);
  m_btnSubtract.MoveBtnPos(CRect(x - 123, 0, x - 123 + 16, 16));
  if (m_pSlider) m_pSlider->MoveWindow(x - 107, 0, 89, 16, TRUE);
  m_btnAdd.MoveBtnPos(CRect(x - 18, 0, x - 18 + 16, 16));
  if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) m_pEdit->MoveWindow(x + 1, 0, 48, cy - 1, TRUE);
  m_btnLock.MoveBtnPos(lockWidth ? CRect(cx - 20, 0, cx, cy) : CRect(0, 0, 0, 0));
  CWnd::OnSize(type, cx, cy);
}

BOOL CKorvixTAHScrollBarWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixTAHScrollBarWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(client, m_crBackground);
  CFont* small = TAScrollSmallFont();
  CFont* old = small ? dc.SelectObject(small) : nullptr;
  m_btnAdd.PaintBtn(dc);
  m_btnSubtract.PaintBtn(dc);
  m_btnLock.PaintBtn(dc);
  PaintDataCountText(dc, client);
  if (old) dc.SelectObject(old);
}

void CKorvixTAHScrollBarWnd::PaintDataCountText(CVeskMemDC& dc, CRect rect) {
  // Only the full window's strip keeps a box for the count; the embedded charts' strips show none.
  if (m_nCountTextWidth <= 0) return;
  CRect text(rect.left, rect.top, rect.left + m_nCountTextWidth, rect.bottom);
  dc.SetTextColor(TAScrollPaletteColor(300));
  CString count;
  count.Format(" 總數:%d", m_nDataCount);
  if (!m_bSemiLog && !m_bDividend) {
    dc.DrawText(count, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  dc.DrawText(count, &text, DT_SINGLELINE | DT_NOPREFIX);
  CString last = count;
  if (m_bSemiLog) {
    text.left += dc.GetTextExtent(last).cx;
    dc.SetTextColor(TAScrollPaletteColor(306));
    last = " 對數";
    dc.DrawText(last, &text, DT_SINGLELINE | DT_NOPREFIX);
  }
  if (m_bDividend) {
    text.left += dc.GetTextExtent(last).cx;
    dc.SetTextColor(TAScrollPaletteColor(338));
    dc.DrawText(CString(" 權息"), &text, DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CKorvixTAHScrollBarWnd::SetIsHalfLogAndDividendStatus(BOOL semiLog, BOOL dividend) {
  m_bSemiLog = semiLog;
  m_bDividend = dividend;
  if (::IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTAHScrollBarWnd::SetScrollBarPos(int lastIndex, int firstVisible, int barsPerPage) {
  m_nDataCount = lastIndex + 1;
  if (::IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, lastIndex, static_cast<UINT>(barsPerPage), firstVisible, 0};
  if (::IsWindow(m_scrollBar.m_hWnd)) m_scrollBar.SetScrollInfo(&info, TRUE);
  if (m_pSlider) {
    m_pSlider->SetRange(5, m_nMaxPageNum, FALSE);
    m_pSlider->SetTicFreq(1);
    m_pSlider->SetPos(barsPerPage);
  }
  ShowScrollTip(kSliderId, 0);
  CString text;
  text.Format("%d", barsPerPage);
  if (text != m_strPageText) {
    m_strPageText = text;
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) m_pEdit->SetWindowText(text);
  }
}

void CKorvixTAHScrollBarWnd::GetScrollBarPos(int& lastVisible, int& firstVisible, int& barsPerPage) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  m_scrollBar.GetScrollInfo(&info);
  lastVisible = info.nPos + static_cast<int>(info.nPage) - 1;
  firstVisible = info.nPos;
  barsPerPage = static_cast<int>(info.nPage);
}

void CKorvixTAHScrollBarWnd::GetScrollPosInfo(SCROLLINFO& info) {
  info.cbSize = sizeof(SCROLLINFO);
  info.fMask = SIF_ALL;
  m_scrollBar.GetScrollInfo(&info);
}

void CKorvixTAHScrollBarWnd::NotifyTickNum(WPARAM wParam, LPARAM lParam, bool alsoParent) {
  if (m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, WM_KORVIX_TA_TICKNUM_CHANGE, wParam, lParam);
  CWnd* parent = GetParent();
  if (alsoParent && parent && m_eMode == OrderType::ETA_MODE_LOCKABLE)
    parent->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, wParam, lParam);
}

void CKorvixTAHScrollBarWnd::OnHScroll(UINT code, UINT, CScrollBar* bar) {
  if (CheckIsSliderScrollBar(bar)) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  m_scrollBar.GetScrollInfo(&info);
  const int min = info.nMin, max = info.nMax, page = static_cast<int>(info.nPage);
  int pos = info.nPos;
  switch (code) {
    case SB_LINELEFT:
      if (pos <= min) return;
      --pos;
      break;
    case SB_LINERIGHT:
      if (pos + page - 1 >= max) return;
      ++pos;
      break;
    case SB_PAGELEFT:
      if (pos > min) pos = pos - page > min ? pos - page : min;
      break;
    case SB_PAGERIGHT:
      if (pos < max) pos = pos + page < max ? pos + page : max;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The message's thumb position has 16 bits; the bar keeps the whole one.
      pos = info.nTrackPos;
      break;
    case SB_LEFT:
      pos = min;
      break;
    case SB_RIGHT:
      pos = max;
      break;
    default:
      break;
  }
  if (m_hNotifyWnd) {
    int last = pos + page - 1;
    if (last >= max) {
      last = max;
      pos = pos + 1;
    }
    ::SendMessage(m_hNotifyWnd, WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, last);
  }
  m_scrollBar.SetScrollPos(pos, TRUE);
  m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CKorvixTAHScrollBarWnd::CheckIsSliderScrollBar(CScrollBar* bar) {
  if (bar && bar->GetSafeHwnd() == m_scrollBar.GetSafeHwnd()) return 0;
  if (!m_pSlider) return 0;
  const int k = m_pSlider->GetPos();
  ShowScrollTip(kSliderId, 0);
  NotifyTickNum(static_cast<WPARAM>(k), 2, true);
  return 1;
}

LRESULT CKorvixTAHScrollBarWnd::OnBtnClick(WPARAM wParam, LPARAM) {
  switch (static_cast<int>(wParam)) {
    case kAddId:
      OnBnTickNumAddClick();
      break;
    case kSubtractId:
      OnBnTickNumSubClick();
      break;
    case kLockId:
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_KORVIX_TA_LOCK_TICKNUM, 0, m_btnLock.GetIsChoiced() ? 0 : 1);
      break;
    default:
      break;
  }
  return 1;
}

void CKorvixTAHScrollBarWnd::OnBnTickNumAddClick() {
  NotifyTickNum(static_cast<WPARAM>(-1), 0, true);
  ShowScrollTip(kAddId, 0);
}

void CKorvixTAHScrollBarWnd::OnBnTickNumSubClick() {
  NotifyTickNum(static_cast<WPARAM>(-1), 1, true);
  ShowScrollTip(kSubtractId, 0);
}

LRESULT CKorvixTAHScrollBarWnd::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

CString CKorvixTAHScrollBarWnd::GetToolTipString(int id) const {
  switch (id) {
    case kLockId: return " 根數鎖定";
    case kSliderId: return " 根數調整";
    case kSubtractId: return " 根數遞減";
    case kAddId: return " 根數遞增";
    default: return CString();
  }
}

CWnd* CKorvixTAHScrollBarWnd::ToolWindow(int id) {
  if (id == kSliderId) return m_pSlider;
  if (id == kSubtractId) return &m_btnSubtract;
  if (id == kAddId) return &m_btnAdd;
  return nullptr;
}

void CKorvixTAHScrollBarWnd::ShowScrollTip(int id, int delay) {
  CString text;
  text.Format("%s: %d ", GetToolTipString(id).GetString(), m_pSlider ? m_pSlider->GetPos() : 0);
  if (!::IsWindow(m_toolTip.m_hWnd)) return;
  m_toolTip.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, delay);
  if (CWnd* tool = ToolWindow(id)) m_toolTip.UpdateTipText(text, tool);
  m_toolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
}

int CKorvixTAHScrollBarWnd::GetTAPageNum() {
  if (!m_pEdit) return 0;
  CString text;
  m_pEdit->GetWindowText(text);
  return std::atoi(text);
}

int CKorvixTAHScrollBarWnd::GetEditNumber() {
  const int n = GetTAPageNum();
  if (!m_pSlider) return n;
  if (n >= m_pSlider->GetRangeMax()) return m_pSlider->GetRangeMax();
  if (n < m_pSlider->GetRangeMin()) return m_pSlider->GetRangeMin();
  return n;
}

void CKorvixTAHScrollBarWnd::SetPageEditNum(int n) {
  if (!m_pEdit || ::GetFocus() == m_pEdit->m_hWnd) return;
  CString text;
  text.Format("%d", n);
  m_pEdit->SetWindowText(text);
}

void CKorvixTAHScrollBarWnd::SetTAPageNum(int n) {
  if (!m_pEdit) return;
  CString text;
  text.Format("%d", n);
  m_pEdit->SetWindowText(text);
  const int m = GetEditNumber();
  SetPageEditNum(m);
  if (m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(m), 2);
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

void CKorvixTAHScrollBarWnd::CheckNumByEditInput(BOOL fromKey) {
  const int n = GetEditNumber();
  SetPageEditNum(n);
  if (m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(n), 2);
  if (CWnd* parent = GetParent()) {
    parent->SetFocus();
    if (fromKey && m_eMode == OrderType::ETA_MODE_LOCKABLE)
      parent->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(n), 2);
  }
}

void CKorvixTAHScrollBarWnd::CheckEdit() {
  delete m_pEdit;
  m_pEdit = new CVeskEdit;
  m_pEdit->CEdit::Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER | ES_OEMCONVERT | ES_CENTER, CRect(0, 0, 0, 0),
                         this, TAScrollChildId(kEditId));
  SetUpPageEdit(m_pEdit);
  m_pEdit->SetWindowText(m_strPageText.IsEmpty() ? CString("5") : m_strPageText);
  m_pEdit->UpdateWindow();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  SendMessage(WM_SIZE, 0, 0);
}

BOOL CKorvixTAHScrollBarWnd::PreTranslateMessage(MSG* pMsg) {
  if (::IsWindow(m_toolTip.m_hWnd)) m_toolTip.RelayEvent(pMsg);
  if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd) && ::GetFocus() == m_pEdit->m_hWnd) {
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) CheckNumByEditInput(TRUE);
    if (pMsg->message == WM_CHAR) {
      if (::IsWindow(m_pEdit->m_hWnd)) m_pEdit->SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
    return m_pEdit->PreTranslateMessage(pMsg);
  }
  return CWnd::PreTranslateMessage(pMsg);
}

HBRUSH CKorvixTAHScrollBarWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_STATIC) return m_hBackground;
  if (nCtlColor == CTLCOLOR_DLG) return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  if (m_pSlider && pWnd && pWnd->GetSafeHwnd() == m_pSlider->GetSafeHwnd()) return m_hBackground;
  return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
