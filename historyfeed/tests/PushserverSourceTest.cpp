#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CDividendDataMemory.h"
#include "CMarStockHistoryDataMemory.h"
#include "CPSCAsyncTAQueryData.h"
#include "CPushserverHistoryDataSource.h"
#include "CTAHistoryDataMemory.h"
#include "HistorySourceSupport.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "TodayBars.h"
#include "platform/Clock.h"

// Fields of the packed records are checked as values (unary +): no reference may bind to them.
namespace {

class PushserverSourceTest : public HistoryFeedPeerTest {
 protected:
  void SetUp() override {
    HistoryFeedPeerTest::SetUp();
    source = std::make_unique<CPushserverHistoryDataSource>();
    ASSERT_EQ(source->Initialize(Url().c_str()), 1);
  }
  void TearDown() override {
    if (source) source->Finalize();
    source.reset();
    HistoryFeedPeerTest::TearDown();
  }
  CTAHistoryDataMemory* Bars(uint32_t id, EStdHistory type) {
    return dynamic_cast<CTAHistoryDataMemory*>(source->GetDataMemory({type, id}));
  }
  bool WaitFor(const CHistoryRecordingWnd& w, UINT message, WPARAM wParam, int count, DWORD ms = 10000) {
    return Platform::PumpUntil([&] { return w.Count(message, wParam) >= count; }, ms);
  }
  // The data library's records of a commodity, written as its quote session would.
  static bool SetPassive(CVeskCommodity* c, int32_t ref, int32_t open) {
    auto* passive = static_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(
        c->GetData(VeskDataGroup::eCommonPassivatePriceVolumeData));
    if (!passive) return false;
    VeskDataGroup::CBaseDataLock lock(passive);
    passive->RefPrice = ref;
    passive->OpenPrice = open;
    return true;
  }
  static bool SetTrade(CVeskCommodity* c, int32_t trade, int32_t high, int32_t low, int64_t volume, int64_t value) {
    auto* record = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->GetData(VeskDataGroup::eCommonPriceVolumeData));
    if (!record) return false;
    VeskDataGroup::CBaseDataLock lock(record);
    record->TradePrice = trade;
    record->HighPrice = high;
    record->LowPrice = low;
    record->TradeVolume = volume;
    record->TradeValue = value;
    return true;
  }
  // The stock's 1-minute bars registered and answered; its tick list (null when it has none).
  VeskDataGroup::CCommonAskBidPriceVolumeData* MinuteBarsAndTickList() {
    EXPECT_EQ(source->Register(stock, Std1Min, a.GetSafeHwnd()), 1);
    EXPECT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, Std1Min, 1));
    CVeskCommodity* c = VeskDataLib::QueryCommodity(stock);
    return static_cast<VeskDataGroup::CCommonAskBidPriceVolumeData*>(
        c->GetData(VeskDataGroup::eCommonAskBidPriceVolumeData));
  }
  std::unique_ptr<CPushserverHistoryDataSource> source;
};

std::string Closes(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += (text.empty() ? "" : ",") + std::to_string(i);
  return text;
}

TEST_F(PushserverSourceTest, DayBarsKeepTheNewestUpToTheLimit) {
  ASSERT_EQ(peer.Control("closes 2330 " + Closes(1, 1500)).at(0), "ok");
  EXPECT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN), 0);  // nothing until the answer
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  CTAHistoryDataMemory* store = Bars(stock, StdDay);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(a.calls.back().lParam, reinterpret_cast<LPARAM>(static_cast<CBaseDataMemory*>(store)));
  EXPECT_EQ(store->GetBaseKCount(), 1000);
  ASSERT_EQ(store->GetDataCount(), 1000u);
  EXPECT_EQ(+store->GetHistoryData(0)->close, 501);
  EXPECT_EQ(+store->GetHistoryData(999)->close, 1500);
  EXPECT_EQ(store->GetCommodityKey(), stock);
  EXPECT_TRUE(store->IsDataAlreadyPrepared());
  // A second window gets the prepared store at once, and only it.
  const size_t before = a.calls.size();
  EXPECT_EQ(source->Register(stock, StdDay, b.GetSafeHwnd()), 1);
  EXPECT_EQ(b.Count(WM_HISTORY_DATA_IN, StdDay), 1);
  EXPECT_EQ(a.calls.size(), before);
  EXPECT_EQ(Queries(), std::vector<std::string>{"sendQUERY:57*15*2330"});
}

TEST_F(PushserverSourceTest, StoresByTypeAndRefusedRegistrations) {
  EXPECT_EQ(source->Register(0xFFFFFFFFu, StdDay, a.GetSafeHwnd()), 0);
  EXPECT_EQ(source->Register(0x7777u, StdDay, a.GetSafeHwnd()), 0);
  EXPECT_EQ(source->Register(stock, StdDividend, a.GetSafeHwnd()), 1);
  EXPECT_NE(dynamic_cast<CDividendDataMemory*>(source->GetDataMemory({StdDividend, stock})), nullptr);
  EXPECT_EQ(source->Register(stock, StdLegalDay, a.GetSafeHwnd()), 1);
  EXPECT_NE(dynamic_cast<CMarStockHistoryDataMemory*>(source->GetDataMemory({StdLegalDay, stock})), nullptr);
  EXPECT_EQ(source->Register(stock, static_cast<EStdHistory>(30), a.GetSafeHwnd()), 1);
  EXPECT_EQ(source->GetDataMemory({static_cast<EStdHistory>(30), stock}), nullptr);
  EXPECT_EQ(source->Register(stock, StdMarNone, a.GetSafeHwnd()), 1);
  const uint32_t hongKong = session.Add(eMarketHKS, "00700")->GetCommodityID();
  EXPECT_EQ(source->Register(hongKong, StdMarDay, a.GetSafeHwnd()), 1);
  EXPECT_NE(source->GetDataMemory({StdMarDay, hongKong}), nullptr);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDividend, 1));
  Platform::PumpUntil([&] { return Queries().size() >= 2; }, 3000);
  Platform::PumpUntil([] { return false; }, 300);
  // Dividends, the institutional rows (kind 24) and kind 65535 refused by the request itself;
  // nothing for the minute statistics or for Hong Kong statistics.
  const std::vector<std::string> queries = Queries();
  EXPECT_EQ(std::count(queries.begin(), queries.end(), "sendQUERY:57*50*2330"), 1);
  EXPECT_EQ(std::count(queries.begin(), queries.end(), "sendQUERY:57*24*2330"), 1);
  for (const std::string& q : queries) EXPECT_EQ(q.find("00700"), std::string::npos) << q;
  EXPECT_EQ(queries.size(), 2u);
}

TEST_F(PushserverSourceTest, IndexStatisticsAskForBothKindsIntoOneStore) {
  const uint32_t index = session.Add(eMarketTSEI, "IX0001")->GetCommodityID();
  ASSERT_EQ(source->Register(index, StdWeek, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdWeek, 1));
  ASSERT_EQ(source->Register(index, StdMarWeek, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdMarWeek, 2));
  const std::vector<std::string> queries = Queries();
  EXPECT_EQ(std::count(queries.begin(), queries.end(), "sendQUERY:57*32*IX0001"), 1);
  EXPECT_EQ(std::count(queries.begin(), queries.end(), "sendQUERY:57*25*IX0001"), 1);
  auto* rows = dynamic_cast<CMarStockHistoryDataMemory*>(source->GetDataMemory({StdMarWeek, index}));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->GetDataCount(), Bars(index, StdWeek)->GetDataCount());
  EXPECT_GT(rows->GetDataCount3Legal(), 0u);
  EXPECT_EQ(source->GetDataMemory({StdLegalWeek, index}), nullptr);
}

TEST_F(PushserverSourceTest, AnswersForGonePairsAndTheUnregisterRules) {
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  source->Unregister(stock, StdDay, a.GetSafeHwnd());
  EXPECT_EQ(source->GetDataMemory({StdDay, stock}), nullptr);
  // The answer for the gone pair comes back and is handed over: what it sends has been sent.
  ASSERT_TRUE(Platform::PumpUntil([&] { return !Queries().empty() && CPSCAsyncTAQuery::GetUndeliveredCount() == 0; }))
      << "the query for the gone pair was not answered";
  Platform::PumpUntilIdle();
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN), 0);
  // Twice registered, once unregistered: the key is gone.
  ASSERT_EQ(source->Register(stock, Std5Min, a.GetSafeHwnd()), 1);
  ASSERT_EQ(source->Register(stock, Std5Min, a.GetSafeHwnd()), 1);
  source->Unregister(stock, Std5Min, a.GetSafeHwnd());
  EXPECT_EQ(source->GetDataMemory({Std5Min, stock}), nullptr);
  // Registering 5-minute bars subscribes groups 3, 10 and 0; day bars 3 and 0.
  CVeskCommodity* c = VeskDataLib::QueryCommodity(stock);
  ASSERT_EQ(source->Register(stock, Std5Min, a.GetSafeHwnd()), 1);
  EXPECT_TRUE(c->ExistData(VeskDataGroup::eCommonAskBidPriceVolumeData));
  EXPECT_TRUE(c->ExistData(VeskDataGroup::eCommonPassivatePriceVolumeData));
  EXPECT_TRUE(c->ExistData(VeskDataGroup::eCommonPriceVolumeData));
  EXPECT_FALSE(c->ExistData(VeskDataGroup::eFuturesPassivateData));
  source->Unregister(stock, Std5Min, a.GetSafeHwnd());
  EXPECT_FALSE(c->ExistData(VeskDataGroup::eCommonAskBidPriceVolumeData));
  EXPECT_FALSE(c->ExistData(VeskDataGroup::eCommonPriceVolumeData));
  const uint32_t future = session.Add(eMarketFUT, "TXF1")->GetCommodityID();
  ASSERT_EQ(source->Register(future, StdDay, a.GetSafeHwnd()), 1);
  CVeskCommodity* f = VeskDataLib::QueryCommodity(future);
  EXPECT_TRUE(f->ExistData(VeskDataGroup::eFuturesPassivateData));
  EXPECT_FALSE(f->ExistData(VeskDataGroup::eCommonAskBidPriceVolumeData));
}

// A failed answer leaves the store not ready and is not asked for again, however long the pair
// stays registered; registered afresh after its last window left, it is asked once more.
TEST_F(PushserverSourceTest, AFailedAnswerIsAskedAgainOnlyWhenThePairIsRegisteredAfresh) {
  Platform::VirtualClock clock(1800000000000LL);
  CPSCAsyncTAQueryData::SetExchangeTimeoutMs(200);
  ASSERT_EQ(peer.Control("mode drop").at(0), "ok");
  auto connections = [&] { return std::stoi(peer.Control("connections").at(0)); };
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return connections() >= 1; }, 5000));
  // A minute of the clock, time for any number of second tries, brings none.
  for (int second = 0; second < 60; second += 5) Platform::AdvanceClockAndPump(clock, 5000);
  Platform::PumpUntil([&] { return false; }, 500);
  EXPECT_EQ(connections(), 1);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN), 0);
  ASSERT_NE(source->GetDataMemory({StdDay, stock}), nullptr);
  EXPECT_FALSE(source->GetDataMemory({StdDay, stock})->IsDataAlreadyPrepared());

  // Its last window gone and registered afresh, the pair is asked again and filled.
  ASSERT_EQ(peer.Control("mode normal").at(0), "ok");
  source->Unregister(stock, StdDay, a.GetSafeHwnd());
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  EXPECT_EQ(connections(), 2);
  EXPECT_EQ(Bars(stock, StdDay)->GetDataCount(), 30u);
}

TEST_F(PushserverSourceTest, ClearThenFinalizeLeavesNoStore) {
  const long before = CBaseDataMemory::GetLiveCount();
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_EQ(source->Register(stock, StdMarDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  CBaseDataMemory* kept = source->GetDataMemory({StdDay, stock});
  EXPECT_EQ(CBaseDataMemory::GetLiveCount(), before + 2);
  source->NotifyClearData();
  EXPECT_EQ(source->GetDataMemory({StdDay, stock}), nullptr);
  EXPECT_EQ(kept->GetDataCount(), 30u);  // still readable by the window that holds it
  EXPECT_EQ(source->GetAbandonedStoreCount(), 2u);
  CVeskCommodity* c = VeskDataLib::QueryCommodity(stock);
  EXPECT_FALSE(c->ExistData(VeskDataGroup::eCommonPriceVolumeData));
  // A late answer for a pair of before the clear is ignored.
  EXPECT_EQ(source->Register(stock, StdWeek, a.GetSafeHwnd()), 1);
  source->NotifyClearData();
  Platform::PumpUntil([&] { return false; }, 300);
  source->Finalize();
  source.reset();
  EXPECT_EQ(CBaseDataMemory::GetLiveCount(), before);
}

TEST_F(PushserverSourceTest, LiveTradesMergeTodaysDayBar) {
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  const unsigned history = Bars(stock, StdDay)->GetDataCount();
  CVeskCommodity* c = VeskDataLib::QueryCommodity(stock);
  ASSERT_TRUE(SetPassive(c, 1000, 1005));
  // Open and reference alone append no bar.
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData, 0xFFFF);
  EXPECT_EQ(a.Count(WM_HISTORY_REALTIME_INFO), 0);
  ASSERT_TRUE(SetTrade(c, 1020, 1030, 1001, 4321, 99));
  // Field numbers 4 and 5 only: today's bar merged, no summary notice.
  const size_t dataIn = static_cast<size_t>(a.Count(WM_HISTORY_DATA_IN, StdDay));
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, 0x30);
  EXPECT_EQ(a.Count(WM_HISTORY_REALTIME_INFO), 0);
  EXPECT_GT(static_cast<size_t>(a.Count(WM_HISTORY_DATA_IN, StdDay)), dataIn);
  CTAHistoryDataMemory* store = Bars(stock, StdDay);
  ASSERT_EQ(store->GetDataCount(), history + 1);
  const _StTa* today = store->GetHistoryData(history);
  EXPECT_EQ(+today->open, 1005);
  EXPECT_EQ(+today->high, 1030);
  EXPECT_EQ(+today->low, 1001);
  EXPECT_EQ(+today->close, 1020);
  EXPECT_EQ(+today->volume, 4321);
  EXPECT_EQ(+today->year, 115);
  EXPECT_EQ(+today->day, 17);
  // Field number 3 (trade price): the summary is announced, into the store.
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, 0x08);
  ASSERT_EQ(a.Count(WM_HISTORY_REALTIME_INFO), 1);
  EXPECT_EQ(a.calls.back().wParam, stock);
  const sRealTimeInfo info = store->GetRealTimeInfo();
  EXPECT_EQ(+info.close, 1020);
  EXPECT_EQ(+info.reference, 1000);
  EXPECT_EQ(+info.volume, 4321);
  EXPECT_EQ(+info.marketType, static_cast<int32_t>(eMarketTSE));
  EXPECT_EQ(store->GetDataCount(), history + 1);
}

TEST_F(PushserverSourceTest, LiveTicksBuildMinuteBars) {
  auto* ticks = MinuteBarsAndTickList();
  ASSERT_NE(ticks, nullptr);
  using SElement = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement;
  auto add = [&](int h, int m, int s, int32_t price, int64_t volume) {
    VeskDataGroup::CBaseDataLock lock(ticks);
    ASSERT_TRUE(ticks->ReserveElements(ticks->Size + 1));
    SElement& e = ticks->Element[ticks->Size++];
    e = SElement();
    e.Time = CDataLibSession::PackedTime(h, m, s);
    e.TradePrice = price;
    e.TradeVolume = volume;
  };
  add(9, 0, 5, 1000, 10);
  add(9, 0, 30, 1010, 0);  // a volume of 0 repeats the one before
  add(9, 1, 10, 990, 25);
  Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData, 0x7F);
  CTAHistoryDataMemory* store = Bars(stock, Std1Min);
  const unsigned count = store->GetDataCount();
  ASSERT_GE(count, 2u);
  const _StTa* last = store->GetHistoryData(count - 1);
  const _StTa* first = store->GetHistoryData(count - 2);
  EXPECT_EQ(+first->hour, 9);
  EXPECT_EQ(+first->minute, 1);
  EXPECT_EQ(+first->open, 1000);
  EXPECT_EQ(+first->high, 1010);
  EXPECT_EQ(+first->close, 1010);
  EXPECT_EQ(+last->minute, 2);
  EXPECT_EQ(+last->close, 990);
  add(9, 1, 40, 995, 30);
  Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData, 0x7F);
  EXPECT_EQ(store->GetDataCount(), count);
  EXPECT_EQ(+store->GetHistoryData(count - 1)->close, 995);
  EXPECT_EQ(+store->GetHistoryData(count - 1)->low, 990);
}

// Real links often deliver live ticks before the tick-history reply, which then rewrites the
// data library's tick list from the start; the bars must come out as if the history had come
// first, also when the history differs from what was pushed.
TEST_F(PushserverSourceTest, ATickHistoryHandledAfterLiveTicksGivesTheBarsOfTheWholeList) {
  auto* record = MinuteBarsAndTickList();
  ASSERT_NE(record, nullptr);
  struct STick {
    int h, m, s;
    int32_t price;
    int64_t volume;
  };
  auto describe = [](const _StTa& b) {
    return std::to_string(b.hour) + ":" + std::to_string(b.minute) + " " + std::to_string(b.open) + "/" +
           std::to_string(b.high) + "/" + std::to_string(b.low) + "/" + std::to_string(b.close) + " v" +
           std::to_string(b.volume);
  };
  // Lays the list out as the data library holds it and tells the source.
  auto arrive = [&](const std::vector<STick>& list) {
    {
      VeskDataGroup::CBaseDataLock lock(record);
      ASSERT_TRUE(record->ReserveElements(static_cast<int32_t>(list.size())));
      record->DummyDataFlag = 0;
      record->Size = 0;
      for (const STick& t : list) {
        auto& e = record->Element[record->Size++];
        e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
        e.Time = CDataLibSession::PackedTime(t.h, t.m, t.s);
        e.TradePrice = t.price;
        e.TradeVolume = t.volume;
      }
    }
    Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData, 0x7F);
  };
  // Today's bars in the store, and the bars of the whole list built at once.
  auto stored = [&] {
    std::vector<std::string> out;
    CTAHistoryDataMemory* store = Bars(stock, Std1Min);
    for (unsigned i = 0; store && i < store->GetDataCount(); ++i) {
      const _StTa* b = store->GetHistoryData(i);
      if (b->year == 115 && b->month == 12 && b->day == 17) out.push_back(describe(*b));
    }
    return out;
  };
  auto built = [&](const std::vector<STick>& list) {
    std::vector<LONG> times;
    std::vector<int32_t> prices;
    std::vector<int64_t> volumes;
    for (const STick& t : list) {
      times.push_back(CDataLibSession::PackedTime(t.h, t.m, t.s));
      prices.push_back(t.price);
      volumes.push_back(t.volume);
    }
    std::vector<_StTa> bars;
    HistoryTodayBars::BuildBarsFromTicks(stock, Std1Min, eMarketTSE, {times.data(), prices.data(), volumes.data(), list.size()},
                                         0, bars);
    std::vector<std::string> out;
    for (const _StTa& b : bars) out.push_back(describe(b));
    return out;
  };

  arrive({{9, 5, 10, 1050, 30}});  // a live tick before the history
  const std::vector<STick> history = {{9, 0, 10, 1000, 10}, {9, 2, 30, 1020, 18}, {9, 5, 10, 1050, 30}};
  arrive(history);
  std::vector<std::string> today = stored();
  ASSERT_EQ(today.size(), 6u);
  EXPECT_EQ(today[0], "9:1 1000/1000/1000/1000 v10");
  EXPECT_EQ(today, built(history));

  std::vector<STick> grown = history;
  grown.push_back({9, 5, 40, 1060, 35});
  arrive(grown);
  EXPECT_EQ(stored(), built(grown));

  // A reply that differs from what was pushed, in an element already seen.
  std::vector<STick> corrected = grown;
  corrected[0] = {9, 0, 10, 990, 8};
  arrive(corrected);
  today = stored();
  ASSERT_FALSE(today.empty());
  EXPECT_EQ(today[0], "9:1 990/990/990/990 v8");
  EXPECT_EQ(today, built(corrected));
}

}  // namespace

namespace {

TEST_F(PushserverSourceTest, InternationalClearEmptiesTheStoresAndTellsTheWindows) {
  const uint32_t foreign = session.Add(eMarketINT, "NQ1")->GetCommodityID();
  session.Handler().intProfiles[{foreign, 3}] = -780;
  session.Handler().intExchangeCommodities[7] = {0x12345u, foreign};
  ASSERT_EQ(source->Register(foreign, Std1Min, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, Std1Min, 1));
  ASSERT_GT(Bars(foreign, Std1Min)->GetDataCount(), 0u);
  source->NotifyClearINTData(0xFFFFFFFFul);
  EXPECT_TRUE(session.Handler().intInfoQueries.empty());
  source->NotifyClearINTData(9);  // no registered commodity: only the query goes out
  EXPECT_EQ(session.Handler().intInfoQueries, std::vector<int>{9});
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_CLEARED), 0);
  source->NotifyClearINTData(7);
  EXPECT_EQ(session.Handler().intInfoQueries, (std::vector<int>{9, 7}));
  EXPECT_EQ(Bars(foreign, Std1Min)->GetDataCount(), 0u);
  ASSERT_EQ(a.Count(WM_HISTORY_DATA_CLEARED), 1);
  EXPECT_EQ(a.calls.back().wParam, 1u);
  EXPECT_EQ(static_cast<uint32_t>(a.calls.back().lParam), foreign);
}

TEST_F(PushserverSourceTest, AHandlerThatUnregistersDuringTheDeliveryEndsItSafely) {
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_EQ(source->Register(stock, StdDay, b.GetSafeHwnd()), 1);
  // Whichever window comes first takes both away; the store goes with the last one.
  auto leave = [&](UINT message, WPARAM, LPARAM) {
    if (message != WM_HISTORY_DATA_IN) return;
    source->Unregister(stock, StdDay, a.GetSafeHwnd());
    source->Unregister(stock, StdDay, b.GetSafeHwnd());
  };
  a.onMessage = leave;
  b.onMessage = leave;
  ASSERT_TRUE(Platform::PumpUntil([&] { return a.Count(WM_HISTORY_DATA_IN) + b.Count(WM_HISTORY_DATA_IN) >= 1; }, 60000));
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN) + b.Count(WM_HISTORY_DATA_IN), 1);
  EXPECT_EQ(source->GetDataMemory({StdDay, stock}), nullptr);
}

TEST_F(PushserverSourceTest, StatisticsShorterThanTheirLayoutStoreNothing) {
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  ASSERT_EQ(peer.Control("garble shortstat").at(0), "ok");
  ASSERT_EQ(source->Register(stock, StdMarDay, a.GetSafeHwnd()), 1);
  Platform::PumpUntil([&] { return Queries().size() >= 2; }, 5000);
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN, StdMarDay), 0);
  EXPECT_EQ(source->GetDataMemory({StdMarDay, stock})->GetDataCount(), 0u);
  // Well-formed rows afterwards are laid out against the day bars.
  ASSERT_EQ(peer.Control("garble none").at(0), "ok");
  source->Unregister(stock, StdMarDay, a.GetSafeHwnd());
  ASSERT_EQ(source->Register(stock, StdMarDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdMarDay, 1));
  EXPECT_EQ(source->GetDataMemory({StdMarDay, stock})->GetDataCount(), Bars(stock, StdDay)->GetDataCount());
}

}  // namespace

namespace {

TEST_F(PushserverSourceTest, AfterHoursContractFollowsItsRegularTwin) {
  session.Handler().marketProfiles[{eMarketFUT2, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
  session.Handler().marketProfiles[{eMarketFUT, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
  CVeskCommodity* regular = session.Add(eMarketFUT, "TXF1");
  CVeskCommodity* evening = session.Add(eMarketFUT2, "TXF1.T2");
  const uint32_t twin = regular->GetCommodityID();
  const uint32_t night = evening->GetCommodityID();
  ASSERT_EQ(source->Register(night, Std5Min, a.GetSafeHwnd()), 1);
  using VeskDataGroup::EDataGroupType;
  for (EDataGroupType g : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eFuturesPassivateData,
                           VeskDataGroup::eCommonAskBidPriceVolumeData, VeskDataGroup::eCommonPriceVolumeData}) {
    EXPECT_TRUE(evening->ExistData(g)) << g;
    EXPECT_TRUE(regular->ExistData(g)) << g;
  }
  // The regular contract registered by itself keeps its subscriptions when the evening one goes.
  ASSERT_EQ(source->Register(twin, Std5Min, b.GetSafeHwnd()), 1);
  source->Unregister(night, Std5Min, a.GetSafeHwnd());
  EXPECT_FALSE(evening->ExistData(VeskDataGroup::eCommonPriceVolumeData));
  EXPECT_TRUE(regular->ExistData(VeskDataGroup::eCommonPriceVolumeData));
  source->Unregister(twin, Std5Min, b.GetSafeHwnd());
  EXPECT_FALSE(regular->ExistData(VeskDataGroup::eCommonPriceVolumeData));

  // The evening contract's day bars take the regular contract's trading; the regular contract,
  // not registered itself, gets no store.
  ASSERT_EQ(source->Register(night, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  const unsigned history = Bars(night, StdDay)->GetDataCount();
  const int deliveredBefore = a.Count(WM_HISTORY_DATA_IN, StdDay);
  ASSERT_TRUE(SetPassive(regular, 17000, 17010));
  ASSERT_TRUE(SetTrade(regular, 17050, 17080, 16990, 800, 0));
  Arrive(twin, VeskDataGroup::eCommonPassivatePriceVolumeData, 0xFFFF);
  Arrive(twin, VeskDataGroup::eCommonPriceVolumeData, 0x08);
  EXPECT_EQ(source->GetDataMemory({StdDay, twin}), nullptr);
  CTAHistoryDataMemory* store = Bars(night, StdDay);
  EXPECT_EQ(store->GetT1RealTimeInfo().commodityId, twin);
  EXPECT_EQ(+store->GetT1RealTimeInfo().close, 17050);
  // The evening contract has no summary of its own yet: nothing to announce.
  EXPECT_EQ(a.Count(WM_HISTORY_REALTIME_INFO, night), 0);
  // The twin's bar was delivered into the evening store (how it merges is the store's rule).
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN, StdDay), deliveredBefore + 1);
  EXPECT_GE(store->GetDataCount(), history);
}

}  // namespace

namespace {

// With the continuous-trading switch on, the windows hear of a store at most once a clock second.
TEST_F(PushserverSourceTest, SameSecondDeliveriesAreAnnouncedOnceWithContinuousTrading) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  struct SSwitchOff {
    ~SSwitchOff() { VeskConfig::CGlobalSetting::Instance().EnableContinuousTradingOTR(FALSE); }
  } switchOff;
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  CTAHistoryDataMemory* store = Bars(stock, StdDay);
  _StTa today{};
  today.year = 115;
  today.month = 12;
  today.day = 17;
  today.open = today.high = today.low = today.close = 1010;
  sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
  summary.commodityId = stock;
  auto deliver = [&](int second, int32_t close) {
    session.Handler().pushTime = CDataLibSession::PackedTime(10, 0, second);
    today.close = summary.close = close;
    return source->DeliverBars(stock, &today, 1, StdDay, MergeRealTime, &summary);
  };
  struct SCase {
    BOOL continuous;
    int announced;  // of the two deliveries within second 5
  } cases[] = {{TRUE, 1}, {FALSE, 2}};
  for (const auto& c : cases) {
    settings.EnableContinuousTradingOTR(c.continuous);
    const int before = a.Count(WM_HISTORY_DATA_IN, StdDay);
    EXPECT_EQ(deliver(4, 1011), 1);
    EXPECT_EQ(deliver(5, 1012), 1);
    EXPECT_EQ(deliver(5, 1013), c.announced == 1 ? 0 : 1);
    EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN, StdDay) - before, 1 + c.announced) << c.continuous;
    EXPECT_EQ(store->GetLastUpdateSecond(), 5);
    EXPECT_EQ(+store->GetRealTimeInfo().close, 1013) << "taken in even when not announced";
  }

  // An answer counts as second 0: with the store's last second 0 it is stored, not announced.
  settings.EnableContinuousTradingOTR(TRUE);
  store->SetLastUpdateSecond(0);
  const int before = a.Count(WM_HISTORY_DATA_IN, StdDay);
  std::vector<_StTa> answer(3, today);
  for (int i = 0; i < 3; ++i) answer[i].day = static_cast<uint8_t>(10 + i);
  store->SetBaseKCount(3);
  session.Handler().pushTime = CDataLibSession::PackedTime(10, 0, 30);
  EXPECT_EQ(source->DeliverBars(stock, answer.data(), 3, StdDay, MergeHistory, &summary), 0);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN, StdDay), before);
  ASSERT_EQ(store->GetDataCount(), 4u);  // today's live bar follows the answer
  EXPECT_EQ(+store->GetHistoryData(2)->day, 12);
  EXPECT_EQ(+store->GetHistoryData(3)->close, 1013);
}

// Statistics rows that come before the bars wait for them; the bars then announce both.
TEST_F(PushserverSourceTest, StatisticsBeforeTheirBarsAreAnnouncedAfterTheBars) {
  ASSERT_EQ(source->Register(stock, StdMarDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(Platform::PumpUntil(
      [&] { return source->GetDataMemory({StdMarDay, stock})->GetDataCount() > 0; }, 10000));
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN), 0);
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdMarDay, 1));
  std::vector<WPARAM> order;
  for (const auto& call : a.calls)
    if (call.message == WM_HISTORY_DATA_IN) order.push_back(call.wParam);
  EXPECT_EQ(order, (std::vector<WPARAM>{StdDay, StdMarDay}));
  EXPECT_EQ(source->GetDataMemory({StdMarDay, stock})->GetDataCount(), Bars(stock, StdDay)->GetDataCount());
}

// An address without a port gives port 0, and with it no query goes out; the engine is one a
// process, so a second source cannot start.
TEST_F(PushserverSourceTest, NoPortNoQueriesAndOneEngineAProcess) {
  CPushserverHistoryDataSource second;
  EXPECT_EQ(second.Initialize(Url().c_str()), 0);
  EXPECT_EQ(second.GetNotifyHwnd(), nullptr);
  source->Finalize();
  source = std::make_unique<CPushserverHistoryDataSource>();
  ASSERT_EQ(source->Initialize("PushServer://demo:pw@127.0.0.1"), 1);
  EXPECT_EQ(source->GetPort(), 0);
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(peer.Control("connections").at(0), "0");
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN), 0);
}

// The summary and today's day bar by market: an index's bar counts the trade value, an emerging
// stock's volume is in lots, a Hong Kong index's value in millions.
TEST_F(PushserverSourceTest, TodaysDayBarVolumeAndSummaryByMarket) {
  struct SCase {
    EMarketType market;
    const char* symbol;
    LONG tradeUnit;
    int64_t value;
    int64_t barVolume;
    int32_t summaryVolume;
    int64_t summaryValue;
  } const cases[] = {
      {eMarketTSE, "1101", 0, 99, 5000, 5000, 99},
      {eMarketTSEI, "IX0001", 0, 987654321, 987654321, 5000, 987654321},
      {eMarketREG, "6999", 1000, 99, 5, 5, 99},
      {eMarketHKI, "HSI", 0, 3000000000LL, 3000, 5000, 3000},
  };
  for (const SCase& c : cases) {
    session.Handler().marketProfiles[{c.market, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
    CVeskCommodity* commodity = session.Add(c.market, c.symbol);
    if (c.tradeUnit) { ASSERT_TRUE(commodity->SetProperty(eCPTradeUnit, c.tradeUnit)); }
    const uint32_t id = commodity->GetCommodityID();
    ASSERT_EQ(source->Register(id, StdDay, a.GetSafeHwnd()), 1) << c.symbol;
    ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1)) << c.symbol;
    ASSERT_TRUE(SetPassive(commodity, 1000, 1005)) << c.symbol;
    Arrive(id, VeskDataGroup::eCommonPassivatePriceVolumeData, 0xFFFF);
    ASSERT_TRUE(SetTrade(commodity, 1020, 1030, 1001, 5000, c.value)) << c.symbol;
    Arrive(id, VeskDataGroup::eCommonPriceVolumeData, 0x38);
    CTAHistoryDataMemory* store = Bars(id, StdDay);
    ASSERT_GT(store->GetDataCount(), 0u) << c.symbol;
    const _StTa* today = store->GetHistoryData(store->GetDataCount() - 1);
    EXPECT_EQ(+today->day, 17) << c.symbol;
    EXPECT_EQ(+today->volume, c.barVolume) << c.symbol;
    EXPECT_EQ(+today->change, 20) << c.symbol;
    const sRealTimeInfo info = store->GetRealTimeInfo();
    EXPECT_EQ(+info.volume, c.summaryVolume) << c.symbol;
    EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(info.tradeValueHigh) << 32 | info.tradeValueLow),
              c.summaryValue)
        << c.symbol;
    EXPECT_EQ(+info.marketType, static_cast<int32_t>(c.market)) << c.symbol;
    source->Unregister(id, StdDay, a.GetSafeHwnd());
    a.calls.clear();
  }
}

// A tick list whose first element is a placeholder starts at the second.
TEST_F(PushserverSourceTest, APlaceholderFirstTickIsLeftOut) {
  auto* ticks = MinuteBarsAndTickList();
  ASSERT_NE(ticks, nullptr);
  {
    VeskDataGroup::CBaseDataLock lock(ticks);
    ASSERT_TRUE(ticks->ReserveElements(3));
    ticks->DummyDataFlag = 1;
    ticks->Size = 0;
    const int32_t prices[3] = {1, 1000, 1010};
    const int64_t volumes[3] = {7, 10, 12};
    for (int i = 0; i < 3; ++i) {
      auto& e = ticks->Element[ticks->Size++];
      e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      e.Time = CDataLibSession::PackedTime(9, 0, 10 + i);
      e.TradePrice = prices[i];
      e.TradeVolume = volumes[i];
    }
  }
  Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData, 0x7F);
  CTAHistoryDataMemory* store = Bars(stock, Std1Min);
  const _StTa* first = nullptr;
  for (unsigned i = 0; i < store->GetDataCount(); ++i) {
    const _StTa* b = store->GetHistoryData(i);
    if (b->year == 115 && b->month == 12 && b->day == 17) {
      first = b;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(+first->open, 1000);
  EXPECT_EQ(+first->low, 1000);
  EXPECT_EQ(+first->close, 1010);
  EXPECT_EQ(+first->volume, 12);
}

// An answer without records: bars make the store ready and announce it empty; dividends store
// and announce nothing.
TEST_F(PushserverSourceTest, AnswersWithoutRecords) {
  // One worker: the answers come back in the order they were asked for.
  struct SPoolBack {
    ~SPoolBack() { CPSCAsyncTAQuery::SetPoolBounds(0, 0); }
  } poolBack;
  ASSERT_TRUE(CPSCAsyncTAQuery::Stop());
  CPSCAsyncTAQuery::SetPoolBounds(1, 1);
  ASSERT_TRUE(CPSCAsyncTAQuery::Start());
  ASSERT_EQ(peer.Control("garble empty").at(0), "ok");
  ASSERT_EQ(source->Register(stock, StdDay, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdDay, 1));
  EXPECT_EQ(a.calls.back().count, 0u);
  CTAHistoryDataMemory* bars = Bars(stock, StdDay);
  EXPECT_TRUE(bars->IsDataAlreadyPrepared());
  EXPECT_EQ(bars->GetBaseKCount(), 0);
  EXPECT_EQ(bars->GetRealTimeInfo().commodityId, stock);

  ASSERT_EQ(source->Register(stock, StdDividend, a.GetSafeHwnd()), 1);
  // The week's answer comes after the dividends': by then theirs is handled.
  ASSERT_EQ(source->Register(stock, StdWeek, a.GetSafeHwnd()), 1);
  ASSERT_TRUE(WaitFor(a, WM_HISTORY_DATA_IN, StdWeek, 1));
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN, StdDividend), 0);
  CBaseDataMemory* events = source->GetDataMemory({StdDividend, stock});
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->GetDataCount(), 0u);
  EXPECT_EQ(events->GetBaseKCount(), 0);
}

}  // namespace
