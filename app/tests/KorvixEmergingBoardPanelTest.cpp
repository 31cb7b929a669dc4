// The emerging-board quote panel 1_3_1: its group list over the board's sectors and the whole
// board, the keys and menus that step through it, the saved selection, and the share and broker
// displays that follow the report's current row; headless over a made-up board, then in a frame
// of the program over the quote-server peer's day with its broker answer.
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixFontHolder.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixAppTestSupport.h"
#include "KorvixEmergingBoardPanel.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "ServiceRecords.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

void EmergingBoardRowChanged(CKorvix_1_3_1_Panel& panel) {
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(CKorvix_1_3_1_Panel::kReportId, 1),
                    reinterpret_cast<LPARAM>(panel.GetReport().GetSafeHwnd()));
}

class EmergingBoardPanel : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // Twelve sectors: the menu breaks into a new column before the 11th entry.
    AddSector(eMarketREG, "R01", "生技", {"6601", "6602"});
    AddSector(eMarketREG, "R02", "電子", {"6603"});
    for (int i = 3; i <= 11; ++i) {
      const std::string code = "R" + std::to_string(i), name = "類" + std::to_string(i);
      AddSector(eMarketREG, code.c_str(), name.c_str(), {});
    }
    AddSector(eMarketREG, "R12", "類12", {"6612"});
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    frame->GetParamMap()->Clear();
    QuotePanelFixture::TearDown();
  }
  CKorvix_1_3_1_Panel* OpenBoard() { return OpenAs<CKorvix_1_3_1_Panel>(CKorvix_1_3_1_Panel::kPanelId); }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) {
    return KorvixTest::RightClickMenu(Shown(), choose, 50, 200);
  }
};

TEST_F(EmergingBoardPanel, OpensOnTheWholeBoardAndTheKeysWrapThroughTheGroups) {
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetGroupNames().size(), 13u);
  EXPECT_EQ(std::string(panel->GetGroupNames().back()), "(全部資料)");
  EXPECT_EQ(panel->GetGroupIndexes().back(), -2);
  // Its columns are not held and may be fitted to their contents.
  EXPECT_EQ(panel->GetReport().GetFixedColumnWidth(), 0);
  EXPECT_TRUE(panel->GetReport().IsAutoColumnSizeEnabled());
  EXPECT_EQ(panel->GetCurrentGroup(), 12);
  EXPECT_EQ(panel->GetInfoBar().GetComboboxCurSelected(CKorvix_1_3_1_Panel::kComboId), 12);
  Char('/');
  EXPECT_EQ(panel->GetCurrentGroup(), 0) << "'/' on the last entry wraps";
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("6601"), Id("6602")}));
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/1頁");
  Char('<');
  EXPECT_EQ(panel->GetCurrentGroup(), 12) << "'<' on position 0 goes to the whole board";
  Char('>');
  Char('>');
  EXPECT_EQ(panel->GetCurrentGroup(), 1);
  // An empty sector has no pages: the message cell shows no page text.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 5);
  EXPECT_EQ(panel->GetCurrentGroup(), 5);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  EXPECT_TRUE(panel->PageIndicatorText().IsEmpty());
}

// The two displays share six text lines (and 4 pixels) side by side, the bar one line (and 2)
// below them, the report the rest; the report offers the board's 1 + 28 default columns.
TEST_F(EmergingBoardPanel, TheDisplaysAndBarStandOnTheFontsLineHeightAndTheReportHasItsColumns) {
  using namespace VeskFieldId;
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  const int h = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitHeight());
  ASSERT_GT(h, 0);
  CRect client;
  panel->GetClientRect(&client);
  const int w = client.Width(), middle = w / 2, y1 = 6 * h + 4, y2 = y1 + h + 2;
  const struct {
    CWnd* child;
    CRect expected;
  } items[] = {{&panel->GetSharesDisplay(), CRect(0, 0, middle, y1)},
               {&panel->GetBrokersDisplay(), CRect(middle, 0, w, y1)},
               {&panel->GetInfoBar(), CRect(0, y1, w, y2)},
               {&panel->GetReport(), CRect(0, y2, w, client.bottom)}};
  for (const auto& item : items)
    EXPECT_EQ(KorvixTest::PlacedIn(*panel, *item.child), item.expected) << item.child->GetDlgCtrlID();

  const CKorvixQuotaReport& report = panel->GetReport();
  EXPECT_EQ(report.GetFixedColumn(), std::vector<CKorvixQuotaReport::enumFieldType>{Ungrouped::StockName});
  EXPECT_EQ(report.GetFixedWidth(), std::vector<int>{8});
  const std::vector<CKorvixQuotaReport::enumFieldType> scrolling = {
      PriceVolume::BidPrice, PriceVolume::AskPrice, PriceVolume::TradePrice, PriceVolume::BSType,
      PriceVolume::TradeVolume, PriceVolume::DiffPrice, PriceVolume::TickVolume, PassivatePriceVolume::RefPrice,
      PassivatePriceVolume::OpenPrice, PriceVolume::HighPrice, PriceVolume::LowPrice, PriceVolume::ChangeSign,
      PriceVolume::AvgVolume, PriceVolume::OscillatePercent, PriceVolume::VolPercent, PassivatePriceVolume::PrevVolume,
      PriceVolume::InnerVolume, PriceVolume::OuterVolume, PriceVolume::InnerOuterPercent, PriceVolume::AvgPrice,
      PriceVolume::DiffPercent, PriceVolume::TradeValue, PriceVolume::BidVolume, PriceVolume::AskVolume,
      OddLot::OLSPostMarketVolume, PriceVolume::TurnOver, Ungrouped::Capital, Ungrouped::StockSymbol};
  EXPECT_EQ(report.GetFloatColumn(), scrolling);
  std::vector<int> widths(28, 6);
  widths[3] = widths[26] = 8;  // buy/sell type and capital
  EXPECT_EQ(report.GetFloatWidth(), widths);
}

TEST_F(EmergingBoardPanel, ASavedSectorAndStockAreSelected) {
  frame->GetParamMap()->AddInteger("SectorIndex", 0);
  frame->GetParamMap()->AddString("CommoditySymbol", "6602");
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentGroup(), 0);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("6602"));
  CVeskSerializableMap state;
  panel->SavePanelState(&state);
  EXPECT_EQ(state.QueryInteger("SectorIndex", -1), 0);
}

TEST_F(EmergingBoardPanel, AnOutOfRangeSectorFallsBackToTheWholeBoard) {
  frame->GetParamMap()->AddInteger("SectorIndex", 40);
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentGroup(), 12);
}

TEST_F(EmergingBoardPanel, TheGroupMenuBreaksColumnsAndMarksTheCurrentGroupAndTheDisplayType) {
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  auto menu = RightClick();
  const PanelMenuItem* groups = FindPanelMenuItem(menu, "切換群組");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->sub.size(), 13u);
  for (size_t i = 0; i < groups->sub.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(groups->sub[i].id, 20101u + i);
    EXPECT_EQ((groups->sub[i].state & MF_MENUBARBREAK) != 0, i == 10);
    EXPECT_EQ((groups->sub[i].state & MF_CHECKED) != 0, i == 12);
    EXPECT_EQ((groups->sub[i].state & MF_DISABLED) != 0, i == 12);
  }
  RightClick(20102);
  EXPECT_EQ(panel->GetCurrentGroup(), 1);
  for (UINT command : {20011u, 20016u}) {
    SCOPED_TRACE(command);
    RightClick(command);
    menu = RightClick();
    std::vector<PanelMenuItem> types;
    for (const PanelMenuItem& item : menu)
      if (item.text == "畫面模式\t\t+-") types = item.sub;
    ASSERT_EQ(types.size(), 6u);
    for (size_t i = 0; i < types.size(); ++i)
      EXPECT_EQ((types[i].state & MF_CHECKED) != 0, i == command - 20011u) << types[i].text;
  }
}

TEST_F(EmergingBoardPanel, TheFavouritesMenuStopsAtTwentyGroupsAndTheShownGroupStays) {
  AddFavouritesGroups(22);
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  Char('/');
  panel->GetReport().MoveToCommodityIDPosition(Id("6602"), TRUE);
  auto menu = RightClick();
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectFavouritesSubmenu(menu, 20, 20100u));
  RightClick(20100);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
  EXPECT_EQ(panel->GetCurrentGroup(), 0);
}

TEST_F(EmergingBoardPanel, TheDisplaysFollowTheCurrentRowAndIgnoreAnotherStocksRecord) {
  auto* panel = OpenBoard();
  ASSERT_NE(panel, nullptr);
  Char('/');
  panel->GetReport().MoveToCommodityIDPosition(Id("6602"), TRUE);
  EmergingBoardRowChanged(*panel);
  EXPECT_EQ(panel->GetBrokerCommodity(), Id("6602"));
  EXPECT_EQ(panel->GetSharesDisplay().GetShown(), Id("6602"));
  EXPECT_EQ(std::string(panel->GetInputText()), std::string(DisplaySymbolOf(Id("6602"))));
  OrderType::SERGBroker record;
  record.nBidCount = 1;
  record.bids.push_back(OrderType::SREGBrokerItem{});
  record.bids.back().nQuantity = 77;
  EXPECT_EQ(panel->SendMessage(WM_VESK_REG_INFO_IN, Id("6601"), reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_EQ(panel->SendMessage(WM_VESK_REG_INFO_IN, Id("6602"), reinterpret_cast<LPARAM>(&record)), 1);
  // The same row again changes nothing; another row moves both displays.
  EmergingBoardRowChanged(*panel);
  EXPECT_EQ(panel->GetBrokerCommodity(), Id("6602"));
  panel->GetReport().MoveToCommodityIDPosition(Id("6601"), TRUE);
  EmergingBoardRowChanged(*panel);
  EXPECT_EQ(panel->GetBrokerCommodity(), Id("6601"));
  EXPECT_EQ(panel->GetSharesDisplay().GetShown(), Id("6601"));
}

class EmergingBoardPanelWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    PeerFrameFixture::SetUp();
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    m_before = g.IsEnableREGPanel();
    g.EnableREGPanel(TRUE);
    KorvixTest::RetakeQuickCodes(*frame);
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableREGPanel(m_before);
    PanelCommandTable::Instance().RebuildQuickCodes();
    PeerFrameFixture::TearDown();
  }

 private:
  BOOL m_before = FALSE;
};

TEST_F(EmergingBoardPanelWithPeer, TypedCodeShowsTheWholeBoardAndTheCursorFillsTheDisplaysFromThePeer) {
  ASSERT_TRUE(Type("10176"));
  auto* panel = dynamic_cast<CKorvix_1_3_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_3_1_Panel::kPanelId);
  EXPECT_EQ(panel->GetCommodityId(), VeskDataLib::GetMarketIndexCommodityID(5));
  ASSERT_EQ(panel->GetGroupNames().size(), 3u);
  EXPECT_EQ(std::string(panel->GetGroupNames()[0]), "生技醫療");
  EXPECT_EQ(panel->GetCurrentGroup(), 2);
  const std::vector<UINT> board{Id("6601"), Id("6602"), Id("6603"), Id("6604")};
  ASSERT_NE(board.front(), 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetReport().GetShownList(), board);
  // 6603 is the board's third stock (server market 44, system number 3).
  ASSERT_EQ(Control("quote 44 3 1925 7").at(0), "ok");
  EXPECT_TRUE(RepaintShows(panel->GetReport(), "19.25")) << "the row shows the trade";
  panel->GetReport().MoveToCommodityIDPosition(Id("6602"), TRUE);
  EmergingBoardRowChanged(*panel);
  // The peer's record for its stock 2: brokers "北辰2" (20) and "東昇" (25) at the bid, "南嶺" (40) at the ask.
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetBrokersDisplay().GetReport().GetContacts().size() == 2; },
                                  60000));
  EXPECT_EQ(panel->GetSharesDisplay().GetShown(), Id("6602"));
  // The names as the peer sent them: the cursor's stock's first broker.
  std::vector<std::string> brokers;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        brokers.clear();
        for (const auto& contact : panel->GetBrokersDisplay().GetReport().GetContacts())
          brokers.emplace_back(contact.strBroker.GetString());
        return std::find(brokers.begin(), brokers.end(), "北辰2") != brokers.end();
      },
      60000))
      << ::testing::PrintToString(brokers);
  // The peer may log the request after its answer has arrived here.
  const std::string wanted = "sendQUERY:41*23*" + std::to_string(44 << 16 | 2);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        for (const std::string& line : Control("requests"))
          if (line == wanted) return true;
        return false;
      },
      60000));
}

}  // namespace
