// The quote-server session against the peer: start-up (profiles over HTTP on the peer's port,
// market 46 on channel 31) and the start-up lines, reference-counted subscriptions, the replay
// after a reconnect, the fast-reconnect spacing, a refused login, a missing server, a server that
// stops reading, and a password that reaches no log.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "PSC/PSCNotifyWnd.h"
#include "ServiceRecords.h"
#include "PSCSessionTestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/WinApp.h"

namespace {

using VeskDataGroup::EDataGroupType;

const std::vector<std::string> kStartupLines = {
    "sendQUERY:1*17",      "addSUBSCRIBE:43*34",     "sendQUERY:43*2*34",          "sendQUERY:43*12*34",
    "addSUBSCRIBE:43*54",  "sendQUERY:43*2*54",      "sendQUERY:43*12*54",         "addSUBSCRIBE:43*96",
    "sendQUERY:43*2*96",   "sendQUERY:43*12*96",     "addSUBSCRIBE:43*9",          "addSUBSCRIBE:255*1",
    "addSUBSCRIBE:255*4",  "sendQUERY:255*2*32*40*50", "addSUBSCRIBE:34*48*55*56*63", "sendQUERY:51*8",
    "addSUBSCRIBE:31*0",   "addSUBSCRIBE:56*32*33",
};

class PSCSession : public PSCSessionFixture {
 protected:
  uint32_t Commodity(const char* symbol) { return VeskDataLib::QueryCommodityIDBySymbol(symbol); }
  // The record must exist before the session announces it (the library's registration makes it).
  void PrepareRecord(uint32_t id, EDataGroupType group) {
    CVeskCommodity* commodity = Repo().FindCommodity(id);
    ASSERT_NE(commodity, nullptr);
    if (!commodity->ExistData(group)) { ASSERT_TRUE(commodity->CreateData(group)); }
  }
  std::vector<std::string> RequestsAfter(size_t from) {
    std::vector<std::string> all = Requests();
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                             : std::vector<std::string>();
  }
};

TEST_F(PSCSession, StartsFromTheProfilesAndSocketDataAndSendsTheStartupLines) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  PSC::CPSCDataHandler& session = Session();
  EXPECT_EQ(session.IsPushConnected(), 1);
  EXPECT_EQ(session.GetLoginState(), 1);
  // Stocks from the HTTP profiles, options of market 46 from channel 31.
  const uint32_t stock = Commodity("1101");
  ASSERT_NE(stock, 0xFFFFFFFFu);
  EXPECT_EQ(session.QueryCommodityIDByMarketAndSysId(32, 1), stock);
  EXPECT_EQ(session.GetMarketSocketData(46), 1);
  EXPECT_NE(session.QueryCommodityIDByMarketAndSysId(46, 1), 0xFFFFFFFFu);
  const std::vector<std::string> http = peer.Control("requests-http");
  EXPECT_NE(std::find(http.begin(), http.end(), "/marketInfo.gz"), http.end());
  EXPECT_NE(std::find(http.begin(), http.end(), "/group.txt?MD5=true"), http.end());

  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33"));
  const std::vector<std::string> all = Requests();
  ASSERT_GE(all.size(), 4 + kStartupLines.size());
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4),
            (std::vector<std::string>{"sendQUERY:31*1*marketId46.md5", "sendQUERY:31*1*marketId56.md5",
                                      "sendQUERY:31*1*marketId46.gz", "sendQUERY:31*1*marketId56.gz"}));
  EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<long>(kStartupLines.size()), all.end()), kStartupLines);
  // The market table holds the trading date of the profiles.
  LONG date = 0;
  EXPECT_TRUE(session.QueryMarketProfile(eMarketTSE, 0, &date));
  EXPECT_EQ(date, 2024 << 16 | 3 << 8 | 5);
}

TEST_F(PSCSession, WithTheAfterHoursOptionsDeniedMarket56IsNeitherAskedNorAwaited) {
  VeskDataLib::SetMarketTypeDeny(eMarketTFO2, 1);
  const bool started = StartLibrary();
  VeskDataLib::SetMarketTypeDeny(eMarketTFO2, 0);
  ASSERT_TRUE(started);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33"));
  EXPECT_EQ(CountRequest("sendQUERY:31*1*marketId56.md5"), 0);
  EXPECT_EQ(CountRequest("sendQUERY:31*1*marketId56.gz"), 0);
  EXPECT_EQ(Session().GetMarketSocketData(46), 1);
}

TEST_F(PSCSession, SubscriptionsAreCountedAndCancelledWithTheLast) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  const uint32_t id = Commodity("1101");
  const uint32_t key = 32u << 16 | 1u;
  PrepareRecord(id, VeskDataGroup::eCommonPriceVolumeData);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33"));
  const size_t before = Requests().size();

  EXPECT_EQ(session.AddSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 1);
  EXPECT_EQ(session.AddSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 1);
  EXPECT_EQ(session.GetSubscriptionCount(key, 42, 0), 2u);
  EXPECT_EQ(session.CancelSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 1);
  EXPECT_EQ(session.GetSubscriptionCount(key, 42, 0), 1u);
  // The window registrations hold no count (the library asks once per commodity and group), so
  // the second cancel finds no registration left, but it still ends the server's line.
  session.CancelSubscribe(id, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(session.GetSubscriptionCount(key, 42, 0), 0u);
  ASSERT_TRUE(WaitForRequest("cancelSUBSCRIBE:42*2097153"));
  EXPECT_EQ(RequestsAfter(before), (std::vector<std::string>{"addSUBSCRIBE:42*2097153", "cancelSUBSCRIBE:42*2097153"}));

  // A group with no channel sends nothing; a group beyond the line-subscribed ones needs no line.
  EXPECT_EQ(session.AddSubscribe(id, VeskDataGroup::eCommodityWarningData), 0);
  EXPECT_EQ(session.AddSubscribe(0x7FFF0001u, VeskDataGroup::eCommonPriceVolumeData), 0);
}

TEST_F(PSCSession, TwoGroupsOnOneChannelShareTheLine) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  const uint32_t id = Commodity("1101");
  PrepareRecord(id, VeskDataGroup::eCommonPriceVolumeData);
  PrepareRecord(id, VeskDataGroup::eCommonPassivatePriceVolumeData);
  ASSERT_EQ(session.AddSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_EQ(session.AddSubscribe(id, VeskDataGroup::eCommonPassivatePriceVolumeData), 1);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*2097153", 2));
  EXPECT_EQ(session.CancelSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 1);
  EXPECT_EQ(session.CancelSubscribe(id, VeskDataGroup::eCommonPassivatePriceVolumeData), 1);
  ASSERT_TRUE(WaitForRequest("cancelSUBSCRIBE:42*2097153"));
  EXPECT_EQ(CountRequest("cancelSUBSCRIBE:42*2097153"), 1);
}

TEST_F(PSCSession, RegistrationWhileStoppedSendsNothing) {
  ASSERT_TRUE(StartLibrary());
  const uint32_t id = Commodity("1101");
  PrepareRecord(id, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::StopMDLib();
  EXPECT_EQ(Session().AddSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(CountRequest("addSUBSCRIBE:42*2097153"), 0);
  // Stop cancelled the start-up subscriptions.
  EXPECT_TRUE(WaitForRequest("cancelSUBSCRIBE:255*1"));
}

TEST_F(PSCSession, ALostConnectionIsRepairedAndEverySubscriptionSentAgain) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  const uint32_t a = Commodity("1101"), b = Commodity("1102"), c = Commodity("1103");
  for (uint32_t id : {a, b, c}) PrepareRecord(id, VeskDataGroup::eCommonPriceVolumeData);
  PrepareRecord(a, VeskDataGroup::eBest5AskBidPriceVolumeData);
  ASSERT_EQ(session.AddSubscribe(a, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_EQ(session.AddSubscribe(a, VeskDataGroup::eBest5AskBidPriceVolumeData), 1);
  ASSERT_EQ(session.AddSubscribe(b, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_EQ(session.AddSubscribe(b, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_EQ(session.AddSubscribe(c, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_EQ(session.CancelSubscribe(c, VeskDataGroup::eCommonPriceVolumeData), 1);
  ASSERT_TRUE(WaitForRequest("cancelSUBSCRIBE:42*2097155"));
  const size_t before = Requests().size();

  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }));
  EXPECT_EQ(Connections(), 1);
  // The reconnect timer runs on the program's clock: at most interval + spread.
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*2097154", 2));
  EXPECT_EQ(Connections(), 2);
  EXPECT_FALSE(PSC::CPSCNotifyWnd::IsReconnectPending());
  std::vector<std::string> again = RequestsAfter(before);
  ASSERT_GE(again.size(), 2 + kStartupLines.size());
  // A full reconnect checks the socket markets' MD5 first.
  EXPECT_EQ(std::vector<std::string>(again.begin(), again.begin() + 2),
            (std::vector<std::string>{"sendQUERY:31*1*marketId46.md5", "sendQUERY:31*1*marketId56.md5"}));
  const auto replayBegin = again.begin() + 2 + static_cast<long>(kStartupLines.size());
  EXPECT_EQ(std::vector<std::string>(again.begin() + 2, replayBegin), kStartupLines);
  std::vector<std::string> replay(replayBegin, again.end());
  std::sort(replay.begin(), replay.end());
  // One line per (key, channel); none for the cancelled key.
  EXPECT_EQ(replay, (std::vector<std::string>{"addSUBSCRIBE:37*2097153", "addSUBSCRIBE:42*2097153",
                                              "addSUBSCRIBE:42*2097154"}));
  EXPECT_EQ(session.GetSubscriptionCount(32u << 16 | 2u, 42, 0), 2u);
}

TEST_F(PSCSession, FastReconnectsAreSpacedByTwoSeconds) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  clock.Advance(2001);
  ASSERT_EQ(session.PSCReconnect(0), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Connections() == 2; }));
  clock.Advance(1500);
  EXPECT_EQ(session.PSCReconnect(0), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Connections(), 2);
  EXPECT_NE(Log().find("[ 快速重連 ] Not Excute ! Time too Short !! "), std::string::npos);
  clock.Advance(600);
  EXPECT_EQ(session.PSCReconnect(0), 1);
  EXPECT_TRUE(Platform::PumpUntil([&] { return Connections() == 3; }));
}

// A server that takes the connection and never answers the login is no fresh start: the fast
// reconnects to it must not wipe the stall, so the watchdog goes on to tell the signal lost.
// The program's own intervals: its checks are spaced past the fast reconnects' spacing.
TEST_F(PSCSession, ConnectsToAServerThatNeverAnswersStillEndInTheInterruptedNotice) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_EQ(peer.Control("time 9 30 0").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Log().find(" *** SysEventType_SignalResume *** ") != std::string::npos; },
                                  60000));
  ASSERT_EQ(peer.Control("after-login silent 100").at(0), "ok");
  const bool interrupted = Platform::PumpUntil(
      [&] { return Log().find(" WAIT_TIMEOUT - push server signal interrupted.") != std::string::npos; }, 30000);
  EXPECT_TRUE(interrupted) << Log();
  // It did reconnect to the silent server meanwhile: after the stall's first try and before the
  // notice. Whether a later check still found that link connected (and tried a second time) is
  // the machine's timing; the watchdog's own test holds that path.
  EXPECT_GE(Connections(), 2);
  const std::string log = Log();
  const size_t first = log.find("[ FastReConnect ]: Try First ");
  const size_t again = log.find("Connect to push server", first == std::string::npos ? log.size() : first);
  const size_t notice = log.find(" WAIT_TIMEOUT - push server signal interrupted.");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(again, std::string::npos) << log;
  EXPECT_LT(again, notice) << log;
}

// A board frame whose length says 60 MiB (under the frame bound) while only its own record
// follows: the day's later frames go on arriving as bytes of that one frame, which are no sign of
// life. The standing push time is noticed as a stall within the watchdog's wait and the link is
// made again, where the day's frames are read as frames once more.
TEST_F(PSCSession, AFrameWhoseLengthLiesIsAStallAndTheLinkIsMadeAgain) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_EQ(peer.Control("time 9 30 0").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Session().GetPushTime() == (9 << 16 | 30 << 8); }, 60000));
  const int before = Connections();
  ASSERT_EQ(peer.Control("lying-board 62914560").at(0), "ok");
  // The day goes on: a server time a second, each one a frame on the link.
  int second = 0;
  auto start = std::chrono::steady_clock::now();
  auto dayGoesOn = [&] {
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(100 * second)) {
      peer.Control("time 9 31 " + std::to_string(second % 60));
      ++second;
    }
  };
  const bool remade = Platform::PumpUntil(
      [&] {
        dayGoesOn();
        return Connections() > before;
      },
      30000);
  ASSERT_TRUE(remade) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("*****時間無更新*****"), std::string::npos) << log;
  EXPECT_NE(log.find("bytes of an unfinished frame"), std::string::npos) << log;
  // Quotes come through the new link.
  const bool resumed = Platform::PumpUntil(
      [&] {
        dayGoesOn();
        return (Session().GetPushTime() >> 8) == (9 << 8 | 31);
      },
      30000);
  EXPECT_TRUE(resumed) << Log();
}

TEST_F(PSCSession, ARefusedLoginIsNeverReconnectedAndReachesTheMainWindowOnce) {
  CWinApp theApp{"PSCSessionTest"};
  CWinApp* app = &theApp;
  CRecordingWnd main;
  ASSERT_TRUE(main.CreateTop());
  app->m_pMainWnd = &main;
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  session.OnLoginRefused("帳號重複登入");
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.Count(WM_VESK_LOGIN_REPLACED), 1);
  EXPECT_EQ(session.GetLoginState(), 2);
  clock.Advance(3000);
  EXPECT_EQ(session.PSCReconnect(1), 0);
  EXPECT_EQ(session.PSCReconnect(0), 0);
  peer.Control("drop");
  Platform::AdvanceClockAndPump(clock, 20000);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Connections(), 1);
  EXPECT_EQ(main.Count(WM_VESK_LOGIN_REPLACED), 1);
  const char* text = nullptr;
  EXPECT_EQ(VeskDataLib::GetMDLibLastError(&text), static_cast<HRESULT>(0x80004005u));
  EXPECT_STREQ(text, "帳號重複登入");
  // The library ends before the application object it posts to.
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
  app->m_pMainWnd = nullptr;
}

TEST_F(PSCSession, TheLoginAnswerReachesTheFrameParser) {
  // The peer refuses this password: its channel-16 answer is the first thing read after the
  // login block, and it must be decoded rather than thrown away.
  VeskConfig::SetLoginCalvenorInfo(kUser, "wrong");
  auto session = std::make_unique<PSC::CPSCDataHandler>();
  ASSERT_EQ(session->Initialize(), 1);
  EXPECT_TRUE(Platform::PumpUntil([&] { return session->GetLoginState() == 2; }));
  session->Finalize();
}

TEST_F(PSCSession, TheLoginBlockCarriesTheBrokerTheClientAndTheSpeedLineAsSet) {
  using Loader = VeskConfig::CGlobalSettingTestLoader;
  // The settings are the process's: put back whatever way the test ends.
  struct SRestore {
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    const CString name = settings.GetCopartnershipName(), broker = settings.GetStockBrokerID();
    const CString version = settings.GetVerInfoVersion();
    const BOOL dataSource = settings.IsDoGetDataSourceProfile();
    ~SRestore() {
      Loader::SetCopartnershipName(name);
      Loader::SetStockBrokerID(broker);
      Loader::SetVerInfoVersion(version);
      Loader::SetDoGetDataSourceProfile(dataSource);
      Loader::EnablePSCAllSpeed(TRUE);
    }
  } restore;
  Loader::SetVerInfoVersion("3.1.4");
  const struct {
    const char* name;
    const char* brokerId;
    BOOL dataSource, allSpeed;
    const char* expected;
  } cases[] = {
      {"合夥甲", "9A00,9A01", FALSE, FALSE, "BROKER=合夥甲(9A00)"},  // cut before the first comma
      {"合夥甲", "9A00", TRUE, TRUE, "BROKER=合夥甲"},              // no suffix while the data source is read
      {"", "9A00", FALSE, TRUE, "BROKER=(9A00)"},
      {"合夥甲", "", FALSE, FALSE, "BROKER=合夥甲"},
  };
  size_t seen = peer.Control("requests-logins").size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Loader::SetCopartnershipName(c.name);
    Loader::SetStockBrokerID(c.brokerId);
    Loader::SetDoGetDataSourceProfile(c.dataSource);
    Loader::EnablePSCAllSpeed(c.allSpeed);
    auto session = std::make_unique<PSC::CPSCDataHandler>();
    ASSERT_EQ(session->Initialize(), 1);
    // The login this session sent, among those the peer took since the last case.
    const std::string prefix = std::string(c.expected) + "\t";
    std::string login;
    Platform::PumpUntil([&] {
      const std::vector<std::string> logins = peer.Control("requests-logins");
      for (size_t i = seen; i < logins.size(); ++i)
        if (logins[i].rfind(prefix, 0) == 0) login = logins[i];
      return !login.empty();
    }, 10000);
    ASSERT_FALSE(login.empty()) << "no login with " << c.expected;
    seen = peer.Control("requests-logins").size();
    EXPECT_NE(login.find(" ( 3.1.4 ) ; "), std::string::npos) << login;  // then the adapter address
    EXPECT_NE(login.find(c.allSpeed ? "\tSPEED=1" : "\tSPEED=0"), std::string::npos) << login;
    session->Finalize();
  }
}

TEST_F(PSCSession, NoServerWithinTheProbeTimeIsSystemEventEight) {
  ASSERT_TRUE(StartLibrary());
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  ASSERT_EQ(VeskDataLib::RegisterSysEvent(window.GetSafeHwnd(), 8), 1);
  // A port nobody listens on.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  PointSettingsAt(ntohs(address.sin_port));
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(Session().PSCReconnect(1), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  ::close(fd);
  Platform::PumpUntilIdle();
  EXPECT_EQ(window.Count(WM_VESK_SYS_EVENT), 1);
  EXPECT_EQ(Session().IsPushConnected(), 0);
  const char* text = nullptr;
  VeskDataLib::GetMDLibLastError(&text);
  EXPECT_STREQ(text, "連線失敗");
}

TEST_F(PSCSession, ASendThePeerDoesNotReadTimesOutAndGoesToTheReconnectPath) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  session.SetSendTimeout(300);
  peer.Control("stall-read");
  const std::string line = "sendQUERY:43*9*" + std::string(60000, '7') + "\n";
  const auto begin = std::chrono::steady_clock::now();
  int result = 1;
  for (int i = 0; i < 400 && result; ++i) result = session.SendCommand(static_cast<int>(line.size()), line.c_str());
  const auto spent = std::chrono::steady_clock::now() - begin;
  EXPECT_EQ(result, 0);
  EXPECT_LT(spent, std::chrono::seconds(10));
  EXPECT_NE(Log().find(" send failed. ( errno = 10060"), std::string::npos);
  EXPECT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }));
  peer.Control("resume");
}

TEST_F(PSCSession, ThePasswordReachesNoLog) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary());
  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }));
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Connections() == 2; }));
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
  VeskDataLib::StopMDLibLog();
  const std::string log = Log();
  EXPECT_NE(log.find("Connect to push server"), std::string::npos);
  EXPECT_EQ(log.find(kPassword), std::string::npos);
  for (const char* other : {"MDLib_bk.log"}) EXPECT_EQ(VeskTest::ReadFile(PathIn(other)).find(kPassword), std::string::npos);
}

TEST_F(PSCSession, QuerySendersWriteTheirLines) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  const uint32_t id = Commodity("1101");
  session.SendNewsContentQuery(3, 1207);
  session.SendNewsContentQuery(6, 1207);  // no category: nothing
  session.SendMarDataQuery(id);
  session.SendStockAnalysisQuery(id);
  session.SendPublicNewsQuery(5);
  session.SendREGBrokerQuery(id);
  session.SendF9DataQuery(eMarketTSE, 4, -1);
  session.SendF9DataQuery(eMarketTSE, 4, 9);
  ASSERT_TRUE(WaitForRequest("sendQUERY:51*4*32*9"));
  for (const char* line : {"sendQUERY:43*3*34*1207", "sendQUERY:28*1*2097153", "sendQUERY:43*8*1101",
                           "sendQUERY:43*9*5", "sendQUERY:41*23*2097153", "sendQUERY:51*4*32"})
    EXPECT_EQ(CountRequest(line), 1) << line;
}

}  // namespace

namespace {

class PSCSessionStreams : public PSCSessionFixture {};

TEST_F(PSCSessionStreams, ARegionPriceAnswerReachesTheWindowsOfTheQueryJustSent) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_EQ(peer.Control("region-price 100~200*0 1101,1102"), std::vector<std::string>{"ok"});
  ASSERT_EQ(peer.Control("region-price 300~400*1 2330"), std::vector<std::string>{"ok"});
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  std::vector<std::string> answers;
  window.onMessage = [&](UINT message, WPARAM key, LPARAM list) {
    if (message != WM_VESK_BROKER_INVEST_IN) return;
    std::string text = reinterpret_cast<const char*>(key);
    for (const CString& line : reinterpret_cast<const PSC::SRankingList*>(list)->lines) text += " " + std::string(line);
    answers.push_back(text);
  };
  // Each answer goes out under its own query's key, the first one too.
  for (const char* key : {"100~200*0", "300~400*1"}) {
    VeskDataLib::RegisterRegionPriceSData(window.GetSafeHwnd(), key, 0, 0);
    const size_t before = answers.size();
    ASSERT_TRUE(Platform::PumpUntil([&] { return answers.size() > before; }, 60000)) << key;
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"100~200*0 1101 1102", "300~400*1 2330"}));
  window.onMessage = nullptr;
}

TEST_F(PSCSessionStreams, RegistrationsAskTheServerAndAreAskedAgainAfterAReconnect) {
  Platform::VirtualClock clock(1700000000000LL);
  ASSERT_TRUE(StartLibrary());
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  const HWND w = window.GetSafeHwnd();
  EXPECT_EQ(VeskDataLib::RegisterMarData(w, id), 1);
  EXPECT_EQ(VeskDataLib::RegisterMarData(w, id), 0);  // already there; the query still goes out
  VeskDataLib::RegisterNewsDetail(w, 3, 1207);
  VeskDataLib::RegisterPriceDataAfterClear(w, id);
  VeskDataLib::RegisterBrokerInvestItem(w, "");
  VeskDataLib::RegisterInvestReport(w, 1, 2, 3, "");
  VeskDataLib::RegisterRegionPriceSData(w, "10~20*0", 1000, 2000);
  VeskDataLib::RegisterTaipeiExchangeTick(w);
  VeskDataLib::RegisterTaipeiExchange(w);
  const std::vector<std::string> lines = {
      "sendQUERY:28*1*2097153", "sendQUERY:43*3*34*1207", "sendQUERY:42*11*2097153", "sendQUERY:54*2*idpkeepv",
      "sendQUERY:54*1*1*2*3",   "sendQUERY:27*41*10~20*0", "addSUBSCRIBE:60*1",      "addSUBSCRIBE:60*2"};
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:60*2"));
  EXPECT_EQ(CountRequest("sendQUERY:28*1*2097153"), 2);
  for (const std::string& line : lines) EXPECT_GE(CountRequest(line), 1) << line;
  EXPECT_EQ(Session().GetStreamLineCount(), lines.size());

  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }));
  Platform::AdvanceClockAndPump(clock, 15000);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:60*2", 2));
  EXPECT_EQ(CountRequest("sendQUERY:28*1*2097153"), 3);
  for (const std::string& line : lines) EXPECT_GE(CountRequest(line), 2) << line;
}

TEST_F(PSCSessionStreams, AFirstLineThatCannotBeSentIsKeptAndSentByTheReconnect) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  CVeskCommodity* commodity = Repo().FindCommodity(id);
  ASSERT_NE(commodity, nullptr);
  ASSERT_TRUE(commodity->CreateData(VeskDataGroup::eCommonPriceVolumeData));
  ASSERT_EQ(session.PSCDisconnect(), 1);
  EXPECT_EQ(session.AddSubscribe(id, VeskDataGroup::eCommonPriceVolumeData), 1);
  EXPECT_EQ(session.GetSubscriptionCount(32u << 16 | 1u, 42, 0), 1u);
  EXPECT_EQ(CountRequest("addSUBSCRIBE:42*2097153"), 0);
  // The reconnect sends the line that could not go out.
  ASSERT_EQ(session.PSCReconnect(1), 1);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:42*2097153"));
  EXPECT_EQ(CountRequest("addSUBSCRIBE:42*2097153"), 1);
}

}  // namespace

namespace {

class PSCSessionStartup : public PSCSessionFixture {
 protected:
  static int CancelAt(int, const char* text) {
    s_seen.push_back(text ? text : "");
    return s_cancelText && text && std::string(text) == s_cancelText ? 0 : 1;
  }
  void TearDown() override {
    VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
    s_cancelText = nullptr;
    s_seen.clear();
    PSCSessionFixture::TearDown();
  }
  inline static const char* s_cancelText = nullptr;
  inline static std::vector<std::string> s_seen;
};

TEST_F(PSCSessionStartup, ACancelWhileWaitingForTheMD5EndsTheStart) {
  // The peer has nothing to say about market 46: the wait goes on until the user cancels.
  std::filesystem::remove(PathIn("market/socket/marketId46.gz"));
  s_cancelText = "等待MD5(Socket)";
  VeskDataLib::SetExecutingProgressCallback(&CancelAt, 0);
  EXPECT_EQ(VeskDataLib::InitializeMDLib(), 0);
  // The cancel's own text, not the time-out's: the wait ended because the user said so.
  const char* text = nullptr;
  VeskDataLib::GetMDLibLastError(&text);
  EXPECT_STREQ(text, "等待MD5(Socket)");
  EXPECT_NE(std::find(s_seen.begin(), s_seen.end(), "等待登入結果"), s_seen.end());
}

// A link that ends (or breaks the protocol) right after the login ends the start at once with a
// failure that says so; the next start, over a sound link, comes up.
TEST_F(PSCSessionStartup, ALinkLostRightAfterTheLoginEndsTheStartAtOnceAndTheNextStartComesUp) {
  for (const char* mode : {"drop", "bad-length"}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(peer.Control(std::string("after-login ") + mode), std::vector<std::string>{"ok"});
    EXPECT_EQ(VeskDataLib::InitializeMDLib(), 0);
    const char* text = nullptr;
    VeskDataLib::GetMDLibLastError(&text);
    EXPECT_NE(std::string(text ? text : "").find("連線中斷"), std::string::npos) << text;
    const bool started = StartLibrary();
    VeskDataLib::GetMDLibLastError(&text);
    ASSERT_TRUE(started) << (text ? text : "") << "\n" << Log();
    EXPECT_TRUE(Session().IsLinkUp());
    EXPECT_TRUE(WaitForRequest("addSUBSCRIBE:255*1"));
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
  }
}

}  // namespace

namespace {

// A damaged commodity or group store (cut short, or bytes that are no database at all) goes
// aside with a log line naming it; both are fetched again and the library starts.
TEST_F(PSCSessionStartup, ADamagedProfileStoreIsMovedAsideAndFetchedAgain) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  const size_t commodities = Repo().GetCount();
  ASSERT_GT(commodities, 0u);
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
  CString commodityPath, groupPath;
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(commodityPath, "Commodity.sdb"));
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(groupPath, "Group.sdb"));
  const std::string commodity = commodityPath.GetString(), group = groupPath.GetString();
  const auto cut = [](const std::string& path) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  };
  const auto garble = [](const std::string& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    uint32_t state = 12345;
    for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    VeskTest::WriteFile(path, bytes);
  };
  struct SCase {
    const char* name;
    bool commodity;
    bool group;
  };
  for (const SCase c : {SCase{"cut Commodity.sdb", true, false}, SCase{"garbled Group.sdb", false, true},
                        SCase{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    if (c.commodity) cut(commodity);
    if (c.group) garble(group);
    const size_t logBefore = Log().size();
    ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
    EXPECT_EQ(Repo().GetCount(), commodities);
    const std::string log = Log().substr(logBefore);
    EXPECT_EQ(log.find("Damaged database [" + commodity + "]") != std::string::npos, c.commodity) << log;
    EXPECT_EQ(log.find("Damaged database [" + group + "]") != std::string::npos, c.group) << log;
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
  }
  // The damaged files are kept beside the stores for a look afterwards.
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(commodity).parent_path())) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
  }
  EXPECT_EQ(aside, 4);
}

TEST_F(PSCSessionStartup, WithoutAServerAddressNothingIsLeftBehind) {
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("");
  EXPECT_EQ(VeskDataLib::InitializeMDLib(), 0);
  const char* text = nullptr;
  EXPECT_EQ(VeskDataLib::GetMDLibLastError(&text), static_cast<HRESULT>(0x80004005u));
  EXPECT_EQ(std::string(text).rfind("取得連線資料失敗. :", 0), 0u) << text;
  EXPECT_EQ(Platform::FindWindowByClassAndText(nullptr, "PSCDataHandler Notification Sink"), nullptr);
  EXPECT_EQ(PSC::GetRunningSession(), nullptr);
  EXPECT_EQ(Connections(), 0);
}

TEST_F(PSCSessionStartup, LifeCycleStepsOutOfOrderChangeNothing) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  EXPECT_EQ(session.Initialize(), 0);  // already initialised
  EXPECT_EQ(session.Start(), 0);       // already started
  EXPECT_EQ(session.Finalize(), 0);    // still started: refused, but the connection is dropped
  EXPECT_EQ(session.IsPushConnected(), 0);
  EXPECT_EQ(session.IsStarted(), 1);
  EXPECT_EQ(session.SendCommand(4, "x*1\n"), 0);  // nothing goes out while disconnected
}

// The international rows of the configuration answer per commodity of market type 23 only, and
// the market's pause comes from "MarketNoTrade.cfg".
TEST_F(PSCSession, InternationalProfileRowsAnswerByTheCommoditySymbol) {
  VeskTest::WriteFile(PathIn("psccfg/ProfileINT.cfg"), "DJI,93000,113000,130000,160000,20240305\nNKI,83000,,,150000,20240304\n");
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  PSC::CPSCDataHandler& session = Session();
  CVeskCommodityRepository* repository = CVeskDataHolder::Instance()->GetRepository();
  ASSERT_NE(repository, nullptr);
  const uint32_t dow = (48u << 16) | 9001, nikkei = (48u << 16) | 9002, other = (48u << 16) | 9003;
  ASSERT_TRUE(repository->AddCommodity(eMarketINT, dow, "DJI", "道瓊", "DJI", "", 2, nullptr));
  ASSERT_TRUE(repository->AddCommodity(eMarketINT, nikkei, "NKI", "日經", "NKI", "", 2, nullptr));
  ASSERT_TRUE(repository->AddCommodity(eMarketINT, other, "ZZZ", "無設定", "ZZZ", "", 2, nullptr));

  struct Case {
    uint32_t id;
    int item;
    BOOL found;
    int value;
  } cases[] = {
      {dow, 0, TRUE, 2024 << 16 | 3 << 8 | 5}, {dow, 1, TRUE, 9 << 16 | 30 << 8}, {dow, 2, TRUE, 16 << 16},
      {dow, 3, TRUE, 0},  // the offset is written by the exchange replies, never read from the file
      {nikkei, 1, TRUE, 8 << 16 | 30 << 8}, {nikkei, 0, TRUE, 2024 << 16 | 3 << 8 | 4},
      {other, 1, FALSE, -7}, {Commodity("1101"), 1, FALSE, -7}, {dow, 4, FALSE, -7},
  };
  for (const Case& c : cases) {
    int value = -7;
    EXPECT_EQ(session.QueryINTProfile(c.id, c.item, &value), c.found) << c.id << " item " << c.item;
    EXPECT_EQ(value, c.value) << c.id << " item " << c.item;
  }

  int start = -7, end = -7;
  ASSERT_TRUE(session.QueryINTNonTradeTime(dow, &start, &end));
  EXPECT_EQ(start, 11 << 16 | 30 << 8);  // the first session's close to the second one's open
  EXPECT_EQ(end, 13 << 16);
  EXPECT_FALSE(session.QueryINTNonTradeTime(nikkei, &start, &end));  // one session: no pause

  ASSERT_TRUE(session.QueryMarketNonTradeTime(eMarketFUT, &start, &end));
  EXPECT_EQ(start, 1345);
  EXPECT_EQ(end, 1500);
  EXPECT_FALSE(session.QueryMarketNonTradeTime(eMarketTSE, &start, &end));
}

}  // namespace

// Serials are handed out only while free: with every serial but one pending the free one comes
// back, a released one can be drawn again, and a full set says so instead of spinning.
TEST(PSCRequestSerial, NeverHandsOutAPendingSerial) {
  PSC::CPSCDataHandler handler;
  std::set<int> drawn;
  for (int i = 0; i < 9999; ++i) {
    const int serial = handler.NewRequestSerial();
    ASSERT_GE(serial, 0);
    ASSERT_LT(serial, 10000);
    ASSERT_TRUE(drawn.insert(serial).second) << "serial " << serial << " handed out twice";
  }
  int missing = 0;
  while (drawn.count(missing) != 0) ++missing;
  EXPECT_EQ(handler.NewRequestSerial(), missing);
  EXPECT_EQ(handler.NewRequestSerial(), -1);
  handler.ReleaseRequestSerial(1234);
  EXPECT_EQ(handler.NewRequestSerial(), 1234);
}
