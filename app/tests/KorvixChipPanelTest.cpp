// The market-information pages that host the chip reports, opened in the program's frame through
// the panel registry and the quick codes: each starts its report 10 ms after it opens, and the
// report follows the answers the data library hands every window of the market, made here from
// a small market of listed stocks and brokers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixChipPages.h"
#include "CKorvixChipReport.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMarginLeftTotalRpt.h"
#include "CVeskSerializableMap.h"
#include "ChipRecords.h"
#include "DataHandlerDouble.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanelFixture.h"
#include "ServiceRecords.h"
#include "PanelCommandTable.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskStreamRegistry.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

constexpr int kChipPanelDay1 = 20261216, kChipPanelDay2 = 20261217;
const std::deque<unsigned> kChipPanelDates{kChipPanelDay1, kChipPanelDay2};
const char* const kChipPanelStocks[] = {"1101", "1216", "2303", "2330", "2412", "2881"};

class KorvixChipPanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    switchWas = global.IsEnableAfterHoursWebPanel();
    global.EnableAfterHoursWebPanel(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    for (const char* symbol : kChipPanelStocks) session.Add(eMarketTSE, symbol);
    OpenFrame();
  }
  void TearDown() override {
    ProbePanelFixture::TearDown();
    VeskConfig::CGlobalSetting::Instance().EnableAfterHoursWebPanel(switchWas);
    PanelCommandTable::Instance().RebuildQuickCodes();
  }
  CKorvixChipPanel* Page() const { return dynamic_cast<CKorvixChipPanel*>(frame->GetPaneView()); }
  std::vector<std::tuple<int, int, int>>& Queries() { return session.Handler().f9Queries; }
  // An answer as the decoding thread hands it to every window of the market.
  void Arrive(int market, const PSC::SF9MarketData& block) {
    CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Send(eStreamF9Data, CVeskStreamRegistry::Key(market),
                                                                     static_cast<WPARAM>(market),
                                                                     reinterpret_cast<LPARAM>(&block));
    Platform::PumpUntilIdle();
  }
  PSC::SF9MarketData ForeignDay(int date, int scale) {
    PSC::SF9MarketData block;
    ChipRecords::PutHeader(block, 6, date, kChipPanelDates);
    std::deque<OrderType::STA_TWT47D> rows;
    int i = 0;
    for (const char* symbol : kChipPanelStocks) {
      OrderType::STA_TWT47D row{};
      ChipRecords::PutSymbol(row.szStockNo, symbol);
      row.nShareholdingRatio = static_cast<int16_t>(1000 + i);
      row.nForeignNetBuySell = (i % 2 ? -1 : 1) * scale * (i + 1);
      row.nForeignHoldingVolume = 5000u + static_cast<uint32_t>(i);
      row.nInvestAvailVolume = 900;
      row.cStatus = ' ';
      rows.push_back(row);
      ++i;
    }
    ChipRecords::PutForeignRows(block, rows);
    return block;
  }
  PSC::SF9MarketData MarginDay(int date) {
    PSC::SF9MarketData block;
    ChipRecords::PutHeader(block, 1, date, kChipPanelDates);
    std::deque<OrderType::STA_HBOURU> rows;
    for (const char* symbol : kChipPanelStocks) {
      OrderType::STA_HBOURU row{};
      ChipRecords::PutSymbol(row.szStockNo, symbol);
      row.nFinanceBuy = 321;
      row.nFinanceLeft = 4000;
      row.nFinanceLimit = 10000;
      row.nBearishLeft = 200;
      row.nClosePrice = 5000;
      rows.push_back(row);
    }
    ChipRecords::PutMarginRows(block, rows);
    OrderType::STA_HBOURU_TOTAL totals{};
    totals.nFinanceBuyAmount = 12345678;
    totals.nFinanceLeftVolume = 1234567;
    ChipRecords::PutMarginTotal(block, totals);
    return block;
  }
  static Platform::Recording Painted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }

  Platform::VirtualClock clock{1718000000000};
  BOOL switchWas = FALSE;
};

TEST_F(KorvixChipPanelTest, EveryPageIsFoundByItsClassAndStartsItsReport) {
  struct Case {
    int quickCode;
    const char* className;
    std::tuple<int, int, int> firstQuery;
  } cases[] = {{10906, "CKorvix_9_1_6_Panel", {5, 1, -1}},  {10907, "CKorvix_9_1_7_Panel", {5, 1, -1}},
               {10908, "CKorvix_9_1_8_Panel", {5, 5, -1}},  {10909, "CKorvix_9_1_9_Panel", {5, 5, -1}},
               {10910, "CKorvix_9_1_10_Panel", {5, 4, -1}}, {10918, "CKorvix_9_1_11_Panel", {5, 6, -1}},
               {10919, "CKorvix_9_1_12_Panel", {5, 6, -1}}};
  for (const Case& c : cases) {
    Queries().clear();
    ASSERT_EQ(frame->OpenPanelByQuickCode(c.quickCode), 1) << c.quickCode;
    CKorvixChipPanel* page = Page();
    ASSERT_NE(page, nullptr) << c.quickCode;
    EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, c.className);
    EXPECT_TRUE(Queries().empty()) << "the report starts from a timer";
    Platform::AdvanceClockAndPump(clock, 10);
    ASSERT_FALSE(Queries().empty()) << c.quickCode;
    EXPECT_EQ(Queries()[0], c.firstQuery) << c.quickCode;
    EXPECT_EQ(page->ContextMenuItems().size(), c.quickCode == 10909 ? 1u : 3u);
  }
}

TEST_F(KorvixChipPanelTest, TheForeignRankingShowsTheTwoLatestDays) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10919), 1);
  CKorvixChipPanel* page = Page();
  ASSERT_NE(page, nullptr);
  Platform::AdvanceClockAndPump(clock, 10);
  Arrive(5, ForeignDay(kChipPanelDay2, 100));
  Platform::AdvanceClockAndPump(clock, 100);
  ASSERT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries()[1], std::make_tuple(5, 6, kChipPanelDay1));
  Arrive(5, ForeignDay(kChipPanelDay1, 10));
  CKorvixChipReport* report = page->GetReport();
  ASSERT_EQ(report->GetRowCount(), 3) << "the three buyers";
  EXPECT_EQ(report->GetCellText(0, 1).Trim(), "2412") << "the largest net buying first";
  EXPECT_EQ(report->GetCellText(0, 2), "550");
  EXPECT_EQ(page->GetPickerDates(), (std::deque<unsigned>{kChipPanelDay2, kChipPanelDay1})) << "newest first";
  EXPECT_EQ(page->GetPageText(), "1/1");
  const auto drawn = Painted(*report);
  EXPECT_NE(drawn.FindText("550"), nullptr);
  EXPECT_NE(drawn.FindText("10.04%"), nullptr);

  page->ChooseSide(1);
  EXPECT_EQ(report->GetRowCount(), 3);
  EXPECT_EQ(report->GetCellText(0, 1).Trim(), "2881");
  EXPECT_EQ(report->GetCellText(0, 2), "660");
  // A typed stock of the other side is found there.
  CString typed = "2303";
  EXPECT_EQ(page->OnInputCommand(&typed), 1);
  EXPECT_EQ(report->GetCurBuySellType(), 0);
  EXPECT_EQ(report->GetCellText(report->GetSelectedItem(), 1).Trim(), "2303");

  // Leaving the page keeps its state in the pane's history; back again, it asks for the same.
  page->ChooseMarket(6);
  EXPECT_EQ(report->GetCurMarketType(), 6);
  ASSERT_EQ(frame->OpenPanelByQuickCode(10906), 1);
  Queries().clear();
  page = nullptr;
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  page = Page();
  ASSERT_NE(page, nullptr);
  Platform::AdvanceClockAndPump(clock, 10);
  ASSERT_FALSE(Queries().empty());
  EXPECT_EQ(std::get<0>(Queries()[0]), 6);
  EXPECT_EQ(page->GetReport()->GetCurBuySellType(), 0);
}

TEST_F(KorvixChipPanelTest, TheHotBrokerPageFindsTheLinkedStock) {
  CVeskSerializableMap params;
  params.AddInteger("CommodityID", static_cast<int32_t>(VeskDataLib::QueryCommodityIDBySymbol("2303")));
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0xA0109, &params), 1);
  CKorvixChipPanel* page = Page();
  ASSERT_NE(page, nullptr);
  Platform::AdvanceClockAndPump(clock, 10);
  const std::vector<std::tuple<int, int, int>> asked{{5, 4, -1}, {5, 5, -1}};
  EXPECT_EQ(Queries(), asked);
  PSC::SF9MarketData brokers, mainForce;
  ChipRecords::PutHeader(brokers, 4, kChipPanelDay2, kChipPanelDates);
  ChipRecords::PutHeader(mainForce, 5, kChipPanelDay2, kChipPanelDates);
  std::deque<SStockBrokerList> lists;
  std::deque<SStockBuySellRow> rows;
  for (const char* symbol : kChipPanelStocks) {
    SBrokerBuySellRow broker{};
    std::memcpy(broker.szBrokerId, "1020", 4);
    broker.nBuyVolume = 500;
    lists.push_back({symbol, {broker}});
    SStockBuySellRow row{};
    ChipRecords::PutSymbol(row.szStockNo, symbol);
    row.nTotalVolume = 1000;
    row.nBuyVolume = 500;
    rows.push_back(row);
  }
  ChipRecords::PutBrokerLists(brokers, lists);
  ChipRecords::PutMainForceRows(mainForce, rows);
  Arrive(5, brokers);
  Arrive(5, mainForce);
  CKorvixChipReport* report = page->GetReport();
  ASSERT_EQ(report->GetRowCount(), 6);
  EXPECT_EQ(report->GetCellText(report->GetSelectedItem(), 1), "2303") << "the linked stock is found";
  EXPECT_EQ(report->GetCellText(0, 4), "50.00");
}

// The page's title and the margin legend are drawn inside their cells, the longest title
// ("券商受託買進比重較大個股") and the legend included.
TEST_F(KorvixChipPanelTest, TheTitleAndTheLegendHoldTheirTexts) {
  for (int code : {10910, 10906}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(frame->OpenPanelByQuickCode(code), 1);
    CKorvixChipPanel* page = Page();
    ASSERT_NE(page, nullptr);
    Platform::PumpUntilIdle();
    CKorvixInfoBarEx& bar = page->GetInfoBar();
    std::vector<int> cells{CKorvixChipPanel::kTitleText};
    if (code == 10906) cells.push_back(CKorvixChipPanel::kLegendText);
    const Platform::Recording drawn = Platform::GetRecording(bar.GetSafeHwnd());
    for (int id : cells) {
      const CRect cell = bar.GetObjectRect(id);
      ASSERT_FALSE(cell.IsRectEmpty()) << id;
      CString text;
      bar.GetStringText(id, text);
      const Platform::RecordedText* shown = drawn.FindText(text.GetString());
      // on a bar without room for all of it beside the buttons, the legend is shortened
      for (const Platform::RecordedText& t : drawn.texts)
        if (!shown && id == CKorvixChipPanel::kLegendText && t.text.ends_with("...") &&
            std::string(text.GetString()).rfind(t.text.substr(0, t.text.size() - 3), 0) == 0)
          shown = &t;
      ASSERT_NE(shown, nullptr) << text.GetString();
      EXPECT_GE(shown->bounds.left, cell.left) << text.GetString();
      EXPECT_LE(shown->bounds.right, cell.right) << text.GetString();
    }
  }
}

TEST_F(KorvixChipPanelTest, TheMarginBalancePageShowsRowsTotalsAndLegend) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10906), 1);
  CKorvixChipPanel* page = Page();
  ASSERT_NE(page, nullptr);
  Platform::AdvanceClockAndPump(clock, 10);
  Arrive(5, MarginDay(kChipPanelDay2));
  CKorvixChipReport* report = page->GetReport();
  EXPECT_EQ(report->GetRowCount(), 6);
  EXPECT_NE(Painted(*report).FindText("321"), nullptr);
  ASSERT_NE(page->GetTotals(), nullptr);
  const auto totals = Painted(*page->GetTotals());
  EXPECT_NE(totals.FindText("123.46"), nullptr);
  EXPECT_NE(totals.FindText("123.5"), nullptr);
  EXPECT_NE(totals.FindText("萬張"), nullptr);
  EXPECT_NE(Painted(page->GetInfoBar()).TextsContaining("停止融資").size(), 0u);
  EXPECT_EQ(page->GetPickerDates().front(), static_cast<unsigned>(kChipPanelDay2));

  // The paging keys move the report a page at a time and the indicator follows.
  page->GetReport()->MoveWindow(0, 0, 800, 90);
  const CString first = page->GetPageText();
  EXPECT_EQ(page->OnPanelKey(6), 1);
  EXPECT_NE(page->GetPageText(), first);
  EXPECT_EQ(page->OnPanelKey(3), 1);
  EXPECT_EQ(page->GetPageText(), first);

  // A picked date and the market buttons ask again.
  Queries().clear();
  page->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixChipPanel::kFirstDateCombo, 1);
  page->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixChipPanel::kMarketOTC, 2);
  const std::vector<std::tuple<int, int, int>> asked{{5, 1, kChipPanelDay1}, {6, 1, kChipPanelDay1}};
  EXPECT_EQ(Queries(), asked);

  // A tab opens the first page of its group once the bar's click has returned.
  page->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvixChipPanel::kTabFirst + 2, 1);
  EXPECT_EQ(Page(), page);
  Platform::PumpUntilIdle();
  ASSERT_NE(frame->GetPaneView(), nullptr);
  auto* shown = dynamic_cast<CKorvixBaseView*>(frame->GetPaneView());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetPanelIdentity()->GetPanelId(), static_cast<PanelId>(0x10309));
}

}  // namespace
