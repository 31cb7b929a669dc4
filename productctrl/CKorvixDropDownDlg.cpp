#include "CKorvixDropDownDlg.h"

#include <algorithm>
#include <cstring>

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CommCtrl.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/Cursor.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace {

COLORREF DropDownPalette(uint32_t entry) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry); }

CKorvixFontHolder* DropDownFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

}  // namespace

// ---- the list ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKorvixDropDownListctrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixDropDownListctrl, CVeskListCtrl)
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CKorvixDropDownListctrl::CKorvixDropDownListctrl() {
  LOGFONT lf{};
  lf.lfHeight = 22;
  lf.lfWeight = 400;
  std::strncpy(lf.lfFaceName, "Microsoft JhengHei", sizeof(lf.lfFaceName) - 1);
  m_font.CreateFontIndirect(&lf);
}

void CKorvixDropDownListctrl::SetShowStringList(std::deque<CString> items, int subMenuMark, int numbered) {
  m_strings.clear();
  int number = 0;
  for (const CString& item : items) {
    CString text;
    if (numbered) text.Format("%02d. ", ++number);
    text += item;
    if (subMenuMark) text += "  》";
    m_strings.push_back(text);
  }
  m_enables.assign(m_strings.size(), 1);
}

void CKorvixDropDownListctrl::SetIsFixedFont(int fixed) {
  m_pFixedFont = fixed ? &m_font : nullptr;
  if (fixed) ReplaceFont(&m_font);
}

int CKorvixDropDownListctrl::ItemAt(int row, int col) const {
  const int rows = GetSafeHwnd() ? GetItemCount() : 0;
  if (row < 0 || col < 0 || row >= rows) return -1;
  const int index = rows * col + row;
  return index < static_cast<int>(m_strings.size()) ? index : -1;
}

BOOL CKorvixDropDownListctrl::IsItemEnabled(int index) const {
  return index >= 0 && index < static_cast<int>(m_enables.size()) && m_enables[static_cast<size_t>(index)] != 0;
}

void CKorvixDropDownListctrl::SetSelIndexChange(int index, int notify) {
  if (!notify) {
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, index);
}

void CKorvixDropDownListctrl::PreMoveOtherRow(int oldRow, int newRow) {
  if (oldRow != newRow)
    SetSelIndexChange(oldRow, 0);
  else if (newRow + 1 < GetItemCount())
    SetSelIndexChange(newRow + 1, 0);
  else
    SetSelIndexChange(std::max(newRow - 1, 0), 0);
}

void CKorvixDropDownListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  CKorvixFontHolder* fonts = DropDownFonts();
  CFont* font = m_pFixedFont ? m_pFixedFont : (fonts ? (m_bSmallFont ? fonts->GetSmallFont() : fonts->GetFont()) : nullptr);
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  const int rows = GetItemCount();
  const int index = rows * static_cast<int>(subItem) + static_cast<int>(item);
  const bool exists = index < static_cast<int>(m_strings.size());
  const CString text = exists ? m_strings[static_cast<size_t>(index)] : CString();
  dc->SetBkColor(GetBkColor());
  CRect rect(*cellRect);
  COLORREF textColor;
  if (static_cast<int>(item) == m_nHoverRow && static_cast<int>(subItem) == m_nHoverCol && exists) {
    rect.right -= 2;
    dc->FillSolidRect(&rect, m_crSelectedBk);
    textColor = DropDownPalette(298);
  } else {
    const BYTE g = static_cast<BYTE>(3 * (rows - 1 - static_cast<int>(item)));
    dc->FillSolidRect(cellRect, RGB(g, g, g));
    textColor = DropDownPalette(324);
  }
  if (exists && !IsItemEnabled(index)) textColor = DropDownPalette(302);
  const COLORREF separator = DropDownPalette(336);
  CRect line(cellRect->left, cellRect->bottom - 2, cellRect->right, cellRect->bottom - 1);
  dc->FillSolidRect(&line, separator);
  line = CRect(cellRect->right - 2, cellRect->top, cellRect->right - 1, cellRect->bottom);
  dc->FillSolidRect(&line, separator);
  const COLORREF oldColor = dc->SetTextColor(textColor);
  rect.left += fonts ? fonts->GetUnitWidth() / 2 : 0;
  dc->DrawText(text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS);
  dc->SetTextColor(oldColor);
  if (oldFont) dc->SelectObject(oldFont);
}

BOOL CKorvixDropDownListctrl::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    CWnd* parent = GetParent();
    if (msg->wParam == VK_RETURN) {
      const int index = ItemAt(m_nHoverRow, m_nHoverCol);
      if (index >= 0 && IsItemEnabled(index) && parent) parent->SendMessage(WM_KORVIX_DROPDOWN_KEY, VK_RETURN, index);
    } else if (parent) {
      parent->SendMessage(WM_KORVIX_DROPDOWN_KEY, VK_ESCAPE, 0);
    }
    return TRUE;
  }
  return CVeskListCtrl::PreTranslateMessage(msg);
}

// The owners size the list for its rows alone (26 pixels a row, and the title row): a band of
// empty column headings above them would push the last row out of sight.
BOOL CKorvixDropDownListctrl::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LVS_NOCOLUMNHEADER;
  return CVeskListCtrl::PreCreateWindow(cs);
}

BOOL CKorvixDropDownListctrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && GetHeaderCtrl() && header->hwndFrom == GetHeaderCtrl()->GetSafeHwnd()) {
    *result = 1;
    return TRUE;
  }
  return CVeskListCtrl::OnNotify(wParam, lParam, result);
}

void CKorvixDropDownListctrl::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem >= 0 && hit.iSubItem >= 0) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_DROPDOWN_HOVER, 0, hit.iItem);
    m_nHoverRow = hit.iItem;
    m_nHoverCol = hit.iSubItem;
    SetSelIndexChange(hit.iItem, 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  CVeskListCtrl::OnMouseMove(flags, point);
}

void CKorvixDropDownListctrl::ReportCell(const NMHDR* notify) {
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate) return;
  const int index = ItemAt(activate->iItem, activate->iSubItem);
  if (index < 0 || !IsItemEnabled(index)) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, index);
}

void CKorvixDropDownListctrl::OnClickSubItem(NMHDR* notify, LRESULT* result) {
  ReportCell(notify);
  *result = 0;
}

void CKorvixDropDownListctrl::OnNMDblclk(NMHDR* notify, LRESULT* result) {
  ReportCell(notify);
  *result = 0;
}

BOOL CKorvixDropDownListctrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixDropDownListctrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, GetStyle() & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  Default();
}

// ---- the dialog --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKorvixDropDownDlg, CKorvixChoicePopup)

BEGIN_MESSAGE_MAP(CKorvixDropDownDlg, CKorvixChoicePopup)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnGroupChoiceClick)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_KEY, OnKeyPress)
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CTLCOLOR()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixDropDownDlg::CKorvixDropDownDlg(CWnd* owner, CString text, UINT groupId)
    : CKorvixChoicePopup(KorvixDialogTemplates::Use(IDD), owner, WM_KORVIX_DROPDOWN_CLOSE, groupId), m_strText(text) {
  m_crTextColor = DropDownPalette(306);
  if (!CreatePopup()) return;
  m_listCtrl.Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_listCtrl.SetLockedColWidth(1);
  m_listCtrl.ShowGridLine(FALSE);
  m_listCtrl.SetBkColor(m_crBkColor);
  m_listCtrl.SetTextColor(m_crTextColor);
  m_listCtrl.SetIsFixedFont(1);
  CFont* productFont = DropDownFonts() ? DropDownFonts()->GetFont() : nullptr;
  m_closeLabel.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-3));
  if (productFont) m_closeLabel.SetFont(productFont);
  m_closeLabel.SetBackGroundColor(m_crBkColor);
  m_closeLabel.SetGridLineColor(m_crBkColor);
  m_closeLabel.SetFontColor(DropDownPalette(298));
  m_closeLabel.SetDrawTextType(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  m_closeLabel.SetWindowText("X");
  m_titleLabel.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-2));
  if (productFont) m_titleLabel.SetFont(productFont);
  m_titleLabel.SetBackGroundColor(m_crBkColor);
  m_titleLabel.SetGridLineColor(m_crBkColor);
  m_titleLabel.SetFontColor(DropDownPalette(306));
  m_titleLabel.SetDrawTextType(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  m_listCtrl.ShowCursor(FALSE);
  m_listCtrl.ShowSelectedBk(FALSE);
  m_listCtrl.SetHeaderBkColor(m_crBkColor);
  m_listCtrl.SetHeaderGridLineColor(m_crBkColor);
  m_listCtrl.SetSelectedBkColor(RGB(255, 20, 20));
  m_listCtrl.SetRowHeightPending(3, 0);
  m_listCtrl.SetFocus();
}

CKorvixDropDownDlg::~CKorvixDropDownDlg() {
  m_bClosed = TRUE;
  if (GetSafeHwnd()) DestroyWindow();
}

void CKorvixDropDownDlg::SetShowStringList(int& cols, int& rows, int curSel, std::deque<CString>& items, int colWidth,
                                           int subMenuMark, int numbered) {
  m_nObjectWidth = colWidth;
  m_items = items;
  const int n = static_cast<int>(items.size());
  KorvixSplitColumns(n, m_nItemMax, m_bTwoColList, cols, rows);
  for (int c = 0; c < cols; ++c) m_listCtrl.InsertColumn(c, "", LVCFMT_CENTER, colWidth);
  m_listCtrl.SetShowStringList(items, subMenuMark, numbered);
  m_listCtrl.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
  if (curSel == 999) curSel = n - 1;
  if (rows != 0) m_listCtrl.SetSelRowCol(curSel % rows, curSel / rows);
}

void CKorvixDropDownDlg::SetShowEnableList(std::deque<int> flags) { m_listCtrl.SetShowEnableList(std::move(flags)); }

void CKorvixDropDownDlg::SetShowStringList(int curSel, std::deque<CString>& items, int colWidth) {
  m_nObjectWidth = colWidth;
  m_items = items;
  m_listCtrl.InsertColumn(0, "", LVCFMT_CENTER, colWidth);
  m_listCtrl.SetShowStringList(items, 0, 0);
  m_listCtrl.SendMessage(LVM_SETITEMCOUNT, items.size(), 0);
  if (curSel == 999) curSel = static_cast<int>(items.size()) - 1;
  m_listCtrl.SetSelRowCol(curSel, 0);
}

void CKorvixDropDownDlg::SetObjectSize(CRect rc) {
  if (m_bShowTitle) {
    m_titleLabel.MoveWindow(rc.left + 2, rc.top + 1, rc.right - 28 - (rc.left + 2), 21);
    m_closeLabel.MoveWindow(rc.right - 28, rc.top + 1, 20, 21);
    m_listCtrl.MoveWindow(rc.left, rc.top + 21, rc.Width(), rc.bottom - (rc.top + 21));
    return;
  }
  const int rows = m_listCtrl.GetItemCount();
  const int height = rows * (m_listCtrl.GetCurFontHeight() + 3);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  SetWindowPos(nullptr, client.left, client.top, client.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
  m_listCtrl.MoveWindow(rc.left - 5, rc.top - 1, rc.Width() + 5, height + 1);
}

void CKorvixDropDownDlg::SetTitleName(CString title) { m_titleLabel.SetWindowText(title); }

void CKorvixDropDownDlg::GetAdjustDlgPos(int& x, int& y, int width, int& height, int besideOwner) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return;
  CRect m;
  main->GetWindowRect(&m);
  if (x + width >= m.right) x = m.right - width - 5;
  if (besideOwner && m_pOwner && m_pOwner->GetSafeHwnd()) {
    CRect owner;
    m_pOwner->GetWindowRect(&owner);
    if (x > owner.left && x < owner.right) x = owner.left - width;
  }
  if (y + height >= m.bottom) y = m.bottom - height - 5;
}

int CKorvixDropDownDlg::IsMousePosInCloseBtn() {
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CRect close;
  m_closeLabel.GetWindowRect(&close);
  return close.PtInRect(cursor) ? 1 : 0;
}

LRESULT CKorvixDropDownDlg::OnRecvSpecialKeyPress(WPARAM, LPARAM) { return 1; }

void CKorvixDropDownDlg::ReportChoice(int index) { SendToOwner(WM_KORVIX_DROPDOWN_CHOICE, m_nId, index); }

LRESULT CKorvixDropDownDlg::OnGroupChoiceClick(WPARAM, LPARAM lParam) {
  ReportChoice(static_cast<int>(lParam));
  return 1;
}

LRESULT CKorvixDropDownDlg::OnKeyPress(WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_RETURN) {
    int row = 0, col = 0;
    m_listCtrl.GetSelRowCol(row, col);
    ReportChoice(m_listCtrl.GetItemCount() * col + row);
  } else if (!m_bSubMenuOpen) {
    SendToOwner(WM_KORVIX_DROPDOWN_KEY, wParam, lParam);
  }
  return 1;
}

BOOL CKorvixDropDownDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixChoicePopup::PreTranslateMessage(msg);
}

void CKorvixDropDownDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const int rows = m_listCtrl.GetItemCount();
  const int total = static_cast<int>(m_items.size());
  int row = 0, col = 0;
  m_listCtrl.GetSelRowCol(row, col);
  int cur = rows * col + row;
  switch (key) {
    case VK_RETURN:
      if (cur < total) ReportChoice(cur);
      break;
    case VK_ESCAPE:
    case VK_DIVIDE:
      ReportClose();
      return;
    case VK_UP:
      if (--cur < 0) cur = total - 1;
      break;
    case VK_DOWN:
      if (++cur >= total) cur = 0;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      cur = KorvixColumnStep(cur, rows, total, key == VK_RIGHT);
      break;
    default:
      break;
  }
  if (rows == 0) return;
  const int newRow = cur % rows, newCol = cur / rows;
  m_listCtrl.PreMoveOtherRow(row, newRow);
  m_listCtrl.SetSelRowCol(newRow, newCol);
  m_listCtrl.SetSelIndexChange(newRow, 0);
  m_listCtrl.Invalidate();
  CKorvixChoicePopup::OnKeyDown(key, repeat, flags);
}

void CKorvixDropDownDlg::OnMouseMove(UINT flags, CPoint point) {
  m_closeLabel.SetFontColor(DropDownPalette(IsMousePosInCloseBtn() ? 320 : 298));
  m_closeLabel.Invalidate();
  CKorvixChoicePopup::OnMouseMove(flags, point);
}

void CKorvixDropDownDlg::OnLButtonUp(UINT flags, CPoint point) {
  if (IsMousePosInCloseBtn()) {
    ReportClose();
    return;
  }
  CKorvixChoicePopup::OnLButtonUp(flags, point);
}

HBRUSH CKorvixDropDownDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  CKorvixChoicePopup::OnCtlColor(dc, wnd, kind);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  if (!m_brush.GetSafeHandle()) m_brush.CreateSolidBrush(m_crBkColor);
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CKorvixDropDownDlg::OnTimer(UINT_PTR) {}

// ---- the two-level form ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDoubleMenuDropDownDlg, CKorvixDropDownDlg)

BEGIN_MESSAGE_MAP(CDoubleMenuDropDownDlg, CKorvixDropDownDlg)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_KEY, OnRecvSpecialKeyPress)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnSubMenuGroupChoiceClick)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnSubMenuCloseDlg)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_HOVER, OnSubMenuMouseMove)
END_MESSAGE_MAP()

CDoubleMenuDropDownDlg::CDoubleMenuDropDownDlg(CWnd* owner, UINT groupId) : CKorvixDropDownDlg(owner, CString(), groupId) {}

CDoubleMenuDropDownDlg::~CDoubleMenuDropDownDlg() {
  DeleteSubMenuDlg();
  m_subNames.clear();
  m_subEnables.clear();
}

void CDoubleMenuDropDownDlg::SetShowStringList(int& cols, int& rows, int curSel, std::deque<CString>& items, int colWidth) {
  CKorvixDropDownDlg::SetShowStringList(cols, rows, curSel, items, colWidth, 0, 0);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    m_subNames.emplace(i, std::deque<CString>());
    m_subEnables.emplace(i, std::deque<int>());
  }
}

void CDoubleMenuDropDownDlg::SetSubMenuNameDQ(int main, std::deque<CString> names) {
  if (main < 0 || main >= static_cast<int>(m_items.size())) return;
  auto found = m_subNames.find(main);
  if (found == m_subNames.end()) return;
  found->second = std::move(names);
  m_listCtrl.SetShowStringList(m_items, 1, m_bSubNumbered);
}

void CDoubleMenuDropDownDlg::SetSubMenuNameDQ(int main, std::deque<CString> names, std::deque<int> enables) {
  if (main < 0 || main >= static_cast<int>(m_items.size())) return;
  SetSubMenuNameDQ(main, std::move(names));
  auto found = m_subEnables.find(main);
  if (found != m_subEnables.end()) found->second = std::move(enables);
}

void CDoubleMenuDropDownDlg::ShowSubMenu(int main, int sub) {
  if (m_nDefMain != -1 && m_nDefSub != -1 && main == m_nDefMain) {
    sub = m_nDefSub;
    m_nDefMain = m_nDefSub = -1;
  }
  if (main < 0 || main >= static_cast<int>(m_items.size())) return;
  m_nCurMain = main;
  if (sub < 0 || sub >= static_cast<int>(m_subNames[main].size())) return;
  m_nCurSub = sub;
  CRect window;
  GetWindowRect(&window);
  InitialSubMenuDlg(window.right, window.top + 23 * main);
}

void CDoubleMenuDropDownDlg::InitialSubMenuDlg(int x, int y) {
  DeleteSubMenuDlg();
  m_bSubMenuOpen = 1;
  std::deque<CString> names = m_subNames[m_nCurMain];
  std::deque<int> flags = m_subEnables[m_nCurMain];
  if (names.empty()) return;
  m_pSubDlg = new CKorvixDropDownDlg(this, CString(), 100);
  m_pSubDlg->SetItemMax(30);
  m_pSubDlg->SetIsShowTitle(0);
  m_pSubDlg->SetIsTwoColListCtrl(1);
  m_pSubDlg->SetListSmallFont(1);
  int cols = 1, rows = 0;
  m_pSubDlg->SetShowStringList(cols, rows, m_nCurSub, names, 220, 0, m_bSubNumbered);
  m_pSubDlg->SetShowEnableList(flags);
  int height = 26 * std::min(rows, 30);
  const int width = m_pSubDlg->GetObjectWidth() * cols;
  m_pSubDlg->GetAdjustDlgPos(x, y, width, height, 1);
  m_pSubDlg->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
  m_pSubDlg->SetObjectSize(CRect(0, 0, width, height));
  m_pSubDlg->SetTitleName(CString());
}

void CDoubleMenuDropDownDlg::DeleteSubMenuDlg() {
  if (!m_pSubDlg) return;
  delete m_pSubDlg;
  m_pSubDlg = nullptr;
  m_bSubMenuOpen = 0;
}

LRESULT CDoubleMenuDropDownDlg::OnSubMenuGroupChoiceClick(WPARAM wParam, LPARAM lParam) {
  if (wParam != 100) {
    m_bSubMenuOpen = 1;
    ShowSubMenu(static_cast<int>(lParam), 0);
  } else {
    m_nCurSub = static_cast<int>(lParam);
    SendToOwner(WM_KORVIX_SUBMENU_CHOICE, static_cast<WPARAM>(m_nCurMain), lParam);
  }
  return 1;
}

LRESULT CDoubleMenuDropDownDlg::OnRecvSpecialKeyPress(WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_RETURN) {
    if (!m_pSubDlg) {
      int row = 0, col = 0;
      m_listCtrl.GetSelRowCol(row, col);
      ShowSubMenu(row, 0);
    } else {
      m_nCurSub = static_cast<int>(lParam);
      SendToOwner(WM_KORVIX_SUBMENU_CHOICE, static_cast<WPARAM>(m_nCurMain), lParam);
    }
  } else if (wParam == VK_ESCAPE) {
    if (m_pSubDlg)
      DeleteSubMenuDlg();
    else
      SendToOwner(WM_KORVIX_DROPDOWN_CLOSE, m_nId, 1);
  }
  return 1;
}

LRESULT CDoubleMenuDropDownDlg::OnSubMenuCloseDlg(WPARAM, LPARAM) {
  DeleteSubMenuDlg();
  m_bSubMenuOpen = 0;
  return 1;
}

LRESULT CDoubleMenuDropDownDlg::OnSubMenuMouseMove(WPARAM, LPARAM lParam) {
  if (static_cast<int>(lParam) != m_nCurMain) ShowSubMenu(static_cast<int>(lParam), 0);
  return 1;
}
