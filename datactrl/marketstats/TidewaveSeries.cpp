#include "TidewaveSeries.h"

#include <algorithm>

#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "VeskDataInterface.h"

namespace TidewaveSeries {

namespace {

constexpr int kTidewaveUnitTick = 10;

long TidewaveBoundary(int i) {
  LONG packed = 0;
  VeskUtility::MinTickToTime(packed, 540 + 30 * i);
  return packed;
}

// The running sums of one chart type; which values a sum takes is the type's rule.
struct STidewaveSums {
  int64_t bidOrders = 0, askOrders = 0, tradeOrders = 0;
  int64_t bidVolume = 0, askVolume = 0, tradeVolume = 0;
};

void TidewaveAdd(int type, STidewaveSums& sums, const VeskDataGroup::CMarketEntrustFullData::SElement& e) {
  if (type == 0) {
    if (e.BidOrders > 0) sums.bidOrders += e.BidOrders;
    if (e.AskOrders > 0) sums.askOrders += e.AskOrders;
    if (e.TradeOrders > 0) sums.tradeOrders += e.TradeOrders;
    return;
  }
  if (type == 1) {
    sums.bidVolume += e.BidVolume;
    sums.askVolume += e.AskVolume;
    if (e.TickVolume > 0) sums.tradeVolume += e.TickVolume;
    return;
  }
  sums.bidOrders += e.BidOrders;
  sums.askOrders += e.AskOrders;
  sums.tradeOrders += e.TradeOrders;
  sums.bidVolume += e.BidVolume;
  sums.askVolume += e.AskVolume;
  sums.tradeVolume += e.TickVolume;
}

long TidewaveAverage(int64_t volume, int64_t orders, long whenNoOrders) {
  if (orders == 0) return whenNoOrders;
  return static_cast<long>(static_cast<double>(volume) / static_cast<double>(orders) * 1000.0);
}

// The three values of a type from its sums; `previous` holds the last values of the cumulative
// average, which a zero order sum repeats.
void TidewaveValues(int type, const STidewaveSums& s, long (&previous)[3], long (&out)[3]) {
  switch (type) {
    case 0:
    case 3:
      out[0] = static_cast<long>(s.bidOrders), out[1] = static_cast<long>(s.askOrders),
      out[2] = static_cast<long>(s.tradeOrders);
      break;
    case 1:
    case 4:
      out[0] = static_cast<long>(s.bidVolume), out[1] = static_cast<long>(s.askVolume),
      out[2] = static_cast<long>(s.tradeVolume);
      break;
    case 2:
      out[0] = TidewaveAverage(s.bidVolume, s.bidOrders, previous[0]);
      out[1] = TidewaveAverage(s.askVolume, s.askOrders, previous[1]);
      out[2] = TidewaveAverage(s.tradeVolume, s.tradeOrders, previous[2]);
      std::copy(std::begin(out), std::end(out), std::begin(previous));
      break;
    default:
      out[0] = TidewaveAverage(s.bidVolume, s.bidOrders, 0);
      out[1] = TidewaveAverage(s.askVolume, s.askOrders, 0);
      out[2] = TidewaveAverage(s.tradeVolume, s.tradeOrders, 0);
      break;
  }
}

}  // namespace

int Capacity(int jumpTick) {
  switch (jumpTick) {
    case 1:
      return 3600 / kTidewaveUnitTick + 1;
    case 4:
      return 271;
    case 20:
      return 55;
    default:
      return 0;
  }
}

int SecondsPerSlot(int jumpTick) {
  switch (jumpTick) {
    case 1:
      return kTidewaveUnitTick;
    case 4:
      return 60;
    case 20:
      return 300;
    default:
      return 0;
  }
}

void GetTimeBetween(long t, bool queryMode, SWindow& window) {
  if (!queryMode && VeskUtility::SecTickDiff(t, window.start) <= 3599) {
    window.end = t;
    return;
  }
  for (int i = 0; i <= 10; ++i) {
    if (TidewaveBoundary(i) < t) continue;
    const int first = i == 0 ? 0 : (i == 10 ? 8 : i - 1);
    window.start = TidewaveBoundary(first);
    window.end = TidewaveBoundary(first + 2);
    return;
  }
}

void GetStartEndTime(long lastTime, bool queryMode, SWindow& window) {
  if (!queryMode) GetTimeBetween(lastTime, queryMode, window);
}

void Build(const VeskDataGroup::CMarketEntrustFullData* record, int kind, int jumpTick, bool queryMode,
           SWindow& window, SBuilt& built) {
  built = SBuilt();
  built.window = window;
  if (!record) return;
  built.hasRecord = true;
  const int first = (record->DummyDataFlag & 1) ? 1 : 0;
  if (!record->Element || record->Size <= first) {
    built.kindMatches = true;
    return;
  }
  if (record->Element[first].MessageFlag != kind) return;
  built.kindMatches = true;

  STidewaveSums sums[kChartTypeCount];
  long previous[kChartTypeCount][3] = {};
  auto fold = [&built](int type, const long (&values)[3]) {
    for (long v : values) {
      built.maximum[type] = std::max(built.maximum[type], v);
      built.minimum[type] = std::min(built.minimum[type], v);
    }
  };
  auto append = [&built](int type, const long (&values)[3]) {
    built.curves[type].bid.push_back(values[0]);
    built.curves[type].ask.push_back(values[1]);
    built.curves[type].trade.push_back(values[2]);
  };

  if (jumpTick == 1) {
    GetStartEndTime(record->Element[record->Size - 1].Time, queryMode, window);
    built.window = window;
    for (int32_t i = first; i < record->Size; ++i) {
      const auto& e = record->Element[i];
      const bool inside = e.Time >= window.start && e.Time <= window.end;
      if (inside) built.times.push_back(e.Time);
      for (int type = 0; type < kChartTypeCount; ++type) {
        // The per-period types show each element on its own here.
        if (type >= 3) sums[type] = STidewaveSums();
        TidewaveAdd(type, sums[type], e);
        long values[3];
        TidewaveValues(type, sums[type], previous[type], values);
        fold(type, values);
        if (inside) append(type, values);
      }
    }
    return;
  }

  int lastMinute = -1;
  for (int32_t i = first; i < record->Size; ++i) {
    const auto& e = record->Element[i];
    for (int type = 0; type < kChartTypeCount; ++type) TidewaveAdd(type, sums[type], e);
    const int minute = (e.Time >> 8) & 0xFF;
    if (minute == lastMinute || (jumpTick == 20 && minute % 5 != 0)) continue;
    lastMinute = minute;
    built.times.push_back(e.Time);
    for (int type = 0; type < kChartTypeCount; ++type) {
      long values[3];
      TidewaveValues(type, sums[type], previous[type], values);
      fold(type, values);
      append(type, values);
      if (type >= 3) sums[type] = STidewaveSums();
    }
  }
}

const SBuilt& CCache::Get(uint32_t indexId, int kind, int jumpTick, bool queryMode, SWindow& window) {
  VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(indexId, VeskDataGroup::eMarketEntrustFullData);
  VeskDataGroup::CBaseDataLock guard(data);
  const auto* record = dynamic_cast<const VeskDataGroup::CMarketEntrustFullData*>(data);
  SKey key;
  key.record = record;
  key.change = record ? record->GetChangeCount() : 0;
  key.size = record ? record->Size : -1;
  key.indexId = indexId;
  key.kind = kind;
  key.jumpTick = jumpTick;
  key.queryMode = queryMode;
  key.window = window;
  if (m_valid && key == m_key) {
    window = m_windowAfter;
    return m_built;
  }
  Build(record, kind, jumpTick, queryMode, window, m_built);
  ++m_builds;
  m_key = key;
  m_windowAfter = window;
  m_valid = true;
  return m_built;
}

}  // namespace TidewaveSeries
