// The sector chart panel 5_1_1 and the sector bar panel 5_2_1 in the program's frame over a small
// market: market, line unit, chart size and percentage keys, the page indicator, the wheel,
// Alt+Z, the page kept through the pane history, the sector-panel lookup, and the bar panel's
// own subscriptions with its throttled repaint on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CSectorSetupDlg.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "CVeskTWTNoCtrl.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixMarketPanelFixture.h"
#include "KorvixSectorBarPanel.h"
#include "KorvixSectorTrendPanel.h"
#include "PanelRegistry.h"
#include "SectorPanelLookup.h"
#include "VeskDataHolder.h"
#include "VeskDataMsgHandler.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

class SectorChartPanelsTest : public KorvixTest::MarketPanelFixture {
 protected:
  void SetUp() override {
    MarketPanelFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastF5ChartMarketType(1);
    VeskConfig::CGlobalSetting::Instance().SetLastF5BarMarketType(1);
    VeskConfig::CUserSetting::Instance().SetInt(60, "TickUnit", "F5");
    VeskConfig::CUserSetting::Instance().SetInt(1, "ChartSize", "F5");
  }
  // Lets the panels' start timers (10 ms) run.
  void Settle() {
    clock.Advance(20);
    Platform::PumpUntilIdle();
  }
  bool Wheel(short delta) {
    MSG msg{Shown()->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(100, 100), 0,
            {0, 0}};
    const bool taken = Shown()->PreTranslateMessage(&msg) != FALSE;
    Platform::PumpUntilIdle();
    return taken;
  }
  // An update of the commodity's trade record with the given fields changed, as the data
  // library announces it.
  static void Announce(uint32_t commodityId, uint32_t fieldMask) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, commodityId,
                  MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, fieldMask));
    Platform::PumpUntilIdle();
  }
  CKorvix_5_1_1_Panel* OpenTrend() {
    auto* panel = OpenAs<CKorvix_5_1_1_Panel>(CKorvix_5_1_1_Panel::kPanelId);
    Settle();
    return panel;
  }
  // The sector setup dialog as the panel's command `command` opens it: the user renames the group
  // of the tab shown to `name` and leaves with `button`.
  void RenameShownGroup(UINT command, const char* name, int button) {
    bool acted = false;
    Platform::SetDialogHandler([&](HWND hwnd) {
      if (acted) return;
      acted = true;
      auto* dialog = dynamic_cast<CSectorSetupDlg*>(CWnd::FromHandlePermanent(hwnd));
      ASSERT_NE(dialog, nullptr);
      dialog->BeginNameEdit(dialog->GetCurrentTab());
      ::SetDlgItemText(hwnd, CSectorSetupDlg::IDC_NAME_EDIT, name);
      dialog->EndNameEdit();
      ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, button)));
    });
    RightClick(command);
    Platform::SetDialogHandler(nullptr);
    EXPECT_TRUE(acted) << "the dialog was shown";
  }
  CKorvix_5_2_1_Panel* OpenBars() {
    auto* panel = OpenAs<CKorvix_5_2_1_Panel>(CKorvix_5_2_1_Panel::kPanelId);
    Settle();
    return panel;
  }
};

using SectorChartPanels = SectorChartPanelsTest;

TEST_F(SectorChartPanels, TheSectorChartsKeysAndMenuSwitchLinesSizeAndScale) {
  AddIndices(eMarketTSEI, "TI", 3);
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_5_1_1_Panel::kPanelId));
  CKorvixTWTChart& chart = panel->GetChart();
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_EQ(chart.GetMarketType(), eMarketTSEI) << "the market is laid out after the start timer";
  ASSERT_EQ(chart.GetCurrentSectors().size(), 4u);
  EXPECT_EQ(chart.GetTickUnit(), 60);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(4));

  // Insert toggles the line unit and its button.
  EXPECT_TRUE(Key(VK_INSERT));
  EXPECT_EQ(chart.GetTickUnit(), 300);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(3));
  EXPECT_FALSE(panel->GetTitleBar().IsBtnPressed(2));
  EXPECT_TRUE(Key(VK_INSERT));
  EXPECT_EQ(chart.GetTickUnit(), 60);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));

  // '/' with big charts switches only the scale; with small charts the prices too.
  ASSERT_GE(chart.GetCellCount(), 1u);
  const unsigned scale = chart.GetCell(0)->GetYValueType();
  const int prices = chart.GetShowTradePriceFlag();
  EXPECT_TRUE(Char('/'));
  EXPECT_NE(chart.GetCell(0)->GetYValueType(), scale);
  EXPECT_EQ(chart.GetShowTradePriceFlag(), prices);
  EXPECT_TRUE(Char('-'));
  EXPECT_EQ(chart.GetShowBigChartFlag(), 0);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(5));
  EXPECT_TRUE(Char('/'));
  EXPECT_EQ(chart.GetCell(0)->GetYValueType(), scale);
  EXPECT_NE(chart.GetShowTradePriceFlag(), prices);
  EXPECT_FALSE(Char('\\')) << "not handled";

  // The menu: checks follow the state, every command acts, no technical-analysis item.
  std::vector<PanelMenuItem> items = RightClick(20106);
  EXPECT_EQ(chart.GetTickUnit(), 300);
  ASSERT_NE(FindPanelMenuItem(items, "1 分鐘線\t\t\tIns"), nullptr);
  EXPECT_TRUE(FindPanelMenuItem(items, "1 分鐘線\t\t\tIns")->state & MF_CHECKED);
  EXPECT_TRUE(FindPanelMenuItem(items, "顯示小圖\t\t-")->state & MF_CHECKED);
  EXPECT_FALSE(FindPanelMenuItem(items, "顯示大圖\t\t+")->state & MF_CHECKED);
  EXPECT_TRUE(FindPanelMenuItem(items, "集中市場")->state & MF_CHECKED);
  EXPECT_EQ(FindPanelMenuItem(items, "自設類股群組")->id, 20113u);
  EXPECT_EQ(FindPanelMenuItem(items, "最後一頁")->id, 20112u);
  EXPECT_EQ(items.back().text, "回上一畫面\t\tEsc");
  EXPECT_EQ(items.back().id, 20999u);
  for (const PanelMenuItem& item : items) EXPECT_EQ(item.text.find("技術分析"), std::string::npos);
  RightClick(20103);
  EXPECT_EQ(chart.GetShowBigChartFlag(), 1);
  const int shown = chart.GetShowYGridTextFlag();
  EXPECT_TRUE(Key(VK_DELETE));
  EXPECT_NE(chart.GetShowYGridTextFlag(), shown);
  RightClick(20102);
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(chart.GetMarketType(), eMarketOTCI);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
}

TEST_F(SectorChartPanels, PagesShowInTheStatusBarAndComeBackThroughThePaneHistory) {
  AddIndices(eMarketTSEI, "TI", 17);  // 18 sectors with the market index: three pages of 8
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetChart().GetTotalPage(), 3);
  EXPECT_EQ(panel->PageIndicatorText(), "1/3頁");
  EXPECT_TRUE(Key(VK_END));
  EXPECT_EQ(panel->PageIndicatorText(), "3/3頁");
  EXPECT_TRUE(Key(VK_HOME));
  EXPECT_EQ(panel->GetChart().GetCurPage(), 0);

  // The wheel: towards the user the next page, away the previous, less than a notch nothing.
  EXPECT_TRUE(Wheel(-120));
  EXPECT_EQ(panel->GetChart().GetCurPage(), 1);
  EXPECT_TRUE(Wheel(60));
  EXPECT_EQ(panel->GetChart().GetCurPage(), 1);
  EXPECT_TRUE(Wheel(120));
  EXPECT_EQ(panel->GetChart().GetCurPage(), 0);
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(panel->PageIndicatorText(), "2/3頁");

  // Leaving on page 2 and coming back: page 2, with the line unit kept in "F5" and the market in
  // the global settings.
  EXPECT_TRUE(Key(VK_INSERT));
  ASSERT_EQ(panel->GetChart().GetCurPage(), 1);
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TickUnit", 60, "F5"), 300);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("ChartSize", 0, "F5"), 1);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastF5ChartMarketType(), 1u);
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 1);
  Settle();
  panel = dynamic_cast<CKorvix_5_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetChart().GetCurPage(), 1);
  EXPECT_EQ(panel->PageIndicatorText(), "2/3頁");
  EXPECT_EQ(panel->GetChart().GetTickUnit(), 300);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(3));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
}

TEST_F(SectorChartPanels, AltZSwitchesTheMarketOfBothPanelsUnlessShiftOrCtrlIsDown) {
  VeskConfig::CGlobalSetting::Instance().SetLastF5ChartMarketType(2);
  auto* trend = OpenTrend();
  ASSERT_NE(trend, nullptr);
  ASSERT_EQ(trend->GetMarket(), 2);
  EXPECT_FALSE(SysChar('Z', {VK_SHIFT}));
  EXPECT_FALSE(SysChar('z', {VK_CONTROL}));
  EXPECT_EQ(trend->GetMarket(), 2);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(trend->GetMarket(), 1);
  EXPECT_TRUE(trend->GetTitleBar().IsBtnPressed(0));

  VeskConfig::CGlobalSetting::Instance().SetLastF5BarMarketType(2);
  auto* bars = OpenBars();
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->GetMarket(), 2);
  EXPECT_TRUE(bars->GetTitleBar().IsBtnPressed(1));
  EXPECT_FALSE(SysChar('z', {VK_SHIFT}));
  EXPECT_TRUE(SysChar('Z'));
  EXPECT_EQ(bars->GetMarket(), 1);
  EXPECT_TRUE(bars->GetTitleBar().IsBtnPressed(0));
  EXPECT_EQ(bars->GetSubscribedMarketIndex(), VeskDataLib::GetMarketIndexCommodityID(1));
}

// The charts and the bars name a sector by its index symbol: a click on one whose index has a
// quote panel opens it (^IDX11: 1_1_1), another says there is none.
TEST_F(SectorChartPanels, ASectorTextOpensItsQuotePanelOrSaysThereIsNone) {
  AddIndices(eMarketTSEI, "^IDX1", 2);
  auto* trend = OpenTrend();
  ASSERT_NE(trend, nullptr);
  CKorvixTWTChart& chart = trend->GetChart();
  auto clickTitle = [&](const char* symbol) {
    for (size_t k = 0; k < chart.GetCellCount(); ++k) {
      CVeskTWTNoCtrl* cell = chart.GetCell(k);
      if (cell->GetSymbol() != symbol) continue;
      const CPoint at = cell->GetTitleNameRect().CenterPoint();
      cell->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
      Platform::PumpUntilIdle();
      return true;
    }
    return false;
  };
  ASSERT_TRUE(clickTitle("^IDX10"));
  EXPECT_EQ(ShownPanelId(), CKorvix_5_1_1_Panel::kPanelId);
  EXPECT_EQ(trend->GetStatusMessage(), CString(" ") + kNoSectorPanelText);
  ASSERT_TRUE(clickTitle("^IDX11"));
  EXPECT_EQ(ShownPanelId(), MakePanelId(1, 1, 1));

  auto* bars = OpenBars();
  ASSERT_NE(bars, nullptr);
  const std::vector<CString> barSymbols = bars->GetRiseFallBars().GetSymbols();
  const std::vector<CRect> rects = bars->GetRiseFallBars().HitRects();
  size_t sector = barSymbols.size();
  for (size_t k = 0; k < barSymbols.size(); ++k)
    if (barSymbols[k] == "^IDX11") sector = k;
  ASSERT_LT(sector + 1, rects.size()) << "the bars show ^IDX11";
  const CPoint bar = rects[sector + 1].CenterPoint();
  bars->GetRiseFallBars().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(1, 1, 1));

  bars = OpenBars();
  ASSERT_NE(bars, nullptr);
  // A mouse move over the panel carries coordinates: nothing opens, no text is read.
  const CString before = bars->GetStatusMessage();
  bars->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 200));
  EXPECT_EQ(ShownPanelId(), CKorvix_5_2_1_Panel::kPanelId);
  EXPECT_EQ(bars->GetStatusMessage(), before);
  bars->SendMessage(WM_KORVIX_SECTOR_BAR_CLICKED, CKorvix_5_2_1_Panel::kRiseFallBarsId,
                    reinterpret_cast<LPARAM>("XYZ"));
  EXPECT_EQ(bars->GetStatusMessage(), CString(" ") + kNoSectorPanelText);
  bars->SendMessage(WM_KORVIX_SECTOR_BAR_CLICKED, CKorvix_5_2_1_Panel::kTradeBarsId,
                    reinterpret_cast<LPARAM>("^TSEMI"));
  EXPECT_EQ(ShownPanelId(), MakePanelId(1, 1, 21));
}

// The sector setup dialog from either panel's menu: a cancelled one changes nothing, a confirmed
// one gives the charts (or the bars) and the title bar the edited group.
TEST_F(SectorChartPanels, TheSectorGroupDialogChangesTheShownGroupOnlyWhenConfirmed) {
  AddIndices(eMarketTSEI, "TI", 3);
  auto* trend = OpenTrend();
  ASSERT_NE(trend, nullptr);
  const CString before = trend->GetGroupNameShown();
  ASSERT_FALSE(before.IsEmpty());
  RenameShownGroup(20113, "短線", IDCANCEL);
  EXPECT_EQ(trend->GetGroupNameShown(), before);
  RenameShownGroup(20113, "短線", IDOK);
  EXPECT_EQ(trend->GetGroupNameShown(), "短線");

  auto* bars = OpenBars();
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->GetGroupNameShown(), "短線");
  RenameShownGroup(20103, "長線", IDCANCEL);
  EXPECT_EQ(bars->GetGroupNameShown(), "短線");
  RenameShownGroup(20103, "長線", IDOK);
  EXPECT_EQ(bars->GetGroupNameShown(), "長線");
}

// Updates that keep coming closer than the delay (one every 30 ms): a repaint within the delay
// (and the step of the clock) of the first update that waits, and again for the ones after it.
TEST_F(SectorChartPanels, TheBarPanelRepaintsWithin100msOfAnUpdateWhileUpdatesKeepComing) {
  const std::vector<uint32_t> listed = AddIndices(eMarketTSEI, "TI", 2);
  auto* panel = OpenBars();
  ASSERT_NE(panel, nullptr);
  clock.Advance(100);
  Platform::PumpUntilIdle();
  for (uint32_t id : listed) Trade(id, 1000, 1);
  clock.Advance(200);
  Platform::PumpUntilIdle();
  const int start = panel->GetBarRepaintCount();
  // Updates at 0, 30, ... 570 ms: repaints at 120, 240, 360, 480 and 600 ms.
  for (int i = 0; i < 20; ++i) {
    Announce(listed[i % 2], 1u << 3);
    clock.Advance(30);
    Platform::PumpUntilIdle();
    EXPECT_EQ(panel->GetBarRepaintCount(), start + (i + 1) / 4) << "after " << (i + 1) * 30 << " ms";
  }
  clock.Advance(300);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), start + 5) << "nothing waits once the updates stop";
}

TEST_F(SectorChartPanels, TheBarPanelSubscribesItsMarketAndRepaintsOnTheThrottle) {
  const std::vector<uint32_t> listed = AddIndices(eMarketTSEI, "TI", 2);
  const std::vector<uint32_t> otc = AddIndices(eMarketOTCI, "OI", 2);
  auto* panel = OpenBars();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_5_2_1_Panel::kPanelId));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_EQ(panel->GetSubscribedMarketIndex(), VeskDataLib::GetMarketIndexCommodityID(1));
  EXPECT_EQ(panel->GetSubscribedIDs().size(), 3u);
  EXPECT_EQ(panel->GetRiseFallBars().GetMode(), 0);
  EXPECT_EQ(panel->GetTradeBars().GetMode(), 1);
  CRect title, upper, lower, client;
  panel->GetClientRect(&client);
  panel->GetTitleBar().GetWindowRect(&title);
  panel->GetRiseFallBars().GetWindowRect(&upper);
  panel->GetTradeBars().GetWindowRect(&lower);
  EXPECT_EQ(title.Height(), 30);
  EXPECT_EQ(upper.Height(), (client.Height() - 30) / 2);
  EXPECT_EQ(upper.bottom, lower.top);
  clock.Advance(40);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), 1) << "one repaint 50 ms after the panel received its state";
  // The day's first trades give the records.
  for (uint32_t id : {listed[0], listed[1], otc[1]}) Trade(id, 1000, 1);
  clock.Advance(200);
  Platform::PumpUntilIdle();
  const int start = panel->GetBarRepaintCount();
  EXPECT_EQ(start, 2) << "the first trades: one repaint";

  // Fields other than the traded volume and value: nothing.
  Announce(listed[0], (1u << 1) | (1u << 2) | (1u << 5));
  clock.Advance(200);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), start);

  // Ten qualifying updates 30 ms apart (0 to 270 ms): the first waits 100 ms for its repaint
  // (at 120 ms on the clock's steps), the ones after it for the next (240 ms, then 360 ms).
  for (int i = 0; i < 10; ++i) {
    Announce(listed[i % 2], i % 2 ? (1u << 18) : (1u << 3));
    clock.Advance(30);
    Platform::PumpUntilIdle();
    if (i == 2) {
      EXPECT_EQ(panel->GetBarRepaintCount(), start) << "90 ms after the first";
    }
  }
  EXPECT_EQ(panel->GetBarRepaintCount(), start + 2);
  clock.Advance(30);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), start + 2);
  clock.Advance(40);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), start + 3);
  clock.Advance(500);
  Platform::PumpUntilIdle();
  const int afterBurst = start + 3;
  EXPECT_EQ(panel->GetBarRepaintCount(), afterBurst);

  // The OTC market: the listed commodities are dropped, the OTC ones taken.
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 1, 0);
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetSubscribedMarketIndex(), VeskDataLib::GetMarketIndexCommodityID(2));
  EXPECT_EQ(panel->GetSubscribedIDs().size(), 3u);
  Announce(listed[0], 1u << 3);
  clock.Advance(200);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), afterBurst) << "the old market's commodities are unsubscribed";
  Announce(otc[1], 1u << 3);
  clock.Advance(200);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetBarRepaintCount(), afterBurst + 1);

  // The menu and the market kept for the next opening.
  std::vector<PanelMenuItem> items = RightClick(20101);
  EXPECT_EQ(panel->GetMarket(), 1);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(FindPanelMenuItem(items, "店頭市場")->state & MF_CHECKED);
  EXPECT_EQ(FindPanelMenuItem(items, "自設類股群組")->id, 20103u);
  EXPECT_EQ(items.back().id, 20999u);
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 1, 0);
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastF5BarMarketType(), 2u);
}

}  // namespace
