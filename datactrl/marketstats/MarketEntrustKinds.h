// The kinds of the market order-book history and the period rows the entrust report lists: the
// base rows of one kind rebuilt from the whole history, and the 15-second, 1-minute and 5-minute
// rows kept in place so that they only grow until the next selection. Plain values, used on the
// UI thread by the entrust report, the bid/ask charts and their panels.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/CString.h"

namespace VeskDataGroup {
class CMarketEntrustFullData;
}

enum EMarketEntrustData : int32_t {
  eMarketEntrustNone = 0,
  eMarketEntrustAll = 1,
  eMarketEntrustFund = 2,
  eMarketEntrustStock = 3,
  eMarketEntrustCallWarrant = 4,
  eMarketEntrustPutWarrant = 5,
  eMarketEntrustAllCeiling = 6,
  eMarketEntrustAllFloor = 7,
  eMarketEntrustFundCeiling = 8,
  eMarketEntrustFundFloor = 9,
  eMarketEntrustStockCeiling = 10,
  eMarketEntrustStockFloor = 11,
  eMarketEntrustCallWarrantCeiling = 12,
  eMarketEntrustCallWarrantFloor = 13,
  eMarketEntrustPutWarrantCeiling = 14,
  eMarketEntrustPutWarrantFloor = 15,
};

namespace MarketEntrust {

constexpr int kKindCount = 15;
// The panels' caption of a kind; empty outside 1 to 15.
const char* KindCaption(int kind);
// Kinds 1 to 5 count trades; the limit-price kinds have no trade or relation columns.
inline bool KindHasTrades(int kind) { return kind >= 1 && kind <= 5; }

// The relation of bid, ask and trade as five pieces from the largest to the smallest: 0 "買",
// 1 "賣", 2 "成", 3 "＞", 4 "＝". Equal values keep the order trade, ask, bid.
void RelationPieces(int32_t bid, int32_t ask, int32_t trade, int (&pieces)[5]);

inline int TimeToSeconds(int32_t packed) {
  return ((packed >> 16) & 0xFF) * 3600 + ((packed >> 8) & 0xFF) * 60 + (packed & 0xFF);
}

}  // namespace MarketEntrust

// One row of the entrust report; the averages are volume x 100 / orders.
struct SBidAskVolume {
  int32_t Time = 0;
  int32_t BidVolume = 0, AskVolume = 0, TradeVolume = 0;
  int32_t BidOrders = 0, AskOrders = 0, TradeOrders = 0;
  int32_t AvgBidVolume = 0, AvgAskVolume = 0, AvgTradeVolume = 0;
  int32_t Index = 0;
  int32_t PreIndex = 0;
  // A minute's or five minutes' value of the whole market, and the running value of a day, pass
  // 32 bits: both are kept in 64.
  int64_t TradeValue = 0;
  int64_t TotalValue = 0;
};

class CMarketEntrustPeriods {
 public:
  enum EPeriod { ePeriod15Sec = 0, ePeriod1Min = 1, ePeriod5Min = 2, ePeriodCount = 3 };

  // Empties the period lists and their maps (a new selection).
  void Reset();
  // Rebuilds the base rows of `kind` from the history and writes them into the period lists.
  void Update(const VeskDataGroup::CMarketEntrustFullData& record, int kind);

  const std::deque<SBidAskVolume>& Base() const { return m_base; }
  const std::deque<SBidAskVolume>& Period(EPeriod period) const { return m_lists[period]; }

 private:
  using SecondsIndex = std::map<int, size_t>;
  // `cursor`: where the last row of this update landed in the period's map (its begin at first).
  void Store(EPeriod period, const SBidAskVolume& row, int seconds, bool previousFromList,
             SecondsIndex::iterator& cursor);

  std::deque<SBidAskVolume> m_base;
  std::deque<SBidAskVolume> m_lists[ePeriodCount];
  SecondsIndex m_maps[ePeriodCount];
};
