// The quote panels in the program's frame: the sector quotation panels, the ranking panels, the
// group and special quote panels and what their kinds share (the report skeleton: menu, display
// type, page indicator, keys), opened through the panel registry over a small market in the data
// library, with the frame's pane history and function keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixHKRankPanel.h"
#include "CKorvixMainFrame.h"
#include "CKorvixRankQuotaReport.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "VeskDataHolder.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "KorvixGroupQuotePanels.h"
#include "KorvixQuotePanelClasses.h"
#include "KorvixPanelInputFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixWebInfoPanels.h"
#include "KorvixRankingPanels.h"
#include "KorvixSectorQuotePanels.h"
#include "KorvixSpecialQuotePanels.h"
#include "PanelCatalogue.h"
#include "PanelCommandTable.h"
#include "PanelGroupTabs.h"
#include "PanelRegistry.h"
#include "ReportPanelSkeleton.h"
#include "VeskDataInterface.h"
#include "VeskDataMsgHandler.h"
#include "PanelViewMessages.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::QuotePanelFixture;

using KorvixTest::PanelMenuItem;

using KorvixTest::FindMenuItem;

const PanelMenuItem* QuotePanelsFindId(const std::vector<PanelMenuItem>& items, UINT id) {
  for (const PanelMenuItem& item : items)
    if (item.id == id && !(item.state & MF_POPUP)) return &item;
  return nullptr;
}

class QuotePanelsTest : public KorvixTest::PanelInputFixture<QuotePanelFixture> {
 protected:
  PanelId F1Target() const {
    const PanelRotation* rotation = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(1));
    return rotation ? rotation->current : 0;
  }
  // What the status bar's message cell shows now.
  Platform::Recording PaintedStatusBar() {
    Platform::ResetRecording(Shown()->GetSafeHwnd());
    Shown()->RedrawStatusBar(CKorvixBaseView::kPartAll);
    return Platform::GetRecording(Shown()->GetSafeHwnd());
  }
  // A sector of the listed market with `count` made-up stocks.
  void AddLargeSector(const char* code, int count) {
    std::vector<std::string> symbols;
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t position = 0;
    CVeskCommodityGroup* group = groups->AddSectorGroup(code, eMarketTSE, &position, "電子零組件業");
    for (int i = 0; i < count; ++i) {
      const std::string symbol = std::to_string(6000 + i);
      CVeskCommodity* stock = session.Add(eMarketTSE, symbol.c_str());
      stock->SetProperty(eCPSector, static_cast<LONG>(position));
      group->Add(stock->GetCommodityID());
    }
  }
};

// ---- the panels in the program ----

using QuotePanelsInProgram = QuotePanelsTest;

TEST_F(QuotePanelsInProgram, EveryNumberedQuotePanelIsInTheProgramAndAnswersItsCatalogueRow) {
  size_t classCount = 0;
  CRuntimeClass* const* classes = GetQuotePanelClasses(classCount);
  // That every row has its class is PanelCatalogueInProgram's; here each class answers its row.
  ASSERT_GT(classCount, 0u);
  for (size_t c = 0; c < classCount; ++c) {
    const PanelCatalogueRow* row = KorvixTest::CatalogueRowOf(classes[c]);
    ASSERT_NE(row, nullptr) << classes[c]->m_lpszClassName << " names no catalogue row";
    SCOPED_TRACE(row->code);
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(row->id));
    EXPECT_EQ(PanelRegistry::Instance().GetViewClass(row->id), classes[c]);
    Open(row->id);
    EXPECT_EQ(ShownPanelId(), row->id);
  }
}

// ---- sector quotation panels ----

using QuotationPanel = QuotePanelsTest;

TEST_F(QuotationPanel, ASectorPanelListsItsSectorLiveUnderItsTitleAndTabs) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 5);
  EXPECT_EQ(panel->GetSectorCode(), "002");
  EXPECT_EQ(panel->GetCounterpartCode(), "102");
  EXPECT_EQ(panel->GetTitleText(), "《集中市場》食品工業 ( 002 )");
  const std::vector<UINT> food = {Id("1201"), Id("1210"), Id("1215"), Id("1216")};
  EXPECT_EQ(panel->GetReport().GetShownList(), food);
  EXPECT_TRUE(panel->GetReport().GetStyle() & WS_VISIBLE) << "the first tick of the timer shows the report";

  // The layout: a 30-pixel title bar, a 20-pixel tab strip, the report below.
  CRect client, title, tabs, report;
  panel->GetClientRect(&client);
  panel->GetTitleBar().GetWindowRect(&title);
  panel->GetTabCtrl().GetWindowRect(&tabs);
  panel->GetReport().GetWindowRect(&report);
  panel->ScreenToClient(&title);
  panel->ScreenToClient(&tabs);
  panel->ScreenToClient(&report);
  EXPECT_EQ(title, CRect(0, 0, client.Width(), 30));
  EXPECT_EQ(tabs, CRect(0, 30, client.Width(), 50));
  EXPECT_EQ(report, CRect(0, 50, client.Width(), client.Height()));
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemSel(), 1);
  EXPECT_EQ(panel->GetSectorNames().back(), PanelCommandTable::Instance().GetSectorName("060"));

  // A trade of a listed food stock reaches its row.
  Trade(Id("1210"), 4550, 12);
  EXPECT_TRUE(panel->GetReport().IsUpdated(Id("1210")));
  panel->GetReport().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(panel->GetReport().GetSafeHwnd()).FindText("45.50"), nullptr);
}

// Every sector and odd-lot panel follows its market's index as the panel commodity.
TEST_F(QuotationPanel, EverySectorAndOddLotPanelFollowsItsMarketsIndex) {
  AddMarketIndexes();
  const uint32_t listedIndex = Id("^TSE"), otcIndex = Id("^OTC");
  for (int z = 1; z <= 35; ++z) {
    SCOPED_TRACE(z);
    EXPECT_EQ(Open(MakePanelId(1, 1, z))->GetCommodityId(), listedIndex);
    EXPECT_EQ(Open(MakePanelId(1, 2, z))->GetCommodityId(), otcIndex);
  }
  EXPECT_EQ(Open(CKorvix_1_1_99_Panel::kPanelId)->GetCommodityId(), listedIndex);
  EXPECT_EQ(Open(CKorvix_1_2_99_Panel::kPanelId)->GetCommodityId(), otcIndex);
  // A sector switched in place and a focused commodity leave one subscription of the index,
  // which ends with the panel.
  auto* oddLot = OpenAs<CKorvixQuotationPanelEx>(CKorvix_1_1_99_Panel::kPanelId);
  ASSERT_NE(oddLot, nullptr);
  oddLot->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0);
  oddLot->FocusCommodity(Id("1216"));
  auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  const auto group = static_cast<VeskDataGroup::EDataGroupType>(3);
  EXPECT_EQ(handler->GetRegistrationCount(listedIndex, group), 1u);
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0, nullptr), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(handler->GetRegistrationCount(listedIndex, group), 0u);
  EXPECT_EQ(handler->GetRegistrationCount(otcIndex, group), 0u);
}

TEST_F(QuotationPanel, TheFullDeliverySectorsUseTheLastGroupOfTheirMarketAndStandLast) {
  auto* listed = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_33_Panel::kPanelId);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->GetSectorIndex(), static_cast<int>(VeskDataLib::GetSectorGroupCount(5)) - 1);
  EXPECT_EQ(listed->GetCurrentTab(), static_cast<int>(listed->GetSectorNames().size()) - 1);
  EXPECT_EQ(listed->GetReport().GetShownList(), std::vector<UINT>{Id("1409")});
  auto* otc = OpenAs<CKorvixQuotationPanel>(CKorvix_1_2_30_Panel::kPanelId);
  ASSERT_NE(otc, nullptr);
  EXPECT_EQ(otc->GetSectorIndex(), static_cast<int>(VeskDataLib::GetSectorGroupCount(6)) - 1);
  EXPECT_EQ(otc->GetCurrentTab(), static_cast<int>(otc->GetSectorNames().size()) - 1);
  EXPECT_EQ(otc->GetReport().GetShownList(), std::vector<UINT>{Id("5906")});
}

TEST_F(QuotationPanel, TheSectorKeysWrapAroundTheTabsAndRetargetF1) {
  Open(CKorvix_1_1_33_Panel::kPanelId);
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(ShownPanelId(), 0x10101u) << "'/' on the last tab opens the first sector";
  EXPECT_EQ(F1Target(), 0x10101u);
  EXPECT_TRUE(Char('<'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_33_Panel::kPanelId) << "'<' on the first tab opens the last";
  EXPECT_TRUE(Char('>'));
  EXPECT_EQ(ShownPanelId(), 0x10101u);
  EXPECT_TRUE(Char('>'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_2_Panel::kPanelId);
}

TEST_F(QuotationPanel, TheOtherMarketOpensOnlyWithANamesakeOnceWithin500Ms) {
  // 水泥工業 has no OTC namesake: one market button, and Alt+Z does nothing.
  auto* cement = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_1_Panel::kPanelId);
  ASSERT_NE(cement, nullptr);
  EXPECT_FALSE(cement->GetTitleBar().GetButtonRect(1).IsRectEmpty());
  EXPECT_TRUE(cement->GetTitleBar().GetButtonRect(2).IsRectEmpty());
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_1_Panel::kPanelId);

  // 食品工業: the OTC button opens 1_2_1 and makes it F1's panel.
  Open(CKorvix_1_1_2_Panel::kPanelId);
  Shown()->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_1_Panel::kPanelId);
  EXPECT_EQ(F1Target(), CKorvix_1_2_1_Panel::kPanelId);
  Shown()->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_1_Panel::kPanelId) << "the own market's button does nothing";

  // Alt+Shift+Z and Alt+Ctrl+Z are not the switch; two Alt+Z within 500 ms switch once.
  Platform::AdvanceClockAndPump(clock, 600);
  EXPECT_FALSE(SysChar('Z', {VK_SHIFT}));
  EXPECT_FALSE(SysChar('Z', {VK_CONTROL}));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_1_Panel::kPanelId);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_2_Panel::kPanelId);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_2_Panel::kPanelId) << "a second Alt+Z within 500 ms";
  Platform::AdvanceClockAndPump(clock, 400);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_1_Panel::kPanelId);
}

TEST_F(QuotationPanel, FocusCommodityTakesOnlyTaiwanCommoditiesOfTheGroupTW) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const uint32_t oddLot = session.Add(eMarketTSE_ODD, "1216O")->GetCommodityID();
  const uint32_t otcOddLot = session.Add(eMarketOTC_ODD, "1264O")->GetCommodityID();
  const uint32_t hongKong = session.Add(eMarketHKS, "00700")->GetCommodityID();
  panel->GetReport().MoveToCommodityIDPosition(Id("1215"), TRUE);
  for (uint32_t refused : {oddLot, otcOddLot, hongKong, 0xFFFFFFFFu, 0x7FFF0005u}) {
    EXPECT_EQ(panel->FocusCommodity(refused), 0);
    EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1215")) << "the report is left alone";
  }
  EXPECT_EQ(panel->FocusCommodity(Id("1216")), 1);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1216"));
}

TEST_F(QuotationPanel, AResizeThatIsNotTheClientAreaChangesNothing) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const auto before = panel->GetLayout().items;
  const int width = panel->GetLayout().designWidth;
  panel->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  panel->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 0));
  EXPECT_EQ(panel->GetLayout().designWidth, width);
  ASSERT_EQ(panel->GetLayout().items.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(panel->GetLayout().items[i].right, before[i].right);
    EXPECT_EQ(panel->GetLayout().items[i].bottom, before[i].bottom);
  }
}

TEST_F(QuotationPanel, ItsRowGoesToTheHistoryTheNextPanelAndTheInputBox) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->GetReport().MoveToCommodityIDPosition(Id("1216"), TRUE);
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixQuotationPanel::kReportId, 1),
                     reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
  EXPECT_EQ(panel->GetInputText(), "1216") << "a new current row is the typed text";

  panel->GetSkeleton().SetDisplayType(3);
  CVeskSerializableMap next;
  panel->SavePanelState(&next);
  EXPECT_EQ(next.QueryInteger("DisplayType", -1), 3);
  EXPECT_STREQ(next.QueryString("CommoditySymbol"), "1216");
  EXPECT_EQ(static_cast<uint32_t>(next.QueryInteger("CommodityID", -1)), Id("1216"));

  // Ctrl+/ opens the sector drop-down of the title bar.
  Key(VK_OEM_2, {VK_CONTROL});
  ASSERT_NE(panel->GetTitleBar().GetOpenDropDown(), nullptr);
  panel->GetTitleBar().GetOpenDropDown()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Platform::PumpUntilIdle();

  // Replaced and brought back from the pane's history, it stands on the same row again.
  Open(MakePanelId(2, 1, 1));
  RightClick(20005);
  auto* back = dynamic_cast<CKorvixQuotationPanel*>(Shown());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_2_Panel::kPanelId);
  EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id("1216"));
}

// ---- intraday odd lots ----

using OddLotPanel = QuotePanelsTest;

TEST_F(OddLotPanel, OnePanelChoosesItsSectorsInPlaceAndLoadsEachOnce) {
  auto* panel = OpenAs<CKorvixQuotationPanelEx>(CKorvix_1_1_99_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 8);
  EXPECT_EQ(panel->GetSectorIndex(), 0) << "no GroupSymbol: the first sector";
  EXPECT_EQ(panel->GetSectorCode(), "001");
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("O1101"), Id("O1102")}));
  EXPECT_TRUE(panel->GetCounterpartCode().IsEmpty());
  EXPECT_TRUE(panel->GetInfoBar().GetObjectRect(CKorvixQuotationPanelEx::kOtcButtonId).IsRectEmpty())
      << "no OTC namesake: one market button";
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(CKorvixQuotationPanelEx::kOtcButtonId), 0), 0);

  const int reloads = panel->GetReloadCount();
  panel->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_99_Panel::kPanelId) << "the same panel";
  EXPECT_EQ(panel->GetSectorCode(), "002");
  EXPECT_EQ(panel->GetCounterpartCode(), "102");
  EXPECT_EQ(panel->GetReport().GetShownList(), std::vector<UINT>{Id("O1216")});
  EXPECT_EQ(panel->GetReloadCount(), reloads + 1);
  panel->SelectSector(1);
  EXPECT_EQ(panel->GetReloadCount(), reloads + 1) << "the loaded sector is not loaded again";

  // The drop-down: at most 15 rows; Esc only closes it, a choice closes it and loads the sector.
  panel->ShowSectorDropDown();
  ASSERT_TRUE(panel->GetDropDown().IsOpen());
  CRect list;
  panel->GetDropDown().Get()->GetWindowRect(&list);
  EXPECT_LE(list.Height(), 26 * 15 + 30);
  EXPECT_EQ(panel->GetDropDown().Get()->GetList().GetTotalChoiceCount(), static_cast<int>(panel->GetSectorNames().size()));
  const CString first = "01. " + panel->GetSectorNames().front();
  EXPECT_EQ(panel->GetDropDown().Get()->GetList().GetStrings().front(), first) << "the sectors are numbered";
  panel->GetDropDown().Get()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(panel->GetDropDown().IsOpen());
  EXPECT_EQ(panel->GetReloadCount(), reloads + 1);
  panel->ShowSectorDropDown();
  panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(CKorvixQuotationPanelEx::kDropDownButtonId), 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(panel->GetDropDown().IsOpen());
  EXPECT_EQ(panel->GetSectorCode(), "001");
  EXPECT_EQ(panel->GetReloadCount(), reloads + 2);
  EXPECT_EQ(panel->FocusCommodity(Id("O1101")), 0) << "odd lots are not of the group TW";
}

TEST_F(OddLotPanel, TheOtherMarketOpensAtTheSectorOfTheSameName) {
  auto* listed = OpenAs<CKorvixQuotationPanelEx>(CKorvix_1_1_99_Panel::kPanelId);
  ASSERT_NE(listed, nullptr);
  listed->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0);
  EXPECT_EQ(listed->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(CKorvixQuotationPanelEx::kListedButtonId), 0), 0)
      << "the listed button on the listed panel";
  listed->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(CKorvixQuotationPanelEx::kOtcButtonId), 0);
  Platform::AdvanceClockAndPump(clock, 20);
  auto* otc = dynamic_cast<CKorvixQuotationPanelEx*>(Shown());
  ASSERT_NE(otc, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_99_Panel::kPanelId);
  EXPECT_EQ(otc->GetSectorCode(), "102");
  EXPECT_EQ(otc->GetReport().GetShownList(), std::vector<UINT>{Id("O1264")});

  // Alt+Z goes back to the listed 食品工業; a second one within 500 ms does nothing.
  Platform::AdvanceClockAndPump(clock, 600);
  EXPECT_TRUE(SysChar('z'));
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_99_Panel::kPanelId);
  EXPECT_EQ(dynamic_cast<CKorvixQuotationPanelEx*>(Shown())->GetSectorCode(), "002");
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_99_Panel::kPanelId);
  EXPECT_FALSE(SysChar('z', {VK_SHIFT}));
}

TEST_F(OddLotPanel, ItsOwnDefaultColumnsAndTheHistoryKeepsTheSector) {
  auto* panel = OpenAs<CKorvixQuotationPanelEx>(CKorvix_1_1_99_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const auto field = [](unsigned column, unsigned group) { return static_cast<uint32_t>(column << 16 | group); };
  const auto& fixed = panel->GetReport().GetFixedColumn();
  ASSERT_EQ(fixed.size(), 3u);
  EXPECT_EQ(static_cast<uint32_t>(fixed[0]), field(0, 0xFFFF));
  EXPECT_EQ(static_cast<uint32_t>(fixed[1]), field(27, 0));
  EXPECT_EQ(static_cast<uint32_t>(fixed[2]), field(28, 0));
  const auto& scrolling = panel->GetReport().GetFloatColumn();
  ASSERT_EQ(scrolling.size(), 31u);
  EXPECT_EQ(static_cast<uint32_t>(scrolling[0]), field(20, 0)) << "the bid first";
  EXPECT_EQ(static_cast<uint32_t>(scrolling[6]), field(0, 3)) << "the reference price";
  EXPECT_EQ(static_cast<uint32_t>(scrolling[25]), field(5, 17)) << "the after-market odd-lot volume";
  EXPECT_EQ(static_cast<uint32_t>(scrolling[30]), field(2, 0xFFFF)) << "the symbol last";

  // '/' chooses the next sector in the panel; replaced and brought back, the panel shows it again.
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_99_Panel::kPanelId);
  EXPECT_EQ(panel->GetSectorCode(), "002");
  Open(MakePanelId(2, 1, 1));
  RightClick(20005);
  auto* back = dynamic_cast<CKorvixQuotationPanelEx*>(Shown());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetSectorIndex(), 1);
  EXPECT_EQ(back->GetSectorCode(), "002");
  EXPECT_EQ(back->GetReport().GetShownList(), std::vector<UINT>{Id("O1216")});
}

TEST_F(OddLotPanel, WithNoSectorChosenTheStateHasAnEmptyGroupSymbol) {
  frame->GetParamMap()->AddString("GroupSymbol", "999");
  auto* panel = OpenAs<CKorvixQuotationPanelEx>(CKorvix_1_1_99_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  frame->GetParamMap()->Clear();
  EXPECT_EQ(panel->GetSectorIndex(), -1);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  CVeskSerializableMap history, clear;
  panel->SaveStateToHistory(&history);
  EXPECT_STREQ(history.QueryString("GroupSymbol"), "");
  EXPECT_EQ(history.QueryInteger("GroupIndex", 0), -1);
  EXPECT_EQ(panel->SuspendDataTriggers(0, &clear), 1);
  EXPECT_STREQ(clear.QueryString("GroupSymbol"), "");
}

// ---- what the report kinds share ----

using QuotePanelSkeleton = QuotePanelsTest;

TEST_F(QuotePanelSkeleton, PlusAndMinusWrapTheDisplayTypeAndTheMenuTicksTheCurrentOne) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->GetSkeleton().SetDisplayType(5);
  EXPECT_TRUE(Char('+'));
  EXPECT_EQ(panel->GetSkeleton().GetDisplayType(), 0);
  EXPECT_TRUE(Char('-'));
  EXPECT_EQ(panel->GetSkeleton().GetDisplayType(), 5);
  EXPECT_TRUE(Char('-'));
  EXPECT_EQ(panel->GetSkeleton().GetDisplayType(), 4);
  CKorvixQuotaReport::enDisplayType reportType{};
  panel->GetReport().GetDisplayType(reportType);
  EXPECT_EQ(reportType, 4) << "the report follows";

  const auto menu = RightClick();
  const PanelMenuItem* types = FindMenuItem(menu, "畫面模式\t\t+-");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->sub.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(types->sub[static_cast<size_t>(i)].id, 20011u + static_cast<UINT>(i));
    EXPECT_EQ((types->sub[static_cast<size_t>(i)].state & MF_CHECKED) != 0, i == 4) << i;
  }
  // The order of the report block, go-back last.
  const std::vector<UINT> commands = {20028, 20001, 20002, 20003, 20004, 20025, 20026, 20027,
                                      20021, 20022, 20023, 20024, 20999};
  std::vector<UINT> shown;
  for (const auto& item : menu)
    if (!(item.state & (MF_POPUP | MF_SEPARATOR)) && item.id != 0) shown.push_back(item.id);
  EXPECT_EQ(shown, commands);
  // A type chosen from the menu.
  RightClick(20012);
  EXPECT_EQ(panel->GetSkeleton().GetDisplayType(), 1);
}

TEST_F(QuotePanelSkeleton, ThePageIndicatorShowsTheReportsPageAndNothingForAnEmptyReport) {
  AddLargeSector("028", 120);
  auto* panel = OpenAs<CKorvixQuotationPanel>(MakePanelId(1, 1, 25));
  ASSERT_NE(panel, nullptr);
  const int pages = panel->GetReport().GetDMTotalPageCount();
  ASSERT_GE(pages, 2) << "120 rows fill more than one page";
  const CString first = panel->GetSkeleton().PageIndicatorText();
  CString expected;
  expected.Format("1/%d頁", pages);
  EXPECT_EQ(first, expected);
  EXPECT_NE(PaintedStatusBar().FindText(expected.GetString()), nullptr);
  EXPECT_TRUE(Key(VK_NEXT));
  expected.Format("2/%d頁", pages);
  EXPECT_EQ(panel->GetSkeleton().PageIndicatorText(), expected);

  // 1_1_17 ("020") has no sector group here: an empty report paints no indicator.
  auto* empty = OpenAs<CKorvixQuotationPanel>(MakePanelId(1, 1, 17));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->GetReport().GetShownList().empty());
  EXPECT_TRUE(empty->GetSkeleton().PageIndicatorText().IsEmpty());
  EXPECT_TRUE(PaintedStatusBar().TextsContaining("頁").empty());
}

TEST_F(QuotePanelSkeleton, FavouritesNeedAGroupAndInsertNeedsATypedText) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const auto without = RightClick();
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(without[0].text, "加入自選股\t\t\tInsert");
  EXPECT_TRUE(without[0].state & MF_GRAYED);
  EXPECT_TRUE(without[0].sub.empty());

  AddFavouritesGroups(1);
  panel->ClearInputText();
  EXPECT_TRUE(Key(VK_INSERT));
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選1"), 0u);
  const auto with = RightClick();
  ASSERT_EQ(with[0].sub.size(), 1u);
  EXPECT_EQ(with[0].sub[0].id, 20081u);
  panel->GetReport().MoveToCommodityIDPosition(Id("1215"), TRUE);
  RightClick(20081);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選1"), 1u);
}

TEST_F(QuotePanelSkeleton, TheRowCommandsOpenTheChartAnalysisOverviewAndNewsPanels) {
  const struct {
    PanelId from;
    UINT command;
    PanelId opened;
  } cases[] = {
      {CKorvix_1_1_2_Panel::kPanelId, 20021, MakePanelId(7, 1, 1)},
      {CKorvix_1_1_2_Panel::kPanelId, 20022, MakePanelId(7, 4, 1)},
      {CKorvix_1_1_2_Panel::kPanelId, 20023, MakePanelId(9, 2, 1)},
      {CKorvix_1_1_2_Panel::kPanelId, 20024, MakePanelId(9, 2, 7)},
      {MakePanelId(2, 2, 1), 20023, MakePanelId(9, 6, 1)},
      {MakePanelId(2, 3, 1), 20023, MakePanelId(9, 7, 1)},
      {MakePanelId(2, 4, 1), 20023, MakePanelId(9, 7, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Open(c.from);
    if (auto* quotation = dynamic_cast<CKorvixQuotationPanel*>(Shown()))
      quotation->GetReport().MoveToCommodityIDPosition(Id("1215"), TRUE);
    RightClick(c.command);
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), c.opened);
    // The overview and the basic data are the information pages themselves.
    if (c.command == 20023) {
      auto* page = dynamic_cast<KorvixWebInfoPanel*>(Shown());
      ASSERT_NE(page, nullptr);
      ASSERT_NE(page->GetPanelIdentity(), nullptr);
      EXPECT_EQ(page->GetPanelIdentity()->GetPanelId(), c.opened);
      if (c.from == CKorvix_1_1_2_Panel::kPanelId) { EXPECT_EQ(page->GetPageCommodity(), Id("1215")) << "the row's stock"; }
    }
  }
  // Go-back returns to the panel before: 20999 in the quotation kinds, 20005 in the rankings.
  Open(CKorvix_1_1_2_Panel::kPanelId);
  Open(MakePanelId(2, 1, 1));
  RightClick(20005);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_2_Panel::kPanelId);
  Open(MakePanelId(2, 1, 1));
  Open(CKorvix_1_1_2_Panel::kPanelId);
  RightClick(20999);
  EXPECT_EQ(ShownPanelId(), MakePanelId(2, 1, 1));
}

TEST_F(QuotePanelSkeleton, TheDailyClearKeepsTheFocusCommodityAndResumesOnlyAKnownOne) {
  AddRelatedGroup(2, "食品概念", "C501", {"1215", "1216"});
  AddRelatedGroup(3, "首五日無漲跌", "XE015", {"1215", "1216"});
  // Opened from another panel: the last commodity of the program is the focus.
  ASSERT_TRUE(VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1215"), eMarketTSE));
  frame->GetParamMap()->AddInteger("DisplayType", 0);
  for (PanelId id : {CKorvix_1_1_2_Panel::kPanelId, CKorvix_3_1_3_Panel::kPanelId, CKorvix_3_1_10_Panel::kPanelId,
                     MakePanelId(2, 1, 1), CKorvix_1_1_99_Panel::kPanelId}) {
    SCOPED_TRACE(id);
    CKorvixBaseView* panel = Open(id);
    ASSERT_NE(panel, nullptr);
    CVeskSerializableMap unknown;
    unknown.AddString("StockSymbol", "9999");
    EXPECT_EQ(panel->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&unknown)), 0);
    CVeskSerializableMap known;
    known.AddString("StockSymbol", "1216");
    EXPECT_EQ(panel->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&known)), 1);
    CVeskSerializableMap suspended;
    EXPECT_EQ(panel->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&suspended)), 1);
  }
  // The quotation kind remembers the focus it was opened with (the reports above have moved the
  // program's last commodity meanwhile) and moves to a resumed one.
  ASSERT_TRUE(VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1215"), eMarketTSE));
  auto* quotation = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(quotation, nullptr);
  CVeskSerializableMap clear;
  EXPECT_EQ(quotation->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&clear)), 1);
  EXPECT_STREQ(clear.QueryString("StockSymbol"), "1215");
  clear.AddString("StockSymbol", "1216");
  EXPECT_EQ(quotation->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&clear)), 1);
  EXPECT_EQ(quotation->GetReport().GetCurrentCommodityID(), Id("1216"));
  frame->GetParamMap()->Clear();
}

TEST_F(QuotePanelSkeleton, EachResumeGuardResumesWithItsOwnCommodities) {
  // The kinds differ in what a resume after the daily clear needs: the 3_1 kinds resume anyway.
  enum class Stored { kNoMap, kNoSymbol, kUnknown, kKnown };
  struct Case {
    ResumeGuard guard;
    Stored stored;
    bool resumes;
    bool focusesKnown;
  };
  const Case cases[] = {
      {ResumeGuard::kKnownCommodity, Stored::kNoMap, false, false},
      {ResumeGuard::kKnownCommodity, Stored::kNoSymbol, false, false},
      {ResumeGuard::kKnownCommodity, Stored::kUnknown, false, false},
      {ResumeGuard::kKnownCommodity, Stored::kKnown, true, true},
      {ResumeGuard::kNamedCommodity, Stored::kNoMap, false, false},
      {ResumeGuard::kNamedCommodity, Stored::kUnknown, false, false},
      {ResumeGuard::kNamedCommodity, Stored::kKnown, true, true},
      {ResumeGuard::kStoredKnownCommodity, Stored::kNoSymbol, false, false},
      {ResumeGuard::kStoredKnownCommodity, Stored::kUnknown, false, false},
      {ResumeGuard::kStoredKnownCommodity, Stored::kKnown, true, true},
      {ResumeGuard::kAlways, Stored::kNoMap, true, false},
      {ResumeGuard::kAlways, Stored::kNoSymbol, true, false},
      {ResumeGuard::kAlways, Stored::kUnknown, true, false},
      {ResumeGuard::kAlways, Stored::kKnown, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.guard) * 10 + static_cast<int>(c.stored));
    CVeskSerializableMap map;
    if (c.stored == Stored::kUnknown) map.AddString("StockSymbol", "9999");
    if (c.stored == Stored::kKnown) map.AddString("StockSymbol", "1216");
    uint32_t focus = 0;
    EXPECT_EQ(ResumeCommodityOf(c.stored == Stored::kNoMap ? nullptr : &map, c.guard, focus), c.resumes);
    if (c.resumes) {
      EXPECT_EQ(focus, c.focusesKnown ? Id("1216") : 0xFFFFFFFFu);
    }
  }
}

TEST_F(QuotePanelSkeleton, OnlyTheReportBlocksOwnCommandsAreHandled) {
  auto* panel = OpenAs<CKorvixQuotationPanel>(CKorvix_1_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  for (UINT command : {20005u, 20006u, 20007u, 20008u, 20009u, 20010u, 20017u, 20018u, 20019u, 20020u, 21000u})
    EXPECT_EQ(panel->GetSkeleton().HandleReportCommand(command), 0) << command;
  EXPECT_EQ(panel->GetSkeleton().HandleReportCommand(20003), 1);
}

TEST_F(QuotePanelSkeleton, AMenuNeverGivesAFavouritesGroupACommandOfAnotherRange) {
  AddFavouritesGroups(22);
  AddRelatedGroup(2, "記憶體", "C001", {"2303", "2330"});
  AddRelatedGroup(2, "食品", "C002", {"1201"});

  // The ranking kinds: 19 groups, 20031 to 20049; the last adds to group 18, the market stays.
  auto* rank = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 1));
  ASSERT_NE(rank, nullptr);
  auto& rankReport = static_cast<CKorvixRankQuotaReport&>(rank->GetReport());
  rankReport.TakeRanking(rank->GetMarket(), 3, S_OK, {Id("2330"), Id("2303")});
  Platform::PumpUntilIdle();
  rankReport.MoveToCommodityIDPosition(Id("2330"), TRUE);
  const int market = rank->GetMarket();
  auto rankMenu = RightClick();
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectFavouritesSubmenu(rankMenu, 19, 20049u));
  RightClick(20049);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選19"), 1u);
  EXPECT_EQ(rank->GetMarket(), market);
  EXPECT_EQ(ShownPanelId(), MakePanelId(2, 1, 1));

  // The group kind: 20 groups, 20081 to 20100; the last adds to group 19, the group stays.
  auto* group = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_3_Panel::kPanelId);
  ASSERT_NE(group, nullptr);
  group->GetReport().MoveToCommodityIDPosition(Id("2303"), TRUE);
  auto groupMenu = RightClick();
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectFavouritesSubmenu(groupMenu, 20, 20100u));
  RightClick(20100);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
  EXPECT_EQ(group->GetCurrentPosition(), 0);
  EXPECT_EQ(group->GetReport().GetShownList().size(), 2u);
}

// ---- rankings ----

using RankPanel = QuotePanelsTest;

TEST_F(RankPanel, AVolumeRankingOfTheListedMarketTakesItsDefaultTitleLayoutAndSort) {
  auto* panel = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 1));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_EQ(panel->GetRankType(), 3);
  EXPECT_EQ(panel->GetTitleText(), "《集中市場》 成交量排行");
  EXPECT_EQ(panel->GetLayoutKey(), "RankReport3");
  auto& report = static_cast<CKorvixRankQuotaReport&>(panel->GetReport());
  EXPECT_EQ(report.GetCurrentMarketType(), 1);
  EXPECT_EQ(report.GetCurrentFilterType(), 3);
  // The ranking answered by the data library becomes the rows, in its order.
  report.TakeRanking(1, 3, S_OK, {Id("2330"), Id("1216"), Id("2303")});
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetShownList(), (std::vector<UINT>{Id("2330"), Id("1216"), Id("2303")}));
  CRect client, title;
  panel->GetClientRect(&client);
  panel->GetTitleBar().GetWindowRect(&title);
  EXPECT_EQ(title.Height(), 30);

  struct {
    PanelId panel;
    uint32_t field;
    int order;
  } sorts[] = {{MakePanelId(2, 1, 4), 0x00110000u, 1}, {MakePanelId(2, 1, 3), 0x00110000u, 2}};
  for (const auto& sort : sorts) {
    auto* ranked = OpenAs<CKorvixRankPanel>(sort.panel);
    ASSERT_NE(ranked, nullptr);
    EXPECT_EQ(ranked->GetDefaultSortField(), sort.field);
    EXPECT_EQ(ranked->GetDefaultSortOrder(), sort.order);
  }
}

TEST_F(RankPanel, EachTypeFixesItsColumnTheUsersSortWinsAndTheDisplayTypeIsKindWide) {
  const struct {
    PanelId panel;
    uint32_t field;
  } columns[] = {{MakePanelId(2, 1, 2), 0x00120000u},  {MakePanelId(2, 1, 9), 0x000F0000u},
                 {MakePanelId(2, 1, 15), 0x00140000u}, {MakePanelId(2, 1, 21), 0x00050003u},
                 {MakePanelId(2, 1, 27), 0x00030003u}, {MakePanelId(2, 1, 28), 0x00040003u},
                 {MakePanelId(2, 1, 31), 0x00180000u}, {MakePanelId(2, 2, 13), 0x00110000u}};
  for (const auto& c : columns) {
    auto* panel = dynamic_cast<CKorvixRankPanelBase*>(Open(c.panel));
    ASSERT_NE(panel, nullptr) << c.panel;
    EXPECT_EQ(panel->GetFixedRankField(), c.field) << c.panel;
  }

  // A sort of the user's own outlasts a market switch, which sorts the list anew.
  auto* rise = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 3));
  ASSERT_NE(rise, nullptr);
  rise->GetReport().SortListdata(0x00030000u, CVeskAdvListCtrl::eSortAscending, 0xFFFFFFFFu);
  RightClick(20052);
  EXPECT_EQ(rise->GetDefaultSortField(), 0x00030000u);
  EXPECT_EQ(rise->GetDefaultSortOrder(), 1);

  // '+' in one ranking holds for the next one of the kind and is kept in the user's settings.
  RightClick(20012);
  EXPECT_TRUE(Char('+'));
  auto* next = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 4));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetSkeleton().GetDisplayType(), 2);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("DisplayType", 0, "RankPanel"), 2);
  EXPECT_EQ(OpenAs<CKorvixHKRankPanel>(MakePanelId(2, 2, 1))->GetSkeleton().GetDisplayType(), 0)
      << "each kind has its own";
}

TEST_F(RankPanel, AnEmptyRankingShowsZeroPages) {
  auto* panel = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 1));
  ASSERT_NE(panel, nullptr);
  static_cast<CKorvixRankQuotaReport&>(panel->GetReport()).TakeRanking(1, 3, S_OK, {});
  Platform::PumpUntilIdle();
  ASSERT_TRUE(panel->GetReport().GetShownList().empty());
  EXPECT_EQ(panel->GetSkeleton().PageIndicatorText(), "0/0頁");
  EXPECT_NE(PaintedStatusBar().FindText("0/0頁"), nullptr);
}

TEST_F(RankPanel, AltZStepsTheTaiwanMarketForTheWholeKind) {
  auto* panel = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 1));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetTitleText(), "《店頭市場》 成交量排行");
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 3);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 1) << "market 3 steps back to 1";
  EXPECT_FALSE(SysChar('z', {VK_SHIFT}));
  EXPECT_FALSE(SysChar('z', {VK_CONTROL}));
  EXPECT_EQ(panel->GetMarket(), 1);
  RightClick(20052);
  EXPECT_EQ(panel->GetMarket(), 2);
  // A ranking opened next keeps the kind's market.
  auto* next = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 2));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetMarket(), 2);
  EXPECT_EQ(static_cast<CKorvixRankQuotaReport&>(next->GetReport()).GetCurrentMarketType(), 2);
}

TEST_F(RankPanel, TheCategoryMenuHasThreeColumnsAndStepsAroundTheCategories) {
  auto* panel = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 1));
  ASSERT_NE(panel, nullptr);
  const auto menu = RightClick();
  const PanelMenuItem* categories = FindMenuItem(menu, "切換排行類別\t\t\t/");
  ASSERT_NE(categories, nullptr);
  ASSERT_EQ(categories->sub.size(), 32u);
  for (size_t i = 0; i < 32; ++i) {
    const PanelMenuItem& item = categories->sub[i];
    EXPECT_EQ(item.id, 20054u + i);
    EXPECT_EQ((item.state & MF_MENUBARBREAK) != 0, i == 11 || i == 22) << i;
    EXPECT_EQ((item.state & (MF_CHECKED | MF_DISABLED)) == (MF_CHECKED | MF_DISABLED), i == 0) << i;
  }
  EXPECT_NE(QuotePanelsFindId(menu, 20051), nullptr);
  EXPECT_TRUE(QuotePanelsFindId(menu, 20051)->state & MF_CHECKED);

  RightClick(20028);
  EXPECT_EQ(ShownPanelId(), MakePanelId(2, 1, 32)) << "上一個類別 on the first opens the last";
  EXPECT_EQ(PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(2))->current, MakePanelId(2, 1, 32));
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(2, 1, 1)) << "'/' on the last opens the first";

  auto* high = OpenAs<CKorvixRankPanel>(MakePanelId(2, 1, 5));
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->GetRankType(), 22);
  EXPECT_EQ(high->GetTitle(), "創新高價排行");
  const auto highMenu = RightClick();
  const PanelMenuItem* low = FindMenuItem(FindMenuItem(highMenu, "切換排行類別\t\t\t/")->sub, "創新低價");
  ASSERT_NE(low, nullptr);
  RightClick(low->id);
  EXPECT_EQ(ShownPanelId(), MakePanelId(2, 1, 6));
}

TEST_F(RankPanel, TheSpecialListsHaveNoCategorySwitchingButKeepTheMarkets) {
  auto* limitUp = OpenAs<CKorvixRankPanel>(MakePanelId(1, 9, 3));
  ASSERT_NE(limitUp, nullptr);
  EXPECT_FALSE(limitUp->IsCategorySwitchOn());
  const auto menu = RightClick();
  EXPECT_EQ(FindMenuItem(menu, "切換排行類別\t\t\t/"), nullptr);
  EXPECT_EQ(QuotePanelsFindId(menu, 20028), nullptr);
  EXPECT_EQ(QuotePanelsFindId(menu, 20029), nullptr);
  for (char c : {'/', '<', '>'}) {
    Char(c);
    EXPECT_EQ(ShownPanelId(), MakePanelId(1, 9, 3)) << c;
  }
  Key(VK_OEM_2, {VK_CONTROL});
  EXPECT_EQ(limitUp->GetTitleBar().GetOpenDropDown(), nullptr) << "Ctrl+/ opens no chooser";
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(limitUp->GetMarket(), 2);

  auto* fixedPrice = OpenAs<CKorvixRankPanel>(MakePanelId(1, 9, 5));
  ASSERT_NE(fixedPrice, nullptr);
  EXPECT_EQ(fixedPrice->GetRankType(), 40);
  EXPECT_EQ(fixedPrice->GetTitle(), " 盤後定價交易 ");
  EXPECT_EQ(fixedPrice->GetFixedRankField(), 0x00050011u) << "OLSPostMarketVolume";
  EXPECT_FALSE(fixedPrice->IsCategorySwitchOn());
  EXPECT_NE(dynamic_cast<Korvix_1_9_5_Panel*>(fixedPrice), nullptr);
}

TEST_F(RankPanel, HongKongAndChinaRankingsHaveTheirOwnMarketsTitlesAndSiblings) {
  struct {
    PanelId panel;
    const char* title;
    int market;
    const char* layout;
    PanelId fifth;
  } cases[] = {
      {MakePanelId(2, 2, 1), "《港股》 成交量排行", 4, "HKRankReport3", MakePanelId(2, 2, 5)},
      {MakePanelId(2, 3, 1), "《滬股》 成交量排行", 6, "SHRankReport3", MakePanelId(2, 3, 5)},
      {MakePanelId(2, 4, 1), "《深股》 成交量排行", 7, "SZRankReport3", MakePanelId(2, 4, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto* panel = dynamic_cast<CKorvixRankPanelBase*>(Open(c.panel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTitleText(), c.title);
    EXPECT_EQ(panel->GetMarket(), c.market);
    EXPECT_EQ(panel->GetLayoutKey(), c.layout);
    ASSERT_EQ(panel->GetCategories().size(), 14u);
    EXPECT_EQ(panel->GetCategories().at(5).panelId, c.fifth);
    const auto menu = RightClick();
    const PanelMenuItem* categories = FindMenuItem(menu, "切換排行類別\t\t\t/");
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->sub[0].id, 20052u);
    EXPECT_TRUE(categories->sub[7].state & MF_MENUBARBREAK);
    EXPECT_EQ(QuotePanelsFindId(menu, 20051), nullptr) << "no market items";
    EXPECT_FALSE(SysChar('z')) << "no Alt+Z";
  }
  EXPECT_EQ(Korvix_2_1_32_Panel::kPanelId, 0x200102u);
  EXPECT_EQ(OpenAs<Korvix_2_1_32_Panel>(0x200102u)->GetPanelId(), 0x200102u);
}

// The last number of a ranking page's code is its row in its kind's category table; Shanghai
// and Shenzhen pages of the same number rank alike, each on its own market.
TEST_F(RankPanel, EveryRankingPageShowsTheCategoryOfItsNumber) {
  const struct {
    int group, count, market;
  } kinds[] = {{1, 32, 1}, {2, 14, 4}, {3, 14, 6}, {4, 14, 7}};
  std::map<int, int> shanghaiTypes;
  for (const auto& kind : kinds) {
    for (int n = 1; n <= kind.count; ++n) {
      const PanelId id = MakePanelId(2, kind.group, n);
      SCOPED_TRACE(testing::Message() << "2_" << kind.group << "_" << n);
      auto* panel = dynamic_cast<CKorvixRankPanelBase*>(Open(id));
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(ShownPanelId(), id);
      EXPECT_EQ(panel->GetMarket(), kind.market);
      ASSERT_EQ(panel->GetCategories().count(n), 1u);
      EXPECT_EQ(panel->GetCategories().at(n).panelId, id);
      EXPECT_EQ(panel->GetRankType(), panel->GetCategories().at(n).rankType);
      if (kind.group == 3) shanghaiTypes[n] = panel->GetRankType();
      if (kind.group == 4) { EXPECT_EQ(panel->GetRankType(), shanghaiTypes[n]); }
    }
  }
}

// Each kind's categories, in the order of its numbered pages: the short name in the chooser and
// the title the ranking shows.
TEST_F(RankPanel, EachKindOffersItsRankingsInPageOrderWithTheirNamesAndTitles) {
  const std::vector<std::string> taiwanNames = {
      "成量排行", "成值排行", "漲幅排行", "跌幅排行", "創新高價", "創新低價", "成價排行", "振幅排行",
      "內外比率", "成量比率", "買氣強勢", "賣壓強勢", "漲停打開", "跌停打開", "買進排行", "賣出排行",
      "買氣強大", "賣壓沉重", "急漲排行", "急跌排行", "開盤強勢", "開盤弱勢", "開低走高", "開高走低",
      "開盤漲停", "開盤跌停", "即將漲停", "即將跌停", "瞬間趨跌", "瞬間趨漲", "週轉比率", "權證成量"};
  const std::vector<std::string> taiwanTitles = {
      "成交量排行",   "成交值排行",   "漲幅排行",     "跌幅排行",     "創新高價排行", "創新低價排行", "成交價排行",
      "振幅排行",     "內外比排行",   "量比率排行",   "買氣強勢排行", "賣壓強勢排行", "漲停打開排行", "跌停打開排行",
      "買進排行",     "賣出排行",     "買氣強大排行", "賣壓沉重排行", "急漲排行",     "急跌排行",     "開盤強勢排行",
      "開盤弱勢排行", "開低走高排行", "開高走低排行", "開盤漲停排行", "開盤跌停排行", "即將漲停排行", "即將跌停排行",
      "瞬間趨跌排行", "瞬間趨漲排行", "週轉比率排行", "權證成交量排行"};
  std::vector<std::string> hkNames = {"成量排行", "成值排行", "漲幅排行", "跌幅排行", "創新高價", "創新低價", "成價排行",
                                      "振幅排行", "急漲排行", "急跌排行", "開盤強勢", "開盤弱勢", "五日強勢", "五日弱勢"};
  std::vector<std::string> hkTitles = {"成交量排行",   "成交值排行",   "漲幅排行",     "跌幅排行",     "創新高價排行",
                                       "創新低價排行", "成交價排行",   "振幅排行",     "急漲排行",     "急跌排行",
                                       "開盤強勢排行", "開盤弱勢排行", "五日強勢排行", "五日弱勢排行"};
  std::vector<std::string> chinaNames(hkNames.begin(), hkNames.end() - 2), chinaTitles(hkTitles.begin(), hkTitles.end() - 2);
  chinaNames.insert(chinaNames.end(), {"開低走高", "開高走低"});
  chinaTitles.insert(chinaTitles.end(), {"開低走高排行", "開高走低排行"});
  const struct {
    PanelId panel;
    const std::vector<std::string>& names;
    const std::vector<std::string>& titles;
  } cases[] = {{MakePanelId(2, 1, 1), taiwanNames, taiwanTitles},
               {MakePanelId(2, 2, 1), hkNames, hkTitles},
               {MakePanelId(2, 3, 1), chinaNames, chinaTitles}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    auto* panel = dynamic_cast<CKorvixRankPanelBase*>(Open(c.panel));
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> names, titles;
    int expectedPosition = 1;
    for (const auto& [position, category] : panel->GetCategories()) {
      EXPECT_EQ(position, expectedPosition++);
      names.emplace_back(category.shortName.GetString());
      const RankTypeRow* row = FindRankType(category.rankType);
      ASSERT_NE(row, nullptr);
      titles.emplace_back(row->defaultTitle);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(titles, c.titles);
  }
}

// ---- group quotes ----

using GroupQuotePanel = QuotePanelsTest;

TEST_F(GroupQuotePanel, AGroupChosenByComboDropDownOrMenuShowsTheSameTitleAndStocks) {
  for (int i = 0; i < 9; ++i) {
    const std::string name = "概念" + std::to_string(i + 1);
    const std::string symbol = "C" + std::to_string(100 + i);
    AddRelatedGroup(2, name.c_str(), symbol.c_str(), {i % 2 ? "2330" : "1216"});
  }
  auto* panel = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetGroupNames().size(), 9u);
  EXPECT_EQ(panel->GetGroupNames().front(), "01. 概念1");
  EXPECT_EQ(panel->GetGroupNames().back(), "09. 概念9");
  EXPECT_EQ(panel->GetTitleCellText(), "《概念股》 01. 概念1");
  EXPECT_EQ(panel->GetReport().GetShownList(), std::vector<UINT>{Id("1216")});
  EXPECT_TRUE(panel->GetReport().GetStyle() & WS_VISIBLE) << "shown at once";

  const auto pick = [&](int how) {
    Open(CKorvix_1_1_2_Panel::kPanelId);
    panel = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_3_Panel::kPanelId);
    if (how == 0) panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 5);
    if (how == 1) panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(-2), 5);
    if (how == 2) RightClick(20106);
    Platform::PumpUntilIdle();
    return std::make_pair(panel->GetTitleCellText(), panel->GetReport().GetShownList());
  };
  const auto byCombo = pick(0);
  EXPECT_EQ(byCombo.first, "《概念股》 06. 概念6");
  EXPECT_EQ(byCombo.second, std::vector<UINT>{Id("2330")});
  EXPECT_EQ(pick(1), byCombo);
  EXPECT_EQ(pick(2), byCombo);
  EXPECT_EQ(panel->GetGroupIndex(), 5);

  // '/' and '<' step around the groups.
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(panel->GetCurrentPosition(), 6);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 8);
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(panel->GetCurrentPosition(), 0);
  EXPECT_TRUE(Char('<'));
  EXPECT_EQ(panel->GetCurrentPosition(), 8);
}

TEST_F(GroupQuotePanel, ManyGroupsNumberWithMoreDigitsAndTheMenuBreaksIntoColumns) {
  for (int i = 0; i < 150; ++i) {
    const std::string name = "集團" + std::to_string(i + 1);
    const std::string symbol = "B" + std::to_string(1000 + i);
    AddRelatedGroup(1, name.c_str(), symbol.c_str(), {"1101"});
  }
  auto* panel = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetGroupNames().front(), "001. 集團1");
  EXPECT_EQ(panel->GetGroupNames().back(), "150. 集團150");
  // 3_1_2's combo says "集團" after each name; the title and the menu do not.
  CString comboText;
  panel->GetInfoBar().GetComboboxItemName(CKorvixGroupQuotationPanel::kComboId, 0, comboText);
  EXPECT_EQ(comboText, "001. 集團1集團");
  EXPECT_EQ(panel->GetTitleCellText(), "《集團股》 001. 集團1");
  const auto menu = RightClick();
  const PanelMenuItem* groups = FindMenuItem(menu, "切換群組");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->sub.size(), 150u);
  EXPECT_EQ(groups->sub[0].text, "001. 集團1");
  for (size_t i = 0; i < 65; ++i)
    EXPECT_EQ((groups->sub[i].state & MF_MENUBARBREAK) != 0, i == 30 || i == 60) << i;
  EXPECT_EQ(groups->sub[0].state & (MF_CHECKED | MF_DISABLED), static_cast<UINT>(MF_CHECKED | MF_DISABLED));
}

TEST_F(GroupQuotePanel, AGroupWithoutANameIsSkippedAndEveryEntryOpensItsOwnGroup) {
  AddRelatedGroup(4, "水泥", "S001", {"1101"});
  AddRelatedGroup(4, "", "S002", {"1201"});
  AddRelatedGroup(4, "晶圓", "S003", {"2330"});
  auto* panel = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_5_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetGroupNames().size(), 2u);
  EXPECT_EQ(panel->GetGroupNames()[1], "02. 晶圓");
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 1);
  EXPECT_EQ(panel->GetGroupIndex(), 2);
  EXPECT_EQ(panel->GetReport().GetShownList(), std::vector<UINT>{Id("2330")}) << "group 2, never group 1";
  EXPECT_EQ(panel->GetTitleCellText(), "《次產業》 02. 晶圓");
}

TEST_F(GroupQuotePanel, TheHistoryBringsBackTheGroupAndTheRow) {
  for (int i = 0; i < 5; ++i) {
    const std::string symbol = "K" + std::to_string(i);
    AddRelatedGroup(3, ("指數" + std::to_string(i)).c_str(), symbol.c_str(), {i == 3 ? "2303" : "1102", "1216"});
  }
  auto* panel = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_4_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(CKorvixGroupQuotationPanel::kComboId), 3);
  panel->GetReport().MoveToCommodityIDPosition(Id("1216"), TRUE);
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_EQ(history.QueryInteger("RelatedGroup", 0), 3);
  EXPECT_EQ(history.QueryInteger("GroupIndex", -1), 3);
  EXPECT_EQ(history.QueryInteger("SectorIndex", -1), 3);
  EXPECT_STREQ(history.QueryString("CommoditySymbol"), "1216");

  Open(MakePanelId(2, 1, 1));
  RightClick(20005);
  auto* back = dynamic_cast<KorvixGroupQuotePanelFamily*>(Shown());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_4_Panel::kPanelId);
  EXPECT_EQ(back->GetCurrentPosition(), 3);
  EXPECT_EQ(back->GetReport().GetShownList(), (std::vector<UINT>{Id("2303"), Id("1216")}));
  EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id("1216"));
}

TEST_F(GroupQuotePanel, TheFramesParametersChooseTheGroupAndNoGroupsLeaveTheReportEmpty) {
  for (int i = 0; i < 5; ++i) {
    const std::string symbol = "K" + std::to_string(i);
    AddRelatedGroup(3, ("指數" + std::to_string(i)).c_str(), symbol.c_str(), {i == 3 ? "2303" : "1102"});
  }
  CVeskSerializableMap* params = frame->GetParamMap();
  params->AddInteger("SectorIndex", 3);
  params->AddInteger("RelatedGroup", 3);
  params->AddInteger("GroupIndex", 3);
  auto* panel = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_4_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPosition(), 3);
  EXPECT_EQ(panel->GetReport().GetShownList(), std::vector<UINT>{Id("2303")});
  params->Clear();

  // '\' cycles the market strip; Ctrl+/ opens the drop-down of the groups, at most 26 rows high.
  const int mode = CKorvixBaseView::MarketStripMode;
  EXPECT_TRUE(Char('\\'));
  EXPECT_NE(CKorvixBaseView::MarketStripMode, mode);
  Key(VK_OEM_2, {VK_CONTROL});
  ASSERT_TRUE(panel->GetDropDown().IsOpen());
  CRect list;
  panel->GetDropDown().Get()->GetWindowRect(&list);
  EXPECT_EQ(list.Height(), 26 * 5 + 30);
  panel->GetDropDown().Get()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(panel->GetDropDown().IsOpen());
  EXPECT_EQ(panel->GetCurrentPosition(), 3) << "Esc only closes";

  // The business groups: none here.
  auto* none = OpenAs<KorvixGroupQuotePanelFamily>(CKorvix_3_1_2_Panel::kPanelId);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetGroupCount(), 0);
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(none->GetCurrentPosition(), 0);
  EXPECT_TRUE(Char('<'));
  EXPECT_EQ(none->GetCurrentPosition(), -1);
  EXPECT_TRUE(none->GetReport().GetShownList().empty());
  EXPECT_TRUE(none->GetSkeleton().PageIndicatorText().IsEmpty());
}

// Each of the four follows the listed index, titles its own groups and, the business groups
// alone, opens a narrower drop-down.
TEST_F(GroupQuotePanel, EachPanelTitlesItsTypeFollowsTheListedIndexAndSizesItsDropDown) {
  const struct {
    PanelId panel;
    int type;
    const char* title;
    int dropDownWidth;
  } cases[] = {{CKorvix_3_1_2_Panel::kPanelId, 1, "《集團股》 01. 甲", 125},
               {CKorvix_3_1_3_Panel::kPanelId, 2, "《概念股》 01. 甲", 190},
               {CKorvix_3_1_4_Panel::kPanelId, 3, "《成分股》 01. 甲", 190},
               {CKorvix_3_1_5_Panel::kPanelId, 4, "《次產業》 01. 甲", 190}};
  AddMarketIndexes();
  for (const auto& c : cases) AddRelatedGroup(c.type, "甲", ("G" + std::to_string(c.type)).c_str(), {"1101"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto* panel = OpenAs<KorvixGroupQuotePanelFamily>(c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTitleCellText(), c.title);
    EXPECT_EQ(panel->GetReport().GetShownList(), std::vector<UINT>{Id("1101")});
    EXPECT_EQ(panel->GetCommodityId(), Id("^TSE"));
    Key(VK_OEM_2, {VK_CONTROL});
    ASSERT_TRUE(panel->GetDropDown().IsOpen());
    EXPECT_EQ(panel->GetDropDown().Get()->GetObjectWidth(), c.dropDownWidth);
    panel->GetDropDown().Get()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Platform::PumpUntilIdle();
  }
}

// ---- special quotes and the menu group's tabs ----

using SpecialQuotePanel = QuotePanelsTest;

TEST_F(SpecialQuotePanel, TheListOfItsCodeUnderTabsThatOpenTheSiblings) {
  AddRelatedGroup(3, "首五日無漲跌", "XE015", {"1101", "2330"});
  auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_1_10_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->HasNoData());
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("1101"), Id("2330")}));
  EXPECT_EQ(panel->GetTabTitles().size(), 8u);
  EXPECT_EQ(panel->GetCurrentTab(), 6);
  EXPECT_EQ(panel->GetTitleCellText(), "《特殊股票》 首五日無漲跌股票");

  // 3_1_11's code is in no related group: an empty report, the tabs still work.
  auto* empty = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_1_11_Panel::kPanelId);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->HasNoData());
  EXPECT_TRUE(empty->GetReport().GetShownList().empty());
  empty->SendMessage(WM_KORVIX_TAB_CHANGE, 6, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_10_Panel::kPanelId);
  // The own tab opens the panel again; the drop-down opens the chosen sibling.
  CKorvixBaseView* before = Shown();
  before->SendMessage(WM_KORVIX_TAB_CHANGE, 6, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_10_Panel::kPanelId);
  auto* again = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(again, nullptr);
  again->ShowDropDown();
  ASSERT_TRUE(again->GetDropDown().IsOpen());
  CRect list, bar;
  again->GetDropDown().Get()->GetWindowRect(&list);
  again->GetInfoBar().GetWindowRect(&bar);
  EXPECT_EQ(list.Height(), 26 * 8 + 30);
  EXPECT_GE(list.left, bar.left);
  again->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, static_cast<WPARAM>(-2), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_2_Panel::kPanelId);
}

TEST_F(SpecialQuotePanel, TheTabKeysStepToTheSiblingsAroundTheGroupAndTheMenuOpensTheList) {
  auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_1_10_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const std::vector<PanelId> tabs = panel->GetTabPanels();
  ASSERT_EQ(tabs.size(), 8u);
  ASSERT_EQ(panel->GetCurrentTab(), 6);
  // The context menu: the favourites, the drop-down's item, then the report's block.
  const auto menu = RightClick();
  std::vector<UINT> shown;
  for (const auto& item : menu)
    if (!(item.state & (MF_POPUP | MF_SEPARATOR)) && item.id != 0) shown.push_back(item.id);
  EXPECT_EQ(shown, (std::vector<UINT>{20028, 20001, 20002, 20003, 20004, 20025, 20026, 20027, 20021, 20022, 20023,
                                      20024, 20999}));
  ASSERT_NE(FindMenuItem(menu, "開啟下拉選單\t\t\tCtrl+/"), nullptr);
  RightClick(20028);
  ASSERT_TRUE(panel->GetDropDown().IsOpen());
  EXPECT_EQ(panel->GetDropDown().Get()->GetList().GetStrings(), panel->GetTabTitles());
  EXPECT_EQ(panel->GetDropDown().Get()->GetItemMax(), 21);
  EXPECT_EQ(panel->GetDropDown().Get()->GetObjectWidth(), 190);
  panel->GetDropDown().Get()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Platform::PumpUntilIdle();

  // '>' to the last tab, '/' past it to the first, '<' from 3_1_10 to the one before.
  EXPECT_TRUE(Char('>'));
  EXPECT_EQ(ShownPanelId(), tabs[7]);
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(ShownPanelId(), tabs[0]) << "past the last tab: the first";
  Open(CKorvix_3_1_10_Panel::kPanelId);
  EXPECT_TRUE(Char('<'));
  EXPECT_EQ(ShownPanelId(), tabs[5]);
}

TEST_F(SpecialQuotePanel, TheHistoryBringsBackTheListAndTheRow) {
  AddRelatedGroup(3, "其他", "XE001", {"1102"});
  AddRelatedGroup(3, "首五日無漲跌", "XE015", {"1101", "2330"});
  auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_1_10_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  const int group = panel->GetRelatedGroupIndex();
  ASSERT_GE(group, 0);
  panel->GetReport().MoveToCommodityIDPosition(Id("2330"), TRUE);
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_STREQ(history.QueryString("CommoditySymbol"), "2330");
  EXPECT_EQ(history.QueryInteger("RelatedGroup", 0), 3);
  EXPECT_EQ(history.QueryInteger("GroupIndex", -1), group);
  EXPECT_EQ(history.QueryInteger("SectorIndex", -1), 6) << "its own tab";

  Open(MakePanelId(2, 1, 1));
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  auto* back = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_10_Panel::kPanelId);
  EXPECT_EQ(back->GetReport().GetShownList(), (std::vector<UINT>{Id("1101"), Id("2330")}));
  EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id("2330"));
}

TEST_F(SpecialQuotePanel, FocusCommodityRefusesMarketsOutsideTheGroupTW) {
  auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_1_10_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  struct {
    EMarketType market;
    const char* symbol;
  } refused[] = {{eMarketHKS, "00005"}, {eMarketSHS, "600000"}, {eMarketSZS, "000001"},
                 {eMarketTSE_ODD, "2330O"}, {eMarketFUT2, "TXFN"}};
  for (const auto& r : refused) EXPECT_EQ(panel->FocusCommodity(session.Add(r.market, r.symbol)->GetCommodityID()), 0) << r.symbol;
  EXPECT_EQ(panel->FocusCommodity(Id("2330")), 1);
}

TEST(QuotePanelDropDownPlace, ADropDownCentresOnItsButtonAndStaysInsideTheBar) {
  const CRect bar(100, 0, 500, 30);
  EXPECT_EQ(PlaceDropDown(300, 30, 100, 80, &bar), CRect(250, 35, 350, 115));
  EXPECT_EQ(PlaceDropDown(480, 30, 100, 80, &bar), CRect(100, 35, 200, 115)) << "past the right edge";
  EXPECT_EQ(PlaceDropDown(480, 30, 100, 80, nullptr), CRect(430, 35, 530, 115)) << "no bar: always centred";
}

TEST(PanelGroupTabs, TheTabsAreTheMenuGroupsRowsInCatalogueOrder) {
  std::deque<CString> titles;
  std::vector<PanelId> panels;
  int position = 0;
  GetPanelGroupTabs(MakePanelId(3, 1, 10), titles, panels, position);
  ASSERT_EQ(titles.size(), 8u);
  EXPECT_EQ(titles.front(), "自選股報價");
  EXPECT_EQ(titles.back(), "近日買回庫藏股");
  EXPECT_EQ(panels[6], MakePanelId(3, 1, 10));
  EXPECT_EQ(position, 6);
  GetPanelGroupTabs(MakePanelId(3, 4, 2), titles, panels, position);
  EXPECT_EQ(titles, (std::deque<CString>{"停資股票", "停券股票"}));
  EXPECT_EQ(position, 1);
  // The program's own views that share a group's number are not tabs.
  GetPanelGroupTabs(MakePanelId(9, 5, 2), titles, panels, position);
  ASSERT_FALSE(panels.empty());
  EXPECT_EQ(panels.front(), MakePanelId(9, 5, 1)) << "the clear panel (0x509) is the program's own";
  EXPECT_EQ(position, 1);
  GetPanelGroupTabs(MakePanelId(0x7D, 1, 1), titles, panels, position);
  EXPECT_TRUE(titles.empty());
  EXPECT_TRUE(panels.empty());
  EXPECT_EQ(position, -1);
}

}  // namespace
