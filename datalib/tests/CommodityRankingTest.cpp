// The ranking handle and service against the quote-server peer on loopback, and the answer reader
// over hand-made answers.
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "CGlobalSetting.h"
#include "ClientMessageWnd.h"
#include "CommodityTestSupport.h"
#include "LocalPythonServer.h"
#include "LoginInfo.h"
#include "PSC/PSCCommodityRankingHandle.h"
#include "PSC/PSCSyncQuery.h"
#include "PSCProfileTestSupport.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "services/CCommodityRanking.h"
#include "SyncQueryPeerFixture.h"

namespace {

constexpr UINT kRankingClientMsg = 1245;

std::vector<BYTE> RankingBytes(int market, const std::string& text) {
  std::vector<BYTE> bytes{static_cast<BYTE>(market)};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

TEST(RankingAnswer, CutsSymbolsAtStarsOrSixCharacterFields) {
  struct SCase {
    int byteMarket;
    std::string text;
    HRESULT status;
    std::deque<std::string> symbols;
  } const cases[] = {
      {2, "2330  *2303", S_OK, {"2330", "2303"}},
      {2, "2330*2303*", S_OK, {"2330", "2303"}},
      {2, "2330**2303", S_OK, {"2330", "2303"}},
      {2, "*2330", S_OK, {"", "2330"}},
      {2, "2330  2303  1101  ", S_OK, {"2330", "2303", "1101"}},
      {2, "      2330  ", S_OK, {"", "2330"}},
      {2, "ABCDEFGHIJKLM", PSC::kSyncQueryUnexpected, {}},  // 13 is not a multiple of 6
      {3, "2330*2303", PSC::kSyncQueryUnexpected, {}},      // another market's answer
      {2, "", S_OK, {}},
  };
  for (const SCase& c : cases) {
    std::deque<std::string> symbols{"left over"};
    EXPECT_EQ(PSC::ParseRankingAnswer(RankingBytes(c.byteMarket, c.text), 2, symbols), c.status) << c.text;
    if (c.status == S_OK) { EXPECT_EQ(symbols, c.symbols) << c.text; }
  }
  std::deque<std::string> none{"x"};
  EXPECT_EQ(PSC::ParseRankingAnswer({}, 2, none), S_OK);
  EXPECT_TRUE(none.empty());
}

TEST(RankingKey, ValidPairsOnly) {
  EXPECT_EQ(PSC::MakeRankingKey(1, 1), 0x10001u);
  EXPECT_EQ(PSC::MakeRankingKey(7, 44), (44u << 16) | 7u);
  for (auto [market, data] : {std::pair{0, 3}, {8, 3}, {1, 0}, {1, 45}}) EXPECT_EQ(PSC::MakeRankingKey(market, data), 0u);
  EXPECT_EQ(PSC::RankingKeyMarket(0x2C0007u), 7);
  EXPECT_EQ(PSC::RankingKeyData(0x2C0007u), 44);
  EXPECT_EQ(PSC::RankingKeyMarket(0x2D0008u), 0);
  EXPECT_EQ(PSC::RankingKeyData(0x2D0000u), 0);
  EXPECT_EQ(PSC::MakeRankingQueryLine(0, 3), CString("sendQUERY:27*3*0\n"));
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

class RankingExchange : public SyncQueryPeerFixture {};

// The exchange sleeps on the socket for the time left: a silent server costs no processor time.
TEST_F(RankingExchange, WaitsOnTheSocketForTheTimeLeft) {
  ASSERT_EQ(peer.Control("query silent").at(0), "ok");
  const double before = ThreadCpuMs();
  EXPECT_EQ(PSC::RunQueryExchange(PSC::MakeRankingQueryLine(0, 3), 27, 600, target), 0);
  EXPECT_EQ(target.status, PSC::kSyncQueryTimedOut);
  EXPECT_LT(ThreadCpuMs() - before, 150.0);
  // No limit: still waiting, not spinning, until the server closes the connection.
  std::thread dropper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    peer.Control("drop");
  });
  const double second = ThreadCpuMs();
  EXPECT_EQ(PSC::RunQueryExchange(PSC::MakeRankingQueryLine(0, 3), 27, 0, target), 0);
  dropper.join();
  EXPECT_NE(target.status, PSC::kSyncQueryTimedOut);
  EXPECT_LT(target.status, 0);
  EXPECT_LT(ThreadCpuMs() - second, 150.0);
}

TEST_F(RankingExchange, AnswersEmptyGarbledAndSplit) {
  ASSERT_EQ(peer.Control("ranking 3 0 star 2330,2303").at(0), "ok");
  ASSERT_EQ(peer.Control("split 3").at(0), "ok");  // header and payload arrive in pieces
  EXPECT_EQ(PSC::RunQueryExchange(PSC::MakeRankingQueryLine(0, 3), 27, 5000, target), 1);
  EXPECT_EQ(target.status, S_OK);
  EXPECT_EQ(std::string(target.result.begin(), target.result.end()), std::string("\0" "2330*2303", 10));
  ASSERT_EQ(peer.Control("whole").at(0), "ok");
  ASSERT_EQ(peer.Control("query empty").at(0), "ok");
  EXPECT_EQ(PSC::RunQueryExchange(PSC::MakeRankingQueryLine(0, 3), 27, 5000, target), 1);
  EXPECT_EQ(target.status, S_OK);
  EXPECT_TRUE(target.result.empty());
  ASSERT_EQ(peer.Control("query garble").at(0), "ok");
  EXPECT_EQ(PSC::RunQueryExchange(PSC::MakeRankingQueryLine(0, 3), 27, 5000, target), 1);
  EXPECT_EQ(target.status, PSC::kSyncQueryUnexpected);
  const std::vector<std::string> lines = peer.Control("requests");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "sendQUERY:27*3*0");
}

// Keeps what each ranking message carried: result, then the symbols of the list.
class CRankingWnd : public ClientMessageWnd<kRankingClientMsg, CCommodityRankingData> {
 protected:
  std::vector<int64_t> Row(const CCommodityRankingData& data) const override {
    std::vector<int64_t> row{data.GetResult(), data.GetRankingMarket(), data.GetRankingData()};
    for (uint32_t id : data.GetContainerRankingCommodityID()) row.push_back(id >> 16);
    return row;
  }
};

class CommodityRankingService : public CommodityFixture {
 protected:
  void SetUp() override {
    CommodityFixture::SetUp();
    folder = ProcessFolder("ranking_");
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), (folder / "peer.port").string()));
    for (int i = 0; i < 200; ++i) Add(eMarketTSE, std::to_string(1000 + i).c_str());  // serials 1..200
    VeskConfig::SetLoginCalvenorInfo("demo", "demo");
    VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerAddress("127.0.0.1");
    VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerPort(static_cast<unsigned>(peer.Port()));
    ASSERT_TRUE(first.CreateTop() && second.CreateTop());
  }
  void TearDown() override {
    peer.Control("resume");
    service.reset();
    first.DestroyWindow();
    second.DestroyWindow();
    // A port of 0 keeps the one stored: only a reset takes the peer's away again.
    VeskConfig::CGlobalSetting::Instance().ResetToStart();
    std::filesystem::remove_all(folder);
    CommodityFixture::TearDown();
  }
  void StartService(int maxCount) {
    service = std::make_unique<CCommodityRanking>();
    ASSERT_EQ(service->Initialize(), 1);
    service->SetMaxCount(maxCount);
    ASSERT_EQ(service->Start(), 1);
  }
  static std::string Symbols(int from, int count, const char* unknown = nullptr) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (!text.empty()) text += ",";
      text += std::to_string(from + i);
      if (unknown && i == 0) text += std::string(",") + unknown;
    }
    return text;
  }
  size_t RequestCount() { return peer.Control("requests").size(); }
  void Minute(int second) {
    ::SendMessage(service->GetHandle()->GetClockHwnd(), WM_VESK_SYS_EVENT, 1, (9 << 16) | (31 << 8) | second);
  }

  std::filesystem::path folder;
  LocalPythonServer peer;
  CRankingWnd first, second;
  std::unique_ptr<CCommodityRanking> service;
};

TEST_F(CommodityRankingService, ListsAreCutToTheLimitExceptTheUncutRankings) {
  StartService(150);
  // Server codes: ranking data as it is, market minus one.
  ASSERT_EQ(peer.Control("ranking 3 0 star " + Symbols(1000, 200, "9999")).at(0), "ok");
  ASSERT_EQ(peer.Control("ranking 1 1 fixed " + Symbols(1000, 200)).at(0), "ok");
  ASSERT_EQ(service->Register(1, 3, first.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_EQ(service->Register(2, 1, second.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.seen.size() == 1 && second.seen.size() == 1; }));
  ASSERT_EQ(first.seen[0].size(), 3u + 151u);  // the limit plus one; the unknown symbol skipped
  EXPECT_EQ(first.seen[0][0], 0);
  EXPECT_EQ(first.seen[0][1], 1);
  EXPECT_EQ(first.seen[0][2], 3);
  EXPECT_EQ(first.seen[0][3], 1);    // "1000" is serial 1
  EXPECT_EQ(first.seen[0][153], 151);
  ASSERT_EQ(second.seen[0].size(), 3u + 200u);  // the limit-up quotes are all kept
  EXPECT_EQ(second.seen[0][202], 200);
}

TEST_F(CommodityRankingService, RegistrationsRefreshesAndChanges) {
  StartService(0);
  EXPECT_EQ(service->GetHandle()->GetLimit(), PSC::CPSCCommodityRankingHandle::kDefaultLimit);
  EXPECT_EQ(service->Register(8, 3, first.GetSafeHwnd(), kRankingClientMsg), 0);
  EXPECT_EQ(service->Register(1, 45, first.GetSafeHwnd(), kRankingClientMsg), 0);
  EXPECT_EQ(service->Register(1, 3, reinterpret_cast<HWND>(0x7777), kRankingClientMsg), 0);
  EXPECT_EQ(service->Register(1, 3, first.GetSafeHwnd(), 0), 0);
  ASSERT_EQ(peer.Control("ranking 3 0 star " + Symbols(1000, 3)).at(0), "ok");
  ASSERT_EQ(peer.Control("stall-send").at(0), "ok");
  ASSERT_EQ(service->Register(1, 3, first.GetSafeHwnd(), kRankingClientMsg), 1);
  EXPECT_EQ(service->Register(1, 3, first.GetSafeHwnd(), kRankingClientMsg), 0);
  // A second window before the answer gets the empty data at once.
  ASSERT_EQ(service->Register(1, 3, second.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(second.seen[0], (std::vector<int64_t>{static_cast<int64_t>(E_FAIL), 1, 3}));
  ASSERT_EQ(peer.Control("resume").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.seen.size() == 1 && second.seen.size() == 2; }));
  EXPECT_EQ(first.seen[0], (std::vector<int64_t>{0, 1, 3, 1, 2, 3}));
  EXPECT_EQ(second.seen[1], first.seen[0]);
  // Refreshed at second 0 only; the same answer sends nothing.
  const size_t asked = RequestCount();
  Minute(5);
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(RequestCount(), asked);
  Minute(0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return RequestCount() == asked + 1; }));
  Platform::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(first.seen.size(), 1u);
  // A changed list reaches every window.
  ASSERT_EQ(peer.Control("ranking 3 0 star " + Symbols(1004, 2)).at(0), "ok");
  Minute(0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.seen.size() == 2 && second.seen.size() == 3; }));
  EXPECT_EQ(first.seen[1], (std::vector<int64_t>{0, 1, 3, 5, 6}));
  // A failed query: a negative result and an empty list.
  ASSERT_EQ(peer.Control("query garble").at(0), "ok");
  Minute(0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.seen.size() == 3; }));
  EXPECT_EQ(first.seen[2], (std::vector<int64_t>{static_cast<int64_t>(PSC::kSyncQueryUnexpected), 1, 3}));
  EXPECT_EQ(service->Unregister(1, 3, first.GetSafeHwnd(), kRankingClientMsg), 1);
  EXPECT_EQ(service->Unregister(1, 3, first.GetSafeHwnd(), kRankingClientMsg), 0);
  EXPECT_EQ(service->Unregister(1, 3, second.GetSafeHwnd(), kRankingClientMsg), 1);
  EXPECT_EQ(service->RegistrationCount(), 0u);
  EXPECT_EQ(service->GetHandle()->RequestCount(), 0u);
  EXPECT_EQ(service->Stop(), 1);
  EXPECT_EQ(service->Register(1, 3, first.GetSafeHwnd(), kRankingClientMsg), 0);
  EXPECT_EQ(service->Finalize(), 1);
}

TEST_F(CommodityRankingService, UnregisteredInFlightAndRegisteredAgainIsAnswered) {
  StartService(150);
  ASSERT_EQ(peer.Control("ranking 7 1 star " + Symbols(1000, 2)).at(0), "ok");
  ASSERT_EQ(peer.Control("stall-send").at(0), "ok");
  ASSERT_EQ(service->Register(2, 7, first.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return RequestCount() == 1; }));
  EXPECT_EQ(service->Unregister(2, 7, first.GetSafeHwnd(), kRankingClientMsg), 1);
  EXPECT_EQ(service->GetHandle()->RequestCount(), 1u);  // kept until it comes back
  ASSERT_EQ(service->Register(2, 7, first.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_EQ(peer.Control("resume").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.seen.size() == 1; }));
  EXPECT_EQ(first.seen[0], (std::vector<int64_t>{0, 2, 7, 1, 2}));
  EXPECT_EQ(RequestCount(), 1u);
}

// The first window's handler unregisters both windows: the second one is not told of a list
// that is gone.
TEST_F(CommodityRankingService, AWindowLeavingInsideItsHandlerTakesTheOthersOut) {
  StartService(150);
  ASSERT_EQ(peer.Control("ranking 4 1 star " + Symbols(1000, 2)).at(0), "ok");
  ASSERT_EQ(peer.Control("stall-send").at(0), "ok");
  ASSERT_EQ(service->Register(2, 4, first.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_EQ(service->Register(2, 4, second.GetSafeHwnd(), kRankingClientMsg), 1);
  ASSERT_EQ(second.seen.size(), 1u);  // the empty data at once
  first.onData = [&] {
    EXPECT_EQ(service->Unregister(2, 4, first.GetSafeHwnd(), kRankingClientMsg), 1);
    EXPECT_EQ(service->Unregister(2, 4, second.GetSafeHwnd(), kRankingClientMsg), 1);
  };
  ASSERT_EQ(peer.Control("resume").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.seen.size() == 1; }));
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(service->RegistrationCount(), 0u);
}

}  // namespace
