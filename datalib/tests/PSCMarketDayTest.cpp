// The data library against the quote-server peer playing the generated market's trading day,
// compressed: the link holds on the server time alone, the records of a listed stock, an OTC
// stock, a futures contract and the main index end up as the day says (also a future's open
// interest and the market's order flow), rankings answer from the day, a drop the peer schedules
// is repaired with nothing lost, and the same seed gives the same day, byte for byte.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "NumberDisplayFormat.h"
#include "PremiumMath.h"
#include "ElementArrayData.h"
#include "PSC/PSCNotifyWnd.h"
#include "PSC/PSCCommodityRankingHandle.h"
#include "PSC/PSCSyncQuery.h"
#include "PSCSessionTestSupport.h"
#include "SnapshotData.h"
#include "AskedAtMostEvery.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "platform/Clock.h"
#include "platform/Wnd.h"
#include "services/ICommodityRanking.h"

namespace {

namespace VG = VeskDataGroup;

// A second of the day from the peer's "HH:MM:SS"; -1 before the first.
int DaySecondOf(const std::string& text) {
  int h = 0, m = 0, s = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

class PSCMarketDay : public PSCSessionFixture {
 protected:
  std::vector<std::string> PeerOptions() const override {
    return {"--day", "7", "--start", "08:59:40", "--speed", "40"};
  }

  int DayTime() {
    const std::vector<std::string> reply = peer.Control("day-time");
    return reply.empty() ? -1 : DaySecondOf(reply[0]);
  }
  // Pumps until the peer's day has reached `second`; gives up only when the day stood still for
  // half a minute (a loaded machine plays it slower, not never).
  bool WaitForDay(int second) {
    for (int before = DayTime();; ) {
      if (Platform::PumpUntil(VeskTest::AskedAtMostEvery(std::chrono::milliseconds(20), [&] { return DayTime() >= second; }),
                              30000))
        return true;
      const int now = DayTime();
      if (now <= before) return false;
      before = now;
    }
  }

  // What the peer last sent of a commodity: each field's numbers.
  std::map<std::string, std::vector<long long>> DayState(int market, int sysno) {
    std::map<std::string, std::vector<long long>> out;
    const std::vector<std::string> reply =
        peer.Control("day-state " + std::to_string(market) + " " + std::to_string(sysno));
    if (reply.empty()) return out;
    std::istringstream words(reply[0]);
    std::string word;
    while (words >> word) {
      const size_t eq = word.find('=');
      if (eq == std::string::npos || word.substr(0, eq) == "time") continue;
      std::istringstream values(word.substr(eq + 1));
      std::string value;
      while (std::getline(values, value, ',')) out[word.substr(0, eq)].push_back(std::atoll(value.c_str()));
    }
    return out;
  }

  struct SWatched {
    int market, sysno;
    uint32_t id;
    bool book;
  };
  // The commodities the test watches, with their records made and subscribed.
  std::vector<SWatched> Watch() {
    std::vector<SWatched> watched = {{32, 1, 0, true}, {33, 1, 0, true}, {40, 1, 0, true}, {31, 0, 0, false}};
    PSC::CPSCDataHandler& session = Session();
    for (SWatched& w : watched) {
      w.id = session.QueryCommodityIDByMarketAndSysId(static_cast<uint16_t>(w.market), static_cast<uint16_t>(w.sysno));
      CVeskCommodity* commodity = Repo().FindCommodity(w.id);
      EXPECT_NE(commodity, nullptr) << w.market << ":" << w.sysno;
      if (!commodity) continue;
      std::vector<VG::EDataGroupType> groups = {VG::eCommonPriceVolumeData};
      if (w.book) groups.push_back(VG::eBest5AskBidPriceVolumeData);
      // The index also carries the market's price-status counts and its minute history.
      if (!w.book) groups.insert(groups.end(), {VG::eMarketPriceStatusCount, VG::eMarketPriceVolumeHistoryData});
      for (VG::EDataGroupType group : groups) {
        if (!commodity->ExistData(group)) { EXPECT_NE(commodity->CreateData(group), nullptr); }
        EXPECT_EQ(session.AddSubscribe(w.id, group), 1);
      }
    }
    return watched;
  }

  // What differs between a commodity's records and the day; empty when they agree.
  std::string Differences(const SWatched& w) {
    std::map<std::string, std::vector<long long>> day = DayState(w.market, w.sysno);
    CVeskCommodity* commodity = Repo().FindCommodity(w.id);
    if (day.empty() || !commodity) return "no state";
    std::ostringstream out;
    auto check = [&](const char* name, long long have, long long want) {
      if (have != want) out << " " << name << " " << have << "!=" << want;
    };
    // An empty level of the book (price 0 on the wire) reads as no price.
    auto checkPrice = [&](const char* name, long long have, long long want) {
      check(name, have == static_cast<int32_t>(0x80000001) ? 0 : have, want);
    };
    auto* quote = static_cast<VG::CCommonPriceVolumeData*>(commodity->GetData(VG::eCommonPriceVolumeData));
    if (!quote) return "no quote record";
    // The decoding thread writes the records under their locks.
    VG::CBaseDataLock quoteLock(quote);
    check("last", quote->TradePrice, day["last"].at(0));
    check("volume", quote->TradeVolume, day["volume"].at(0));
    if (!w.book) {
      auto* counts = static_cast<VG::CMarketPriceStatusCount*>(commodity->GetData(VG::eMarketPriceStatusCount));
      auto* minutes =
          static_cast<VG::CMarketPriceVolumeHistoryData*>(commodity->GetData(VG::eMarketPriceVolumeHistoryData));
      if (!counts || !minutes) return "no market records";
      VG::CBaseDataLock countsLock(counts), minutesLock(minutes);
      const int32_t have[] = {counts->NonDealCount, counts->CeilingCount, counts->RisesCount,
                              counts->UnChgCount,   counts->FallsCount,   counts->FloorCount};
      for (size_t i = 0; i < 6; ++i) check("counts", have[i], day["counts"].at(i));
      // The opening element, then one element a minute.
      check("minutes", minutes->Size, day["minutes"].at(0) + 1);
      if (minutes->Size > 1) {
        check("minute index", minutes->Element[minutes->Size - 1].Index, day["minute_index"].at(0));
        check("minute volume", minutes->Element[minutes->Size - 1].TradeVolume, day["minute_volume"].at(0));
      }
    }
    if (w.book) {
      auto* five = static_cast<VG::CBest5AskBidPriceVolumeData*>(commodity->GetData(VG::eBest5AskBidPriceVolumeData));
      if (!five) return "no best-five record";
      VG::CBaseDataLock fiveLock(five);
      for (size_t i = 0; i < 5; ++i) {
        checkPrice("bid", five->*VG::kBest5Columns[i], day["bid"].at(i));
        check("bid_vol", five->*VG::kBest5Columns[5 + i], day["bid_vol"].at(i));
        checkPrice("ask", five->*VG::kBest5Columns[10 + i], day["ask"].at(i));
        check("ask_vol", five->*VG::kBest5Columns[15 + i], day["ask_vol"].at(i));
      }
      // the board's best bid and ask volumes, which the quote lists show
      check("board bid_vol", quote->BidVolume, day["bid_vol"].at(0));
      check("board ask_vol", quote->AskVolume, day["ask_vol"].at(0));
    }
    return out.str();
  }

  // Pauses the day and waits until every watched record agrees with it.
  void ExpectRecordsFollowTheDay(const std::vector<SWatched>& watched) {
    ASSERT_FALSE(peer.Control("day-pause").empty());
    for (const SWatched& w : watched) {
      const bool agree = Platform::PumpUntil([&] { return Differences(w).empty(); }, 10000);
      EXPECT_TRUE(agree) << w.market << ":" << w.sysno << Differences(w);
    }
    // The day had traded them all.
    for (const SWatched& w : watched) EXPECT_GT(DayState(w.market, w.sysno)["volume"].at(0), 0) << w.market;
    peer.Control("day-resume");
  }
};

TEST_F(PSCMarketDay, TheLinkHoldsAndTheRecordsFollowTheDay) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  const std::vector<SWatched> watched = Watch();
  // Long enough for the watchdog (2.1 s between its looks) to look at the server time twice.
  const int from = DayTime();
  ASSERT_TRUE(WaitForDay(std::max(from + 200, 9 * 3600 + 60)));
  EXPECT_EQ(Connections(), 1);
  EXPECT_NE(Log().find("SysEventType_SignalResume"), std::string::npos);
  EXPECT_EQ(Log().find("時間無更新"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("FastReConnect"), std::string::npos);
  EXPECT_NE(Session().GetPushTime(), 0);
  // (A paused day sends no time either: the link's checks come first.)
  ExpectRecordsFollowTheDay(watched);
}

TEST_F(PSCMarketDay, AScheduledDropIsRepairedWithNothingLost) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  const std::vector<SWatched> watched = Watch();
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*" + std::to_string(31u << 16)));
  const int at = std::max(DayTime() + 20, 9 * 3600 + 20);
  char when[16];
  std::snprintf(when, sizeof when, "%02d:%02d:%02d", at / 3600, at / 60 % 60, at % 60);
  ASSERT_EQ(peer.Control(std::string("day-at ") + when + " drop").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }, 60000));
  // The day goes on while the link is down; the reconnect timer runs on the program's clock.
  ASSERT_TRUE(WaitForDay(at + 30));
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Connections() == 2; }, 60000));
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*" + std::to_string(31u << 16), 2));
  ASSERT_TRUE(WaitForDay(DayTime() + 20));
  ExpectRecordsFollowTheDay(watched);
}

// A ranking a window registered goes on being asked at each minute of the server's clock after
// the link dropped and came back: the new link's time drives the refresh.
TEST_F(PSCMarketDay, ARegisteredRankingIsAskedAgainAfterTheLinkCameBack) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  ICommodityRanking* ranking = CVeskDataHolder::Instance()->GetCommodityRanking();
  ASSERT_NE(ranking, nullptr);
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "ranking window", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  constexpr UINT kRankingMessage = WM_APP + 27;
  // The listed market's rises (server market 0, ranking 3).
  const std::string line = "sendQUERY:27*3*0";
  ASSERT_EQ(ranking->Register(1, 3, window.GetSafeHwnd(), kRankingMessage), 1);
  ASSERT_TRUE(WaitForRequest(line));
  ASSERT_TRUE(WaitForRequest(line, CountRequest(line) + 1)) << "asked again at a minute";
  const int at = DayTime() + 20;
  char when[16];
  std::snprintf(when, sizeof when, "%02d:%02d:%02d", at / 3600, at / 60 % 60, at % 60);
  ASSERT_EQ(peer.Control(std::string("day-at ") + when + " drop").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }, 60000));
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(Platform::PumpUntil(
      [] { return !PSC::CPSCNotifyWnd::IsReconnectPending() && VeskDataLib::IsPushConnected(); }, 60000));
  const int asked = CountRequest(line);
  EXPECT_TRUE(WaitForRequest(line, asked + 2)) << "asked " << CountRequest(line) - asked << " times since";
  EXPECT_EQ(ranking->Unregister(1, 3, window.GetSafeHwnd(), kRankingMessage), 1);
  window.DestroyWindow();
}

// A second window that registers the index's ticks, which the server already pushes (so no
// second history comes), finds the day's ticks so far in the record, and the day goes on there.
TEST_F(PSCMarketDay, ASecondRegistrationOfTheIndexTicksKeepsTheDaysTicks) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  PSC::CPSCDataHandler& session = Session();
  const uint32_t index = session.QueryCommodityIDByMarketAndSysId(31, 0);
  CVeskCommodity* commodity = Repo().FindCommodity(index);
  ASSERT_NE(commodity, nullptr);
  if (!commodity->ExistData(VG::eCommonAskBidPriceVolumeData)) {
    ASSERT_NE(commodity->CreateData(VG::eCommonAskBidPriceVolumeData), nullptr);
  }
  auto* ticks = static_cast<VG::CCommonAskBidPriceVolumeData*>(commodity->GetData(VG::eCommonAskBidPriceVolumeData));
  auto held = [&] {
    VG::CBaseDataLock lock(ticks);
    return ticks->Size;
  };
  // The board and the reference record too, as a chart takes them.
  for (VG::EDataGroupType group : {VG::eCommonPassivatePriceVolumeData, VG::eCommonPriceVolumeData}) {
    if (!commodity->ExistData(group)) {
      ASSERT_NE(commodity->CreateData(group), nullptr);
    }
    ASSERT_EQ(session.AddSubscribe(index, group), 1);
  }
  ASSERT_TRUE(WaitForDay(9 * 3600 + 3 * 60));
  ASSERT_EQ(session.AddSubscribe(index, VG::eCommonAskBidPriceVolumeData), 1);
  // The history the subscription asked for, then the ticks that follow it.
  ASSERT_TRUE(Platform::PumpUntil([&] { return held() > 3; }, 30000)) << held();
  ASSERT_FALSE(peer.Control("day-pause").empty());
  const int32_t before = held();
  ASSERT_EQ(session.AddSubscribe(index, VG::eCommonAskBidPriceVolumeData), 1);
  EXPECT_EQ(held(), before) << "the second registration keeps what the first one received";
  peer.Control("day-resume");
  EXPECT_TRUE(Platform::PumpUntil([&] { return held() > before; }, 30000))
      << "the day's ticks go on: " << held() << " at " << DayTime();
}

// A future's extended data (channel 21) and the listed market's order flow of category 3, the
// stocks (channel 50, subscribed by market and category), follow the day too.
TEST_F(PSCMarketDay, TheFuturesOpenInterestAndTheMarketsOrderFlowFollowTheDay) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  PSC::CPSCDataHandler& session = Session();
  const uint32_t future = session.QueryCommodityIDByMarketAndSysId(40, 1);
  CVeskCommodity* futureCommodity = Repo().FindCommodity(future);
  CVeskCommodity* index = Repo().FindCommodity(1);
  ASSERT_NE(futureCommodity, nullptr);
  ASSERT_NE(index, nullptr);
  if (!futureCommodity->ExistData(VG::eFuturesPassivateData)) {
    ASSERT_NE(futureCommodity->CreateData(VG::eFuturesPassivateData), nullptr);
  }
  if (!index->ExistData(VG::eMarketEntrustFullData)) {
    ASSERT_NE(index->CreateData(VG::eMarketEntrustFullData), nullptr);
  }
  ASSERT_EQ(session.AddSubscribe(future, VG::eFuturesPassivateData), 1);
  ASSERT_EQ(session.AddSubscribeEx(1, VG::eMarketEntrustFullData, 3), 1);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:50*" + std::to_string((31u << 16) + 3)));
  ASSERT_TRUE(WaitForDay(std::max(DayTime() + 120, 9 * 3600 + 120)));
  ASSERT_FALSE(peer.Control("day-pause").empty());
  const long long interest = DayState(40, 1)["interest"].at(0);
  std::map<std::string, std::string> flow;
  {
    std::istringstream words(peer.Control("day-entrust 31 3").at(0));
    for (std::string word; words >> word;)
      if (word.find('=') != std::string::npos) flow[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
  }
  ASSERT_EQ(flow.count("volume"), 1u) << "the day keeps the series";
  const int flowTime = DaySecondOf(flow["time"]);
  auto interestNow = [&] {
    auto* record = static_cast<VG::CFuturesPassivateData*>(futureCommodity->GetData(VG::eFuturesPassivateData));
    if (!record) return -1LL;
    VG::CBaseDataLock lock(record);
    return static_cast<long long>(record->OpenInterest);
  };
  EXPECT_TRUE(Platform::PumpUntil([&] { return interestNow() == interest; }, 60000))
      << interestNow() << " against " << interest;
  auto* entrust = static_cast<VG::CMarketEntrustFullData*>(index->GetData(VG::eMarketEntrustFullData));
  ASSERT_NE(entrust, nullptr);
  auto lastElement = [&] {
    VG::CBaseDataLock lock(entrust);
    return entrust->Size > 0 ? entrust->Element[entrust->Size - 1] : VG::CMarketEntrustFullData::SElement();
  };
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto e = lastElement();
        return (e.Time >> 16) * 3600 + (e.Time >> 8 & 0xFF) * 60 + (e.Time & 0xFF) == flowTime &&
               e.TradeVolume == std::atoll(flow["volume"].c_str()) &&
               e.BidVolume == std::atoll(flow["bid_volume"].c_str()) && e.MessageFlag == 3;
      },
      60000))
      << lastElement().Time << " " << lastElement().TradeVolume << " against " << flow["time"] << " "
      << flow["volume"];
  EXPECT_GT(std::atoll(flow["volume"].c_str()), 0);
  peer.Control("day-resume");
}

// The day answers the ranking queries from its trades: the strong opening (24, opened above the
// reference, by the opening gain) and the strong selling (13, more asked than bid, by the
// difference) of the listed market, each checked against what the day says of its members.
TEST_F(PSCMarketDay, TheOpeningAndSellingRankingsAnswerFromTheDay) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  ASSERT_TRUE(WaitForDay(9 * 3600 + 300));
  ASSERT_FALSE(peer.Control("day-pause").empty());
  PSC::SSyncQueryTarget target;
  target.host = "127.0.0.1";
  target.port = static_cast<UINT>(peer.Port());
  target.loginId = kUser;
  target.password = kPassword;
  struct SRankingCase {
    uint32_t code;
    std::function<bool(std::map<std::string, std::vector<long long>>&)> member;
    std::function<double(std::map<std::string, std::vector<long long>>&)> order;  // non-increasing down the list
  };
  auto sum = [](const std::vector<long long>& v) {
    long long total = 0;
    for (long long x : v) total += x;
    return total;
  };
  const SRankingCase cases[] = {
      {24, [](auto& d) { return d["open"].at(0) > d["ref"].at(0); },
       [](auto& d) { return double(d["open"].at(0) - d["ref"].at(0)) / double(d["ref"].at(0)); }},
      {13, [&](auto& d) { return sum(d["ask_vol"]) > sum(d["bid_vol"]); },
       [&](auto& d) { return double(sum(d["ask_vol"]) - sum(d["bid_vol"])); }},
  };
  for (const SRankingCase& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(PSC::RunQueryExchange(PSC::MakeRankingQueryLine(0, c.code), 27, 10000, target), 1);
    ASSERT_EQ(target.status, S_OK);
    ASSERT_GT(target.result.size(), 1u) << "the day's list is not empty";
    EXPECT_EQ(target.result[0], 0) << "the listed market";
    std::istringstream symbols(std::string(target.result.begin() + 1, target.result.end()));
    double previous = 1e300;
    for (std::string symbol; std::getline(symbols, symbol, '*');) {
      const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol.c_str());
      ASSERT_NE(id, 0xFFFFFFFFu) << symbol;
      const uint32_t key = Session().QueryServerKeyByCommodityID(id);
      auto day = DayState(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF));
      ASSERT_FALSE(day.empty()) << symbol;
      EXPECT_EQ(key >> 16, 32u) << symbol;
      EXPECT_TRUE(c.member(day)) << symbol;
      EXPECT_LE(c.order(day), previous) << symbol;
      previous = c.order(day);
    }
  }
  peer.Control("day-resume");
}

// The whole session played fast, with the client following the order flow of every kind the
// day keeps on both exchanges.
class PSCMarketDaySession : public PSCMarketDay {
 protected:
  // These cases check the figures of a whole played session, not the threads that carry them,
  // which the shorter session cases already take through the same receive and decode; under
  // ThreadSanitizer four whole sessions outrun the sanitizer tree's time-out.
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a whole session's figures; its threads are the shorter cases'";
#else
    PSCMarketDay::SetUp();
#endif
  }
  std::vector<std::string> PeerOptions() const override {
    return {"--day", "7", "--start", "08:59:50", "--speed", "3000", "--sector-codes", "1"};
  }
  std::vector<std::string> MarketOptions() const override { return {"--sector-codes", "1"}; }

  using SElement = VG::CMarketEntrustFullData::SElement;
  // The order-flow series of one kind of a market's index up to the close (second -> element),
  // as a subscription answers it; the subscription is cancelled again.
  std::map<int, SElement> Series(CVeskCommodity* index, int kind, int close) {
    std::map<int, SElement> series;
    if (!index->ExistData(VG::eMarketEntrustFullData)) index->CreateData(VG::eMarketEntrustFullData);
    auto* record = static_cast<VG::CMarketEntrustFullData*>(index->GetData(VG::eMarketEntrustFullData));
    if (!record || Session().AddSubscribeEx(index->GetCommodityID(), VG::eMarketEntrustFullData, kind) != 1)
      return series;
    Platform::PumpUntil(
        [&] {
          VG::CBaseDataLock lock(record);
          const int32_t first = (record->DummyDataFlag & 1) ? 1 : 0;
          // The series is taken once its close is there, not rebuilt at every wake before.
          bool closed = false;
          for (int32_t i = record->Size - 1; i >= first && !closed; --i)
            closed = record->Element[i].MessageFlag == kind && SecondOf(record->Element[i].Time) == close;
          if (!closed) return false;
          series.clear();
          for (int32_t i = first; i < record->Size; ++i) {
            const SElement& e = record->Element[i];
            if (e.MessageFlag == kind) series[SecondOf(e.Time)] = e;
          }
          return true;
        },
        30000);
    Session().CancelSubscribeEx(index->GetCommodityID(), VG::eMarketEntrustFullData, kind);
    return series;
  }

  static int SecondOf(int32_t packed) { return (packed >> 16 & 0xFF) * 3600 + (packed >> 8 & 0xFF) * 60 + (packed & 0xFF); }
  // The day's ticks of a commodity as its subscription brings them: second -> the last price of
  // that second; empty when they do not come.
  std::map<int, int32_t> DayTicks(uint32_t id) {
    std::map<int, int32_t> ticks;
    CVeskCommodity* commodity = Repo().FindCommodity(id);
    if (!commodity) return ticks;
    if (!commodity->ExistData(VG::eCommonAskBidPriceVolumeData)) commodity->CreateData(VG::eCommonAskBidPriceVolumeData);
    auto* record = static_cast<VG::CCommonAskBidPriceVolumeData*>(commodity->GetData(VG::eCommonAskBidPriceVolumeData));
    const uint32_t key = Session().QueryServerKeyByCommodityID(id);
    auto day = DayState(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF));
    if (!record || day.empty() || Session().AddSubscribe(id, VG::eCommonAskBidPriceVolumeData) != 1) return ticks;
    const int32_t last = static_cast<int32_t>(day["last"].at(0));
    // The answer comes in parts, the newest first: a commodity's last price is there before the
    // rest of its day, so its count of deals (an index has none) says when the day is all there.
    const long long deals = day.count("deals") ? day["deals"].at(0) : 0;
    Platform::PumpUntil(
        [&] {
          VG::CBaseDataLock lock(record);
          const int32_t dummy = (record->DummyDataFlag & 1) ? 1 : 0;
          return record->Size > dummy && record->Size - dummy >= deals &&
                 record->Element[record->Size - 1].TradePrice == last;
        },
        30000);
    VG::CBaseDataLock lock(record);
    for (int32_t i = 0; i < record->Size; ++i) ticks[SecondOf(record->Element[i].Time)] = record->Element[i].TradePrice;
    return ticks;
  }
};

// The cases that read the whole session once it has closed: the peer starts from the day kept at
// the close, stepped once for all of them, and stands still there.
class PSCMarketDayClosed : public PSCMarketDaySession {
 protected:
  std::vector<std::string> PeerOptions() const override {
    return {"--day", "7", "--start", "13:30:05", "--speed", "3000", "--sector-codes", "1", "--at", "13:30:05=pause"};
  }
};

// The index futures follow the main index with a basis of a few points: each contract's every
// trade of the session lies within 20 points of the index as it stood then (its last value
// before the trade's second: the index goes out after the second's trades).
TEST_F(PSCMarketDayClosed, TheIndexFuturesFollowTheIndexWithABasisOfAFewPoints) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  constexpr int kOpen = 9 * 3600, kClose = 13 * 3600 + 30 * 60;
  ASSERT_TRUE(WaitForDay(kClose + 1)) << DayTime();
  ASSERT_FALSE(peer.Control("day-pause").empty());
  const std::map<int, int32_t> index = DayTicks(Session().QueryCommodityIDByMarketAndSysId(31, 0));
  ASSERT_GT(index.size(), 100u) << "the main index's ticks";
  for (const char* symbol : {"KAO", "KAOJ", "KAOU", "KBOH", "FITX1", "FITX2", "FIMTX1", "KGF00", "KGF13"}) {
    SCOPED_TRACE(symbol);
    const std::map<int, int32_t> ticks = DayTicks(VeskDataLib::QueryCommodityIDBySymbol(symbol));
    ASSERT_GT(ticks.size(), 50u);
    int trades = 0, wide = 0;
    std::string first;
    for (auto it = ticks.lower_bound(kOpen); it != ticks.end() && it->first <= kClose; ++it) {
      const auto before = index.lower_bound(it->first);
      if (before == index.begin()) continue;
      const int32_t points = std::prev(before)->second / 100;
      ++trades;
      if (std::abs(it->second - points) > 20 && wide++ == 0)
        first = std::to_string(it->first) + ": " + std::to_string(it->second) + " against " + std::to_string(points);
    }
    EXPECT_GT(trades, 100);
    EXPECT_EQ(wide, 0) << "first " << first;
  }
  peer.Control("day-resume");
}

// Every option of the day is priced from a model around its underlying's live price: at each
// of its trades (its underlying's last trade at or before it standing for the live price) it
// lies between its intrinsic value and what a call's underlying or a put's discounted strike is
// worth, at the pages' rate and the option's days to expiry; and where its time value is more
// than a few ticks, its implied volatility lies within four points of the day's 16 %, about the
// underlying's HV(20) in the history.
TEST_F(PSCMarketDayClosed, EveryOptionTradesBetweenItsBoundsNearTheDaysVolatility) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  constexpr int kClose = 13 * 3600 + 30 * 60;
  constexpr double kRate = 0.015;
  ASSERT_TRUE(WaitForDay(kClose + 1)) << DayTime();
  ASSERT_FALSE(peer.Control("day-pause").empty());
  std::map<std::string, std::map<int, int32_t>> underlyings;
  int options = 0, valued = 0;
  for (const int first : {1, 20001}) {
    for (int sysno = first;; ++sysno) {
      const uint32_t id = Session().QueryCommodityIDByMarketAndSysId(46, static_cast<uint16_t>(sysno));
      const CVeskCommodity* option = Repo().FindCommodity(id);
      if (!option) break;
      SCOPED_TRACE(option->GetSymbol());
      const CString underlyingSymbol = CommodityHelper::GetUnderlyingSymbol(option);
      const CVeskCommodity* underlying =
          Repo().FindCommodity(VeskDataLib::QueryCommodityIDBySymbol(underlyingSymbol.GetString()));
      ASSERT_NE(underlying, nullptr) << underlyingSymbol.GetString();
      auto& under = underlyings[underlyingSymbol.GetString()];
      if (under.empty()) under = DayTicks(underlying->GetCommodityID());
      ASSERT_FALSE(under.empty());
      const std::map<int, int32_t> ticks = DayTicks(id);
      ++options;
      const bool call = CommodityHelper::GetCallPut(option) != 'P';
      const double k = static_cast<double>(CommodityHelper::GetStrikePrice(option)) /
                       VeskUtility::DotToDivisor(CommodityHelper::GetStrikePriceDot(option));
      const double days = static_cast<double>(CommodityHelper::GetDayRemain(option));
      ASSERT_GT(days, 0);
      const double discounted = k * std::exp(-kRate * days / 365.0);
      // the trades out of bounds and out of the band, each with the first of them
      int outOfBounds = 0, outOfBand = 0;
      std::string firstOutOfBounds, firstOutOfBand;
      for (const auto& [second, price] : ticks) {
        auto it = under.upper_bound(second);
        if (it == under.begin()) continue;
        const double s = static_cast<double>(std::prev(it)->second) / underlying->GetDivisor();
        const double p = static_cast<double>(price) / option->GetDivisor();
        const double low = std::max(0.0, call ? s - discounted : discounted - s);
        const std::string trade = std::to_string(second) + ": " + std::to_string(p) + " over " + std::to_string(s);
        if ((p < low - 1e-6 || p > (call ? s : discounted)) && outOfBounds++ == 0) firstOutOfBounds = trade;
        const double tick = price < 100 ? 0.1 : price < 500 ? 0.5 : price < 5000 ? 1.0 : 5.0;
        if (p - low < 20 * tick) continue;
        ++valued;
        const double volatility = Option_ImpliedVolatility(call, s, k, p, kRate, days, 256);
        if (std::fabs(volatility - 0.16) > 0.04 && outOfBand++ == 0)
          firstOutOfBand = trade + " at " + std::to_string(volatility);
      }
      EXPECT_EQ(outOfBounds, 0) << "first " << firstOutOfBounds;
      EXPECT_EQ(outOfBand, 0) << "first " << firstOutOfBand;
    }
  }
  EXPECT_GT(options, 20) << "the index and the stock options";
  EXPECT_GT(valued, 1000);
  peer.Control("day-resume");
}

// A limit category counts what its members traded while at the limit: at every element its
// volume, deals and value never below 0 and never above the whole market's (kind 1) of the same
// interval; and each series' running volume is the sum of its intervals. The series are taken
// one kind after the other once the day has closed (a subscription is answered with the whole
// series so far).
TEST_F(PSCMarketDayClosed, EveryLimitCategorysIntervalLiesBetweenNothingAndTheWholeMarkets) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  constexpr int kClose = 13 * 3600 + 30 * 60;
  ASSERT_TRUE(WaitForDay(kClose + 1)) << DayTime();
  ASSERT_FALSE(peer.Control("day-pause").empty());
  const std::pair<const char*, int32_t SElement::*> fields[] = {{"volume", &SElement::TickVolume},
                                                                 {"deals", &SElement::TradeOrders},
                                                                 {"value", &SElement::TradeValue},
                                                                 {"day's volume", &SElement::TradeVolume}};
  for (const int server : {31, 30}) {
    SCOPED_TRACE(server);
    CVeskCommodity* index =
        Repo().FindCommodity(Session().QueryCommodityIDByMarketAndSysId(static_cast<uint16_t>(server), 0));
    ASSERT_NE(index, nullptr);
    std::map<int, std::map<int, SElement>> series;
    for (const int kind : {1, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) {
      series[kind] = Series(index, kind, kClose);
      ASSERT_EQ(series[kind].count(kClose), 1u) << kind << ": the series up to the close";
    }
    int limitIntervals = 0;
    for (const auto& [kind, elements] : series) {
      SCOPED_TRACE(kind);
      long long volume = 0;
      for (int second = 9 * 3600; second <= kClose; second += 15) {
        ASSERT_EQ(elements.count(second), 1u) << second;
        const SElement& e = elements.at(second);
        const SElement& all = series[1].at(second);
        for (const auto& [name, field] : fields) {
          EXPECT_GE(e.*field, 0) << name << " at " << second;
          EXPECT_LE(e.*field, all.*field) << name << " at " << second;
        }
        volume += e.TickVolume;
        EXPECT_EQ(e.TradeVolume, volume) << second;
        if (kind >= 6 && e.TickVolume > 0) ++limitIntervals;
      }
    }
    if (server == 31) { EXPECT_GT(limitIntervals, 0) << "the listed stocks at their limits trade"; }
  }
  peer.Control("day-resume");
}

// One market, one set of figures: after the close the whole market's order flow (kind 1, which
// the entrust chart's header and the report's rows add up) comes to the market's totals (the
// entrust board and the status bar: its books and deals), and its running value to the main
// index's traded value.
TEST_F(PSCMarketDaySession, TheOrderFlowAddsUpToTheMarketsTotalsAndTheIndexsValue) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  constexpr int kClose = 13 * 3600 + 30 * 60;
  for (const int server : {31, 30}) {
    CVeskCommodity* index =
        Repo().FindCommodity(Session().QueryCommodityIDByMarketAndSysId(static_cast<uint16_t>(server), 0));
    ASSERT_NE(index, nullptr);
    for (VG::EDataGroupType group : {VG::eCommonPriceVolumeData, VG::eMarketEntrustData}) {
      if (!index->ExistData(group)) { ASSERT_NE(index->CreateData(group), nullptr); }
      ASSERT_EQ(Session().AddSubscribe(index->GetCommodityID(), group), 1);
    }
  }
  ASSERT_TRUE(WaitForDay(kClose + 1)) << DayTime();
  ASSERT_FALSE(peer.Control("day-pause").empty());
  for (const int server : {31, 30}) {
    SCOPED_TRACE(server);
    CVeskCommodity* index =
        Repo().FindCommodity(Session().QueryCommodityIDByMarketAndSysId(static_cast<uint16_t>(server), 0));
    const std::map<int, SElement> all = Series(index, 1, kClose);
    ASSERT_EQ(all.count(kClose), 1u);
    long long bid = 0, ask = 0, volume = 0, deals = 0, value = 0;
    for (const auto& [second, e] : all) {
      bid += e.BidVolume, ask += e.AskVolume, volume += e.TickVolume, deals += e.TradeOrders, value += e.TradeValue;
    }
    auto* totals = static_cast<VG::CMarketEntrustData*>(index->GetData(VG::eMarketEntrustData));
    auto* quote = static_cast<VG::CCommonPriceVolumeData*>(index->GetData(VG::eCommonPriceVolumeData));
    ASSERT_NE(totals, nullptr);
    ASSERT_NE(quote, nullptr);
    auto agree = [&] {
      VG::CBaseDataLock lock(totals);
      return totals->DealVolumes == volume && totals->DealOrders == deals && totals->BidVolume == bid &&
             totals->AskVolume == ask;
    };
    EXPECT_TRUE(Platform::PumpUntil(agree, 30000))
        << "the board's " << totals->DealVolumes << " lots, " << totals->DealOrders << " deals, " << totals->BidVolume
        << " bid, " << totals->AskVolume << " asked against the flow's " << volume << ", " << deals << ", " << bid
        << ", " << ask;
    // The flow's value in thousands, the index's in millions: each trade's value is cut to
    // whole thousands, a tenth of a per mille at most over the day.
    VG::CBaseDataLock lock(quote);
    EXPECT_NEAR(static_cast<double>(quote->TradeValue), static_cast<double>(value) / 1000.0,
                static_cast<double>(quote->TradeValue) / 1000.0 + 1)
        << "the index's value against the flow's";
  }
  peer.Control("day-resume");
}

class PSCMarketDayFiles : public VeskTest::TempDirTest {};

// The frames of a recording: its records are second (4 bytes), length (4 bytes), frames.
std::string RecordedFrames(const std::string& recording) {
  std::string frames;
  for (size_t at = 0; at + 8 <= recording.size();) {
    uint32_t length = 0;
    std::memcpy(&length, recording.data() + at + 4, 4);
    frames += recording.substr(at + 8, length);
    at += 8 + length;
  }
  return frames;
}

TEST_F(PSCMarketDayFiles, TheSameSeedGivesTheSameDayAndAReplaySendsItExactly) {
  const std::string tool = VeskTest::FixturePath("quote_peer/market_day.py");
  // With no folder to keep days in, each day is made anew rather than copied from the first.
  for (const char* name : {"a.day", "b.day"})
    ASSERT_EQ(VeskTest::RunTool({"env", "-u", "VESK_BUILD_DIR", "-u", "VESK_PEER_DAYS", "python3", tool, "record",
                                 PathIn(name), "--seed", "7", "--from", "08:59:50", "--to", "09:00:10"}),
              0);
  const std::string first = VeskTest::ReadFile(PathIn("a.day"));
  ASSERT_GT(first.size(), 10000u);
  EXPECT_EQ(first, VeskTest::ReadFile(PathIn("b.day")));
  // Another seed is another day.
  ASSERT_EQ(VeskTest::RunTool({"python3", tool, "record", PathIn("c.day"), "--seed", "8", "--from", "08:59:50",
                               "--to", "09:00:10"}),
            0);
  EXPECT_NE(first, VeskTest::ReadFile(PathIn("c.day")));

  // Replayed to a client: the login answer (95 bytes), then the recorded frames as they were.
  LocalPythonServer replay;
  ASSERT_TRUE(replay.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("replay.port"),
                                    {"--replay", PathIn("a.day"), "--speed", "2000"}));
  const std::string frames = RecordedFrames(first);
  const SOCKET handle = PSCTest::ConnectAndSendLogin(replay.Port());
  ASSERT_NE(handle, INVALID_SOCKET);
  timeval wait{10, 0};
  ::setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string got;
  char buffer[65536];
  while (got.size() < 95 + frames.size()) {
    const ssize_t n = ::recv(handle, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  ::closesocket(handle);
  ASSERT_EQ(got.size(), 95 + frames.size());
  EXPECT_TRUE(got.substr(95) == frames);
}

}  // namespace
