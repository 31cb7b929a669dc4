#include "MarketEntrustKinds.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "ElementArrayData.h"

namespace {
const char* const kMarketEntrustCaptions[MarketEntrust::kKindCount] = {
    "綜合委買賣",     "基金委買賣",     "股票委買賣",         "認購權證委買賣",     "認售權證委買賣",
    "綜合漲停委買賣", "綜合跌停委買賣", "基金漲停委買賣",     "基金跌停委買賣",     "股票漲停委買賣",
    "股票跌停委買賣", "認購權證漲停委買賣", "認購權證跌停委買賣", "認售權證漲停委買賣", "認售權證跌停委買賣"};

int32_t EntrustAverage(int32_t volume, int32_t orders, bool orderCountMustBePositive) {
  if (orderCountMustBePositive ? orders < 1 : orders == 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(volume) * 100 / orders);
}

void EntrustAverages(SBidAskVolume& row, bool orderCountMustBePositive) {
  row.AvgBidVolume = EntrustAverage(row.BidVolume, row.BidOrders, orderCountMustBePositive);
  row.AvgAskVolume = EntrustAverage(row.AskVolume, row.AskOrders, orderCountMustBePositive);
  row.AvgTradeVolume = EntrustAverage(row.TradeVolume, row.TradeOrders, orderCountMustBePositive);
}
}  // namespace

namespace MarketEntrust {
const char* KindCaption(int kind) { return kind >= 1 && kind <= kKindCount ? kMarketEntrustCaptions[kind - 1] : ""; }

void RelationPieces(int32_t bid, int32_t ask, int32_t trade, int (&pieces)[5]) {
  std::pair<int32_t, int> sides[3] = {{trade, 2}, {ask, 1}, {bid, 0}};
  std::stable_sort(std::begin(sides), std::end(sides), [](const auto& a, const auto& b) { return a.first > b.first; });
  pieces[0] = sides[0].second;
  pieces[1] = sides[0].first > sides[1].first ? 3 : 4;
  pieces[2] = sides[1].second;
  pieces[3] = sides[1].first > sides[2].first ? 3 : 4;
  pieces[4] = sides[2].second;
}
}  // namespace MarketEntrust

void CMarketEntrustPeriods::Reset() {
  m_base.clear();
  for (int p = 0; p < ePeriodCount; ++p) {
    m_lists[p].clear();
    m_maps[p].clear();
  }
}

void CMarketEntrustPeriods::Store(EPeriod period, const SBidAskVolume& row, int seconds, bool previousFromList,
                                  SecondsIndex::iterator& cursor) {
  std::deque<SBidAskVolume>& list = m_lists[period];
  auto& map = m_maps[period];
  SBidAskVolume stored = row;
  // The rows come in time order: the stored second a row lands on lies at or past the last one's,
  // so the map is walked once along an update instead of searched for every row.
  auto it = cursor;
  if (it != map.begin() && std::prev(it)->first >= seconds) it = map.lower_bound(seconds);
  while (it != map.end() && it->first < seconds) ++it;
  const auto next = it;  // the first stored second past this one, where a new one goes
  if (it != map.end() && it->first != seconds) it = map.end();
  if (previousFromList) {
    if (it == map.end())
      stored.PreIndex = list.empty() ? 0 : list.back().Index;
    else
      stored.PreIndex = list[it->second > 0 ? it->second - 1 : it->second].Index;
  }
  if (it == map.end()) {
    cursor = map.emplace_hint(next, seconds, list.size());
    list.push_back(stored);
  } else {
    list[it->second] = stored;
    cursor = it;
  }
}

void CMarketEntrustPeriods::Update(const VeskDataGroup::CMarketEntrustFullData& record, int kind) {
  m_base.clear();
  if (!record.Element) return;
  int64_t cumulative = 0;
  for (int32_t i = (record.DummyDataFlag & 1) ? 1 : 0; i < record.Size; ++i) {
    const auto& e = record.Element[i];
    if (e.MessageFlag != kind) continue;
    SBidAskVolume row;
    row.Time = e.Time;
    row.BidVolume = e.BidVolume;
    row.AskVolume = e.AskVolume;
    row.TradeVolume = e.TickVolume;
    row.BidOrders = e.BidOrders;
    row.AskOrders = e.AskOrders;
    row.TradeOrders = e.TradeOrders;
    row.Index = e.Index < 1 ? 0 : e.Index;
    row.TradeValue = e.TradeValue;
    cumulative += e.TradeValue;
    row.TotalValue = cumulative;
    if (m_base.empty() || m_base.back().Time != row.Time)
      m_base.push_back(row);
    else
      m_base.back() = row;
  }

  SBidAskVolume minute, fiveMinutes;
  SecondsIndex::iterator cursors[ePeriodCount];
  for (int p = 0; p < ePeriodCount; ++p) cursors[p] = m_maps[p].begin();
  for (size_t c = 0; c < m_base.size(); ++c) {
    const SBidAskVolume& base = m_base[c];
    const int seconds = MarketEntrust::TimeToSeconds(base.Time);
    SBidAskVolume row = base;
    row.PreIndex = m_base[c > 0 ? c - 1 : c].Index;
    EntrustAverages(row, false);
    Store(ePeriod15Sec, row, seconds, false, cursors[ePeriod15Sec]);

    for (auto [sum, period, length] : {std::tuple{&minute, ePeriod1Min, 60}, std::tuple{&fiveMinutes, ePeriod5Min, 300}}) {
      sum->BidVolume += base.BidVolume;
      sum->AskVolume += base.AskVolume;
      sum->TradeVolume += base.TradeVolume;
      sum->BidOrders += base.BidOrders;
      sum->AskOrders += base.AskOrders;
      sum->TradeOrders += base.TradeOrders;
      sum->TradeValue += base.TradeValue;
      sum->Time = base.Time;
      sum->Index = base.Index;
      sum->TotalValue = base.TotalValue;
      if (seconds % length == 0) {
        EntrustAverages(*sum, true);
        Store(period, *sum, seconds, true, cursors[period]);
        *sum = SBidAskVolume();
      }
    }
  }
}
