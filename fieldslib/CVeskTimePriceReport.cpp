#include "CVeskTimePriceReport.h"

#include <algorithm>
#include <cstring>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "platform/Controls/ListCtrl.h"

namespace {

enum : UINT { kTimePriceReferenceTimer = 701 };
constexpr UINT kTPCenter = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kTPRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kTPLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The element widths of the bid/ask record: time 9, prices 9, volumes 8.
const STickListColumn kTimePriceColumns[] = {
    {"時間", 9, 7}, {"買進價", 13, 6}, {"賣出價", 13, 6}, {"成交價", 13, 6}, {"瞬間量", 12, 6}, {" ", 7, 3}};
const STickListColumn kTimePricePlusColumns[] = {{"時間", 9, 7},    {"買進價", 13, 6}, {"賣出價", 13, 6}, {"成交價", 13, 6},
                                                 {"瞬間量", 12, 6}, {"累計量", 12, 8}, {" ", 7, 3}};

STickListTraits TimePriceTraits(bool plus) {
  STickListTraits traits;
  traits.throttleTimer = plus ? 998 : 999;
  traits.thumbScroll = plus;
  if (plus) {
    traits.removeStyles = WS_HSCROLL;
    traits.addStyles = WS_VSCROLL;
  }
  return traits;
}

bool IsShortenPriceOn(EMarketType market) {
  const auto& settings = VeskConfig::CGlobalSetting::Instance();
  switch (market) {
    case eMarketHKI:
    case eMarketHKS: return settings.IsEnableHKShortenPrice();
    case eMarketSHI:
    case eMarketSHS: return settings.IsEnableSHShortenPrice();
    case eMarketSZI:
    case eMarketSZS: return settings.IsEnableSZShortenPrice();
    case eMarketINT: return settings.IsEnableINTShortenPrice();
    default: return settings.IsEnableTWShortenPrice();
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskTimePriceReportBase, CVeskTickListBase)
IMPLEMENT_DYNAMIC(CVeskTimePriceReport, CVeskTimePriceReportBase)
IMPLEMENT_DYNAMIC(CVeskTimePriceReportPlus, CVeskTimePriceReportBase)

CVeskTimePriceReportBase::CVeskTimePriceReportBase(bool plus)
    : CVeskTickListBase(plus ? kTimePricePlusColumns : kTimePriceColumns, plus ? 7 : 6, TimePriceTraits(plus)), m_bPlus(plus) {}

CVeskTimePriceReport::CVeskTimePriceReport() : CVeskTimePriceReportBase(false) {}

CVeskTimePriceReportPlus::CVeskTimePriceReportPlus() : CVeskTimePriceReportBase(true) {}

BOOL CVeskTimePriceReportPlus::Create(const RECT& rect, CWnd* parent, UINT id) {
  m_pParent = parent;
  return CreateTickReport(rect, parent, id);
}

void CVeskTimePriceReportBase::SetVeskCommodity(const CVeskCommodity* commodity) {
  if (!commodity) return;
  m_scale.Read(*commodity, m_prices);
  const SMarketTypeInfo* info = GetMarketTypeInfo(m_scale.market);
  m_bIndexVolume = info && std::strncmp(info->szRegion, "TW", 4) == 0 && m_scale.market >= eMarketTSEI && m_scale.market <= eMarketOTCNTWI;
}

void CVeskTimePriceReportBase::SetCommodityID(uint32_t id) {
  m_prices.Reset();
  m_bWaitReference = FALSE;
  m_commodityId = id;
}

void CVeskTimePriceReportBase::SetDataOrder(int order) {
  m_nDataOrder = order;
  if ((m_bPlus || m_scale.market != eMarketNone) && GetSafeHwnd()) PostMessage(WM_VSCROLL, order ? SB_TOP : SB_BOTTOM, 0);
}

void CVeskTimePriceReportBase::Initialize() {
  InitializeColumns();
  SetHeaderExtraHeight(-5);
}

void CVeskTimePriceReportBase::NotifySkinBar() {
  if (CWnd* notice = NoticeWindow()) notice->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
}

void CVeskTimePriceReportBase::Clear() {
  m_rows.clear();
  m_built.valid = false;
  if (!GetSafeHwnd()) return;
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  if (!m_bPlus) NotifySkinBar();
}

void CVeskTimePriceReportBase::UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!DeferUntilReference(kTimePriceReferenceTimer)) DealCommonAskBidPriceVolume(record);
}

void CVeskTimePriceReportBase::UpdateCommonPassivatePriceVolumeData(
    const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD) {
  if (!record) return;
  m_prices.Take(*record);
  RedrawUIByRule();
}

TTimePriceItemPlus CVeskTimePriceReportBase::MakeRow(const VeskDataGroup::CCommonAskBidPriceVolumeData& record,
                                                     int index, bool crossDate) const {
  const auto& e = record.Element[index];
  TTimePriceItemPlus row;
  row.time = e.Time;
  row.milliSecond = e.SubSecond;
  row.bidPrice = e.BidPrice;
  row.askPrice = e.AskPrice;
  row.tradePrice = e.TradePrice;
  row.tickVolume = e.TickVolume;
  row.totalVolume = e.TradeVolume;
  row.volumeStatus = e.VolumeStatus;
  row.tradeMark = e.TradeFlag;
  row.priceStatus = m_prices.Status(e.TradePrice);
  row.sortKey = VeskTickList::SortKey(e.Time, crossDate, m_scale.openTime);
  return row;
}

namespace {

bool SameTick(const TTimePriceItemPlus& a, const TTimePriceItemPlus& b) {
  return a.time == b.time && a.milliSecond == b.milliSecond && a.bidPrice == b.bidPrice && a.askPrice == b.askPrice &&
         a.tradePrice == b.tradePrice && a.tickVolume == b.tickVolume && a.totalVolume == b.totalVolume &&
         a.volumeStatus == b.volumeStatus && a.tradeMark == b.tradeMark;
}

bool SamePrices(const VeskTickList::SRefPrices& a, const VeskTickList::SRefPrices& b) {
  return a.reference == b.reference && a.ceiling == b.ceiling && a.floor == b.floor && a.open == b.open;
}

}  // namespace

bool CVeskTimePriceReportBase::AppendNewTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData& record, int first,
                                              int last) {
  const SBuiltFrom& built = m_built;
  // The data library appends ticks, or writes the whole day anew (its history): a rewrite moves
  // or changes the known last tick (its cumulative volume included), a new day the first. Those,
  // and a changed reference, market or order, are a rebuild.
  if (!built.valid || built.next <= built.first || first != built.first || last + 1 < built.next ||
      !SamePrices(built.prices, m_prices) || built.market != m_scale.market || built.openTime != m_scale.openTime ||
      built.sortData != m_bSortData || m_rows.size() != static_cast<size_t>(built.next - built.first))
    return false;
  const bool crossDate = VeskTickList::IsCrossDateMarket(m_scale.market);
  if (!SameTick(MakeRow(record, built.first, crossDate), built.firstTick) ||
      !SameTick(MakeRow(record, built.next - 1, crossDate), built.lastTick))
    return false;
  for (int i = built.next; i <= last; ++i) {
    const TTimePriceItemPlus row = MakeRow(record, i, crossDate);
    if (m_bSortData) {
      // After the last row whose key is not greater, as the rebuild orders them.
      const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row.sortKey,
                                       [](int32_t key, const TTimePriceItemPlus& r) { return key < r.sortKey; });
      m_rows.insert(at, row);
    } else {
      m_rows.push_back(row);
    }
  }
  return true;
}

void CVeskTimePriceReportBase::DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!record) return;
  const size_t oldCount = m_rows.size();
  const VeskTickList::SRange range = VeskTickList::RealTicks(*record);
  if (!AppendNewTicks(*record, range.first, range.last)) {
    m_rows.clear();
    m_rows.reserve(static_cast<size_t>(record->Size > 0 ? record->Size : 0));
    const bool crossDate = VeskTickList::IsCrossDateMarket(m_scale.market);
    for (int i = range.first; i <= range.last; ++i) m_rows.push_back(MakeRow(*record, i, crossDate));
    if (m_bSortData) VeskTickList::StableOrder(m_rows, [](const TTimePriceItemPlus& r) { return r.sortKey; });
  }
  m_built.valid = !range.Empty();
  if (m_built.valid) {
    const bool crossDate = VeskTickList::IsCrossDateMarket(m_scale.market);
    m_built.first = range.first;
    m_built.next = range.last + 1;
    m_built.firstTick = MakeRow(*record, range.first, crossDate);
    m_built.lastTick = MakeRow(*record, range.last, crossDate);
    m_built.prices = m_prices;
    m_built.market = m_scale.market;
    m_built.openTime = m_scale.openTime;
    m_built.sortData = m_bSortData;
  }
  if (oldCount != 0 && !m_rows.empty())
    RedrawUIByRule();
  else
    RedrawUI();
}

void CVeskTimePriceReportBase::RedrawUI() {
  if (!GetSafeHwnd()) return;
  const int count = static_cast<int>(m_rows.size());
  SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
  if (GetSelectedCount() == 0) {
    if (m_nDataOrder != 0)
      NotifySkinBar();
    else if (m_nCrossMinute == 0 && count > 0)
      EnsureVisible(count - 1, FALSE);
  }
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(count, GetCountPerPage() + 1));
  UpdateWindow();
}

BOOL CVeskTimePriceReportBase::GetIsMarketHasMS() const { return m_scale.market >= eMarketTSE && m_scale.market <= eMarketOTC_ODD; }

bool CVeskTimePriceReportBase::DividesVolume() const {
  if (m_bPlus) return m_scale.market == eMarketREG;
  return m_scale.market == eMarketREG || m_scale.market == eMarketTSE_ODD || m_scale.market == eMarketOTC_ODD;
}

CString CVeskTimePriceReportBase::PriceText(const TTimePriceItemPlus& item, int column, int& status) const {
  const int32_t price = column == 1 ? item.bidPrice : column == 2 ? item.askPrice : item.tradePrice;
  CString text;
  status = column == 3 ? item.priceStatus : m_prices.Status(price);
  if (column != 3 && price == VeskTickList::kMarketPrice) {
    CommodityHelper::GetMarketPriceString(text);
    return text;
  }
  VeskUtility::PriceFormatA(text, price, static_cast<DWORD>(status), m_scale.dot, m_scale.divisor, 1);
  if (m_bHideZero) VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

void CVeskTimePriceReportBase::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (!m_bPlus && GetSafeHwnd()) {
    const int top = GetTopIndex();
    if (top != m_nLastTopIndex) NotifySkinBar();
    m_nLastTopIndex = top;
  }
  const int index = ItemOfRow(static_cast<int>(row));
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
  const TTimePriceItemPlus& item = m_rows[static_cast<size_t>(index)];
  cell.nDrawKind = 1;
  const int mark = MarkColumn();
  const int col = static_cast<int>(column);
  if (col == 0) {
    VeskTickList::FillTimeCell(cell, item.time, true);
    if (m_bShowMS && GetIsMarketHasMS()) {
      CString ms;
      ms.Format(" %03d", item.milliSecond);
      cell.strText += ms;
      cell.uTextFormat = kTPRight;
      cell.nTailLength = 3;
      cell.nTailFontHeight = 17;
      cell.clrTail = VeskTickList::PaletteColor(302);
      cell.nMaxTailCut = 3;
      cell.bCenter = 1;
    }
  } else if (col >= 1 && col <= 3) {
    // The status only: the cell formats its text once itself.
    const int32_t price = col == 1 ? item.bidPrice : col == 2 ? item.askPrice : item.tradePrice;
    const int status = col == 3 ? item.priceStatus : m_prices.Status(price);
    if (col != 3 && price == VeskTickList::kMarketPrice) {
      CString marketText;
      COLORREF text2 = 0, back = 0;
      CommodityHelper::GetMarketPriceColorAndString(col == 1 ? 1 : 0, text2, back, marketText, ePriceColorByStatus);
      cell.strText = marketText;
      cell.clrText = text2;
      cell.clrBk = back;
      cell.nDrawKind = 1;
      cell.uTextFormat = kTPRight;
      cell.nColorKind = VeskTickList::PriceColorKind(status);
    } else {
      VeskTickList::FillPriceCell(cell, price, status, m_scale.dot, m_scale.divisor, m_bHideZero, kTPRight);
    }
    if (IsShortenPriceOn(m_scale.market)) {
      CString shortened;
      unsigned digits = 0;
      VeskUtility::ShortenPrice(cell.strText, shortened, digits);
      cell.strText = shortened;
      cell.nTailLength = static_cast<int32_t>(digits);
    } else {
      cell.nTailLength = 0;
    }
  } else if (col == 4 || (m_bPlus && col == 5)) {
    const bool divided = DividesVolume();
    if (col == 4 && !m_bIndexVolume) {
      const int64_t lots = divided ? item.tickVolume / m_scale.tradeUnit : item.tickVolume;
      VeskTickList::FillTickVolumeCell(cell, item.tickVolume, lots, item.volumeStatus, m_scale.market);
    } else {
      VeskUtility::VolumeFormatA(cell.strText, col == 4 ? item.tickVolume : item.totalVolume, 1);
      cell.clrBk = VeskTickList::LayoutColor(4);
      cell.clrText = VeskTickList::LayoutColor(5);
      cell.uTextFormat = kTPRight;
      cell.nColorKind = 3;
    }
    cell.nTailLength = divided ? 3 : 0;
    cell.bTailSameSize = divided ? 0 : 1;
    cell.clrTail = cell.clrText;
  } else if (col == mark) {
    cell.strText.Format("%c", item.tradeMark);
    cell.uTextFormat = kTPLeft;
    if (m_scale.market == eMarketHKS) {
      int status = item.volumeStatus;
      COLORREF text = 0, back = 0;
      if (VeskUtility::IsVolumeOver(item.tickVolume)) {
        VolumeStatus::MarkVolumeOver(status);
        VeskTickList::VolumeStatusColors(status, text, back);
        cell.clrText = VeskTickList::PaletteColor(text);
        cell.nColorKind = 4;
      } else {
        VeskTickList::VolumeStatusColors(status, text, back);
        cell.clrText = status != 0 ? VeskTickList::PaletteColor(text) : VeskTickList::LayoutColor(5);
        cell.nColorKind = 3;
      }
      cell.clrBk = VeskTickList::PaletteColor(back);
    } else {
      cell.clrText = VeskTickList::PaletteColor(176);
      cell.clrBk = VeskTickList::LayoutColor(4);
      cell.nColorKind = 0;
    }
  } else {
    return;
  }
  ChangeFieldLayoutColor(cell);
}

CString CVeskTimePriceReportBase::GetTPItemText(int row, int column) const {
  CString text;
  const int index = ItemOfRow(row);
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return text;
  const TTimePriceItemPlus& item = m_rows[static_cast<size_t>(index)];
  if (column == 0) {
    VeskUtility::TimeFormatA(text, item.time, VeskUtility::TFT_HMS);
    if (m_bShowMS) {
      CString ms;
      ms.Format(" %03d", item.milliSecond);
      text += ms;
    }
  } else if (column >= 1 && column <= 3) {
    int status = 0;
    text = PriceText(item, column, status);
  } else if (column == 4) {
    VeskUtility::VolumeFormatA(text, item.tickVolume, 1);
  } else if (m_bPlus && column == 5) {
    VeskUtility::VolumeFormatA(text, item.totalVolume, 1);
  } else if (column == MarkColumn()) {
    text.Format("%c", item.tradeMark);
  }
  return text;
}

BOOL CVeskTimePriceReportBase::ExportToExcel(const CString& name, const CString& title) {
  return CVeskAdvListCtrl::ExportToExcel(name, title);
}

void CVeskTimePriceReportBase::SetCrossLineInfo(long minute, int key) {
  m_nCrossMinute = minute;
  const auto result = VeskTickList::LocateCrossLine(
      static_cast<int>(m_rows.size()), [this](int i) { return VeskTickList::MinuteOf(m_rows[static_cast<size_t>(i)].time); },
      minute, key, m_nDataOrder != 0, GetSafeHwnd() ? GetTopIndex() : 0, GetSafeHwnd() ? GetCountPerPage() : 0);
  if (result.newMinute >= 0) m_nCrossMinute = result.newMinute;
  if (GetSafeHwnd()) VeskTickList::ScrollForCrossLine(*this, result);
  RedrawUIByRule();
}

void CVeskTimePriceReportBase::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CVeskAdvListCtrl::DrawItem(drawItem);
  if (!drawItem) return;
  // The frame runs from the left edge to where the trade-mark column starts.
  DRAWITEMSTRUCT framed = *drawItem;
  if (CHeaderCtrl* header = GetHeaderCtrl(); header && header->GetSafeHwnd() && header->GetItemCount() > 0) {
    CRect markRect;
    header->GetItemRect(header->OrderToIndex(header->GetItemCount() - 1), &markRect);
    framed.rcItem.right = std::min<LONG>(framed.rcItem.right, markRect.left - GetScrollPos(SB_HORZ));
  }
  const int count = static_cast<int>(m_rows.size());
  VeskTickList::FrameCrossLineRow(*this, m_pCursorPen, framed, m_nCrossMinute, [&](int r) -> long {
    const int i = ItemOfRow(r);
    return i >= 0 && i < count ? VeskTickList::MinuteOf(m_rows[static_cast<size_t>(i)].time) : -1;
  });
}

void CVeskTimePriceReportBase::OnListTimer(UINT_PTR id) {
  if (id != kTimePriceReferenceTimer) return;
  EndReferenceWait(kTimePriceReferenceTimer,
                   [this](const VeskDataGroup::CCommonAskBidPriceVolumeData& r) { DealCommonAskBidPriceVolume(&r); });
}
