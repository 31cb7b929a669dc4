#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "ElementArrayData.h"
#include "RecordHeap.h"
#include "SnapshotData.h"
#include "platform/Heap.h"
#include "services/VeskDataGroupHelper.h"

using namespace VeskDataGroup;

TEST(DataRecordMask, SetUpdateMaskListsBitsAndIgnoresZero) {
  CMarketPriceStatusCount record;
  EXPECT_EQ(record.UpdateMaskEmpty(), 1);
  EXPECT_EQ(record.SetUpdateMask(0x5), 1);
  ASSERT_EQ(record.UpdateMaskSize(), 2);
  EXPECT_EQ(record.UpdateMaskAt(0), 0);
  EXPECT_EQ(record.UpdateMaskAt(1), 2);
  EXPECT_EQ(record.SetUpdateMask(0), 0);
  EXPECT_EQ(record.UpdateMaskSize(), 2);
  EXPECT_EQ(record.SetUpdateMask(0x80000000u), 1);
  ASSERT_EQ(record.UpdateMaskSize(), 1);
  EXPECT_EQ(*record.UpdateMaskBegin(), 31);
  EXPECT_EQ(record.ClearUpdateMask(), 1);
  EXPECT_EQ(record.UpdateMaskEmpty(), 1);
}

TEST(DataRecordMask, FreeFunctions) {
  EXPECT_EQ(OrderToMask(31), 0x80000000u);
  EXPECT_EQ(OrderToMask(32), 0u);
  EXPECT_EQ(MaskToOrder(0x100), 255);
  EXPECT_EQ(MaskToOrder(0x6), 1);
  EXPECT_EQ(MasksCount(0xF0F1), 9);
  uint8_t orders[32] = {};
  EXPECT_EQ(MasksToOrders(0xFF, orders, 3, 0x0F), 3);
  EXPECT_EQ(orders[0], 0);
  EXPECT_EQ(orders[1], 1);
  EXPECT_EQ(orders[2], 2);
  EXPECT_EQ(MasksToOrders(0xFF, orders, 0, 0xFF), 0);
  EXPECT_EQ(MasksToOrdersFixed(0xF0F0, orders, 0xFF00), 4);
  EXPECT_EQ(orders[0], 12);
  EXPECT_EQ(orders[3], 15);
}

TEST(DataRecordBase, HistoryRecordPacksTheTimeOfDay) {
  LONG packed = 0;
  CMarketPriceVolumeHistoryData::ByteToTime(packed, 24, 0, 0);
  EXPECT_EQ(packed, 24 << 16);
  CMarketPriceVolumeHistoryData::ByteToTime(packed, 13, 30, 5);
  EXPECT_EQ(packed, (13 << 16) | (30 << 8) | 5);
  BYTE h = 0, m = 0, s = 0;
  CMarketPriceVolumeHistoryData::TimeToByte(packed, h, m, s);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(s, 5);
}

TEST(DataRecordBase, PinCountAndTimeStamp) {
  CCommonPriceVolumeData record;
  EXPECT_EQ(record.IncRefCount(), 1);
  EXPECT_EQ(record.DecRefCount(), 0);
  EXPECT_EQ(record.GetTimeStamp().time, 0);
  EXPECT_EQ(record.GetTimeStamp().millitm, 0);
  record.Lock();
  record.Lock();  // re-entrant for the holder
  record.Unlock();
  record.Unlock();
  record.SetTimeStamp();
  EXPECT_GT(record.GetTimeStamp().time, 0);
}

TEST(DataRecordBase, HeapIsZeroFilledAndReAllocKeepsContents) {
  HANDLE heap = GetRecordHeap();
  ASSERT_NE(heap, nullptr);
  const size_t live = Platform::HeapLiveBlockCount(heap);
  auto* block = static_cast<uint8_t*>(CBaseData::ReAlloc(nullptr, 32));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(HeapValidate(heap, 0, block));
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), live + 1);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(block[i], 0);
  std::memset(block, 0xAB, 32);
  block = static_cast<uint8_t*>(CBaseData::ReAlloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(HeapValidate(heap, 0, block));
  EXPECT_EQ(block[31], 0xAB);
  EXPECT_EQ(block[32], 0);
  EXPECT_EQ(block[4095], 0);
  EXPECT_EQ(CBaseData::ReAlloc(block, 0), nullptr);
  EXPECT_FALSE(HeapValidate(heap, 0, block));
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), live);
  CBaseData::Free(nullptr);
  // A block the heap did not hand out is left alone.
  void* foreign = std::malloc(64);
  CBaseData::Free(foreign);
  EXPECT_EQ(CBaseData::ReAlloc(foreign, 128), nullptr);
  std::free(foreign);
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), live);
}

// Records and their element arrays live in the library's heap, and what the heap hands out again
// (a freed record's block, an array grown in place or moved) reads as zeros.
TEST(DataRecordHeap, RecordsAndElementArraysComeFromTheLibrarysHeapZeroFilled) {
  HANDLE heap = GetRecordHeap();
  ASSERT_NE(heap, nullptr);
  const size_t live = Platform::HeapLiveBlockCount(heap);
  {
    void* used = CCommonAskBidPriceVolumeData::operator new(sizeof(CCommonAskBidPriceVolumeData));
    ASSERT_NE(used, nullptr);
    std::memset(used, 0xCD, sizeof(CCommonAskBidPriceVolumeData));
    CCommonAskBidPriceVolumeData::operator delete(used);
  }
  void* fresh = CCommonAskBidPriceVolumeData::operator new(sizeof(CCommonAskBidPriceVolumeData));
  ASSERT_NE(fresh, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(fresh);
  for (size_t i = 0; i < sizeof(CCommonAskBidPriceVolumeData); ++i) ASSERT_EQ(bytes[i], 0) << i;
  CCommonAskBidPriceVolumeData::operator delete(fresh);

  std::unique_ptr<CCommonAskBidPriceVolumeData> ticks(new CCommonAskBidPriceVolumeData);
  std::unique_ptr<CMarketEntrustFullData> orders(new CMarketEntrustFullData);
  EXPECT_TRUE(HeapValidate(heap, 0, ticks.get()));
  EXPECT_TRUE(HeapValidate(heap, 0, orders.get()));
  // Grown across the largest size class too, where a block has its own pages.
  for (int32_t count : {2, 33, 20000, 40000}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(ticks->ReserveElements(count));
    ASSERT_TRUE(orders->ReserveElements(count));
    EXPECT_TRUE(HeapValidate(heap, 0, ticks->Element));
    EXPECT_TRUE(HeapValidate(heap, 0, orders->Element));
    const auto* raw = reinterpret_cast<const uint8_t*>(ticks->Element);
    const size_t filled = static_cast<size_t>(ticks->Size) * sizeof(ticks->Element[0]);
    const size_t reserved = static_cast<size_t>(count) * sizeof(ticks->Element[0]);
    for (size_t i = filled; i < reserved; ++i) ASSERT_EQ(raw[i], 0) << i;
    // Used up to what was asked, so the next growth must zero what it adds.
    std::memset(static_cast<void*>(ticks->Element), 0x7E, reserved);
    ticks->Size = count;
  }
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), live + 4);
  ticks.reset();
  orders.reset();
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), live);
}

// The quote-server worker and the user-interface thread make, grow and drop records at once.
TEST(DataRecordHeap, ThreadsMakeAndDropRecordsAtOnce) {
  HANDLE heap = GetRecordHeap();
  ASSERT_NE(heap, nullptr);
  const size_t live = Platform::HeapLiveBlockCount(heap);
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        std::unique_ptr<CCommonAskBidPriceVolumeData> record(new CCommonAskBidPriceVolumeData);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->ReserveElements(1 + (i + t) % 100));
        record->Element[0].Time = i;
        EXPECT_EQ(record->Element[0].Time, i);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), live);
}

// Unloading while records are still live (a static destructor or a late thread frees them after
// the library's finaliser ran): their frees are taken, nothing new is handed out, and the heap
// goes with the last of them. In a child process, as the unload ends the heap for good.
TEST(DataRecordHeap, FreesAfterTheUnloadAreTakenAndTheLastGivesBackTheHeap) {
  if (Platform::HeapLiveBlockCount(GetRecordHeap()) != 0) GTEST_SKIP() << "records of earlier tests are live";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        void* block = CBaseData::Alloc(64);
        auto* record = new CCommonAskBidPriceVolumeData;
        bool sound = block && record && record->ReserveElements(40);
        ReleaseRecordHeap();
        sound = sound && GetRecordHeap() && CBaseData::Alloc(8) == nullptr && new CMarketPriceStatusCount == nullptr;
        sound = sound && record->ReserveElements(400);  // a live block still grows
        delete record;
        sound = sound && GetRecordHeap() != nullptr;
        CBaseData::Free(block);
        sound = sound && GetRecordHeap() == nullptr;
        CBaseData::Free(block);  // the heap is gone: refused, not followed
        sound = sound && CBaseData::Alloc(8) == nullptr;
        std::_Exit(sound ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Unloading with nothing live gives the heap back at once.
TEST(DataRecordHeap, UnloadWithNothingLiveGivesBackTheHeap) {
  if (Platform::HeapLiveBlockCount(GetRecordHeap()) != 0) GTEST_SKIP() << "records of earlier tests are live";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        void* block = CBaseData::Alloc(64);
        CBaseData::Free(block);
        bool sound = block != nullptr && GetRecordHeap() != nullptr;
        ReleaseRecordHeap();
        sound = sound && GetRecordHeap() == nullptr && CBaseData::Alloc(8) == nullptr;
        std::_Exit(sound ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Every group: its class name, type, field count and mask as the group table gives them.
struct SGroupRow {
  int group;
  const char* name;
  uint32_t fields;
  uint32_t mask;
};

TEST(DataRecordBase, FactoryMakesEveryGroupsClass) {
  const SGroupRow rows[] = {
      {0, "CommonPriceVolumeData", 30, 0x3FFFFFFF}, {1, "Best5AskBidPriceVolumeData", 20, 0xFFFFF},
      {2, "AskBidPriceVolumeDataEx", 4, 0xF},        {3, "CommonPassivatePriceVolumeData", 9, 0x1FF},
      {4, "CommodityWarningData", 16, 0xFFFF},       {5, "FuturesPassivateData", 4, 0xF},
      {6, "FuturesPriceVolumeData", 8, 0xFF},        {7, "MarketEntrustData", 14, 0x3FFF},
      {8, "MarketFundEntrustData", 18, 0x3FFFF},     {9, "MarketPostTradeData", 3, 0x7},
      {10, "CommonAskBidPriceVolumeData", 7, 0x7F},  {11, "MarketPriceVolumeHistoryData", 6, 0x3F},
      {12, "SectorForeIndicatorHistoryData", 5, 0x1F}, {13, "MarketPriceStatusCount", 6, 0x3F},
      {14, "FuturesAnalyticValuationData", 1, 0x1},  {15, "OptionAnalyticValuationData", 20, 0xFFFFF},
      {16, "SectorForeIndicatorData", 6, 0x3F},      {17, "OddLotSpecialLotData", 8, 0xFF},
      {18, "MarketPriceStatusCountHistoryData", 3, 0x7}, {19, "MarketEntrustFullData", 3, 0x7},
      {20, "MarketEntrustCommonData", 11, 0x7FF},    {21, "MarketBidAskCommonData", 7, 0x7F},
  };
  for (const SGroupRow& row : rows) {
    SCOPED_TRACE(row.name);
    CBaseData* record = CreateDataGroupRecord(static_cast<EDataGroupType>(row.group));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetType(), row.group);
    CString name;
    record->GetName(name);
    EXPECT_STREQ(name.GetString(), row.name);
    EXPECT_EQ(record->GetDataCount(), row.fields);
    EXPECT_EQ(record->GetDataMask(), row.mask);
    EXPECT_EQ(record->GetRefCount(), 0);
    CVeskDataGroupHelper::Instance().ReleaseData(record);
    EXPECT_EQ(record, nullptr);
  }
  EXPECT_EQ(CreateDataGroupRecord(static_cast<EDataGroupType>(22)), nullptr);
  EXPECT_EQ(CVeskDataGroupHelper::Instance().CreateData(-1), nullptr);
  EXPECT_EQ(CMarketEntrustCommonData::GetKeyCount(), 10);
  EXPECT_EQ(CCommonPriceVolumeData::GetNameLength(), 21u);
  EXPECT_STREQ(CCommonPriceVolumeData::sm_strCommonPriceVolumeDataName, "CommonPriceVolumeData");
}

TEST(SnapshotRecords, DefaultsOfTheTables) {
  CCommonPriceVolumeData common;
  for (int32_t price : {common.TradePrice, common.HighPrice, common.LowPrice, common.AvgPrice, common.BidPrice,
                        common.AskPrice, common.Pre_TradePrice})
    EXPECT_EQ(price, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(common.TradeVolume, 0);
  EXPECT_EQ(common.DiffPrice, 0);
  EXPECT_EQ(common.TradeTime, 0);
  CCommonPassivatePriceVolumeData passive;
  EXPECT_EQ(passive.StockFlag, -1);
  EXPECT_EQ(passive.OpenTime, -1);
  EXPECT_EQ(passive.CloseTime, -1);
  EXPECT_EQ(passive.RefPrice, static_cast<int32_t>(0x80000001u));
  CCommodityWarningData warning;
  EXPECT_EQ(warning.TradingState, -1);
  EXPECT_EQ(warning.DpbStatusTime, -1);
  EXPECT_EQ(warning.DpbExpandTime, -1);
  EXPECT_EQ(warning.StockWarning, 0);
  CSectorForeIndicatorData sector;
  EXPECT_EQ(sector.ForeIndicatorStatus, 3);
  EXPECT_EQ(sector.DiffForeIndicatorStatus, 3);
  COptionAnalyticValuationData option;
  EXPECT_EQ(option.TheoreticalPrice, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(option.TimeValue, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(option.Delta, 0);
}

TEST(SnapshotRecords, ChangeSignCodes) {
  char c[6];
  CCommonPriceVolumeData::ChangeSignToByte(0x124242, c[0], c[1], c[2], c[3], c[4], c[5]);
  const char expected[6] = {2, 4, 2, 4, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c[i], expected[i]);
  int32_t value = 0;
  CCommonPriceVolumeData::ByteToChangeSign(2, 4, 2, 4, 2, 1, value);
  EXPECT_EQ(value, 0x124242);
  CCommonPriceVolumeData::ByteToChangeSign(0x12, 0, 0, 0, 0, 0, value);
  EXPECT_EQ(value, 0x2);
}

TEST(ElementArrays, GrowInStepsOf32) {
  CCommonAskBidPriceVolumeData ticks;
  EXPECT_EQ(ticks.GetCapacity(), 0);
  ASSERT_TRUE(ticks.ReserveElements(2));
  EXPECT_EQ(ticks.GetCapacity(), 32);
  EXPECT_EQ(ticks.DummyDataFlag, 0);
  ASSERT_TRUE(ticks.ReserveElements(33));
  EXPECT_EQ(ticks.GetCapacity(), 64);
  ASSERT_TRUE(ticks.ReserveElements(65));
  EXPECT_EQ(ticks.GetCapacity(), 96);
  ASSERT_TRUE(ticks.ReserveElements(96));
  EXPECT_EQ(ticks.GetCapacity(), 96) << "room enough: no step";
  ASSERT_TRUE(ticks.ReserveElements(1000));
  EXPECT_EQ(ticks.GetCapacity(), 1024);
  EXPECT_EQ(ticks.Element[999].Time, 0);  // new slots are zero-filled
}

TEST(ElementArrays, ElementDefaultsAndColumns) {
  CCommonAskBidPriceVolumeData::SElement tick;
  EXPECT_EQ(tick.Time, -1);
  EXPECT_EQ(tick.ElementMask, 0u);
  EXPECT_EQ(tick.TradePrice, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(tick.TradeFlag, ' ');
  EXPECT_EQ(tick.GetDataCount(), 13u);
  EXPECT_EQ(tick.GetDataMask(), 0x1FFFu);
  CCommonAskBidPriceVolumeData::SElement filled(0xBFF, 0x090000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 'Z', 77);
  EXPECT_EQ(filled.TickVolume, 5);
  EXPECT_EQ(filled.SubSecond, 77);
  EXPECT_EQ(filled.TradeFlag, ' ');
  filled.Empty();
  EXPECT_EQ(std::memcmp(&filled.Time, &tick.Time, sizeof(int32_t)), 0);
  EXPECT_EQ(filled.ElementMask, 0u);
  EXPECT_EQ(filled.TickVolume, 0);
  EXPECT_EQ(filled.BidPrice, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(CMarketEntrustFullData::SElement().GetDataCount(), 11u);
  EXPECT_EQ(CMarketPriceVolumeHistoryData::SElement().GetDataMask(), 0x7FFFu);
  EXPECT_EQ(CSectorForeIndicatorHistoryData::SElement().DiffForeIndicator, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(CSectorForeIndicatorHistoryData::IsSpecialPrice(static_cast<int32_t>(0x80000002u)), 1);
  EXPECT_EQ(CSectorForeIndicatorHistoryData::IsSpecialPrice(0), 0);
}

class MarketPeriods : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(history.ReserveElements(8));
    const int32_t deals[8] = {10, 30, 120, 100, 150, 160, 170, 200};
    const int32_t volume[8] = {5, 15, 25, 40, 60, 61, 70, 90};
    for (int i = 0; i < 8; ++i) {
      history.Element[i] = CMarketPriceVolumeHistoryData::SElement();
      history.Element[i].Deals = deals[i];
      history.Element[i].BidOrders = deals[i];
      history.Element[i].TradeVolume = volume[i];
    }
    history.Size = 8;
  }
  CMarketPriceVolumeHistoryData history;
};

TEST_F(MarketPeriods, DifferencesOfAccumulatedValues) {
  EXPECT_EQ(history.GetPeriodTradeOrders(0), 10);
  EXPECT_EQ(history.GetPeriodTradeOrders(3), 0);   // 100 after 120: clamped
  EXPECT_EQ(history.GetPeriodBidOrders(3), -20);   // not clamped
  EXPECT_EQ(history.GetTickVolume(4), 20);
  EXPECT_EQ(history.GetPeriodAvgTradeVolume(3), 0);  // no orders in the period
  EXPECT_EQ(history.GetPeriodAvgTradeVolume(4), 20 * 100 / 50);
  EXPECT_EQ(history.GetPeriodTradeVolume(5, 10), 90 - 60);  // element 7 minus element 4
  EXPECT_EQ(history.GetPeriodTradeVolume(0, 3), 25);
  EXPECT_EQ(history.GetPeriodTradeVolume(2, 0), 0);
}

TEST_F(MarketPeriods, BidAndAskRangesAndAverages) {
  for (int i = 0; i < 8; ++i) {
    history.Element[i].AskOrders = 2 * (i + 1);
    history.Element[i].AskVolume = 10 * (i + 1);
    history.Element[i].BidVolume = 100 - i;
  }
  EXPECT_EQ(history.GetPeriodAskVolume(3), 10);
  EXPECT_EQ(history.GetPeriodBidVolume(3), -1);  // negative differences are kept
  EXPECT_EQ(history.GetPeriodAvgAskVolume(3), 10 * 100 / 2);
  EXPECT_EQ(history.GetPeriodAvgBidVolume(3), -1 * 100 / -20);
  EXPECT_EQ(history.GetPeriodAskOrders(2, 3), 8 - 2);  // element 4 minus element 1
  EXPECT_EQ(history.GetPeriodBidOrders(0, 20), 200);   // to the last element
  EXPECT_EQ(history.GetPeriodTradeOrders(6, 5), 200 - 160);
}
