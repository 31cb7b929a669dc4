// The columns of the snapshot records, one list per record in column order: a column's number is its
// place in its list. A row gives the member (type, name, initial value), the caption and default width
// that the catalogue keeps under the key "<record>.<member>", and whether the field library has a field
// class for the column. The members, the stored payload, the catalogue, the column numbers and the
// field identifiers are all made from these lists, so a column is written once.
//
// A list takes four row macros and a context argument that it hands to every row:
//   FIELD(c, type, member, initial, caption, width)     a stored column that has a field class
//   NO_FIELD(c, type, member, initial, caption, width)  a stored column without one
//   KEY_ONLY(c, member, caption, width)                 a key and caption with no storage
//   UNKEYED(c, type, member, initial, width)            a column with a width but no key, not stored
// Unkeyed rows come last, after every keyed one.
//
// A record whose stored order is not its column order has a second list, of its stored members'
// names in stored order, STORED(c, member); the two are checked against each other when built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace VeskDataGroup {

using Int32x3 = int32_t[3];  // one value per kind of fund

// The mask bits of the given columns, and of every column of a record or element with `count`.
constexpr uint32_t ColumnBits(std::initializer_list<int32_t> columns) {
  uint32_t bits = 0;
  for (int32_t column : columns) bits |= 1u << column;
  return bits;
}
constexpr uint32_t AllColumnBits(int32_t count) { return count >= 32 ? ~0u : (1u << count) - 1u; }

// A stored list is a reordering of its record's stored columns: each once, no other.
template <size_t N, size_t M>
constexpr bool IsReorderingOf(const int32_t (&stored)[N], const int32_t (&columns)[M]) {
  if (N != M) return false;
  for (int32_t column : columns) {
    size_t seen = 0;
    for (int32_t s : stored) seen += s == column ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}

}  // namespace VeskDataGroup

#define VESK_COLUMN_NONE(...)
#define VESK_COLUMN_MEMBER(c, type, member, initial, ...) type member = initial;
#define VESK_COLUMN_NUMBER(c, type, member, ...) member,
#define VESK_KEY_NUMBER(c, member, ...) member,
#define VESK_COLUMN_FIELD_ID(group, type, member, ...)                                                               \
  static constexpr uint32_t member = (uint32_t(Column::member) << 16) | uint32_t(group);

// Inside a record class: the members of its list, their column numbers (Column::TradePrice) and the
// field identifiers of the columns that have a field class (Field::TradePrice: the column in the high
// 16 bits, the data group in the low).
#define VESK_RECORD_COLUMNS(LIST, group)                                                                             \
  LIST(VESK_COLUMN_MEMBER, VESK_COLUMN_MEMBER, VESK_COLUMN_NONE, VESK_COLUMN_MEMBER, ~)                              \
  struct Column {                                                                                                    \
    enum : int32_t { LIST(VESK_COLUMN_NUMBER, VESK_COLUMN_NUMBER, VESK_KEY_NUMBER, VESK_COLUMN_NUMBER, ~) kCount };  \
  };                                                                                                                 \
  struct Field {                                                                                                     \
    LIST(VESK_COLUMN_FIELD_ID, VESK_COLUMN_NONE, VESK_COLUMN_NONE, VESK_COLUMN_NONE, group)                          \
  };

#define VESK_STORED_NUMBER(c, member) Column::member,
#define VESK_STORED_COLUMN_NUMBER(c, type, member, ...) Column::member,

// Inside a record class with a stored list, after VESK_RECORD_COLUMNS: the stored order as column
// numbers. A name that is not a column does not build, nor does a stored column left out or named twice.
#define VESK_RECORD_STORED_ORDER(LIST, STORED)                                                                       \
  static constexpr int32_t kStoredColumns[] = {STORED(VESK_STORED_NUMBER, ~)};                                       \
  static_assert(::VeskDataGroup::IsReorderingOf(                                                                     \
                    kStoredColumns, {LIST(VESK_STORED_COLUMN_NUMBER, VESK_STORED_COLUMN_NUMBER, VESK_COLUMN_NONE,    \
                                          VESK_COLUMN_NONE, ~)}),                                                    \
                "the stored list must name each stored column of the record once");

// The status columns 0 and 1 and the non-confirmed volume (14) are read by the displays themselves;
// "Others" is a key with no value.
#define VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                 \
  NO_FIELD(c, int32_t, PriceStatus, 0, "價格狀態", 0)                                                                \
  NO_FIELD(c, int32_t, VolumeStatus, 0, "內外盤狀態", 0)                                                             \
  FIELD(c, int32_t, TradePrice, kNoPrice, "成交價", 9)                                                               \
  FIELD(c, int64_t, TradeVolume, 0, "成交量", 9)                                                                     \
  FIELD(c, int32_t, DiffPrice, 0, "漲跌價", 10)                                                                      \
  FIELD(c, int64_t, TickVolume, 0, "瞬量", 8)                                                                        \
  FIELD(c, int32_t, HighPrice, kNoPrice, "最高價", 9)                                                                \
  FIELD(c, int32_t, LowPrice, kNoPrice, "最低價", 9)                                                                 \
  FIELD(c, int32_t, ChangeSign, 0, "漲跌勢", 9)                                                                      \
  FIELD(c, int32_t, AvgVolume, 0, "均量", 10)                                                                        \
  FIELD(c, int32_t, OscillatePercent, 0, "振幅", 8)                                                                  \
  FIELD(c, int32_t, VolPercent, 0, "量比率", 7)                                                                      \
  FIELD(c, int32_t, InnerVolume, 0, "內盤量", 8)                                                                     \
  FIELD(c, int32_t, OuterVolume, 0, "外盤量", 8)                                                                     \
  NO_FIELD(c, int32_t, NonConfirmVolume, 0, "非內外盤量", 8)                                                         \
  FIELD(c, int32_t, InnerOuterPercent, 0, "內外比", 9)                                                               \
  FIELD(c, int32_t, AvgPrice, kNoPrice, "均價", 9)                                                                   \
  FIELD(c, int32_t, DiffPercent, 0, "漲跌幅", 9)                                                                     \
  FIELD(c, int64_t, TradeValue, 0, "成交值", 10)                                                                     \
  FIELD(c, int32_t, Deals, 0, "成交筆", 7)                                                                           \
  FIELD(c, int32_t, BidPrice, kNoPrice, "買進價", 9)                                                                 \
  FIELD(c, int32_t, AskPrice, kNoPrice, "賣出價", 9)                                                                 \
  FIELD(c, int32_t, BidVolume, 0, "委買量", 8)                                                                       \
  FIELD(c, int32_t, AskVolume, 0, "委賣量", 8)                                                                       \
  FIELD(c, int32_t, TurnOver, 0, "週轉率", 7)                                                                        \
  FIELD(c, int32_t, BSType, 0, "成交買賣別", 11)                                                                     \
  FIELD(c, int32_t, TradeTime, 0, "成交時間", 9)                                                                     \
  FIELD(c, int32_t, Pre_TradePrice, kNoPrice, "試撮價", 10)                                                          \
  FIELD(c, int64_t, Pre_TickVolume, 0, "試撮量", 9)                                                                  \
  KEY_ONLY(c, Others, "其他", 0)

#define VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                          \
  FIELD(c, int32_t, BestBidPrice1, kNoPrice, "最佳買進價1", 9)                                                       \
  FIELD(c, int32_t, BestBidPrice2, kNoPrice, "最佳買進價2", 9)                                                       \
  FIELD(c, int32_t, BestBidPrice3, kNoPrice, "最佳買進價3", 9)                                                       \
  FIELD(c, int32_t, BestBidPrice4, kNoPrice, "最佳買進價4", 9)                                                       \
  FIELD(c, int32_t, BestBidPrice5, kNoPrice, "最佳買進價5", 9)                                                       \
  FIELD(c, int32_t, BestBidVolume1, 0, "最佳買進量1", 8)                                                             \
  FIELD(c, int32_t, BestBidVolume2, 0, "最佳買進量2", 8)                                                             \
  FIELD(c, int32_t, BestBidVolume3, 0, "最佳買進量3", 8)                                                             \
  FIELD(c, int32_t, BestBidVolume4, 0, "最佳買進量4", 8)                                                             \
  FIELD(c, int32_t, BestBidVolume5, 0, "最佳買進量5", 8)                                                             \
  FIELD(c, int32_t, BestAskPrice1, kNoPrice, "最佳賣出價1", 9)                                                       \
  FIELD(c, int32_t, BestAskPrice2, kNoPrice, "最佳賣出價2", 9)                                                       \
  FIELD(c, int32_t, BestAskPrice3, kNoPrice, "最佳賣出價3", 9)                                                       \
  FIELD(c, int32_t, BestAskPrice4, kNoPrice, "最佳賣出價4", 9)                                                       \
  FIELD(c, int32_t, BestAskPrice5, kNoPrice, "最佳賣出價5", 9)                                                       \
  FIELD(c, int32_t, BestAskVolume1, 0, "最佳賣出量1", 8)                                                             \
  FIELD(c, int32_t, BestAskVolume2, 0, "最佳賣出量2", 8)                                                             \
  FIELD(c, int32_t, BestAskVolume3, 0, "最佳賣出量3", 8)                                                             \
  FIELD(c, int32_t, BestAskVolume4, 0, "最佳賣出量4", 8)                                                             \
  FIELD(c, int32_t, BestAskVolume5, 0, "最佳賣出量5", 8)

#define VESK_ASK_BID_PRICE_VOLUME_DATA_EX_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                             \
  NO_FIELD(c, int32_t, BestBidPrice1, kNoPrice, "最佳虛擬買進價1", 9)                                                \
  NO_FIELD(c, int32_t, BestBidVolume1, 0, "最佳虛擬買進量1", 8)                                                      \
  NO_FIELD(c, int32_t, BestAskPrice1, kNoPrice, "最佳虛擬賣出價1", 9)                                                \
  NO_FIELD(c, int32_t, BestAskVolume1, 0, "最佳虛擬賣出量1", 8)

#define VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                       \
  FIELD(c, int32_t, RefPrice, kNoPrice, "昨收價", 9)                                                                 \
  FIELD(c, int32_t, PrevVolume, 0, "昨收量", 8)                                                                      \
  FIELD(c, int32_t, PostMarketSessionVolume, 0, "盤後量", 8)                                                         \
  FIELD(c, int32_t, CeilingPrice, kNoPrice, "漲停價", 9)                                                             \
  FIELD(c, int32_t, FloorPrice, kNoPrice, "跌停價", 9)                                                               \
  FIELD(c, int32_t, OpenPrice, kNoPrice, "開盤價", 9)                                                                \
  NO_FIELD(c, int32_t, StockFlag, -1, "休市狀態", 9)                                                                 \
  NO_FIELD(c, int32_t, OpenTime, -1, "開盤時間", 9)                                                                  \
  NO_FIELD(c, int32_t, CloseTime, -1, "收盤時間", 9)

#define VESK_COMMODITY_WARNING_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                   \
  NO_FIELD(c, int32_t, StockWarning, 0, "交易所警示狀態", 0)                                                         \
  NO_FIELD(c, int32_t, SelfWarning, 0, "自定警示狀態", 0)                                                            \
  NO_FIELD(c, int32_t, IsStopMatching, 0, "停止撮合", 0)                                                             \
  NO_FIELD(c, int32_t, InstantPriceTrend, 0, "瞬間趨勢", 0)                                                          \
  NO_FIELD(c, int32_t, StopMatchingTime, 0, "停止暫停交易計時揭示", 8)                                               \
  NO_FIELD(c, int32_t, TradingState, -1, "盤中暫停/恢復交易", 0)                                                     \
  NO_FIELD(c, int32_t, TradingStateTime, 0, "狀態時間", 8)                                                           \
  FIELD(c, int32_t, ContractStatus, 0, "狀態", 8)                                                                    \
  FIELD(c, int32_t, PriceControlStatus, 0, "價穩", 8)                                                                \
  FIELD(c, int32_t, DpbExpandType, 0, "適用倍數", 10)                                                                \
  NO_FIELD(c, int32_t, DpbUDExpandType, 0, "放寬上下限型態", 10)                                                     \
  NO_FIELD(c, int32_t, DpbRange, 0, "放寬倍數", 0)                                                                   \
  NO_FIELD(c, int32_t, DpbUpRange, 0, "放寬上限倍數", 0)                                                             \
  NO_FIELD(c, int32_t, DpbDownRange, 0, "放寬上限倍數", 0)                                                           \
  NO_FIELD(c, int32_t, DpbStatusTime, -1, "價穩生效時間", 0)                                                         \
  NO_FIELD(c, int32_t, DpbExpandTime, -1, "放寬生效時間", 0)

#define VESK_FUTURES_PASSIVATE_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                   \
  FIELD(c, int32_t, Basis, kNoPrice, "價差", 9)                                                                      \
  FIELD(c, int32_t, SettlementPrice, kNoPrice, "結算價", 9)                                                          \
  NO_FIELD(c, int32_t, SettlementPriceDot, 0, "結算價小數位數", 0)                                                   \
  FIELD(c, int32_t, OpenInterest, 0, "未平倉量", 9)

#define VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                \
  FIELD(c, int32_t, TermHighPrice, kNoPrice, "該期最高價", 9)                                                        \
  FIELD(c, int32_t, TermLowPrice, kNoPrice, "該期最低價", 9)                                                         \
  FIELD(c, int32_t, AccBidOrders, 0, "買進累計委託筆數", 8)                                                          \
  FIELD(c, int32_t, AccBidVolume, 0, "總委買口數", 11)                                                               \
  FIELD(c, int32_t, AccAskOrders, 0, "賣出累計委託筆數", 8)                                                          \
  FIELD(c, int32_t, AccAskVolume, 0, "總委賣口數", 11)                                                               \
  FIELD(c, int32_t, AccBidDealOrders, 0, "買進累計成交筆數", 8)                                                      \
  FIELD(c, int32_t, AccAskDealOrders, 0, "賣出累計成交筆數", 8)

#define VESK_MARKET_ENTRUST_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                      \
  NO_FIELD(c, int32_t, DealOrders, 0, "總成交筆數", 8)                                                               \
  NO_FIELD(c, int32_t, DealVolumes, 0, "總成交張數", 8)                                                              \
  NO_FIELD(c, int32_t, BidOrders, 0, "委託買進筆數", 8)                                                              \
  NO_FIELD(c, int32_t, AskOrders, 0, "委託賣出筆數", 8)                                                              \
  NO_FIELD(c, int32_t, BidVolume, 0, "委託買進張數", 8)                                                              \
  NO_FIELD(c, int32_t, AskVolume, 0, "委託賣出張數", 8)                                                              \
  NO_FIELD(c, int32_t, CeilingBidOrders, 0, "總漲停委託買進筆數", 8)                                                 \
  NO_FIELD(c, int32_t, CeilingAskOrders, 0, "總漲停委託賣出筆數", 8)                                                 \
  NO_FIELD(c, int32_t, CeilingBidVolume, 0, "總漲停委託買進張數", 8)                                                 \
  NO_FIELD(c, int32_t, CeilingAskVolume, 0, "總漲停委託賣出張數", 8)                                                 \
  NO_FIELD(c, int32_t, FloorBidOrders, 0, "總跌停委託買進筆數", 8)                                                   \
  NO_FIELD(c, int32_t, FloorAskOrders, 0, "總跌停委託賣出筆數", 8)                                                   \
  NO_FIELD(c, int32_t, FloorBidVolume, 0, "總跌停委託買進張數", 8)                                                   \
  NO_FIELD(c, int32_t, FloorAskVolume, 0, "總跌停委託賣出張數", 8)

#define VESK_MARKET_FUND_ENTRUST_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                 \
  NO_FIELD(c, int32_t, DealOrders, 0, "總成交筆數", 8)                                                               \
  NO_FIELD(c, int32_t, DealVolumes, 0, "總成交張數", 8)                                                              \
  NO_FIELD(c, Int32x3, FundBidOrders, {}, "委託買進筆數", 8)                                                         \
  NO_FIELD(c, Int32x3, FundAskOrders, {}, "委託賣出筆數", 8)                                                         \
  NO_FIELD(c, Int32x3, FundBidVolume, {}, "委託買進張數", 8)                                                         \
  NO_FIELD(c, Int32x3, FundAskVolume, {}, "委託賣出張數", 8)                                                         \
  NO_FIELD(c, Int32x3, FundCeilingBidOrders, {}, "漲停委託買進筆數", 8)                                              \
  NO_FIELD(c, Int32x3, FundCeilingAskOrders, {}, "漲停委託賣出筆數", 8)                                              \
  NO_FIELD(c, Int32x3, FundCeilingBidVolume, {}, "漲停委託買進張數", 8)                                              \
  NO_FIELD(c, Int32x3, FundCeilingAskVolume, {}, "漲停委託賣出張數", 8)                                              \
  NO_FIELD(c, Int32x3, FundFloorBidOrders, {}, "跌停委託買進筆數", 8)                                                \
  NO_FIELD(c, Int32x3, FundFloorAskOrders, {}, "跌停委託賣出筆數", 8)                                                \
  NO_FIELD(c, Int32x3, FundFloorBidVolume, {}, "跌停委託買進張數", 8)                                                \
  NO_FIELD(c, Int32x3, FundFloorAskVolume, {}, "跌停委託賣出張數", 8)                                                \
  NO_FIELD(c, Int32x3, NetBidOrders, {}, "委託淨買進筆數", 8)                                                        \
  NO_FIELD(c, Int32x3, NetAskOrders, {}, "委託淨賣出筆數", 8)                                                        \
  NO_FIELD(c, Int32x3, NetBidVolume, {}, "委託淨買進張數", 8)                                                        \
  NO_FIELD(c, Int32x3, NetAskVolume, {}, "委託淨賣出張數", 8)

#define VESK_MARKET_POST_TRADE_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                   \
  NO_FIELD(c, int64_t, PostTradeValue, 0, "盤後定價總成交值", 10)                                                    \
  NO_FIELD(c, int32_t, PostTradeVolume, 0, "盤後定價成交張數", 8)                                                    \
  NO_FIELD(c, int32_t, PostTradeOrders, 0, "盤後定價成交筆數", 8)

#define VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                \
  NO_FIELD(c, int32_t, NonDealCount, 0, "未成交家數", 6)                                                             \
  NO_FIELD(c, int32_t, CeilingCount, 0, "漲停家數", 6)                                                               \
  NO_FIELD(c, int32_t, RisesCount, 0, "上漲家數", 6)                                                                 \
  NO_FIELD(c, int32_t, UnChgCount, 0, "平盤家數", 6)                                                                 \
  NO_FIELD(c, int32_t, FallsCount, 0, "下跌家數", 6)                                                                 \
  NO_FIELD(c, int32_t, FloorCount, 0, "跌停家數", 6)

#define VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                          \
  FIELD(c, int32_t, TheoreticalPrice, kNoPrice, "理論價(期)", 11)

#define VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                           \
  FIELD(c, int32_t, ImpliedVolatility, 0, "隱波率", 10)                                                              \
  FIELD(c, int32_t, TheoreticalPrice, kNoPrice, "理論價", 16)                                                        \
  FIELD(c, int32_t, DeviationPrice, kNoPrice, "理論價差", 10)                                                        \
  FIELD(c, int32_t, Delta, 0, "Delta", 12)                                                                           \
  FIELD(c, int32_t, Gamma, 0, "Gamma", 16)                                                                           \
  FIELD(c, int32_t, Theta, 0, "Theta", 16)                                                                           \
  FIELD(c, int32_t, Vega, 0, "Vega", 16)                                                                             \
  FIELD(c, int32_t, Rho, 0, "Rho", 16)                                                                               \
  FIELD(c, int32_t, TargetVolatility, 0, "標的波動率", 16)                                                           \
  NO_FIELD(c, int32_t, TargetAvgReturn, 0, "標的平均報酬率", 16)                                                     \
  FIELD(c, int32_t, Margin, 0, "保證金", 16)                                                                         \
  FIELD(c, int32_t, Premium, 0, "權利金", 16)                                                                        \
  FIELD(c, int32_t, EmbeddedValue, kNoPrice, "隱含價值", 16)                                                         \
  FIELD(c, int32_t, TimeValue, kNoPrice, "時間價值", 16)                                                             \
  FIELD(c, int32_t, Compose, 0, "合成%s", 16)                                                                        \
  FIELD(c, int32_t, ArbitrageSpread, 0, "%s套利價差", 20)                                                            \
  FIELD(c, int32_t, OptionEvaluate, 0, "評價", 6)                                                                    \
  FIELD(c, int32_t, RealLeverage, 0, "實質槓桿", 10)                                                                 \
  FIELD(c, int32_t, BidPriceIV, 0, "買價波動率", 10)                                                                 \
  FIELD(c, int32_t, AskPriceIV, 0, "賣價波動率", 10)

#define VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                               \
  NO_FIELD(c, int32_t, ForeIndicatorStatus, 3, "領先指標狀態", 0)                                                    \
  FIELD(c, int32_t, ForeIndicator, 0, "領先指標", 8)                                                                 \
  NO_FIELD(c, int32_t, DiffForeIndicatorStatus, 3, "領先指標差狀態", 0)                                              \
  FIELD(c, int32_t, DiffForeIndicator, 0, "領先指標差", 8)                                                           \
  FIELD(c, int32_t, ForeIndicatorValue, 0, "領先指標成交量", 8)                                                      \
  FIELD(c, int32_t, ForeIndicatorIndex, kNoPrice, "領先指標指數", 8)

#define VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                                 \
  FIELD(c, int32_t, OLSTime, 0, "零股撮合時間", 12)                                                                  \
  FIELD(c, int32_t, OLSLastPrice, kNoPrice, "零股成交價格", 12)                                                      \
  FIELD(c, int32_t, OLSTradeVolume, 0, "零股成交股數", 12)                                                           \
  FIELD(c, int32_t, OLSBidPrice, kNoPrice, "零股買進價", 10)                                                         \
  FIELD(c, int32_t, OLSAskPrice, kNoPrice, "零股賣出價", 10)                                                         \
  FIELD(c, int32_t, OLSPostMarketVolume, 0, "盤後量", 8)                                                             \
  FIELD(c, int32_t, OLSPostBidVolume, 0, "盤後委買量", 10)                                                           \
  FIELD(c, int32_t, OLSPostAskVolume, 0, "盤後委賣量", 10)

// The market's order-book and trade totals, as its entries and its order-book series keep them.
#define VESK_MARKET_ORDER_BOOK_COLUMNS(ROW, c)                                                                       \
  ROW(c, int32_t, BidVolume, 0, "委託買進張數", 6)                                                                   \
  ROW(c, int32_t, BidOrders, 0, "委託買進筆數", 6)                                                                   \
  ROW(c, int32_t, AskVolume, 0, "委託賣出張數", 6)                                                                   \
  ROW(c, int32_t, AskOrders, 0, "委託賣出筆數", 6)                                                                   \
  ROW(c, int32_t, TickVolume, 0, "成交張數", 6)                                                                      \
  ROW(c, int32_t, TradeOrders, 0, "成交筆數", 6)
#define VESK_MARKET_TRADE_TOTAL_COLUMNS(ROW, c)                                                                      \
  ROW(c, int32_t, Index, 0, "加權指數", 6)                                                                           \
  ROW(c, int32_t, TradeValue, 0, "總值", 6)                                                                          \
  ROW(c, int32_t, TradeVolume, 0, "累計成交張數數", 6)

// The two market entries keep the element form's keys ("<record>.Element.<member>") and store their
// orders before their volumes. The message flag is announced as a column but neither keyed nor stored.
#define VESK_MARKET_ENTRUST_COMMON_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                               \
  NO_FIELD(c, int32_t, Time, 0, "時間", 9)                                                                           \
  VESK_MARKET_ORDER_BOOK_COLUMNS(NO_FIELD, c)                                                                        \
  VESK_MARKET_TRADE_TOTAL_COLUMNS(NO_FIELD, c)                                                                       \
  UNKEYED(c, int32_t, MessageFlag, 0, 20)
#define VESK_MARKET_ENTRUST_COMMON_DATA_STORED(STORED, c)                                                            \
  STORED(c, Time) STORED(c, BidOrders) STORED(c, AskOrders) STORED(c, BidVolume) STORED(c, AskVolume)                \
  STORED(c, TickVolume) STORED(c, TradeOrders) STORED(c, Index) STORED(c, TradeValue) STORED(c, TradeVolume)

#define VESK_MARKET_BID_ASK_COMMON_DATA_COLUMNS(FIELD, NO_FIELD, KEY_ONLY, UNKEYED, c)                               \
  VESK_MARKET_ORDER_BOOK_COLUMNS(NO_FIELD, c)                                                                        \
  NO_FIELD(c, int32_t, PredictValue, 0, "預估值", 6)
#define VESK_MARKET_BID_ASK_COMMON_DATA_STORED(STORED, c)                                                            \
  STORED(c, BidOrders) STORED(c, AskOrders) STORED(c, BidVolume) STORED(c, AskVolume) STORED(c, TickVolume)          \
  STORED(c, TradeOrders) STORED(c, PredictValue)
