// The settings sheet as a frame opens it: the start page of each command, one sheet at a time,
// the pages of the switches, and the colour pages' values reaching the palette, "Color.ini" and
// every frame's panels only after the sheet has closed with OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CColorSetupBasePage.h"
#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixFrameMenu.h"
#include "CKorvixMainFrame.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/PropertySheet.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// "<frame>:color" for every colour notice a panel heard, with the sheet's state at that moment.
std::vector<std::string> g_settingsPageEvents;
int g_settingsPageInstances = 0;
// The sheet's window while the test works it.
HWND g_settingsPageSheet = nullptr;

}  // namespace

class SettingsPageTestPanel : public CView {
  DECLARE_DYNCREATE(SettingsPageTestPanel)

 public:
  static constexpr PanelId kId = MakePanelId(9, 7, 93);
  SettingsPageTestPanel() : m_instance(++g_settingsPageInstances) {}
  void OnDraw(CDC*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_COLOR_CHANGED)
      g_settingsPageEvents.push_back(std::to_string(m_instance) + (::IsWindow(g_settingsPageSheet) ? ":color-while-open" : ":color"));
    if (message == WM_KORVIX_FORMAT_CHANGED) g_settingsPageEvents.push_back(std::to_string(m_instance) + ":format");
    return CView::WindowProc(message, wParam, lParam);
  }

 private:
  int m_instance;
};

IMPLEMENT_DYNCREATE(SettingsPageTestPanel, CView)

namespace {

class SettingsPageSheetTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
    static bool registered = false;
    if (!registered) {
      GetPanelRegistry()->RegisterByClassName(SettingsPageTestPanel::kId, "9_7_93", "設定測試頁", "SettingsPageTestPanel");
      registered = true;
    }
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("S93"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(colorFile, "Color.ini"));
    std::filesystem::create_directories(std::filesystem::path(colorFile.GetString()).parent_path());
    std::filesystem::remove(std::string(colorFile.GetString()));
    CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
    ASSERT_TRUE(pool.IsInitialized() || pool.Initialize() == 1);
    palette = pool.GetVeskPalette();
    ASSERT_NE(palette, nullptr);
    saved = *palette;
    g_settingsPageEvents.clear();
    g_settingsPageInstances = 0;
    for (int i = 0; i < 2; ++i) {
      auto* made = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
      ASSERT_TRUE(made->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
      frames.push_back(made);
      ASSERT_EQ(made->OpenPanel(AFX_IDW_PANE_FIRST, SettingsPageTestPanel::kId, nullptr), 1);
    }
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    for (CKorvixMainFrame* frame : frames)
      if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    if (palette) *palette = saved;
    VeskConfig::CGlobalSetting::Instance().EnableStockTrade(FALSE);
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    VeskTest::TempDirTest::TearDown();
  }
  static CPropertySheet* SheetOf(HWND hwnd) { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd)); }
  static CString ActiveCaption(HWND hwnd) {
    CPropertySheet* sheet = SheetOf(hwnd);
    CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
    return page ? page->m_strCaption : CString("(none)");
  }
  // Makes the page of that caption current and gives it back.
  static CColorSetupBasePage* ShowColorPage(HWND hwnd, const char* caption) {
    CPropertySheet* sheet = SheetOf(hwnd);
    if (!sheet) return nullptr;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      if (sheet->GetPage(i)->m_strCaption != caption) continue;
      sheet->SetActivePage(i);
      return dynamic_cast<CColorSetupBasePage*>(sheet->GetActivePage());
    }
    return nullptr;
  }
  static void PressDefaults(CColorSetupBasePage* page) {
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CColorSetupBasePage::IDC_DEFAULTS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page->GetDlgItem(CColorSetupBasePage::IDC_DEFAULTS)->GetSafeHwnd()));
  }
  static void SelectRow(CColorSetupBasePage* page, int row) {
    page->GetList().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Runs a command on the first frame with the handler working the sheet that it opens.
  void RunWithSheet(UINT command, const std::function<void(HWND)>& work, INT_PTR close = IDOK) {
    bool done = false;
    Platform::SetDialogHandler([&](HWND hwnd) {
      if (done) return;
      done = true;
      g_settingsPageSheet = hwnd;
      work(hwnd);
      ::PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(close), 0);
    });
    frames[0]->SendMessage(WM_COMMAND, command, 0);
    Platform::SetDialogHandler(nullptr);
    EXPECT_TRUE(done);
  }
  bool ColorFileWritten() const { return std::filesystem::exists(std::string(colorFile.GetString())); }

  CKorvixApp app;
  std::vector<CKorvixMainFrame*> frames;
  CVeskPalette* palette = nullptr;
  CVeskPalette saved;
  CString colorFile;
};

TEST_F(SettingsPageSheetTest, EachCommandOpensOneSheetOnItsStartPage) {
  struct Case {
    UINT command;
    const char* start;
  } cases[] = {
      {ID_KORVIX_SETTINGS_COLOR, "顏色"},
      {ID_KORVIX_SETTINGS_OTR_COLOR, "顏色::委成回"},
      {ID_KORVIX_SETTINGS_FIRST_PAGE, "顏色"},
  };
  for (const Case& c : cases) {
    CString shown;
    std::vector<HWND> sheets;
    RunWithSheet(c.command, [&](HWND hwnd) {
      shown = ActiveCaption(hwnd);
      sheets.push_back(hwnd);
      EXPECT_TRUE(app.IsHoldingCommands());
      // A second request while the sheet is open makes no second sheet.
      frames[1]->SendMessage(WM_COMMAND, ID_KORVIX_SETTINGS_ALARM, 0);
      frames[0]->SendMessage(WM_COMMAND, c.command, 0);
      EXPECT_EQ(ActiveCaption(hwnd), shown);
    });
    EXPECT_EQ(std::string(shown.GetString()), c.start) << c.command;
    EXPECT_EQ(sheets.size(), 1u);
    EXPECT_FALSE(g_bSettingsSheetOpen);
    EXPECT_FALSE(app.IsHoldingCommands());
  }
  // Every command with a menu text is on the frame's "系統" menu.
  CKorvixFrameMenu* system = frames[0]->GetMenuBar().GetDropDown(0);
  ASSERT_NE(system, nullptr);
  std::vector<std::string> listed;
  for (int i = 0; i < ::GetMenuItemCount(system->GetSafeHmenu()); ++i) {
    const SKorvixSettingsCommand* command = FindKorvixSettingsCommand(::GetMenuItemID(system->GetSafeHmenu(), i));
    if (command) listed.push_back(system->GetItemCaption(i).GetString());
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"顏色設定", "格式設定", "字型設定", "下單設定", "委成回設定", "F7走勢欄位設定",
                                              "F7權證欄位設定", "到價警示設定", "工具列設定", "聲音設定", "列印設定"}));
}

TEST_F(SettingsPageSheetTest, PagesFollowTheSwitchesOfThisOpening) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const auto captions = [] {
    std::vector<std::string> out;
    for (const auto& page : BuildKorvixSettingsPages(0).pages) out.push_back(page->m_strCaption.GetString());
    return out;
  };
  const auto has = [](const std::vector<std::string>& list, const char* caption) {
    return std::find(list.begin(), list.end(), caption) != list.end();
  };
  std::vector<std::string> plain = captions();
  EXPECT_FALSE(has(plain, "下單"));
  EXPECT_FALSE(has(plain, "顏色::警示帳號委成回")) << "only in the QV style";
  EXPECT_TRUE(has(plain, "顏色::委成回"));
  EXPECT_EQ(plain.front(), "顏色");
  settings.EnableFutureTrade(TRUE);
  std::vector<std::string> more = captions();
  EXPECT_TRUE(has(more, "下單"));
  // The tree keeps the sheet's order.
  const auto at = [&](const char* caption) { return std::find(more.begin(), more.end(), caption) - more.begin(); };
  EXPECT_LT(at("顏色::委成回"), at("格式"));
  EXPECT_LT(at("格式"), at("下單"));
  settings.EnableFutureTrade(FALSE);
  settings.EnableStockTrade(TRUE);
  EXPECT_TRUE(has(captions(), "下單"));
}

TEST_F(SettingsPageSheetTest, AColourChangedAndOkReachesThePaletteTheFileAndEveryFrameAfterTheSheet) {
  const COLORREF before = palette->GetColor(2);
  const COLORREF chosen = before == 0x123456 ? 0x654321 : 0x123456;
  RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [&](HWND hwnd) {
    CColorSetupBasePage* page = ShowColorPage(hwnd, "顏色::狀態顏色::價格狀態");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetItemCount(), 7);
    SelectRow(page, 1);
    EXPECT_EQ(page->GetList().GetItemData(1), 2u);
    page->ChooseWheelColor(chosen);
    EXPECT_TRUE(page->IsPageChanged());
    EXPECT_EQ(palette->GetColor(2), before) << "nothing reaches the palette before OK";
  });
  EXPECT_EQ(palette->GetColor(2), chosen);
  ASSERT_TRUE(ColorFileWritten());
  CVeskPalette reread;
  reread.Initialize();
  ASSERT_TRUE(reread.LoadFile(colorFile));
  EXPECT_EQ(reread.GetColor(2), chosen);
  EXPECT_FALSE(g_bColorSettingChanged);
  // Each frame's panel heard it once, after the sheet had gone.
  std::vector<std::string> events = g_settingsPageEvents;
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"1:color", "2:color"}));
}

TEST_F(SettingsPageSheetTest, CancelStoresNothingAndSendsNothing) {
  const COLORREF before = palette->GetColor(2);
  RunWithSheet(
      ID_KORVIX_SETTINGS_COLOR,
      [&](HWND hwnd) {
        CColorSetupBasePage* page = ShowColorPage(hwnd, "顏色::狀態顏色::價格狀態");
        ASSERT_NE(page, nullptr);
        SelectRow(page, 1);
        page->ChooseWheelColor(before ^ 0x0F0F0F);
        PressDefaults(page);
      },
      IDCANCEL);
  EXPECT_EQ(palette->GetColor(2), before);
  EXPECT_FALSE(ColorFileWritten());
  EXPECT_TRUE(g_settingsPageEvents.empty());
  EXPECT_FALSE(g_bColorSettingChanged);
}

TEST_F(SettingsPageSheetTest, ColourChoicesThatChangeNothingLeaveThePageUnmarked) {
  RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [&](HWND hwnd) {
    CColorSetupBasePage* page = ShowColorPage(hwnd, "顏色::狀態顏色::價格狀態");
    ASSERT_NE(page, nullptr);
    SelectRow(page, 2);
    const COLORREF own = palette->GetColor(4);
    // Outside the wheel: no colour.
    page->ChooseWheelColor(0xFFFFFFFFu);
    EXPECT_FALSE(page->IsPageChanged());
    // The colour it has already.
    page->ChooseWheelColor(own);
    EXPECT_FALSE(page->IsPageChanged());
    // With no row selected only the preview takes it.
    page->GetList().SetItemState(-1, 0, LVIS_SELECTED);
    page->ChooseWheelColor(own ^ 0xFFFFFF);
    EXPECT_EQ(page->GetPendingText(), own ^ 0xFFFFFF);
    EXPECT_FALSE(page->IsPageChanged());
    for (const auto& [entry, item] : page->GetItems()) EXPECT_FALSE(item.changed) << entry;
  });
  EXPECT_FALSE(ColorFileWritten());
  EXPECT_TRUE(g_settingsPageEvents.empty());
}

TEST_F(SettingsPageSheetTest, DefaultsThenOkWriteOnlyTheItemsThatDiffered) {
  const COLORREF changed = palette->GetDefaultColor(4) ^ 0x010101;
  ASSERT_TRUE(palette->SetColor(4, changed));
  for (UINT entry : {0u, 1u, 2u, 3u, 6u, 7u}) ASSERT_TRUE(palette->SetColor(entry, palette->GetDefaultColor(entry)));
  std::vector<UINT> marked;
  RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [&](HWND hwnd) {
    CColorSetupBasePage* page = ShowColorPage(hwnd, "顏色::狀態顏色::價格狀態");
    ASSERT_NE(page, nullptr);
    PressDefaults(page);
    for (const auto& [entry, item] : page->GetItems())
      if (item.changed) marked.push_back(entry);
  });
  EXPECT_TRUE(std::find(marked.begin(), marked.end(), 4u) != marked.end());
  for (UINT entry : {0u, 2u, 6u}) EXPECT_TRUE(std::find(marked.begin(), marked.end(), entry) == marked.end()) << entry;
  EXPECT_EQ(palette->GetColor(4), palette->GetDefaultColor(4));
  EXPECT_TRUE(ColorFileWritten());
}

TEST_F(SettingsPageSheetTest, EveryColourPageListsItsEntriesAndTheWarningPageSkips146) {
  for (const SColorPageRow& row : CColorSetupBasePage::ColorPageRows()) {
    size_t expected = 0;
    for (const auto& run : row.runs) expected += (run.second - run.first) / 2 + 1;
    CColorSetupBasePage page(row);
    CPropertySheet sheet("設定");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    Platform::PumpUntilIdle();
    EXPECT_EQ(page.GetItems().size(), expected) << row.caption;
    EXPECT_EQ(page.GetList().GetItemCount(), static_cast<int>(expected)) << row.caption;
    EXPECT_EQ(page.GetItems().count(146), 0u);
    // Row 0 is selected and shown.
    EXPECT_EQ(page.GetList().GetNextItem(-1, LVNI_SELECTED), 0);
    const UINT first = row.runs.front().first;
    EXPECT_EQ(page.GetList().GetItemText(0, 0), CVeskPalette::GetColorData(first)->m_strName);
    EXPECT_EQ(page.GetList().GetItemText(0, 1), CVeskPalette::GetColorData(first)->m_strSample);
    EXPECT_EQ(page.GetPendingText(), palette->GetColor(first));
    sheet.DestroyWindow();
  }
  const SColorPageRow* warning = CColorSetupBasePage::FindColorPageRow("CWarningStockColorSetupPage");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->runs.size(), 3u);
}

}  // namespace
