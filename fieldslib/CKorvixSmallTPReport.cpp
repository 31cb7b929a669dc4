#include "CKorvixSmallTPReport.h"

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "VeskDataLibLog.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/PaintDC.h"

namespace {

enum : UINT { kSmallTPReferenceTimer = 702 };
const STickListColumn kSmallTPColumns[] = {{"時間", 5, 5}, {"成交價", 6, 6}, {"瞬量", 6, 6}};

const STickListTraits kSmallTPTraits{.throttleTimer = 997,
                                     .logName = "SmallTPReport",
                                     .thumbScroll = true,
                                     .removeStyles = WS_HSCROLL,
                                     .addStyles = WS_VSCROLL};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixSmallTPReport, CVeskTickListBase)

CKorvixSmallTPReport::CKorvixSmallTPReport() : CVeskTickListBase(kSmallTPColumns, 3, kSmallTPTraits) {}

BOOL CKorvixSmallTPReport::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CreateTickReport(rect, parent, id);
}

void CKorvixSmallTPReport::SetDataOrder(int order) {
  m_nDataOrder = order;
  if (m_scale.market != eMarketNone && GetSafeHwnd()) PostMessage(WM_VSCROLL, order ? SB_TOP : SB_BOTTOM, 0);
}

void CKorvixSmallTPReport::SetCommodityID(UINT id) {
  m_commodityId = id;
  m_prices.Reset();
  m_bWaitReference = FALSE;
}

void CKorvixSmallTPReport::SetVeskCommodity(const CVeskCommodity* commodity) {
  if (!commodity) return;
  m_scale.Read(*commodity, m_prices);
}

void CKorvixSmallTPReport::Clear() {
  m_items.clear();
  if (!GetSafeHwnd()) return;
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool CKorvixSmallTPReport::IsCrossDate() const { return VeskTickList::IsCrossDateMarket(m_scale.market); }

void CKorvixSmallTPReport::UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!DeferUntilReference(kSmallTPReferenceTimer)) DealCommonAskBidPriceVolume(record);
}

void CKorvixSmallTPReport::UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record,
                                                                DWORD) {
  if (!record) return;
  m_prices.Take(*record);
  RedrawUIByRule();
}

void CKorvixSmallTPReport::DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!record) return;
  const size_t oldCount = m_items.size();
  m_items.clear();
  m_items.reserve(static_cast<size_t>(record->Size > 0 ? record->Size : 0));
  const VeskTickList::SRange range = VeskTickList::RealTicks(*record);
  const bool crossDate = IsCrossDate();
  for (int i = range.first; i <= range.last; ++i) {
    const auto& e = record->Element[i];
    TTimePriceItemEx item;
    item.time = e.Time;
    item.price = e.TradePrice;
    item.volume = e.TickVolume;
    item.priceStatus = m_prices.Status(e.TradePrice);
    item.volumeStatus = e.VolumeStatus;
    item.sortKey = VeskTickList::SortKey(e.Time, crossDate, m_scale.openTime);
    m_items.push_back(item);
  }
  if (m_bSortData) VeskTickList::StableOrder(m_items, [](const TTimePriceItemEx& t) { return t.sortKey; });
  if (oldCount != 0 && !m_items.empty())
    RedrawUIByRule();
  else
    RedrawUI();
}

void CKorvixSmallTPReport::RedrawUI() {
  if (!GetSafeHwnd()) return;
  const int count = static_cast<int>(m_items.size());
  SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
  if (m_nDataOrder == 0 && GetSelectedCount() == 0 && m_nCrossMinute == 0 && count > 0) EnsureVisible(count - 1, FALSE);
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(count, GetCountPerPage() + 1));
  UpdateWindow();
}

void CKorvixSmallTPReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  const int index = ItemOfRow(static_cast<int>(row));
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  const TTimePriceItemEx& item = m_items[static_cast<size_t>(index)];
  cell.nDrawKind = 1;
  switch (column) {
    case 0:
      VeskTickList::FillTimeCell(cell, item.time, false);
      break;
    case 1:
      VeskTickList::FillPriceCell(cell, item.price, item.priceStatus, m_scale.dot, m_scale.divisor, m_bHideZero,
                                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      break;
    case 2: {
      const int64_t lots = m_scale.market == eMarketREG ? item.volume / m_scale.tradeUnit : item.volume;
      VeskTickList::FillTickVolumeCell(cell, item.volume, lots, item.volumeStatus, m_scale.market);
      VeskTickList::SetOddLotTail(cell, m_scale.market == eMarketREG || m_scale.market == eMarketTSE_ODD || m_scale.market == eMarketOTC_ODD);
      break;
    }
    default:
      return;
  }
  ChangeFieldLayoutColor(cell);
}

void CKorvixSmallTPReport::SetCrossLineInfo(long minute, int jump) {
  m_nCrossMinute = minute;
  const int count = static_cast<int>(m_items.size());
  const auto result = VeskTickList::LocateCrossLine(
      count, [this](int i) { return VeskTickList::MinuteOf(m_items[static_cast<size_t>(i)].time); }, minute, jump,
      m_nDataOrder != 0, GetSafeHwnd() ? GetTopIndex() : 0, GetSafeHwnd() ? GetCountPerPage() : 0);
  if (result.newMinute >= 0) m_nCrossMinute = result.newMinute;
  if (GetSafeHwnd()) VeskTickList::ScrollForCrossLine(*this, result);
  RedrawUIByRule();
}

void CKorvixSmallTPReport::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CVeskAdvListCtrl::DrawItem(drawItem);
  DrawBlockSameTickMin(drawItem);
}

void CKorvixSmallTPReport::DrawBlockSameTickMin(LPDRAWITEMSTRUCT drawItem) {
  if (!drawItem) return;
  const int count = static_cast<int>(m_items.size());
  VeskTickList::FrameCrossLineRow(*this, m_pCursorPen, *drawItem, m_nCrossMinute, [&](int r) -> long {
    const int i = ItemOfRow(r);
    return i >= 0 && i < count ? VeskTickList::MinuteOf(m_items[static_cast<size_t>(i)].time) : -1;
  });
}

void CKorvixSmallTPReport::OnListTimer(UINT_PTR id) {
  if (id != kSmallTPReferenceTimer) return;
  EndReferenceWait(kSmallTPReferenceTimer,
                   [this](const VeskDataGroup::CCommonAskBidPriceVolumeData& r) { DealCommonAskBidPriceVolume(&r); });
}
