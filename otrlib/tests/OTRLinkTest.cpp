// The host link end to end against the report-host peer on loopback: connection state and texts,
// paced and numbered requests, reports split at any byte, garbled and cut frames, a dropped
// connection and its reconnection, and no password in any log. The would-block path of a write
// is driven through a socket whose sends are scripted.
#include <gtest/gtest.h>

#include <deque>

#include "CKorvixOTRAutoNotifyAM.h"
#include "HeldClosedPort.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "OTRSocket.h"
#include "OTRTestLines.h"
#include "OTRTestSupport.h"

using namespace KorvixOTRProtocol;
using OTRTest::CRecordingWnd;

namespace {

class OTRLink : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    comm = ConnectLink(reports);
    ASSERT_NE(comm, nullptr);
  }
  void TearDown() override {
    DisconnectLink(reports);
    OTRFixture::TearDown();
  }
  // Lets the pace timer send `ticks` requests and waits until the peer has `count` of them.
  bool SendAndWaitForRequests(int ticks, size_t count) {
    for (int i = 0; i < ticks; ++i) Platform::AdvanceClockAndPump(clock, 50);
    return Platform::PumpUntil([&] { return PeerRequests().size() >= count; });
  }
  bool Login() {
    comm->logIn("9A95", "1", "123456", "SECRETPW9");
    if (!SendAndWaitForRequests(1, 1)) return false;
    return Platform::PumpUntil([&] { return comm->GetDM()->IsLogin() != 0; });
  }
  bool Push(const std::string& payload) { return peer.Control("push " + Hex(payload)) == std::vector<std::string>{"ok"}; }

  CRecordingWnd reports;
  CKorvixOTRCOMM* comm = nullptr;
};

TEST_F(OTRLink, ConnectsAndTellsTheMainWindow) {
  ASSERT_GE(main.calls.size(), 2u);
  EXPECT_EQ(main.calls[0].message, static_cast<UINT>(WM_KORVIX_STATUS_TEXT));
  EXPECT_EQ(main.calls[0].text, " 主機 127.0.0.1 已連線");
  EXPECT_EQ(main.calls[1].message, static_cast<UINT>(WM_KORVIX_OTR_STATE));
  EXPECT_EQ(main.calls[1].wParam, 1u);
}

TEST_F(OTRLink, LoginThenRequestsLeaveNumberedOnePerTick) {
  ASSERT_TRUE(Login());
  std::vector<std::string> requests = PeerRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(0, 10), "00000001LO");
  EXPECT_EQ(requests[0].size(), 8u + 2 + 82);
  EXPECT_EQ(reports.Count(WM_KORVIX_OTR_DATA, 29), 1);
  EXPECT_EQ(comm->GetDM()->getMAcntInfo().StockAccount.Left(6), "123456");

  comm->askData(6, "123456", "", OTRPanelNone);
  comm->askData(10, "123456", "", OTRPanelNone);
  comm->askData(11, "123456", "", OTRPanelNone);
  ASSERT_TRUE(SendAndWaitForRequests(1, 2));
  Platform::PumpUntilIdle();
  EXPECT_EQ(PeerRequests().size(), 2u);  // one per tick
  ASSERT_TRUE(SendAndWaitForRequests(2, 4));
  requests = PeerRequests();
  EXPECT_EQ(requests[1].substr(0, 10), "00000002SG");
  EXPECT_EQ(requests[2].substr(0, 10), "00000003FS");
  EXPECT_EQ(requests[3].substr(0, 10), "00000004FB");
  // The replies ("SG0" ...) come back as events with empty lists.
  ASSERT_TRUE(Platform::PumpUntil([&] { return reports.Count(WM_KORVIX_OTR_DATA, 11) == 1; }));
  EXPECT_EQ(reports.calls.back().text, "-");
}

TEST_F(OTRLink, PushedReportSplitAtEveryByteArrivesOnce) {
  ASSERT_TRUE(Login());
  CKorvixOTRAutoNotifyAM::Instance()->AddAutoNotifyAccount('S', "123456", "pw", 0, "");
  peer.Control("split 1");
  ASSERT_TRUE(Push("RS0\r\nRS" + OTRTest::StockLine("9A95   ", "123456", 'T', "A0001") + "\r\n"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return reports.Count(WM_KORVIX_OTR_DATA, 2) == 1; }));
  Platform::PumpUntilIdle();
  EXPECT_EQ(reports.Count(WM_KORVIX_OTR_DATA, 2), 1);
  EXPECT_EQ(reports.calls.back().text, "123456");
  TStockOT last;
  comm->getData(2, &last);
  EXPECT_EQ(last.OrderNo, "A0001");
  EXPECT_EQ(CKorvixOTRAutoNotifyAM::Instance()->GetAccountRead('S', "123456"), 'T');
}

TEST_F(OTRLink, GarbledCutAndGarbageFramesAreDroppedAndTheLinkStaysUp) {
  ASSERT_TRUE(Login());
  const std::string rs = "RS0\r\nRS" + OTRTest::StockLine("9A95   ", "123456", 'O', "B0001") + "\r\n";
  peer.Control("garble");
  ASSERT_TRUE(Push(rs));
  peer.Control("noend " + Hex("RS0\r\nRSunfinished"));
  ASSERT_TRUE(Push("RS0\r\nRS" + OTRTest::StockLine("9A95   ", "123456", 'O', "B0002") + "\r\n"));
  peer.Control("raw " + Hex("garbage\x03zz"));
  ASSERT_TRUE(Push("RS0\r\nRS" + OTRTest::StockLine("9A95   ", "123456", 'O', "B0003") + "\r\n"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return reports.Count(WM_KORVIX_OTR_DATA, 2) == 2; }));
  TStockOT last;
  comm->getData(2, &last);
  EXPECT_EQ(last.OrderNo, "B0003");
  const std::string logs = AllLogs();
  EXPECT_NE(logs.find("CRC 錯誤"), std::string::npos);
  EXPECT_NE(logs.find("未處理資料"), std::string::npos);
  EXPECT_EQ(comm->GetDM()->IsSocketConnected(), 1);
}

TEST_F(OTRLink, DroppedConnectionReconnectsAfterFiveSecondsWithoutResending) {
  ASSERT_TRUE(Login());
  main.calls.clear();
  ASSERT_EQ(peer.Control("drop"), std::vector<std::string>{"ok"});
  ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsSocketConnected() == 0; }));
  ASSERT_GE(main.calls.size(), 2u);
  EXPECT_EQ(main.calls[0].text, "主機 127.0.0.1 已離線");
  EXPECT_EQ(main.calls[1].message, static_cast<UINT>(WM_KORVIX_OTR_STATE));
  EXPECT_EQ(main.calls[1].wParam, 0u);
  // Asked while down: dropped (and logged), never sent later.
  comm->askData(1, "123456", "", OTRPanelNone);
  Platform::AdvanceClockAndPump(clock, 4900);
  EXPECT_EQ(comm->GetDM()->IsSocketConnected(), 0);
  Platform::AdvanceClockAndPump(clock, 100);
  ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsSocketConnected() != 0; }));
  EXPECT_EQ(main.calls.back().message, static_cast<UINT>(WM_KORVIX_OTR_STATE));
  EXPECT_EQ(main.calls.back().wParam, 1u);
  for (int i = 0; i < 4; ++i) Platform::AdvanceClockAndPump(clock, 50);
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(PeerRequests().size(), 1u);  // the login only
  EXPECT_NE(AllLogs().find("未送出"), std::string::npos);
  // The login state outlives the connection.
  EXPECT_EQ(comm->GetDM()->IsLogin(), 1);
}

TEST_F(OTRLink, NoPasswordInAnyLogEvenWhenSplitAcrossReads) {
  peer.Control("split 3");
  peer.Control("warn S019A95   654321WARNPW777");
  ASSERT_TRUE(Login());
  ASSERT_TRUE(Platform::PumpUntil([&] { return CKorvixOTRAutoNotifyAM::Instance()->GetNumberOfRecords('S') == 1; }));
  EXPECT_EQ(CKorvixOTRAutoNotifyAM::Instance()->GetAccountPasswd('S', "654321"), "WARNPW777");
  comm->ChangePwd(23, "123456", "SECRETPW9", "NEWPW12345");
  ASSERT_TRUE(SendAndWaitForRequests(1, 2));
  // A reply the decoder does not know, quoting a block, is logged masked too.
  ASSERT_TRUE(Push("ZZ0\r\nZZ" + std::string(17, ' ') + "NOTSECRET!"));
  Platform::PumpUntil([] { return false; }, 100);
  const std::string logs = AllLogs();
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.find("LO"), std::string::npos);  // the dump saw the login reply
  for (const char* secret : {"SECRETPW9", "WARNPW777", "NEWPW12345", "SECRETP", "ECRETPW9"})
    EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
}

// A socket whose sends are scripted: each call takes the next result (bytes accepted, or -1 for
// would-block), then accepts everything.
class ScriptedSendSocket : public OTRSocket {
 public:
  ScriptedSendSocket() : OTRSocket("127.0.0.1", 1) {}
  int Send(const void* buffer, int length, int) override {
    int result = length;
    if (!script.empty()) {
      result = script.front();
      script.pop_front();
    }
    if (result < 0) {
      WSASetLastError(WSAEWOULDBLOCK);
      return SOCKET_ERROR;
    }
    result = std::min(result, length);
    written.append(static_cast<const char*>(buffer), static_cast<size_t>(result));
    return result;
  }
  std::deque<int> script;
  std::string written;
};

TEST(OTRSocketWrite, AShortOrBlockedWriteGoesOnWhenWritable) {
  ScriptedSendSocket socket;
  const std::string frame = MakeOTRFrame("00000001SO" + std::string(82, 'x'));
  socket.script = {10, -1};
  socket.SendFrame(frame);
  EXPECT_TRUE(socket.IsSending());
  EXPECT_EQ(socket.written, frame.substr(0, 10));
  socket.script = {5, -1};
  socket.OnSend(0);
  EXPECT_EQ(socket.written, frame.substr(0, 15));
  socket.OnSend(0);
  EXPECT_FALSE(socket.IsSending());
  EXPECT_EQ(socket.written, frame);  // whole, once
  socket.OnSend(0);
  EXPECT_EQ(socket.written, frame);
}

}  // namespace

namespace {

TEST_F(OTRLink, AStalledHostAnswersOnceItReadsAgain) {
  peer.Control("stall 1");
  comm->logIn("9A95", "1", "123456", "pw");
  Platform::AdvanceClockAndPump(clock, 50);
  Platform::PumpUntil([] { return false; }, 150);
  EXPECT_EQ(comm->GetDM()->IsLogin(), 0);
  peer.Control("stall 0");
  ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsLogin() != 0; }));
  EXPECT_EQ(PeerRequests().size(), 1u);
}

}  // namespace

namespace {

class OTRLinkRefused : public OTRTest::OTRFixture {
 protected:
  int States(WPARAM state) const {
    int n = 0;
    for (const auto& c : main.calls) n += (c.message == WM_KORVIX_OTR_STATE && c.wParam == state) ? 1 : 0;
    return n;
  }
  int Texts() const {
    int n = 0;
    for (const auto& c : main.calls) n += c.message == WM_KORVIX_STATUS_TEXT ? 1 : 0;
    return n;
  }
};

// A refused connection says state 0 (no status text) and is tried again every 5 seconds.
TEST_F(OTRLinkRefused, ARefusedConnectionIsTriedAgainEveryFiveSeconds) {
  VeskTest::HeldClosedPort closed;
  ASSERT_NE(closed.Port(), 0);
  VeskConfig::CGlobalSettingTestLoader::SetOTRServer("127.0.0.1", static_cast<unsigned>(closed.Port()));
  ASSERT_EQ(CKorvixOTRDM::CreateInstance(), 1);
  CKorvixOTRDM* dm = CKorvixOTRDM::Instance();
  ASSERT_TRUE(Platform::PumpUntil([&] { return States(0) == 1; }));
  EXPECT_EQ(Texts(), 0);
  Platform::AdvanceClockAndPump(clock, 4900);
  Platform::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(States(0), 1);
  Platform::AdvanceClockAndPump(clock, 100);
  ASSERT_TRUE(Platform::PumpUntil([&] { return States(0) == 2; }));
  Platform::AdvanceClockAndPump(clock, 5000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return States(0) == 3; }));
  EXPECT_EQ(States(1), 0);
  EXPECT_EQ(Texts(), 0);
  EXPECT_EQ(dm->IsSocketConnected(), 0);
  CKorvixOTRDM::DestroyInstance();
}

// With every order-report page off no connection is tried, even with a host that answers.
TEST_F(OTRLinkRefused, WithTheReportPagesOffNoConnectionIsTried) {
  VeskConfig::CGlobalSetting::Instance().EnableOTRPage(FALSE);
  ASSERT_FALSE(VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR());
  ASSERT_TRUE(StartPeer());
  ASSERT_EQ(CKorvixOTRDM::CreateInstance(), 1);
  CKorvixOTRDM* dm = CKorvixOTRDM::Instance();
  dm->GetData(6, "123456", "", 0);
  for (int i = 0; i < 3; ++i) Platform::AdvanceClockAndPump(clock, 5000);
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(dm->IsSocketConnected(), 0);
  EXPECT_TRUE(main.calls.empty());
  EXPECT_TRUE(PeerRequests().empty());
  EXPECT_EQ(peer.Control("clients"), std::vector<std::string>{"0"});
  CKorvixOTRDM::DestroyInstance();
}

}  // namespace
