#include "CKorvixComboxDownDlg.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "platform/CommCtrl.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/FrameWnd.h"
#include "platform/Imm.h"
#include "platform/WinApp.h"

namespace {

COLORREF ComboPalette(uint32_t entry) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry); }

enum : UINT { kComboScrollTimer = 999 };

// The choice a cell of the drop-down list shows: the choices fill it column by column.
CString ChoiceOfCell(const std::deque<CString>& choices, int rows, UINT row, UINT col, bool& exists) {
  const int index = rows * static_cast<int>(col) + static_cast<int>(row);
  exists = index >= 0 && index < static_cast<int>(choices.size());
  return exists ? choices[static_cast<size_t>(index)] : CString();
}

}  // namespace

// ---- the combo box -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CKorvixComboBox, CVeskComboBox)

BOOL CKorvixComboBox::PreTranslateMessage(MSG* msg) {
  if (m_bKeyDownBypass && msg->message == WM_KEYDOWN) {
    CFrameWnd* frame = GetParentFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    if (view && view->GetSafeHwnd()) {
      view->PostMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
      return TRUE;
    }
  }
  return CVeskComboBox::PreTranslateMessage(msg);
}

// ---- the list ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKorvixComboxListctrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixComboxListctrl, CVeskListCtrl)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_WM_NCCALCSIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixComboxListctrl::CKorvixComboxListctrl() {
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    m_pFont = fonts->GetFont();
    m_pSmallFont = fonts->GetSmallFont();
  }
}

void CKorvixComboxListctrl::SetSelRowCol(int n) {
  if (m_eListStyle == eListVertical)
    m_nSelRow = n;
  else if (m_eListStyle == eListHorizontal)
    m_nSelCol = n;
  else
    return;
  SetSelIndexChange(n, FALSE);
}

void CKorvixComboxListctrl::GetSelRowCol(int& n) const {
  if (m_eListStyle == eListVertical) n = m_nSelRow;
  if (m_eListStyle == eListHorizontal) n = m_nSelCol;
}

void CKorvixComboxListctrl::NotifyBar() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
}

void CKorvixComboxListctrl::SetSelIndexChange(int index, BOOL notify) {
  if (notify) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_SELECT_ITEM_CLICK, 0, index);
    return;
  }
  if (!GetSafeHwnd()) return;
  if (VeskConfig::CGlobalSetting::Instance().GetOS_BeforeWin7() || m_eListStyle != eListHorizontal) {
    SetSelectedItem(index);
    SetTimer(kComboScrollTimer, 1, nullptr);
  }
  Invalidate();
  NotifyBar();
}

void CKorvixComboxListctrl::OnTimer(UINT_PTR id) {
  KillTimer(id);
  if (id != kComboScrollTimer) return;
  EnsureVisible(m_nSelRow >= GetCountPerPage() ? m_nSelRow : 0, FALSE);
  Invalidate();
  NotifyBar();
}

void CKorvixComboxListctrl::ReportClick(const NMHDR* notify) {
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0 || activate->iSubItem < 0) return;
  const int index = m_eListStyle == eListHorizontal ? activate->iSubItem : activate->iItem;
  if (index >= static_cast<int>(m_strChoices.size())) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_SELECT_ITEM_CLICK, 0, index);
}

void CKorvixComboxListctrl::OnClickSubItem(NMHDR* notify, LRESULT* result) {
  ReportClick(notify);
  *result = 0;
}

void CKorvixComboxListctrl::OnNMDblclk(NMHDR* notify, LRESULT* result) {
  ReportClick(notify);
  *result = 0;
}

void CKorvixComboxListctrl::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem >= 0 && hit.iSubItem >= 0) {
    if (m_eListStyle == eListHorizontal)
      m_nSelCol = hit.iSubItem;
    else
      m_nSelRow = hit.iItem;
    Invalidate();
  }
  CVeskListCtrl::OnMouseMove(flags, point);
}

void CKorvixComboxListctrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, GetStyle() & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  Default();
}

BOOL CKorvixComboxListctrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixComboxListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM&) {
  if (m_eListStyle == eListVertical)
    DrawCellVerticalStyle(dc, cellRect, action, item, subItem);
  else if (m_eListStyle == eListHorizontal)
    DrawCellHorizontalStyle(dc, cellRect, action, item, subItem);
}

void CKorvixComboxListctrl::DrawCellVerticalStyle(CDC* dc, RECT* rect, UINT, UINT row, UINT col) {
  CFont* font = m_bSmallFont ? m_pSmallFont : m_pFont;
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  const int rows = GetItemCount();
  bool exists = false;
  const CString text = ChoiceOfCell(m_strChoices, rows, row, col, exists);
  dc->SetBkColor(GetBkColor());
  COLORREF textColor = GetTextColor();
  CRect cell(*rect);
  if (static_cast<int>(row) == m_nSelRow && static_cast<int>(col) == m_nSelCol && exists) {
    dc->FillSolidRect(&cell, m_crSelectedBk);
    textColor = ComboPalette(298);
  } else if (rows > 0) {
    const BYTE g = static_cast<BYTE>(static_cast<int>(static_cast<double>(m_nShadeDepth) / rows * row));
    dc->FillSolidRect(&cell, RGB(g, g, g));
  } else {
    dc->FillSolidRect(&cell, row % 2 ? m_clrRowOdd : m_clrRowEven);
  }
  const COLORREF grid = ComboPalette(302);
  const int lineY = m_bIsDownList ? cell.bottom - 1 : cell.top;
  dc->FillSolidRect(CRect(cell.left, lineY, cell.right, lineY + 1), grid);
  dc->FillSolidRect(CRect(0, cell.top, 1, cell.bottom), grid);
  dc->FillSolidRect(CRect(cell.right - 1, cell.top, cell.right, cell.bottom), grid);
  const COLORREF old = dc->SetTextColor(textColor);
  CRect textRect = cell;
  if (m_nAlignFormat == 0) textRect.left += 3;
  dc->DrawText(text, &textRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | m_nAlignFormat);
  dc->SetTextColor(old);
  if (oldFont) dc->SelectObject(oldFont);
}

void CKorvixComboxListctrl::DrawCellHorizontalStyle(CDC* dc, RECT* rect, UINT, UINT row, UINT col) {
  CFont* font = m_bSmallFont ? m_pSmallFont : m_pFont;
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  const int rows = GetItemCount();
  bool exists = false;
  const CString text = ChoiceOfCell(m_strChoices, rows, row, col, exists);
  CRect cell(*rect);
  COLORREF textColor = ComboPalette(300);
  if (static_cast<int>(row) == m_nSelRow && static_cast<int>(col) == m_nSelCol && exists) {
    dc->FillSolidRect(CRect(cell.left, cell.top - 1, cell.right - 1, cell.bottom), m_crSelectedBk);
    textColor = ComboPalette(298);
  } else {
    dc->FillSolidRect(&cell, RGB(30, 30, 30));
  }
  const COLORREF line = ComboPalette(304);
  dc->FillSolidRect(CRect(cell.left, cell.bottom - 2, cell.right, cell.bottom - 1), line);
  dc->FillSolidRect(CRect(cell.right - 2, cell.top, cell.right - 1, cell.bottom - 2), line);
  const COLORREF old = dc->SetTextColor(textColor);
  CRect textRect(cell.left + 2, cell.top, cell.right, cell.bottom);
  dc->DrawText(text, &textRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | m_nAlignFormat);
  dc->SetTextColor(old);
  if (oldFont) dc->SelectObject(oldFont);
}

// ---- the dialog --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKorvixComboxDownDlg, CKorvixChoicePopup)

BEGIN_MESSAGE_MAP(CKorvixComboxDownDlg, CKorvixChoicePopup)
  ON_MESSAGE(WM_KORVIX_SELECT_ITEM_CLICK, OnSelectItemClick)
  ON_MESSAGE(WM_KORVIX_SET_SELECT, OnSetSelect)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnNotifySkinScrollBarReDraw)
  ON_WM_CTLCOLOR()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixComboxDownDlg::CKorvixComboxDownDlg(CWnd* owner, int ctrlId)
    : CKorvixChoicePopup(KorvixDialogTemplates::Use(IDD), owner, WM_KORVIX_CLOSE_DROPLIST, static_cast<UINT>(ctrlId)) {
  m_clrListText = ComboPalette(306);
  if (!CreatePopup()) return;
  m_list.Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_list.SetExtendedStyle(LVS_EX_LABELTIP);
  m_list.SetBkColor(m_clrListBk);
  m_list.SetTextColor(m_clrListText);
  m_list.ShowGridLine(FALSE);
  m_list.ShowCursor(FALSE);
  m_list.ShowSelectedBk(FALSE);
  m_list.SetRowColor(m_clrListBk, m_clrListBk);
  m_list.SetSelectedBkColor(RGB(255, 20, 20));
  m_list.SetRowHeightPending(0, 0);
  m_list.SetFocus();
  m_skinBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-2));
  m_skinBar.SetParentCtrl(&m_list);
}

CKorvixComboxDownDlg::~CKorvixComboxDownDlg() {
  m_bClosed = TRUE;
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CKorvixComboxDownDlg::OnInitDialog() {
  CKorvixChoicePopup::OnInitDialog();
  return TRUE;
}

void CKorvixComboxDownDlg::SetShowStringList(int sel, const std::deque<CString>& strings, int width,
                                             CKorvixComboxListctrl::EListStyle style) {
  m_list.SeListStyleMode(style);
  m_nObjectWidth = width;
  if (!strings.empty()) {
    if (style == CKorvixComboxListctrl::eListVertical) {
      m_list.InsertColumn(0, "", LVCFMT_CENTER, width);
      m_list.SetShowStringList(strings);
      m_list.SetItemCountEx(static_cast<int>(strings.size()), LVSICF_NOINVALIDATEALL);
      m_list.SetSelRowCol(sel);
      m_list.SetBkColor(RGB(60, 60, 60));
    } else if (style == CKorvixComboxListctrl::eListHorizontal) {
      for (size_t i = 0; i < strings.size(); ++i)
        m_list.InsertColumn(static_cast<int>(i), strings[i], LVCFMT_CENTER, m_nObjectWidth);
      m_list.SetShowStringList(strings);
      m_list.SetItemCountEx(1, LVSICF_NOINVALIDATEALL);
      m_list.SetSelRowCol(sel);
      m_list.SetBkColor(RGB(20, 20, 20));
    }
  }
  m_list.Invalidate();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixComboxDownDlg::SetObjectSize(CRect rc, int rowHeightAdd) {
  m_list.SetRowHeightPending(rowHeightAdd > 0 ? rowHeightAdd + 1 : 1, TRUE);
  if (m_list.GetItemCount() > m_nMaxListCount) {
    m_skinBar.MoveWindow(rc.right - 17, rc.top, 17, rc.Height());
    m_skinBar.ShowWindow(SW_SHOW);
    m_list.MoveWindow(rc.left, rc.top, rc.Width() - 17, rc.Height());
  } else {
    m_list.MoveWindow(&rc);
    m_skinBar.MoveWindow(0, 0, 0, 0);
    m_skinBar.ShowWindow(SW_HIDE);
  }
}

void CKorvixComboxDownDlg::SetListTextColor(COLORREF color) {
  m_clrListText = color;
  m_list.SetTextColor(color);
}

void CKorvixComboxDownDlg::SetMainSelectIsParentHandle(int on) {
  m_bMainSelectIsParent = on;
  if (on) m_list.SetSelectedBkColor(RGB(189, 62, 0));
}

LRESULT CKorvixComboxDownDlg::OnSelectItemClick(WPARAM, LPARAM lParam) {
  SendToOwner(WM_KORVIX_SELECT_CLICK, m_nId, lParam);
  return 1;
}

LRESULT CKorvixComboxDownDlg::OnSetSelect(WPARAM, LPARAM lParam) {
  if (!m_bMainSelectIsParent) return 0;
  const int index = static_cast<int>(lParam);
  m_list.SetSelRowCol(index);
  SendToOwner(WM_KORVIX_SELECT_CHANGED, 0, index);
  return 1;
}

BOOL CKorvixComboxDownDlg::HandleKeyMap2SelIndex(UINT key) {
  const auto found = m_keyMap.find(key);
  if (found == m_keyMap.end()) return FALSE;
  if (m_bMainSelectIsParent) {
    if (m_pOwner) OnSetSelect(0, found->second);
  } else {
    SendToOwner(WM_KORVIX_SELECT_CLICK, m_nId, found->second);
  }
  return TRUE;
}

BOOL CKorvixComboxDownDlg::DoHandleKeyDown(UINT key) {
  const bool horizontal = m_list.GetListStyleMode() == CKorvixComboxListctrl::eListHorizontal;
  const int total = m_list.GetTotalChoiceCount();
  int cur = horizontal ? m_list.GetSelCol() : m_list.GetSelRow();
  if (key == VK_RETURN) {
    OnSelectItemClick(0, cur);
    return TRUE;
  }
  if (key == VK_ESCAPE || key == VK_DIVIDE) {
    ReportClose();
    return TRUE;
  }
  if (total == 0) return TRUE;
  if (horizontal) {
    // One choice per step across the strip, the ends by Home and End.
    switch (key) {
      case VK_LEFT: cur = cur - 1 < 0 ? total - 1 : cur - 1; break;
      case VK_RIGHT: cur = cur + 1 >= total ? 0 : cur + 1; break;
      case VK_HOME: cur = 0; break;
      case VK_END: cur = total - 1; break;
      default: return TRUE;
    }
    m_list.SetSelRowCol(cur);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return FALSE;
  }
  const int rows = m_list.GetItemCount();
  switch (key) {
    case VK_UP: cur -= 1; break;
    case VK_DOWN: cur += 1; break;
    case VK_PRIOR: cur -= m_list.GetCountPerPage(); break;
    case VK_NEXT: cur += m_list.GetCountPerPage(); break;
    case VK_END: cur = rows - 1; break;
    case VK_HOME: cur = 0; break;
    case VK_LEFT:
    case VK_RIGHT:
      cur = KorvixColumnStep(cur, rows, total, key == VK_RIGHT);
      break;
    default:
      return TRUE;
  }
  if (cur < 0) cur = total - 1;
  if (cur >= total) cur = 0;
  const int row = rows > 0 ? cur % rows : 0;
  m_list.SetSelRowCol(row);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return FALSE;
}

BOOL CKorvixComboxDownDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    // A key the input method composes with arrives as VK_PROCESSKEY; the list wants the real key.
    const WPARAM key = msg->wParam == VK_PROCESSKEY ? ImmGetVirtualKey(msg->hwnd) : msg->wParam;
    SendMessage(WM_KEYDOWN, key, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL) {
    m_skinBar.SendMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (m_bMainSelectIsParent && (msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR)) {
    CWnd* target = AfxGetMainWnd();
    if (target && target->GetSafeHwnd())
      target->PostMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
    else
      ::PostMessage(::GetDesktopWindow(), WM_KEYDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixChoicePopup::PreTranslateMessage(msg);
}

void CKorvixComboxDownDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (HandleKeyMap2SelIndex(key)) return;
  if (m_bMainSelectIsParent) {
    SendToOwner(WM_KORVIX_FUNCTION_KEY_PRESS, m_nId, key);
    return;
  }
  if (!DoHandleKeyDown(key)) CKorvixChoicePopup::OnKeyDown(key, repeat, flags);
}

void CKorvixComboxDownDlg::RepaintBar() {
  if (m_skinBar.GetSafeHwnd()) m_skinBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CKorvixComboxDownDlg::OnNotifySkinScrollBarReDraw(WPARAM, LPARAM) {
  RepaintBar();
  return 1;
}

void CKorvixComboxDownDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CKorvixChoicePopup::OnVScroll(code, pos, bar);
  if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) {
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  } else {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_list.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int target = static_cast<int>(pos);
    if (target > info.nPos) target += static_cast<int>(info.nPage);
    target = std::min(target, m_list.GetItemCount() - 1);
    m_list.EnsureVisible(std::max(target, 0), FALSE);
  }
  RepaintBar();
}

HBRUSH CKorvixComboxDownDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  CKorvixChoicePopup::OnCtlColor(dc, wnd, kind);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  if (!m_brush.GetSafeHandle()) m_brush.CreateSolidBrush(RGB(128, 130, 133));
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

BOOL CKorvixComboxDownDlg::OnEraseBkgnd(CDC* dc) {
  if (m_list.GetSafeHwnd() && m_list.GetItemCount() == 0) {
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(1, 1);
    VeskUtility::GradientColor(dc, client, ComboPalette(304), RGB(30, 30, 30), CRect(0, 0, 0, 0), 1);
    VeskUtility::DrawColorEdge(dc, client, ComboPalette(326), 2, VeskUtility::EDGE_ALL);
  }
  return TRUE;
}
