// The order-entry pages and the large-volume page of the settings sheet, as a frame opens it:
// what each shows of the live values, the checks that correct or refuse a value, what OK stores
// (and only after a change), the broker file's limits, and the notices after the sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CTradeSetupPages.h"
#include "CUserSetting.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "FormatSetting.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelRegistry.h"
#include "SettingsPageTestSupport.h"
#include "TestSupport.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/PropertySheet.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// "format" for every format notice a panel heard, "format-open" while the sheet was still there.
std::vector<std::string> g_settingsPageOrderEvents;
HWND g_settingsPageOrderSheet = nullptr;

}  // namespace

class SettingsPageOrderTestPanel : public CView {
  DECLARE_DYNCREATE(SettingsPageOrderTestPanel)

 public:
  static constexpr PanelId kId = MakePanelId(9, 7, 117);
  void OnDraw(CDC*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const char* open = ::IsWindow(g_settingsPageOrderSheet) ? "-open" : "";
    if (message == WM_KORVIX_FORMAT_CHANGED) g_settingsPageOrderEvents.push_back(std::string("format") + open);
    return CView::WindowProc(message, wParam, lParam);
  }
};

IMPLEMENT_DYNCREATE(SettingsPageOrderTestPanel, CView)

namespace {

using VeskConfig::CGlobalSetting;
using VeskConfig::CUserSetting;

// The application with every settings notice that reaches its command routing noted.
class SettingsPageOrderTestApp : public CKorvixApp {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && nID == ID_KORVIX_FUTURE_ORDER_MODE_CHANGED)
      notices.push_back(IsHoldingCommands() ? "held" : "carried out");
    return CKorvixApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  std::vector<std::string> notices;
};

class SettingsPageOrderTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    static bool registered = false;
    if (!registered) {
      GetPanelRegistry()->RegisterByClassName(SettingsPageOrderTestPanel::kId, "9_7_117", "下單設定測試頁",
                                              "SettingsPageOrderTestPanel");
      registered = true;
    }
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("S117"));
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(formatFile, "Format.ini"));
    std::filesystem::create_directories(std::filesystem::path(formatFile.GetString()).parent_path());
    std::filesystem::remove(std::string(formatFile.GetString()));
    pravexFile = std::string(VeskConfig::GetPublicConfigDir()) + "/PRAVEX.CFG";
    std::filesystem::remove(pravexFile);
    app.FindPravexCfg();
    g_settingsPageOrderEvents.clear();
    g_bFormatSettingChanged = 0;
    CGlobalSetting& settings = CGlobalSetting::Instance();
    settings.EnableStockTrade(TRUE);
    settings.EnableFutureTrade(TRUE);
    // The stock limits in their ranges, as start-up leaves them.
    settings.SetTradeStockLimitVolume(50);
    settings.SetTradeStockLimitPrice(10000000);
    settings.SetTradeStockLimitPriceRange(20);
    settings.SetTradeStockAlertDlg(0);
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
    ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, SettingsPageOrderTestPanel::kId, nullptr), 1);
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    CGlobalSetting& settings = CGlobalSetting::Instance();
    settings.EnableStockTrade(FALSE);
    settings.EnableFutureTrade(FALSE);
    VeskUtility::VolumeOver_LoadDefault();
    g_bFormatSettingChanged = 0;
    VeskTest::TempDirTest::TearDown();
  }
  // Runs the command with the handler working the sheet it opens, then closes it.
  void RunWithSheet(UINT command, const std::function<void(CPropertySheet&)>& work, INT_PTR close = IDOK) {
    KorvixTest::RunSettingsCommand(*frame, command, [&](HWND hwnd) {
      g_settingsPageOrderSheet = hwnd;
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd));
      if (sheet) work(*sheet);
      else ADD_FAILURE() << "no sheet";
    }, close);
  }
  template <class Page>
  static Page* Show(CPropertySheet& sheet, const char* caption) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      if (sheet.GetPage(i)->m_strCaption != caption) continue;
      sheet.SetActivePage(i);
      return dynamic_cast<Page*>(sheet.GetActivePage());
    }
    return nullptr;
  }
  static void Click(CWnd* page, UINT id) {
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page->GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
  }
  static CString Text(CWnd* page, UINT id) {
    CString text;
    page->GetDlgItemText(static_cast<int>(id), text);
    return text;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const Platform::MessageBoxRecord& box : Platform::MessageBoxLog()) texts.push_back(box.text.GetString());
    return texts;
  }
  static std::string Warn(const std::string& file, const char* key) {
    return Platform::ReadProfileString(file.c_str(), "WARN", key, "(none)").GetString();
  }

  SettingsPageOrderTestApp app;
  CKorvixMainFrame* frame = nullptr;
  CString formatFile;
  std::string pravexFile;
};

// ---- the general order page ----

TEST_F(SettingsPageOrderTest, TheGeneralPageShowsItsRadiosEnablesByTheFollowSwitchesAndStoresOnlyAfterAChange) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  CUserSetting& user = CUserSetting::Instance();
  for (const CTradeGeneralSetupPage::Row& row : CTradeGeneralSetupPage::kRows) row.set(row.otrDefault);
  user.SetInt(-1, "CLEAR_BAR_AFTER_ORDER", "TRADE");
  // Untouched: nothing stored.
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    auto* page = dynamic_cast<CTradeGeneralSetupPage*>(sheet.GetActivePage());
    ASSERT_NE(page, nullptr) << "the order command opens the general page";
    EXPECT_EQ(page->IsDlgButtonChecked(1313), static_cast<UINT>(BST_CHECKED));
  });
  EXPECT_EQ(user.GetInt("CLEAR_BAR_AFTER_ORDER", 0, "TRADE"), -1);

  // A stored clearing value outside the group shows its last radio and is stored as 2.
  settings.SetClearBarAfterOrder(static_cast<VeskConfig::ESendOrderOK_CLEAR_MODE>(7));
  settings.SetStockOrderFromReport_KeepOrderDataMode(static_cast<VeskConfig::EFROMREPORT_KEEP_ORDERDATAMODE>(2));
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    auto* page = dynamic_cast<CTradeGeneralSetupPage*>(sheet.GetActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsDlgButtonChecked(1313), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(page->IsDlgButtonChecked(1403), static_cast<UINT>(BST_CHECKED));
    for (int id = 1401; id <= 1406; ++id) EXPECT_TRUE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    page->CheckDlgButton(1378, BST_UNCHECKED);
    Click(page, 1378);
    for (int id = 1401; id <= 1403; ++id) EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    for (int id = 1404; id <= 1406; ++id) EXPECT_TRUE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    page->CheckRadioButton(1464, 1465, 1465);
  });
  EXPECT_EQ(static_cast<int>(settings.GetClearBarAfterOrderByOrderOK()), 2);
  EXPECT_EQ(user.GetInt("CLEAR_BAR_AFTER_ORDER", -1, "TRADE"), 2);
  EXPECT_FALSE(settings.GetIsStockOrderProductFromReportClick());
  EXPECT_EQ(user.GetInt("AFTER_ORDER_PRODUCT_FROMREPORT", -1, "TRADE"), 0);
  // The disabled group's selection is still stored.
  EXPECT_EQ(static_cast<int>(settings.GetStockOrderFromReport_KeepOrderDataMode()), 2);
  EXPECT_EQ(user.GetInt("STOCK_ORDER_KEEP_ALL_DATA_FROM_REPORT", -1, "TRADE"), 2);
  EXPECT_TRUE(settings.GetIsChangeDlgBKByBSMode());
  EXPECT_EQ(user.GetInt("CHANGEDLG_BKMODE_BYBS", -1, "TRADE"), 1);
  EXPECT_TRUE(g_settingsPageOrderEvents.empty()) << "the general page sends no notice";
  for (const CTradeGeneralSetupPage::Row& row : CTradeGeneralSetupPage::kRows) row.set(row.otrDefault);
}

TEST_F(SettingsPageOrderTest, TheOrderPagesDefaultsComeFromTheOtrFileOrTheTableAndCancelKeepsTheLiveValues) {
  CString otr;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(otr, "Basic", "Otr.ini", nullptr, nullptr));
  VeskTest::WriteFile(otr.GetString(),
                      "[TRADING_TYPE_SEGMENT]\nAFTER_ORDER_CLEAR_BAR=1\nAFTER_ORDER_PRODUCT_FROMREPORT=0\n"
                      "FUTURE_SELF_TYPING=0\n");
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetClearBarAfterOrder(static_cast<VeskConfig::ESendOrderOK_CLEAR_MODE>(0));
  settings.SetIsStockOrderProductFromReportClick(1);
  settings.SetIsOrderOpenF7ByChangeSymbol(1);
  settings.SetTradeFutureSelfTypingCommodityMode(1);
  RunWithSheet(
      ID_KORVIX_SETTINGS_ORDER,
      [](CPropertySheet& sheet) {
        auto* page = dynamic_cast<CTradeGeneralSetupPage*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        Click(page, CTradeGeneralSetupPage::IDC_DEFAULTS);
        EXPECT_EQ(page->IsDlgButtonChecked(1312), static_cast<UINT>(BST_CHECKED)) << "from the file";
        EXPECT_EQ(page->IsDlgButtonChecked(1378), static_cast<UINT>(BST_UNCHECKED)) << "from the file";
        EXPECT_FALSE(page->GetDlgItem(1401)->IsWindowEnabled());
        EXPECT_EQ(page->IsDlgButtonChecked(1384), static_cast<UINT>(BST_UNCHECKED)) << "the table's default";
        EXPECT_EQ(page->IsDlgButtonChecked(1388), static_cast<UINT>(BST_CHECKED)) << "the table's default";
        auto* future = Show<CTradeFutureSetupPage>(sheet, "下單::期權");
        ASSERT_NE(future, nullptr);
        Click(future, CTradeFutureSetupPage::IDC_DEFAULTS);
        EXPECT_EQ(future->IsDlgButtonChecked(CTradeFutureSetupPage::IDC_SELF_TYPING), static_cast<UINT>(BST_UNCHECKED));
      },
      IDCANCEL);
  EXPECT_EQ(static_cast<int>(settings.GetClearBarAfterOrderByOrderOK()), 0);
  EXPECT_TRUE(settings.GetIsStockOrderProductFromReportClick());
  EXPECT_TRUE(settings.GetIsOrderOpenF7ByChangeSymbol_SCD());
  EXPECT_EQ(settings.GetTradeFutureSelfTypingCommodityMode(), 1);
  EXPECT_TRUE(g_settingsPageOrderEvents.empty());
  for (const CTradeGeneralSetupPage::Row& row : CTradeGeneralSetupPage::kRows) row.set(row.otrDefault);
}

TEST_F(SettingsPageOrderTest, OnlyTheTradingSwitchedOnHasItsOrderPage) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.EnableStockTrade(FALSE);
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    EXPECT_NE(dynamic_cast<CTradeGeneralSetupPage*>(sheet.GetActivePage()), nullptr);
    EXPECT_EQ(Show<CTradeStockSetupPage>(sheet, "下單::現貨"), nullptr);
    EXPECT_NE(Show<CTradeFutureSetupPage>(sheet, "下單::期權"), nullptr);
  });
}

// ---- the futures order page ----

TEST_F(SettingsPageOrderTest, TheFuturesSwitchChangedIsStoredAndAnnouncedAfterTheSheet) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetTradeFutureSelfTypingCommodityMode(0);
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) { ASSERT_NE(Show<CTradeFutureSetupPage>(sheet, "下單::期權"), nullptr); });
  EXPECT_TRUE(app.notices.empty()) << "untouched: no notice";
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    auto* page = Show<CTradeFutureSetupPage>(sheet, "下單::期權");
    ASSERT_NE(page, nullptr);
    page->CheckDlgButton(CTradeFutureSetupPage::IDC_SELF_TYPING, BST_CHECKED);
  });
  EXPECT_EQ(settings.GetTradeFutureSelfTypingCommodityMode(), 1);
  EXPECT_EQ(CUserSetting::Instance().GetInt("SELF_TYPING", -1, "TRADE"), 1);
  // Raised while the sheet is open, carried out after it.
  EXPECT_EQ(app.notices, (std::vector<std::string>{"held", "carried out"}));
  settings.SetTradeFutureSelfTypingCommodityMode(0);
}

// ---- the stock order page ----

TEST_F(SettingsPageOrderTest, TheAmountBoxPutsAnyValueBackInRangeWithSeparatorsAndAMessage) {
  CGlobalSetting::Instance().SetTradeStockLimitPrice(10000000);
  struct Case {
    const char* typed;
    const char* shown;
    bool message;
  } cases[] = {
      {"", "1", true},
      {"0", "1", true},
      {"60000000", "50,000,000", true},
      {"50000000", "50,000,000", false},
      {"1234567", "1,234,567", false},
      {"1,2345", "12,345", false},
  };
  RunWithSheet(
      ID_KORVIX_SETTINGS_ORDER,
      [&](CPropertySheet& sheet) {
        auto* page = Show<CTradeStockSetupPage>(sheet, "下單::現貨");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(std::string(Text(page, CTradeStockSetupPage::IDC_AMOUNT).GetString()), "10,000,000");
        EXPECT_TRUE(Boxes().empty()) << "showing the page asks nothing";
        for (const Case& c : cases) {
          Platform::ClearMessageBoxLog();
          page->SetDlgItemText(CTradeStockSetupPage::IDC_AMOUNT, c.typed);
          EXPECT_EQ(std::string(Text(page, CTradeStockSetupPage::IDC_AMOUNT).GetString()), c.shown) << c.typed;
          const std::vector<std::string> boxes = Boxes();
          if (c.message) {
            ASSERT_EQ(boxes.size(), 1u) << c.typed;
            EXPECT_EQ(boxes[0], "上限金額 需介於：1 ~ 50,000,000 ");
          } else {
            EXPECT_TRUE(boxes.empty()) << c.typed;
          }
          DWORD start = 0, end = 0;
          page->SendDlgItemMessage(CTradeStockSetupPage::IDC_AMOUNT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                   reinterpret_cast<LPARAM>(&end));
          EXPECT_EQ(static_cast<int>(end), static_cast<int>(std::string(c.shown).size())) << "caret at the end";
        }
      },
      IDCANCEL);
  EXPECT_EQ(CGlobalSetting::Instance().GetTradeStockLimitPrice(), 10000000) << "Cancel stores nothing";
}

TEST_F(SettingsPageOrderTest, TheLotAndPercentRangesKeepThePageAndThePercentBoxTakesTwoCharacters) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetTradeStockLimitVolume(50);
  settings.SetTradeStockLimitPriceRange(20);
  RunWithSheet(
      ID_KORVIX_SETTINGS_ORDER,
      [](CPropertySheet& sheet) {
        auto* page = Show<CTradeStockSetupPage>(sheet, "下單::現貨");
        ASSERT_NE(page, nullptr);
        struct Case {
          UINT box;
          const char* text;
          bool passes;
        } cases[] = {{CTradeStockSetupPage::IDC_PERCENT, "0", false},  {CTradeStockSetupPage::IDC_PERCENT, "100", false},
                     {CTradeStockSetupPage::IDC_PERCENT, "99", true},  {CTradeStockSetupPage::IDC_LOTS, "0", false},
                     {CTradeStockSetupPage::IDC_LOTS, "501", false},   {CTradeStockSetupPage::IDC_LOTS, "500", true}};
        for (const Case& c : cases) {
          page->SetDlgItemText(static_cast<int>(c.box), c.text);
          Platform::ClearMessageBoxLog();
          EXPECT_EQ(page->OnKillActive() != FALSE, c.passes) << c.box << " " << c.text;
          EXPECT_EQ(Boxes().empty(), c.passes) << "the range message";
          page->SetDlgItemText(static_cast<int>(c.box), c.box == CTradeStockSetupPage::IDC_LOTS ? "50" : "20");
        }
        page->SetDlgItemText(CTradeStockSetupPage::IDC_PERCENT, "");
        page->SendDlgItemMessage(CTradeStockSetupPage::IDC_PERCENT, EM_REPLACESEL, TRUE,
                                 reinterpret_cast<LPARAM>("123"));
        EXPECT_EQ(std::string(Text(page, CTradeStockSetupPage::IDC_PERCENT).GetString()), "12");
      },
      IDCANCEL);
  EXPECT_EQ(settings.GetTradeStockLimitVolume(), 50);
  EXPECT_EQ(settings.GetTradeStockLimitPriceRange(), 20);
}

TEST_F(SettingsPageOrderTest, OkOnTheStockPageWritesTheBrokerFilesLimitsOnlyAfterAChange) {
  VeskTest::WriteFile(pravexFile, "[BROKER]\nID=9A95\n[WARN]\nAMOUNT=50\nPRICE=10000000\nRANGE=20\n");
  app.FindPravexCfg();
  ASSERT_FALSE(app.GetPravexCfgPath().IsEmpty());
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetTradeStockLimitVolume(50);
  settings.SetTradeStockLimitPrice(10000000);
  settings.SetTradeStockLimitPriceRange(20);
  settings.SetTradeStockAlertDlg(0);
  const std::string before = VeskTest::ReadFile(pravexFile);
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) { ASSERT_NE(Show<CTradeStockSetupPage>(sheet, "下單::現貨"), nullptr); });
  EXPECT_EQ(VeskTest::ReadFile(pravexFile), before) << "no change: nothing written";
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    auto* page = Show<CTradeStockSetupPage>(sheet, "下單::現貨");
    ASSERT_NE(page, nullptr);
    page->SetDlgItemText(CTradeStockSetupPage::IDC_LOTS, "120");
    page->SetDlgItemText(CTradeStockSetupPage::IDC_AMOUNT, "3000000");
    page->SetDlgItemText(CTradeStockSetupPage::IDC_PERCENT, "7");
    page->CheckDlgButton(CTradeStockSetupPage::IDC_CONFIRM, BST_CHECKED);
  });
  EXPECT_EQ(settings.GetTradeStockLimitVolume(), 120);
  EXPECT_EQ(settings.GetTradeStockLimitPrice(), 3000000);
  EXPECT_EQ(settings.GetTradeStockLimitPriceRange(), 7);
  EXPECT_EQ(settings.GetTradeStockAlertDlg(), 1);
  EXPECT_EQ(Warn(pravexFile, "AMOUNT"), "120") << "the lot cap";
  EXPECT_EQ(Warn(pravexFile, "PRICE"), "3000000") << "the amount cap";
  EXPECT_EQ(Warn(pravexFile, "RANGE"), "7");
  EXPECT_EQ(std::string(Platform::ReadProfileString(pravexFile.c_str(), "BROKER", "ID", "").GetString()), "9A95")
      << "the file's other lines stay";
  EXPECT_EQ(CUserSetting::Instance().GetInt("STOCK_WARN_RANGE_ALERT", -1, "TRADE"), 1);
  EXPECT_TRUE(g_settingsPageOrderEvents.empty()) << "the stock page sends no notice";

  // "回復預設" shows the built-in limits; OK stores them.
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    auto* page = Show<CTradeStockSetupPage>(sheet, "下單::現貨");
    ASSERT_NE(page, nullptr);
    Click(page, CTradeStockSetupPage::IDC_DEFAULTS);
    EXPECT_EQ(std::string(Text(page, CTradeStockSetupPage::IDC_AMOUNT).GetString()), "10,000,000");
    EXPECT_EQ(page->IsDlgButtonChecked(CTradeStockSetupPage::IDC_CONFIRM), static_cast<UINT>(BST_UNCHECKED));
  });
  EXPECT_EQ(Warn(pravexFile, "AMOUNT"), "50");
  EXPECT_EQ(Warn(pravexFile, "PRICE"), "10000000");
  EXPECT_EQ(Warn(pravexFile, "RANGE"), "20");
  EXPECT_EQ(settings.GetTradeStockAlertDlg(), 0);
}

TEST_F(SettingsPageOrderTest, AFailedWriteOfTheBrokerFileLeavesItWholeAndTheLiveValuesStored) {
  VeskTest::WriteFile(pravexFile, "[BROKER]\nID=9A95\n[WARN]\nAMOUNT=50\nPRICE=10000000\nRANGE=20\n");
  app.FindPravexCfg();
  ASSERT_FALSE(app.GetPravexCfgPath().IsEmpty());
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetTradeStockLimitVolume(50);
  const std::string before = VeskTest::ReadFile(pravexFile);
  const std::string folder = std::filesystem::path(pravexFile).parent_path().string();
  {
    KorvixTest::SettingsPageLockedFolder locked(folder);
    if (!locked.Locked()) GTEST_SKIP() << "the folder cannot be made read-only here";
    RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
      auto* page = Show<CTradeStockSetupPage>(sheet, "下單::現貨");
      ASSERT_NE(page, nullptr);
      page->SetDlgItemText(CTradeStockSetupPage::IDC_LOTS, "120");
    });
  }
  EXPECT_EQ(VeskTest::ReadFile(pravexFile), before);
  EXPECT_FALSE(KorvixTest::SettingsPageLockedFolder::HoldsTemporaries(folder));
  EXPECT_EQ(settings.GetTradeStockLimitVolume(), 120) << "the live value is stored all the same";
  settings.SetTradeStockLimitVolume(50);
}

TEST_F(SettingsPageOrderTest, WithoutABrokerFileFoundAtStartNoneIsMade) {
  ASSERT_TRUE(app.GetPravexCfgPath().IsEmpty());
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetTradeStockLimitVolume(50);
  RunWithSheet(ID_KORVIX_SETTINGS_ORDER, [](CPropertySheet& sheet) {
    auto* page = Show<CTradeStockSetupPage>(sheet, "下單::現貨");
    ASSERT_NE(page, nullptr);
    page->SetDlgItemText(CTradeStockSetupPage::IDC_LOTS, "80");
  });
  EXPECT_EQ(settings.GetTradeStockLimitVolume(), 80) << "the live value is stored";
  EXPECT_FALSE(std::filesystem::exists(pravexFile));
  EXPECT_FALSE(std::filesystem::exists(std::string(VeskConfig::GetPublicDir()) + "/PRAVEX.CFG"));
  EXPECT_FALSE(std::filesystem::exists("PRAVEX.CFG"));
  settings.SetTradeStockLimitVolume(50);
}

// ---- the large-volume page ----

// Opens on a plain page, so that no other format page is shown and stores.
constexpr UINT kSettingsPageOrderVolumeCommand = ID_KORVIX_SETTINGS_COLOR;

TEST_F(SettingsPageOrderTest, TheAlarmThresholdLeftOutsideItsRangeGoesBackToTheLowestValue) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {
      {"99", "100", "警示巨量的設定值需大於或等於 100 ， 謝謝 ！"},
      {"70000", "100", "警示巨量的設定值需小於 65535 ， 謝謝 ！"},
      {"65535", "65535", nullptr},
      {"100", "100", nullptr},
  };
  RunWithSheet(
      kSettingsPageOrderVolumeCommand,
      [&](CPropertySheet& sheet) {
        auto* page = Show<CVolumeOverSetupPage>(sheet, "格式::巨量");
        ASSERT_NE(page, nullptr);
        for (const Case& c : cases) {
          Platform::ClearMessageBoxLog();
          page->SetDlgItemText(CVolumeOverSetupPage::IDC_ALARM_THRESHOLD, c.typed);
          page->SendMessage(WM_COMMAND, MAKEWPARAM(CVolumeOverSetupPage::IDC_ALARM_THRESHOLD, EN_KILLFOCUS),
                            reinterpret_cast<LPARAM>(page->GetDlgItem(CVolumeOverSetupPage::IDC_ALARM_THRESHOLD)->GetSafeHwnd()));
          EXPECT_EQ(std::string(Text(page, CVolumeOverSetupPage::IDC_ALARM_THRESHOLD).GetString()), c.shown) << c.typed;
          EXPECT_EQ(Boxes(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.typed;
        }
        page->SetDlgItemText(CVolumeOverSetupPage::IDC_THRESHOLD, "0");
        Platform::ClearMessageBoxLog();
        EXPECT_FALSE(page->OnKillActive()) << "the threshold's range";
        EXPECT_FALSE(Boxes().empty());
        page->SetDlgItemText(CVolumeOverSetupPage::IDC_THRESHOLD, "100");
      },
      IDCANCEL);
  EXPECT_EQ(VeskUtility::VolumeOverAlarm_GetThreshold(), 100);
}

TEST_F(SettingsPageOrderTest, ChangedThresholdsAreStoredSavedAndAnnouncedOnlyAfterAChange) {
  RunWithSheet(kSettingsPageOrderVolumeCommand, [](CPropertySheet& sheet) { ASSERT_NE(Show<CVolumeOverSetupPage>(sheet, "格式::巨量"), nullptr); });
  EXPECT_FALSE(std::filesystem::exists(std::string(formatFile.GetString()))) << "untouched: nothing saved";
  EXPECT_TRUE(g_settingsPageOrderEvents.empty());
  RunWithSheet(kSettingsPageOrderVolumeCommand, [](CPropertySheet& sheet) {
    auto* page = Show<CVolumeOverSetupPage>(sheet, "格式::巨量");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::string(Text(page, CVolumeOverSetupPage::IDC_THRESHOLD).GetString()), "100");
    page->SetDlgItemText(CVolumeOverSetupPage::IDC_THRESHOLD, "250");
    page->SetDlgItemText(CVolumeOverSetupPage::IDC_ALARM_THRESHOLD, "500");
    page->SetDlgItemText(CVolumeOverSetupPage::IDC_ALARM_TICK, "30");
  });
  EXPECT_EQ(VeskUtility::VolumeOver_GetThreshold(), 250);
  EXPECT_EQ(VeskUtility::VolumeOverAlarm_GetThreshold(), 500);
  EXPECT_EQ(VeskUtility::VolumeOverAlarm_GetTickVolume(), 30);
  const std::string format = formatFile.GetString();
  ASSERT_TRUE(std::filesystem::exists(format));
  EXPECT_EQ(std::string(Platform::ReadProfileString(format.c_str(), "VolumeOver", "Threshold", "").GetString()), "250");
  EXPECT_EQ(std::string(Platform::ReadProfileString(format.c_str(), "VolumeOver", "AlarmThreshold", "").GetString()), "500");
  EXPECT_EQ(g_settingsPageOrderEvents, std::vector<std::string>{"format"}) << "once, after the sheet";
  EXPECT_FALSE(g_bFormatSettingChanged) << "consumed by the frame";
}

TEST_F(SettingsPageOrderTest, DefaultsOnTheLargeVolumePageTakeEffectAtOnceAndCancelKeepsThem) {
  VeskUtility::VolumeOver_SetThreshold(300);
  VeskUtility::VolumeOverAlarm_SetThreshold(400);
  VeskUtility::VolumeOverAlarm_SetTickVolume(50);
  RunWithSheet(
      kSettingsPageOrderVolumeCommand,
      [](CPropertySheet& sheet) {
        auto* page = Show<CVolumeOverSetupPage>(sheet, "格式::巨量");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(std::string(Text(page, CVolumeOverSetupPage::IDC_THRESHOLD).GetString()), "300");
        Click(page, CVolumeOverSetupPage::IDC_DEFAULTS);
        EXPECT_EQ(VeskUtility::VolumeOver_GetThreshold(), 100) << "at once";
        EXPECT_EQ(std::string(Text(page, CVolumeOverSetupPage::IDC_ALARM_TICK).GetString()), "10");
        EXPECT_TRUE(g_bFormatSettingChanged);
      },
      IDCANCEL);
  EXPECT_EQ(VeskUtility::VolumeOver_GetThreshold(), 100);
  EXPECT_EQ(VeskUtility::VolumeOverAlarm_GetThreshold(), 100);
  EXPECT_EQ(VeskUtility::VolumeOverAlarm_GetTickVolume(), 10);
  EXPECT_TRUE(g_settingsPageOrderEvents.empty()) << "no notice on Cancel";
}

}  // namespace
