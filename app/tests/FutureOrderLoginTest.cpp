// The futures order line's login: its name from "Core.ini", its password from the user's protected
// store (a password the installation left in clear in "Core.ini" moved there and out of the file),
// read again at every start, sent to the futures order-host peer at the login, and found in clear
// in no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CTradingFutureHandler.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "TradingType.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

constexpr const char* kFutureLoginSecret = "Fx#9-secret";

class FutureOrderLogin : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(VeskConfig::SetProductFolderName("Korvix"));
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    std::filesystem::create_directories(PathIn("user"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("T1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, PathIn("user").c_str(), TRUE));
    StartUserSettings();
    core = PathIn("App/etc/Core.ini");
  }
  void TearDown() override {
    CTradingFutureHandler::DestroyInstance();
    if (window.GetSafeHwnd()) window.DestroyWindow();
    peer.reset();
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
    VeskConfig::CGlobalSetting::Instance().SetIBID("");
    // Later tests start without the password.
    VeskConfig::CUserSetting::Instance().ResetToStart();
    VeskConfig::CGlobalSettingLoader::LoadFutureOrderPassword(nullptr);
    TempDirTest::TearDown();
  }
  // As at a start: the user settings as the file holds them.
  static void StartUserSettings() {
    VeskConfig::CUserSetting::Instance().ResetToStart();
    VeskConfig::CUserSetting::Instance().LoadFile();
  }
  static CString Stored() { return VeskConfig::CUserSetting::Instance().GetString("FuturePASS", "", "Trade"); }
  // Every file below the test's folder but the host's own record that holds `text`.
  std::vector<std::string> FilesHoldingBesidesTheHost(const std::string& text) const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
      if (entry.is_regular_file() && entry.path().string() != record &&
          VeskTest::ReadFile(entry.path()).find(text) != std::string::npos)
        out.push_back(entry.path().string());
    return out;
  }

  std::string core;
  std::string record;
  std::unique_ptr<LocalPythonServer> peer;
  CWnd window;
};

TEST_F(FutureOrderLogin, AnInstalledPasswordMovesIntoTheUsersProtectedStoreAndTheLoginCarriesIt) {
  using Loader = VeskConfig::CGlobalSettingLoader;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  VeskTest::WriteFile(core, std::string("[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n[Trade]\nFutureID=FU0042\n"
                                        "FutEmpNo=77\nIBID=F07\nFuturePASS=") + kFutureLoginSecret + "\n");
  ASSERT_TRUE(Loader::LoadCoreIni(core.c_str(), PathIn("App/etc").c_str()));
  EXPECT_STREQ(settings.GetFutureID(), "FU0042");
  EXPECT_EQ(settings.GetFutEmpNo(), 77);
  EXPECT_STREQ(settings.GetIBID(), "F07");
  ASSERT_TRUE(Loader::LoadFutureOrderPassword(core.c_str()));
  EXPECT_STREQ(settings.GetFuturePass(), kFutureLoginSecret);
  EXPECT_EQ(Stored().Left(6), "DPAPI:");
  const std::string coreText = VeskTest::ReadFile(core);
  EXPECT_EQ(coreText.find(kFutureLoginSecret), std::string::npos) << coreText;
  EXPECT_NE(coreText.find("FutureID=FU0042"), std::string::npos) << "the rest of the file stays";

  // The next start: nothing in memory, the user's store gives it back.
  VeskConfig::CUserSetting::Instance().ResetToStart();
  EXPECT_FALSE(Loader::LoadFutureOrderPassword(nullptr));
  EXPECT_STREQ(settings.GetFuturePass(), "");
  StartUserSettings();
  ASSERT_TRUE(Loader::LoadFutureOrderPassword(core.c_str()));
  EXPECT_STREQ(settings.GetFuturePass(), kFutureLoginSecret);

  // The order line logs in with it before its first command.
  peer = std::make_unique<LocalPythonServer>();
  record = PathIn("futures.rec");
  ASSERT_TRUE(peer->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), PathIn("futures.port"),
                                         {"--record", record}));
  Loader::SetFutureOrderHost("127.0.0.1", peer->Port());
  settings.SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr));
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  TradingType::SQueryName query;
  query.strACNO = "1234567";
  CString text;
  ASSERT_EQ(handler->MakeQueryNameCmd(query, text), TradingType::eFieldOK);
  handler->SendCmd(window.GetSafeHwnd(), query.nCmdType, query.strKey, query.strQueryCode, text, 0);
  auto lines = [&] {
    std::vector<std::string> out;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return lines().size() >= 2; }, 60000));
  const std::string login = lines()[0];
  for (const std::string& field : {std::string("\"root\": \"Root\""), std::string("[\"FUNC\", \"001\"]"),
                                  std::string("[\"ID\", \"FU0042\"]"), "[\"PASS\", \"" + std::string(kFutureLoginSecret) + "\"]",
                                  std::string("[\"VER\", \"77\"]")})
    EXPECT_NE(login.find(field), std::string::npos) << field << "\n" << login;
  EXPECT_NE(lines()[1].find("\"DS001\""), std::string::npos) << "the command follows the login";
  Platform::PumpUntilIdle();
  VeskConfig::CUserSetting::Instance().SaveToFile();
  // Only the host saw it: no setting, log or other file of the program holds it in clear.
  EXPECT_EQ(FilesHoldingBesidesTheHost(kFutureLoginSecret), std::vector<std::string>{});
}

TEST_F(FutureOrderLogin, AStoredValueThatDoesNotVerifyGivesNoPasswordAndOneWrittenInClearIsProtected) {
  using Loader = VeskConfig::CGlobalSettingLoader;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetString("DPAPI:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "FuturePASS", "Trade");
  EXPECT_FALSE(Loader::LoadFutureOrderPassword(nullptr));
  EXPECT_STREQ(settings.GetFuturePass(), "") << "another key's or a changed value is never a password";

  user.SetString("typed-in-by-hand", "FuturePASS", "Trade");
  user.SaveToFile();
  ASSERT_TRUE(Loader::LoadFutureOrderPassword(nullptr));
  EXPECT_STREQ(settings.GetFuturePass(), "typed-in-by-hand");
  EXPECT_EQ(Stored().Left(6), "DPAPI:");
  EXPECT_EQ(FilesHoldingBesidesTheHost("typed-in-by-hand"), std::vector<std::string>{});
}

}  // namespace
