// Changed commodity profiles while the library runs against the peer: a profile date that
// differs from the server's open date (retries, then the database is dropped and the application
// told), MD5 answers equal to or different from the database, and the restart questions, which
// are asked on the UI thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigPaths.h"
#include "PSC/PSCCommodityProfileWriter.h"
#include "PSCSessionTestSupport.h"
#include "VeskDataMessages.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

namespace {

class PSCSessionProfileChange : public PSCSessionFixture {
 protected:
  void SetUp() override {
    PSCSessionFixture::SetUp();
    app.m_pMainWnd = &main;
    ASSERT_TRUE(main.CreateTop());
    previous = Platform::SetMessageBoxHandler([this](const Platform::MessageBoxRecord& box) {
      boxes.push_back(static_cast<const char*>(box.text));
      return answer;
    });
  }
  void TearDown() override {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    Platform::SetMessageBoxHandler(previous);
    app.m_pMainWnd = nullptr;
    PSCSessionFixture::TearDown();
  }
  std::string DatabasePath() {
    CString path;
    VeskConfig::GetPrivateConfigFilePath(path, "Commodity.sdb");
    return static_cast<const char*>(path);
  }

  CWinApp app{"PSCSessionProfileChange"};
  CRecordingWnd main;
  Platform::MessageBoxHandler previous;
  std::vector<std::string> boxes;
  int answer = IDNO;
};

TEST_F(PSCSessionProfileChange, OpenDateMismatchesRetryThenDropTheDatabase) {
  VeskConfig::CGlobalSettingTestLoader::SetReFetchProfileCount(2);
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  session.SetReloadSwitch(TRUE);
  session.CheckProfileOpenDate(32, 20240305);  // the stored date: nothing
  session.CheckProfileOpenDate(33, 20240306);  // not a checked market: nothing
  Platform::PumpUntilIdle();
  EXPECT_TRUE(main.calls.empty());
  session.CheckProfileOpenDate(32, 20240306);
  session.CheckProfileOpenDate(32, 20240306);
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.Count(WM_VESK_RECONNECT), 2);
  EXPECT_TRUE(std::filesystem::exists(DatabasePath()));
  session.CheckProfileOpenDate(32, 20240306);
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.Count(WM_VESK_PROFILE_FAILED), 1);
  EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(session.GetReFetchCount(i), 0);
  EXPECT_NE(Log().find("Retry Fetch CommodityProfile error. 商品基本資料(TW)日期不一致"), std::string::npos);
}

TEST_F(PSCSessionProfileChange, WithoutTheReloadSwitchMismatchesAreOnlyLogged) {
  VeskConfig::CGlobalSettingTestLoader::SetReFetchProfileCount(2);  // the least the setting takes
  ASSERT_TRUE(StartLibrary());
  Session().CheckProfileOpenDate(32, 20240306);
  Session().CheckProfileOpenDate(32, 20240306);
  EXPECT_EQ(Log().find("Retry Fetch CommodityProfile error."), std::string::npos);
  Session().CheckProfileOpenDate(32, 20240306);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(main.calls.empty());
  EXPECT_TRUE(std::filesystem::exists(DatabasePath()));
  EXPECT_NE(Log().find("Retry Fetch CommodityProfile error."), std::string::npos);
}

TEST_F(PSCSessionProfileChange, AnEqualMD5MarksTheDataPresentWithoutAQuery) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33"));
  CString digest;
  ASSERT_TRUE(session.GetMarketMD5(46, digest));
  session.SetMarketSocketData(46, 0);
  EXPECT_EQ(session.AsyncNotifyMarketMD5Updated(46, digest), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(session.GetMarketSocketData(46), 1);
  EXPECT_EQ(CountRequest("sendQUERY:31*1*marketId46.gz"), 1);  // only the start-up's
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PSCSessionProfileChange, AFullReconnectThatFindsAChangedProfileAsksForARestart) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33"));
  {
    PSC::CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Open(DatabasePath().c_str()));
    const DWORD token = writer.GetToken();
    ASSERT_TRUE(writer.SetMarketProfileSignature(token, 32, "changed"));
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    writer.Close();
  }
  // A denied market is not compared: the reconnect goes through.
  ASSERT_EQ(VeskDataLib::SetMarketTypeDeny(eMarketTSE, 1), 1);
  const int kept = session.PSCReconnect(1);
  ASSERT_EQ(VeskDataLib::SetMarketTypeDeny(eMarketTSE, 0), 1);
  EXPECT_EQ(kept, 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.Count(WM_VESK_RESTART_REQUEST), 0);
  EXPECT_EQ(session.IsPushConnected(), 1);
  // The changed market: the link is dropped and the application asked to restart.
  EXPECT_EQ(session.PSCReconnect(1), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.Count(WM_VESK_RESTART_REQUEST), 1);
  EXPECT_EQ(session.IsPushConnected(), 0);
  EXPECT_NE(Log().find("Market [32] is different [") , std::string::npos);
  for (const char* line : {"Market [39] : IsMD5IngoreMarket", "Market [48] : IsMD5IngoreMarket"})
    EXPECT_NE(Log().find(line), std::string::npos) << line;
}

TEST_F(PSCSessionProfileChange, ADifferentMD5AsksForTheDataAndOffersARestartOnTheUiThread) {
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  // As a full reconnect would: the check flag is set while it waits for the answers.
  session.PSCReconnect(1);
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:56*32*33", 2));
  answer = IDYES;
  // The changed-data question of channel 31, message 0.
  EXPECT_EQ(session.AsyncNotifyMarketDataUpdated(FALSE, 32), 1);
  EXPECT_TRUE(boxes.empty());  // not on the caller's thread
  Platform::PumpUntilIdle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("[TW集中市場] 商品基本資料已有更新", 0), 0u) << boxes[0];
  EXPECT_NE(Log().find(" [基本資料檔有差異] 已建議使用者進行重載。使用者已進行重載。"), std::string::npos);
  // Market 56 never asks the user.
  EXPECT_EQ(session.AsyncNotifyMarketMD5Updated(56, "0000"), 1);
  ASSERT_TRUE(WaitForRequest("sendQUERY:31*1*marketId56.gz", 2));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_NE(Log().find(" 收到 TFO2商品更新(Socket)。"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(PSCSessionProfileChange, ThePeersTimeOpenDateAndClearSignalsReachTheApplication) {
  VeskConfig::CGlobalSettingTestLoader::SetReFetchProfileCount(2);
  ASSERT_TRUE(StartLibrary());
  PSC::CPSCDataHandler& session = Session();
  session.SetReloadSwitch(TRUE);
  peer.Control("time 9 30 5");
  EXPECT_TRUE(Platform::PumpUntil([&] { return session.GetPushTime() == (9 << 16 | 30 << 8 | 5); }));
  peer.Control("opendate 32 20240306");  // the database holds 20240305
  EXPECT_TRUE(Platform::PumpUntil([&] { return main.Count(WM_VESK_RECONNECT) == 1; }));
  peer.Control("clear 63 7");
  ASSERT_TRUE(Platform::PumpUntil([&] { return main.Count(WM_VESK_REGET_MARKET_DATA) == 1; }));
  for (const CRecordingWnd::SCall& call : main.calls) {
    if (call.message != WM_VESK_REGET_MARKET_DATA) continue;
    EXPECT_EQ(call.wParam, 63u);
    EXPECT_EQ(call.lParam, 7);
  }
}

}  // namespace
