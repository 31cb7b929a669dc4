// The settings sheet as a frame opens it: the start page of each command, one sheet at a time,
// the pages of the switches, and the colour pages' values reaching the palette, "Color.ini" and
// every frame's panels only after the sheet has closed with OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CColorSetupBasePage.h"
#include "CSoundMgr.h"
#include "CSoundSetupPage.h"
#include "CPrintSetupPage.h"
#include "CPriceStatusColorAdvancedPage.h"
#include "CFontSetupPage.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CFormatSetupPage.h"
#include "ConfigFolderTest.h"
#include "FormatSetting.h"
#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixFrameMenu.h"
#include "CKorvixMainFrame.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelRegistry.h"
#include "SettingsPageTestSupport.h"
#include "TestSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/ProfileFile.h"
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
    if (message == WM_KORVIX_CUSTOMER_FONT_CHANGED) g_settingsPageEvents.push_back(std::to_string(m_instance) + ":font");
    return CView::WindowProc(message, wParam, lParam);
  }

 private:
  int m_instance;
};

IMPLEMENT_DYNCREATE(SettingsPageTestPanel, CView)

namespace {

class SettingsPageSheetTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    static bool registered = false;
    if (!registered) {
      GetPanelRegistry()->RegisterByClassName(SettingsPageTestPanel::kId, "9_7_93", "設定測試頁", "SettingsPageTestPanel");
      registered = true;
    }
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("S93"));
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(colorFile, "Color.ini"));
    std::filesystem::create_directories(std::filesystem::path(colorFile.GetString()).parent_path());
    std::filesystem::remove(std::string(colorFile.GetString()));
    CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
    pooled = pool.Initialize() == 1;
    ASSERT_TRUE(pool.IsInitialized());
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
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    pooled = false;
    VeskTest::TempDirTest::TearDown();
  }
  bool pooled = false;
  static CPropertySheet* SheetOf(HWND hwnd) { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd)); }
  static CString ActiveCaption(HWND hwnd) {
    CPropertySheet* sheet = SheetOf(hwnd);
    CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
    return page ? page->m_strCaption : CString("(none)");
  }
  // Makes the page of that caption current and gives back the current page.
  static CPropertyPage* ShowPage(HWND hwnd, const char* caption) {
    CPropertySheet* sheet = SheetOf(hwnd);
    if (!sheet) return nullptr;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
      if (sheet->GetPage(i)->m_strCaption == caption) sheet->SetActivePage(i);
    return sheet->GetActivePage();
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
  // A click on the page's button `id`, as its notice reaches the page.
  static void Click(CWnd* page, UINT id) {
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page->GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
  }
  // Runs a command on the first frame with the handler working the sheet that it opens.
  void RunWithSheet(UINT command, const std::function<void(HWND)>& work, INT_PTR close = IDOK) {
    KorvixTest::RunSettingsCommand(*frames[0], command, [&](HWND hwnd) {
      g_settingsPageSheet = hwnd;
      work(hwnd);
    }, close);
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
      {ID_KORVIX_SETTINGS_FORMAT, "格式::價"},
      {ID_KORVIX_SETTINGS_FONT, "字型設定"},
      {ID_KORVIX_SETTINGS_F7_FIELD, "F7走勢欄位設定"},
      {ID_KORVIX_SETTINGS_F7W_FIELD, "F7權證欄位設定"},
      {ID_KORVIX_SETTINGS_ALARM, "到價警示設定"},
      {ID_KORVIX_SETTINGS_TOOLBAR, "工具列選單設定"},
      {ID_KORVIX_SETTINGS_SOUND, "聲音設定"},
      {ID_KORVIX_SETTINGS_PRINT, "列印設定"},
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

// "自訂RGB" with "背景" ticked gives the system colour box's choice to the selected item's
// background, which OK writes into the palette; a cancelled box changes nothing.
TEST_F(SettingsPageSheetTest, TheColourBoxSetsTheTickedHalfOfTheSelectedItem) {
  const COLORREF text = palette->GetColor(2), back = palette->GetColor(3);
  const COLORREF chosen = back == 0x2468AC ? 0x13579B : 0x2468AC;
  std::optional<COLORREF> answer;
  Platform::SetColorChooser([&](const Platform::ColorDialogRequest&) { return answer; });
  RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [&](HWND hwnd) {
    CColorSetupBasePage* page = ShowColorPage(hwnd, "顏色::狀態顏色::價格狀態");
    ASSERT_NE(page, nullptr);
    SelectRow(page, 1);
    page->CheckRadioButton(CColorSetupBasePage::IDC_RADIO_TEXT, CColorSetupBasePage::IDC_RADIO_BACK,
                           CColorSetupBasePage::IDC_RADIO_BACK);
    Click(page, CColorSetupBasePage::IDC_CUSTOM_RGB);  // cancelled
    EXPECT_FALSE(page->IsPageChanged());
    answer = chosen;
    Click(page, CColorSetupBasePage::IDC_CUSTOM_RGB);
    EXPECT_EQ(page->GetPendingBack(), chosen);
    EXPECT_TRUE(page->IsPageChanged());
  });
  Platform::SetColorChooser(nullptr);
  EXPECT_EQ(palette->GetColor(3), chosen);
  EXPECT_EQ(palette->GetColor(2), text) << "the text half stays";
  EXPECT_TRUE(ColorFileWritten());
}

TEST_F(SettingsPageSheetTest, AColourFileThatCannotBeWrittenStaysWholeAndThePaletteKeepsTheNewColour) {
  const std::string previous = "; the colours saved before\n";
  VeskTest::WriteFile(colorFile.GetString(), previous);
  const COLORREF before = palette->GetColor(2);
  const COLORREF chosen = before == 0x123456 ? 0x654321 : 0x123456;
  const std::string folder = std::filesystem::path(colorFile.GetString()).parent_path().string();
  {
    KorvixTest::SettingsPageLockedFolder locked(folder);
    if (!locked.Locked()) GTEST_SKIP() << "the folder cannot be made read-only here";
    RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [&](HWND hwnd) {
      CColorSetupBasePage* page = ShowColorPage(hwnd, "顏色::狀態顏色::價格狀態");
      ASSERT_NE(page, nullptr);
      SelectRow(page, 1);
      page->ChooseWheelColor(chosen);
    });
  }
  EXPECT_EQ(VeskTest::ReadFile(colorFile.GetString()), previous);
  EXPECT_FALSE(KorvixTest::SettingsPageLockedFolder::HoldsTemporaries(folder));
  EXPECT_EQ(palette->GetColor(2), chosen) << "the live palette keeps the new colour";
  EXPECT_FALSE(g_bColorSettingChanged);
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

// ---- the format pages ----

class SettingsPageFormatTest : public SettingsPageSheetTest {
 protected:
  void SetUp() override {
    SettingsPageSheetTest::SetUp();
    ResetFormats();
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(formatFile, "Format.ini"));
    std::filesystem::remove(std::string(formatFile.GetString()));
  }
  void TearDown() override {
    ResetFormats();
    SettingsPageSheetTest::TearDown();
  }
  static void ResetFormats() {
    for (const SFormatPageRow& row : CFormatSetupPage::FormatPageRows()) row.loadDefault();
  }
  static CFormatSetupPage* ShowFormatPage(HWND hwnd, const char* caption) {
    CPropertySheet* sheet = SheetOf(hwnd);
    if (!sheet) return nullptr;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      if (sheet->GetPage(i)->m_strCaption != caption) continue;
      sheet->SetActivePage(i);
      return dynamic_cast<CFormatSetupPage*>(sheet->GetActivePage());
    }
    return nullptr;
  }
  // Opens the page, picks the signs, closes with OK; what the page shows when opened again.
  CString PickAndReopen(const char* caption, UINT list, const char* pick) {
    RunWithSheet(ID_KORVIX_SETTINGS_FORMAT, [&](HWND hwnd) {
      CFormatSetupPage* page = ShowFormatPage(hwnd, caption);
      ASSERT_NE(page, nullptr) << caption;
      EXPECT_TRUE(page->SelectSign(list, pick)) << pick;
    });
    CString shown;
    RunWithSheet(
        ID_KORVIX_SETTINGS_FORMAT,
        [&](HWND hwnd) {
          CFormatSetupPage* page = ShowFormatPage(hwnd, caption);
          if (page) shown = page->GetSignText(list);
        },
        IDCANCEL);
    return shown;
  }
  bool FormatFileWritten() const { return std::filesystem::exists(std::string(formatFile.GetString())); }
  CString formatFile;
};

TEST_F(SettingsPageFormatTest, ThePricePageOpensFirstAndOkUntouchedSendsNothing) {
  // Every live sign one of the lists' items.
  VeskUtility::PriceFormat_SetPrefixSign("+", "△", "=", "▽", "-");
  VeskUtility::PriceFormat_SetPlusMinusSign("+", "-");
  VeskUtility::PriceFormat_SetZeroSign('0');
  VeskUtility::PriceFormat_SetNonDealSign('-');
  CString start;
  RunWithSheet(ID_KORVIX_SETTINGS_FORMAT, [&](HWND hwnd) { start = ActiveCaption(hwnd); });
  EXPECT_EQ(std::string(start.GetString()), "格式::價");
  EXPECT_TRUE(g_settingsPageEvents.empty());
  EXPECT_FALSE(FormatFileWritten());
}

TEST_F(SettingsPageFormatTest, SignsPickedAreStoredExactlyAndShownAgain) {
  // A start from which every pick below is a change.
  VeskUtility::PriceFormat_SetZeroSign('0');
  VeskUtility::PriceFormat_SetPrefixSign("+", "△", "=", "▽", "-");
  VeskUtility::DiffPriceFormat_SetPrefixSign("+", "=", "-");
  VeskUtility::ChangeSignFormat_SetSign('R', 'E', 'x');
  VeskUtility::DateFormat_SetSplitSign('/');
  // The blank item means no sign.
  EXPECT_EQ(PickAndReopen("格式::價", 1222, " "), " ");
  EXPECT_EQ(VeskUtility::PriceFormat_GetZeroSign(), ' ');
  // Upper and lower case are different items.
  EXPECT_EQ(PickAndReopen("格式::價", 1222, "X"), "X");
  EXPECT_EQ(VeskUtility::PriceFormat_GetZeroSign(), 'X');
  EXPECT_EQ(PickAndReopen("格式::價", 1215, "c"), "c");
  EXPECT_STREQ(VeskUtility::PriceFormat_GetCeilingSign(), "c");
  EXPECT_EQ(PickAndReopen("格式::漲跌價", 1231, "▲"), "▲");
  EXPECT_STREQ(VeskUtility::DiffPriceFormat_GetRisesSign(), "▲");
  // The black square of the change marks is kept as its code digit.
  EXPECT_EQ(PickAndReopen("格式::近六筆漲跌符號", 1253, "■"), "■");
  EXPECT_EQ(VeskUtility::ChangeSignFormat_GetRisesSign(), '1');
  EXPECT_EQ(PickAndReopen("格式::近六筆漲跌符號", 1251, "e"), "e");
  EXPECT_EQ(VeskUtility::ChangeSignFormat_GetFlatSign(), 'e');
  EXPECT_EQ(PickAndReopen("格式::日期", 1250, "-"), "-");
  EXPECT_EQ(VeskUtility::DateFormat_GetSplitSign(), '-');
  // Each change went out once per sheet, after it; the format file was written.
  EXPECT_TRUE(FormatFileWritten());
  EXPECT_EQ(std::count(g_settingsPageEvents.begin(), g_settingsPageEvents.end(), "1:format"), 7);
  EXPECT_FALSE(g_bFormatSettingChanged);
}

TEST_F(SettingsPageFormatTest, UntickingTheSeparatorGreysItsListAndPassesTheFlagOnlyWhenChanged) {
  ASSERT_TRUE(VeskUtility::VolumeFormat_IsShowCommaSign());
  RunWithSheet(ID_KORVIX_SETTINGS_FORMAT, [&](HWND hwnd) {
    CFormatSetupPage* page = ShowFormatPage(hwnd, "格式::量");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetDlgItem(1225)->IsWindowEnabled());
    page->CheckDlgButton(1224, BST_UNCHECKED);
    Click(page, 1224);
    EXPECT_FALSE(page->GetDlgItem(1225)->IsWindowEnabled());
  });
  EXPECT_FALSE(VeskUtility::VolumeFormat_IsShowCommaSign());
  std::sort(g_settingsPageEvents.begin(), g_settingsPageEvents.end());
  EXPECT_EQ(g_settingsPageEvents, (std::vector<std::string>{"1:format", "2:format"}));
}

TEST_F(SettingsPageFormatTest, DefaultsTakeEffectAtOnceAndCancelKeepsThem) {
  VeskUtility::PriceFormat_SetZeroSign('*');
  RunWithSheet(
      ID_KORVIX_SETTINGS_FORMAT,
      [&](HWND hwnd) {
        CFormatSetupPage* page = ShowFormatPage(hwnd, "格式::價");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetSignText(1222), "*");
        Click(page, 1209);
        EXPECT_NE(page->GetSignText(1222), "*");
      },
      IDCANCEL);
  EXPECT_NE(VeskUtility::PriceFormat_GetZeroSign(), '*');
  EXPECT_TRUE(g_settingsPageEvents.empty());
  EXPECT_TRUE(g_bFormatSettingChanged) << "saved by the next OK";
  g_bFormatSettingChanged = 0;
}

TEST_F(SettingsPageFormatTest, TheDecimalPageOnceShownWritesAndNotifiesOnEveryOk) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const BOOL hk = settings.IsEnableHKShortenPrice();
  const BOOL tw = settings.IsEnableTWShortenPrice();
  settings.EnableHKShortenPrice(TRUE);
  // Not shown: untouched, nothing sent.
  RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [](HWND) {});
  EXPECT_TRUE(g_settingsPageEvents.empty());
  RunWithSheet(ID_KORVIX_SETTINGS_FORMAT, [&](HWND hwnd) {
    CWnd* page = ShowPage(hwnd, "格式::小數點");
    ASSERT_NE(dynamic_cast<CDotFormatSetupPage*>(page), nullptr);
    EXPECT_EQ(page->IsDlgButtonChecked(1370), static_cast<UINT>(BST_CHECKED));
    page->CheckDlgButton(1367, BST_UNCHECKED);
    page->CheckDlgButton(1368, BST_CHECKED);
  });
  EXPECT_TRUE(settings.IsEnableTWShortenPrice());
  EXPECT_TRUE(settings.IsEnableHKShortenPrice());
  std::sort(g_settingsPageEvents.begin(), g_settingsPageEvents.end());
  EXPECT_EQ(g_settingsPageEvents, (std::vector<std::string>{"1:format", "2:format"}));
  EXPECT_TRUE(FormatFileWritten());
  EXPECT_EQ(GetPrivateProfileInt("DotDisplay_Shorten", "TW", -1, formatFile), 1u);
  settings.EnableHKShortenPrice(hk);
  settings.EnableTWShortenPrice(tw);
}

// "回復預設" on the decimal page takes the rows from the defaults file's section (a row without a
// key keeps what it shows), or leaves every row when the file has no such section; the live
// integers wait for OK, and the format file is marked for saving either way.
TEST_F(SettingsPageFormatTest, TheDecimalPagesDefaultsComeFromTheDefaultsFileSectionOnly) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const BOOL before[] = {settings.IsEnableTWShortenPrice(), settings.IsEnableHKShortenPrice(), settings.IsEnableSHShortenPrice()};
  settings.EnableTWShortenPrice(FALSE);
  settings.EnableHKShortenPrice(TRUE);
  settings.EnableSHShortenPrice(TRUE);
  CString defaults;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(defaults, "FormatDefault.ini"));
  std::filesystem::create_directories(std::filesystem::path(defaults.GetString()).parent_path());
  const struct {
    const char* file;
    bool underlined[3];  // 台股, 港股, 滬股 as shown after the press
  } cases[] = {
      {"[DotDisplay_Shorten]\r\nTW=1\r\nHK=0\r\n", {true, false, true}},
      {"[Other]\r\nTW=1\r\nHK=0\r\nSH=0\r\n", {false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    VeskTest::WriteFile(defaults.GetString(), c.file);
    g_bFormatSettingChanged = 0;
    bool shown[3] = {};
    RunWithSheet(
        ID_KORVIX_SETTINGS_FORMAT,
        [&](HWND hwnd) {
          CWnd* page = ShowPage(hwnd, "格式::小數點");
          ASSERT_NE(dynamic_cast<CDotFormatSetupPage*>(page), nullptr);
          Click(page, CDotFormatSetupPage::IDC_RESTORE);
          for (size_t row = 0; row < 3; ++row) {
            const CDotFormatSetupPage::Market& market = CDotFormatSetupPage::Markets()[row];
            shown[row] = page->IsDlgButtonChecked(static_cast<int>(market.underlineId)) == BST_CHECKED;
            EXPECT_NE(page->IsDlgButtonChecked(static_cast<int>(market.pointId)) == BST_CHECKED, shown[row]) << row;
          }
        },
        IDCANCEL);
    for (size_t row = 0; row < 3; ++row) EXPECT_EQ(shown[row], c.underlined[row]) << row;
    EXPECT_FALSE(settings.IsEnableTWShortenPrice()) << "the integers change only on OK";
    EXPECT_TRUE(settings.IsEnableHKShortenPrice());
    EXPECT_TRUE(g_bFormatSettingChanged);
  }
  g_bFormatSettingChanged = 0;
  std::filesystem::remove(std::string(defaults.GetString()));
  settings.EnableTWShortenPrice(before[0]);
  settings.EnableHKShortenPrice(before[1]);
  settings.EnableSHShortenPrice(before[2]);
}

// ---- the font page ----

class SettingsPageFontTest : public SettingsPageSheetTest {
 protected:
  void SetUp() override {
    SettingsPageSheetTest::SetUp();
    holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
    ASSERT_NE(holder, nullptr);
    before = holder->GetCustomerFontSize();
    holder->SetCustomerFontSize(20);
  }
  void TearDown() override {
    if (holder) holder->SetCustomerFontSize(before);
    SettingsPageSheetTest::TearDown();
  }
  static void SizeCommand(CFontSetupPage* page, UINT code) {
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CFontSetupPage::IDC_SIZE, code),
                      reinterpret_cast<LPARAM>(page->GetSizeBox()->GetSafeHwnd()));
  }
  static void Choose(CFontSetupPage* page, const char* size) {
    CComboBox* box = page->GetSizeBox();
    for (int i = 0; i < box->GetCount(); ++i) {
      CString item;
      box->GetLBText(i, item);
      if (item == size) box->SetCurSel(i);
    }
    SizeCommand(page, CBN_SELCHANGE);
  }
  static void Type(CFontSetupPage* page, const char* size) {
    page->GetSizeBox()->SetWindowText(size);
    SizeCommand(page, CBN_EDITCHANGE);
  }
  // Opens the font page, works it and closes with OK.
  void WorkFontPage(const std::function<void(CFontSetupPage*)>& work) {
    RunWithSheet(ID_KORVIX_SETTINGS_FONT, [&](HWND hwnd) {
      auto* page = dynamic_cast<CFontSetupPage*>(SheetOf(hwnd)->GetActivePage());
      ASSERT_NE(page, nullptr) << "the font page is the start page";
      work(page);
    });
  }
  static int StoredSize() {
    return VeskConfig::CUserSetting::Instance().GetInt("FontSize_Customer", -1, "Font");
  }
  CKorvixFontHolder* holder = nullptr;
  int before = 0;
};

TEST_F(SettingsPageFontTest, OkUntouchedStoresNothing) {
  const int stored = StoredSize();
  WorkFontPage([](CFontSetupPage* page) {
    CString shown;
    page->GetSizeBox()->GetWindowText(shown);
    EXPECT_EQ(shown, "20");
    EXPECT_FALSE(page->IsPageChanged());
  });
  EXPECT_EQ(holder->GetCustomerFontSize(), 20);
  EXPECT_EQ(StoredSize(), stored);
  EXPECT_TRUE(g_settingsPageEvents.empty());
}

TEST_F(SettingsPageFontTest, AChosenSizeIsStoredAndAnnouncedATypedOneOnlyPreviewed) {
  WorkFontPage([](CFontSetupPage* page) {
    Type(page, "25");
    EXPECT_EQ(page->GetPreviewHeight(), 25);
    EXPECT_FALSE(page->IsPageChanged());
  });
  EXPECT_EQ(holder->GetCustomerFontSize(), 20);
  EXPECT_TRUE(g_settingsPageEvents.empty());

  WorkFontPage([](CFontSetupPage* page) {
    Choose(page, "24");
    EXPECT_TRUE(page->IsPageChanged());
  });
  EXPECT_EQ(holder->GetCustomerFontSize(), 24);
  EXPECT_EQ(StoredSize(), 24);
  std::sort(g_settingsPageEvents.begin(), g_settingsPageEvents.end());
  EXPECT_EQ(g_settingsPageEvents, (std::vector<std::string>{"1:font", "2:font"}));

  // Typed after a choice, the typed size is the one stored.
  WorkFontPage([](CFontSetupPage* page) {
    Choose(page, "30");
    Type(page, "25");
  });
  EXPECT_EQ(holder->GetCustomerFontSize(), 25);
  EXPECT_EQ(StoredSize(), 25);
}

// "回復預設" shows the default font's size in points (from its height at the screen's resolution)
// and marks the page, so OK stores that size even where it is no entry of the list.
TEST_F(SettingsPageFontTest, DefaultsShowTheDefaultFontsSizeInPointsAndOkStoresIt) {
  LOGFONTA font{};
  ASSERT_TRUE(holder->GetDefaultCustomerFont(font));
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  ASSERT_GT(dpi, 0);
  const int points = -::MulDiv(font.lfHeight, 72, dpi);
  ASSERT_GT(points, 0);
  VeskConfig::CUserSetting::Instance().SetInt(-1, "FontSize_Customer", "Font");
  CString shown;
  WorkFontPage([&](CFontSetupPage* page) {
    Click(page, CFontSetupPage::IDC_RESTORE);
    page->GetSizeBox()->GetWindowText(shown);
    EXPECT_TRUE(page->IsPageChanged());
  });
  EXPECT_EQ(shown, std::to_string(points).c_str());
  EXPECT_EQ(holder->GetCustomerFontSize(), points);
  EXPECT_EQ(StoredSize(), points);
}

// ---- the price colouring page ----

class SettingsPagePriceColorTest : public SettingsPageSheetTest {
 protected:
  void SetUp() override {
    SettingsPageSheetTest::SetUp();
    for (int row = 0; row < CPriceStatusColorAdvancedPage::kPriceCount; ++row)
      rules.push_back(CPriceStatusColorAdvancedPage::GetRule(row));
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(formatFile, "Format.ini"));
    std::filesystem::remove(std::string(formatFile.GetString()));
  }
  void TearDown() override {
    for (size_t row = 0; row < rules.size(); ++row) CPriceStatusColorAdvancedPage::SetRule(static_cast<int>(row), rules[row]);
    g_bFormatSettingChanged = 0;
    SettingsPageSheetTest::TearDown();
  }
  void WorkPage(const std::function<void(CPriceStatusColorAdvancedPage*)>& work, INT_PTR close = IDOK) {
    RunWithSheet(
        ID_KORVIX_SETTINGS_COLOR,
        [&](HWND hwnd) {
          auto* page = dynamic_cast<CPriceStatusColorAdvancedPage*>(ShowPage(hwnd, "顏色::狀態顏色::價格變色方式*"));
          ASSERT_NE(page, nullptr);
          work(page);
        },
        close);
  }
  static CString Shown(CPriceStatusColorAdvancedPage* page, int row) {
    CComboBox* list = page->GetRuleList(row);
    CString text;
    if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
    return text;
  }
  std::vector<unsigned> rules;
  CString formatFile;
};

TEST_F(SettingsPagePriceColorTest, TheTradePriceListSkipsTheTradeRule) {
  for (int row = 0; row < CPriceStatusColorAdvancedPage::kPriceCount; ++row) CPriceStatusColorAdvancedPage::SetRule(row, 0);
  CPriceStatusColorAdvancedPage::SetRule(CPriceStatusColorAdvancedPage::kTradeRow, 2);
  WorkPage([](CPriceStatusColorAdvancedPage* page) {
    CComboBox* trade = page->GetRuleList(CPriceStatusColorAdvancedPage::kTradeRow);
    EXPECT_EQ(trade->GetCount(), 3);
    EXPECT_EQ(trade->GetCurSel(), 1);
    EXPECT_EQ(Shown(page, CPriceStatusColorAdvancedPage::kTradeRow), "依漲跌停變色");
    EXPECT_EQ(page->GetRuleList(0)->GetCount(), 4);
    trade->SetCurSel(2);
  });
  EXPECT_EQ(CPriceStatusColorAdvancedPage::GetRule(CPriceStatusColorAdvancedPage::kTradeRow), 3u);
  // The colour notice goes out and the format file (which carries the rules) is written.
  std::sort(g_settingsPageEvents.begin(), g_settingsPageEvents.end());
  EXPECT_EQ(g_settingsPageEvents, (std::vector<std::string>{"1:color", "2:color"}));
  EXPECT_EQ(GetPrivateProfileInt("PriceColorRule", "TRADE", -1, formatFile), 3u);
}

TEST_F(SettingsPagePriceColorTest, AStoredTradeRuleOfOneShowsRuleZeroAndOkStoresIt) {
  for (int row = 0; row < CPriceStatusColorAdvancedPage::kPriceCount; ++row) CPriceStatusColorAdvancedPage::SetRule(row, 0);
  CPriceStatusColorAdvancedPage::SetRule(CPriceStatusColorAdvancedPage::kTradeRow, 1);
  WorkPage([](CPriceStatusColorAdvancedPage* page) {
    EXPECT_EQ(Shown(page, CPriceStatusColorAdvancedPage::kTradeRow), "依價格狀態變色（預設）");
  });
  EXPECT_EQ(CPriceStatusColorAdvancedPage::GetRule(CPriceStatusColorAdvancedPage::kTradeRow), 0u);
}

TEST_F(SettingsPagePriceColorTest, OkWithoutChangeWritesNothing) {
  for (int row = 0; row < CPriceStatusColorAdvancedPage::kPriceCount; ++row) CPriceStatusColorAdvancedPage::SetRule(row, 3);
  WorkPage([](CPriceStatusColorAdvancedPage* page) { EXPECT_EQ(Shown(page, 0), "依欄位變色"); });
  EXPECT_TRUE(g_settingsPageEvents.empty());
  EXPECT_FALSE(std::filesystem::exists(std::string(formatFile.GetString())));
}

TEST_F(SettingsPagePriceColorTest, DefaultsWithoutTheDefaultsFileResetOnlyTheColoursAndCancelKeepsThePalette) {
  CString defaults;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(defaults, "FormatDefault.ini"));
  std::filesystem::remove(std::string(defaults.GetString()));
  CPriceStatusColorAdvancedPage::SetRule(0, 3);
  const COLORREF changed = palette->GetDefaultColor(160) ^ 0x000101;
  ASSERT_TRUE(palette->SetColor(160, changed));
  WorkPage(
      [&](CPriceStatusColorAdvancedPage* page) {
        EXPECT_EQ(page->GetPendingColor(0), changed);
        Click(page, CPriceStatusColorAdvancedPage::IDC_RESTORE);
        EXPECT_EQ(Shown(page, 0), "依欄位變色");
        EXPECT_EQ(page->GetPendingColor(0), palette->GetDefaultColor(160));
      },
      IDCANCEL);
  EXPECT_EQ(palette->GetColor(160), changed);
  EXPECT_EQ(CPriceStatusColorAdvancedPage::GetRule(0), 3u);
  EXPECT_TRUE(g_bFormatSettingChanged) << "the next OK saves the format file";
  EXPECT_TRUE(g_settingsPageEvents.empty());
}

// With the defaults file, "回復預設" shows its rules (the trade price's rule 2 at its position 1),
// and a price the file has no key for keeps its current rule; OK stores what is shown.
TEST_F(SettingsPagePriceColorTest, DefaultsFromTheDefaultsFileShowItsRulesAndAMissingKeyKeepsTheCurrentOne) {
  CString defaults;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(defaults, "FormatDefault.ini"));
  std::filesystem::create_directories(std::filesystem::path(defaults.GetString()).parent_path());
  VeskTest::WriteFile(defaults.GetString(),
                      "[PriceColorRule]\r\nBUY=1\r\nSELL=0\r\nTRADE=2\r\nOPEN=0\r\nHIGH=0\r\nDIFF=0\r\nPERCENT=2\r\n");
  for (int row = 0; row < CPriceStatusColorAdvancedPage::kPriceCount; ++row) CPriceStatusColorAdvancedPage::SetRule(row, 3);
  constexpr int kLowRow = 5;
  const struct {
    int row;
    const char* shown;
    unsigned stored;
  } rows[] = {{0, "依成交價變色", 1}, {1, "依價格狀態變色（預設）", 0}, {CPriceStatusColorAdvancedPage::kTradeRow, "依漲跌停變色", 2},
              {kLowRow, "依欄位變色", 3}, {7, "依漲跌停變色", 2}};
  WorkPage([&](CPriceStatusColorAdvancedPage* page) {
    Click(page, CPriceStatusColorAdvancedPage::IDC_RESTORE);
    for (const auto& row : rows) EXPECT_EQ(Shown(page, row.row), row.shown) << row.row;
  });
  for (const auto& row : rows) EXPECT_EQ(CPriceStatusColorAdvancedPage::GetRule(row.row), row.stored) << row.row;
  std::filesystem::remove(std::string(defaults.GetString()));
}

// ---- the print page ----

TEST_F(SettingsPageSheetTest, ThePrintPageShowsAnUnknownMethodAsColourAndStoresItOnOk) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned method = settings.GetPrintMethod();
  // Not shown: nothing stored.
  settings.SetPrintMethod(3);
  RunWithSheet(ID_KORVIX_SETTINGS_COLOR, [](HWND) {});
  EXPECT_EQ(settings.GetPrintMethod(), 3u);
  RunWithSheet(ID_KORVIX_SETTINGS_PRINT, [](HWND hwnd) {
    auto* page = dynamic_cast<CPrintSetupPage*>(SheetOf(hwnd)->GetActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsDlgButtonChecked(CPrintSetupPage::IDC_COLOR), static_cast<UINT>(BST_CHECKED));
  });
  EXPECT_EQ(settings.GetPrintMethod(), 0u);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("PRINT_2COLOR_ONLY", -1, "AP"), 0);
  RunWithSheet(ID_KORVIX_SETTINGS_PRINT, [](HWND hwnd) {
    CPropertyPage* page = SheetOf(hwnd)->GetActivePage();
    page->CheckRadioButton(CPrintSetupPage::IDC_COLOR, CPrintSetupPage::IDC_COLOR_ON_WHITE, CPrintSetupPage::IDC_COLOR_ON_WHITE);
  });
  EXPECT_EQ(settings.GetPrintMethod(), 2u);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("PRINT_2COLOR_ONLY", -1, "AP"), 2);
  EXPECT_TRUE(g_settingsPageEvents.empty()) << "no notice";
  settings.SetPrintMethod(method);
}

// ---- the sound page ----

TEST_F(SettingsPageSheetTest, TheSoundPageStoresTheMethodAndTheSwitchBitsOnlyWhenChanged) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned method = settings.GetSoundMethod();
  const unsigned flag = settings.GetSoundFlag();
  settings.SetSoundMethod(0);
  settings.SetSoundFlag(0);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(-1, "SoundFlag", "Sound");
  // Untouched: nothing stored.
  RunWithSheet(ID_KORVIX_SETTINGS_SOUND, [](HWND hwnd) {
    EXPECT_NE(dynamic_cast<CSoundSetupPage*>(SheetOf(hwnd)->GetActivePage()), nullptr);
  });
  EXPECT_EQ(user.GetInt("SoundFlag", -1, "Sound"), -1);
  RunWithSheet(ID_KORVIX_SETTINGS_SOUND, [](HWND hwnd) {
    CPropertyPage* page = SheetOf(hwnd)->GetActivePage();
    page->CheckRadioButton(CSoundSetupPage::IDC_WAVE, CSoundSetupPage::IDC_BEEP, CSoundSetupPage::IDC_BEEP);
    page->CheckDlgButton(1412, BST_CHECKED);
    page->CheckDlgButton(1358, BST_CHECKED);
  });
  EXPECT_EQ(settings.GetSoundMethod(), 1u);
  EXPECT_EQ(settings.GetSoundFlag(), 5u);
  EXPECT_EQ(user.GetInt("SoundMethod", -1, "Sound"), 1);
  EXPECT_EQ(user.GetInt("SoundFlag", -1, "Sound"), 5);
  EXPECT_EQ(VeskUtility::CSoundMgr::Instance().GetSoundFlag(), 5);
  EXPECT_TRUE(g_settingsPageEvents.empty()) << "no notice";
  settings.SetSoundMethod(method);
  settings.SetSoundFlag(flag);
}

// "回復預設" puts the method, the switches and the three wave files of the public sound folder
// into the controls only: Cancel stores nothing, OK stores the files' paths as the user's and
// the live ones.
TEST_F(SettingsPageSheetTest, TheSoundPagesDefaultsReachTheStoresOnlyOnOk) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned method = settings.GetSoundMethod();
  const unsigned flag = settings.GetSoundFlag();
  const CString fail = settings.GetSoundTradeFail(), order = settings.GetSoundOrder(), warning = settings.GetSoundWarning();
  settings.SetSoundMethod(1);
  settings.SetSoundFlag(7);
  settings.SetSoundTradeFail("/elsewhere/a.wav");
  settings.SetSoundOrder("/elsewhere/b.wav");
  settings.SetSoundWarning("/elsewhere/c.wav");
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetString("", "TradeFail", "Sound");
  const auto pressDefaults = [](HWND hwnd) {
    CPropertyPage* page = SheetOf(hwnd)->GetActivePage();
    ASSERT_NE(dynamic_cast<CSoundSetupPage*>(page), nullptr);
    Click(page, CSoundSetupPage::IDC_RESTORE);
  };
  RunWithSheet(ID_KORVIX_SETTINGS_SOUND, pressDefaults, IDCANCEL);
  EXPECT_EQ(settings.GetSoundMethod(), 1u);
  EXPECT_EQ(settings.GetSoundFlag(), 7u);
  EXPECT_EQ(CString(settings.GetSoundTradeFail()), "/elsewhere/a.wav");
  EXPECT_EQ(user.GetString("TradeFail", "", "Sound"), "");
  RunWithSheet(ID_KORVIX_SETTINGS_SOUND, pressDefaults);
  const CString folder = VeskConfig::GetPublicSoundDir();
  const struct {
    const char* key;
    CString live;
    const char* file;
  } rows[] = {{"TradeFail", settings.GetSoundTradeFail(), "TradeFail.wav"},
              {"Order", settings.GetSoundOrder(), "Order.wav"},
              {"Warning", settings.GetSoundWarning(), "Warning.wav"}};
  for (const auto& row : rows) {
    const CString expected = folder + "\\" + row.file;
    EXPECT_EQ(row.live, expected) << row.key;
    EXPECT_EQ(user.GetString(row.key, "", "Sound"), expected) << row.key;
  }
  EXPECT_EQ(settings.GetSoundMethod(), 0u);
  EXPECT_EQ(settings.GetSoundFlag(), 0u);
  EXPECT_EQ(user.GetInt("SoundFlag", -1, "Sound"), 0);
  EXPECT_EQ(VeskUtility::CSoundMgr::Instance().GetSoundFlag(), 0);
  settings.SetSoundMethod(method);
  settings.SetSoundFlag(flag);
  settings.SetSoundTradeFail(fail);
  settings.SetSoundOrder(order);
  settings.SetSoundWarning(warning);
}

}  // namespace
