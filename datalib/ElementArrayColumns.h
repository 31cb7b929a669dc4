// The columns of the five element-array records, two lists per record in column order: the record's
// own (its head words and the key of its elements) and its element's. The members, the stored head
// and elements, the empty values, the column numbers and the catalogue are made from these lists.
//
// A record's list takes three row macros and a context argument:
//   WORD(c, member, initial, caption, width)      a stored 32-bit head word
//   UNSTORED(c, member, initial, caption, width)  a keyed 32-bit member that is not stored
//   ELEMENTS(c)                                   the key of the elements, "<record>.Element"
// An element's list takes two:
//   COLUMN(c, type, member, initial, caption, width)  a stored, keyed column
//   UNKEYED(c, type, member, initial, width)          a column with a width but no key, not stored
// The element's members lie in list order; its unkeyed columns are numbered after the keyed ones.
#pragma once

#include <cstdint>

#include "SnapshotColumns.h"

#define VESK_WORD_MEMBER(c, member, initial, ...) int32_t member = initial;
#define VESK_WORD_NUMBER(c, member, ...) member,
#define VESK_ELEMENTS_NUMBER(c) Element,
#define VESK_ELEMENT_MEMBER(c, type, member, ...) type member;
#define VESK_ELEMENT_NUMBER(c, type, member, ...) member,
#define VESK_ELEMENT_BYTES(c, type, ...) +int32_t(sizeof(type))

// Inside an element-array record class: its head members and their column numbers (Column::Size).
#define VESK_ARRAY_RECORD_COLUMNS(LIST)                                                                              \
  LIST(VESK_WORD_MEMBER, VESK_WORD_MEMBER, VESK_COLUMN_NONE, ~)                                                      \
  struct Column {                                                                                                    \
    enum : int32_t { LIST(VESK_WORD_NUMBER, VESK_WORD_NUMBER, VESK_ELEMENTS_NUMBER, ~) kCount };                     \
  };

// Inside an element type, after its element mask: its members, their column numbers and the bytes
// of one stored element (the mask and the keyed columns).
#define VESK_ELEMENT_COLUMNS(LIST)                                                                                   \
  LIST(VESK_ELEMENT_MEMBER, VESK_ELEMENT_MEMBER, ~)                                                                  \
  struct Column {                                                                                                    \
    enum : int32_t {                                                                                                 \
      LIST(VESK_ELEMENT_NUMBER, VESK_COLUMN_NONE, ~) LIST(VESK_COLUMN_NONE, VESK_ELEMENT_NUMBER, ~) kCount           \
    };                                                                                                               \
  };                                                                                                                 \
  static constexpr int32_t kStoredBytes = int32_t(sizeof(uint32_t)) LIST(VESK_ELEMENT_BYTES, VESK_COLUMN_NONE, ~);

// Group 10: the day's trade ticks. The sub-second part lies after the change in memory but is
// numbered after the keyed columns.
#define VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_COLUMNS(WORD, UNSTORED, ELEMENTS, c)                                   \
  WORD(c, DummyDataFlag, 0, "資料旗標", 0)                                                                           \
  WORD(c, Size, 0, "存放資料筆數", 0)                                                                                \
  WORD(c, HighPrice, kNoPrice, "最高價", 9)                                                                          \
  WORD(c, LowPrice, kNoPrice, "最低價", 9)                                                                           \
  WORD(c, CeilingPrice, kNoPrice, "漲停價", 9)                                                                       \
  WORD(c, FloorPrice, kNoPrice, "跌停價", 9)                                                                         \
  ELEMENTS(c)

#define VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_ELEMENT_COLUMNS(COLUMN, UNKEYED, c)                                    \
  COLUMN(c, int32_t, Time, -1, "時間", 9)                                                                            \
  COLUMN(c, int32_t, BidPrice, kNoPrice, "買進價", 9)                                                                \
  COLUMN(c, int32_t, AskPrice, kNoPrice, "賣出價", 9)                                                                \
  COLUMN(c, int32_t, TradePrice, kNoPrice, "成交價", 9)                                                              \
  COLUMN(c, int32_t, DiffPrice, 0, "漲跌價", 9)                                                                      \
  UNKEYED(c, int32_t, SubSecond, 0, 10)                                                                              \
  COLUMN(c, int64_t, TickVolume, 0, "瞬量", 8)                                                                       \
  COLUMN(c, int64_t, TradeVolume, 0, "累計成交量", 8)                                                                \
  COLUMN(c, int64_t, InnerVolume, 0, "累計內盤量", 8)                                                                \
  COLUMN(c, int64_t, OuterVolume, 0, "累計外盤量", 8)                                                                \
  COLUMN(c, int64_t, NonConfirmVolume, 0, "累計非內外盤量", 8)                                                       \
  COLUMN(c, int32_t, VolumeStatus, 0, "內外盤狀態", 0)                                                               \
  COLUMN(c, int32_t, PriceStatus, 0, "價格狀態", 0)

// Group 11: a market's minute history. The estimate is keyed but not stored.
#define VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_COLUMNS(WORD, UNSTORED, ELEMENTS, c)                                   \
  WORD(c, DummyDataFlag, 0, "資料旗標", 0)                                                                           \
  WORD(c, Size, 0, "存放資料筆數", 0)                                                                                \
  WORD(c, HighPrice, kNoPrice, "最高價", 9)                                                                          \
  WORD(c, LowPrice, kNoPrice, "最低價", 9)                                                                           \
  UNSTORED(c, PredictValue, 0, "預估量", 9)                                                                          \
  ELEMENTS(c)

#define VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_ELEMENT_COLUMNS(COLUMN, UNKEYED, c)                                    \
  COLUMN(c, int32_t, Time, -1, "時間", 9)                                                                            \
  COLUMN(c, int32_t, Index, kNoPrice, "指數", 9)                                                                     \
  COLUMN(c, int32_t, Deals, 0, "成交筆數", 8)                                                                        \
  COLUMN(c, int64_t, TradeValue, 0, "成交值", 10)                                                                    \
  COLUMN(c, int32_t, TradeVolume, 0, "累計成交量", 8)                                                                \
  COLUMN(c, int32_t, PriceStatus, 0, "價格狀態", 0)                                                                  \
  COLUMN(c, int32_t, InnerVolume, 0, "內盤量", 8)                                                                    \
  COLUMN(c, int32_t, OuterVolume, 0, "外盤量", 8)                                                                    \
  COLUMN(c, int32_t, NonConfirmVolume, 0, "非內外盤量", 8)                                                           \
  COLUMN(c, int32_t, InnerCount, 0, "內盤家數", 7)                                                                   \
  COLUMN(c, int32_t, OuterCount, 0, "外盤家數", 7)                                                                   \
  COLUMN(c, int32_t, BidVolume, 0, "買進張數", 8)                                                                    \
  COLUMN(c, int32_t, AskVolume, 0, "賣出張數", 8)                                                                    \
  COLUMN(c, int32_t, BidOrders, 0, "買進筆數", 8)                                                                    \
  COLUMN(c, int32_t, AskOrders, 0, "賣出筆數", 8)

// Group 12: a sector's leading-indicator history.
#define VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_COLUMNS(WORD, UNSTORED, ELEMENTS, c)                                 \
  WORD(c, Size, 0, "數量", 0)                                                                                        \
  WORD(c, HighDiffForeIndicator, 0, "最大領先指標差", 9)                                                             \
  WORD(c, LowDiffForeIndicator, 0, "最小領先指標差", 9)                                                              \
  WORD(c, HighForeIndicatorValue, 0, "最大領先指標成交值", 9)                                                        \
  ELEMENTS(c)

#define VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_ELEMENT_COLUMNS(COLUMN, UNKEYED, c)                                  \
  COLUMN(c, int32_t, Time, -1, "時間", 9)                                                                            \
  COLUMN(c, int32_t, DiffForeIndicator, kNoPrice, "領先指標差", 9)                                                   \
  COLUMN(c, int32_t, ForeIndicatorValue, 0, "領先指標成交值", 9)

// Group 18: a market's up/down counts.
#define VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_COLUMNS(WORD, UNSTORED, ELEMENTS, c)                             \
  WORD(c, DummyDataFlag, 0, "資料旗標", 0)                                                                           \
  WORD(c, Size, 0, "存放資料筆數", 0)                                                                                \
  ELEMENTS(c)

#define VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_ELEMENT_COLUMNS(COLUMN, UNKEYED, c)                              \
  COLUMN(c, int32_t, Time, -1, "時間", 9)                                                                            \
  COLUMN(c, int32_t, NonDealCount, 0, "未成交家數", 6)                                                               \
  COLUMN(c, int32_t, CeilingCount, 0, "漲停家數", 6)                                                                 \
  COLUMN(c, int32_t, RisesCount, 0, "上漲家數", 6)                                                                   \
  COLUMN(c, int32_t, UnChgCount, 0, "平盤家數", 6)                                                                   \
  COLUMN(c, int32_t, FallsCount, 0, "下跌家數", 6)                                                                   \
  COLUMN(c, int32_t, FloorCount, 0, "跌停家數", 6)

// Group 19: a market's order-book totals through the day. The message flag is not stored.
#define VESK_MARKET_ENTRUST_FULL_DATA_COLUMNS(WORD, UNSTORED, ELEMENTS, c)                                           \
  WORD(c, DummyDataFlag, 0, "資料旗標", 0)                                                                           \
  WORD(c, Size, 0, "存放資料筆數", 0)                                                                                \
  ELEMENTS(c)

#define VESK_MARKET_ENTRUST_FULL_DATA_ELEMENT_COLUMNS(COLUMN, UNKEYED, c)                                            \
  COLUMN(c, int32_t, Time, -1, "時間", 9)                                                                            \
  VESK_MARKET_ORDER_BOOK_COLUMNS(COLUMN, c)                                                                          \
  VESK_MARKET_TRADE_TOTAL_COLUMNS(COLUMN, c)                                                                         \
  UNKEYED(c, int32_t, MessageFlag, 0, 19)
