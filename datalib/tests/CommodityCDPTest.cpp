// The CDP handle and service against the quote-server peer on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ClientMessageWnd.h"
#include "LoginInfo.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCCommodityCDPHandle.h"
#include "PSCProfileTestSupport.h"
#include "platform/TestUi.h"
#include "services/CCommodityCDP.h"

namespace {

constexpr uint32_t kCDPCommodity = 5u | (7u << 16);  // TSE, serial 7: the peer answers 71, -72, 73, 74
constexpr UINT kCDPClientMsg = 3525;

TEST(CDPRequestDate, StepsBackOneCalendarDay) {
  struct SCase {
    int y, m, d;
    const char* text;
  } const cases[] = {{2024, 3, 1, "1130229"}, {2024, 1, 1, "1121231"}, {2023, 3, 1, "1120228"},
                     {2024, 5, 15, "1130514"}, {2024, 5, 1, "1130430"}};
  for (const SCase& c : cases) EXPECT_EQ(PSC::MakeCDPRequestDate(c.y, c.m, c.d), CString(c.text)) << c.text;
}

// Keeps a copy of every answer the handle sends.
class CCDPAnswerWnd : public ClientMessageWnd<kCDPClientMsg, PSC::SCDPAnswer> {
 protected:
  std::vector<int64_t> Row(const PSC::SCDPAnswer& answer) const override {
    return {answer.result, answer.commodityId, answer.values[0], answer.values[1], answer.values[2], answer.values[3]};
  }
};

class CDPHandleTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port")));
    ASSERT_TRUE(client.CreateTop());
    handle.SetClient(client.GetSafeHwnd(), kCDPClientMsg);
    SVeskQueryLogin login;
    login.address = "127.0.0.1";
    login.port = static_cast<UINT>(peer.Port());
    login.userId = "demo";
    login.password = "demo";
    ASSERT_TRUE(handle.Initialize(login));
    ASSERT_TRUE(handle.Start());
  }
  void TearDown() override {
    peer.Control("resume");
    handle.Stop();
    handle.Finalize();
    client.DestroyWindow();
    VeskTest::TempDirTest::TearDown();
  }
  LocalPythonServer peer;
  CCDPAnswerWnd client;
  PSC::CPSCCommodityCDPHandle handle;
};

TEST_F(CDPHandleTest, QueryCancelAndQueryAgainGiveOneAnswer) {
  ASSERT_EQ(peer.Control("stall-send").at(0), "ok");
  ASSERT_TRUE(handle.Query(kCDPCommodity));
  EXPECT_FALSE(handle.Query(kCDPCommodity));  // in flight
  EXPECT_TRUE(handle.CancelQuery(kCDPCommodity));
  EXPECT_TRUE(handle.Query(kCDPCommodity));
  EXPECT_FALSE(handle.Query(0xFFFFFFFFu));
  ASSERT_EQ(peer.Control("resume").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !client.seen.empty(); }));
  Platform::PumpUntilIdle();
  ASSERT_EQ(client.seen.size(), 1u);
  EXPECT_EQ(client.seen[0], (std::vector<int64_t>{0, kCDPCommodity, 71, -72, 73, 74}));
}

TEST_F(CDPHandleTest, CancelledAnswerIsDropped) {
  ASSERT_TRUE(handle.Query(kCDPCommodity));
  EXPECT_TRUE(handle.CancelQuery(kCDPCommodity));
  ASSERT_TRUE(Platform::PumpUntil([&] { return peer.Control("requests").size() == 1; }));
  // The cancelled query stays known (cancelling it again holds) until its answer is back and dropped.
  ASSERT_TRUE(Platform::PumpUntil([&] { return !handle.CancelQuery(kCDPCommodity); }))
      << "the cancelled query's answer never came back";
  Platform::PumpUntilIdle();
  EXPECT_TRUE(client.seen.empty());
}

TEST_F(CDPHandleTest, StopWithAQueryInFlightDeliversNothing) {
  ASSERT_EQ(peer.Control("stall-send").at(0), "ok");
  ASSERT_TRUE(handle.Query(kCDPCommodity));
  ASSERT_TRUE(Platform::PumpUntil([&] { return peer.Control("requests").size() == 1; }));
  std::thread resume([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    peer.Control("resume");
  });
  EXPECT_TRUE(handle.Stop());
  resume.join();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(client.seen.empty());
}

TEST(CDPHandleLogin, UnconfiguredQueryServerFallsBackToThePushServer) {
  // Nothing configured means nothing an earlier case of this process set either.
  VeskConfig::CGlobalSetting::Instance().ResetToStart();
  VeskConfig::SetLoginCalvenorInfo("cal", "pw");
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("127.0.0.9");
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(7001);
  // Steps: nothing configured, an address without a port, then both.
  struct SCase {
    const char* queryAddress;
    unsigned queryPort;
    const char* address;
    UINT port;
  } const cases[] = {{nullptr, 0, "127.0.0.9", 7001}, {"127.0.0.8", 0, "127.0.0.9", 7001}, {nullptr, 7002, "127.0.0.8", 7002}};
  for (const SCase& c : cases) {
    if (c.queryAddress) VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerAddress(c.queryAddress);
    if (c.queryPort) VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerPort(c.queryPort);
    PSC::CPSCCommodityCDPHandle handle;
    ASSERT_TRUE(handle.Initialize());
    EXPECT_EQ(handle.GetLogin()->address, CString(c.address));
    EXPECT_EQ(handle.GetLogin()->port, c.port);
    EXPECT_EQ(handle.GetLogin()->userId, CString("cal"));
    EXPECT_FALSE(handle.Initialize());
  }
  VeskConfig::CGlobalSetting::Instance().ResetToStart();
}

// Keeps what each CDP message carried.
class CCDPDataWnd : public ClientMessageWnd<kCDPClientMsg, CCommodityCDPData> {
 protected:
  std::vector<int64_t> Row(const CCommodityCDPData& data) const override {
    return {data.GetResult(), data.GetRegisterCommodityID(), data.GetCDPResponse().nHigh};
  }
};

using CommodityCDPService = VeskTest::TempDirTest;

TEST_F(CommodityCDPService, RegistrationsAnswersAndTheCache) {
  LocalPythonServer peer;
  ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port")));
  VeskConfig::SetLoginCalvenorInfo("demo", "demo");
  VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerAddress("127.0.0.1");
  VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerPort(static_cast<unsigned>(peer.Port()));
  CCDPDataWnd first, second, late;
  ASSERT_TRUE(first.CreateTop() && second.CreateTop() && late.CreateTop());
  CCommodityCDP service;
  EXPECT_EQ(service.Register(kCDPCommodity, first.GetSafeHwnd(), kCDPClientMsg), 0);  // not started
  ASSERT_EQ(service.Initialize(), 1);
  ASSERT_EQ(service.Start(), 1);
  EXPECT_EQ(service.Register(0xFFFFFFFFu, first.GetSafeHwnd(), kCDPClientMsg), 0);
  EXPECT_EQ(service.Register(kCDPCommodity, reinterpret_cast<HWND>(0x7777), kCDPClientMsg), 0);
  EXPECT_EQ(service.Register(kCDPCommodity, first.GetSafeHwnd(), 0), 0);
  ASSERT_EQ(service.Register(kCDPCommodity, first.GetSafeHwnd(), kCDPClientMsg), 1);
  EXPECT_EQ(service.Register(kCDPCommodity, first.GetSafeHwnd(), kCDPClientMsg), 0);
  ASSERT_EQ(service.Register(kCDPCommodity, second.GetSafeHwnd(), kCDPClientMsg), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !first.seen.empty() && second.seen.size() == 2; }));
  // The second window first got the empty data at once, then both the answer.
  EXPECT_EQ(second.seen[0], (std::vector<int64_t>{static_cast<int64_t>(E_FAIL), kCDPCommodity, 0}));
  EXPECT_EQ(first.seen.back(), (std::vector<int64_t>{0, kCDPCommodity, -72}));
  EXPECT_EQ(second.seen.back(), first.seen.back());
  EXPECT_EQ(service.CacheCount(), 1u);
  EXPECT_EQ(service.Unregister(kCDPCommodity, first.GetSafeHwnd(), kCDPClientMsg), 1);
  EXPECT_EQ(service.Unregister(kCDPCommodity, second.GetSafeHwnd(), kCDPClientMsg), 1);
  // From the cache: one message at once, no registration.
  const std::string before = peer.Control("connections").at(0);
  ASSERT_EQ(service.Register(kCDPCommodity, late.GetSafeHwnd(), kCDPClientMsg), 1);
  ASSERT_EQ(late.seen.size(), 1u);
  EXPECT_EQ(late.seen[0], (std::vector<int64_t>{0, kCDPCommodity, -72}));
  EXPECT_EQ(service.Unregister(kCDPCommodity, late.GetSafeHwnd(), kCDPClientMsg), 0);
  EXPECT_EQ(peer.Control("connections").at(0), before);
  // Cleaned, the next registration asks the server again.
  service.CleanCDPCatchData();
  ASSERT_EQ(service.Register(kCDPCommodity, late.GetSafeHwnd(), kCDPClientMsg), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return late.seen.size() == 2; }));
  EXPECT_EQ(service.Stop(), 1);
  EXPECT_EQ(service.CacheCount(), 1u);
  EXPECT_EQ(service.Finalize(), 1);
  EXPECT_EQ(service.CacheCount(), 0u);
  for (CCDPDataWnd* w : {&first, &second, &late}) w->DestroyWindow();
  VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerAddress("");
  VeskConfig::CGlobalSettingTestLoader::SetPSCQueryServerPort(0);
}

// Failed answers are kept too; a full cache makes room with its oldest commodity nobody is
// registered for, and grows while every cached one is registered.
TEST_F(CommodityCDPService, AFullCacheMakesRoomOnlyWithTheOldestUnregistered) {
  VeskConfig::CGlobalSetting::Instance().ResetToStart();  // no server: every query fails at once
  CCDPDataWnd window;
  ASSERT_TRUE(window.CreateTop());
  CCommodityCDP service;
  ASSERT_EQ(service.Initialize(), 1);
  ASSERT_EQ(service.Start(), 1);
  auto commodity = [](uint32_t serial) { return 5u | serial << 16; };
  const size_t full = CCommodityCDP::kCacheSize + 1;
  // The pool answers in any order and the cache keeps the order of the answers: one at a time.
  for (uint32_t serial = 1; serial <= full; ++serial) {
    ASSERT_EQ(service.Register(commodity(serial), window.GetSafeHwnd(), kCDPClientMsg), 1) << serial;
    ASSERT_TRUE(Platform::PumpUntil([&] { return window.seen.size() == serial; })) << serial;
  }
  EXPECT_EQ(window.seen.back()[0], static_cast<int64_t>(E_INVALIDARG));
  EXPECT_EQ(service.CacheCount(), full);  // every cached commodity is registered

  ASSERT_EQ(service.Unregister(commodity(1), window.GetSafeHwnd(), kCDPClientMsg), 1);
  ASSERT_EQ(service.Unregister(commodity(2), window.GetSafeHwnd(), kCDPClientMsg), 1);
  ASSERT_EQ(service.Register(commodity(500), window.GetSafeHwnd(), kCDPClientMsg), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return window.seen.size() == full + 1; }));
  EXPECT_EQ(service.CacheCount(), full);
  // The second is still cached: answered at once; the first was dropped: asked again.
  ASSERT_EQ(service.Register(commodity(2), window.GetSafeHwnd(), kCDPClientMsg), 1);
  EXPECT_EQ(window.seen.size(), full + 2);
  ASSERT_EQ(service.Register(commodity(1), window.GetSafeHwnd(), kCDPClientMsg), 1);
  EXPECT_EQ(window.seen.size(), full + 2);
  ASSERT_TRUE(Platform::PumpUntil([&] { return window.seen.size() == full + 3; }));
  EXPECT_EQ(service.Stop(), 1);
  EXPECT_EQ(service.Finalize(), 1);
  window.DestroyWindow();
}

}  // namespace
