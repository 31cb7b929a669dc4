// The foreign-exchange panels in the program's frame over a small market: 10_0_1's display types,
// its fixed rate-report band and the two reports filled by the start timer; 10_3_1's switches
// stored only when the panel leaves its pane; 10_3_2's layout and chart switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixExchangeRatePanels.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

const PanelMenuItem* ExchangeRateFind(const std::vector<PanelMenuItem>& items, const std::string& text) {
  for (const PanelMenuItem& item : items) {
    if (item.text == text) return &item;
    if (const PanelMenuItem* inner = ExchangeRateFind(item.sub, text)) return inner;
  }
  return nullptr;
}

class ExchangeRatePanels : public KorvixTest::QuotePanelFixture {
 protected:
  // Exchange-rate products in the first sector group of the exchange-rate market.
  std::vector<UINT> AddRates(int count) {
    uint32_t position = 0;
    CVeskCommodityGroup* group =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("ABULA", eMarketABULA, &position, "FX");
    EXPECT_EQ(position, 0u);
    std::vector<UINT> ids;
    for (int i = 0; i < count; ++i) {
      ids.push_back(session.Add(eMarketABULA, ("FX" + std::to_string(i)).c_str())->GetCommodityID());
      group->Add(ids.back());
    }
    return ids;
  }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) { return KorvixTest::RightClickMenu(Shown(), choose); }
  static CRect ChildRect(CWnd& parent, CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
  }
};

TEST_F(ExchangeRatePanels, TheOverviewOffersThreeDisplayTypesAndFillsBothRateReportsOnItsTimer) {
  const std::vector<UINT> rates = AddRates(21);
  auto* panel = OpenAs<CKorvix_10_0_1_Panel>(CKorvix_10_0_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_10_0_1_Panel::kPanelId));
  Platform::AdvanceClockAndPump(clock, 20);  // the 10 ms timer fills the reports
  EXPECT_EQ(panel->GetFirstRates().GetRows(), std::vector<UINT>(rates.begin(), rates.begin() + 10));
  EXPECT_EQ(panel->GetSecondRates().GetRows(), std::vector<UINT>(rates.begin() + 10, rates.begin() + 20));

  // '+' and '-' step over type 2; the menu has no item for it.
  ASSERT_EQ(panel->GetDisplayType(), 0);
  const int plus[] = {1, 3, 0}, minus[] = {3, 1, 0};
  for (int expected : plus) {
    Char('+');
    EXPECT_EQ(panel->GetDisplayType(), expected);
  }
  for (int expected : minus) {
    Char('-');
    EXPECT_EQ(panel->GetDisplayType(), expected);
  }
  RightClick(20012);
  ASSERT_EQ(panel->GetDisplayType(), 1);
  Char('+');
  EXPECT_EQ(panel->GetDisplayType(), 3) << "from 1, '+' gives 3";
  RightClick(20012);
  Char('-');
  EXPECT_EQ(panel->GetDisplayType(), 0) << "from 1, '-' gives 0";
  const std::vector<PanelMenuItem> items = RightClick();
  ASSERT_NE(ExchangeRateFind(items, "小字單行"), nullptr);
  EXPECT_TRUE(ExchangeRateFind(items, "小字單行")->state & MF_CHECKED);
  EXPECT_NE(ExchangeRateFind(items, "大字雙行"), nullptr);
  EXPECT_EQ(ExchangeRateFind(items, "大字單行"), nullptr);
  for (const PanelMenuItem& item : items)
    for (const PanelMenuItem& sub : item.sub) EXPECT_NE(sub.id, 20013u);
  EXPECT_NE(ExchangeRateFind(items, "回上一畫面\t\tEsc"), nullptr);
}

// The overview's index list: a row chosen there becomes the last commodity and the input text, and
// the row is kept in the pane's history.
TEST_F(ExchangeRatePanels, TheOverviewsIndexRowIsTheLastCommodityAndKeptInThePaneHistory) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  CVeskCommodityGroup* international = groups->GetMarketGroup(eMarketINT);
  if (!international) international = groups->AddMarketGroup(eMarketINT, "INT", "international");
  std::vector<UINT> indices;
  for (const char* symbol : {"NIXI", "HSI", "DAXI"}) {
    indices.push_back(session.Add(eMarketINT, symbol)->GetCommodityID());
    international->Add(indices.back());
  }
  auto* panel = OpenAs<CKorvix_10_0_1_Panel>(CKorvix_10_0_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->GetIndexPanel().MoveToCommodityIDPosition(indices[2]));
  panel->ClearInputText();
  panel->SendMessage(WM_KORVIX_INT_ITEM_CHANGED, 0, 0);
  EXPECT_EQ(panel->GetInputText(), "DAXI");
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), indices[2]);
  const std::vector<PanelMenuItem> items = RightClick();
  ASSERT_NE(ExchangeRateFind(items, "回上一畫面\t\tEsc"), nullptr);
  EXPECT_EQ(ExchangeRateFind(items, "回上一畫面\t\tEsc")->id, 20023u);

  panel = dynamic_cast<CKorvix_10_0_1_Panel*>(AwayAndBack(MakePanelId(1, 1, 4)));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetIndexPanel().GetCurrentCommodityID(), indices[2]);
}

TEST_F(ExchangeRatePanels, TheOverviewsRateReportsSpanThirtyToThreeHundredTenAtAnyHeight) {
  auto* panel = OpenAs<CKorvix_10_0_1_Panel>(CKorvix_10_0_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  for (int height : {360, 500, 900}) {
    panel->MoveWindow(0, 0, 801, height);
    Platform::PumpUntilIdle();
    CRect client;
    panel->GetClientRect(&client);
    const CRect first = ChildRect(*panel, panel->GetFirstRates());
    const CRect second = ChildRect(*panel, panel->GetSecondRates());
    const CRect index = ChildRect(*panel, panel->GetIndexPanel());
    const CRect product = ChildRect(*panel, panel->GetProductPanel());
    EXPECT_EQ(first, CRect(0, 30, client.Width() / 2, 310)) << height;
    EXPECT_EQ(second, CRect(client.Width() / 2, 30, client.Width(), 310)) << height;
    const int x = static_cast<int>(client.Width() * 0.7);
    EXPECT_EQ(index, CRect(0, 310, x, client.Height())) << height;
    EXPECT_EQ(product, CRect(x, 310, client.Width(), client.Height())) << height;
  }
}

TEST_F(ExchangeRatePanels, TheCrossTableKeepsAskAndTradeOnlyWhenItLeavesItsPane) {
  auto* panel = OpenAs<CKorvix_10_3_1_Panel>(CKorvix_10_3_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_10_3_1_Panel::kPanelId));
  EXPECT_EQ(panel->GetBSType(), 0);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));

  // Ask through its title-bar button, trade through the menu.
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 1, 0);
  EXPECT_EQ(panel->GetBSType(), 1);
  EXPECT_EQ(panel->GetCross().GetDisplayType(), CKorvixExchangeCross::eSell);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
  std::vector<PanelMenuItem> items = RightClick(20004);
  ASSERT_NE(ExchangeRateFind(items, "賣出\t\t/"), nullptr);
  EXPECT_TRUE(ExchangeRateFind(items, "賣出\t\t/")->state & MF_CHECKED);
  EXPECT_TRUE(ExchangeRateFind(items, "標準\t\t-")->state & MF_CHECKED);
  EXPECT_EQ(panel->GetWordDisplayType(), 1);
  EXPECT_EQ(panel->GetCross().GetWordDisplayType(), CKorvixExchangeCross::eBiggerWord);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(3));
  auto& settings = VeskConfig::CUserSetting::Instance();
  EXPECT_EQ(settings.GetInt("BSType", 0, "F10_ExchangeCross"), 0) << "not stored on a switch";
  EXPECT_EQ(settings.GetInt("WordDisplayType", 0, "F10_ExchangeCross"), 0);

  // Replaced in the pane: both stored, and the next opening starts on ask and trade.
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(settings.GetInt("BSType", 0, "F10_ExchangeCross"), 1);
  EXPECT_EQ(settings.GetInt("WordDisplayType", 0, "F10_ExchangeCross"), 1);
  panel = OpenAs<CKorvix_10_3_1_Panel>(CKorvix_10_3_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetBSType(), 1);
  EXPECT_EQ(panel->GetWordDisplayType(), 1);
  EXPECT_EQ(panel->GetCross().GetDisplayType(), CKorvixExchangeCross::eSell);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(3));

  // The keys: '/' toggles bid and ask, '-' standard, '+' trade.
  Char('/');
  EXPECT_EQ(panel->GetBSType(), 0);
  Char('-');
  EXPECT_EQ(panel->GetWordDisplayType(), 0);
  Char('+');
  EXPECT_EQ(panel->GetWordDisplayType(), 1);
}

TEST_F(ExchangeRatePanels, TheSpotMarketLaysOutItsBandsAndSwitchesTheChartWithSpace) {
  auto* panel = OpenAs<CKorvix_10_3_2_Panel>(CKorvix_10_3_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_10_3_2_Panel::kPanelId));
  for (int page = 0; page < 4; ++page) EXPECT_EQ(static_cast<int>(panel->GetList(page).GetTickPage()), page);

  // A client area of 800 x 600: mid 300, low 500.
  panel->MoveWindow(0, 0, 800, 600);
  Platform::PumpUntilIdle();
  CRect client;
  panel->GetClientRect(&client);
  panel->MoveWindow(0, 0, 800, 600 + 600 - client.Height());
  Platform::PumpUntilIdle();
  panel->GetClientRect(&client);
  ASSERT_EQ(client.Size(), CSize(800, 600));
  EXPECT_EQ(ChildRect(*panel, panel->GetTitleBar()), CRect(0, 0, 800, 30));
  EXPECT_EQ(ChildRect(*panel, panel->GetList(0)), CRect(0, 30, 400, 600));
  EXPECT_EQ(ChildRect(*panel, panel->GetList(1)), CRect(400, 30, 800, 300));
  EXPECT_EQ(ChildRect(*panel, panel->GetList(2)), CRect(400, 300, 800, 500));
  EXPECT_EQ(ChildRect(*panel, panel->GetChart()), CRect(400, 300, 800, 500));
  EXPECT_EQ(ChildRect(*panel, panel->GetList(3)), CRect(400, 500, 800, 600));

  EXPECT_FALSE(panel->GetChart().IsWindowVisible());
  EXPECT_TRUE(panel->GetList(2).IsWindowVisible());
  std::vector<PanelMenuItem> items = RightClick();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "即期匯率走勢\t\tSpace");
  EXPECT_EQ(items[1].text, "回上一畫面\t\tEsc");
  Key(VK_SPACE);
  EXPECT_EQ(panel->IsShowingChart(), 1);
  EXPECT_TRUE(panel->GetChart().IsWindowVisible());
  EXPECT_FALSE(panel->GetList(2).IsWindowVisible());
  items = RightClick();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].text, "最新匯率表  \t\tSpace");

  // The switch is kept when the panel leaves; the menu item switches back.
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("ShowChar", 0, "F10_3_2"), 1);
  panel = OpenAs<CKorvix_10_3_2_Panel>(CKorvix_10_3_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsShowingChart(), 1);
  EXPECT_TRUE(panel->GetChart().IsWindowVisible());
  RightClick(20005);
  EXPECT_EQ(panel->IsShowingChart(), 0);
  EXPECT_TRUE(panel->GetList(2).IsWindowVisible());
}

}  // namespace
