#include <gtest/gtest.h>

#include <set>

#include "CGlobalSetting.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelTestSwitches.h"

namespace {

PanelId P(unsigned x, unsigned y, unsigned z) { return MakePanelId(x, y, z); }

std::deque<CString> CodeTexts(std::initializer_list<int> codes) {
  std::deque<CString> out;
  for (int c : codes) {
    CString t;
    t.Format("%d", c);
    out.push_back(t);
  }
  return out;
}

// Presses a command n times and collects what each press opens (0 when it opens nothing).
std::vector<PanelId> Press(PanelCommandTable& table, int command, int times) {
  std::vector<PanelId> opened;
  for (int i = 0; i < times; ++i) {
    PanelId p = 0;
    opened.push_back(table.ResolveMenuCommand(command, p) ? p : 0);
  }
  return opened;
}

const int F3 = FunctionKeyGroupCommand(3);
const int F4 = FunctionKeyGroupCommand(4);
const int F9 = FunctionKeyGroupCommand(9);
const int F11 = FunctionKeyGroupCommand(11);
const int F12 = FunctionKeyGroupCommand(12);

TEST(PanelCommandTableTest, FunctionKeyCommandsFollowTheAcceleratorTable) {
  const int plain[] = {32845, 32852, 32859, 32866, 32873, 32880, 32887, 32894, 32901, 32908, 32915, 32922};
  for (int g = 1; g <= 12; ++g) EXPECT_EQ(FunctionKeyGroupCommand(g), plain[g - 1]);
}

TEST(PanelCommandTableTest, RepeatedKeyStepsThroughItsRotationAndWraps) {
  PanelCommandTable table(PanelTestAllSwitchesOn(false));
  table.SetRotationCodes({{"F3", CodeTexts({10301, 10302, 10303})}, {"F4", CodeTexts({10411, 10412})}});
  table.RebuildFunctionKeyPanels();
  PanelId p = 0;
  ASSERT_TRUE(table.ResolveMenuCommand(F4, p));
  EXPECT_EQ(Press(table, F3, 4), (std::vector<PanelId>{P(3, 1, 0), P(3, 1, 2), P(3, 1, 3), P(3, 1, 0)}));
  // Another key and back: F3 first reopens the page it left.
  ASSERT_TRUE(table.ResolveMenuCommand(F4, p));
  EXPECT_EQ(Press(table, F3, 2), (std::vector<PanelId>{P(3, 1, 0), P(3, 1, 2)}));
}

TEST(PanelCommandTableTest, ShiftF4OpensItsPageAndTheRotationContinuesFromThere) {
  PanelCommandTable table(PanelTestAllSwitchesOn(false));
  table.SetRotationCodes({{"F4", CodeTexts({10411, 10481, 10491})}, {"F3", CodeTexts({10301})}});
  table.RebuildFunctionKeyPanels();
  PanelId p = 0;
  ASSERT_TRUE(table.ResolveMenuCommand(32867, p));
  EXPECT_EQ(p, P(4, 8, 1));
  EXPECT_EQ(table.GetLastGroupCommand(), F4);
  EXPECT_EQ(Press(table, F4, 2), (std::vector<PanelId>{P(4, 9, 1), P(4, 1, 1)}));
  // A page outside the rotation: the next press starts at the first usable item.
  ASSERT_TRUE(table.ResolveMenuCommand(32868, p));  // Ctrl+F4, 4_1_1
  ASSERT_TRUE(table.SetCommandPanel(F4, P(4, 1, 2)));
  EXPECT_EQ(Press(table, F4, 1), (std::vector<PanelId>{P(4, 1, 1)}));
  // After another key F4 reopens what it showed last.
  ASSERT_TRUE(table.ResolveMenuCommand(32867, p));
  ASSERT_TRUE(table.ResolveMenuCommand(F3, p));
  EXPECT_EQ(Press(table, F4, 1), (std::vector<PanelId>{P(4, 8, 1)}));
}

TEST(PanelCommandTableTest, ExcludedOrDisabledItemsArePassedOver) {
  PanelCommandTable table(PanelTestAllSwitchesOn(false));
  table.SetRotationCodes({{"F11", CodeTexts({11101, 11191, 11192, 11102})}});
  table.RebuildFunctionKeyPanels();
  table.SetRotationPanelEnabled("F11", P(11, 9, 1), 0);
  table.SetRotationPanelIncluded("F11", P(11, 9, 2), 0);
  EXPECT_EQ(Press(table, F11, 3), (std::vector<PanelId>{P(11, 1, 1), P(11, 1, 4), P(11, 1, 1)}));
  table.SetRotationPanelEnabled("F11", P(11, 1, 1), 0);
  table.SetRotationPanelEnabled("F11", P(11, 1, 4), 0);
  EXPECT_EQ(Press(table, F11, 1), (std::vector<PanelId>{0}));
}

TEST(PanelCommandTableTest, KeysWhoseSwitchesAreOffOpenNothingEvenWithARotation) {
  PanelSwitches off = PanelTestAllSwitchesOn(false);
  off.afterHoursWebPanel = false;
  off.otrPage = off.hkOtrPage = off.foOtrPage = false;
  EXPECT_EQ(PanelCommandTable(off).FindPanelByQuickCode(10901), static_cast<PanelId>(-1));

  PanelCommandTable table(PanelTestAllSwitchesOn(false));
  table.SetRotationCodes({{"F9", CodeTexts({10901, 10902})}, {"F11", CodeTexts({11101})}});
  table.RebuildFunctionKeyPanels();
  ASSERT_NE(table.GetRotation(F9), nullptr);
  ASSERT_NE(table.GetRotation(F11), nullptr);
  table.SetSwitches(off);
  PanelId p = 0;
  EXPECT_FALSE(table.ResolveMenuCommand(F9, p));
  EXPECT_FALSE(table.ResolveMenuCommand(F11, p));
  table.RebuildSubCommands();
  EXPECT_FALSE(table.ResolveMenuCommand(32902, p));  // Shift+F9
  EXPECT_FALSE(table.ResolveMenuCommand(32999, p));
}

TEST(PanelCommandTableTest, GroupDefaultsAndSubCommandsFollowTheSwitches) {
  struct Case {
    const char* what;
    PanelSwitches s;
    int command;
    bool isDefault;
    PanelId expected;  // 0: no entry
  };
  PanelSwitches none;
  PanelSwitches qvOtr;
  qvOtr.qvStyle = qvOtr.otrPage = true;
  PanelSwitches fo;
  fo.foOtrPage = fo.futureBalPage = true;
  PanelSwitches hk;
  hk.hkOtrPage = true;
  hk.showBalance = true;
  PanelSwitches news;
  news.twRealNews = true;
  PanelSwitches trade;
  trade.stockTrade = 2;  // non-zero but not 1
  trade.futureTrade = 1;
  const Case cases[] = {
      {"F11 without order pages", none, F11, true, 0},
      {"F11 QV with OTR", qvOtr, F11, true, P(11, 1, 8)},
      {"F11 futures", fo, F11, true, P(11, 1, 4)},
      {"F11 HK", hk, F11, true, P(11, 4, 4)},
      {"F12 real news", news, F12, true, P(12, 1, 2)},
      {"F12 no real news", none, F12, true, 0},
      {"Shift+F12 without real news", none, 32923, false, P(12, 1, 3)},
      {"Shift+F12 real news, no finance news", news, 32923, false, 0},
      {"Shift+F11 futures balance", fo, 32916, false, P(11, 4, 1)},
      {"Ctrl+F11 futures", fo, 32917, false, P(11, 1, 4)},
      {"Shift+F11 HK balance", hk, 32916, false, P(11, 4, 4)},
      {"Alt+F11 without order pages", none, 32918, false, 0},
      {"Alt+F11 HK", hk, 32918, false, P(11, 3, 1)},
      {"seventh F11 command needs StockTrade 1", trade, 32921, false, 0},
      {"sixth F11 command", trade, 32920, false, P(11, 9, 3)},
      {"Ctrl+F1 REG", PanelTestAllSwitchesOn(false), 32847, false, P(1, 3, 1)},
      {"Alt+F9 needs HK", none, 32904, false, 0},
  };
  for (const Case& c : cases) {
    PanelCommandTable table(c.s);
    PanelId p = 0;
    bool found = c.isDefault ? table.GetGroupDefault(c.command, p) : table.GetSubCommand(c.command, p);
    EXPECT_EQ(found, c.expected != 0) << c.what;
    if (found) {
      EXPECT_EQ(p, c.expected) << c.what;
    }
  }
}

TEST(PanelCommandTableTest, F12WithoutRealNewsStartsAtTheFirstItemOfItsList) {
  PanelSwitches s = PanelTestAllSwitchesOn(false);
  s.twRealNews = false;
  PanelCommandTable table(s);
  table.SetRotationCodes({{"F12", CodeTexts({11212, 11213, 11215})}});
  table.RebuildFunctionKeyPanels();
  EXPECT_EQ(Press(table, F12, 2), (std::vector<PanelId>{P(12, 1, 3), P(12, 2, 1)}));
}

TEST(PanelCommandTableTest, QuickCodesDependOnTheirSwitches) {
  PanelSwitches none;
  PanelCommandTable off(none);
  PanelCommandTable on(PanelTestAllSwitchesOn(false));
  EXPECT_EQ(off.FindPanelByQuickCode(10140), static_cast<PanelId>(-1));
  EXPECT_EQ(on.FindPanelByQuickCode(10140), 0x630101u);
  EXPECT_EQ(on.FindPanelByQuickCode(10165), P(1, 2, 32));
  EXPECT_EQ(on.FindPanelByQuickCode(10192), P(3, 2, 2));
  EXPECT_EQ(on.FindPanelByQuickCode(10920), P(9, 3, 6));
  EXPECT_EQ(on.FindPanelByQuickCode(10943), P(9, 3, 8));
  EXPECT_EQ(on.FindPanelByQuickCode(11107), P(11, 1, 2));
  EXPECT_EQ(on.FindPanelByQuickCode(11114), static_cast<PanelId>(-1));
  EXPECT_EQ(off.FindPanelByQuickCode(11112), static_cast<PanelId>(-1));
  PanelCommandTable qv(PanelTestAllSwitchesOn(true));
  EXPECT_EQ(qv.FindPanelByQuickCode(11114), P(11, 1, 8));
  EXPECT_EQ(qv.FindPanelByQuickCode(11101), static_cast<PanelId>(-1));
  PanelSwitches hide = PanelTestAllSwitchesOn(false);
  hide.hideCustomerDetail = true;
  EXPECT_EQ(PanelCommandTable(hide).FindPanelByQuickCode(11113), static_cast<PanelId>(-1));

  CString code = "unchanged";
  EXPECT_TRUE(on.FindQuickCode(P(3, 1, 0), code));
  EXPECT_EQ(code, "10301");
  code = "unchanged";
  EXPECT_FALSE(on.FindQuickCode(P(9, 1, 13), code));
  EXPECT_EQ(code, "unchanged");
}

TEST(PanelCommandTableTest, EveryQuickCodeOpensOneCataloguePanelAndNoPanelHasTwoCodes) {
  PanelRegistry& registry = PanelRegistry::Instance();
  std::set<CString> allCodes;
  for (bool qv : {false, true}) {
    PanelCommandTable table(PanelTestAllSwitchesOn(qv));
    std::set<PanelId> seen;
    for (const auto& [code, panel] : table.GetQuickCodes()) {
      allCodes.insert(code);
      EXPECT_NE(registry.FindPanel(panel), nullptr) << code.GetString();
      EXPECT_TRUE(seen.insert(panel).second) << code.GetString();
      EXPECT_TRUE(IsQuickCodeInRange(atoi(code)));
    }
  }
  // The system's table holds 367 quick codes over both editions.
  EXPECT_EQ(allCodes.size(), 367u);
}

TEST(PanelCommandTableTest, TypedCodesMoveTheirKeysRotation) {
  PanelCommandTable table(PanelTestAllSwitchesOn(false));
  table.SetRotationCodes({{"F3", CodeTexts({10301, 10302, 10303})}});
  table.RebuildFunctionKeyPanels();
  EXPECT_TRUE(table.RememberTypedPanel("10303", P(3, 1, 3)));
  EXPECT_EQ(table.GetRotation(F3)->current, P(3, 1, 3));
  EXPECT_EQ(table.GetLastGroupCommand(), F3);
  EXPECT_FALSE(table.RememberTypedPanel("1234", P(3, 1, 2)));
  EXPECT_FALSE(table.RememberTypedPanel("19901", P(3, 1, 2)));
  EXPECT_EQ(table.GetRotation(F3)->current, P(3, 1, 3));
  EXPECT_EQ(Press(table, F3, 1), (std::vector<PanelId>{P(3, 1, 0)}));
  CString url = "x";
  EXPECT_FALSE(table.FindCommandURL("10301", url));
  EXPECT_EQ(url, "x");
}

TEST(PanelCommandTableTest, OrderPagesOfF11FollowLoginAndSwitches) {
  PanelSwitches s = PanelTestAllSwitchesOn(false);
  s.futuPreorder = 0;
  PanelCommandTable table(s);
  table.SetRotationCodes({{"F11", CodeTexts({11101, 11102})}});
  table.RebuildFunctionKeyPanels();
  table.RefreshOrderFunctionKeyPanels(false);
  std::deque<RotationItem> items;
  ASSERT_TRUE(table.GetF11Rotation(items));
  std::vector<PanelId> panels;
  for (const RotationItem& item : items) panels.push_back(item.panel);
  EXPECT_EQ(panels, (std::vector<PanelId>{P(11, 1, 1), P(11, 1, 4), P(11, 9, 3), P(11, 9, 6), P(11, 9, 2), P(11, 9, 1),
                                          P(11, 1, 18), P(11, 4, 6)}));
  EXPECT_EQ(items[2].enabled, 0);
  EXPECT_EQ(items[6].enabled, 1);
  // The combined pages are left out of the rotation unless the user included them.
  EXPECT_EQ(items[6].included, 0);
  EXPECT_EQ(items[4].included, 1);
  table.EnableOrderFunctionKeyPanels(true);
  ASSERT_TRUE(table.GetF11Rotation(items));
  EXPECT_EQ(items[2].enabled, 1);
  EXPECT_EQ(items[5].enabled, 1);
  table.EnableOrderFunctionKeyPanels(false);
  ASSERT_TRUE(table.GetF11Rotation(items));
  EXPECT_EQ(items[2].enabled, 0);
  EXPECT_EQ(items[5].enabled, 0);
  // Logged out, the rotation passes over the order pages.
  EXPECT_EQ(Press(table, F11, 4), (std::vector<PanelId>{P(11, 1, 1), P(11, 1, 4), P(11, 1, 1), P(11, 1, 4)}));
  // Without the trading switches a refresh takes the pages out again.
  PanelSwitches off = s;
  off.futureTrade = off.stockTrade = 0;
  off.foCombinPage = false;
  table.SetSwitches(off);
  table.RefreshOrderFunctionKeyPanels(true);
  ASSERT_TRUE(table.GetF11Rotation(items));
  EXPECT_EQ(items.size(), 2u);
}

TEST(PanelCommandTableTest, ProgramsTableRebuildsUnderTheCurrentGlobalSettings) {
  VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  const BOOL before = g.IsEnableAfterHoursWebPanel();
  PanelCommandTable& table = PanelCommandTable::Instance();
  g.EnableAfterHoursWebPanel(FALSE);
  table.RebuildQuickCodes();
  EXPECT_EQ(table.FindPanelByQuickCode(10901), static_cast<PanelId>(-1));
  EXPECT_FALSE(table.GetSwitches().afterHoursWebPanel);
  g.EnableAfterHoursWebPanel(TRUE);
  table.RebuildQuickCodes();
  EXPECT_EQ(table.FindPanelByQuickCode(10901), P(9, 1, 1));
  g.EnableAfterHoursWebPanel(before);
  table.RebuildQuickCodes();
}

TEST(PanelKeyTablesTest, SectorListsEndWithTheFullDeliverySector) {
  PanelCommandTable table{PanelSwitches()};
  std::deque<CString> names, codes;
  ASSERT_TRUE(table.GetSectorList(5, names, codes));
  ASSERT_EQ(codes.size(), 35u);
  ASSERT_EQ(names.size(), 35u);
  EXPECT_EQ(codes[0], "001");
  EXPECT_EQ(codes[1], "002");
  EXPECT_EQ(codes[33], "090");
  EXPECT_EQ(codes[34], "060");
  EXPECT_EQ(names[34], "全額");
  ASSERT_TRUE(table.GetSectorList(6, names, codes));
  ASSERT_EQ(codes.size(), 35u);
  EXPECT_EQ(codes[33], "190");
  EXPECT_EQ(codes[34], "160");
  EXPECT_FALSE(table.GetSectorList(7, names, codes));
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(codes.empty());
}

TEST(PanelKeyTablesTest, SectorNamesCodesAndPages) {
  PanelCommandTable table{PanelSwitches()};
  EXPECT_EQ(table.GetSectorName("083"), "不動產");
  EXPECT_EQ(table.GetSectorName("121"), "化工");
  EXPECT_EQ(table.GetSectorName("021"), "化學");
  EXPECT_EQ(table.GetSectorName("999"), "999");
  CString code = "x";
  EXPECT_TRUE(table.FindSectorCodeByName(6, "全額", code));
  EXPECT_EQ(code, "160");
  EXPECT_TRUE(table.FindSectorCodeByName(5, "化工", code));
  EXPECT_EQ(code, "");
  EXPECT_FALSE(table.FindSectorCodeByName(7, "全額", code));
  PanelId p = 12345;
  EXPECT_FALSE(table.FindSectorPanel("007", p));
  EXPECT_EQ(p, 12345u);
  EXPECT_TRUE(table.FindSectorPanel("132", p));
  EXPECT_EQ(p, P(1, 2, 32));
  EXPECT_EQ(table.GetSectorPanels().size(), 70u);
  // Each sector page is the catalogue row registered under the same code.
  for (const auto& [sector, panel] : table.GetSectorPanels()) {
    const PanelRegistration* row = PanelRegistry::Instance().FindPanel(panel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->code, sector);
  }
}

TEST(PanelKeyTablesTest, IndexAndWebPageKeys) {
  PanelCommandTable table{PanelSwitches()};
  EXPECT_EQ(table.GetIndexPanels().size(), 51u);
  EXPECT_EQ(table.GetWebPageKeys().size(), 75u);
  PanelId p = 0;
  EXPECT_TRUE(table.FindIndexPanel("^OCULT", p));
  EXPECT_EQ(p, P(1, 2, 32));
  EXPECT_FALSE(table.FindIndexPanel("^OTCI48", p));
  EXPECT_TRUE(table.FindWebPagePanel("010", p));
  EXPECT_EQ(p, P(9, 1, 11));
  EXPECT_TRUE(table.FindWebPagePanel("110", p));
  EXPECT_EQ(p, P(9, 2, 11));
  EXPECT_TRUE(table.FindWebPagePanel("416", p));
  EXPECT_EQ(p, P(9, 5, 17));
  EXPECT_TRUE(table.FindWebPagePanel("71", p));
  EXPECT_EQ(p, P(9, 7, 4));
  EXPECT_FALSE(table.FindWebPagePanel("112", p));
  for (const auto& [key, panel] : table.GetWebPageKeys()) EXPECT_NE(PanelRegistry::Instance().FindPanel(panel), nullptr);
}

}  // namespace
