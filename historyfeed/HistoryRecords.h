// The history records as the query server lays them out: one K bar (_StTa), one row of margin,
// short-sale or institutional statistics (_MarSt), one dividend event (_Divids), and the
// real-time summary of a commodity (sRealTimeInfo). Packed, 1-byte aligned, little-endian; they
// hold no pointers and are copied as plain bytes. Dates carry the Republic of China year.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct _StTa {
  uint8_t year;  // Republic of China year (Gregorian - 1911)
  uint8_t month;
  uint8_t day;
  uint8_t hour;  // 0 in day, week and month bars
  uint8_t minute;
  int32_t open;
  int32_t high;
  int32_t low;
  int32_t close;
  int64_t volume;  // the traded value for the index markets
  int32_t change;
  int32_t openInterest;
  int32_t basis;
  uint8_t tail;
};

struct _MarSt {
  uint8_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  int32_t marginBalance;
  int32_t marginBuy;
  int32_t marginSell;
  int32_t marketMargin17;
  int32_t marketMargin21;
  int32_t marketMargin25;
  int32_t shortBalance;
  int32_t shortBuy;
  int32_t shortSell;
  int32_t shortStockRepay;
  int32_t marginCashRepay;
  int32_t marketStat49;
  int32_t dayTradeVolume;
  int32_t marketStat57;
  int32_t reserved61;
  int32_t foreignHolding;
  int32_t foreignNet;
  int32_t trustNet;
  int32_t dealerNet;
  int32_t institutionalNet;
  int32_t stockStat85;
  uint16_t marginUsage;
  uint16_t shortUsage;
  int32_t trustHolding;
  int32_t dealerHolding;
  int32_t stockStat101;
  int32_t legalForeignBuy;
  int32_t legalForeignSell;
  int32_t legalForeignNet;
  int32_t legalTrust117;
  int32_t legalTrust121;
  int32_t legalTrustNet;
  int32_t legalDealer129;
  int32_t legalDealer133;
  int32_t legalDealerNet;
  int32_t foreignBuy;
  int32_t foreignSell;
  uint16_t brokerBuyCount;
  uint16_t brokerSellCount;
  uint16_t marginMaintenance;
  uint8_t rowFlag;
  uint8_t reserved156[5];
};

struct _Divids {
  uint8_t kind;
  int32_t date;  // Gregorian YYYYMMDD
  int32_t value;
};

#pragma pack(pop)

// 18 signed 32-bit words; see MakeRealTimeInfo for the initial values.
struct sRealTimeInfo {
  int32_t open;
  int32_t high;
  int32_t low;
  int32_t close;
  int32_t openState;
  int32_t highState;
  int32_t lowState;
  int32_t closeState;
  int32_t reference;
  int32_t auxAmount;
  int32_t volume;
  uint32_t tradeValueLow;
  uint32_t tradeValueHigh;
  uint32_t commodityId;
  int32_t marketType;
  int32_t marketDate;
  int32_t openInterest;
  int32_t basis;
};

static_assert(sizeof(_StTa) == 42);
static_assert(sizeof(_MarSt) == 161);
static_assert(sizeof(_Divids) == 9);
static_assert(sizeof(sRealTimeInfo) == 72);
static_assert(offsetof(_MarSt, marginUsage) == 89 && offsetof(_MarSt, legalForeignBuy) == 105 &&
              offsetof(_MarSt, foreignBuy) == 141 && offsetof(_MarSt, rowFlag) == 155);

// How a delivery is merged into a store.
enum EnMergeType : int32_t {
  MergeHistory = 0,
  MergeRealTime = 1,
};

namespace HistoryRecord {

constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001u);
constexpr uint32_t kNoCommodity = 0xFFFFFFFFu;
constexpr int kRocYearOffset = 1911;

// The summary before anything is known: no prices, states 2, no commodity.
sRealTimeInfo MakeRealTimeInfo();
// The text "%d%02d%02d" of the three numbers read back as an integer (110, 7, 26 -> 1100726).
int32_t DateNumber(int year, int month, int day);
// The date number of a record's first three bytes.
int32_t DateNumberOf(const _StTa& bar);
// Both time stamps' five bytes equal.
bool SameTimeStamp(const _StTa& a, const _StTa& b);
// Moves a record's date by whole days on the Gregorian calendar (the year byte stays a
// Republic of China year); false, leaving it alone, when the date is no calendar date or the
// result leaves the byte's range.
bool StepRecordDate(_StTa& bar, int days);

}  // namespace HistoryRecord
