// Panel 7_1_1 "量價走勢圖" in a frame of the program over the quote-server peer playing the
// simulated trading day: opened by its quick code through the panel registry, it shows the last
// commodity in its six controls placed for the market, follows a typed symbol and the day's trades,
// re-places its controls for a future and an index, and tells the next panel what it showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixQuotationPanel.h"
#include "CKorvixMainFrame.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixGroupQuotePanels.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixVolumePriceChartPanel.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "VeskDataInterface.h"
#include "VolumePriceChartLayout.h"
#include "platform/Clock.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class VolumePriceChartPanelInProgram : public KorvixTest::PeerFrameFixture {
 protected:
  VolumePriceChartPanelInProgram() { PlayDaySeven(); }
  CKorvix_7_1_1_Panel* Panel() const { return dynamic_cast<CKorvix_7_1_1_Panel*>(Shown()); }
  // Once the day knows `shown` and the `known` commodities: `shown` becomes the last commodity (a
  // listed stock) and the chart opens by its quick code; null when any of that fails.
  CKorvix_7_1_1_Panel* OpenChartOn(const char* shown, std::initializer_list<const char*> known = {}) {
    const bool ready = Platform::PumpUntil([&] {
      if (Id(shown) == 0xFFFFFFFFu) return false;
      for (const char* symbol : known)
        if (Id(symbol) == 0xFFFFFFFFu) return false;
      return true;
    }, 60000);
    if (!ready) return nullptr;
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id(shown), eMarketTSE);
    return Type("10701") ? Panel() : nullptr;
  }
  // Where the controls stand now, in the panel's client coordinates.
  static CRect VolumePricePlace(CKorvix_7_1_1_Panel& panel, CWnd& control) {
    CRect rect;
    control.GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    return rect;
  }
  static SVolumePriceChartPlacement VolumePriceExpected(CKorvix_7_1_1_Panel& panel, int kind) {
    CRect client;
    panel.GetClientRect(&client);
    CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
    const int b = static_cast<int>(fonts->ConvertF7LevelToSize(CLineFont::F7FontLevel1));
    SVolumePriceChartPlacement placement;
    EXPECT_TRUE(VolumePriceChartLayout::Place(kind, client.Width(), client.Height(), panel.GetSplitMode(), b,
                                              panel.GetInfoBar().GetHideLinkGroupInfo() != 0, placement));
    return placement;
  }
};

TEST_F(VolumePriceChartPanelInProgram, OpensOnTheLastCommodityAndFollowsTypedSymbolsAndTheDay) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu && Id("AAF01") != 0xFFFFFFFFu; }, 60000));
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_7_1_1_Panel::kPanelId));
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1102"), eMarketTSE);
  ASSERT_TRUE(Type("10701"));
  EXPECT_EQ(ShownPanelId(), CKorvix_7_1_1_Panel::kPanelId);
  CKorvix_7_1_1_Panel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetShownCommodity(), Id("1102")) << "the last commodity";
  for (CKorvixControlWnd* control : std::initializer_list<CKorvixControlWnd*>{
           &panel->GetInfoBar(), &panel->GetChart(), &panel->GetCDP(), &panel->GetFiveLevels()})
    EXPECT_EQ(control->GetCommodityID(), Id("1102")) << control->GetRuntimeClass()->m_lpszClassName;
  ASSERT_NE(panel->GetAnalysis().GetChild(), nullptr) << "the saved tab's screen";
  EXPECT_EQ(panel->GetAnalysis().GetChild()->GetCommodityID(), Id("1102"));

  // A typed symbol: every control follows, the controls stand where the stock family puts them.
  CString typed = "1101";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  Platform::PumpUntilIdle();
  const uint32_t stock = Id("1101");
  EXPECT_EQ(panel->GetShownCommodity(), stock);
  EXPECT_EQ(panel->GetInfoBar().GetSymbolLine(), " 1101  ( 集中 ) ");
  EXPECT_EQ(panel->GetLayoutKind(), 0);
  const SVolumePriceChartPlacement listed = VolumePriceExpected(*panel, 0);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetInfoBar()), listed.info);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetChart()), listed.chart);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetCDP()), listed.cdp);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetFiveLevels()), listed.fiveLevels);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetAnalysis()), listed.tendency);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), stock);

  // First start: the link-group line hidden. The strip's ">>" shows it (a taller strip, the chart
  // below it), its "<<" hides it again.
  EXPECT_TRUE(panel->GetInfoBar().GetHideLinkGroupInfo());
  panel->GetInfoBar().SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixSpotCommodityInfo::eBtnShowGroups), 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(panel->GetInfoBar().GetHideLinkGroupInfo());
  const SVolumePriceChartPlacement shown = VolumePriceExpected(*panel, 0);
  EXPECT_GT(shown.info.Height(), listed.info.Height());
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetInfoBar()), shown.info);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetChart()), shown.chart);
  panel->GetInfoBar().SendMessage(WM_KORVIX_BTN_CLICK, CKorvixSpotCommodityInfo::kHideGroupsButton, 0);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(panel->GetInfoBar().GetHideLinkGroupInfo());
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetInfoBar()), listed.info);

  // The day's trades fill the chart; a quote pushed on the control port reaches it.
  ASSERT_TRUE(Platform::PumpUntil([&] { return !panel->GetChart().GetStockChart().GetVolumes().empty(); }, 60000))
      << "the day's trades of 1101";
  const UINT redraws = panel->GetChart().GetStockChart().GetRedrawCount();
  ASSERT_EQ(Control("quote 32 1 1234 7").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetChart().GetStockChart().GetRedrawCount() > redraws; }, 60000))
      << "the pushed quote redraws the chart";

  // The same commodity again changes nothing and writes no panel-log line; a future moves the CDP
  // border and is logged, an index removes the CDP area.
  const size_t logged = panelLog.size();
  panel->ChangeCommodity(stock);
  EXPECT_EQ(panel->GetLayoutKind(), 0);
  EXPECT_EQ(panelLog.size(), logged);
  panel->ChangeCommodity(Id("AAF01"));
  EXPECT_EQ(panel->GetLayoutKind(), 1);
  ASSERT_EQ(panelLog.size(), logged + 1);
  EXPECT_EQ(panelLog.back().rfind(" F7:(AAF01)", 0), 0u) << panelLog.back();
  const SVolumePriceChartPlacement futures = VolumePriceExpected(*panel, 1);
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetCDP()), futures.cdp);
  EXPECT_EQ(futures.cdp.Width(), 100);
  panel->ChangeCommodity(Id("TSEI00"));
  EXPECT_EQ(panel->GetLayoutKind(), 2);
  EXPECT_TRUE(VolumePricePlace(*panel, panel->GetCDP()).IsRectEmpty()) << "an index has no CDP area";
  EXPECT_EQ(VolumePricePlace(*panel, panel->GetAnalysis()), VolumePriceExpected(*panel, 2).tendency);

  // What the next panel learns.
  panel->ChangeCommodity(stock);
  CVeskSerializableMap map;
  panel->SavePanelState(&map);
  EXPECT_EQ(static_cast<uint32_t>(map.QueryInteger("CommodityID", -1)), stock);
  EXPECT_EQ(map.QueryInteger("MarketType", -1), eMarketTSE);
  EXPECT_EQ(map.QueryInteger("AutoDisplay", -1), 0);

  // Re-selected while shown: the last commodity shown anywhere.
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1103"), eMarketTSE);
  panel->SendMessage(WM_KORVIX_PV_CHART_RESELECT, 0, 0);
  EXPECT_EQ(panel->GetShownCommodity(), Id("1103"));
}

// A click on the commodity's business group in the info bar's link-group line: the business
// groups' quote panel opens at that group, the commodity's row current, not at the first group.
TEST_F(VolumePriceChartPanelInProgram, ALinkGroupClickOpensItsGroupQuotePanelAtThatGroup) {
  CKorvix_7_1_1_Panel* panel = OpenChartOn("1101");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetShownCommodity(), Id("1101"));
  CKorvixSpotCommodityInfo& info = panel->GetInfoBar();
  if (info.GetHideLinkGroupInfo()) {
    info.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixSpotCommodityInfo::eBtnShowGroups), 0);
    Platform::PumpUntilIdle();
  }
  ASSERT_TRUE(Platform::PumpUntil([&] { return !info.GetRelatedGroups().empty(); }, 60000)) << "1101's link groups";
  size_t business = info.GetRelatedGroups().size();
  for (size_t i = 0; i < info.GetRelatedGroups().size(); ++i)
    if (info.GetRelatedGroups()[i].nKind == 1) business = i;
  ASSERT_LT(business, info.GetGroupButtons().size()) << "1101 belongs to a business group";
  const OrderType::SCommodityLinkGroupData group = info.GetRelatedGroups()[business];
  CWnd* button = info.GetGroupButtons()[business].get();
  ASSERT_TRUE(button->IsWindowVisible());
  CRect face;
  button->GetClientRect(&face);
  Platform::ClickClientPoint(button->GetSafeHwnd(), face.CenterPoint());
  Platform::PumpUntilIdle();

  ASSERT_EQ(ShownPanelId(), CKorvix_3_1_2_Panel::kPanelId);
  auto* groups = dynamic_cast<KorvixGroupQuotePanelFamily*>(Shown());
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->GetGroupIndex(), group.nIndex);
  EXPECT_EQ(groups->GetCurrentPosition(), group.nIndex);
  const std::vector<UINT> shown = groups->GetReport().GetShownList();
  EXPECT_NE(std::find(shown.begin(), shown.end(), Id("1101")), shown.end()) << groups->GetTitleCellText().GetString();
  EXPECT_EQ(groups->GetReport().GetCurrentCommodityID(), Id("1101"));
}

TEST_F(VolumePriceChartPanelInProgram, TheFrameHandsOverTheCommodityAndTheAutomaticDisplay) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1104") != 0xFFFFFFFFu; }, 60000));
  CVeskSerializableMap* params = frame->GetParamMap();
  ASSERT_NE(params, nullptr);
  params->AddInteger("CommodityID", static_cast<int32_t>(Id("1104")));
  params->AddInteger("AutoDisplay", 1);
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_7_1_1_Panel::kPanelId, params), 1);
  CKorvix_7_1_1_Panel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetShownCommodity(), Id("1104"));
  EXPECT_EQ(panel->GetAutoDisplay(), 1);
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_NE(caption.Find("自動播報"), -1) << caption.GetString();
}

// A reload of the shown commodity's market after a clear: logged from start to end and shown again
// with the same commodity registered anew; a reload of another market leaves the panel alone.
TEST_F(VolumePriceChartPanelInProgram, AReloadOfTheShownMarketShowsTheCommodityAgainAndOthersAreIgnored) {
  CKorvix_7_1_1_Panel* panel = OpenChartOn("1101");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetShownCommodity(), Id("1101"));
  const KorvixTest::DataLibLogFile dataLog(PathIn("mdlib-reload.log"));
  ASSERT_TRUE(dataLog.Started());
  const CVeskCommodity* shown = VeskDataLib::QueryCommodity(Id("1101"));
  ASSERT_NE(shown, nullptr);
  const LPARAM dot = CommodityHelper::GetStrikePriceDot(shown);
  // Market 33 is the OTC market: not the shown stock's.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_REGET_MARKET, 33, dot), 1);
  EXPECT_EQ(dataLog.Text().find("F7走勢圖-背景清盤"), std::string::npos);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_REGET_MARKET, 32, dot), 1);
  const std::string log = dataLog.Text();
  const size_t start = log.find(" F7走勢圖-背景清盤開始."), end = log.find("F7走勢圖-背景清盤完畢.");
  ASSERT_NE(start, std::string::npos) << log;
  ASSERT_NE(end, std::string::npos) << log;
  EXPECT_LT(start, end);
  EXPECT_EQ(panel->GetShownCommodity(), Id("1101"));
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID());
}

// A click on a big-trade row (1274) or an alert (1273) of the lower strip shows that stock, also
// while the chart shows another one.
TEST_F(VolumePriceChartPanelInProgram, TheStripsRowsShowTheClickedStockAlsoWhileTheChartIsShown) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1104") != 0xFFFFFFFFu; }, 60000));
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  const struct {
    UINT message;
    const char* symbol;
  } kClicks[] = {{WM_KORVIX_GOTO_PVCHART, "1104"}, {WM_KORVIX_GOTO_PVCHART, "1101"},
                 {CKorvixExtraInfo::kGotoPVChartMessage, "1102"}, {WM_KORVIX_GOTO_PVCHART, "1103"}};
  CKorvix_7_1_1_Panel* first = nullptr;
  for (const auto& c : kClicks) {
    EXPECT_NE(strip->SendMessage(c.message, Id(c.symbol), 0), 0) << c.symbol;
    Platform::PumpUntilIdle();
    CKorvix_7_1_1_Panel* panel = Panel();
    ASSERT_NE(panel, nullptr) << c.symbol;
    if (!first) first = panel;
    EXPECT_EQ(panel, first) << "the chart shown stays";
    EXPECT_EQ(panel->GetShownCommodity(), Id(c.symbol)) << c.message;
    EXPECT_EQ(panel->GetChart().GetCommodityID(), Id(c.symbol)) << c.message;
    EXPECT_TRUE(frame->GetParamMap()->IsEmpty());
  }
}

TEST_F(VolumePriceChartPanelInProgram, UpAndDownStepThroughTheLastViewedListAtMostOnceIn80Ms) {
  // The chart is opened from a quote page, whose list is the last-viewed list then.
  ASSERT_TRUE(Type("10102"));
  auto* quotes = dynamic_cast<CKorvixQuotationPanel*>(Shown());
  ASSERT_NE(quotes, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return quotes->GetReport().GetShownList().size() >= 3; }, 60000));
  std::vector<unsigned> viewed;
  VeskConfig::CGlobalSetting::Instance().GetLastCommodityIDList(viewed);
  ASSERT_TRUE(Type("10701"));
  CKorvix_7_1_1_Panel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  const std::vector<uint32_t> food = panel->GetUpDownList();
  EXPECT_EQ(food, std::vector<uint32_t>(viewed.begin(), viewed.end())) << "the list when the chart was made";
  ASSERT_GE(food.size(), 3u);
  panel->ChangeCommodity(food[0]);
  // Up and Down without Ctrl, whatever keys the user held before.
  Platform::SendKeyInput(VK_CONTROL, false);
  Platform::PumpUntilIdle();
  std::optional<Platform::VirtualClock> clock;
  clock.emplace(1718000000000);
  constexpr int kDown = 13, kUp = 11;
  EXPECT_EQ(panel->OnPanelKey(kDown), 1);
  EXPECT_EQ(panel->GetShownCommodity(), food[1]);
  clock->Advance(50);
  EXPECT_EQ(panel->OnPanelKey(kDown), 0) << "50 ms after the last key";
  EXPECT_EQ(panel->GetShownCommodity(), food[1]);
  clock->Advance(30);
  EXPECT_EQ(panel->OnPanelKey(kDown), 1);
  EXPECT_EQ(panel->GetShownCommodity(), food[2]);
  clock->Advance(80);
  EXPECT_EQ(panel->OnPanelKey(kUp), 1);
  EXPECT_EQ(panel->GetShownCommodity(), food[1]);
  clock.reset();
}

// ']' with a typed symbol overlays that commodity, or removes it when it is overlaid already, and
// empties the input box; with nothing typed it switches the index overlay.
TEST_F(VolumePriceChartPanelInProgram, TheOverlayKeyTakesTheTypedCommodityElseTheIndex) {
  CKorvix_7_1_1_Panel* panel = OpenChartOn("1101", {"1102"});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetShownCommodity(), Id("1101"));
  CKorvixCompositePriceVolumeChart& chart = panel->GetChart();
  ASSERT_FALSE(chart.DisableAppendStocks());
  ASSERT_LT(chart.GetIsStockAppended(Id("1102")), 0);
  std::optional<Platform::VirtualClock> clock;
  clock.emplace(1718000000000);
  constexpr int kOverlayKey = 25;
  panel->SetInputText(4, "1102");
  EXPECT_EQ(panel->OnPanelKey(kOverlayKey), 1);
  EXPECT_GE(chart.GetIsStockAppended(Id("1102")), 0);
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  clock->Advance(100);
  panel->SetInputText(4, "1102");
  EXPECT_EQ(panel->OnPanelKey(kOverlayKey), 1);
  EXPECT_LT(chart.GetIsStockAppended(Id("1102")), 0);
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  clock->Advance(100);
  const bool indexBefore = chart.GetStockChart().GetOverLapTwIndexID() != 0;
  EXPECT_EQ(panel->OnPanelKey(kOverlayKey), 1);
  EXPECT_NE(chart.GetStockChart().GetOverLapTwIndexID() != 0, indexBefore);
  clock.reset();
}

TEST_F(VolumePriceChartPanelInProgram, TheContextMenuOffersWhatFitsTheCommodityAndSetsTheSplit) {
  CKorvix_7_1_1_Panel* panel = OpenChartOn("1101", {"TXO17800C4"});
  ASSERT_NE(panel, nullptr);
  auto rightClick = [&](UINT choose) { return KorvixTest::RightClickMenu(panel, choose); };
  const auto find = KorvixTest::FindPanelMenuItem;
  auto items = rightClick(20662);  // "寬螢幕一"
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().text, "畫面分割比例");
  ASSERT_EQ(items.front().sub.size(), 3u);
  EXPECT_EQ(items.front().sub[1].text, "寬螢幕一");
  EXPECT_EQ(items.back().text, "回上一畫面\t\tEsc");
  EXPECT_NE(find(items, "CDP參考線\t\tDel"), nullptr);
  EXPECT_NE(find(items, "時間遞增排序"), nullptr) << "the tick screen is shown";
  EXPECT_EQ(find(items, "切換買權Call走勢圖\t\t+"), nullptr) << "a stock has no call or put";
  EXPECT_EQ(panel->GetSplitMode(), 1);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastF7ScreenMode(), 1);
  EXPECT_EQ(rightClick(0).front().sub[1].state & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

  // An option: both items, the side it already is not offered.
  panel->ChangeCommodity(Id("TXO17800C4"));
  LONG month = 0, strike = 0;
  unsigned char side = 0;
  ASSERT_TRUE(CommodityHelper::GetTFOInfo(VeskDataLib::QueryCommodity(Id("TXO17800C4")), month, strike, side));
  items = rightClick(0);
  const auto* call = find(items, "切換買權Call走勢圖\t\t+");
  const auto* put = find(items, "切換賣權Put走勢圖\t\t-");
  ASSERT_NE(call, nullptr);
  ASSERT_NE(put, nullptr);
  EXPECT_EQ((call->state & MF_DISABLED) != 0, side == 'C');
  EXPECT_EQ((put->state & MF_GRAYED) != 0, side != 'C');
}

}  // namespace
