// The system information dialog: its four tabs' rows by the settings, and the frame's menu item,
// its second command and Ctrl+A that open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixFrameMenu.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMenuBar.h"
#include "CSystemInfoDlg.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDialogRun.h"
#include "TestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace {

using SystemInfoTestRows = std::vector<std::pair<CString, CString>>;

std::vector<CString> SystemInfoTestItems(const SystemInfoTestRows& rows) {
  std::vector<CString> items;
  for (const auto& row : rows) items.push_back(row.first);
  return items;
}

class ProgramDialogSystemInfo : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    KorvixTest::DropLeftQuit();
    ASSERT_TRUE(VeskConfig::SetProductFolderName("Korvix"));
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
    s.EnableStockTrade(FALSE);
    s.EnableFutureTrade(FALSE);
    s.EnableREGTrade(FALSE);
    s.EnableDayTradeSell(FALSE);
    s.EnableCTI(FALSE);
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    TempDirTest::TearDown();
  }
  // Runs the dialog; keeps the rows of each tab as the user would switch to it.
  std::vector<SystemInfoTestRows> RunAndReadTabs() {
    std::vector<SystemInfoTestRows> tabs;
    CSystemInfoDlg dialog;
    Platform::SetDialogHandler([&](HWND hwnd) {
      if (!tabs.empty()) return;
      HWND tabControl = ::GetDlgItem(hwnd, CSystemInfoDlg::IDC_TABS);
      for (int tab = 0; tab < 4; ++tab) {
        ::SendMessage(tabControl, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        NMHDR change{tabControl, CSystemInfoDlg::IDC_TABS, TCN_SELCHANGE};
        ::SendMessage(hwnd, WM_NOTIFY, CSystemInfoDlg::IDC_TABS, reinterpret_cast<LPARAM>(&change));
        tabs.push_back(dialog.GetRows());
      }
      ::SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.DoModal();
    Platform::SetDialogHandler(nullptr);
    return tabs;
  }

  CKorvixApp app;
};

TEST_F(ProgramDialogSystemInfo, WithoutTradingTheOrderTabShowsOnlyTheSwitchesAndTheHostTabEndsWithCTI) {
  const std::vector<SystemInfoTestRows> tabs = RunAndReadTabs();
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(SystemInfoTestItems(tabs[2]),
            (std::vector<CString>{"下單設定", "CFG檔位置", "現貨下單", "現沖賣出", "期貨下單", "興櫃下單"}));
  EXPECT_EQ(tabs[2][0].second, "檔案正確");
  for (size_t i : {2u, 3u, 4u, 5u}) EXPECT_EQ(tabs[2][i].second, "N") << i;
  ASSERT_FALSE(tabs[1].empty());
  EXPECT_EQ(tabs[1].back(), (std::pair<CString, CString>{"CTI", "N"}));
  // The computer's rows come from the system; the first is the version.
  ASSERT_FALSE(tabs[0].empty());
  EXPECT_EQ(tabs[0][0].first, "版號");
  EXPECT_EQ(tabs[0][0].second.Left(3), "v. ");
  // The markets always listed, and the switches' ones only when on.
  const std::vector<CString> markets = SystemInfoTestItems(tabs[3]);
  for (const char* always : {"集中", "店頭", "期貨", "選擇權", "價差"})
    EXPECT_NE(std::find(markets.begin(), markets.end(), CString(always)), markets.end()) << always;
  EXPECT_EQ(std::find(markets.begin(), markets.end(), CString("港股")), markets.end());
}

TEST_F(ProgramDialogSystemInfo, FuturesTradingAddsItsRowsAndNamesAMissingHost) {
  VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(TRUE);
  const SystemInfoTestRows rows = CSystemInfoDlg::BuildRows(CSystemInfoDlg::eOrderTab);
  const std::vector<CString> items = SystemInfoTestItems(rows);
  const auto host = std::find(items.begin(), items.end(), CString("期貨下單主機"));
  ASSERT_NE(host, items.end());
  EXPECT_EQ(rows[static_cast<size_t>(host - items.begin())].second, "( 無設定 IP )");
  EXPECT_NE(std::find(items.begin(), items.end(), CString("期貨併點檢查碼")), items.end());
}

// The futures order host row names what is missing: the address, or only the port.
TEST_F(ProgramDialogSystemInfo, TheFuturesHostRowNamesAMissingAddressOrPort) {
  VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  s.EnableFutureTrade(TRUE);
  const CString host = s.GetFutureTradeHostIp() ? s.GetFutureTradeHostIp() : "";
  const int port = s.GetFutureTradeHostPort();
  const struct {
    const char* host;
    int port;
    const char* shown;
  } cases[] = {{"", 7000, "( 無設定 IP )"}, {"10.1.2.3", 0, "10.1.2.3 ( 無設定 port )"}, {"10.1.2.3", 7000, "10.1.2.3:7000"}};
  for (const auto& c : cases) {
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost(c.host, c.port);
    CString shown = "(no row)";
    for (const auto& row : CSystemInfoDlg::BuildRows(CSystemInfoDlg::eOrderTab))
      if (row.first == "期貨下單主機") shown = row.second;
    EXPECT_EQ(shown, c.shown) << c.host << ":" << c.port;
  }
  VeskConfig::CGlobalSettingLoader::SetFutureOrderHost(host, port);
}

// The market tab shows each market's data date from the library as year/month/day; a market the
// library has no date for keeps its row with an empty content.
TEST_F(ProgramDialogSystemInfo, TheMarketTabShowsEachDataDateAsYearMonthDay) {
  CDataLibSession session;
  session.Start();
  session.Handler().marketProfiles[{5, 0}] = CDataLibSession::PackedDate(2026, 12, 31);
  session.Handler().marketProfiles[{10, 0}] = CDataLibSession::PackedDate(2027, 1, 4);
  const SystemInfoTestRows rows = CSystemInfoDlg::BuildRows(CSystemInfoDlg::eMarketTab);
  session.Stop();
  const auto content = [&](const char* item) {
    for (const auto& row : rows)
      if (row.first == item) return row.second;
    return CString("(no row)");
  };
  EXPECT_EQ(content("集中"), "2026/12/31");
  EXPECT_EQ(content("期貨"), "2027/01/04");
  EXPECT_EQ(content("店頭"), "");
}

TEST_F(ProgramDialogSystemInfo, TheMenuItemsItsSecondCommandAndCtrlAOpenTheSystemAndDDEDialogs) {
  CKorvixMainFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(KorvixTest::OpenProgramFrame(frame));
  const HWND frameHwnd = frame->GetSafeHwnd();
  std::vector<CString> captions;
  KorvixTest::CancelDialogsKeepingCaptions(captions);
  EXPECT_TRUE(KorvixTest::PressThroughFrame(*frame, 'A', {VK_CONTROL}));
  frame->SendMessage(WM_COMMAND, ID_KORVIX_SYSTEM_INFO, 0);
  frame->SendMessage(WM_COMMAND, ID_KORVIX_SYSTEM_INFO_OTHER, 0);
  frame->SendMessage(WM_COMMAND, ID_KORVIX_DDE_LINK, 0);
  EXPECT_EQ(captions, (std::vector<CString>{"系統資訊", "系統資訊", "系統資訊", "DDE設定畫面"}));
  CKorvixFrameMenu* system = frame->GetMenuBar().GetDropDown(0);
  ASSERT_NE(system, nullptr);
  bool listed = false, ddeListed = false;
  for (int i = 0; i < ::GetMenuItemCount(system->GetSafeHmenu()); ++i) {
    const UINT id = ::GetMenuItemID(system->GetSafeHmenu(), i);
    listed = listed || (system->GetItemCaption(i) == "系統資訊      Ctrl+A" && id == ID_KORVIX_SYSTEM_INFO);
    ddeListed = ddeListed || (system->GetItemCaption(i) == "DDE連結" && id == ID_KORVIX_DDE_LINK);
  }
  EXPECT_TRUE(listed);
  EXPECT_TRUE(ddeListed);
  Platform::SetDialogHandler(nullptr);
  if (::IsWindow(frameHwnd)) frame->DestroyWindow();
  Platform::PumpUntilIdle();
}

}  // namespace
