#include "CKorvixTradingLogBase.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"

IMPLEMENT_DYNAMIC(CKorvixTradingLogBase, CKorvixOTRSortedGrid)

BEGIN_MESSAGE_MAP(CKorvixTradingLogBase, CKorvixOTRSortedGrid)
  ON_WM_CREATE()
  ON_WM_MOUSEMOVE()
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
END_MESSAGE_MAP()

CKorvixTradingLogBase::CKorvixTradingLogBase(const STradingLogStyle& style)
    : CKorvixOTRSortedGrid(0, 1), m_style(style) {}

void CKorvixTradingLogBase::DrawOrderNoWithLetter(CDC* dc, CRect rect, const CString& number, const CString& letter,
                                                  const char* boxSample, UINT format) {
  CRect box = rect;
  box.left = rect.right - dc->GetTextExtent(CString(boxSample)).cx;
  rect.right = box.left;
  dc->SetTextColor(m_clrOrderNo);
  dc->DrawText(number, &rect, DT_LEFT | format);
  if (letter.IsEmpty()) return;
  dc->FillSolidRect(&box, m_clrLetterBox);
  dc->SetTextColor(m_clrPlain);
  dc->DrawText(letter, &box, DT_RIGHT | format);
}

int CKorvixTradingLogBase::FieldTypeOf(int column) const { return static_cast<int>(GetSubItemOTRType(column)); }

int CKorvixTradingLogBase::ColumnRowOfFieldType(int fieldType) const {
  if (fieldType == 16) fieldType = 13;
  for (int i = 0; i < m_style.columnCount; ++i)
    if (m_style.columns[i].fieldType == fieldType) return i;
  return -1;
}

void CKorvixTradingLogBase::CreateColumns() {
  std::deque<SColumn> columns;
  for (int i = 0; i < m_style.columnCount; ++i) {
    SColumn column;
    column.key = m_style.columns[i].key;
    column.unit = m_style.columns[i].width;
    columns.push_back(column);
  }
  ResetColumns(columns);
  GetColumnsName(m_dqColumnName);
  m_nSortCol = 0;
  m_nSortDir = 1;
  SetFontBaseHeaderIndex(m_style.fontBaseHeader);
}

void CKorvixTradingLogBase::NotifyOrderNo(const CString* orderNo) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (!parent) return;
  parent->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>(orderNo ? orderNo->GetString() : nullptr),
                      static_cast<LPARAM>(GetDlgCtrlID()));
}

// ---- sorting ------------------------------------------------------------------------------------

void CKorvixTradingLogBase::SortShown() {
  if (m_nSortDir != 1 && m_nSortDir != 2) return;
  int key = m_nSortCol;
  if (m_style.sortKeyByFieldType) {
    if (!GetSafeHwnd() || m_nSortCol >= GetHeaderCtrl()->GetItemCount()) return;
    key = ColumnRowOfFieldType(FieldTypeOf(m_nSortCol));
  }
  if (key < 0 || key >= m_style.columnCount) return;
  SortShownByKey(key, m_nSortDir);
}

void CKorvixTradingLogBase::PostSortNotice() {
  if (!GetSafeHwnd() || GetItemCount() <= 0 || !GetParent()) return;
  POSITION position = GetFirstSelectedItemPosition();
  if (!position) return;
  const int p = GetNextSelectedItem(position);
  if (p < 0 || p >= ShownCount()) return;
  if (m_nSortDir == 2) {
    const CString orderNo = OrderNoOf(m_style.descendingNoticeNamesFirstRow ? 0 : p);
    NotifyOrderNo(&orderNo);
    Kor_MoveToFirstItem();
  } else {
    const CString orderNo = OrderNoOf(p);
    NotifyOrderNo(&orderNo);
    Kor_MoveToLastItem();
  }
}

void CKorvixTradingLogBase::SortListdata(int column, int direction) {
  if (!m_bSortEnable || column < 0) return;
  ClearColumnSortedSign();
  if (GetSafeHwnd()) GetVeskHeader().RemoveAllColumnBkColor();
  ApplySort(column, direction);
  PostSortNotice();
}

void CKorvixTradingLogBase::SetSortField(int column, int direction) {
  m_nSortCol = column;
  m_nSortDir = direction;
  SortListdata(column, direction);
}

void CKorvixTradingLogBase::OnHdnItemclick(NMHDR* notify, LRESULT* result) {
  const int column = reinterpret_cast<const NMHEADER*>(notify)->iItem;
  *result = 0;
  if (!m_bSortEnable || column < 0) return;
  // One direction counter for every column: each click moves it on and wraps to the arrival order.
  ClearColumnSortedSign();
  GetVeskHeader().RemoveAllColumnBkColor();
  ApplySort(column, 3);
  PostSortNotice();
}

// ---- rows ---------------------------------------------------------------------------------------

void CKorvixTradingLogBase::ApplyPushedRows() {
  SortListdata(m_nSortCol, m_nSortDir);
  const int count = ShownCount();
  SetDMItemCount(count);
  if (m_nSortDir == 2) {
    if (GetSafeHwnd() && GetItemCount() > 0) EnsureVisible(0, FALSE);
    SetDMCurrentSelectItemNo(0);
  } else {
    if (GetSafeHwnd() && GetItemCount() > 0) EnsureVisible(GetItemCount() - 1, FALSE);
    SetDMCurrentSelectItemNo(count);
  }
  Repaint();
}

void CKorvixTradingLogBase::OnLvnItemchanged(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!change || !(change->uChanged & LVIF_STATE) || !GetParent()) return;
  const int item = GetDMCurrentSelectItemNo();
  const int count = ShownCount();
  if (item >= 0 && item < count) {
    const CString orderNo = OrderNoOf(item);
    NotifyOrderNo(&orderNo);
    if (m_style.currentRowIsLastCommodity)
      if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(GetCurrentCommodityID()))
        VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                                  static_cast<unsigned>(commodity->GetType()));
    return;
  }
  if (m_style.currentRowIsLastCommodity && count > 0 && item == count) return;
  NotifyOrderNo(nullptr);
}

// ---- window -------------------------------------------------------------------------------------

int CKorvixTradingLogBase::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRSortedGrid::OnCreate(create) == -1) return -1;
  m_toolTip.Create(this);
  if (m_toolTip.GetSafeHwnd()) {
    if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(this, "");
    if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
      if (fonts->GetSmallFont()) m_toolTip.SetFont(fonts->GetSmallFont());
    m_toolTip.SetMaxTipWidth(500);
    EnableToolTips(TRUE);
  }
  return 0;
}

BOOL CKorvixTradingLogBase::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKorvixOTRSortedGrid::PreTranslateMessage(msg);
}

void CKorvixTradingLogBase::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int listRow = SubItemHitTest(&hit);
  if (listRow < 0 || hit.iSubItem < 0 || !(hit.flags & LVHT_ONITEMLABEL)) {
    if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(FALSE);
  } else if (GetHeaderCtrl()->GetItemCount() > 0 && listRow < ShownCount()) {
    const int item = GetCurrentPageFirstItemNo(1) + listRow;
    CString tip;
    if (item < GetExportItemCout() && TipTextOf(item, hit.iSubItem, tip)) {
      if (tip != m_strTip) {
        m_strTip = tip;
        if (m_toolTip.GetSafeHwnd()) m_toolTip.UpdateTipText(tip, this);
      }
      if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(TRUE);
      Repaint();
    } else if (m_toolTip.GetSafeHwnd()) {
      m_toolTip.Activate(FALSE);
    }
  }
  CKorvixOTRSortedGrid::OnMouseMove(flags, point);
}

void CKorvixTradingLogBase::DrawFitted(CDC* dc, const CString& text, CRect rect, UINT format) {
  const int width = dc->GetTextExtent(text).cx;
  if (CFont* level = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight))) dc->SelectObject(level);
  if (width + 2 > rect.Width()) AdjustStockNameByFontSize(dc, text, rect);
  dc->DrawText(text, &rect, format);
}
