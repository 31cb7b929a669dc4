#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "CGlobalSetting.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "CVeskSetting.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelTestSwitches.h"
#include "PanelSettingsLoader.h"
#include "TestSupport.h"

namespace {

TEST(IsQuickCodeEnabledTest, FollowsTheBrokerSwitches) {
  struct Case {
    const char* what;
    unsigned code;
    bool PanelSwitches::*flag;  // the switch turned off (null: none)
    int PanelSwitches::*value;  // or the value set to 0
    bool expected;
  };
  using S = PanelSwitches;
  const Case cases[] = {
      {"odd lots", 10140, &S::twOddPanel, nullptr, false},
      {"odd lots OTC", 10199, &S::twOddPanel, nullptr, false},
      {"foreign futures", 10691, &S::gftPanel, nullptr, false},
      {"after-hours futures", 10633, &S::twf2Panel, nullptr, false},
      {"group 09 web page", 10955, &S::afterHoursWebPanel, nullptr, false},
      {"emerging board", 10176, &S::regPanel, nullptr, false},
      {"HK ranking", 10250, &S::hkPanel, nullptr, false},
      {"HK news", 11214, &S::hkPanel, nullptr, false},
      {"SH web page", 10984, &S::shPanel, nullptr, false},
      {"SZ ranking", 10281, &S::szPanel, nullptr, false},
      {"SZ constituents", 10385, &S::szPanel, nullptr, false},
      {"stock reports", 11101, &S::otrPage, nullptr, false},
      {"stock balance", 11107, &S::twBalPage, nullptr, false},
      {"HK reports", 11106, &S::hkOtrPage, nullptr, false},
      {"HK balance", 11111, &S::hkBalPage, nullptr, false},
      {"futures reports", 11104, &S::foOtrPage, nullptr, false},
      {"futures balance", 11108, &S::futureBalPage, nullptr, false},
      {"option balance", 11109, &S::optionBalPage, nullptr, false},
      {"combined option balance", 11110, &S::dOptionBalPage, nullptr, false},
      {"combined pages", 11126, &S::foCombinPage, nullptr, false},
      {"pre-orders", 11194, nullptr, &S::futuPreorder, false},
      {"combined query", 11123, nullptr, &S::fortmc, false},
      {"futures orders", 11195, nullptr, &S::futureTrade, false},
      {"sub-accounts", 11121, &S::subAccount, nullptr, false},
      {"real-time news", 11212, &S::twRealNews, nullptr, false},
      {"finance news", 11213, &S::twFinanceNews, nullptr, false},
      {"invest report", 10371, &S::investReport, nullptr, false},
      {"smart selection", 10372, &S::smartSelectStock, nullptr, false},
      {"switch of another page", 10371, &S::smartSelectStock, nullptr, true},
      {"unconditional page", 10301, nullptr, nullptr, true},
      {"code no table knows", 10888, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    PanelSwitches s = PanelTestAllSwitchesOn(false);
    EXPECT_TRUE(IsQuickCodeEnabled(c.code, s)) << c.what;
    if (c.flag) s.*(c.flag) = false;
    if (c.value) s.*(c.value) = 0;
    EXPECT_EQ(IsQuickCodeEnabled(c.code, s), c.expected) << c.what;
  }
  // Rules of more than one switch.
  PanelSwitches s = PanelTestAllSwitchesOn(false);
  s.otrPage = s.hkOtrPage = false;
  EXPECT_TRUE(IsQuickCodeEnabled(11112, s));
  s.foOtrPage = false;
  EXPECT_FALSE(IsQuickCodeEnabled(11112, s));
  EXPECT_FALSE(IsQuickCodeEnabled(11113, s));
  s = PanelTestAllSwitchesOn(false);
  s.hideCustomerDetail = true;
  EXPECT_FALSE(IsQuickCodeEnabled(11113, s));
  EXPECT_TRUE(IsQuickCodeEnabled(11112, s));
}

TEST(IsQuickCodeEnabledTest, ReadsTheGlobalSettings) {
  VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  const BOOL before = g.IsEnableHKPanel();
  g.EnableHKPanel(FALSE);
  EXPECT_FALSE(IsQuickCodeEnabled(10181));
  g.EnableHKPanel(TRUE);
  EXPECT_TRUE(IsQuickCodeEnabled(10181));
  g.EnableHKPanel(before);
}

// A public configuration folder of the test's own.
class PanelSettingsFileTest : public VeskTest::ConfigFolderTest {
 protected:
  void SetUp() override {
    ConfigFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseConfigFolder("T2"));
  }
  void WriteEtc(const std::string& name, const std::string& text) { VeskTest::WriteFile(PathIn("App/etc/" + name), text); }
  static std::vector<int> RotationPanels(const PanelCommandTable& table, int group) {
    std::vector<int> out;
    if (const PanelRotation* r = table.GetRotation(FunctionKeyGroupCommand(group)))
      for (const RotationItem& item : r->items) out.push_back(static_cast<int>(item.panel));
    return out;
  }
};

TEST_F(PanelSettingsFileTest, PanelSettingsFillThePageTablesInFileOrder) {
  WriteEtc("PanelSetting.ini",
           "[101]\nName=報價\n10102=報價,上市,食品\n10101=報價,上市,水泥\n10050=out of range\n10103=\nNote=x\n"
           "[102]\n10201=排行,成交量\n[103]\nName=選股\n10301=選股,自選股\n[199]\n19901=x,y\n");
  WriteEtc("PanelSetting_QV.ini", "[101]\nName=券商\n10101=券商,水泥\n");
  PanelRegistry registry;
  ASSERT_TRUE(LoadPanelSettings(registry, false));
  ASSERT_EQ(registry.GetPageCount(), 4u);
  EXPECT_EQ(registry.GetPage(0)->quickCode, 10102);
  EXPECT_EQ(registry.GetPage(1)->quickCode, 10101);
  EXPECT_EQ(registry.GetPage(3)->quickCode, 10301);
  EXPECT_EQ(registry.GetPageText(10201), "排行,成交量");
  EXPECT_EQ(registry.GetPageText(10103), "");
  ASSERT_EQ(registry.GetPageGroups().size(), 2u);
  EXPECT_EQ(registry.GetPageGroups()[0].name, "報價");
  EXPECT_EQ(registry.GetPageGroups()[0].firstQuickCode, 10102);
  EXPECT_EQ(registry.GetPageGroups()[1].firstQuickCode, 10301);
  std::deque<PanelPageItem> siblings;
  ASSERT_TRUE(registry.GetCodeList(10101, siblings));
  EXPECT_EQ(siblings.size(), 2u);
  // The tool bar was loaded too (no user file: the default list).
  EXPECT_FALSE(registry.GetToolBarItems().empty());

  PanelRegistry qv;
  ASSERT_TRUE(LoadPanelSettings(qv, true));
  ASSERT_EQ(qv.GetPageCount(), 1u);
  EXPECT_EQ(qv.GetPageText(10101), "券商,水泥");
}

TEST_F(PanelSettingsFileTest, MissingPanelSettingsFillNothing) {
  PanelRegistry registry;
  EXPECT_FALSE(LoadPanelSettings(registry, false));
  EXPECT_EQ(registry.GetPageCount(), 0u);
  EXPECT_TRUE(registry.GetToolBarItems().empty());
}

TEST_F(PanelSettingsFileTest, HotKeySettingsFillTheRotations) {
  WriteEtc("HotKeySetting.ini",
           "[F3]\nLoop=10301, 10302,abc,99999,10303\nLoop_QV=\n"
           "[F4]\nLoop=10411\nLoop_QV=10481,10491\n"
           "[F11]\nLoop=11101,11191,11107,11102\n");
  PanelSwitches s = PanelTestAllSwitchesOn(false);
  s.twBalPage = false;  // 11107 is not allowed
  s.foOtrPage = false;  // nor 11102
  PanelCommandTable table(s);
  ASSERT_TRUE(LoadHotKeySettings(table));
  EXPECT_EQ(RotationPanels(table, 3), (std::vector<int>{0x103, 0x20103, 0x30103}));
  EXPECT_EQ(RotationPanels(table, 4), (std::vector<int>{0x10104}));
  EXPECT_EQ(RotationPanels(table, 11), (std::vector<int>{0x1010B, 0x1090B}));
  EXPECT_EQ(table.GetRotationCodes().at("F11").size(), 2u);
  EXPECT_EQ(table.GetRotation(FunctionKeyGroupCommand(4))->current, 0x10104u);

  // The broker edition reads Loop_QV first and falls back on Loop when it is empty.
  PanelCommandTable qv(PanelTestAllSwitchesOn(true));
  ASSERT_TRUE(LoadHotKeySettings(qv));
  EXPECT_EQ(RotationPanels(qv, 4), (std::vector<int>{0x10804, 0x10904}));
  EXPECT_EQ(RotationPanels(qv, 3), (std::vector<int>{0x103, 0x20103, 0x30103}));
}

TEST_F(PanelSettingsFileTest, MissingHotKeySettingsLeaveTheRotationsEmpty) {
  PanelCommandTable table(PanelTestAllSwitchesOn(false));
  EXPECT_FALSE(LoadHotKeySettings(table));
  EXPECT_EQ(table.GetRotation(FunctionKeyGroupCommand(3)), nullptr);
}

TEST_F(PanelSettingsFileTest, ToolBarDropsPagesOfSwitchesThatAreOff) {
  CString path;
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(path, "ToolBarMenu.ini"));
  VeskTest::WriteFile(path.str(), "10301\n10929\n");
  VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  const BOOL before = g.IsEnableAfterHoursWebPanel();
  PanelRegistry registry;
  g.EnableAfterHoursWebPanel(FALSE);
  registry.LoadToolBarMenu();
  EXPECT_EQ(registry.GetToolBarItems().size(), 1u);
  g.EnableAfterHoursWebPanel(TRUE);
  registry.LoadToolBarMenu();
  EXPECT_EQ(registry.GetToolBarItems().size(), 2u);
  g.EnableAfterHoursWebPanel(before);
}

// The installation's own files: every page and every rotation entry names a page of the
// quick-code table, and each file loads.
TEST(ShippedPanelSettingsTest, DefaultFilesNameOnlyKnownPages) {
  const std::string etc = VeskTest::SourceDir() + "/resources/etc/";
  for (bool qv : {false, true}) {
    PanelCommandTable table(PanelTestAllSwitchesOn(qv));
    CVeskSetting panels;
    ASSERT_TRUE(panels.LoadFileByFileOrder((etc + (qv ? "PanelSetting_QV.ini" : "PanelSetting.ini")).c_str()));
    size_t pages = 0;
    for (int g = 1; g <= 12; ++g) {
      CString section;
      section.Format("1%02d", g);
      EXPECT_STRNE(panels.QueryString(section, "Name", ""), "") << section.GetString();
      std::vector<const char*> keys(panels.GetKeyListCount(section));
      const uint32_t n = panels.GetKeyListByFileOrder(section, keys.data(), static_cast<uint32_t>(keys.size()));
      for (uint32_t i = 0; i < n; ++i) {
        if (CString(keys[i]) == "Name") continue;
        ++pages;
        const int code = atoi(keys[i]);
        EXPECT_EQ(code / 100, 100 + g) << keys[i];
        EXPECT_NE(table.FindPanelByQuickCode(code), static_cast<PanelId>(-1)) << keys[i];
        CString menu, submenu, item;
        EXPECT_TRUE(SplitPageText(panels.QueryString(section, keys[i], ""), menu, submenu, item)) << keys[i];
      }
    }
    EXPECT_EQ(pages, table.GetQuickCodes().size());
    CVeskSetting hotKeys;
    ASSERT_TRUE(hotKeys.LoadFile((etc + "HotKeySetting.ini").c_str()));
    for (int g = 1; g <= 12; ++g) {
      CString section;
      section.Format("F%d", g);
      CString list = hotKeys.QueryString(section, qv ? "Loop_QV" : "Loop", "");
      if (list.IsEmpty()) list = hotKeys.QueryString(section, "Loop", "");
      ASSERT_FALSE(list.IsEmpty()) << section.GetString();
      int start = 0;
      for (CString code = list.Tokenize(",", start); !code.IsEmpty(); code = list.Tokenize(",", start))
        EXPECT_NE(table.FindPanelByQuickCode(atoi(code)), static_cast<PanelId>(-1)) << code.GetString();
    }
  }
}

}  // namespace
