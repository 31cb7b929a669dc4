#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CDividendDataMemory.h"
#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"

// Fields of the packed records are checked as values (unary +): no reference may bind to them.
namespace {

_StTa BarWithClose(int32_t close) {
  _StTa bar{};
  bar.year = 110;
  bar.month = 7;
  bar.day = 26;
  bar.close = close;
  return bar;
}

_MarSt Row(int day, int32_t marginBalance) {
  _MarSt row{};
  row.year = 110;
  row.month = 7;
  row.day = static_cast<uint8_t>(day);
  row.marginBalance = marginBalance;
  return row;
}

const unsigned char* Bytes(const void* p) { return static_cast<const unsigned char*>(p); }

TEST(HistoryStoreBase, FreshStoreDefaults) {
  CTAHistoryDataMemory store;
  EXPECT_EQ(store.GetCommodityKey(), 0xFFFFFFFFu);
  EXPECT_EQ(store.GetRegisterType(), StdHistoryNone);
  EXPECT_EQ(store.GetHistoryType(), 0);
  EXPECT_EQ(store.GetHistoryDataReady(), 0);
  const sRealTimeInfo info = store.GetRealTimeInfo();
  for (int32_t price : {info.open, info.high, info.low, info.close, info.reference})
    EXPECT_EQ(price, static_cast<int32_t>(0x80000001u));
  for (int32_t state : {info.openState, info.highState, info.lowState, info.closeState}) EXPECT_EQ(state, 2);
  EXPECT_EQ(info.commodityId, 0xFFFFFFFFu);
  EXPECT_EQ(+info.volume, 0);
  EXPECT_EQ(store.GetT1RealTimeInfo().commodityId, 0xFFFFFFFFu);
}

TEST(HistoryStoreBase, HistoryCountAndTwinBars) {
  CTAHistoryDataMemory store;
  store.SetHistoryKCount({BarWithClose(100), BarWithClose(104)});
  EXPECT_EQ(store.GetHistoryKCount(), 2);
  EXPECT_EQ(+store.GetLastHistoryK().close, 104);
  store.SetHistoryKCount({});
  EXPECT_EQ(store.GetHistoryKCount(), 0);
  EXPECT_EQ(+store.GetLastHistoryK().close, 104);

  store.SetPeriod2TickMAP(Std1Min, {BarWithClose(100), BarWithClose(105)});
  ASSERT_EQ(store.GetPeriod2TickMAP().size(), 1u);
  EXPECT_EQ(+store.GetPeriod2TickMAP().at(Std1Min).back().change, 5);
  store.SetPeriod2TickMAP(Std1Min, {BarWithClose(90)});
  ASSERT_EQ(store.GetPeriod2TickMAP().size(), 1u);
  EXPECT_EQ(store.GetPeriod2TickMAP().at(Std1Min).size(), 1u);
  store.SetPeriod2TickMAP(Std1Min, {});
  EXPECT_TRUE(store.GetPeriod2TickMAP().at(Std1Min).empty());
}

TEST(HistoryStoreBase, RunTimeClasses) {
  CTAHistoryDataMemory bars;
  CMarStockHistoryDataMemory statistics;
  CDividendDataMemory dividends;
  EXPECT_STREQ(bars.GetRuntimeClass()->m_lpszClassName, "CTAHistoryDataMemory");
  EXPECT_STREQ(statistics.GetRuntimeClass()->m_lpszClassName, "CMarStockHistoryDataMemory");
  EXPECT_STREQ(dividends.GetRuntimeClass()->m_lpszClassName, "CDividendDataMemory");
  EXPECT_TRUE(bars.IsKindOf(RUNTIME_CLASS(CBaseDataMemory)));
  EXPECT_FALSE(statistics.IsKindOf(RUNTIME_CLASS(CTAHistoryDataMemory)));
  EXPECT_STREQ(RUNTIME_CLASS(CBaseDataMemory)->m_pfnGetBaseClass()->m_lpszClassName, "CObject");
}

TEST(HistoryStatisticsStore, MarginAndInstitutionalRowsAreSeparate) {
  CMarStockHistoryDataMemory store;
  const _MarSt legal[2] = {Row(1, 7), Row(2, 8)};
  store.InsertDataToStack3Legal(Bytes(legal), 2, MergeHistory);
  EXPECT_EQ(store.GetDataCount(), 0u);
  EXPECT_EQ(store.IsDataAlreadyPrepared(), 0);
  EXPECT_EQ(store.GetDataCount3Legal(), 2u);
  EXPECT_EQ(store.IsDataAlreadyPrepared3Legal(), 1);

  const _MarSt five[5] = {Row(1, 1), Row(2, 2), Row(3, 3), Row(4, 4), Row(5, 5)};
  const _MarSt three[3] = {Row(6, 6), Row(7, 7), Row(8, 8)};
  store.InsertDataToStack(Bytes(five), 5, MergeHistory, 0);
  store.InsertDataToStack(Bytes(three), 3, MergeRealTime, 0);
  ASSERT_EQ(store.GetDataCount(), 3u);
  EXPECT_EQ(+store.GetHistoryData(0)->marginBalance, 6);
  EXPECT_EQ(store.GetHistoryData(3), nullptr);
  EXPECT_EQ(+store.GetHistoryData3Legal(1)->marginBalance, 8);
  EXPECT_EQ(store.GetHistoryData3Legal(2), nullptr);

  store.SetHistoryDataReady(1);
  store.ClearContainer();
  EXPECT_EQ(store.GetDataCount(), 0u);
  EXPECT_EQ(store.GetHistoryDataReady(), 1);
  EXPECT_EQ(store.GetDataCount3Legal(), 2u);
  store.ClearContainer3Legal();
  EXPECT_EQ(store.GetDataCount3Legal(), 0u);

  store.SynchronizeMarData({Row(9, 9)}, 2);
  EXPECT_EQ(store.GetDataCount3Legal(), 1u);
  EXPECT_EQ(store.GetDataCount(), 0u);
  store.SynchronizeMarData({Row(9, 9), Row(10, 10)}, 1);
  EXPECT_EQ(store.GetDataCount(), 2u);
  store.InsertDataToStack(Bytes(five), 0, MergeHistory, 0);
  EXPECT_EQ(store.GetDataCount(), 0u);
}

TEST(HistoryDividendStore, EventsAndCount) {
  CDividendDataMemory store;
  const unsigned char raw[18] = {1, 0x1A, 0xD8, 0x34, 0x01, 0x64, 0, 0, 0,   // 20240410, 100
                                 2, 0x1B, 0xD8, 0x34, 0x01, 0xFF, 0xFF, 0xFF, 0xFF};
  store.InsertDataToStack(raw, 2, MergeHistory, 0);
  ASSERT_EQ(store.GetDataCount(), 2u);
  EXPECT_EQ(store.IsDataAlreadyPrepared(), 1);
  EXPECT_EQ(+store.GetDividendData(0)->kind, 1);
  EXPECT_EQ(+store.GetDividendData(0)->date, 20240410);
  EXPECT_EQ(+store.GetDividendData(0)->value, 100);
  EXPECT_EQ(+store.GetDividendData(1)->value, -1);
  EXPECT_EQ(store.GetDividendData(2), nullptr);
  store.InsertDataToStack3Legal(raw, 1, MergeHistory);
  EXPECT_EQ(store.GetDataCount(), 2u);
  store.ClearContainer();
  EXPECT_EQ(store.GetDataCount(), 0u);
  EXPECT_EQ(store.IsDataAlreadyPrepared(), 0);
  EXPECT_EQ(store.GetDividCount(), 2);
}

}  // namespace
