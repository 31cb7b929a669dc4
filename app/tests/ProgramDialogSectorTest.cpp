// The sector group dialog over a data library holding sector indices of both markets, and the
// sector settings file it reads and writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CKorvixApp.h"
#include "CSectorSetupDlg.h"
#include "CVeskCommodityGroupRepository.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "KorvixAppTestSupport.h"
#include "KorvixUserConfiguration.h"
#include "KorvixDialogRun.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/TestUi.h"

namespace {

using Sector = CSectorSetupDlg;

class ProgramDialogSector : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::InstallUserConfiguration(PathIn("App"), "A123456789"));
    session.Start();
    // Every listed sector of the built-in group but two, and three OTC ones.
    std::vector<uint32_t> listed, otc;
    uint32_t serial = 0;
    for (const char* symbol : Sector::BuiltInSymbols(1)) {
      if (std::string(symbol) == "^IDX27" || std::string(symbol) == "^TBIO") continue;
      listed.push_back(AddSector(eMarketTSEI, symbol, ++serial));
    }
    for (const char* symbol : {"^OTCWEI", "^OTCI42", "^OTCI43"}) otc.push_back(AddSector(eMarketOTCI, symbol, ++serial));
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    groups->AddMarketGroup(eMarketTSEI, "TSEI", "集中")->AddCommodityIDs(static_cast<uint32_t>(listed.size()), listed.data());
    groups->AddMarketGroup(eMarketOTCI, "OTCI", "店頭")->AddCommodityIDs(static_cast<uint32_t>(otc.size()), otc.data());
    ::DeleteFile(Sector::SettingsPath());
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    session.Stop();
    TempDirTest::TearDown();
  }
  uint32_t AddSector(EMarketType type, const char* symbol, uint32_t serial) {
    const uint32_t id = static_cast<uint32_t>(type) | (serial << 16);
    // The name is the symbol without its mark, unique as the lists need.
    EXPECT_TRUE(session.Repo().AddCommodity(type, id, symbol, symbol + 1, symbol, "", 2, nullptr));
    return id;
  }
  INT_PTR Run(int market, const std::function<void(Sector&, HWND)>& user) {
    Sector dialog;
    dialog.SetMarketType(market);
    return KorvixTest::RunDialogActingOnce<Sector>(dialog, user);
  }
  static void Name(Sector& dialog, HWND hwnd, int tab, const char* name) {
    dialog.BeginNameEdit(tab);
    ::SetDlgItemText(hwnd, Sector::IDC_NAME_EDIT, name);
    dialog.EndNameEdit();
  }
  static void Press(HWND hwnd, UINT id) {
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, id)));
  }
  std::string File() const { return VeskTest::ReadFile(Sector::SettingsPath().GetString()); }

  CKorvixApp app;
  CDataLibSession session;
};

TEST_F(ProgramDialogSector, WithoutAFileEachMarketHasTheBuiltInGroupOfTheSectorsItKnows) {
  std::vector<CString> listedTabs, otcTabs;
  size_t listedShown = 0, otcShown = 0, available = 99;
  EXPECT_EQ(Run(5, [&](Sector& dlg, HWND) {
              listedTabs = dlg.GetTabTexts();
              listedShown = dlg.GetListNames(Sector::IDC_SELECTED).size();
              available = dlg.GetListNames(Sector::IDC_AVAILABLE).size();
              dlg.ShowMarket(2);
              otcTabs = dlg.GetTabTexts();
              otcShown = dlg.GetListNames(Sector::IDC_SELECTED).size();
              dlg.EndDialog(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(listedTabs, (std::vector<CString>{"群組1", "新增群組"}));
  EXPECT_EQ(listedShown, 20u);
  EXPECT_EQ(available, 0u);
  EXPECT_EQ(otcTabs, (std::vector<CString>{"群組1", "新增群組"}));
  EXPECT_EQ(otcShown, 3u);
  EXPECT_FALSE(::PathFileExists(Sector::SettingsPath()));  // cancel writes nothing
}

TEST_F(ProgramDialogSector, AFileWithoutSectionsShowsOnlyTheAddTabAskingForAName) {
  VeskTest::WriteFile(Sector::SettingsPath().GetString(), "\r\n");
  bool adding = false, editing = false;
  std::vector<CString> tabs, afterName;
  CString defaultName = "x";
  Run(1, [&](Sector& dlg, HWND hwnd) {
    tabs = dlg.GetTabTexts();
    adding = dlg.IsAddingGroup();
    editing = dlg.IsEditing();
    defaultName = dlg.GetDefaultName(1);
    ::SetDlgItemText(hwnd, Sector::IDC_NAME_EDIT, "短線");
    dlg.EndNameEdit();
    afterName = dlg.GetTabTexts();
    Press(hwnd, IDOK);
  });
  EXPECT_EQ(tabs, std::vector<CString>{"新增群組"});
  EXPECT_TRUE(adding);
  EXPECT_TRUE(editing);
  EXPECT_TRUE(defaultName.IsEmpty());
  EXPECT_EQ(afterName, (std::vector<CString>{"短線", "新增群組"}));
  // The group without sectors is written with an empty value and read back empty.
  EXPECT_NE(File().find("短線=\r\n"), std::string::npos);
  Sector again;
  ASSERT_EQ(again.GetGroups(1).size(), 1u);
  EXPECT_EQ(again.GetGroups(1)[0].strName, "短線");
  EXPECT_TRUE(again.GetGroups(1)[0].symbols.empty());
}

TEST_F(ProgramDialogSector, NamesTheFileCannotGiveBackAreRefusedAndTabsKeepTheFilesOrder) {
  VeskTest::WriteFile(Sector::SettingsPath().GetString(),
                      "[TSE]\r\n乙=^IDX11\r\n甲=^IDX12,^IDX13\r\n丙=\r\n[OTC]\r\n[Default]\r\nTSE=甲\r\nOTC=\r\n");
  std::vector<CString> tabs, afterRefusals;
  Run(1, [&](Sector& dlg, HWND hwnd) {
    tabs = dlg.GetTabTexts();
    for (const char* bad : {"a=b", "#x", "/x", "[x", "", "甲", "新增群組"}) Name(dlg, hwnd, 0, bad);
    afterRefusals = dlg.GetTabTexts();
    Name(dlg, hwnd, 1, "丁");  // renaming the default group keeps it the default
    Press(hwnd, IDOK);
  });
  EXPECT_EQ(tabs, (std::vector<CString>{"乙", "甲", "丙", "新增群組"}));
  EXPECT_EQ(afterRefusals, tabs);
  Sector again;
  ASSERT_EQ(again.GetGroups(1).size(), 3u);
  EXPECT_EQ(again.GetGroups(1)[1].strName, "丁");
  EXPECT_EQ(again.GetDefaultName(1), "丁");
  EXPECT_EQ(again.GetGroups(1)[1].symbols, (std::vector<CString>{"^IDX12", "^IDX13"}));
}

TEST_F(ProgramDialogSector, EightGroupsLeaveNoAddTabAndDeletingTheDefaultMakesTheFirstOneTheDefault) {
  std::string text = "[TSE]\r\n";
  for (int i = 1; i <= 8; ++i) text += "G" + std::to_string(i) + "=^IDX11\r\n";
  text += "[Default]\r\nTSE=G1\r\nOTC=\r\n";
  VeskTest::WriteFile(Sector::SettingsPath().GetString(), text);
  std::vector<CString> full, afterDelete;
  CString defaultAfter;
  Run(1, [&](Sector& dlg, HWND hwnd) {
    full = dlg.GetTabTexts();
    dlg.DeleteGroupAt(0);
    afterDelete = dlg.GetTabTexts();
    defaultAfter = dlg.GetDefaultName(1);
    Press(hwnd, IDCANCEL);
  });
  ASSERT_EQ(full.size(), 8u);
  EXPECT_EQ(full.back(), "G8");
  ASSERT_EQ(afterDelete.size(), 8u);
  EXPECT_EQ(afterDelete.front(), "G2");
  EXPECT_EQ(afterDelete.back(), "新增群組");
  EXPECT_EQ(defaultAfter, "G2");
}

// The lists go to the group that was shown: on a tab change, before a group to its left is deleted,
// and when the other market is shown; OK writes every group, the deleted default replaced by the
// first remaining group, and a group without sectors with an empty value.
TEST_F(ProgramDialogSector, EditedListsStayWithTheirGroupThroughTabMarketAndDeleteChanges) {
  VeskTest::WriteFile(Sector::SettingsPath().GetString(),
                      "[TSE]\r\nA=^IDX11\r\nB=^IDX12\r\nC=^IDX13\r\n[OTC]\r\nO=^OTCI42\r\n[Default]\r\nTSE=A\r\nOTC=O\r\n");
  int marketAfterSwitch = 0;
  ASSERT_EQ(Run(1, [&](Sector& dlg, HWND hwnd) {
    const auto addSector = [&](const char* name) {
      CListBox* available = static_cast<CListBox*>(dlg.GetDlgItem(Sector::IDC_AVAILABLE));
      available->SetSel(-1, FALSE);
      available->SetSel(available->FindStringExact(-1, name), TRUE);
      dlg.OnAdd();
    };
    dlg.SelectTab(2);  // C
    addSector("IDX14");
    dlg.SelectTab(1);  // B: C keeps its sector
    dlg.SelectTab(2);
    addSector("IDX15");
    dlg.DeleteGroupAt(0);  // A, the default, left of C
    dlg.SelectTab(0);      // B
    dlg.SetActiveList(Sector::IDC_SELECTED);
    static_cast<CListBox*>(dlg.GetDlgItem(Sector::IDC_SELECTED))->SetSel(0, TRUE);
    dlg.OnRemove();  // B without sectors
    Press(hwnd, Sector::IDC_OTC);
    marketAfterSwitch = dlg.GetMarket();
    addSector("OTCI43");
    Press(hwnd, IDOK);
  }), IDOK);
  EXPECT_EQ(marketAfterSwitch, 2);
  Sector again;
  ASSERT_EQ(again.GetGroups(1).size(), 2u);
  EXPECT_EQ(again.GetGroups(1)[0].strName, "B");
  EXPECT_TRUE(again.GetGroups(1)[0].symbols.empty());
  EXPECT_EQ(again.GetGroups(1)[1].symbols, (std::vector<CString>{"^IDX13", "^IDX14", "^IDX15"}));
  EXPECT_EQ(again.GetDefaultName(1), "B");
  ASSERT_EQ(again.GetGroups(2).size(), 1u);
  EXPECT_EQ(again.GetGroups(2)[0].symbols, (std::vector<CString>{"^OTCI42", "^OTCI43"}));
  EXPECT_NE(File().find("B=\r\n"), std::string::npos) << File();
}

TEST_F(ProgramDialogSector, TheListButtonsMoveSectorsAndTheDefaultLoadsTheBuiltInList) {
  VeskTest::WriteFile(Sector::SettingsPath().GetString(), "[TSE]\r\nA=^IDX11,^IDX12,^IDX13\r\n[Default]\r\nTSE=A\r\n");
  std::vector<CString> afterUp, afterDown, afterAdd, loaded;
  Run(1, [&](Sector& dlg, HWND hwnd) {
    CListBox* selected = static_cast<CListBox*>(dlg.GetDlgItem(Sector::IDC_SELECTED));
    dlg.SetActiveList(Sector::IDC_SELECTED);
    selected->SetSel(0, TRUE);
    dlg.OnMoveUp();  // the first entry does not move
    selected->SetSel(0, FALSE);
    selected->SetSel(2, TRUE);
    dlg.OnMoveUp();
    afterUp = dlg.GetListNames(Sector::IDC_SELECTED);
    selected->SetSel(1, FALSE);
    selected->SetSel(2, TRUE);
    dlg.OnMoveDown();  // the last entry does not move
    afterDown = dlg.GetListNames(Sector::IDC_SELECTED);
    CListBox* available = static_cast<CListBox*>(dlg.GetDlgItem(Sector::IDC_AVAILABLE));
    available->SetSel(0, TRUE);
    dlg.OnAdd();
    afterAdd = dlg.GetListNames(Sector::IDC_SELECTED);
    dlg.OnLoadDefault();
    loaded = dlg.GetListNames(Sector::IDC_SELECTED);
    Press(hwnd, IDCANCEL);
  });
  EXPECT_EQ(afterUp, (std::vector<CString>{"IDX11", "IDX13", "IDX12"}));
  EXPECT_EQ(afterDown, afterUp);
  ASSERT_EQ(afterAdd.size(), 4u);
  EXPECT_EQ(afterAdd.back(), "TSEWEI");
  ASSERT_EQ(loaded.size(), 20u);
  EXPECT_EQ(loaded.front(), "TSEWEI");
  EXPECT_EQ(loaded[2], "IDX11");
}

}  // namespace
