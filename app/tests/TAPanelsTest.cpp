// The technical-analysis panels 4_9_1 and 7_4_1 in the main frame: the first commodity each shows
// (after creation and the pane-state restore, never inside WM_CREATE), the index panel's page-
// through list and Alt+Z, the go-to-7_4_1 message and the stored dividend switch.
#include <gtest/gtest.h>

#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixTAPanel.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixTAPanels.h"
#include "PanelRegistry.h"
#include "TAPanelSettings.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class TAPanels : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    VeskConfig::CUserSetting::Instance().ResetToStart();
    ASSERT_NO_FATAL_FAILURE(QuotePanelFixture::SetUp());
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    global.SetLastCommodityIDList({});
    global.SetLastTWIndexCommodityID(0xFFFFFFFFu);
    global.SetLastCommodityID(Id("2330"), eMarketTSE);
  }
  void TearDown() override {
    QuotePanelFixture::TearDown();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    VeskConfig::CGlobalSetting::Instance().SetLastTWIndexCommodityID(0xFFFFFFFFu);
  }
  // The market's list of commodities, as the data library's market group holds it.
  void MarketGroup(EMarketType market, std::initializer_list<const char*> symbols) {
    CVeskCommodityGroup* group =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(market, "M", "M");
    ASSERT_NE(group, nullptr);
    for (const char* symbol : symbols) group->Add(Id(symbol));
  }
  // Opens the panel as the frame does but stops before the first-show timer has run.
  template <class T>
  T* OpenWithoutTimers(PanelId id) {
    frame->OpenPanel(AFX_IDW_PANE_FIRST, id, nullptr);
    return dynamic_cast<T*>(Shown());
  }
  bool AltZ(std::initializer_list<UINT> modifiers = {}) {
    CKorvixBaseView* view = Shown();
    if (!view) return false;
    for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, true);
    Platform::PumpUntilIdle();
    MSG msg{view->GetSafeHwnd(), WM_SYSCHAR, 'z', 0, 0, {0, 0}};
    const bool taken = view->PreTranslateMessage(&msg) != FALSE;
    for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, false);
    Platform::PumpUntilIdle();
    return taken;
  }
};

TEST_F(TAPanels, BothPanelsHaveTheirOwnClassesInTheRegistry) {
  for (PanelId id : {CKorvix_4_9_1_Panel::kPanelId, CKorvix_7_TA_1_Panel::kPanelId})
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(id)) << std::hex << id;
  EXPECT_EQ(PanelRegistry::Instance().GetViewClass(0x10407), RUNTIME_CLASS(CKorvix_7_TA_1_Panel));
  EXPECT_EQ(PanelRegistry::Instance().GetViewClass(0x10904), RUNTIME_CLASS(CKorvix_4_9_1_Panel));
}

TEST_F(TAPanels, TheTAPanelShowsItsFirstCommodityOnlyAfterCreationAndRestore) {
  frame->GetParamMap()->AddInteger("CommodityID", static_cast<int32_t>(Id("1102")));
  auto* panel = OpenWithoutTimers<CKorvix_7_TA_1_Panel>(CKorvix_7_TA_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetFirstCommodity(), Id("1102"));
  EXPECT_EQ(panel->GetTACommodity(), 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetMainWnd().GetRegisterCommodity(), 0xFFFFFFFFu);
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(panel->GetTACommodity(), Id("1102"));
  EXPECT_EQ(panel->GetMainWnd().GetRegisterCommodity(), Id("1102"));
}

TEST_F(TAPanels, WithoutAHandedOverCommodityTheLastOneAndTheStoredDividendSwitch) {
  VeskConfig::CUserSetting::Instance().SetInt(1, "TARecover", TAPanelSettings::kSection);
  auto* panel = OpenAs<CKorvix_7_TA_1_Panel>(CKorvix_7_TA_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTACommodity(), Id("2330"));
  EXPECT_EQ(panel->GetRecoverValue(), 1);
  EXPECT_TRUE(panel->GetMainWnd().GetRecoveryDividend());
}

TEST_F(TAPanels, TheIndexPanelStartsOnTheFirstListedIndexOfSectorGroupZero) {
  AddSector(eMarketTSEI, "IX0", "指數", {"IX01", "IX02"});
  MarketGroup(eMarketTSEI, {"IX01", "IX02", "TSE"});
  auto* panel = OpenWithoutTimers<CKorvix_4_9_1_Panel>(CKorvix_4_9_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTACommodity(), 0xFFFFFFFFu);
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(panel->GetTACommodity(), Id("IX01"));
  // The arrow keys page through the listed indices.
  EXPECT_EQ(panel->OnPanelKey(13), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("IX02"));
  EXPECT_EQ(panel->OnPanelKey(13), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("TSE"));
  // The index shown is remembered for the next opening.
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastTWIndexCommodityID(), panel->GetTACommodity());
}

TEST_F(TAPanels, TheIndexPanelWithAnEmptySectorGroupShowsNothing) {
  auto* panel = OpenAs<CKorvix_4_9_1_Panel>(CKorvix_4_9_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(VeskDataLib::GetSectorGroupCommodityIDCount(eMarketTSEI, 0), 0u);
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(panel->GetTACommodity(), 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetMainWnd().GetRegisterCommodity(), 0xFFFFFFFFu);
  // Alt+Z has nothing to step from; the key is still the panel's.
  EXPECT_TRUE(AltZ());
  EXPECT_EQ(panel->GetTACommodity(), 0xFFFFFFFFu);
}

TEST_F(TAPanels, AltZStepsFromTheLastIndexMarketToTheListedIndicesAndLeavesStocksAlone) {
  session.Add(eMarketOTCNTWI, "ONT1");
  MarketGroup(eMarketTSEI, {"TSE"});
  MarketGroup(eMarketOTCI, {"OTC"});
  MarketGroup(eMarketOTCNTWI, {"ONT1"});
  VeskConfig::CGlobalSetting::Instance().SetLastTWIndexCommodityID(Id("ONT1"));
  auto* panel = OpenAs<CKorvix_4_9_1_Panel>(CKorvix_4_9_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetTACommodity(), Id("ONT1"));
  // With Shift or Ctrl the key is not the panel's.
  EXPECT_FALSE(AltZ({VK_SHIFT}));
  EXPECT_FALSE(AltZ({VK_CONTROL}));
  EXPECT_EQ(panel->GetTACommodity(), Id("ONT1"));
  EXPECT_TRUE(AltZ());
  EXPECT_EQ(panel->GetTACommodity(), Id("TSE"));
  EXPECT_TRUE(AltZ());
  EXPECT_EQ(panel->GetTACommodity(), Id("OTC"));
  // A listed stock typed in: Alt+Z is consumed and changes nothing.
  CString typed = "2303";
  ASSERT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_TRUE(AltZ());
  EXPECT_EQ(panel->GetTACommodity(), Id("2303"));
}

TEST_F(TAPanels, TheIndexPanelOpensTheTAPanelInItsPane) {
  session.Add(eMarketOTCNTWI, "ONT1");
  VeskConfig::CGlobalSetting::Instance().SetLastTWIndexCommodityID(Id("ONT1"));
  auto* panel = OpenAs<CKorvix_4_9_1_Panel>(CKorvix_4_9_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_TA_OPEN_TA_PANEL, 0, 0);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(ShownPanelId(), CKorvix_7_TA_1_Panel::kPanelId);
  // The index shown last is the last commodity the TA panel takes.
  auto* ta = dynamic_cast<CKorvix_7_TA_1_Panel*>(Shown());
  ASSERT_NE(ta, nullptr);
  EXPECT_EQ(ta->GetTACommodity(), Id("ONT1"));
}

}  // namespace
