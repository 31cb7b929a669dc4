#include "CVeskINTTimePriceReport.h"

#include <cstring>

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/PaintDC.h"

namespace {

// A time ("09:46:00") and an index's price ("39160.00") are eight characters: with the cell's
// margins they take nine units.
const STickListColumn kINTColumns[] = {{"時 間", 9, 9}, {"成交價", 9, 9}, {"單 量", 4, 4}, {"最高價", 9, 9}, {"最低價", 9, 9}};

STickListTraits INTTraits() {
  STickListTraits traits;
  return traits;
}

constexpr UINT kINTRightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

IMPLEMENT_DYNAMIC(CVeskINTTimePriceReport, CVeskTickListBase)

CVeskINTTimePriceReport::CVeskINTTimePriceReport() : CVeskTickListBase(kINTColumns, 5, INTTraits()) {}

void CVeskINTTimePriceReport::Initialize() {
  InitializeColumns();
  ChangeColumnString();
}

void CVeskINTTimePriceReport::Clear() {
  m_items.clear();
  if (!GetSafeHwnd()) return;
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskINTTimePriceReport::SetDataOrder(int order) {
  m_nDataOrder = order;
  if (GetSafeHwnd()) PostMessage(WM_VSCROLL, order ? SB_TOP : SB_BOTTOM, 0);
}

void CVeskINTTimePriceReport::SetVeskCommodity(const CVeskCommodity* commodity, long offsetMinutes) {
  if (!commodity) return;
  m_prices.reference = CommodityHelper::GetRefPrice(commodity);
  m_dot = commodity->GetDot();
  m_divisor = commodity->GetDivisor();
  m_nOffset = offsetMinutes;
}

void CVeskINTTimePriceReport::SetTWTimeDisplay(BOOL taiwanTime) {
  m_bTWTime = taiwanTime;
  ChangeColumnString();
}

void CVeskINTTimePriceReport::ChangeColumnString() {
  if (!GetSafeHwnd()) return;
  LVCOLUMN column{};
  column.mask = LVCF_TEXT;
  char text[49] = {0};
  std::strncpy(text, m_bTWTime ? "台灣時間" : "當地時間", 48);
  column.pszText = text;
  SetColumn(0, &column);
}

long CVeskINTTimePriceReport::GetINTOffsetTime(long time) const {
  // Both ways round the clock: a day's minutes stay within 0-1439.
  long minute = VeskTickList::MinuteOf(time) + m_nOffset;
  minute = ((minute % 1440) + 1440) % 1440;
  LONG packed = 0;
  VeskUtility::MinTickToTime(packed, minute);
  return packed;
}

void CVeskINTTimePriceReport::UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record,
                                                            DWORD) {
  if (!record) return;
  const VeskTickList::SRange range = VeskTickList::RealTicks(*record, m_bMarketHasDummy != FALSE);
  if (range.Empty()) {
    m_items.clear();
    if (GetSafeHwnd()) {
      SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
      UpdateWindow();
    }
    return;
  }
  m_items.clear();
  m_items.reserve(static_cast<size_t>(range.last - range.first + 1));
  for (int i = range.first; i <= range.last; ++i) {
    const auto& e = record->Element[i];
    if (e.TradePrice == VeskTickList::kNoValue || e.TradePrice == VeskTickList::kMarketPrice) continue;
    SINTTimePriceItem item;
    item.localTime = e.Time;
    item.twTime = GetINTOffsetTime(e.Time);
    item.tradePrice = e.TradePrice;
    item.volume = e.TickVolume;
    item.firstPrice = e.BidPrice;
    item.secondPrice = e.AskPrice;
    item.priceStatus = m_prices.Status(e.TradePrice);
    item.volumeStatus = e.VolumeStatus;
    m_items.push_back(item);
  }
  if (m_bSortData) VeskTickList::StableOrder(m_items, [](const SINTTimePriceItem& t) { return t.localTime; });
  if (!GetSafeHwnd()) return;
  const int count = static_cast<int>(m_items.size());
  SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
  if (m_nDataOrder == 0) {
    if (GetSelectedCount() == 0 && m_nCrossMinute == 0 && count > 0) EnsureVisible(count - 1, FALSE);
  } else if (GetSelectedCount() == 0) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  }
  if (m_nCrossMinute != 0)
    SetCrossLineInfo(m_nCrossMinute, -1);
  else
    RedrawVisibleRows();
}

void CVeskINTTimePriceReport::UpdateCommonPassivatePriceVolumeData(
    const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD) {
  if (!record) return;
  m_prices.reference = record->RefPrice;
  m_prices.ceiling = record->CeilingPrice;
  m_prices.floor = record->FloorPrice;
}

void CVeskINTTimePriceReport::RedrawVisibleRows() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(static_cast<int>(m_items.size()), GetCountPerPage() + 1));
  UpdateWindow();
}

void CVeskINTTimePriceReport::SetCrossLineInfo(long minute, int jump) {
  m_nCrossMinute = minute;
  const int count = static_cast<int>(m_items.size());
  long lookup = minute;
  if (m_bTWTime) {
    for (const auto& item : m_items) {
      if (VeskTickList::MinuteOf(item.twTime) == minute) {
        lookup = VeskTickList::MinuteOf(item.localTime);
        break;
      }
    }
  }
  const auto result = VeskTickList::LocateCrossLine(
      count, [this](int i) { return VeskTickList::MinuteOf(m_items[static_cast<size_t>(i)].localTime); }, lookup, jump,
      m_nDataOrder != 0, GetSafeHwnd() ? GetTopIndex() : 0, GetSafeHwnd() ? GetCountPerPage() : 0);
  if (result.newMinute >= 0) m_nCrossMinute = VeskTickList::MinuteOf(ShownTime(m_items.back()));
  if (GetSafeHwnd()) VeskTickList::ScrollForCrossLine(*this, result);
  RedrawVisibleRows();
}

void CVeskINTTimePriceReport::UpdateScrollBarPos() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  if (top != m_nLastTopIndex) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  }
  m_nLastTopIndex = top;
}

CString CVeskINTTimePriceReport::GetTPItemText(int row, int column) const {
  CString text;
  const int index = ItemOfRow(row);
  if (index < 0 || index >= static_cast<int>(m_items.size())) return text;
  const SINTTimePriceItem& item = m_items[static_cast<size_t>(index)];
  const DWORD status = static_cast<DWORD>(item.priceStatus);
  switch (column) {
    case 0: VeskUtility::TimeFormatA(text, ShownTime(item), VeskUtility::TFT_HMS); break;
    case 1: VeskUtility::PriceFormatA(text, item.tradePrice, status, m_dot, m_divisor, 1); break;
    case 2: VeskUtility::VolumeFormatA(text, item.volume, 1); break;
    case 3:
    case 4: {
      // a tick without a bid or an ask: the no-trade form, as its cell shows it
      const LONG price = column == 3 ? item.firstPrice : item.secondPrice;
      VeskUtility::PriceFormatA(text, price, price == VeskTickList::kNoValue ? 0 : status, m_dot, m_divisor, 1);
      break;
    }
    default: return text;
  }
  if (m_bHideZero && (column == 1 || column == 3 || column == 4)) VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

BOOL CVeskINTTimePriceReport::ExportToExcel(const CString& name, const CString& title) {
  return CVeskAdvListCtrl::ExportToExcel(name, title);
}

void CVeskINTTimePriceReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  UpdateScrollBarPos();
  const int index = ItemOfRow(static_cast<int>(row));
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  const SINTTimePriceItem& item = m_items[static_cast<size_t>(index)];
  cell.nDrawKind = 1;
  switch (column) {
    case 0:
      VeskTickList::FillTimeCell(cell, ShownTime(item), true);
      break;
    case 1:
      VeskTickList::FillPriceCell(cell, item.tradePrice, item.priceStatus, m_dot, m_divisor, m_bHideZero, kINTRightFormat);
      break;
    case 2: {
      VeskUtility::VolumeFormatA(cell.strText, item.volume, 1);
      COLORREF text = 0, back = 0;
      VeskTickList::VolumeStatusColors(item.volumeStatus, text, back);
      cell.clrText = VeskTickList::PaletteColor(324);
      cell.clrBk = VeskTickList::PaletteColor(back);
      cell.uTextFormat = kINTRightFormat;
      cell.nColorKind = 2;
      break;
    }
    case 3:
    case 4:
      VeskTickList::FillPriceCell(cell, column == 3 ? item.firstPrice : item.secondPrice, item.priceStatus, m_dot, m_divisor,
                                  m_bHideZero, kINTRightFormat);
      break;
    default:
      return;
  }
  ChangeFieldLayoutColor(cell);
}

void CVeskINTTimePriceReport::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CVeskAdvListCtrl::DrawItem(drawItem);
  if (!drawItem) return;
  const int count = static_cast<int>(m_items.size());
  VeskTickList::FrameCrossLineRow(*this, m_pCursorPen, *drawItem, m_nCrossMinute, [&](int r) -> long {
    const int i = ItemOfRow(r);
    return i >= 0 && i < count ? VeskTickList::MinuteOf(ShownTime(m_items[static_cast<size_t>(i)])) : -1;
  });
}

