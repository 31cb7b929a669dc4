#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "CAdvHistoryDataRepository.h"
#include "CBaseHistoryDataSource.h"
#include "CCommodityProperty.h"
#include "CHistoryDataMgr.h"
#include "CPushserverHistoryDataSource.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "HistorySourceSupport.h"
#include "VeskStreamRegistry.h"

namespace {

class HistoryManagerTest : public HistoryFeedPeerTest {
 protected:
  void TearDown() override {
    CHistoryDataMgr::Instance().FinalizeHistoryMgr();
    CHistoryDataMgr::Instance().StopPingThread();
    HistoryFeedPeerTest::TearDown();
  }
  CHistoryDataMgr& Mgr() { return CHistoryDataMgr::Instance(); }
  LONG Volatility(uint32_t id) { return CommodityHelper::GetHistoryVolatility(VeskDataLib::QueryCommodity(id)); }
};

TEST(HistoryManagerMappings, TickAndStatisticsTypesBothWays) {
  for (int type = -2; type <= 30; ++type) {
    const auto t = static_cast<EStdHistory>(type);
    EXPECT_EQ(CHistoryDataMgr::QueryTickByMarType(t), CHistoryDataMgr::QueryMarByTickType(t)) << type;
  }
  EXPECT_EQ(CHistoryDataMgr::QueryMarByTickType(StdDay), StdMarDay);
  EXPECT_EQ(CHistoryDataMgr::QueryMarByTickType(StdLegalDay), StdMarNone);
  EXPECT_EQ(CHistoryDataMgr::QueryTAtoRecoverType(StdWeek, 1), StdRecoverWeek);
  EXPECT_EQ(CHistoryDataMgr::QueryTAtoRecoverType(StdWeek, 0), StdWeek);
  EXPECT_EQ(CHistoryDataMgr::QueryRecovertoTAType(StdRecoverMonth), StdMonth);
}

TEST(HistoryManagerMappings, DeadReferenceIsReported) {
  try {
    CHistoryDataMgr::ExceptionControl();
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CHistoryDataMgr Dead Reference Detected");
  }
}

TEST_F(HistoryManagerTest, LifeCycleBySchemeAndState) {
  EXPECT_EQ(Mgr().RegisterStockHistoryData(a.GetSafeHwnd(), stock, StdDay), 0);
  EXPECT_EQ(Mgr().RequestPrepareHVolatility(stock), 0);
  EXPECT_EQ(Mgr().GetHistoryVolatilityRange(), 0);
  Mgr().UnregisterStockHistoryData(a.GetSafeHwnd(), stock, StdDay);
  Mgr().NotifyClearData();
  Mgr().NotifyClearINTData(3);
  const std::string rest = "://demo:pw@127.0.0.1:" + std::to_string(peer.Port());
  for (const char* scheme : {"http", "Push", "PushServer2"}) {
    EXPECT_EQ(Mgr().InitializeHistoryMgr((scheme + rest).c_str()), 0) << scheme;
    EXPECT_EQ(Mgr().GetSource(), nullptr);
  }
  EXPECT_EQ(Mgr().InitializeHistoryMgr("not a url"), 0);
  for (const char* scheme : {"pushserver", "PUSHSERVER", "PushServer"}) {
    ASSERT_EQ(Mgr().InitializeHistoryMgr((scheme + rest).c_str()), 1) << scheme;
    EXPECT_NE(dynamic_cast<CPushserverHistoryDataSource*>(Mgr().GetSource()), nullptr);
    EXPECT_EQ(Mgr().GetHistoryVolatilityRange(), 20);
    EXPECT_EQ(Mgr().InitializeHistoryMgr((scheme + rest).c_str()), 1);  // again: nothing changes
    Mgr().FinalizeHistoryMgr();
    EXPECT_EQ(Mgr().GetHistoryVolatilityRange(), 0);
    EXPECT_EQ(Mgr().GetSource(), nullptr);
  }
}

TEST_F(HistoryManagerTest, RegistrationsEndWithTheSourceAndPasswordsSurviveTheAddress) {
  LocalPythonServer secret;
  const char* password = "p@ss:w/rd %x";
  ASSERT_TRUE(secret.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("secret.port"),
                                      {"--user", "ta user", "--password", password}));
  const CString url = CHistoryDataMgr::MakeHistoryAddress("PUSHSERVER", "127.0.0.1", secret.Port(), "ta user", password);
  ASSERT_EQ(Mgr().InitializeHistoryMgr(url), 1);
  ASSERT_EQ(Mgr().RegisterStockHistoryData(a.GetSafeHwnd(), stock, StdDay), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return a.Count(WM_HISTORY_DATA_IN, StdDay) == 1; }, 60000));
  EXPECT_EQ(secret.Control("requests").at(0), "login ta user ok");
  // After the daily clear and a new start the window gets nothing until it registers again.
  Mgr().NotifyClearData();
  Mgr().FinalizeHistoryMgr();
  ASSERT_EQ(Mgr().InitializeHistoryMgr(url), 1);
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(a.Count(WM_HISTORY_DATA_IN), 1);
  ASSERT_EQ(Mgr().RegisterStockHistoryData(a.GetSafeHwnd(), stock, StdDay), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return a.Count(WM_HISTORY_DATA_IN, StdDay) == 2; }, 60000));
}

std::string AlternatingCloses(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(i % 2 ? 1010 : 1000);
  return text;
}

TEST_F(HistoryManagerTest, VolatilityFromDayBarsAndAShortFirstAnswer) {
  ASSERT_EQ(Mgr().InitializeHistoryMgr(Url().c_str()), 1);
  ASSERT_EQ(peer.Control("closes 2330 " + AlternatingCloses(15)).at(0), "ok");
  EXPECT_EQ(Mgr().RequestPrepareHVolatility(stock), 1);
  CAdvHistoryDataRepository* repository = Mgr().GetRepository();
  ASSERT_TRUE(Platform::PumpUntil([&] { return repository->GetHistoryBars().count(stock) == 1; }, 60000));
  EXPECT_EQ(repository->GetHistoryBars().at(stock).size(), 15u);
  EXPECT_TRUE(repository->GetHistoryVolatilities().empty());
  // The short entry does not stay for good: the next, longer answer computes.
  ASSERT_EQ(peer.Control("closes 2330 " + AlternatingCloses(21)).at(0), "ok");
  EXPECT_EQ(Mgr().RequestPrepareHVolatility(stock), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Volatility(stock) == 1620; }, 60000)) << Volatility(stock);
  EXPECT_EQ(repository->GetHistoryVolatilities().at(stock), 1620);
  // Cached: no further query.
  const size_t queries = Queries().size();
  EXPECT_EQ(Mgr().RequestPrepareHVolatility(stock), 1);
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(Queries().size(), queries);
  EXPECT_EQ(queries, 2u);
}

TEST_F(HistoryManagerTest, WarrantUnderlyingTakesTheQuoteServersValue) {
  ASSERT_EQ(Mgr().InitializeHistoryMgr(Url().c_str()), 1);
  CVeskCommodity* underlying = session.Add(eMarketTSE, "2317");
  ASSERT_TRUE(underlying->SetProperty(eCPWarrantUnderlying, static_cast<LONG>(1)));
  const uint32_t id = underlying->GetCommodityID();
  ASSERT_EQ(Mgr().RequestPrepareHVolatility(id), 1);
  CVeskStreamRegistry& streams = CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams();
  const std::string key = CVeskStreamRegistry::Key(static_cast<long long>(static_cast<int>(id)));
  const std::vector<HWND> windows = streams.Windows(eStreamWarrantGroup, key);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0], Mgr().GetRepository()->GetNotifyWnd()->GetSafeHwnd());
  // The data library's delivery: wParam the commodity, lParam the 32-bit value.
  EXPECT_EQ(::SendMessage(windows[0], WM_VESK_WARRANT_GROUP_IN, id, static_cast<LPARAM>(static_cast<int32_t>(-7))), 1);
  EXPECT_EQ(Volatility(id), -7);
  EXPECT_EQ(::SendMessage(windows[0], WM_VESK_WARRANT_GROUP_IN, id, static_cast<LPARAM>(3512)), 1);
  EXPECT_EQ(Volatility(id), 3512);
  EXPECT_EQ(::SendMessage(windows[0], WM_VESK_WARRANT_GROUP_IN, static_cast<WPARAM>(0xFFFFFFFFu), 99), 0);
  EXPECT_EQ(::SendMessage(windows[0], WM_VESK_WARRANT_GROUP_IN, static_cast<WPARAM>(-1), 99), 0);
  EXPECT_EQ(Volatility(id), 3512);
  EXPECT_TRUE(Queries().empty());
}

// Answers handed to the repository's window as the query engine hands them.
class VolatilityRepositoryAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
    ASSERT_EQ(repository.Initialize("PushServer://demo:pw@127.0.0.1"), 1);
  }
  void TearDown() override {
    repository.DestroyNotifyWnd();
    session.Stop();
  }
  // Day bars closing alternately at 1000 and 1010 (offset shifts the second close).
  LRESULT Answer(int kind, int bars, int recordSize = 42, BOOL succeeded = TRUE, int offset = 0) {
    CPSCAsyncTAQueryData query;
    query.m_bSucceeded = succeeded;
    query.m_nCommodityID = stock;
    query.m_nRecordSize = static_cast<int16_t>(recordSize);
    std::vector<uint8_t> block;
    for (int i = 0; i < bars; ++i) {
      _StTa bar{};
      bar.year = 115;
      bar.month = 12;
      bar.day = static_cast<uint8_t>(1 + i);
      bar.close = i % 2 ? 1010 + offset : 1000;
      const auto* p = reinterpret_cast<const uint8_t*>(&bar);
      block.insert(block.end(), p, p + recordSize);
    }
    query.m_nDataLength = static_cast<uint32_t>(block.size());
    query.m_pData = static_cast<BYTE*>(std::calloc(block.size() + 1, 1));
    std::memcpy(query.m_pData, block.data(), block.size());
    return ::SendMessage(repository.GetNotifyWnd()->GetSafeHwnd(), WM_HISTORY_VOLATILITY_DATA_IN,
                         static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(&query));
  }
  LONG Volatility() { return CommodityHelper::GetHistoryVolatility(VeskDataLib::QueryCommodity(stock)); }

  CDataLibSession session;
  uint32_t stock = 0;
  CAdvHistoryDataRepository repository;
};

TEST_F(VolatilityRepositoryAnswers, OnlySucceededDayBarAnswersCountAndTheFirstFullOneStays) {
  EXPECT_EQ(repository.GetPort(), 0);
  // Refused alike: a failed answer, another kind, no record size.
  EXPECT_EQ(Answer(StdDay, 21, 42, FALSE), 0);
  EXPECT_EQ(Answer(StdWeek, 21), 0);
  EXPECT_EQ(Answer(StdDay, 21, 0), 0);
  EXPECT_TRUE(repository.GetHistoryBars().empty());
  EXPECT_TRUE(repository.GetHistoryVolatilities().empty());

  EXPECT_EQ(Answer(StdDay, 21, 41), 0);
  ASSERT_EQ(repository.GetHistoryBars().at(stock).size(), 21u);
  EXPECT_EQ(+repository.GetHistoryBars().at(stock).back().tail, 0);
  EXPECT_EQ(Volatility(), 1620);
  EXPECT_EQ(repository.GetHistoryVolatilities().at(stock), 1620);
  // A crossing second answer with other closes leaves the first one's bars and value.
  EXPECT_EQ(Answer(StdDay, 25, 42, TRUE, 40), 0);
  EXPECT_EQ(repository.GetHistoryBars().at(stock).size(), 21u);
  EXPECT_EQ(+repository.GetHistoryBars().at(stock).back().close, 1000);
  EXPECT_EQ(Volatility(), 1620);
}

TEST(HistoryPingText, ResultLines) {
  Platform::SPingResult reply;
  reply.outcome = Platform::SPingResult::Reply;
  reply.probe = Platform::EPingProbe::IcmpDatagram;
  reply.responder = "10.1.2.3";
  reply.bytes = 32;
  reply.roundTripMs = 12;
  reply.ttl = 57;
  EXPECT_EQ(CPing::FormatResult(reply, 8000), "Reply[1] from: 10.1.2.3: bytes=32 time=12ms TTL=57");
  reply.probe = Platform::EPingProbe::TcpConnect;
  reply.bytes = 0;
  reply.ttl = 0;
  EXPECT_EQ(CPing::FormatResult(reply, 8000),
            "Reply[1] from: 10.1.2.3: bytes=0 time=12ms TTL=0 (TCP connect probe to port 8000)");
  Platform::SPingResult silent;
  silent.outcome = Platform::SPingResult::TimedOut;
  silent.probe = Platform::EPingProbe::IcmpDatagram;
  EXPECT_EQ(CPing::FormatResult(silent, 1), "Request Timed Out");
  Platform::SPingResult failed;
  EXPECT_EQ(CPing::FormatResult(failed, 1), "");
}

// A listening socket on loopback: the quote server's port for the TCP probe.
struct SPingListener {
  int fd = -1;
  unsigned port = 0;
  SPingListener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 16);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~SPingListener() { ::close(fd); }
};

TEST_F(HistoryManagerTest, PingThreadReportsAndStopsCooperatively) {
  SPingListener listener;
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("127.0.0.1");
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(listener.port);
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetPingTcpProbeOnly(TRUE);
  settings.SetPingHostDeltaTime(0);
  Mgr().InitializePingThread(&a);
  EXPECT_FALSE(Mgr().IsPingThreadRunning());
  settings.SetPingHostDeltaTime(1);
  Mgr().InitializePingThread(&a);
  ASSERT_TRUE(Mgr().IsPingThreadRunning());
  CString host;
  Mgr().GetPingHost(host);
  EXPECT_STREQ(host, "127.0.0.1");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !a.texts.empty(); }, 60000));
  const std::string expected = "Reply[1] from: 127.0.0.1: bytes=0 time=";
  EXPECT_EQ(a.texts[0].rfind(expected, 0), 0u) << a.texts[0];
  EXPECT_NE(a.texts[0].find("(TCP connect probe to port " + std::to_string(listener.port) + ")"), std::string::npos);
  // The next result waits in a send to this (not pumping) thread when the stop comes.
  const size_t before = a.texts.size();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) << "the next result was never sent";
  EXPECT_EQ(a.texts.size(), before) << "nothing is taken while this thread does not pump";
  EXPECT_TRUE(Mgr().StopPingThread(3000));
  EXPECT_FALSE(Mgr().IsPingThreadRunning());
  EXPECT_EQ(a.texts.size(), before + 1);
  settings.SetPingTcpProbeOnly(FALSE);
  settings.SetPingHostDeltaTime(0);
}

TEST_F(HistoryManagerTest, PingOfAGoneWindowOrUnknownHostSaysNothing) {
  CPing ping;
  CHistoryRecordingWnd gone;
  ASSERT_TRUE(gone.CreateTop());
  const HWND handle = gone.GetSafeHwnd();
  gone.DestroyWindow();
  VeskConfig::CGlobalSetting::Instance().SetPingTcpProbeOnly(TRUE);
  ping.PingToWindow("127.0.0.1", handle);
  ping.Ping("no-such-host.invalid", &a);
  EXPECT_EQ(ping.m_pNotifyWnd, &a);
  EXPECT_TRUE(a.texts.empty());
  VeskConfig::CGlobalSetting::Instance().SetPingTcpProbeOnly(FALSE);
}

}  // namespace
