// The exchange-rate report: rows of the ABULA group, New Taiwan dollar cross rates, the one-second
// highlight and the columns filling the width.
#include <gtest/gtest.h>

#include <numeric>

#include "CKorvixExchangeRateRpt.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "FixedLayoutList.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

class ExchangeRateReport : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    uint32_t position = 0;
    group = CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("ABULA", eMarketABULA, &position, "FX");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(position, 0u);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  CVeskCommodity* AddCurrency(const char* symbol, const char* name, LONG dot, bool inGroup = true) {
    CVeskCommodity* c = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(eMarketABULA, eMarketABULA | (++serial << 16), symbol, name, symbol, "",
                                            dot, &c));
    if (inGroup) group->Add(c->GetCommodityID());
    return c;
  }
  void Make() {
    ASSERT_TRUE(report.Create(CRect(0, 0, 450, 190), &host, 81));
  }
  void Quote(CVeskCommodity* c, int32_t buy, int32_t sell) {
    auto& pv = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    pv.BidPrice = buy;
    pv.AskPrice = sell;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, (1u << 20) | (1u << 21));
  }
  CVeskCommodityGroup* group = nullptr;
  uint32_t serial = 900;
  CKorvixExchangeRateRpt report;
};

TEST_F(ExchangeRateReport, ACountPicksPositionsFromTheFirstToTheGroupsEnd) {
  std::vector<UINT> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(AddCurrency(("CUR" + std::to_string(i)).c_str(), "幣", 2)->GetCommodityID());
  Make();
  report.RegisterAbulaData(5, 100);
  EXPECT_EQ(report.GetRows(), std::vector<UINT>(ids.begin() + 5, ids.end()));
  EXPECT_EQ(report.GetItemCount(), 7);
  EXPECT_EQ(report.GetBaseID(), 0xFFFFFFFFu);
  EXPECT_EQ(Registrations(VeskDataLib::QueryCommodity(ids[5]), VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(VeskDataLib::QueryCommodity(ids[4]), VeskDataGroup::eCommonPriceVolumeData), 0u);
  report.DestroyWindow();
  EXPECT_EQ(Registrations(VeskDataLib::QueryCommodity(ids[5]), VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(ExchangeRateReport, TaiwanDollarRatesComeThroughTheBase) {
  CVeskCommodity* base = AddCurrency("$NTDD", "美金", 3, false);
  CVeskCommodity* yen = AddCurrency("USDJPY", "日圓", 2);
  Make();
  report.RegisterAbulaData(0, 0);
  EXPECT_EQ(report.GetBaseID(), base->GetCommodityID());
  EXPECT_EQ(Registrations(base, VeskDataGroup::eCommonPriceVolumeData), 1u) << "subscribed outside the rows";

  EXPECT_EQ(report.GetCellText(0, 1), CString("-")) << "not quoted yet";
  EXPECT_TRUE(report.GetCellText(0, 3).IsEmpty());
  Quote(yen, 11000, 11010);
  EXPECT_EQ(report.GetCellText(0, 1), CString("110.00"));
  EXPECT_EQ(report.GetCellText(0, 2), CString("110.10"));
  EXPECT_EQ(report.GetCellText(0, 3), CString("-")) << "the base is not quoted";
  Quote(base, 30000, 30100);
  EXPECT_EQ(report.GetCellText(0, 3), CString("0.2727"));
  EXPECT_EQ(report.GetCellText(0, 4), CString("0.2729"));
}

TEST_F(ExchangeRateReport, AnUpdatedRowStaysHighlightedUntilTheFirstTickAfterASecond) {
  CVeskCommodity* yen = AddCurrency("USDJPY", "日圓", 2);
  Make();
  report.RegisterAbulaData(0, 0);
  ASSERT_FALSE(report.IsUpdateHintEnabled()) << "off after creation";
  Quote(yen, 11000, 11010);
  EXPECT_FALSE(report.IsInCurrentUpdateQueueItem(yen->GetCommodityID()));

  report.EnableUpdateHint(TRUE);
  Quote(yen, 11001, 11010);
  EXPECT_TRUE(report.IsInCurrentUpdateQueueItem(yen->GetCommodityID()));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_TRUE(report.IsInCurrentUpdateQueueItem(yen->GetCommodityID())) << "the tick at one second is not after it";
  Platform::AdvanceClockAndPump(clock, 499);
  EXPECT_TRUE(report.IsInCurrentUpdateQueueItem(yen->GetCommodityID()));
  Platform::AdvanceClockAndPump(clock, 1);
  EXPECT_FALSE(report.IsInCurrentUpdateQueueItem(yen->GetCommodityID()));

  // Turning the hint off drops the highlights at once.
  Quote(yen, 11002, 11010);
  report.EnableUpdateHint(FALSE);
  EXPECT_FALSE(report.IsInCurrentUpdateQueueItem(yen->GetCommodityID()));
}

TEST_F(ExchangeRateReport, TheColumnsFillTheWidthAndTheLastTakesTheRest) {
  struct Case { int width; std::vector<int> weights; std::vector<int> widths; };
  const Case cases[] = {{450, {9, 9, 9, 9, 9}, {90, 90, 90, 90, 90}},
                        {457, {9, 9, 9, 9, 9}, {91, 91, 91, 91, 93}},
                        {100, {2, 2, 5, 2}, {18, 18, 45, 19}},
                        {0, {2, 2}, {}},
                        {100, {}, {}}};
  for (const Case& c : cases) {
    const std::vector<int> widths = FixedLayoutList::SplitWidths(c.width, c.weights);
    EXPECT_EQ(widths, c.widths) << c.width;
    if (!widths.empty()) { EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.width); }
  }
  AddCurrency("USDJPY", "日圓", 2);
  Make();
  CRect client;
  report.GetClientRect(&client);
  int sum = 0;
  for (int i = 0; i < CKorvixExchangeRateRpt::kColumnCount; ++i) sum += report.GetColumnWidth(i);
  EXPECT_EQ(sum, client.Width());
  EXPECT_EQ(report.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
}


// What the user sees of a row: the background (the hint colour OR-ed into it while the row is
// highlighted), the name in the ABULA market's colour and the two pairs of rates in their own.
TEST_F(ExchangeRateReport, AHighlightedRowTakesTheHintColourAndTheRatesTheirOwn) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_TRUE(palette->IsDefaultLayout());
  AddCurrency("$NTDD", "美金", 3, false);
  CVeskCommodity* yen = AddCurrency("USDJPY", "日圓", 2);
  Make();
  report.ShowWindow(SW_SHOW);
  report.RegisterAbulaData(0, 0);
  Quote(VeskDataLib::QueryCommodity(report.GetBaseID()), 30000, 30100);
  report.EnableUpdateHint(TRUE);
  Quote(yen, 11000, 11010);
  const COLORREF plain = Palette(177), hinted = Palette(177) | Palette(238);
  ASSERT_NE(plain, hinted);
  CRect row;
  report.GetItemRect(0, &row, LVIR_BOUNDS);
  // Fills of the first row's cells in a colour: each cell less its first column and row of pixels.
  auto rowFills = [&](COLORREF colour) {
    int n = 0;
    for (const auto& r : Platform::GetRecording(report.GetSafeHwnd()).rects)
      n += r.color == colour && r.rect.top == row.top + 1 && r.rect.bottom == row.bottom;
    return n;
  };
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  EXPECT_EQ(rowFills(hinted), CKorvixExchangeRateRpt::kColumnCount) << "one fill a cell";
  const struct { const char* text; COLORREF colour; } cells[] = {
      {"日　圓", palette->GetMarketTypeFgColor(22)}, {"110.00", Palette(298)}, {"110.10", Palette(298)},
      {"0.2727", Palette(314)}, {"0.2729", Palette(314)}};
  for (const auto& cell : cells) {
    const Platform::RecordedText* text = drawn.FindText(cell.text);
    ASSERT_NE(text, nullptr) << cell.text;
    EXPECT_EQ(text->color, cell.colour) << cell.text;
  }
  const Platform::RecordedText* rate = drawn.FindText("110.00");
  const CRect cell = [&] { CRect r; report.GetSubItemRect(0, 1, LVIR_BOUNDS, r); return r; }();
  EXPECT_LE(rate->bounds.right, cell.right - 2) << "right aligned two pixels in";
  EXPECT_GE(rate->bounds.right, cell.right - 4);

  Platform::AdvanceClockAndPump(clock, 1500);
  EXPECT_EQ(rowFills(hinted), 0);
  EXPECT_EQ(rowFills(plain), CKorvixExchangeRateRpt::kColumnCount) << "the row is drawn plain again";
}

// The columns always split the width: a drag of a divider in the header leaves every width.
TEST_F(ExchangeRateReport, AUserDragOfAColumnDividerChangesNoWidth) {
  AddCurrency("USDJPY", "日圓", 2);
  Make();
  report.ShowWindow(SW_SHOW);
  Platform::PumpUntilIdle();
  CHeaderCtrl* header = report.GetHeaderCtrl();
  CRect first;
  header->GetItemRect(0, &first);
  std::vector<int> before;
  for (int i = 0; i < CKorvixExchangeRateRpt::kColumnCount; ++i) before.push_back(report.GetColumnWidth(i));
  CPoint divider(first.right, first.Height() / 2);
  header->ClientToScreen(&divider);
  Platform::SendMouseInput(WM_LBUTTONDOWN, divider);
  Platform::PumpUntilIdle();
  for (int dx : {10, 30}) {
    Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(divider.x + dx, divider.y));
    Platform::PumpUntilIdle();
  }
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(divider.x + 30, divider.y));
  Platform::PumpUntilIdle();
  for (int i = 0; i < CKorvixExchangeRateRpt::kColumnCount; ++i) EXPECT_EQ(report.GetColumnWidth(i), before[i]) << i;
}

}  // namespace
