// The order/trade-report page of the settings sheet: the switches and the log level from and to
// the live settings, the F11 cycle's boxes and the function-key table, the defaults without the
// defaults file, the range of the idle time, and OK untouched storing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "COTRSetupPage.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "SettingsPageTestSupport.h"
#include "TestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/PropertySheet.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using VeskConfig::CGlobalSetting;
using VeskConfig::CUserSetting;

// The application with the report settings notices noted, "held" while the sheet is open.
class SettingsPageOtrTestApp : public CKorvixApp {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && nID == ID_KORVIX_OTR_SETTING_CHANGED)
      notices.push_back(IsHoldingCommands() ? "held" : "carried out");
    return CKorvixApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  std::vector<std::string> notices;
};

const PanelId kSettingsPageOtrOffA = MakePanelId(11, 1, 18);
const PanelId kSettingsPageOtrOffB = MakePanelId(11, 4, 6);
// An order-report panel of the cycle that the defaults keep on.
const PanelId kSettingsPageOtrOn = MakePanelId(11, 9, 1);

class SettingsPageOtrTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PrepareSettingsConfiguration(PathIn("App"), "S119"));
    CGlobalSetting& settings = CGlobalSetting::Instance();
    settings.EnableOTRPage(TRUE);
    for (const COTRSetupPage::Row& row : COTRSetupPage::kRows) row.set(row.otrDefault);
    settings.SetOTRLogLevel(2);
    PanelCommandTable& table = PanelCommandTable::Instance();
    ASSERT_TRUE(table.GetF11Rotation(savedF11)) << "the program's tables have an F11 key";
    for (PanelId panel : {kSettingsPageOtrOn, kSettingsPageOtrOffA, kSettingsPageOtrOffB}) table.AddRotationPanel("F11", panel);
    std::deque<RotationItem> f11;
    table.GetF11Rotation(f11);
    for (const RotationItem& item : f11) table.SetRotationPanelIncluded("F11", item.panel, 1);
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    PanelCommandTable& table = PanelCommandTable::Instance();
    for (PanelId panel : {kSettingsPageOtrOn, kSettingsPageOtrOffA, kSettingsPageOtrOffB}) {
      const bool had = std::any_of(savedF11.begin(), savedF11.end(), [&](const RotationItem& i) { return i.panel == panel; });
      if (!had) table.RemoveRotationPanel("F11", panel);
    }
    for (const RotationItem& item : savedF11) table.SetRotationPanelIncluded("F11", item.panel, item.included);
    CGlobalSetting& settings = CGlobalSetting::Instance();
    settings.EnableOTRPage(FALSE);
    settings.EnableFutureTrade(FALSE);
    VeskTest::TempDirTest::TearDown();
  }
  void RunWithPage(const std::function<void(COTRSetupPage&)>& work, INT_PTR close = IDOK) {
    KorvixTest::RunWithSettingsPage(*frame, ID_KORVIX_SETTINGS_OTR, work, close, "the command opens the report page");
  }
  static void ChooseLevelAt(COTRSetupPage& page, int position) {
    page.SendDlgItemMessage(COTRSetupPage::IDC_LOG_LEVEL, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(COTRSetupPage::IDC_LOG_LEVEL, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(COTRSetupPage::IDC_LOG_LEVEL)->GetSafeHwnd()));
  }
  static CString Text(CWnd& page, UINT id) {
    CString text;
    page.GetDlgItemText(static_cast<int>(id), text);
    return text;
  }
  static int Included(PanelId panel) {
    std::deque<RotationItem> f11;
    PanelCommandTable::Instance().GetF11Rotation(f11);
    for (const RotationItem& item : f11)
      if (item.panel == panel) return item.included;
    return -1;
  }
  static CString F11Key(PanelId panel) {
    CString key;
    key.Format("%u", static_cast<unsigned>(panel));
    return key;
  }

  SettingsPageOtrTestApp app;
  CKorvixMainFrame* frame = nullptr;
  std::deque<RotationItem> savedF11;
};

TEST_F(SettingsPageOtrTest, TheChosenLogEntryStoresItsLevelWithItsDescriptionShown) {
  struct Case {
    int position;
    int level;
    const char* description;
  } cases[] = {{3, 4, " 全部記錄，含原始封包"}, {4, 5, " 全部記錄，含原始封包及下單資料"}, {0, 0, " 委成回不留Log"}};
  for (const Case& c : cases) {
    RunWithPage([&](COTRSetupPage& page) {
      ChooseLevelAt(page, c.position);
      EXPECT_EQ(std::string(Text(page, COTRSetupPage::IDC_LOG_TEXT).GetString()), c.description);
    });
    EXPECT_EQ(CGlobalSetting::Instance().GetOTRLogLevel(), c.level) << c.position;
    EXPECT_EQ(CUserSetting::Instance().GetInt("LOG_LEVEL", -1, "OTR"), c.level);
  }
  // A held level that no entry has: no entry chosen, the explanation placeholder shown.
  CGlobalSetting::Instance().SetOTRLogLevel(3);
  RunWithPage([](COTRSetupPage& page) {
    EXPECT_EQ(page.SendDlgItemMessage(COTRSetupPage::IDC_LOG_LEVEL, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(std::string(Text(page, COTRSetupPage::IDC_LOG_TEXT).GetString()), "***說明區***");
    page.CheckDlgButton(1347, BST_CHECKED);
  });
  EXPECT_EQ(CGlobalSetting::Instance().GetOTRLogLevel(), 3) << "kept with no entry chosen";
  EXPECT_TRUE(CGlobalSetting::Instance().GetOTRAutoLogin());
}

TEST_F(SettingsPageOtrTest, OkUntouchedStoresNothingAndAChangeIsAnnouncedAfterTheSheet) {
  CUserSetting& user = CUserSetting::Instance();
  user.SetInt(-1, "KEEP_ACC", "OTR");
  RunWithPage([](COTRSetupPage&) {});
  EXPECT_EQ(user.GetInt("KEEP_ACC", 0, "OTR"), -1);
  EXPECT_TRUE(app.notices.empty());
  RunWithPage([](COTRSetupPage& page) { page.CheckDlgButton(1346, BST_CHECKED); });
  EXPECT_TRUE(CGlobalSetting::Instance().GetOTRKeepAccount());
  EXPECT_EQ(user.GetInt("KEEP_ACC", -1, "OTR"), 1);
  EXPECT_EQ(user.GetInt("AUTO_LOGOUT_COUNT", -1, "OTR"), 20);
  EXPECT_EQ(app.notices, (std::vector<std::string>{"held", "carried out"}));
}

TEST_F(SettingsPageOtrTest, TheHiddenFuturesSwitchIsStillLoadedAndStored) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.EnableFutureTrade(FALSE);
  settings.SetOTRAccToFTrade(1);
  RunWithPage([](COTRSetupPage& page) {
    EXPECT_FALSE(page.GetDlgItem(COTRSetupPage::IDC_FUTURE_ACCOUNT)->IsWindowVisible());
    EXPECT_EQ(page.IsDlgButtonChecked(COTRSetupPage::IDC_FUTURE_ACCOUNT), static_cast<UINT>(BST_CHECKED));
    page.CheckDlgButton(COTRSetupPage::IDC_FUTURE_ACCOUNT, BST_UNCHECKED);
  });
  EXPECT_FALSE(settings.GetOTRAccToFTrade());
  EXPECT_EQ(CUserSetting::Instance().GetInt("ACC_TO_FTRADE", -1, "OTR"), 0);
  settings.EnableFutureTrade(TRUE);
  RunWithPage([](COTRSetupPage& page) { EXPECT_TRUE(page.GetDlgItem(COTRSetupPage::IDC_FUTURE_ACCOUNT)->IsWindowVisible()); }, IDCANCEL);
}

TEST_F(SettingsPageOtrTest, AnIdleTimeOutsideItsRangeKeepsThePage) {
  RunWithPage(
      [](COTRSetupPage& page) {
        for (const char* typed : {"0", "601", ""}) {
          page.SetDlgItemText(COTRSetupPage::IDC_IDLE_MINUTES, typed);
          Platform::ClearMessageBoxLog();
          EXPECT_FALSE(page.OnKillActive()) << typed;
          EXPECT_FALSE(Platform::MessageBoxLog().empty()) << typed;
        }
        page.SetDlgItemText(COTRSetupPage::IDC_IDLE_MINUTES, "600");
        EXPECT_TRUE(page.OnKillActive());
      },
      IDCANCEL);
  EXPECT_EQ(CGlobalSetting::Instance().GetOTRDefaultAutoLogoutCount(), 20) << "Cancel stores nothing";
}

TEST_F(SettingsPageOtrTest, DefaultsWithoutTheFileAndAnF11BoxUncheckedReachTheTableAtOnce) {
  CString otr;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(otr, "Basic", "Otr.ini", nullptr, nullptr));
  std::filesystem::remove(std::string(otr.GetString()));
  CGlobalSetting& settings = CGlobalSetting::Instance();
  for (const COTRSetupPage::Row& row : COTRSetupPage::kRows) row.set(1);
  PanelId unchecked = 0;
  RunWithPage([&](COTRSetupPage& page) {
    const std::deque<RotationItem>& entries = page.GetF11Entries();
    ASSERT_GE(entries.size(), 3u);
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(page.IsDlgButtonChecked(static_cast<int>(COTRSetupPage::IDC_F11_FIRST + i)), static_cast<UINT>(BST_CHECKED));
      if (!unchecked && entries[i].panel != kSettingsPageOtrOffA && entries[i].panel != kSettingsPageOtrOffB)
        unchecked = entries[i].panel;
    }
    page.SendMessage(WM_COMMAND, MAKEWPARAM(COTRSetupPage::IDC_DEFAULTS, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(COTRSetupPage::IDC_DEFAULTS)->GetSafeHwnd()));
    for (const COTRSetupPage::Row& row : COTRSetupPage::kRows)
      if (row.id != COTRSetupPage::IDC_IDLE_MINUTES) {
        EXPECT_EQ(page.IsDlgButtonChecked(static_cast<int>(row.id)), static_cast<UINT>(BST_UNCHECKED)) << row.key;
      }
    EXPECT_EQ(std::string(Text(page, COTRSetupPage::IDC_IDLE_MINUTES).GetString()), "20");
    EXPECT_EQ(page.SendDlgItemMessage(COTRSetupPage::IDC_LOG_LEVEL, CB_GETCURSEL, 0, 0), 3) << "全記錄";
    for (size_t i = 0; i < entries.size(); ++i) {
      const bool off = entries[i].panel == kSettingsPageOtrOffA || entries[i].panel == kSettingsPageOtrOffB;
      EXPECT_EQ(page.IsDlgButtonChecked(static_cast<int>(COTRSetupPage::IDC_F11_FIRST + i)),
                static_cast<UINT>(off ? BST_UNCHECKED : BST_CHECKED))
          << entries[i].panel;
      if (entries[i].panel == unchecked)
        page.CheckDlgButton(static_cast<int>(COTRSetupPage::IDC_F11_FIRST + i), BST_UNCHECKED);
    }
  });
  ASSERT_NE(unchecked, 0u);
  EXPECT_EQ(Included(unchecked), 0);
  EXPECT_EQ(CUserSetting::Instance().GetInt(F11Key(unchecked), -1, "F11"), 0);
  EXPECT_EQ(Included(kSettingsPageOtrOffA), 0);
  EXPECT_EQ(CUserSetting::Instance().GetInt(F11Key(kSettingsPageOtrOffB), -1, "F11"), 0);
  EXPECT_FALSE(settings.GetOTRAutoLogin());
  EXPECT_EQ(settings.GetOTRDefaultAutoLogoutCount(), 20);
  EXPECT_EQ(settings.GetOTRLogLevel(), 4);
}

}  // namespace
