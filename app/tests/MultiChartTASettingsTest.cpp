// The saved state of the multi-period (7_4_2) and multi-stock (7_4_3) technical-analysis panels:
// first-start defaults, a shorter saved list kept as it is, a choice in a window beyond the list's
// end extending the list so that it is saved, unknown symbols dropped or left unwritten, and the
// shared scroll bar's range by period.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CUserSetting.h"
#include "MultiChartTASettings.h"
#include "platform/CString.h"

namespace {

using namespace MultiChartTASettings;

class MultiChartTASettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { store().ResetToStart(); }
  void TearDown() override { store().ResetToStart(); }
  static VeskConfig::CUserSetting& store() { return VeskConfig::CUserSetting::Instance(); }
  static int Int(const char* key, const char* section) { return store().GetInt(key, -999, section); }
  static std::string Text(const char* key, const char* section) {
    return std::string(store().GetString(key, "<none>", section).GetString());
  }
};

// A small market for the lookups: symbol <-> ID.
const std::map<std::string, UINT> kMultiChartTAMarket = {{"1101", 11}, {"1102", 12}, {"2330", 23}, {"2317", 27}, {"3008", 38}};

UINT MultiChartTALookup(const CString& symbol) {
  const auto it = kMultiChartTAMarket.find(symbol.GetString());
  return it == kMultiChartTAMarket.end() ? kNoCommodity : it->second;
}

CString MultiChartTASymbolOf(UINT id) {
  for (const auto& [symbol, known] : kMultiChartTAMarket)
    if (known == id) return CString(symbol.c_str());
  return CString();
}

// The multi-stock panel's saved section: the count of saved windows and their symbols by key.
void StoreMultiStock(int count, std::initializer_list<std::pair<const char*, const char*>> symbols) {
  VeskConfig::CUserSetting& store = VeskConfig::CUserSetting::Instance();
  store.SetInt(count, "IsSaveCID", kMultiStockSection);
  for (const auto& [key, symbol] : symbols) store.SetString(symbol, key, kMultiStockSection);
}

// The multi-stock panel's options as it loads them from the user's settings.
SMultiStockOptions LoadedMultiStock() {
  SMultiStockOptions options;
  LoadMultiStock(VeskConfig::CUserSetting::Instance(), MultiChartTALookup, MultiChartTALookup, options);
  return options;
}

using MultiPeriodTAPanelSettings = MultiChartTASettingsTest;

TEST_F(MultiPeriodTAPanelSettings, FirstStartShowsQuadrantsOf1101InDayWeekMonthAndFifteenMinutes) {
  SMultiPeriodOptions options;
  LoadMultiPeriod(store(), 4, options);
  EXPECT_EQ(options.arrangement, 2);
  EXPECT_STREQ(options.symbol.GetString(), "1101");
  EXPECT_EQ(options.tickNumLocked, 1);
  EXPECT_EQ(options.periodCodes, (std::vector<int>{59, 60, 61, 55}));
  EXPECT_EQ(options.pageNums, (std::vector<int>{100, 100, 100, 100}));
}

TEST_F(MultiPeriodTAPanelSettings, APeriodChosenBeyondTheSavedCodesExtendsTheListAndIsSaved) {
  const char* s = kMultiPeriodSection;
  store().SetInt(2, "IsSavePeriod", s);
  store().SetInt(52, "Period_1", s);
  store().SetInt(58, "Period_2", s);
  SMultiPeriodOptions options;
  LoadMultiPeriod(store(), 4, options);
  EXPECT_EQ(options.periodCodes, (std::vector<int>{52, 58}));  // kept as saved

  // ']' in window 4, which shows 月 (9) and window 3 which shows 15 minutes (3): 月 wraps to 1分.
  const std::vector<int> shown = {0, 6, 3, 9};
  StorePeriodCode(options.periodCodes, 3, (shown[3] + 1) % 10, shown);
  EXPECT_EQ(options.periodCodes, (std::vector<int>{52, 58, 55, 52}));
  SaveMultiPeriod(store(), options);
  EXPECT_EQ(Int("IsSavePeriod", s), 4);
  EXPECT_EQ(Int("Period_3", s), 55);
  EXPECT_EQ(Int("Period_4", s), 52);

  // Within the list only the window's own code changes; a window that does not exist, nothing.
  StorePeriodCode(options.periodCodes, 1, 7, shown);
  StorePeriodCode(options.periodCodes, 4, 7, shown);
  EXPECT_EQ(options.periodCodes, (std::vector<int>{52, 59, 55, 52}));
  // The next window right after the list's end is appended.
  std::vector<int> two = {59, 60};
  StorePeriodCode(two, 2, 1, shown);
  EXPECT_EQ(two, (std::vector<int>{59, 60, 53}));
}

TEST_F(MultiPeriodTAPanelSettings, SaveThenLoadKeepsEverything) {
  SMultiPeriodOptions saved;
  saved.arrangement = 0;
  saved.symbol = "2330";
  saved.tickNumLocked = 0;
  saved.periodCodes = {53, 61, 59};
  saved.pageNums = {80, 90, 100, 110};
  SaveMultiPeriod(store(), saved);
  SMultiPeriodOptions loaded;
  LoadMultiPeriod(store(), 4, loaded);
  EXPECT_EQ(loaded.arrangement, 0);
  EXPECT_STREQ(loaded.symbol.GetString(), "2330");
  EXPECT_EQ(loaded.tickNumLocked, 0);
  EXPECT_EQ(loaded.periodCodes, saved.periodCodes);
  EXPECT_EQ(loaded.pageNums, saved.pageNums);
}

using MultiStockTAPanelSettings = MultiChartTASettingsTest;

TEST_F(MultiStockTAPanelSettings, FirstStartTakesTheKnownDefaultSymbolsInTheDayPeriod) {
  const SMultiStockOptions options = LoadedMultiStock();
  EXPECT_EQ(options.arrangement, 2);
  EXPECT_EQ(options.period, 7);
  EXPECT_EQ(options.pageNum, 120);
  // "1103" is not in this market: it is left out and the list is shorter.
  EXPECT_EQ(options.commodities, (std::vector<UINT>{11, 12, 23}));
}

TEST_F(MultiStockTAPanelSettings, ATypedSymbolInAFocusedWindowBeyondTheListIsKeptAndSaved) {
  const char* s = kMultiStockSection;
  StoreMultiStock(2, {{"Symbol_1", "2317"}, {"Symbol_2", "3008"}});
  SMultiStockOptions options = LoadedMultiStock();
  ASSERT_EQ(options.commodities, (std::vector<UINT>{27, 38}));

  StoreWindowCommodity(options.commodities, 3, 23);  // focus on window 4
  EXPECT_EQ(options.commodities, (std::vector<UINT>{27, 38, kNoCommodity, 23}));
  SaveMultiStock(store(), options, MultiChartTASymbolOf);
  EXPECT_EQ(Int("IsSaveCID", s), 4);
  EXPECT_EQ(Text("Symbol_1", s), "2317");
  EXPECT_EQ(Text("Symbol_3", s), "<none>");
  EXPECT_EQ(Text("Symbol_4", s), "2330");

  // Read back, the empty window is dropped and the others move up.
  EXPECT_EQ(LoadedMultiStock().commodities, (std::vector<UINT>{27, 38, 23}));
}

TEST_F(MultiStockTAPanelSettings, UnknownSavedSymbolsAreDroppedAndUnknownCommoditiesLeftUnwritten) {
  const char* s = kMultiStockSection;
  StoreMultiStock(3, {{"Symbol_1", "9999"}, {"Symbol_3", "2330"}});
  SMultiStockOptions options = LoadedMultiStock();
  EXPECT_EQ(options.commodities, (std::vector<UINT>{23}));

  store().ResetToStart();
  options.commodities = {777, 12};
  SaveMultiStock(store(), options, MultiChartTASymbolOf);
  EXPECT_EQ(Int("IsSaveCID", s), 2);
  EXPECT_EQ(Text("Symbol_1", s), "<none>");
  EXPECT_EQ(Text("Symbol_2", s), "1102");
}

TEST(MultiStockTAPanelScroll, TheRangeGrowsByThePeriodsMarginOverTheDataOrTheGlobalLimit) {
  struct Case {
    int period;
    int margin;
  };
  const Case cases[] = {{0, 605}, {1, 125}, {2, 65}, {3, 45}, {4, 35}, {5, 25}, {6, 15}, {7, 6}, {8, 6}, {9, 6}, {12, 6}, {-1, 6}};
  for (const Case& c : cases) EXPECT_EQ(ScrollRangeMargin(c.period), c.margin) << c.period;
  // Before the largest data count is known the global receive limit counts.
  EXPECT_EQ(ScrollRange(-1, 3000, 0), 3605);
  EXPECT_EQ(ScrollRange(850, 3000, 0), 1455);
  EXPECT_EQ(ScrollRange(850, 3000, 7), 856);
}

}  // namespace
