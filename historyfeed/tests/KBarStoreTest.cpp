#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CTAHistoryDataMemory.h"
#include "CommodityHelperContext.h"
#include "DataHandlerDouble.h"
#include "TestSupport.h"

// Fields of the packed records are checked as values (unary +): no reference may bind to them.
namespace {

// The store with the creator's and the source's hands on it.
class CKBarStore : public CTAHistoryDataMemory {
 public:
  explicit CKBarStore(EStdHistory kind, uint32_t commodity) {
    SetRegisterType(kind);
    SetCommodityKey(commodity);
  }
  void Deliver(const std::vector<_StTa>& bars, EnMergeType type, long shift = 0, int other = 0) {
    if (type == MergeHistory) SetBaseKCount(static_cast<int>(bars.size()));
    InsertDataToStack(reinterpret_cast<const unsigned char*>(bars.data()), static_cast<unsigned>(bars.size()), type,
                      shift, other);
  }
  std::vector<_StTa> Bars() const {
    std::vector<_StTa> out;
    for (unsigned i = 0; i < GetDataCount(); ++i) out.push_back(*GetHistoryData(i));
    return out;
  }
};

_StTa Bar(int y, int m, int d, int h, int mi, int32_t close, int64_t volume = 10) {
  _StTa bar{};
  bar.year = static_cast<uint8_t>(y);
  bar.month = static_cast<uint8_t>(m);
  bar.day = static_cast<uint8_t>(d);
  bar.hour = static_cast<uint8_t>(h);
  bar.minute = static_cast<uint8_t>(mi);
  bar.open = bar.high = bar.low = bar.close = close;
  bar.volume = volume;
  return bar;
}
_StTa Day(int y, int m, int d, int32_t close, int64_t volume = 10) { return Bar(y, m, d, 0, 0, close, volume); }

// The regular-hours twin's summary of 26 July 2021 as the source files it into the store.
sRealTimeInfo TwinSummary(uint32_t regular, int32_t volume) {
  sRealTimeInfo twin = HistoryRecord::MakeRealTimeInfo();
  twin.open = 17010;
  twin.high = 17200;
  twin.low = 16900;
  twin.close = 17100;
  twin.reference = 17000;
  twin.volume = volume;
  twin.commodityId = regular;
  twin.marketDate = 1100726;
  twin.openInterest = 77;
  twin.basis = -3;
  return twin;
}

std::string Stamp(const _StTa& b) {
  return std::to_string(b.year) + "/" + std::to_string(b.month) + "/" + std::to_string(b.day) + " " +
         std::to_string(b.hour) + ":" + std::to_string(b.minute);
}

class KBarStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_hadTz = tz != nullptr;
    if (tz) m_oldTz = tz;
    VeskTest::UseTaipeiTime();
    session.Start();
    SetMarketDate(eMarketTSE, 2021, 7, 26);  // a Monday
    stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
  }
  void TearDown() override {
    session.Stop();
    if (m_hadTz) {
      setenv("TZ", m_oldTz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  void SetMarketDate(int market, int y, int m, int d) {
    session.Handler().marketProfiles[{market, 0}] = CDataLibSession::PackedDate(y, m, d);
  }

  CDataLibSession session;
  uint32_t stock = 0;

 private:
  bool m_hadTz = false;
  std::string m_oldTz;
};

TEST_F(KBarStoreTest, DayBarsKeepOneBarPerTradingDay) {
  CKBarStore store(StdDay, stock);
  store.Deliver({Day(110, 7, 20, 100), Day(110, 7, 21, 101), Day(110, 7, 22, 102)}, MergeHistory);
  EXPECT_EQ(store.GetHistoryDataCount(), 3u);
  store.Deliver({Day(110, 7, 22, 109)}, MergeRealTime);  // the history already holds today
  EXPECT_EQ(store.GetDataCount(), 3u);
  EXPECT_EQ(+store.Bars().back().close, 102);

  store.Deliver({Day(110, 7, 23, 110)}, MergeRealTime);  // the next trading day
  ASSERT_EQ(store.GetDataCount(), 4u);
  EXPECT_EQ(store.GetBaseKCount(), 4);
  store.Deliver({Day(110, 7, 23, 111)}, MergeRealTime);
  ASSERT_EQ(store.GetDataCount(), 4u);
  EXPECT_EQ(+store.Bars().back().close, 111);
  EXPECT_EQ(store.IsAlreadyPrepareRealTimeData(), 1);
}

TEST_F(KBarStoreTest, DayBarOfTheSameDayNumberInAnotherMonthIsANewDay) {
  CKBarStore store(StdDay, stock);
  store.Deliver({Day(110, 6, 22, 100), Day(110, 6, 23, 101)}, MergeHistory);
  store.Deliver({Day(110, 7, 23, 120)}, MergeRealTime);
  const auto bars = store.Bars();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(Stamp(bars[1]), "110/6/23 0:0");
  EXPECT_EQ(Stamp(bars[2]), "110/7/23 0:0");

  // Live first, then a history whose last bar has today's day number in another month.
  CKBarStore early(StdDay, stock);
  early.Deliver({Day(110, 7, 26, 130)}, MergeRealTime);
  ASSERT_EQ(early.GetDataCount(), 1u);
  early.SetBaseKCount(2);
  early.InsertDataToStack(nullptr, 0, MergeHistory, 0, 0);  // nothing delivered: nothing changes
  ASSERT_EQ(early.GetDataCount(), 1u);
  const std::vector<_StTa> history = {Day(110, 6, 25, 120), Day(110, 6, 26, 125)};
  early.Deliver(history, MergeHistory);
  ASSERT_EQ(early.GetDataCount(), 3u);
  EXPECT_EQ(+early.Bars().back().close, 130);
  EXPECT_EQ(early.GetBaseKCount(), 3);
}

TEST_F(KBarStoreTest, DayLiveBeforeHistory) {
  // Today's live bar (the 26th, close 130) arrives before the history.
  struct Case {
    const char* name;
    std::vector<_StTa> history;
    unsigned count;
    int32_t lastClose;
    unsigned historyCount;
  } cases[] = {
      {"history holding today", {Day(110, 7, 23, 120), Day(110, 7, 26, 128)}, 2u, 128, 2u},
      {"history ending before today", {Day(110, 7, 22, 120), Day(110, 7, 23, 121)}, 3u, 130, 0u},
  };
  for (const Case& c : cases) {
    CKBarStore store(StdDay, stock);
    store.Deliver({Day(110, 7, 26, 130)}, MergeRealTime);
    store.Deliver(c.history, MergeHistory);
    ASSERT_EQ(store.GetDataCount(), c.count) << c.name;
    EXPECT_EQ(+store.Bars().back().close, c.lastClose) << c.name;
    EXPECT_EQ(store.GetHistoryDataCount(), c.historyCount) << c.name;
  }
}

TEST_F(KBarStoreTest, WeekBarsStartANewWeekAndReplaceItThatDay) {
  CKBarStore store(StdWeek, stock);
  store.Deliver({Day(110, 7, 16, 90), Day(110, 7, 23, 100)}, MergeHistory);  // Fridays
  store.Deliver({Day(110, 7, 26, 105)}, MergeRealTime);
  auto bars = store.Bars();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(+bars[2].change, 5);
  EXPECT_EQ(store.GetBaseKCount(), 2);
  store.Deliver({Day(110, 7, 26, 107)}, MergeRealTime);
  bars = store.Bars();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(+bars[2].close, 107);
  EXPECT_EQ(+bars[2].change, 7);
}

TEST_F(KBarStoreTest, WeekBarTakesTodayIntoTheCurrentWeek) {
  SetMarketDate(eMarketTSE, 2021, 7, 28);  // Wednesday
  CKBarStore store(StdWeek, stock);
  _StTa week = Day(110, 7, 27, 100, 1000);
  week.open = 90;
  week.high = 110;
  week.low = 85;
  store.Deliver({Day(110, 7, 23, 95), week}, MergeHistory);
  _StTa today = Day(110, 7, 28, 115, 200);
  today.open = 101;
  today.high = 120;
  today.low = 95;
  store.Deliver({today}, MergeRealTime);
  const auto bars = store.Bars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(+bars[1].open, 90);
  EXPECT_EQ(+bars[1].high, 120);
  EXPECT_EQ(+bars[1].low, 85);
  EXPECT_EQ(+bars[1].close, 115);
  EXPECT_EQ(+bars[1].volume, 1200);
  EXPECT_EQ(+bars[1].change, 20);
  EXPECT_EQ(Stamp(bars[1]), "110/7/28 0:0");
}

TEST_F(KBarStoreTest, WeekAndMonthAcrossTheYearEnd) {
  struct SCase {
    const char* name;
    EStdHistory kind;
    int marketY, marketM, marketD;
    _StTa last;
    size_t bars;
  } cases[] = {
      // 2020-12-30 (Wednesday) and 2021-01-01 (Friday) share the week from Sunday 27 December.
      {"week same across new year", StdWeek, 2021, 1, 1, Day(109, 12, 30, 100), 2},
      {"week before across new year", StdWeek, 2021, 1, 1, Day(109, 12, 26, 100), 3},
      // The same month number a year earlier is another month.
      {"month a year earlier", StdMonth, 2021, 7, 26, Day(109, 7, 31, 100), 3},
      {"month same", StdMonth, 2021, 7, 26, Day(110, 7, 23, 100), 2},
  };
  for (const auto& c : cases) {
    SetMarketDate(eMarketTSE, c.marketY, c.marketM, c.marketD);
    CKBarStore store(c.kind, stock);
    store.Deliver({Day(109, 6, 30, 90), c.last}, MergeHistory);
    store.Deliver({Day(c.marketY - 1911, c.marketM, c.marketD, 105)}, MergeRealTime);
    EXPECT_EQ(store.GetDataCount(), c.bars) << c.name;
    EXPECT_EQ(+store.Bars().back().close, 105) << c.name;
  }
}

TEST_F(KBarStoreTest, MinuteShiftsMoveAcrossMidnightBothWays) {
  struct SCase {
    long shift;
    _StTa in;
    const char* out;
  } cases[] = {
      {60, Bar(110, 7, 26, 23, 30, 1), "110/7/27 0:30"},
      {60, Bar(110, 7, 26, 22, 59, 1), "110/7/26 23:59"},
      {-60, Bar(110, 7, 27, 0, 30, 1), "110/7/26 23:30"},
      {-120, Bar(110, 1, 1, 1, 0, 1), "109/12/31 23:0"},
      {-1500, Bar(110, 3, 1, 0, 10, 1), "110/2/27 23:10"},
      {2880, Bar(110, 12, 31, 12, 0, 1), "111/1/2 12:0"},
  };
  for (const auto& c : cases) {
    CKBarStore store(Std1Min, stock);
    store.Deliver({c.in}, MergeHistory, c.shift);
    ASSERT_EQ(store.GetDataCount(), 1u);
    const _StTa out = store.Bars()[0];
    EXPECT_EQ(Stamp(out), c.out) << c.shift;
    EXPECT_LT(+out.hour, 24);
  }
}

TEST_F(KBarStoreTest, MinuteLiveDeliveriesRebuildToday) {
  CKBarStore store(Std1Min, stock);
  store.Deliver({Bar(110, 7, 23, 13, 29, 100), Bar(110, 7, 23, 13, 30, 101)}, MergeHistory);
  store.Deliver({Bar(110, 7, 26, 9, 1, 104), Bar(110, 7, 26, 9, 2, 105), Bar(110, 7, 26, 9, 3, 103)}, MergeRealTime);
  EXPECT_EQ(store.GetDataCount(), 5u);
  store.Deliver({Bar(110, 7, 26, 9, 1, 104), Bar(110, 7, 26, 9, 2, 105), Bar(110, 7, 26, 9, 3, 103),
                 Bar(110, 7, 26, 9, 4, 108)},
                MergeRealTime);
  const auto bars = store.Bars();
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_EQ(+bars[2].change, 3);  // against the last settled bar
  EXPECT_EQ(+bars[5].change, 5);
  EXPECT_EQ(store.GetHistoryDataCount(), 2u);
}

TEST_F(KBarStoreTest, MinuteHistoryAfterLiveBars) {
  const std::vector<_StTa> live = {Bar(110, 7, 26, 9, 1, 104), Bar(110, 7, 26, 9, 2, 106)};
  CKBarStore sameDay(Std5Min, stock);
  sameDay.Deliver(live, MergeRealTime);
  ASSERT_EQ(sameDay.GetDataCount(), 2u);
  EXPECT_EQ(+sameDay.Bars()[1].change, 2);
  sameDay.Deliver({Bar(110, 7, 23, 13, 30, 100), Bar(110, 7, 26, 9, 0, 103)}, MergeHistory);
  EXPECT_EQ(sameDay.GetDataCount(), 2u);
  EXPECT_EQ(+sameDay.Bars()[1].close, 103);

  CKBarStore otherDay(Std5Min, stock);
  otherDay.Deliver(live, MergeRealTime);
  otherDay.Deliver({Bar(110, 7, 22, 13, 30, 99), Bar(110, 7, 23, 13, 30, 100)}, MergeHistory);
  const auto bars = otherDay.Bars();
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(+bars[2].change, 4);
  EXPECT_EQ(+bars[3].change, 2);
}

TEST_F(KBarStoreTest, EmergingBoardMinuteVolumeInLots) {
  CVeskCommodity* reg = session.Add(eMarketREG, "6999");
  CKBarStore store(Std1Min, reg->GetCommodityID());
  ASSERT_TRUE(reg->SetProperty(eCPTradeUnit, static_cast<LONG>(1000)));
  store.Deliver({Bar(110, 7, 26, 9, 1, 100, 5000)}, MergeRealTime);
  EXPECT_EQ(+store.Bars()[0].volume, 5);
  ASSERT_TRUE(reg->SetProperty(eCPTradeUnit, static_cast<LONG>(0)));
  store.Deliver({Bar(110, 7, 26, 9, 1, 100, 5000)}, MergeRealTime);
  EXPECT_EQ(+store.Bars()[0].volume, 5000);
}

TEST_F(KBarStoreTest, AfterHoursStaleLiveMinuteIsSkipped) {
  session.Handler().marketProfiles[{eMarketFUT2, 2}] = CDataLibSession::PackedTime(5, 0, 0);
  SetMarketDate(eMarketFUT2, 2021, 7, 26);
  const uint32_t night = session.Add(eMarketFUT2, "TXF1.T2", 0)->GetCommodityID();
  CKBarStore store(Std1Min, night);
  store.Deliver({Bar(110, 7, 25, 14, 0, 100)}, MergeHistory);
  store.Deliver({Bar(110, 7, 26, 2, 59, 100), Bar(110, 7, 26, 3, 0, 101)}, MergeRealTime);
  ASSERT_EQ(store.GetDataCount(), 3u);
  // "07/26 15:00" sorts before "07/26 27:00" (03:00 after midnight): stale, not merged.
  store.Deliver({Bar(110, 7, 26, 15, 0, 90)}, MergeRealTime);
  EXPECT_EQ(store.GetDataCount(), 3u);

  CKBarStore historyOnly(Std1Min, night);
  historyOnly.Deliver({Bar(110, 7, 25, 2, 59, 100), Bar(110, 7, 25, 3, 0, 101)}, MergeHistory);
  historyOnly.Deliver({Bar(110, 7, 26, 15, 0, 90)}, MergeRealTime);
  EXPECT_EQ(historyOnly.GetDataCount(), 3u);
}

TEST_F(KBarStoreTest, AfterHoursDayBarTakesTheTwinsVolumeIn64Bits) {
  SetMarketDate(eMarketFUT, 2021, 7, 26);
  SetMarketDate(eMarketFUT2, 2021, 7, 26);
  const uint32_t regular = session.Add(eMarketFUT, "TXF1", 0)->GetCommodityID();
  const uint32_t night = session.Add(eMarketFUT2, "TXF1.T2", 0)->GetCommodityID();
  CKBarStore store(StdDay, night);
  const std::vector<_StTa> history = {Day(110, 7, 23, 17000), Day(110, 7, 26, 17050)};
  store.SetHistoryType(1);
  store.SetHistoryKCount(history);
  store.Deliver(history, MergeHistory);
  sRealTimeInfo own = store.GetRealTimeInfo();
  own.volume = 2000000000;
  store.SetRealTimeInfo(own);
  store.SetT1RealTimeInfo(TwinSummary(regular, 2000000000));
  store.Deliver({Day(110, 7, 26, 17100)}, MergeRealTime, 0, 1);
  const _StTa bar = store.Bars().back();
  EXPECT_EQ(+bar.volume, 4000000000LL);
  EXPECT_EQ(+bar.high, 17200);
  EXPECT_EQ(+bar.low, 16900);
  EXPECT_EQ(+bar.close, 17100);
  EXPECT_EQ(+bar.openInterest, 77);
}

// Week and month bars of an after-hours contract take the twin's day into the period's last
// history bar: the close and a missing open only once the twin has opened, the volume on top of
// the period's own, the restored kinds keeping theirs.
TEST_F(KBarStoreTest, AfterHoursWeekBarTakesTheTwinsDay) {
  session.Handler().marketProfiles[{eMarketFUT, 1}] = CDataLibSession::PackedTime(8, 45, 0);
  SetMarketDate(eMarketFUT, 2021, 7, 26);
  SetMarketDate(eMarketFUT2, 2021, 7, 26);
  const uint32_t regular = session.Add(eMarketFUT, "TXF1", 0)->GetCommodityID();
  const uint32_t night = session.Add(eMarketFUT2, "TXF1.T2", 0)->GetCommodityID();
  struct SCase {
    EStdHistory kind;
    int hour;
    int32_t open, close;
    int64_t volume;
  } cases[] = {{StdWeek, 9, 17010, 17100, 5000 + 300},
               {StdWeek, 8, HistoryRecord::kNoValue, 17050, 5000 + 300},
               {StdRecoverWeek, 9, 17010, 17100, 5000}};
  for (const auto& c : cases) {
    session.Handler().pushTime = CDataLibSession::PackedTime(c.hour, 0, 0);
    CKBarStore store(c.kind, night);
    _StTa week = Day(110, 7, 26, 17050, 5000);
    week.open = HistoryRecord::kNoValue;
    week.high = 17150;
    week.low = 16880;
    const std::vector<_StTa> history = {Day(110, 7, 19, 16900), week};
    store.SetHistoryType(1);
    store.SetHistoryKCount(history);
    sRealTimeInfo own = store.GetRealTimeInfo();
    own.volume = 100;
    store.SetRealTimeInfo(own);
    store.SetT1RealTimeInfo(TwinSummary(regular, 200));
    store.Deliver(history, MergeHistory);
    ASSERT_EQ(store.GetDataCount(), 2u);
    const _StTa bar = store.Bars().back();
    const std::string name = std::to_string(c.kind) + " at " + std::to_string(c.hour);
    EXPECT_EQ(+bar.open, c.open) << name;
    EXPECT_EQ(+bar.close, c.close) << name;
    EXPECT_EQ(+bar.high, 17200) << name;
    EXPECT_EQ(+bar.low, 16880) << name;
    EXPECT_EQ(+bar.volume, c.volume) << name;
    EXPECT_EQ(+bar.openInterest, 77) << name;
    EXPECT_EQ(+bar.basis, -3) << name;
  }
}

// The regular-hours twin's minutes of the day sit between the history and the contract's own
// live minutes, which are shown only while the contract trades.
TEST_F(KBarStoreTest, AfterHoursMinutesTakeTheTwinsMinutesOfTheDay) {
  session.Handler().marketProfiles[{eMarketFUT2, 1}] = CDataLibSession::PackedTime(15, 0, 0);
  session.Handler().marketProfiles[{eMarketFUT2, 2}] = CDataLibSession::PackedTime(5, 0, 0);
  SetMarketDate(eMarketFUT, 2021, 7, 26);
  SetMarketDate(eMarketFUT2, 2021, 7, 26);
  session.Add(eMarketFUT, "TXF1", 0);
  const uint32_t night = session.Add(eMarketFUT2, "TXF1.T2", 0)->GetCommodityID();
  const std::vector<_StTa> history = {Bar(110, 7, 23, 4, 58, 100), Bar(110, 7, 23, 4, 59, 101)};
  const std::vector<_StTa> twin = {Bar(110, 7, 26, 8, 45, 110), Bar(110, 7, 26, 8, 46, 111)};
  struct SCase {
    int hour;
    std::vector<int32_t> closes;
  } cases[] = {{15, {100, 101, 110, 111, 120}}, {10, {100, 101, 110, 111}}};
  for (const auto& c : cases) {
    session.Handler().pushTime = CDataLibSession::PackedTime(c.hour, 30, 0);
    CommodityHelper::SetCurrentMarketTime(-1);
    CKBarStore store(Std1Min, night);
    store.SetHistoryType(1);
    store.SetHistoryKCount(history);
    store.Deliver(history, MergeHistory);
    store.SetPeriod2TickMAP(Std1Min, twin);
    store.Deliver({Bar(110, 7, 26, 15, 0, 120)}, MergeRealTime);
    std::vector<int32_t> closes;
    for (const _StTa& bar : store.Bars()) closes.push_back(bar.close);
    EXPECT_EQ(closes, c.closes) << "market time " << c.hour << ":30";
  }
  CommodityHelper::SetCurrentMarketTime(-1);
}

TEST_F(KBarStoreTest, NothingWithoutACommodityAndClearKeepsReadiness) {
  CKBarStore orphan(StdDay, 0x7FFFFFF0u);
  orphan.Deliver({Day(110, 7, 26, 1)}, MergeHistory);
  EXPECT_EQ(orphan.GetDataCount(), 0u);

  CKBarStore store(StdDay, stock);
  store.Deliver({Day(110, 7, 23, 1), Day(110, 7, 26, 2)}, MergeHistory);
  store.SetHistoryDataReady(1);
  store.SetLastUpdateSecond(5);
  store.SetPeriod2TickMAP(Std1Min, {Day(110, 7, 26, 2)});
  store.ClearContainer();
  EXPECT_EQ(store.GetDataCount(), 0u);
  EXPECT_EQ(store.GetHistoryDataCount(), 0u);
  EXPECT_EQ(store.GetLastUpdateSecond(), 99);
  EXPECT_TRUE(store.GetPeriod2TickMAP().empty());
  EXPECT_EQ(store.IsDataAlreadyPrepared(), 1);
  EXPECT_EQ(store.GetBaseKCount(), 2);
  // A live bar on an emptied store with settled bars still counted writes nothing out of range.
  store.Deliver({Day(110, 7, 27, 3)}, MergeRealTime);
  EXPECT_EQ(store.GetDataCount(), 0u);
  EXPECT_EQ(store.GetHistoryData(0), nullptr);
}

TEST_F(KBarStoreTest, ServerSendsNoHistoryFor) {
  CKBarStore store(StdDay, stock);
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(stock);
  EXPECT_EQ(store.IsOriginalNotSendHistoryData(eMarketINT, Std1Min, c), 1);
  EXPECT_EQ(store.IsOriginalNotSendHistoryData(eMarketINT, Std5Min, c), 0);
  EXPECT_EQ(store.IsOriginalNotSendHistoryData(eMarketREG, Std60Min, c), 1);
  EXPECT_EQ(store.IsOriginalNotSendHistoryData(eMarketREG, StdDay, c), 0);
  EXPECT_EQ(store.IsOriginalNotSendHistoryData(eMarketTSE, Std5Min, c), 0);
}

}  // namespace

// The settled serial tells a reader holding a copy whether only the newest record changed.
TEST_F(KBarStoreTest, SettledSerialHoldsForNewestRecordChangesOnly) {
  CKBarStore day(StdDay, stock);
  day.Deliver({Day(110, 7, 20, 100), Day(110, 7, 21, 101), Day(110, 7, 22, 102)}, MergeHistory);
  const uint64_t loaded = day.GetSettledRecordsSerial();
  day.Deliver({Day(110, 7, 23, 110)}, MergeRealTime);  // appended
  day.Deliver({Day(110, 7, 23, 111)}, MergeRealTime);  // the newest rewritten
  ASSERT_EQ(day.GetDataCount(), 4u);
  EXPECT_EQ(day.GetSettledRecordsSerial(), loaded);
  day.Deliver({Day(110, 7, 20, 100), Day(110, 7, 21, 101), Day(110, 7, 22, 102)}, MergeHistory);
  const uint64_t reloaded = day.GetSettledRecordsSerial();
  EXPECT_NE(reloaded, loaded) << "a history delivery is a reload";
  day.ClearContainer();
  EXPECT_NE(day.GetSettledRecordsSerial(), reloaded);
  CKBarStore other(StdDay, stock);
  EXPECT_NE(other.GetSettledRecordsSerial(), day.GetSettledRecordsSerial()) << "no two stores share a serial";

  // Minute kinds rebuild today's bars from the whole live list on each delivery.
  CKBarStore minutes(Std1Min, stock);
  minutes.Deliver({Bar(110, 7, 23, 13, 29, 100), Bar(110, 7, 23, 13, 30, 101)}, MergeHistory);
  minutes.Deliver({Bar(110, 7, 26, 9, 1, 104), Bar(110, 7, 26, 9, 2, 105)}, MergeRealTime);
  const uint64_t live = minutes.GetSettledRecordsSerial();
  minutes.Deliver({Bar(110, 7, 26, 9, 1, 104), Bar(110, 7, 26, 9, 2, 107)}, MergeRealTime);
  minutes.Deliver({Bar(110, 7, 26, 9, 1, 104), Bar(110, 7, 26, 9, 2, 107), Bar(110, 7, 26, 9, 3, 108)},
                  MergeRealTime);
  ASSERT_EQ(minutes.GetDataCount(), 5u);
  EXPECT_EQ(minutes.GetSettledRecordsSerial(), live) << "earlier minutes rebuilt alike";
  minutes.Deliver({Bar(110, 7, 26, 9, 1, 99), Bar(110, 7, 26, 9, 2, 107), Bar(110, 7, 26, 9, 3, 108)},
                  MergeRealTime);
  EXPECT_NE(minutes.GetSettledRecordsSerial(), live) << "an earlier minute corrected";
  const uint64_t corrected = minutes.GetSettledRecordsSerial();
  minutes.Deliver({Bar(110, 7, 26, 9, 1, 99), Bar(110, 7, 26, 9, 2, 107)}, MergeRealTime);
  EXPECT_NE(minutes.GetSettledRecordsSerial(), corrected) << "a minute taken away";
}
