// The stock analysis text: the layout of a report into heading, section titles, bodies and the
// disclaimer, which stocks are subscribed, and the reports the display takes.
#include <gtest/gtest.h>

#include <memory>

#include "CCommodityProperty.h"
#include "CKorvixStockAnalysis.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

namespace {

class StockAnalysisText : public QuoteDisplayTest::Fixture {};

TEST_F(StockAnalysisText, AReportIsLaidOutAsHeadingSectionsAndDisclaimer) {
  const COLORREF heading = Palette(298), body = Palette(306), title = Palette(324), closing = Palette(326);
  const STextPiece disclaimer{"以上資料僅供參考\n", closing};
  struct SCase {
    const char* name;
    const char* report;
    TextPage pieces;
  };
  const SCase cases[] = {
      {"sections A then C",
       "標題\n前言 \nA. [甲]\n甲文  \nC. [丙]\n丙文",
       {{"標題", heading},
        {"前言", body},
        {"\nA. [甲]\n", title},
        {"甲文", body},
        {"\nC. [丙]\n", title},
        {"丙文", body},
        disclaimer}},
      {"no line break at all", "全文 A. [x", {{"", heading}, {"全文 A. [x", body}, disclaimer}},
      {"a title that ends the text", "標題\nA. [x", {{"標題", heading}, {"\nA. [x", title}, disclaimer}},
      {"no sections", "標題\n內文", {{"標題", heading}, {"內文", body}, disclaimer}},
      {"a title ending the text stops every later section",
       "標題\nB. [y\nA. [x",
       {{"標題", heading}, {"B. [y", body}, {"\nA. [x", title}, disclaimer}},
  };
  for (const SCase& c : cases) EXPECT_EQ(CKorvixStockAnalysis::BuildTextPage(c.report), c.pieces) << c.name;
  EXPECT_EQ(CKorvixStockAnalysis::GetSectionName(5), "F. [");
  EXPECT_EQ(CKorvixStockAnalysis::GetSectionName(6), "");
}

TEST_F(StockAnalysisText, OnlyCommonStocksAreSubscribedAndOnlyTheirReportsShown) {
  auto display = std::make_unique<CKorvixStockAnalysis>();
  ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 160));
  auto pageText = [&] {
    CString text;
    display->GetPage().GetTextRange(0, display->GetPage().GetTextLength(), text);
    return text;
  };
  struct SCase {
    LONG stockType;
    bool altered;
    BOOL subscribed;
  };
  const SCase cases[] = {{1, false, TRUE}, {10, false, TRUE}, {20, false, TRUE}, {2, false, FALSE}, {1, true, FALSE}};
  int serial = 0;
  for (const SCase& c : cases) {
    CString symbol;
    symbol.Format("%d", 1100 + ++serial);
    CVeskCommodity* stock = session.Add(eMarketTSE, symbol);
    stock->SetProperty(eCPStockType, c.stockType);
    stock->SetProperty(eCPAlteredTradingMethod, c.altered);
    EXPECT_EQ(display->SetCommodityID(stock->GetCommodityID()), c.subscribed) << c.stockType << c.altered;
    EXPECT_EQ(display->IsSubscribed(), c.subscribed);
    EXPECT_EQ(pageText(), CKorvixStockAnalysis::kPlaceholder);
  }
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  stock->SetProperty(eCPStockType, LONG(1));
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  const char* report = "標題\nA. [甲]\n內文";
  EXPECT_EQ(display->SendMessage(WM_VESK_STOCK_ANALYSIS_IN, stock->GetCommodityID() + 1, reinterpret_cast<LPARAM>(report)),
            0);
  EXPECT_EQ(pageText(), CKorvixStockAnalysis::kPlaceholder);
  EXPECT_EQ(display->SendMessage(WM_VESK_STOCK_ANALYSIS_IN, stock->GetCommodityID(), reinterpret_cast<LPARAM>(report)), 1);
  EXPECT_EQ(pageText(), "標題\nA. [甲]\n內文以上資料僅供參考\n");
  EXPECT_EQ(display->GetText(), report);
  EXPECT_FALSE(display->SetCommodityID(0x7FFF0005u));
  EXPECT_FALSE(display->IsSubscribed());
}

// The page's text keeps inside the frame: 4 pixels from its left, 6 from its top, 28 from its right
// and 1 from its foot; the detail form leaves 27 more pixels free at the foot.
TEST_F(StockAnalysisText, ThePageTextSitsInsideTheFrameAndTheDetailFormLeavesAStripBelow) {
  auto display = std::make_unique<CKorvixStockAnalysis>();
  ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 161));
  display->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CRect format;
  display->GetPage().SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format, CRect(4, 6, 372, 299));
  {
    CClientDC dc(display.get());
    display->PaintDetail(&dc, CRect(0, 0, 300, 200));
  }
  display->GetPage().SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format, CRect(4, 6, 272, 172));
  display->DestroyWindow();
}

}  // namespace
