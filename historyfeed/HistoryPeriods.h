// The history types (a bar period, or a statistics or dividend series) and what each one
// implies: the store class that holds it, its bar length when bars are built from ticks, the
// query kind sent to the query server, and the mappings between price, statistics and
// restored-price types. Constant tables; any thread.
#pragma once

#include <cstdint>

enum EStdHistory : int32_t {
  Std1Min = 0,
  Std5Min = 1,
  Std10Min = 2,
  Std15Min = 3,
  Std20Min = 4,
  Std30Min = 5,
  Std60Min = 6,
  StdDay = 7,
  StdWeek = 8,
  StdMonth = 9,
  StdMarDay = 10,
  StdMarWeek = 11,
  StdMarMonth = 12,
  StdLegalDay = 13,
  StdLegalWeek = 14,
  StdLegalMonth = 15,
  StdDividend = 16,
  StdStatReserved = 17,
  StdMarNone = 18,
  StdRecoverDay = 19,
  StdRecoverWeek = 20,
  StdRecoverMonth = 21,
  StdMarRecoverDay = 22,
  StdMarRecoverWeek = 23,
  StdMarRecoverMonth = 24,
  StdHistoryNone = 25,  // no kind
};

namespace HistoryPeriod {

enum EStoreKind : int32_t {
  StoreNone = 0,
  StoreKBars = 1,       // CTAHistoryDataMemory
  StoreStatistics = 2,  // CMarStockHistoryDataMemory
  StoreDividends = 3,   // CDividendDataMemory
};

constexpr int32_t kInvalidQueryKind = 65535;

bool IsHistoryType(int32_t type);
bool IsPriceType(int32_t type);
bool IsStatisticsType(int32_t type);
bool IsMinuteType(int32_t type);
EStoreKind GetStoreKind(int32_t type);
// Bar length in minutes when bars are built from ticks; 0 for the kinds without bars.
int32_t GetPeriodMinutes(int32_t type);
int32_t GetQueryKind(int32_t type);

// Price type <-> statistics type (its own inverse); anything else gives StdMarNone.
EStdHistory QueryMarByTickType(int32_t type);
EStdHistory QueryTickByMarType(int32_t type);
// Day, week and month to their restored-price types when the switch is on.
EStdHistory QueryTAtoRecoverType(int32_t type, int restore);
EStdHistory QueryRecovertoTAType(int32_t type);

}  // namespace HistoryPeriod
