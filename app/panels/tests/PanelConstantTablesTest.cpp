#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KorvixConstants.h"
#include "PanelConstantTables.h"
#include "VeskDisplayTexts.h"

namespace {

std::string Joined(const KorvixTextValueList& list) {
  std::string out;
  for (size_t i = 0; i < list.count; ++i) out += std::string(list.entries[i].text) + "=" + std::to_string(list.entries[i].value) + ";";
  return out;
}

TEST(PanelConstantTablesTest, ReportMachineOffersTheProductsOfTheTradingSwitches) {
  struct Case {
    bool stock, sub, futures;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, true, "現  股=0;期  貨=1;選擇權=2;複委託=3;綜  合=4;"},
      {true, true, false, "現  股=0;複委託=3;"},
      {true, false, true, "現  股=0;期  貨=1;選擇權=2;"},
      {false, true, true, "期  貨=1;選擇權=2;複委託=3;"},
      {true, false, false, "現股=0;"},
      {false, true, false, "複委託=3;"},
      {false, false, true, "期  貨=1;選擇權=2;"},
      {false, false, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Joined(KorvixPanelTables::ReportMachineProducts(c.stock, c.sub, c.futures)), c.expected)
        << c.stock << c.sub << c.futures;
}

TEST(PanelConstantTablesTest, ListsKeepTheirOrderAndValues) {
  using namespace KorvixPanelTables;
  EXPECT_EQ(AlarmMarkets(false).count, 4u);
  ASSERT_EQ(AlarmMarkets(true).count, 5u);
  EXPECT_STREQ(AlarmMarkets(true)[4], "自選股");
  EXPECT_EQ(AlarmMarkets(false)[4], nullptr);
  EXPECT_EQ(Joined(kStockTradeGrouping), "股名+類別+價格=2;股名+類別=5;");
  EXPECT_EQ(kOwnFuturesEasyCodes.count, 12u);
  EXPECT_EQ(kOrderBookCategories.count, 15u);
  EXPECT_EQ(kListedSectorIndices.count, 22u);
  EXPECT_EQ(kOtcSectorIndices.count, 20u);
  EXPECT_EQ(kFuturesOrderRecordTags.count, 26u);
  EXPECT_STREQ(kOptionArbitrageColumns[7], "履約價");
  // An item without a key shows nothing after its tabs.
  const char* tab = std::strchr(kMenuCarryToOrder, '\t');
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(std::string(tab).find_first_not_of('\t'), std::string::npos);
}

// The menu captions, the reload notice and the key tag the panels show are the texts every
// library shares, not copies of them.
TEST(PanelConstantTablesTest, SharedTextsAreTheirOneDefinition) {
  using namespace KorvixPanelTables;
  const struct {
    const char* panel;
    const char* shared;
  } texts[] = {
      {kMenuBack, STR_MENU_BACK},           {kMenuTechAltF7, STR_MENU_TA_ALT_F7},
      {kMenuTechAltF4, STR_MENU_TA_ALT_F4}, {kMenuTrendChart, STR_MENU_TREND},
      {kMenuPageMode, STR_MENU_VIEW_MODE},  {kMenuAddSelfSelect, STR_MENU_ADD_FAVORITE},
      {kMenuCarryToOrder, STR_MENU_TO_ORDER}, {kMenuInventoryQuotes, STR_MENU_INVENTORY_QUOTE},
      {kReloadNotice, STR_CLEAR_RELOADED},  {KorvixConstants::kAltEMark, STR_ALT_E_TAG},
  };
  for (const auto& t : texts) EXPECT_EQ(static_cast<const void*>(t.panel), static_cast<const void*>(t.shared)) << t.shared;
}

TEST(KorvixConstantsTest, DefaultPanelKeyOfAMonitor) {
  char key[64];
  KorvixConstants::FormatUserDefaultPanelKey(key, sizeof(key), 2);
  EXPECT_STREQ(key, "UserDefaultPanelID_2");
}

}  // namespace
