// The live part of the push-server source: subscriptions of the bar periods, the triggers, the
// per-commodity summary and today's bars merged into the stores.
#include <algorithm>
#include <cstring>

#include "CPushserverHistoryDataSource.h"
#include "CTAHistoryDataMemory.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

using VeskDataGroup::EDataGroupType;

constexpr int32_t kRealTimeNoValue = HistoryRecord::kNoValue;

bool IsFuturesOrOptionMarketForBars(EMarketType m) {
  return m == eMarketFUT || m == eMarketTFO || m == eMarketFUT2 || m == eMarketTFO2;
}

bool IsIndexMarketForBars(EMarketType m) {
  return m == eMarketTSEI || m == eMarketOTCI || m == eMarketNTWI || m == eMarketOTCNTWI || m == eMarketHKI ||
         m == eMarketSHI || m == eMarketSZI;
}

bool IsDayPeriodForBars(EStdHistory p) { return (p >= StdDay && p <= StdMonth) || (p >= StdRecoverDay && p <= StdRecoverMonth); }

int64_t TradeValueOf(const sRealTimeInfo& s) {
  return static_cast<int64_t>(static_cast<uint64_t>(s.tradeValueHigh) << 32 | s.tradeValueLow);
}

void PutFuturesValues(_StTa& bar, long openInterest, long basis) {
  if (bar.openInterest == 0 && bar.basis == 0) {
    bar.openInterest = static_cast<int32_t>(openInterest);
    bar.basis = static_cast<int32_t>(basis);
  }
}

}  // namespace

const sRealTimeInfo* CPushserverHistoryDataSource::FindSummary(uint32_t commodity) const {
  auto found = m_mapRealTimeInfo.find(commodity);
  return found == m_mapRealTimeInfo.end() ? nullptr : &found->second;
}

void CPushserverHistoryDataSource::RegisterRealTime(EStdHistory period, uint32_t commodity) {
  if (commodity == 0xFFFFFFFFu) return;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return;
  const EMarketType market = c->GetType();
  auto registration = m_mapRealTimeRegistration.find(commodity);
  if (registration == m_mapRealTimeRegistration.end()) {
    SRealTimeRegistration entry;
    int shift = 0;
    if (market == eMarketINT) VeskDataLib::QueryINTProfile(commodity, 3, &shift);
    entry.timeShift = shift;
    registration = m_mapRealTimeRegistration.emplace(commodity, entry).first;
  }
  // Before any subscription: the data library may trigger from inside RegisterTrigger.
  registration->second.periods.insert(period);
  const HWND h = GetNotifyHwnd();
  VeskDataLib::RegisterTrigger(h, commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  if (IsFuturesOrOptionMarketForBars(market)) VeskDataLib::RegisterTrigger(h, commodity, VeskDataGroup::eFuturesPassivateData);
  uint32_t twin = 0xFFFFFFFFu;
  if (market == eMarketFUT2) {
    twin = CommodityHelper::GetT1COMMODITYID(c);
    if (twin != 0xFFFFFFFFu) m_mapAfterHoursTwin.emplace(commodity, twin);
  }
  if (!IsDayPeriodForBars(period)) {
    VeskDataLib::RegisterTrigger(h, commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
    if (twin != 0xFFFFFFFFu) VeskDataLib::RegisterTrigger(h, twin, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  if (twin != 0xFFFFFFFFu) {
    VeskDataLib::RegisterTrigger(h, twin, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::RegisterTrigger(h, twin, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::RegisterTrigger(h, twin, VeskDataGroup::eFuturesPassivateData);
  }
  VeskDataLib::RegisterTrigger(h, commodity, VeskDataGroup::eCommonPriceVolumeData);
}

bool CPushserverHistoryDataSource::IsTwinNoLongerNeeded(uint32_t twin, uint32_t commodity) const {
  return m_mapRealTimeRegistration.find(twin) == m_mapRealTimeRegistration.end() &&
         m_mapAfterHoursTwin.find(commodity) == m_mapAfterHoursTwin.end();
}

void CPushserverHistoryDataSource::UnregisterRealTime(EStdHistory period, uint32_t commodity) {
  if (commodity == 0xFFFFFFFFu) return;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  auto registration = m_mapRealTimeRegistration.find(commodity);
  if (!c || registration == m_mapRealTimeRegistration.end()) return;
  registration->second.periods.erase(period);
  m_todayBuilders.erase({commodity, period});
  if (!registration->second.periods.empty()) return;
  const EMarketType market = c->GetType();
  const uint32_t twin = market == eMarketFUT2 ? CommodityHelper::GetT1COMMODITYID(c) : 0xFFFFFFFFu;
  const HWND h = GetNotifyHwnd();
  const uint32_t afterHours = CommodityHelper::GetT2COMMODITYID(c);
  if (afterHours == 0xFFFFFFFFu || m_mapAfterHoursTwin.find(afterHours) == m_mapAfterHoursTwin.end()) {
    VeskDataLib::UnregisterTrigger(h, commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
    if (IsFuturesOrOptionMarketForBars(market))
      VeskDataLib::UnregisterTrigger(h, commodity, VeskDataGroup::eFuturesPassivateData);
    VeskDataLib::UnregisterTrigger(h, commodity, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(h, commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
    m_mapAfterHoursTwin.erase(commodity);
    m_mapRealTimeRegistration.erase(commodity);
    m_mapRealTimeInfo.erase(commodity);
    m_mapFuturesInfo.erase(commodity);
    m_tickLists.erase(commodity);
  }
  if (twin != 0xFFFFFFFFu && IsTwinNoLongerNeeded(twin, commodity)) {
    VeskDataLib::UnregisterTrigger(h, twin, VeskDataGroup::eCommonAskBidPriceVolumeData);
    VeskDataLib::UnregisterTrigger(h, twin, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(h, twin, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(h, twin, VeskDataGroup::eFuturesPassivateData);
    m_mapRealTimeInfo.erase(twin);
  }
}

// ---- triggers ----

namespace {

// The fields of one trigger's record, copied out under the record's pin and lock.
struct SRealTimeRecordCopy {
  bool present = false;
  int32_t refPrice = kRealTimeNoValue, openPrice = kRealTimeNoValue;
  int32_t trade = kRealTimeNoValue, high = kRealTimeNoValue, low = kRealTimeNoValue;
  int64_t volume = 0, value = 0;
  int32_t basis = 0, openInterest = 0;
};

SRealTimeRecordCopy CopyRealTimeRecord(uint32_t commodity, int group) {
  SRealTimeRecordCopy copy;
  const VeskDataGroup::CBaseData* record =
      VeskDataLib::GetCommodityGroupData_(commodity, static_cast<EDataGroupType>(group));
  if (!record) return copy;
  VeskDataGroup::CBaseDataLock lock(record);
  copy.present = true;
  switch (group) {
    case VeskDataGroup::eCommonPassivatePriceVolumeData: {
      const auto* r = static_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(record);
      copy.refPrice = r->RefPrice;
      copy.openPrice = r->OpenPrice;
      break;
    }
    case VeskDataGroup::eCommonPriceVolumeData: {
      const auto* r = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(record);
      copy.trade = r->TradePrice;
      copy.high = r->HighPrice;
      copy.low = r->LowPrice;
      copy.volume = r->TradeVolume;
      copy.value = r->TradeValue;
      break;
    }
    case VeskDataGroup::eFuturesPassivateData: {
      const auto* r = static_cast<const VeskDataGroup::CFuturesPassivateData*>(record);
      copy.basis = r->Basis;
      copy.openInterest = r->OpenInterest;
      break;
    }
    default:
      break;
  }
  return copy;
}

}  // namespace

LRESULT CPushserverHistoryDataSource::OnDataTrigger(uint32_t commodity, LPARAM lParam) {
  const int group = static_cast<int>(lParam & 0xFF);
  const uint32_t mask = static_cast<uint32_t>(static_cast<uint64_t>(lParam) >> 8) & 0xFFFFFFu;
  ForwardToAfterHoursTwin(commodity, group, mask);
  if (m_mapRealTimeRegistration.find(commodity) == m_mapRealTimeRegistration.end()) return 0;
  switch (group) {
    case VeskDataGroup::eCommonPassivatePriceVolumeData: {
      const SRealTimeRecordCopy r = CopyRealTimeRecord(commodity, group);
      OnPassiveData(r.present, r.refPrice, r.openPrice, mask, commodity);
      break;
    }
    case VeskDataGroup::eCommonAskBidPriceVolumeData:
      if (ReadTickList(commodity)) OnTickList(mask, commodity, 0xFFFFFFFFu);
      break;
    case VeskDataGroup::eCommonPriceVolumeData: {
      const SRealTimeRecordCopy r = CopyRealTimeRecord(commodity, group);
      OnPriceVolumeData(r.present, r.trade, r.volume, r.high, r.low, r.value, mask, commodity);
      break;
    }
    case VeskDataGroup::eFuturesPassivateData: {
      const SRealTimeRecordCopy r = CopyRealTimeRecord(commodity, group);
      OnFuturesData(r.present, r.basis, r.openInterest, mask, commodity, false);
      break;
    }
    default:
      break;
  }
  return 0;
}

int CPushserverHistoryDataSource::ForwardToAfterHoursTwin(uint32_t commodity, int group, uint32_t mask) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return 0;
  const uint32_t t2 = CommodityHelper::GetT2COMMODITYID(c);
  if (t2 == 0xFFFFFFFFu || m_mapAfterHoursTwin.find(t2) == m_mapAfterHoursTwin.end()) return 0;
  switch (group) {
    case VeskDataGroup::eCommonPassivatePriceVolumeData: {
      const SRealTimeRecordCopy r = CopyRealTimeRecord(commodity, group);
      if (r.present) UpdateOpenAndReference(commodity, r.refPrice, r.openPrice);
      const sRealTimeInfo* s = FindSummary(commodity);
      if (s && s->open != kRealTimeNoValue && s->high != kRealTimeNoValue && s->low != kRealTimeNoValue &&
          s->close != kRealTimeNoValue)
        AppendTodayBar(c, mask, t2, true, *s);
      break;
    }
    case VeskDataGroup::eCommonPriceVolumeData: {
      const SRealTimeRecordCopy r = CopyRealTimeRecord(commodity, group);
      if (!r.present) break;
      const sRealTimeInfo s = UpdateRealTimeInfo(commodity, r.trade != kRealTimeNoValue, r.trade, r.volume,
                                                 r.high != kRealTimeNoValue, r.high, r.low != kRealTimeNoValue, r.low,
                                                 r.value);
      if (s.open != kRealTimeNoValue && s.high != kRealTimeNoValue && s.low != kRealTimeNoValue &&
          s.close != kRealTimeNoValue)
        AppendTodayBar(c, mask, t2, true, s);
      break;
    }
    case VeskDataGroup::eCommonAskBidPriceVolumeData:
      if (ReadTickList(commodity)) OnTickList(mask, commodity, t2);
      break;
    case VeskDataGroup::eFuturesPassivateData: {
      const SRealTimeRecordCopy r = CopyRealTimeRecord(commodity, group);
      OnFuturesData(r.present, r.basis, r.openInterest, mask, commodity, true);
      break;
    }
    default:
      break;
  }
  return 1;
}

void CPushserverHistoryDataSource::OnPassiveData(bool present, int32_t refPrice, int32_t openPrice, uint32_t mask,
                                                 uint32_t commodity) {
  if (!present || refPrice == kRealTimeNoValue) return;
  m_mapRefPrice[commodity] = refPrice;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
  if (const sRealTimeInfo* known = FindSummary(commodity)) summary = *known;
  if (c) summary.marketDate = CommodityHelper::CountDateValueByMarketDate(c);
  if (openPrice != kRealTimeNoValue) summary.open = openPrice;
  summary.reference = refPrice;
  m_mapRealTimeInfo[commodity] = summary;
  if (summary.open != kRealTimeNoValue && summary.high != kRealTimeNoValue && summary.low != kRealTimeNoValue &&
      summary.close != kRealTimeNoValue && c) {
    AppendTodayBar(c, mask, commodity, true, summary);
    NotifyRealTimeInfo(commodity);
  }
}

void CPushserverHistoryDataSource::OnPriceVolumeData(bool present, int32_t trade, int64_t volume, int32_t high,
                                                     int32_t low, int64_t value, uint32_t mask, uint32_t commodity) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!present || mask == 0 || !c) return;
  if (trade == kRealTimeNoValue || high == kRealTimeNoValue || low == kRealTimeNoValue) return;
  const sRealTimeInfo summary = UpdateRealTimeInfo(commodity, true, trade, volume, true, high, true, low, value);
  AppendTodayBar(c, mask, commodity, true, summary);
}

sRealTimeInfo CPushserverHistoryDataSource::UpdateRealTimeInfo(uint32_t commodity, bool tradeValid, int32_t trade,
                                                               int64_t volume, bool highValid, int32_t high,
                                                               bool lowValid, int32_t low, int64_t value) {
  sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return summary;
  if (const sRealTimeInfo* known = FindSummary(commodity)) summary = *known;
  if (highValid) summary.high = high;
  if (lowValid) summary.low = low;
  if (tradeValid) summary.close = trade;
  const EMarketType market = c->GetType();
  int64_t tradeValue = value;
  if (market == eMarketHKI || market == eMarketSHI || market == eMarketSZI) tradeValue /= 1000000;
  summary.tradeValueLow = static_cast<uint32_t>(static_cast<uint64_t>(tradeValue));
  summary.tradeValueHigh = static_cast<uint32_t>(static_cast<uint64_t>(tradeValue) >> 32);
  uint32_t lowVolume = static_cast<uint32_t>(static_cast<uint64_t>(volume));
  if (market == eMarketREG) {
    const LONG unit = CommodityHelper::GetTradeUnit_PushServer(c);
    // The property's "not given" mark is no unit either.
    if (unit != 0 && unit != static_cast<LONG>(0xFFFFFFFFu)) lowVolume /= static_cast<uint32_t>(unit);
  }
  summary.volume = static_cast<int32_t>(lowVolume);
  summary.commodityId = commodity;
  summary.marketDate = CommodityHelper::CountDateValueByMarketDate(c);
  m_mapRealTimeInfo[commodity] = summary;
  return summary;
}

void CPushserverHistoryDataSource::UpdateOpenAndReference(uint32_t commodity, int32_t refPrice, int32_t openPrice) {
  if (refPrice == kRealTimeNoValue) return;
  sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
  if (const sRealTimeInfo* known = FindSummary(commodity)) summary = *known;
  if (openPrice != kRealTimeNoValue) summary.open = openPrice;
  summary.reference = refPrice;
  m_mapRealTimeInfo[commodity] = summary;
}

void CPushserverHistoryDataSource::OnFuturesData(bool present, int32_t basis, int32_t openInterest, uint32_t mask,
                                                 uint32_t commodity, bool touchSummary) {
  if (!present || mask == 0) return;
  m_mapFuturesInfo[commodity] = {basis, openInterest};
  if (!touchSummary) return;
  auto summary = m_mapRealTimeInfo.find(commodity);
  if (summary == m_mapRealTimeInfo.end()) return;
  summary->second.openInterest = openInterest;
  summary->second.basis = basis;
}

bool CPushserverHistoryDataSource::ReadTickList(uint32_t commodity) {
  const VeskDataGroup::CBaseData* record =
      VeskDataLib::GetCommodityGroupData_(commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
  if (!record) return false;
  STickLists read;
  {
    VeskDataGroup::CBaseDataLock lock(record);
    const auto* r = static_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(record);
    const size_t size = r->Size > 0 && r->Element ? static_cast<size_t>(r->Size) : 0;
    read.times.reserve(size);
    read.prices.reserve(size);
    read.volumes.reserve(size);
    for (size_t i = static_cast<size_t>(r->DummyDataFlag & 1); i < size; ++i) {
      const auto& e = r->Element[i];
      int64_t volume = e.TradeVolume;
      // A zero volume repeats the element before (its low 32 bits, sign-extended).
      if (volume == 0 && i > 0) volume = static_cast<int32_t>(static_cast<uint32_t>(r->Element[i - 1].TradeVolume));
      if (e.TradePrice == kRealTimeNoValue) continue;
      read.times.push_back(e.Time);
      read.prices.push_back(e.TradePrice);
      read.volumes.push_back(volume);
    }
  }
  // The whole list is read each time: a tick-history reply handled after live ticks rewrites it
  // from the start. The kept bars go on incrementally only while what they were built from is
  // still the head of the list; otherwise they are built again from all of it.
  STickLists& kept = m_tickLists[commodity];
  const size_t seen = kept.times.size();
  const bool sameHead = seen <= read.times.size() &&
                        std::equal(kept.times.begin(), kept.times.end(), read.times.begin()) &&
                        std::equal(kept.prices.begin(), kept.prices.end(), read.prices.begin()) &&
                        std::equal(kept.volumes.begin(), kept.volumes.end(), read.volumes.begin());
  if (!sameHead) {
    for (auto it = m_todayBuilders.begin(); it != m_todayBuilders.end();)
      it = it->first.first == commodity ? m_todayBuilders.erase(it) : std::next(it);
  }
  kept = std::move(read);
  return true;
}

void CPushserverHistoryDataSource::OnTickList(uint32_t mask, uint32_t commodity, uint32_t target) {
  auto listsFound = m_tickLists.find(commodity);
  if (listsFound == m_tickLists.end() || listsFound->second.times.empty()) return;
  const STickLists& lists = listsFound->second;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return;
  auto ref = m_mapRefPrice.find(commodity);
  const int32_t reference = ref == m_mapRefPrice.end() ? 0 : static_cast<int32_t>(ref->second);
  const EMarketType market = c->GetType();
  const bool futures = market == eMarketFUT || market == eMarketTFO;
  const uint32_t receiver = target != 0xFFFFFFFFu ? target : commodity;
  auto registration = m_mapRealTimeRegistration.find(receiver);
  if (registration == m_mapRealTimeRegistration.end()) return;
  const std::set<EStdHistory> periods = registration->second.periods;
  const HistoryTodayBars::STickList ticks{lists.times.data(), lists.prices.data(), lists.volumes.data(),
                                          lists.times.size()};
  for (EStdHistory period : periods) {
    CTodayBarBuilder& builder = m_todayBuilders[{commodity, period}];
    builder.Update(commodity, period, market, ticks, reference);
    std::vector<_StTa> bars = builder.GetBars();
    auto futuresInfo = m_mapFuturesInfo.find(commodity);
    if (futures && futuresInfo != m_mapFuturesInfo.end() && !bars.empty())
      PutFuturesValues(bars[0], futuresInfo->second.openInterest, futuresInfo->second.basis);
    if (target == 0xFFFFFFFFu) {
      sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
      if (const sRealTimeInfo* known = FindSummary(commodity)) summary = *known;
      DeliverBars(commodity, bars.data(), static_cast<long>(bars.size()), period, MergeRealTime, &summary);
      continue;
    }
    if (auto* store = dynamic_cast<CTAHistoryDataMemory*>(GetDataMemory({period, target})))
      store->SetPeriod2TickMAP(period, bars);
    if (CommodityHelper::GetIsProductTradingTime(c)) {
      const CVeskCommodity* targetCommodity = VeskDataLib::QueryCommodity(target);
      sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
      if (const sRealTimeInfo* known = FindSummary(target)) summary = *known;
      if (targetCommodity) AppendTodayBar(targetCommodity, mask, target, false, summary);
    }
  }
}

void CPushserverHistoryDataSource::AppendTodayBar(const CVeskCommodity* c, uint32_t mask, uint32_t receiver,
                                                  bool dayPeriodsOnly, const sRealTimeInfo& summary) {
  if (!c || summary.open == kRealTimeNoValue || summary.high == kRealTimeNoValue || summary.low == kRealTimeNoValue ||
      summary.close == kRealTimeNoValue || summary.reference == kRealTimeNoValue)
    return;
  const uint32_t id = c->GetCommodityID();
  const EMarketType market = c->GetType();
  LONG openTime = 0;
  if (market == eMarketFUT2) CommodityHelper::GetProductOpenTime(c, openTime);
  const bool index = IsIndexMarketForBars(market);
  const int64_t volume = index ? TradeValueOf(summary) : static_cast<int64_t>(summary.volume);
  const LONG time = openTime;
  const int32_t price = summary.close;
  const HistoryTodayBars::STickList oneTick{&time, &price, &volume, 1};
  auto registration = m_mapRealTimeRegistration.find(receiver);
  if (registration != m_mapRealTimeRegistration.end()) {
    const std::set<EStdHistory> periods = registration->second.periods;
    for (EStdHistory period : periods) {
      if (dayPeriodsOnly && !IsDayPeriodForBars(period)) continue;
      std::vector<_StTa> bars;
      HistoryTodayBars::BuildBarsFromTicks(id, period, market, oneTick, summary.reference, bars);
      if (!bars.empty()) {
        _StTa& first = bars[0];
        first.open = summary.open;
        first.high = summary.high;
        first.low = summary.low;
        first.close = summary.close;
        first.volume = volume;
        first.change = summary.close - summary.reference;
        auto futuresInfo = m_mapFuturesInfo.find(id);
        if (IsFuturesOrOptionMarketForBars(market) && futuresInfo != m_mapFuturesInfo.end())
          PutFuturesValues(first, futuresInfo->second.openInterest, futuresInfo->second.basis);
      }
      sRealTimeInfo delivered = HistoryRecord::MakeRealTimeInfo();
      if (const sRealTimeInfo* known = FindSummary(id)) delivered = *known;
      delivered.commodityId = id;
      DeliverBars(receiver, bars.data(), static_cast<long>(bars.size()), period, MergeRealTime, &delivered);
    }
  }
  if (!dayPeriodsOnly) {
    NotifyRealTimeInfo(receiver);
    return;
  }
  uint8_t orders[32] = {};
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < count && i < sizeof orders; ++i) {
    if (orders[i] == Board::TradePrice || orders[i] == Board::TradeVolume || orders[i] == Board::HighPrice ||
        orders[i] == Board::LowPrice) {
      NotifyRealTimeInfo(receiver);
      return;
    }
  }
}

int CPushserverHistoryDataSource::ApplyTwinRealTimeInfo(uint32_t commodity, CBaseDataMemory* store) {
  auto twin = m_mapAfterHoursTwin.find(commodity);
  if (twin == m_mapAfterHoursTwin.end() || !store) return 0;
  const sRealTimeInfo* summary = FindSummary(twin->second);
  if (!summary) return 0;
  sRealTimeInfo copy = *summary;
  copy.commodityId = twin->second;
  store->SetT1RealTimeInfo(copy);
  return 1;
}

void CPushserverHistoryDataSource::NotifyRealTimeInfo(uint32_t commodity) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  auto registration = m_mapRealTimeRegistration.find(commodity);
  if (!c || registration == m_mapRealTimeRegistration.end()) return;
  const std::set<EStdHistory> periods = registration->second.periods;
  for (EStdHistory period : periods) {
    const SHistoryKey key{period, commodity};
    CBaseDataMemory* store = GetDataMemory(key);
    if (!store) continue;
    ApplyTwinRealTimeInfo(commodity, store);
    const sRealTimeInfo* summary = FindSummary(commodity);
    if (!summary) continue;
    sRealTimeInfo copy = *summary;
    copy.marketType = static_cast<int32_t>(c->GetType());
    copy.commodityId = commodity;
    store->SetRealTimeInfo(copy);
    auto windows = m_mapRegisterWnd.find(key);
    if (windows == m_mapRegisterWnd.end()) continue;
    const std::set<HWND> recipients = windows->second;
    for (HWND window : recipients) {
      CBaseDataMemory* current = StoreForWindow(key, window);
      if (current)
        ::SendMessage(window, WM_HISTORY_REALTIME_INFO, static_cast<WPARAM>(commodity), reinterpret_cast<LPARAM>(current));
    }
  }
}
