#include "CKorvixAutoTurnListctrl.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "platform/PaintDC.h"

namespace {

void AutoTurnFill(CKorvixAutoTurnListctrl::SAutoListData::SCell& cell, const CString& text, COLORREF textColor,
                  COLORREF background) {
  cell.strText = text;
  cell.crText = textColor;
  cell.crBk = background;
  cell.bFilled = TRUE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixAutoTurnListctrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixAutoTurnListctrl, CVeskListCtrl)
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CKorvixAutoTurnListctrl::CKorvixAutoTurnListctrl() : m_slots(2) {}

BOOL CKorvixAutoTurnListctrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  if (!CVeskListCtrl::Create(rect, parent, id)) return FALSE;
  SetItemCountEx(m_nRows, 0);
  return TRUE;
}

void CKorvixAutoTurnListctrl::SetDefaultColumn(const std::deque<CString>& captions) {
  m_captions = captions;
  while (GetColumnCount() > 0) DeleteColumn(0);
  for (size_t i = 0; i < captions.size() && i < static_cast<size_t>(kColumnCount); ++i)
    InsertColumn(static_cast<int>(i), captions[i], LVCFMT_CENTER, 40);
  FitColumnWidths();
}

void CKorvixAutoTurnListctrl::SetDefaultFieldsWidth(const std::deque<int>& widths) {
  m_widths = widths;
  FitColumnWidths();
}

void CKorvixAutoTurnListctrl::FitColumnWidths() {
  if (!GetSafeHwnd()) return;
  const int n = GetColumnCount();
  if (n == 0 || static_cast<int>(m_widths.size()) < n) return;
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += m_widths[static_cast<size_t>(i)];
  CRect client;
  GetClientRect(&client);
  if (sum <= 0 || client.Width() <= 0) return;
  int used = 0;
  for (int i = 0; i < n; ++i) {
    const int width = i + 1 < n ? client.Width() * m_widths[static_cast<size_t>(i)] / sum : client.Width() - used;
    SetColumnWidth(i, width);
    used += width;
  }
}

int CKorvixAutoTurnListctrl::RowHeight() {
  CRect row;
  if (GetItemCount() > 0 && GetItemRect(0, &row, LVIR_BOUNDS) && row.Height() > 0) return row.Height();
  return std::max(1, GetCurFontHeight() + 4);
}

void CKorvixAutoTurnListctrl::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  const int rowHeight = RowHeight();
  SetRowCount(std::clamp((cy - rowHeight - 2) / rowHeight, 1, kMostRowsPerGroup));
  FitColumnWidths();
}

void CKorvixAutoTurnListctrl::SetRowCount(int rows) {
  if (rows == m_nRows) return;
  // Slots past the new ring end go; their commodities may leave the list with them.
  const size_t slots = static_cast<size_t>(rows) * 2;
  std::vector<UINT> dropped;
  for (size_t i = slots; i < m_slots.size(); ++i) dropped.push_back(m_slots[i].uCommodityID);
  m_slots.resize(slots);
  m_nRows = rows;
  if (m_nNext >= static_cast<int>(slots)) m_nNext = 0;
  if (m_nNewest >= static_cast<int>(slots)) m_nNewest = -1;
  for (UINT id : dropped)
    if (id != 0xFFFFFFFFu && !IsShown(id)) NotifyParent(WM_KORVIX_AUTOLIST_UNREGISTER_ID, id);
  SetItemCountEx(m_nRows, 0);
}

const CKorvixAutoTurnListctrl::SAutoListData& CKorvixAutoTurnListctrl::GetSlot(int row, int group) const {
  static const SAutoListData empty;
  const int index = group * m_nRows + row;
  if (row < 0 || row >= m_nRows || group < 0 || group > 1) return empty;
  return m_slots[static_cast<size_t>(index)];
}

// ---- cell filling ----

void CKorvixAutoTurnListctrl::GetStockNameAndSymbol(const CVeskCommodity* commodity, SAutoListData& row) const {
  if (!commodity) return;
  COLORREF text = 0, background = 0;
  CommodityHelper::GetCommodityColor(commodity, text, background, 0);
  CString name = CommodityHelper::CanShowShortName(commodity) ? CommodityHelper::GetSecondName(commodity)
                                                              : CString(commodity->GetName());
  VeskUtility::CommodityNameFormatA(name);
  AutoTurnFill(row.name, name, text, background);
  const CString symbol = commodity->GetType() == 10 ? commodity->GetEasyID() : commodity->GetSymbol();
  AutoTurnFill(row.symbol, symbol, text, background);
  row.uCommodityID = commodity->GetCommodityID();
}

void CKorvixAutoTurnListctrl::GetStockPrice(const CVeskCommodity* commodity, LONG price, EPriceStatus status,
                                            SAutoListData& row) const {
  if (!commodity) return;
  CString text;
  VeskUtility::PriceFormatA(text, price, static_cast<DWORD>(status), commodity->GetDot(), commodity->GetDivisor(), 1);
  COLORREF textEntry = 0, backgroundEntry = 0;
  VeskTickList::PriceStatusColors(status, textEntry, backgroundEntry);
  AutoTurnFill(row.price, text, DisplayPaletteColor(textEntry), DisplayPaletteColor(backgroundEntry));
}

void CKorvixAutoTurnListctrl::GetStockVol(const CVeskCommodity* commodity, int64_t volume, EVolumeStatus status,
                                          BOOL large, SAutoListData& row) const {
  if (!commodity) return;
  int shown = status;
  if (large) VolumeStatus::MarkVolumeOver(shown);
  CString text;
  const int type = commodity->GetType();
  if (type == 7) {
    const LONG unit = CommodityHelper::GetTradeUnit(commodity);
    if (unit > 0 && volume < unit)
      text.Format("%lld股", static_cast<long long>(volume));
    else
      text.Format("%lld", static_cast<long long>(unit > 0 ? volume / unit : volume));
  } else if (type == 17 || type == 23) {
    CString unitText;
    int unit = 0;
    VeskDataLib::ConvertToShortVolumeFormat(commodity->GetCommodityID(), volume, text, unitText, &unit, 0);
    text += unitText;
  } else {
    text.Format("%lld", static_cast<long long>(volume));
  }
  COLORREF textEntry = 0, backgroundEntry = 0;
  VeskTickList::VolumeStatusColors(shown, textEntry, backgroundEntry);
  AutoTurnFill(row.volume, text, DisplayPaletteColor(textEntry), DisplayPaletteColor(backgroundEntry));
}

// ---- slots and queue ----

bool CKorvixAutoTurnListctrl::IsShown(UINT commodityId) const {
  for (const SAutoListData& slot : m_slots)
    if (slot.uCommodityID == commodityId) return true;
  return false;
}

void CKorvixAutoTurnListctrl::NotifyParent(UINT message, UINT commodityId) {
  CWnd* parent = GetParent();
  if (parent && parent->GetSafeHwnd()) parent->SendMessage(message, commodityId, 0);
}

void CKorvixAutoTurnListctrl::PlaceRow(const SAutoListData& row) {
  if (m_slots.empty()) return;
  SAutoListData& slot = m_slots[static_cast<size_t>(m_nNext)];
  const UINT replaced = slot.uCommodityID;
  slot = row;
  m_nNewest = m_nNext;
  m_nNext = (m_nNext + 1) % static_cast<int>(m_slots.size());
  if (replaced != 0xFFFFFFFFu && replaced != row.uCommodityID && !IsShown(replaced))
    NotifyParent(WM_KORVIX_AUTOLIST_UNREGISTER_ID, replaced);
  if (row.uCommodityID != 0xFFFFFFFFu) NotifyParent(WM_KORVIX_AUTOLIST_REGISTER_ID, row.uCommodityID);
}

void CKorvixAutoTurnListctrl::AddShowItemData(const SAutoListData& row, int queue) {
  if (queue) {
    m_waiting.push_back(row);
    return;
  }
  PlaceRow(row);
}

int CKorvixAutoTurnListctrl::PushInDataByTime() {
  if (m_waiting.empty()) return 1;
  const SAutoListData row = m_waiting.front();
  m_waiting.pop_front();
  PlaceRow(row);
  return m_waiting.empty() ? 1 : 0;
}

void CKorvixAutoTurnListctrl::RedrawUIByRule() {
  if (m_redraw.Request(this)) Invalidate(FALSE);
}

void CKorvixAutoTurnListctrl::OnTimer(UINT_PTR id) {
  if (id == kRedrawTimerId) {
    m_redraw.Fired(this);
    Invalidate(FALSE);
    return;
  }
  CVeskListCtrl::OnTimer(id);
}

void CKorvixAutoTurnListctrl::OnPaint() {
  m_redraw.Painted(this);
  Default();
}

void CKorvixAutoTurnListctrl::ClearAllData() {
  std::vector<UINT> shown;
  for (const SAutoListData& slot : m_slots)
    if (slot.uCommodityID != 0xFFFFFFFFu && std::find(shown.begin(), shown.end(), slot.uCommodityID) == shown.end())
      shown.push_back(slot.uCommodityID);
  m_slots.assign(m_slots.size(), SAutoListData());
  m_waiting.clear();
  m_nNext = 0;
  m_nNewest = -1;
  for (UINT id : shown) NotifyParent(WM_KORVIX_AUTOLIST_UNREGISTER_ID, id);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- painting and clicks ----

void CKorvixAutoTurnListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect || subItem >= static_cast<UINT>(kColumnCount)) return;
  const int group = static_cast<int>(subItem) / 4;
  const SAutoListData& slot = GetSlot(static_cast<int>(item), group);
  const SAutoListData::SCell* cells[] = {&slot.name, &slot.symbol, &slot.price, &slot.volume};
  const SAutoListData::SCell& cell = *cells[subItem % 4];
  CRect rect(*cellRect);
  if (cell.bFilled) {
    dc->FillSolidRect(rect, cell.crBk);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(cell.crText);
    const UINT align = subItem % 4 >= 2 ? DT_RIGHT : DT_CENTER;
    CRect text = rect;
    text.DeflateRect(2, 0);
    dc->DrawText(cell.strText, &text, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (group * m_nRows + static_cast<int>(item) == m_nNewest) {
    CBrush edge(m_crUpdateLine);
    dc->FrameRect(rect, &edge);
  }
}

void CKorvixAutoTurnListctrl::OnLButtonDown(UINT flags, CPoint point) {
  CVeskListCtrl::OnLButtonDown(flags, point);
  const int item = HitTest(point);
  if (item < 0) return;
  CRect row;
  GetItemRect(item, &row, LVIR_BOUNDS);
  for (int group = 0; group < 2; ++group) {
    const int nameColumn = group * 4;
    if (nameColumn >= GetColumnCount()) break;
    int left = row.left;
    for (int c = 0; c < nameColumn; ++c) left += GetColumnWidth(c);
    const int right = left + GetColumnWidth(nameColumn);
    if (point.x < left || point.x >= right) continue;
    const SAutoListData& slot = GetSlot(item, group);
    if (slot.uCommodityID != 0xFFFFFFFFu && slot.name.bFilled) NotifyParent(WM_KORVIX_GOTO_PVCHART, slot.uCommodityID);
    return;
  }
}
