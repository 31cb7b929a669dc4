// The technical-analysis panel kind's "AF7" options: defaults without settings, the default
// indicator list padded and cut to nine, stored layouts, the self-selected indicators, a save read
// back unchanged, and where the six controls go with and without the news strip.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "CUserSetting.h"
#include "KorvixTATypes.h"
#include "TAPanelLayout.h"
#include "TAPanelSettings.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

namespace {

constexpr COLORREF kTAPanelKindPaletteColor = 0x00123456;

std::deque<EIndicatorType> TAPanelKindList(std::initializer_list<int> types) {
  std::deque<EIndicatorType> list;
  for (int t : types) list.push_back(static_cast<EIndicatorType>(t));
  return list;
}

class TAPanelKindSettings : public ::testing::Test {
 protected:
  void SetUp() override { store().ResetToStart(); }
  void TearDown() override { store().ResetToStart(); }
  static VeskConfig::CUserSetting& store() { return VeskConfig::CUserSetting::Instance(); }
  void Set(const char* key, int value) { store().SetInt(value, key, TAPanelSettings::kSection); }
  STAPanelOptions Loaded() {
    STAPanelOptions options;
    TAPanelSettings::Load(store(), kTAPanelKindPaletteColor, options);
    return options;
  }
};

TEST_F(TAPanelKindSettings, NoSettingsGiveNineDefaultIndicatorsLayoutThreeAndTheTableDefaults) {
  const STAPanelOptions options = Loaded();
  EXPECT_EQ(options.layoutType, 3);
  ASSERT_EQ(options.layouts.size(), 14u);
  EXPECT_EQ(options.layouts.at(3), TAPanelKindList({101, 102, 103, 104}));
  EXPECT_EQ(options.layouts.at(13), TAPanelKindList({101, 102, 103, 104, 105, 106, 107, 108, 109}));
  EXPECT_EQ(options.layouts.at(8), TAPanelKindList({101, 102, 103, 104}));
  EXPECT_EQ(options.pageNum, 100);
  EXPECT_EQ(options.period, 7);
  EXPECT_EQ(options.appearLeftKBarInfo, 1);
  EXPECT_EQ(options.lineColor, static_cast<int>(kTAPanelKindPaletteColor));
  EXPECT_EQ(options.linePixelWidth, 2);
  EXPECT_EQ(options.kBarBrush, 1);
  EXPECT_EQ(options.kAvgLinePixel, 1);
  EXPECT_EQ(options.news, 0);
  EXPECT_TRUE(options.selfSelection.empty());
}

TEST_F(TAPanelKindSettings, DefaultListIsPaddedWithTheLowestUnusedPriceIndicatorsAndCutToNine) {
  struct Case {
    const char* what;
    std::deque<EIndicatorType> stored;
    std::deque<EIndicatorType> expected;
  };
  const Case cases[] = {
      {"two entries", TAPanelKindList({120, 101}), TAPanelKindList({120, 101, 102, 103, 104, 105, 106, 107, 108})},
      {"twelve entries", TAPanelKindList({110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121}),
       TAPanelKindList({110, 111, 112, 113, 114, 115, 116, 117, 118})},
      {"none", {}, TAPanelKindList({101, 102, 103, 104, 105, 106, 107, 108, 109})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TAPanelSettings::CompleteDefaultList(c.stored), c.expected) << c.what;
}

TEST_F(TAPanelKindSettings, StoredDefaultEntriesAndTemporaryEntriesFillTheLayouts) {
  Set("DrawIndicatorCount", 2);
  Set("DrawIndicator0", 120);
  Set("DrawIndicator1", 101);
  STAPanelOptions options = Loaded();
  EXPECT_EQ(options.layouts.at(0), TAPanelKindList({120}));
  EXPECT_EQ(options.layouts.at(13), TAPanelKindList({120, 101, 102, 103, 104, 105, 106, 107, 108}));

  // Twelve entries: the temporary ones follow the default ones, and the first nine are used.
  store().ResetToStart();
  Set("DrawIndicatorCount", 6);
  // "DrawIndicator0" to 5 are not stored: their defaults 101 + i count.
  Set("DrawTempIndicatorCount", 6);
  for (int j = 0; j < 6; ++j) {
    CString key;
    key.Format("DrawTempIndicator%d", j);
    store().SetInt(130 - j, key, TAPanelSettings::kSection);
  }
  options = Loaded();
  EXPECT_EQ(options.layouts.at(13), TAPanelKindList({101, 102, 103, 104, 105, 106, 130, 129, 128}));
  EXPECT_EQ(options.layouts.at(0), TAPanelKindList({101}));
}

TEST_F(TAPanelKindSettings, StoredLayoutsTakeOverAndAnEarlierEntryForATypeWins) {
  Set("LayoutCount", 3);
  Set("Layout0", 1);
  Set("Layout1", 5);
  Set("Layout2", 1);
  Set("LayoutDQCount1", 2);
  Set("Layout1Indicator0", 120);
  Set("Layout1Indicator1", 301);
  Set("LayoutDQCount5", 1);
  Set("Layout5Indicator0", 201);
  Set("IndicatorLayoutType", 5);
  const STAPanelOptions options = Loaded();
  EXPECT_EQ(options.layoutType, 5);
  ASSERT_EQ(options.layouts.size(), 2u);
  EXPECT_EQ(options.layouts.at(1), TAPanelKindList({120, 301}));
  EXPECT_EQ(options.layouts.at(5), TAPanelKindList({201}));
}

TEST_F(TAPanelKindSettings, NegativeSelfSelectedIndicatorsAreSkipped) {
  Set("SelfSelectionCount", 3);
  Set("IndicatorNo_1", 120);
  Set("IndicatorNo_2", -1);
  Set("IndicatorNo_3", 205);
  EXPECT_EQ(Loaded().selfSelection, TAPanelKindList({120, 205}));

  Set("IndicatorNo_1", -3);
  Set("IndicatorNo_3", -1);
  EXPECT_TRUE(Loaded().selfSelection.empty());
}

TEST_F(TAPanelKindSettings, SaveThenLoadGivesTheSameLayoutMapAndOptions) {
  STAPanelOptions saved;
  saved.pageNum = 150;
  saved.period = 2;
  saved.upDisplayShowOHDC = 1;
  saved.dohlShowType = 2;
  saved.appearLeftKBarInfo = 0;
  saved.lineColor = 0x0000FF;
  saved.linePixelWidth = 3;
  saved.halfLog = 1;
  saved.recover = 1;
  saved.news = 1;
  saved.kMode = 2;
  saved.kBarBrush = 0;
  saved.kAvgHide = 1;
  saved.kAvgLinePixel = 2;
  saved.kCloseShow = 1;
  saved.kAvgVerLineShow = 1;
  saved.pressureSupportLineShow = 1;
  saved.regionHLPriceMode = 1;
  saved.activeIndicator = 2;
  saved.layoutType = 1;
  saved.currentIndicators = TAPanelKindList({120, 301});
  saved.layouts = {{0, TAPanelKindList({120})}, {1, TAPanelKindList({120, 301})}, {9, TAPanelKindList({101, 102, 103, 104, 105})}};
  saved.selfSelection = TAPanelKindList({205, 110});
  TAPanelSettings::Save(store(), saved);

  const STAPanelOptions loaded = Loaded();
  EXPECT_EQ(loaded.layouts, saved.layouts);
  EXPECT_EQ(loaded.layoutType, saved.layoutType);
  EXPECT_EQ(loaded.selfSelection, saved.selfSelection);
  int STAPanelOptions::* const plain[] = {
      &STAPanelOptions::pageNum,        &STAPanelOptions::period,          &STAPanelOptions::upDisplayShowOHDC,
      &STAPanelOptions::dohlShowType,   &STAPanelOptions::appearLeftKBarInfo, &STAPanelOptions::lineColor,
      &STAPanelOptions::linePixelWidth, &STAPanelOptions::halfLog,         &STAPanelOptions::recover,
      &STAPanelOptions::news,           &STAPanelOptions::kMode,           &STAPanelOptions::kBarBrush,
      &STAPanelOptions::kAvgHide,       &STAPanelOptions::kAvgLinePixel,   &STAPanelOptions::kCloseShow,
      &STAPanelOptions::kAvgVerLineShow, &STAPanelOptions::pressureSupportLineShow,
      &STAPanelOptions::regionHLPriceMode, &STAPanelOptions::activeIndicator};
  for (size_t i = 0; i < std::size(plain); ++i) EXPECT_EQ(loaded.*plain[i], saved.*plain[i]) << "option " << i;
  // The current panes are the default list of the next load without stored layouts.
  EXPECT_EQ(store().GetInt("DrawIndicatorCount", 0, TAPanelSettings::kSection), 2);
  EXPECT_EQ(store().GetInt("DrawIndicator1", 0, TAPanelSettings::kSection), 301);
  EXPECT_EQ(store().GetInt("LayoutDQCount9", 0, TAPanelSettings::kSection), 5);
}

TEST_F(TAPanelKindSettings, AnEmptyCurrentListLeavesTheDefaultListAsStored) {
  Set("DrawIndicatorCount", 2);
  Set("IndicatorLayoutType", 0);
  STAPanelOptions saved;
  saved.layoutType = 7;
  TAPanelSettings::Save(store(), saved);
  EXPECT_EQ(store().GetInt("DrawIndicatorCount", -1, TAPanelSettings::kSection), 2);
  EXPECT_EQ(store().GetInt("IndicatorLayoutType", -1, TAPanelSettings::kSection), 0);
  EXPECT_EQ(store().GetInt("LayoutCount", -1, TAPanelSettings::kSection), 0);
}

TEST(TAPanelKindLayout, NewsStripMenuAndTooLowPanels) {
  STAPanelPlacement withNews;
  ASSERT_TRUE(TAPanelLayout::Place(800, 600, true, true, withNews));
  EXPECT_EQ(withNews.mainWnd, CRect(220, 86, 800, 430));  // ends 170 px above the bottom
  EXPECT_EQ(withNews.scrollBar, CRect(220, 430, 800, 450));
  EXPECT_EQ(withNews.news, CRect(220, 450, 800, 600));  // the last 150 px
  EXPECT_EQ(withNews.menuBar, CRect(0, 36, 220, 600));
  EXPECT_EQ(withNews.toolBar, CRect(0, 0, 800, 36));
  EXPECT_EQ(withNews.display, CRect(220, 36, 800, 86));

  STAPanelPlacement plain;
  ASSERT_TRUE(TAPanelLayout::Place(800, 600, false, false, plain));
  EXPECT_EQ(plain.mainWnd, CRect(0, 86, 800, 580));
  EXPECT_EQ(plain.scrollBar, CRect(0, 580, 800, 600));  // the last 20 px
  EXPECT_EQ(plain.menuBar, CRect(0, 36, 0, 600));
  EXPECT_EQ(plain.news, CRect(0, 0, 0, 0));

  // Too low, or empty: the previous layout stays.
  STAPanelPlacement kept = plain;
  EXPECT_FALSE(TAPanelLayout::Place(800, 15, false, false, kept));
  EXPECT_FALSE(TAPanelLayout::Place(800, 160, true, false, kept));
  EXPECT_FALSE(TAPanelLayout::Place(0, 600, false, false, kept));
  EXPECT_EQ(kept.mainWnd, plain.mainWnd);
  EXPECT_EQ(kept.scrollBar, plain.scrollBar);
}

}  // namespace
