// The futures quote panels in a frame of the program over the quote-server peer: opened by quick
// code, filled from the simulated market's futures groups, following a pushed quote and leading to
// the option and spread panels and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFuturesDetailDisplays.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOptionPanel.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixFuturesQuotePanels.h"
#include "KorvixInternationalFuturesPanel.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixSpreadFuturesPanels.h"
#include "KorvixStockFuturesPanel.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class FuturesPanelsInProgram : public KorvixTest::PeerFrameFixture {
 protected:
  void BeforeDataLibraryStart() override {
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    global.EnableTWF2Panel(TRUE);
    global.EnableGFTPanel(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    global.EnableTWF2Panel(FALSE);
    global.EnableGFTPanel(FALSE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    KorvixTest::PeerFrameFixture::TearDown();
  }
  KorvixFuturesQuoteFrame* ShownFutures() const { return dynamic_cast<KorvixFuturesQuoteFrame*>(Shown()); }
  using OptionPairs = std::vector<std::pair<UINT, UINT>>;
  // The report's (call, put) pairs, in strike order whatever the report's sort.
  static OptionPairs Pairs(CKorvixOptionPanel& panel) {
    OptionPairs pairs;
    for (const TOPTITEMINFO& row : panel.GetReport().GetReport().GetRows()) pairs.emplace_back(row.callID, row.putID);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }
  OptionPairs Pairs(std::initializer_list<std::pair<const char*, const char*>> symbols) const {
    OptionPairs pairs;
    for (const auto& [call, put] : symbols) pairs.emplace_back(Id(call), Id(put));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }
  static std::deque<CString> Strikes(CKorvixOptionPanel& panel) {
    std::deque<CString> strikes;
    for (const TOPTITEMINFO& row : panel.GetReport().GetReport().GetRows()) strikes.push_back(row.strikeText);
    std::sort(strikes.begin(), strikes.end());
    return strikes;
  }
  // The option panel a quick code opens, when it is the one expected.
  CKorvixOptionPanel* TypeOptions(const char* code, PanelId expected) {
    if (!Type(code) || ShownPanelId() != expected) return nullptr;
    return dynamic_cast<CKorvixOptionPanel*>(Shown());
  }
  bool Key(int code) {
    const bool taken = Shown()->OnPanelKey(code) != 0;
    Platform::PumpUntilIdle();
    return taken;
  }
};

TEST_F(FuturesPanelsInProgram, IndexFuturesFollowAPushedQuoteAndLeadToOptionsAndSpreads) {
  ASSERT_TRUE(Type("10611"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_1_1_Panel::kPanelId);
  KorvixFuturesQuoteFrame* panel = ShownFutures();
  ASSERT_NE(panel, nullptr);
  // Group 0 (the major index) is left out; the near contract (of the nearest month) and the "13"
  // slot before the months; the series-0 month is not listed.
  const std::vector<UINT> expected = Ids({"KAO", "KAOU", "KAOH", "KAOJ", "KBOH", "KBOJ"});
  ASSERT_NE(expected[0], 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetContracts(), expected);
  EXPECT_EQ(dynamic_cast<CKorvixTaimexDetailDisplay&>(panel->GetDetail()).GetSubscribedID(), Id("KAO"));
  EXPECT_EQ(panel->GetFiveLevels().GetCommodityID(), Id("KAO"));

  // KAOJ is server market 40, system number 2003.
  ASSERT_EQ(Control("quote 40 2003 1812000 5").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().IsUpdated(Id("KAOJ")) != FALSE; }, 60000));

  // A contract-state change of the current contract (KAO, system number 2001) shows in the bar
  // (the peer's status 3: paused).
  ASSERT_EQ(Control("contract-state 40 2001 3").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        CString state;
        panel->GetInfoBar().GetStringText(-6, state);
        return state == "[ 暫停 ]";
      },
      60000));

  // Space: the index options, which F6 opens again after another group's key.
  EXPECT_TRUE(Key(2));
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 2, 1));
  KorvixTest::PressThroughFrame(*frame, VK_F1);
  KorvixTest::PressThroughFrame(*frame, VK_F6);
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 2, 1));
  // The T report of the first product and month; '[' and ']' switch the marked side.
  auto* options = dynamic_cast<CKorvixOptionPanel*>(Shown());
  ASSERT_NE(options, nullptr);
  ASSERT_FALSE(options->GetProductNames().empty());
  ASSERT_FALSE(options->GetMonthNames().empty());
  EXPECT_FALSE(options->GetReport().GetReport().GetRows().empty());
  options->GetReport().SetCallPutMarkMode(CVeskOptionReport::eMarkCall);
  EXPECT_TRUE(Key(23));
  EXPECT_EQ(options->GetReport().GetCallPutMarkMode(), CVeskOptionReport::eMarkPut);
  EXPECT_TRUE(Key(25));
  EXPECT_EQ(options->GetReport().GetCallPutMarkMode(), CVeskOptionReport::eMarkCall);

  // '/' opens the product's spreads, '/' there comes back.
  ASSERT_TRUE(Type("10611"));
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_TRUE(Key(16));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_1_3_Panel::kPanelId);
  auto* spread = dynamic_cast<KorvixSpreadFuturesPanel*>(Shown());
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->GetContracts(), Ids({"KAOCD"}));
  EXPECT_TRUE(Key(16));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_1_1_Panel::kPanelId);
}

TEST_F(FuturesPanelsInProgram, StockFuturesShowTheGroupOfATypedUnderlying) {
  ASSERT_TRUE(Type("10612"));
  auto* panel = dynamic_cast<KorvixStockFuturesPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  // Both groups stand for the same underlying; the first lists its contracts, near one first.
  ASSERT_EQ(panel->GetGroups().size(), 2u);
  EXPECT_EQ(panel->GetContracts(), Ids({"CZF", "CZF3", "CZF4"}));
  EXPECT_EQ(panel->GetUnderlying(), CString("1108"));
  EXPECT_TRUE(Key(22));
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  // "F" and the underlying with Enter: the first group of that underlying again.
  panel->SetInputText(5, "F1108");
  MSG enter{panel->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&enter));
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetCurrentPosition(), 0);
  EXPECT_EQ(panel->GetContracts(), Ids({"CZF", "CZF3", "CZF4"}));
}

TEST_F(FuturesPanelsInProgram, AfterHoursAndInternationalPanelsListTheirMarkets) {
  ASSERT_TRUE(Type("10631"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_3_1_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"KBOH.T2", "KBOJ.T2"}));
  ASSERT_TRUE(Type("10633"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_3_3_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"KBOCD.T2"}));
  // The after-hours index options over the after-hours near contract; Space leads to the
  // after-hours index futures.
  CKorvixOptionPanel* options = TypeOptions("10641", MakePanelId(6, 4, 1));
  ASSERT_NE(options, nullptr) << std::hex << ShownPanelId();
  EXPECT_EQ(options->GetMarketType(), 14);
  ASSERT_EQ(options->GetProductNames().size(), 1u);
  EXPECT_EQ(options->GetMonthNames(), (std::deque<CString>{"202403"}));
  EXPECT_EQ(Pairs(*options), Pairs({{"TXO17950C4.T2", "TXO17950O4.T2"}, {"TXO18050C4.T2", "TXO18050O4.T2"}}));
  EXPECT_NE(Id("KAO.T2"), 0xFFFFFFFFu);
  EXPECT_EQ(options->GetInfoBar().GetPriceDisplayCommodityId(), Id("KAO.T2"));
  EXPECT_TRUE(Key(2));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_3_1_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"KBOH.T2", "KBOJ.T2"}));
  ASSERT_TRUE(Type("10691"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_9_1_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"GXF1", "GXF04", "GXF05"}));
}

TEST_F(FuturesPanelsInProgram, IndexOptionsPairEachStrikesCallAndPutAndSwitchMonths) {
  CKorvixOptionPanel* panel = TypeOptions("10621", MakePanelId(6, 2, 1));
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_EQ(panel->GetProductNames().size(), 1u);
  EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id("KAO"));
  // The first month's strikes, each with its call and its put.
  EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202403", "202405"}));
  EXPECT_EQ(panel->GetSelectedMonth(), 0);
  EXPECT_EQ(Pairs(*panel), Pairs({{"TXO17800C4", "TXO17800P4"},
                                  {"TXO17900C4", "TXO17900P4"},
                                  {"TXO18000C4", "TXO18000P4"},
                                  {"TXO18100C4", "TXO18100P4"},
                                  {"TXO18200C4", "TXO18200P4"}}));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionPanel::kMonthBoxId, 1);
  EXPECT_EQ(panel->GetSelectedMonth(), 1);
  EXPECT_EQ(Pairs(*panel),
            Pairs({{"TXO17900E4", "TXO17900Q4"}, {"TXO18000E4", "TXO18000Q4"}, {"TXO18100E4", "TXO18100Q4"}}));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionPanel::kMonthBoxId, 0);
  EXPECT_EQ(Pairs(*panel).size(), 5u);
}

TEST_F(FuturesPanelsInProgram, IndexOptionsMarkTheStrikeNearTheUnderlyingsFirstTrade) {
  CKorvixOptionPanel* panel = TypeOptions("10621", MakePanelId(6, 2, 1));
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const std::vector<TOPTITEMINFO>& rows = panel->GetReport().GetReport().GetRows();
  ASSERT_FALSE(rows.empty());
  // The near contract (server market 40, system number 2001) trades between two strikes, nearer
  // the upper one: the report marks the strike just above the trade, which is then the nearest.
  const double price = 18070;
  const TOPTITEMINFO* nearest = &rows.front();
  for (const TOPTITEMINFO& row : rows)
    if (std::abs(row.strikeValue - price) < std::abs(nearest->strikeValue - price)) nearest = &row;
  ASSERT_LT(std::abs(nearest->strikeValue - price), 100) << "a strike near the underlying";
  ASSERT_EQ(Control("quote 40 2001 18070 5").at(0), "ok");
  UINT call = 0xFFFFFFFFu, put = 0xFFFFFFFFu;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        panel->GetReport().GetOptionSelCallPutID(call, put);
        return call == nearest->callID;
      },
      60000))
      << "the near pair is marked";
  EXPECT_EQ(put, nearest->putID);
  // Its five levels take the pair, and the call's box names the strike as the user sees it.
  UINT shownCall = 0, shownPut = 0;
  panel->GetFiveLevels().GetOptionSelCallPutID(shownCall, shownPut);
  EXPECT_EQ(shownCall, nearest->callID);
  EXPECT_EQ(shownPut, nearest->putID);
  const std::string caption = std::string(nearest->strikeText.GetString()) + " [CALL";
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        return !Platform::GetRecording(panel->GetFiveLevels().GetSafeHwnd()).TextsContaining(caption).empty();
      },
      60000))
      << caption;
}

TEST_F(FuturesPanelsInProgram, StockOptionsTakeATypedUnderlyingsProductAtItsFirstMonth) {
  CKorvixOptionPanel* panel = TypeOptions("10622", MakePanelId(6, 2, 2));
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  EXPECT_EQ(panel->GetIndexOptions(), 0);
  // Two listed stocks' options: the first with two months, strikes with one decimal.
  ASSERT_EQ(panel->GetProductNames().size(), 2u);
  EXPECT_EQ(panel->GetSelectedProduct(), 0);
  EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id("1107"));
  EXPECT_EQ(panel->GetMonthNames(), (std::deque<CString>{"202403", "202404"}));
  EXPECT_EQ(Strikes(*panel), (std::deque<CString>{"465.0", "467.5", "470.0"}));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixOptionPanel::kMonthBoxId, 1);
  EXPECT_EQ(Pairs(*panel),
            Pairs({{"CYO04650D4", "CYO04650P4"}, {"CYO04675D4", "CYO04675P4"}, {"CYO04700D4", "CYO04700P4"}}));

  // "O" and an underlying with Enter: that underlying's product at its first month.
  struct Case {
    const char* typed;
    int product;
    const char* underlying;
    OptionPairs pairs;
  };
  const Case cases[] = {
      {"O1108", 1, "1108",
       Pairs({{"CZO01950C4", "CZO01950O4"}, {"CZO01975C4", "CZO01975O4"}, {"CZO02000C4", "CZO02000O4"}})},
      {"O1107", 0, "1107",
       Pairs({{"CYO04650C4", "CYO04650O4"}, {"CYO04675C4", "CYO04675O4"}, {"CYO04700C4", "CYO04700O4"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    panel->SetInputText(5, c.typed);
    MSG enter{panel->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(panel->PreTranslateMessage(&enter));
    Platform::PumpUntilIdle();
    EXPECT_EQ(panel->GetSelectedProduct(), c.product);
    EXPECT_EQ(panel->GetSelectedMonth(), 0);
    EXPECT_TRUE(panel->GetInputText().IsEmpty());
    EXPECT_EQ(panel->GetInfoBar().GetPriceDisplayCommodityId(), Id(c.underlying));
    EXPECT_EQ(Pairs(*panel), c.pairs);
  }
}

}  // namespace
