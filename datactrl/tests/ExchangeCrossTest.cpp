// The cross-rate table: the US-dollar row from ABULA quotes, inverse rates, crosses and the
// display types.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CKorvixExchangeCross.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

class ExchangeCross : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    uint32_t position = 0;
    auto* group =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("ABULA", eMarketABULA, &position, "FX");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(position, 0u);
    yen = AddCurrency(group, "USDJPY", "日圓", 2);
    euro = AddCurrency(group, "USDEUR", "歐元", 4);
    yuan = AddCurrency(group, "USDCNY", "人民幣", 4);
    ASSERT_TRUE(table.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 550, 190), &host, 80));
  }
  void TearDown() override {
    table.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  CVeskCommodity* AddCurrency(CVeskCommodityGroup* group, const char* symbol, const char* name, LONG dot) {
    CVeskCommodity* c = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(eMarketABULA, eMarketABULA | (++serial << 16), symbol, name, symbol, "", dot, &c));
    group->Add(c->GetCommodityID());
    return c;
  }
  void Quote(CVeskCommodity* c, int32_t buy, int32_t sell) {
    auto& pv = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    pv.BidPrice = buy;
    pv.AskPrice = sell;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, (1u << 20) | (1u << 21));
  }
  // Table indexes of the fixed currencies.
  static constexpr int kUsd = 1, kJpy = 2, kCny = 3, kEur = 5, kTwd = 10;
  uint32_t serial = 700;
  CVeskCommodity *yen = nullptr, *euro = nullptr, *yuan = nullptr;
  CKorvixExchangeCross table;
};

TEST_F(ExchangeCross, TheDollarRowGivesInverseRatesAndCrosses) {
  EXPECT_EQ(table.GetCellText(0, 0), CString("幣別"));
  EXPECT_EQ(table.GetCellText(0, kTwd), CString("台幣"));
  EXPECT_EQ(table.GetCellText(kEur, 0), CString("歐元"));
  EXPECT_EQ(table.GetCellText(kJpy, kJpy), CString("*"));
  EXPECT_EQ(Registrations(yen, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(yen, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);

  Quote(yen, 11000, 11010);
  Quote(euro, 9000, 9010);
  EXPECT_EQ(table.GetCellText(kUsd, kJpy), CString("110.00"));
  EXPECT_EQ(table.GetCellText(kJpy, kUsd), CString("0.0091"));
  EXPECT_EQ(table.GetCellText(kJpy, kEur), CString("0.0082"));
  EXPECT_EQ(table.GetCellText(kEur, kJpy), CString("122.22"));
  EXPECT_EQ(table.GetCellText(kUsd, kEur), CString("0.9000"));

  // A matched but unquoted currency: 0.0000 in the quoted rows, "-" in its own.
  EXPECT_EQ(table.GetCellText(kJpy, kCny), CString("0.0000"));
  EXPECT_EQ(table.GetCellText(kCny, kJpy), CString("-"));
  EXPECT_TRUE(table.GetCellText(kUsd, kCny).IsEmpty());
  // A currency the group lacks keeps empty cells.
  EXPECT_TRUE(table.GetCellText(kUsd, kTwd).IsEmpty());
  EXPECT_TRUE(table.GetCellText(kTwd, kUsd).IsEmpty());

  table.SetDisplayType(CKorvixExchangeCross::eSell);
  EXPECT_EQ(table.GetCellText(kUsd, kJpy), CString("110.10"));
  EXPECT_EQ(table.GetCellText(kUsd, kCny), CString("-")) << "recomputed with the rest";

  table.SetDisplayType(static_cast<CKorvixExchangeCross::EnDisplayType>(2));
  for (int c : {kJpy, kCny, kEur}) EXPECT_EQ(table.GetCellText(kUsd, c), CString("-")) << c;

  table.DestroyWindow();
  EXPECT_EQ(Registrations(yen, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(ExchangeCross, BeforeTheFirstQuoteTheDisplayTypeChangesNothingAndTheHoverStartsOnTheDollar) {
  table.SetDisplayType(CKorvixExchangeCross::eSell);
  EXPECT_TRUE(table.GetCellText(kUsd, kJpy).IsEmpty());
  EXPECT_EQ(table.GetHoverRow(), 1);
  EXPECT_EQ(table.GetHoverColumn(), 1);
  const CRect cell = table.GetCellRect(kEur, kJpy);
  table.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(table.GetHoverRow(), kEur);
  EXPECT_EQ(table.GetHoverColumn(), kJpy);
  CRect client;
  table.GetClientRect(&client);
  EXPECT_EQ(table.GetCellRect(3, 10).right, client.right - 2);
}


// What the user sees: the row and column under the mouse in 336, their crossing in 302, the other
// cells on layout colour 3; names in 324 (the corner in 306), numbers in 298 and the diagonal's
// "*" in 318; the larger words draw a number's last two digits in a bigger face.
TEST_F(ExchangeCross, TheHoveredRowAndColumnStandOutAndEachKindOfCellHasItsColour) {
  Quote(yen, 11000, 11010);
  Quote(euro, 9000, 9010);
  const CRect hover = table.GetCellRect(kEur, kJpy);
  const HWND hwnd = table.GetSafeHwnd();
  table.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hover.CenterPoint().x, hover.CenterPoint().y));
  const Platform::Recording drawn = Platform::GetRecording(hwnd);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  auto lastFill = [&](int row, int column) {
    const CRect cell = table.GetCellRect(row, column);
    COLORREF colour = CLR_INVALID;
    for (const auto& r : drawn.rects)
      if (CRect(r.rect) == cell) colour = r.color;
    return colour;
  };
  EXPECT_EQ(lastFill(kEur, kJpy), Palette(302));
  EXPECT_EQ(lastFill(kEur, kCny), Palette(336));
  EXPECT_EQ(lastFill(kTwd, kJpy), Palette(336));
  EXPECT_EQ(lastFill(kCny, kTwd), palette->GetLayoutColor(3));
  const struct { const char* text; uint32_t colour; } texts[] = {
      {"幣別", 306}, {"歐元", 324}, {"110.00", 298}, {"122.22", 298}, {"*", 318}};
  for (const auto& t : texts) {
    const Platform::RecordedText* text = drawn.FindText(t.text);
    ASSERT_NE(text, nullptr) << t.text;
    EXPECT_EQ(text->color, Palette(t.colour)) << t.text;
  }
  EXPECT_EQ(drawn.FindText("00"), nullptr);

  table.SetWordDisplayType(CKorvixExchangeCross::eBiggerWord);
  table.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording bigger = Platform::GetRecording(hwnd);
  const Platform::RecordedText* head = bigger.FindText("110.");
  const Platform::RecordedText* tail = bigger.FindText("00");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  EXPECT_GT(std::abs(tail->height), std::abs(head->height));
  ASSERT_NE(bigger.FindText("歐元"), nullptr) << "names keep the plain text";
}

}  // namespace
