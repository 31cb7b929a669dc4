#include "TodayBars.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "VeskDataInterface.h"

namespace HistoryTodayBars {

namespace {

constexpr LONG kTodayNoTime = -1;

int32_t TodayMinuteOf(LONG packed) {
  LONG minutes = 0;
  VeskUtility::TimeToMinTick(packed, minutes);
  return minutes;
}

bool TodayIsIndexMarket(EMarketType market) {
  return market == eMarketHKI || market == eMarketSHI || market == eMarketSZI;
}

int32_t TodayDateKey(uint8_t year, uint8_t month, uint8_t day) { return year * 10000 + month * 100 + day; }

std::vector<_MarSt> TodayAlignRows(const CMarStockHistoryDataMemory& statistics, bool institutional,
                                   const CTAHistoryDataMemory& prices) {
  std::map<int32_t, const _MarSt*> byDate;
  const unsigned rows = institutional ? statistics.GetDataCount3Legal() : statistics.GetDataCount();
  for (unsigned i = 0; i < rows; ++i) {
    const _MarSt* row = institutional ? statistics.GetHistoryData3Legal(i) : statistics.GetHistoryData(i);
    byDate.emplace(TodayDateKey(row->year, row->month, row->day), row);
  }
  std::vector<_MarSt> aligned;
  aligned.reserve(prices.GetDataCount());
  for (unsigned i = 0; i < prices.GetDataCount(); ++i) {
    const _StTa* bar = prices.GetHistoryData(i);
    _MarSt row{};
    auto hit = byDate.find(TodayDateKey(bar->year, bar->month, bar->day));
    if (hit != byDate.end()) {
      row = *hit->second;
    } else {
      row.year = bar->year;
      row.month = bar->month;
      row.day = bar->day;
    }
    row.hour = bar->hour;
    row.minute = bar->minute;
    aligned.push_back(row);
  }
  return aligned;
}

// Widens high and low over the prices of ticks [from, to).
void WidenExtremes(const STickList& ticks, size_t from, size_t to, int32_t& high, int32_t& low) {
  for (size_t i = from; i < to; ++i) {
    high = std::max(high, ticks.prices[i]);
    low = std::min(low, ticks.prices[i]);
  }
}

// The prices of a bar over ticks [first, end): open and close from its first and last tick.
void SetBarPrices(_StTa& bar, const STickList& ticks, size_t first, size_t end, int32_t high, int32_t low) {
  bar.open = ticks.prices[first];
  bar.high = high;
  bar.low = low;
  bar.close = ticks.prices[end - 1];
}

}  // namespace

int GetSessionMinutes(EMarketType market, uint32_t commodityId, int32_t& open, int32_t& close) {
  LONG openTime = kTodayNoTime, closeTime = kTodayNoTime;
  bool haveOpen = false, haveClose = false;
  if (market == eMarketINT) {
    int value = 0;
    if (VeskDataLib::QueryINTProfile(commodityId, 1, &value) && value >= 0) openTime = value, haveOpen = true;
    if (VeskDataLib::QueryINTProfile(commodityId, 2, &value) && value >= 0) closeTime = value, haveClose = true;
  } else {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
    haveOpen = CommodityHelper::GetProductOpenTime(commodity, openTime) && openTime >= 0;
    haveClose = CommodityHelper::GetProductCloseTime(commodity, closeTime) && closeTime >= 0;
  }
  open = haveOpen ? TodayMinuteOf(openTime) : 0;
  close = haveClose ? TodayMinuteOf(closeTime) : 1440;
  return haveOpen && haveClose ? 1 : 0;
}

int IsTradingMinute(EMarketType market, uint32_t commodityId, int32_t minute) {
  int start = -1, end = -1;
  if (market == eMarketINT) {
    if (!VeskDataLib::QueryINTNonTradeTime(commodityId, &start, &end) || start == -1 || end == -1) return 1;
    start = TodayMinuteOf(start);
    end = TodayMinuteOf(end);
  } else if (!VeskDataLib::QueryMarketNonTradeTime(market, &start, &end) || start == -1 || end == -1) {
    return 1;
  }
  // Bars after midnight of an overnight session count their minutes past 1440.
  const int32_t ofDay = ((minute % 1440) + 1440) % 1440;
  return start < ofDay && ofDay <= end ? 0 : 1;
}

void FillBarFromTicks(size_t first, size_t end, EStdHistory type, const STickList& ticks, _StTa& bar) {
  end = std::min(end, ticks.count);
  if (first >= end) {
    const int32_t price = ticks.count == 0 ? HistoryRecord::kNoValue : ticks.prices[first > 0 ? std::min(first, ticks.count) - 1 : 0];
    bar.open = bar.high = bar.low = bar.close = price;
    bar.volume = 0;
    return;
  }
  int32_t high = INT32_MIN, low = INT32_MAX;
  WidenExtremes(ticks, first, end, high, low);
  SetBarPrices(bar, ticks, first, end, high, low);
  if (HistoryPeriod::IsMinuteType(type)) {
    bar.volume = ticks.volumes[end - 1] - (first > 0 ? ticks.volumes[first - 1] : 0);
  } else {
    bar.volume = ticks.volumes[end - 1];
  }
}

void MarkAfterHoursBar(const CVeskCommodity* commodity, _StTa& bar) {
  bar.tail = 0;
  if (!commodity || commodity->GetType() != eMarketFUT2) return;
  LONG open = kTodayNoTime;
  if (!CommodityHelper::GetProductOpenTime(commodity, open) || open < 0) return;
  const int32_t minute = bar.hour * 60 + bar.minute;
  if (minute >= TodayMinuteOf(open) && minute < 1440)
    bar.tail = static_cast<uint8_t>(CommodityHelper::GetT2T1DeltaDay(commodity));
}

int BuildBarsFromTicks(uint32_t commodityId, EStdHistory type, EMarketType market, const STickList& ticks,
                       int32_t reference, std::vector<_StTa>& out) {
  out.clear();
  CTodayBarBuilder builder;
  if (!builder.Update(commodityId, type, market, ticks, reference)) return 0;
  out = builder.GetBars();
  return 1;
}

void AlignStatisticsWithBars(CMarStockHistoryDataMemory& statistics, const CTAHistoryDataMemory& prices, int mode) {
  if (mode < 2) {
    const std::vector<_MarSt> rows = TodayAlignRows(statistics, false, prices);
    statistics.ClearContainer();
    statistics.InsertDataToStack(reinterpret_cast<const unsigned char*>(rows.data()),
                                 static_cast<unsigned>(rows.size()), MergeHistory, 0);
  }
  if (mode == -1 || mode == 2) {
    const std::vector<_MarSt> rows = TodayAlignRows(statistics, true, prices);
    statistics.ClearContainer3Legal();
    statistics.InsertDataToStack3Legal(reinterpret_cast<const unsigned char*>(rows.data()),
                                       static_cast<unsigned>(rows.size()), MergeHistory);
  }
}

void MergeInstitutionalRows(CMarStockHistoryDataMemory& statistics) {
  if (!statistics.IsDataAlreadyPrepared3Legal()) return;
  std::map<int32_t, const _MarSt*> byDate;
  for (unsigned i = 0; i < statistics.GetDataCount3Legal(); ++i) {
    const _MarSt* row = statistics.GetHistoryData3Legal(i);
    byDate.emplace(TodayDateKey(row->year, row->month, row->day), row);
  }
  constexpr size_t kFrom = offsetof(_MarSt, legalForeignBuy);
  constexpr size_t kTo = offsetof(_MarSt, foreignBuy);
  std::vector<_MarSt> merged;
  merged.reserve(statistics.GetDataCount());
  for (unsigned i = 0; i < statistics.GetDataCount(); ++i) {
    _MarSt row = *statistics.GetHistoryData(i);
    auto hit = byDate.find(TodayDateKey(row.year, row.month, row.day));
    if (hit != byDate.end())
      std::memcpy(reinterpret_cast<unsigned char*>(&row) + kFrom, reinterpret_cast<const unsigned char*>(hit->second) + kFrom,
                  kTo - kFrom);
    merged.push_back(row);
  }
  statistics.ClearContainer();
  statistics.InsertDataToStack(reinterpret_cast<const unsigned char*>(merged.data()),
                               static_cast<unsigned>(merged.size()), MergeHistory, 0);
}

}  // namespace HistoryTodayBars

// ---- CTodayBarBuilder -------------------------------------------------------------------------

void CTodayBarBuilder::Reset() { *this = CTodayBarBuilder(); }

int32_t CTodayBarBuilder::TickMinute(LONG packed) const {
  LONG minutes = 0;
  VeskUtility::TimeToMinTick(packed, minutes);
  if (m_session.overnight && minutes < m_session.open) minutes += 1440;
  return minutes;
}

bool CTodayBarBuilder::Begin(uint32_t commodityId, EStdHistory type, EMarketType market,
                             const HistoryTodayBars::STickList&, int32_t reference) {
  Reset();
  m_commodityId = commodityId;
  m_type = type;
  m_market = market;
  m_reference = reference;
  m_started = true;
  SSession& s = m_session;
  s.commodity = VeskDataLib::QueryCommodity(commodityId);
  HistoryTodayBars::GetSessionMinutes(market, commodityId, s.open, s.close);
  s.overnight = s.close < s.open;
  if (s.overnight) s.close += 1440;
  s.period = HistoryPeriod::GetPeriodMinutes(type);
  s.minutes = HistoryPeriod::IsMinuteType(type);
  if (!s.commodity) return false;
  WORD year = 0;
  BYTE month = 0, day = 0;
  CommodityHelper::CountMarketDateYMD(s.commodity, year, month, day);
  s.year = year > HistoryRecord::kRocYearOffset ? static_cast<uint8_t>(year - HistoryRecord::kRocYearOffset) : 0;
  s.month = month;
  s.day = day;
  return true;
}

void CTodayBarBuilder::AppendBar(int32_t end, size_t first, size_t last, const HistoryTodayBars::STickList& ticks,
                                 bool current) {
  const SSession& s = m_session;
  if (!HistoryTodayBars::IsTradingMinute(m_market, m_commodityId, end)) return;
  _StTa bar{};
  bar.year = s.year;
  bar.month = s.month;
  bar.day = s.day;
  if (s.minutes) {
    int32_t hour = end / 60;
    if (hour >= 24) hour -= 24;
    bar.hour = static_cast<uint8_t>(hour);
    bar.minute = static_cast<uint8_t>(end % 60);
  }
  const bool beforeFirstTrade = ticks.count > 0 && s.open >= end && s.open <= TickMinute(ticks.times[0]);
  if (beforeFirstTrade || ticks.count == 0) {
    bar.open = bar.high = bar.low = bar.close = m_reference;
    bar.volume = 0;
  } else if (current && first < last) {
    // The open bar: its extremes run on from the ticks already seen.
    if (m_openExtremesFirst != first || m_openScanned > last) {
      m_openExtremesFirst = first;
      m_openScanned = first;
      m_openHigh = INT32_MIN;
      m_openLow = INT32_MAX;
    }
    HistoryTodayBars::WidenExtremes(ticks, m_openScanned, last, m_openHigh, m_openLow);
    m_openScanned = last;
    HistoryTodayBars::SetBarPrices(bar, ticks, first, last, m_openHigh, m_openLow);
    bar.volume = s.minutes ? ticks.volumes[last - 1] - (first > 0 ? ticks.volumes[first - 1] : 0)
                           : ticks.volumes[last - 1];
  } else {
    HistoryTodayBars::FillBarFromTicks(first, last, m_type, ticks, bar);
  }
  HistoryTodayBars::MarkAfterHoursBar(s.commodity, bar);
  if (HistoryTodayBars::TodayIsIndexMarket(m_market)) bar.volume /= 1000000;
  m_bars.push_back(bar);
}

int CTodayBarBuilder::Update(uint32_t commodityId, EStdHistory type, EMarketType market,
                             const HistoryTodayBars::STickList& ticks, int32_t reference) {
  const bool sameSeries = m_started && commodityId == m_commodityId && type == m_type && market == m_market &&
                          reference == m_reference && ticks.count >= m_tickCount && m_tickCount > 0;
  if (!sameSeries && !Begin(commodityId, type, market, ticks, reference)) return 0;
  if (!m_session.commodity) return 0;
  const SSession& s = m_session;
  int32_t last = ticks.count ? TickMinute(ticks.times[ticks.count - 1]) + 1 : s.open;
  last = std::clamp(last, s.open, std::max(s.open, s.close));
  int32_t closed = 0;
  if (s.minutes && s.period > 0 && last != s.open) {
    closed = (last - s.open) / s.period;
    if ((last - s.open) % s.period == 0) --closed;
  }
  if (closed < m_closedBars) {
    if (!Begin(commodityId, type, market, ticks, reference)) return 0;
  }

  m_bars.resize(m_closedAppended);
  for (int32_t k = m_closedBars + 1; k <= closed; ++k) {
    const int32_t end = s.open + k * s.period;
    if (!HistoryTodayBars::IsTradingMinute(m_market, m_commodityId, end)) continue;  // its ticks go to the next bar
    size_t index = m_openFirst;
    while (index < ticks.count && TickMinute(ticks.times[index]) < end) ++index;
    AppendBar(end, m_openFirst, index, ticks, false);
    m_openFirst = index;
  }
  m_closedBars = closed;
  m_closedAppended = m_bars.size();

  int32_t end = s.open + (closed + 1) * (s.minutes ? s.period : 1440);
  if (s.minutes) end = std::min(end, s.close);
  AppendBar(end, m_openFirst, ticks.count, ticks, true);
  m_tickCount = ticks.count;
  return 1;
}
