#include "HistoryPeriods.h"

namespace HistoryPeriod {

namespace {

struct SHistoryTypeRow {
  EStoreKind store;
  int32_t minutes;
  int32_t queryKind;
};

constexpr SHistoryTypeRow kHistoryTypeRows[25] = {
    {StoreKBars, 1, 30},         {StoreKBars, 5, 9},          {StoreKBars, 10, 10},
    {StoreKBars, 15, 11},        {StoreKBars, 20, 12},        {StoreKBars, 30, 13},
    {StoreKBars, 60, 14},        {StoreKBars, 1440, 15},      {StoreKBars, 1440, 16},
    {StoreKBars, 1440, 17},      {StoreStatistics, 1440, 31}, {StoreStatistics, 1440, 32},
    {StoreStatistics, 1440, 33}, {StoreStatistics, 0, 24},    {StoreStatistics, 0, 25},
    {StoreStatistics, 0, 26},    {StoreDividends, 0, 50},     {StoreStatistics, 0, 51},
    {StoreStatistics, 0, 52},    {StoreKBars, 1440, 34},      {StoreKBars, 1440, 35},
    {StoreKBars, 1440, 36},      {StoreStatistics, 1440, 31}, {StoreStatistics, 1440, 32},
    {StoreStatistics, 1440, 33},
};

}  // namespace

bool IsHistoryType(int32_t type) { return type >= 0 && type <= 24; }
bool IsPriceType(int32_t type) { return IsHistoryType(type) && kHistoryTypeRows[type].store == StoreKBars; }
bool IsStatisticsType(int32_t type) { return IsHistoryType(type) && kHistoryTypeRows[type].store == StoreStatistics; }
bool IsMinuteType(int32_t type) { return type >= Std1Min && type <= Std60Min; }
EStoreKind GetStoreKind(int32_t type) { return IsHistoryType(type) ? kHistoryTypeRows[type].store : StoreNone; }
int32_t GetPeriodMinutes(int32_t type) { return IsHistoryType(type) ? kHistoryTypeRows[type].minutes : 0; }
int32_t GetQueryKind(int32_t type) { return IsHistoryType(type) ? kHistoryTypeRows[type].queryKind : kInvalidQueryKind; }

EStdHistory QueryMarByTickType(int32_t type) {
  switch (type) {
    case StdDay: return StdMarDay;
    case StdWeek: return StdMarWeek;
    case StdMonth: return StdMarMonth;
    case StdMarDay: return StdDay;
    case StdMarWeek: return StdWeek;
    case StdMarMonth: return StdMonth;
    case StdRecoverDay: return StdMarRecoverDay;
    case StdRecoverWeek: return StdMarRecoverWeek;
    case StdRecoverMonth: return StdMarRecoverMonth;
    case StdMarRecoverDay: return StdRecoverDay;
    case StdMarRecoverWeek: return StdRecoverWeek;
    case StdMarRecoverMonth: return StdRecoverMonth;
    default: return StdMarNone;
  }
}

EStdHistory QueryTickByMarType(int32_t type) { return QueryMarByTickType(type); }

EStdHistory QueryTAtoRecoverType(int32_t type, int restore) {
  if (restore) {
    if (type == StdDay) return StdRecoverDay;
    if (type == StdWeek) return StdRecoverWeek;
    if (type == StdMonth) return StdRecoverMonth;
  }
  return static_cast<EStdHistory>(type);
}

EStdHistory QueryRecovertoTAType(int32_t type) {
  if (type == StdRecoverDay) return StdDay;
  if (type == StdRecoverWeek) return StdWeek;
  if (type == StdRecoverMonth) return StdMonth;
  return static_cast<EStdHistory>(type);
}

}  // namespace HistoryPeriod
