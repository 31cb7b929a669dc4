// The trend-chart panel kind's "F7" options: the first start, a stored tab index at or past the
// number of tabs, user tab names per tab type, overlays whose names or symbols are no longer known,
// and the switches written when they change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CUserSetting.h"
#include "SpotCommoditySettings.h"
#include "platform/CString.h"

namespace {

using namespace SpotCommoditySettings;

bool SpotCommodityKnown(const CString& symbol) {
  static const std::set<std::string> known = {"2330", "TSEA", "1101"};
  return known.count(symbol.GetString()) != 0;
}

CString SpotCommodityOverlaySymbol(const CString& name) {
  if (name == CString("加權指數")) return "TSEA";
  if (name == CString("台泥")) return "1101";
  return CString();
}

class SpotCommodityPanelSettings : public ::testing::Test {
 protected:
  void SetUp() override { store().ResetToStart(); }
  void TearDown() override { store().ResetToStart(); }
  static VeskConfig::CUserSetting& store() { return VeskConfig::CUserSetting::Instance(); }
  static std::string Text(const char* key) { return store().GetString(key, "<none>", kSection).GetString(); }
  static SOptions Loaded(int tabType, int tabCount) {
    SOptions options;
    Load(store(), tabType, tabCount, SpotCommodityKnown, options);
    return options;
  }
};

TEST_F(SpotCommodityPanelSettings, FirstStartIsTaiwanTimeAscendingFirstTabHighLowMarksAndNothingElse) {
  const SOptions options = Loaded(0, 5);
  EXPECT_EQ(options.twTime, 1);
  EXPECT_EQ(options.orderDesc, 0);
  EXPECT_EQ(options.showTimeMS, 0);
  EXPECT_EQ(options.tabIndex, 0);
  EXPECT_EQ(options.showCDP, 0);
  EXPECT_EQ(options.showHighLowPrice, 1);
  EXPECT_EQ(options.showGroupInfo, 0);
  EXPECT_TRUE(options.overlaySymbols.empty());
  EXPECT_EQ(options.splitMode, 0);
  EXPECT_TRUE(options.tabLastName.IsEmpty());
  for (const auto& names : options.userTabNames) EXPECT_TRUE(names.empty());
}

TEST_F(SpotCommodityPanelSettings, AStoredTabIndexNotBelowTheTabCountSelectsTheFirstTab) {
  struct Case {
    int stored;
    int expected;
  };
  for (const Case c : {Case{5, 0}, Case{7, 0}, Case{4, 4}, Case{2, 2}}) {
    store().SetInt(c.stored, "TabIndex_3", kSection);
    EXPECT_EQ(Loaded(3, 5).tabIndex, c.expected) << "stored " << c.stored;
  }
  // Only the index of the market's own tab type counts.
  EXPECT_EQ(Loaded(1, 5).tabIndex, 0);
}

TEST_F(SpotCommodityPanelSettings, TwoOverlaysWithTheSecondNameUnknownWriteTheCountAndTheFirstOnly) {
  SOptions options = Loaded(0, 5);
  Save(store(), 0, options, {CString("加權指數"), CString("已下市")}, SpotCommodityOverlaySymbol);
  EXPECT_EQ(store().GetInt("AppandStockCount", -1, kSection), 2);
  EXPECT_EQ(Text("AppandStock0"), "TSEA");
  EXPECT_EQ(Text("AppandStock1"), "<none>");

  // Read back, a stored symbol that no longer names a commodity is skipped.
  store().SetString("9999", "AppandStock1", kSection);
  const SOptions loaded = Loaded(0, 5);
  ASSERT_EQ(loaded.overlaySymbols.size(), 1u);
  EXPECT_STREQ(loaded.overlaySymbols[0].GetString(), "TSEA");
}

TEST_F(SpotCommodityPanelSettings, SaveThenLoadKeepsTheOptionsAndTheUserTabNamesOfEveryType) {
  SOptions saved;
  saved.twTime = 0;
  saved.orderDesc = 1;
  saved.showTimeMS = 1;
  saved.tabIndex = 2;
  saved.tabLastName = "分價";
  saved.showCDP = 1;
  saved.showHighLowPrice = 0;
  saved.userTabNames[0] = {CString("分時"), CString("分價"), CString("K線")};
  saved.userTabNames[6] = {CString("新聞")};
  Save(store(), 2, saved, {CString("台泥")}, SpotCommodityOverlaySymbol);
  SaveGroupInfoHidden(store(), 0);
  SaveSplitMode(store(), 2);

  const SOptions loaded = Loaded(2, 3);
  EXPECT_EQ(loaded.twTime, 0);
  EXPECT_EQ(loaded.orderDesc, 1);
  EXPECT_EQ(loaded.showTimeMS, 1);
  EXPECT_EQ(loaded.tabIndex, 2);
  EXPECT_STREQ(loaded.tabLastName.GetString(), "分價");
  EXPECT_EQ(loaded.showCDP, 1);
  EXPECT_EQ(loaded.showHighLowPrice, 0);
  EXPECT_EQ(loaded.showGroupInfo, 1);
  EXPECT_EQ(loaded.splitMode, 2);
  ASSERT_EQ(loaded.userTabNames[0].size(), 3u);
  EXPECT_STREQ(loaded.userTabNames[0][2].GetString(), "K線");
  ASSERT_EQ(loaded.userTabNames[6].size(), 1u);
  EXPECT_TRUE(loaded.userTabNames[3].empty());
  ASSERT_EQ(loaded.overlaySymbols.size(), 1u);
  EXPECT_STREQ(loaded.overlaySymbols[0].GetString(), "1101");
  EXPECT_EQ(store().GetInt("ScreenRateMode", -1, kScreenModeSection), 2);

  SaveGroupInfoHidden(store(), 1);
  EXPECT_EQ(Loaded(2, 3).showGroupInfo, 0);
}

}  // namespace
