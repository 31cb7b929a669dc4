// The indicator parameter table and page: which rows an indicator has, the saving rules (checked
// against the C library's atoi), the control ids, the files written and the file that is not
// overwritten when it could not be read.
#include <gtest/gtest.h>

#include <sstream>

#include "CTaConfigSubDlg.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixIndicatorCatalogue.h"
#include "KorvixTaParamTable.h"
#include "ProductTestSupport.h"
#include "platform/FileSystem.h"

namespace {

std::deque<STaParamRow> RowsOf(const char* name, const CVeskSetting& period = CVeskSetting(0),
                                const CVeskSetting& chartTypes = CVeskSetting(0)) {
  std::deque<STaParamRow> rows;
  KorvixTaParams::BuildRows(name, period, chartTypes, rows);
  return rows;
}

TEST(TaParamTable, EveryCatalogueIndicatorHasRowsAndUnknownNamesNone) {
  for (const auto& item : CKorvixIndicatorCatalogue::Instance().Indicators())
    EXPECT_FALSE(RowsOf(item.displayName).empty()) << item.displayName.GetString();
  EXPECT_EQ(KorvixTaParams::KnownNames().size(), 69u) << "the catalogue's 68 and the market-wide margin balance";
  EXPECT_FALSE(RowsOf("大盤融資餘額").empty());
  EXPECT_TRUE(RowsOf("未平倉量").empty());
  EXPECT_TRUE(RowsOf("macd").empty()) << "names compare exactly";
}

TEST(TaParamTable, MacdAndKLineRowsInOrder) {
  const auto macd = RowsOf("MACD");
  ASSERT_EQ(macd.size(), 6u);
  const char* labels[] = {"EMA1", "EMA2", "MACD", "DIF", "D-M(+)", "D-M(-)"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(macd[i].strLabel, labels[i]);
    EXPECT_EQ(macd[i].strSection, "MACD");
    EXPECT_EQ(macd[i].strKey.IsEmpty(), i >= 3);
    EXPECT_NE(macd[i].nColorIndex, 0);
  }
  const auto k = RowsOf("K線");
  ASSERT_EQ(k.size(), 13u);
  for (int i = 3; i < 9; ++i) EXPECT_EQ(k[i].nFlag, 1) << "averages ticked when nothing is stored";
  for (int i = 9; i < 13; ++i) {
    EXPECT_FALSE(k[i].strKey.IsEmpty());
    EXPECT_EQ(k[i].nColorIndex, 0);
    EXPECT_EQ(k[i].nFlag, -1);
  }
  const auto close = RowsOf("收價線");
  EXPECT_EQ(close[2].nFlag, 1);
  EXPECT_EQ(close[3].nFlag, 1);
  EXPECT_EQ(close[4].nFlag, 0);
  EXPECT_EQ(close[7].nFlag, 0);
}

TEST(TaParamTable, ShowFlagsAndChartTypesComeFromTheFiles) {
  CVeskSetting period(0);
  EXPECT_EQ(RowsOf("成交量(VOLUME)", period)[0].nFlag, -1) << "no stored flag: no check box";
  period.AddSection("VOL");
  period.AddInteger("VOL", "ShowAvg1", 0);
  const auto volume = RowsOf("成交量(VOLUME)", period);
  EXPECT_EQ(volume[0].nFlag, 0);
  EXPECT_EQ(volume[0].strFlagKey, "ShowAvg1");
  EXPECT_EQ(volume[1].nFlag, -1);
  EXPECT_EQ(volume[2].nFlag, -1);
  const auto kd = RowsOf("KD", period);
  EXPECT_EQ(kd[3].nFlag, -1);
  EXPECT_TRUE(kd[3].strKey.IsEmpty());
  const auto dmi = RowsOf("趨勢指標(DMI)");
  EXPECT_EQ(dmi[3].nFlag, 1);
  EXPECT_EQ(dmi[0].nColorIndex, 0);
  CVeskSetting charts(0);
  charts.AddSection("MSHR");
  charts.AddInteger("MSHR", "TAMSHR_Avg1_ChartType", 5);
  EXPECT_EQ(RowsOf("融資餘額", period, charts)[0].nChartType, 0) << "an unknown chart type is a curve";
  charts.AddInteger("MSHR", "TAMSHR_Avg1_ChartType", 1);
  EXPECT_EQ(RowsOf("融資餘額", period, charts)[0].nChartType, 1);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetTANameIndex(0, 147), "TAMSHR_Avg1") << "the chart type's key is the colour's";
  EXPECT_EQ(palette->GetTANameIndex(0, 134), "TASSHR_Avg1");
}

TEST(TaParamTable, SavingRulesFollowTheCLibrarysConversion) {
  const struct {
    int kind;
    const char* section;
    const char* key;
    const char* text;
    int saved;
  } cases[] = {
      {0, "RSI", "a1", "-5", 3},       {0, "RSI", "a1", "1500", 999},     {0, "RSI", "a1", "12abc", 12},
      {0, "RSI", "a1", "abc", 0},      {0, "RSI", "a1", "0", 0},          {0, "KD", "KD", "0", 9},
      {0, "KD", "K", "0", 3},          {0, "BOLL", "Avg", "0", 25},       {1, "BOLL", "BBand_UpPercent", "0", 20},
      {1, "MACD", "a1", "1", 2},       {1, "MACD", "a1", "5000", 999},    {1, "K", "PricePartition", "3", 5},
      {1, "K", "PricePartition", "60", 50}, {1, "TOWER", "TOWER_Day", "1500", 1000},
      {1, "DBLINE", "a11", "1", 1},    {1, "DBLINE", "a12", "1", 2},      {1, "K", "BBand_UpPercent", "1001", 1000},
      {0, "RSI", "a1", "  42", 42},    {1, "TOWER", "a1", "1", 2},
  };
  std::string script = "import ctypes,sys\nlibc=ctypes.CDLL(None)\nprint(' '.join(str(libc.atoi(a.encode())) for a in sys.argv[1:]))";
  std::vector<std::string> argv{"python3", "-c", script};
  for (const auto& c : cases) argv.push_back(c.text);
  std::string output;
  ASSERT_EQ(VeskTest::RunTool(argv, &output), 0);
  std::istringstream atoiResults(output);
  for (const auto& c : cases) {
    int libcValue = 0;
    atoiResults >> libcValue;
    int value = -12345;
    ASSERT_TRUE(KorvixTaParams::SavedTaValue(c.kind, c.section, c.key, c.text, value));
    EXPECT_EQ(value, c.saved) << c.section << " " << c.key << " '" << c.text << "'";
    // the rules start from what the C library makes of the text
    if (libcValue >= 1 && libcValue <= 999 && c.kind == 0) {
      EXPECT_EQ(value, libcValue) << c.text;
    }
  }
  int untouched = 7;
  EXPECT_FALSE(KorvixTaParams::SavedTaValue(2, "MACD", "", "12", untouched));
  EXPECT_EQ(untouched, 7);
}

// ---- the page ----------------------------------------------------------------------------------

class TaParamPageTest : public ProductFolderTest {
 protected:
  void SetUp() override {
    ProductFolderTest::SetUp();
    ASSERT_TRUE(owner.Make(CRect(0, 0, 500, 500)));
  }
  void TearDown() override {
    CVeskSetting::SetMaxFileBytes(CVeskSetting::kDefaultMaxFileBytes);
    owner.DestroyWindow();
    ProductFolderTest::TearDown();
  }
  std::unique_ptr<CTaConfigSubDlg> Open(const char* name) {
    auto page = std::make_unique<CTaConfigSubDlg>("TaConfig\\TaDay.ini");
    page->m_strTaName = name;
    EXPECT_TRUE(page->Create(CTaConfigSubDlg::IDD, &owner));
    return page;
  }
  std::string Private(const std::string& relative) const {
    return std::string(VeskConfig::GetPrivateConfigDir()) + "/" + relative;
  }
  static CString TextOf(CWnd& page, UINT id) {
    CString text;
    if (CWnd* w = page.GetDlgItem(static_cast<int>(id))) w->GetWindowText(text);
    return text;
  }
  ButtonOwnerWnd owner;
};

TEST_F(TaParamPageTest, ControlIdsFollowTheRunningCounter) {
  auto page = Open("MACD");
  const struct {
    int row;
    UINT label, edit, colour;
  } ids[] = {{0, 1000, 1001, 1003}, {1, 1006, 1010, 1015}, {3, 1045, 0, 1056}};
  for (const auto& e : ids) {
    const auto got = page->GetRowIds(e.row);
    EXPECT_EQ(got.label, e.label);
    EXPECT_EQ(got.edit, e.edit);
    EXPECT_EQ(got.colour, e.colour);
    EXPECT_NE(page->GetDlgItem(static_cast<int>(e.label)), nullptr);
  }
  EXPECT_EQ(TextOf(*page, 1000), "EMA1");
  EXPECT_EQ(TextOf(*page, 1001), "10") << "no files: the page's fallback";
  CRect edit;
  page->GetDlgItem(1010)->GetWindowRect(&edit);
  page->ScreenToClient(&edit);
  EXPECT_EQ(edit, CRect(95, 34, 125, 49));
}

TEST_F(TaParamPageTest, WithoutFilesBandPercentsShowTwentyAndOthersTen) {
  auto page = Open("布林通道(BBand)");
  EXPECT_EQ(TextOf(*page, page->GetRowIds(0).edit), "10");
  EXPECT_EQ(TextOf(*page, page->GetRowIds(1).edit), "20");
  EXPECT_EQ(TextOf(*page, page->GetRowIds(2).edit), "20");
}

TEST_F(TaParamPageTest, OpeningShowsTheStoredNumbersAndShowFlags) {
  VeskTest::WriteFile(Private("TaConfig/TaDay.ini"), "[K]\na1=7\nShowAvg1=0\n");
  auto page = Open("K線");
  const auto first = page->GetRowIds(3), second = page->GetRowIds(4);
  EXPECT_EQ(TextOf(*page, first.edit), "7");
  ASSERT_NE(page->GetDlgItem(static_cast<int>(first.choice)), nullptr);
  EXPECT_EQ(page->GetDlgItem(static_cast<int>(first.choice))->SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ASSERT_NE(page->GetDlgItem(static_cast<int>(second.choice)), nullptr);
  EXPECT_EQ(page->GetDlgItem(static_cast<int>(second.choice))->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED)
      << "a flag the file lacks takes its default";
}

TEST_F(TaParamPageTest, SaveWritesNumbersFlagsAndChartTypes) {
  {
    auto page = Open("KD");
    page->GetDlgItem(static_cast<int>(page->GetRowIds(0).edit))->SetWindowText("0");
    page->GetDlgItem(static_cast<int>(page->GetRowIds(1).edit))->SetWindowText("-5");
    page->GetDlgItem(static_cast<int>(page->GetRowIds(2).edit))->SetWindowText("12abc");
    EXPECT_TRUE(page->SaveTaParams());
  }
  CVeskSetting saved(0);
  ASSERT_TRUE(saved.LoadFile(Private("TaConfig/TaDay.ini").c_str()));
  EXPECT_EQ(saved.QueryInteger("KD", "KD", -1), 9);
  EXPECT_EQ(saved.QueryInteger("KD", "K", -1), 3);
  EXPECT_EQ(saved.QueryInteger("KD", "D", -1), 12);
  EXPECT_TRUE(PathFileExists(Private("TaConfig/TaBkcolorConfigNew.ini").c_str()));
  {
    auto page = Open("K線");
    auto* check = page->GetDlgItem(static_cast<int>(page->GetRowIds(3).choice));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    check->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_TRUE(page->SaveTaParams());
  }
  saved = CVeskSetting(0);
  ASSERT_TRUE(saved.LoadFile(Private("TaConfig/TaDay.ini").c_str()));
  EXPECT_EQ(saved.QueryInteger("K", "ShowAvg1", -1), 0);
  EXPECT_EQ(saved.QueryInteger("K", "ShowAvg2", -1), 1);
  EXPECT_EQ(saved.QueryInteger("KD", "KD", -1), 9) << "other sections kept";
  {
    auto page = Open("融資餘額");
    auto* combo = page->GetDlgItem(static_cast<int>(page->GetRowIds(0).choice));
    ASSERT_NE(combo, nullptr);
    combo->SendMessage(CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(page->SaveTaParams());
  }
  CVeskSetting charts(0);
  ASSERT_TRUE(charts.LoadFile(Private("TaConfig/TaChartTypeConfig.ini").c_str()));
  EXPECT_EQ(charts.QueryInteger("MSHR", "TAMSHR_Avg1_ChartType", -1), 1);
}

TEST_F(TaParamPageTest, ColoursGoToThePaletteAndDefaultsComeBackWithTheFlagsOfTheirSection) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const CString key = palette->GetTANameIndex(0, 104);
  ASSERT_EQ(key, "TAMACD_Avg1");
  const COLORREF before = palette->GetTAColor(104);
  {
    auto page = Open("MACD");
    auto* item = static_cast<CConfigSettingItem*>(page->GetDlgItem(static_cast<int>(page->GetRowIds(0).colour)));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_crColor, before) << "the swatch opens with the palette's colour";
    item->m_crColor = RGB(1, 2, 3);
    EXPECT_TRUE(page->SaveTaParams());
    EXPECT_EQ(palette->GetTAColor(104), RGB(1, 2, 3)) << "saved into the palette's table";
    EXPECT_NE(VeskTest::ReadFile(Private("TaConfig/TaBkcolorConfigNew.ini")).find("TAMACD_Avg1"), std::string::npos);
    page->RestoreTaDefaults();
    EXPECT_EQ(item->m_crColor, palette->GetTADefaultColor(104));
  }
  palette->SetTAColor(key, before);
  // Without a defaults file a restored show flag is ticked in section K only.
  {
    auto page = Open("趨勢指標(DMI)");
    auto* adx = page->GetDlgItem(static_cast<int>(page->GetRowIds(3).choice));
    ASSERT_NE(adx, nullptr);
    EXPECT_EQ(adx->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED) << "ShowADX defaults to 1 when the rows are built";
    page->RestoreTaDefaults();
    EXPECT_EQ(adx->SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED) << "restored from section DMI: 0";
  }
  {
    auto page = Open("K線");
    auto* avg1 = page->GetDlgItem(static_cast<int>(page->GetRowIds(3).choice));
    ASSERT_NE(avg1, nullptr);
    avg1->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    page->RestoreTaDefaults();
    EXPECT_EQ(avg1->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED) << "restored from section K: 1";
  }
  // A chart-type box with nothing chosen writes nothing for its row.
  {
    auto page = Open("融券餘額");
    auto* combo = page->GetDlgItem(static_cast<int>(page->GetRowIds(0).choice));
    ASSERT_NE(combo, nullptr);
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(page->SaveTaParams());
  }
  CVeskSetting charts(0);
  ASSERT_TRUE(charts.LoadFile(Private("TaConfig/TaChartTypeConfig.ini").c_str()));
  EXPECT_EQ(charts.QueryInteger("SSHR", "TASSHR_Avg1_ChartType", -99), -99) << "no key at all";
}

TEST_F(TaParamPageTest, UnknownNameShowsTheTitleOnlyAndStillWritesTheFiles) {
  auto page = Open("未平倉量");
  EXPECT_TRUE(page->GetParamRows().empty());
  EXPECT_EQ(page->GetDlgItem(1000), nullptr);
  EXPECT_TRUE(page->SaveTaParams());
  EXPECT_TRUE(PathFileExists(Private("TaConfig/TaDay.ini").c_str()));
  EXPECT_TRUE(PathFileExists(Private("TaConfig/TaChartTypeConfig.ini").c_str()));
}

TEST_F(TaParamPageTest, FileThatCannotBeReadIsNotOverwritten) {
  const std::string path = Private("TaConfig/TaDay.ini");
  std::string content = "[RSI]\na1=6\n";
  for (int i = 0; i < 50; ++i) content += "[S" + std::to_string(i) + "]\nkey=1\n";
  VeskTest::WriteFile(path, content);
  auto page = Open("MACD");
  CVeskSetting::SetMaxFileBytes(16);  // the file can no longer be read
  EXPECT_FALSE(page->SaveTaParams());
  EXPECT_EQ(VeskTest::ReadFile(path), content) << "nothing lost";
  CVeskSetting::SetMaxFileBytes(CVeskSetting::kDefaultMaxFileBytes);
  EXPECT_TRUE(page->SaveTaParams());
  CVeskSetting saved(0);
  ASSERT_TRUE(saved.LoadFile(path.c_str()));
  EXPECT_EQ(saved.QueryInteger("RSI", "a1", -1), 6);
  EXPECT_EQ(saved.QueryInteger("MACD", "a1", -1), 10);
}

TEST_F(TaParamPageTest, RestoringDefaultsWritesNothing) {
  VeskTest::WriteFile(Private("TaConfig/TaDay.ini"), "[MACD]\na1=33\n");
  auto page = Open("MACD");
  EXPECT_EQ(TextOf(*page, 1001), "33");
  page->RestoreTaDefaults();
  EXPECT_EQ(TextOf(*page, 1001), "10");
  EXPECT_EQ(VeskTest::ReadFile(Private("TaConfig/TaDay.ini")), "[MACD]\na1=33\n");
  EXPECT_FALSE(PathFileExists(Private("TaConfig/TaChartTypeConfig.ini").c_str()));
}

}  // namespace
