// The inner/outer volume chart on the recording surface, fed with the market's price-volume
// history as the decoders write it: the per-minute nets and their running averages, the extremes,
// the readout with its end-of-trading rule, the panes of each draw style, the margins and strips
// of the panels' font size, the estimated limits and the split bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "CKorvixMarketPVInOutCtrl.h"
#include "ChartTestSupport.h"
#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "TextFitCapture.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using IntradayChart::kNoPrice;

using ChartTest::PackedTime;

// One minute of the history: packed time, index, inner and outer volume of that minute, inner and
// outer count at its end.
struct InOutChartMinute {
  LONG time, index;
  int inner, outer, innerCount, outerCount;
};

class InOutChartHost : public ChartTest::ParentFixture<DataCtrlTest::PopupHostWnd> {
 protected:
  InOutChartHost() : ParentFixture({eMarketTSEI}, "panel", 1400, 900) {}
};

class InOutChartFixture : public ChartTest::WithChart<InOutChartHost, CKorvixMarketPVInOutCtrl> {
 protected:
  InOutChartFixture() : WithChart(CRect(0, 0, 1300, 800), 31) {}
  void BeforeChart() override { index = Index(eMarketTSEI, "^TSEWEI"); }
  // An index whose reference has not come yet, shown in the chart with a 30-px Ming font.
  CVeskCommodity* IndexAwaitingReference(CFont& font) {
    font.CreateFont(30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "細明體");
    chart->SetFont(&font, 30);
    CVeskCommodity* early = session.Add(eMarketTSEI, "IDX0");
    early->SetProperty(eCPRefPrice, 0);
    EXPECT_TRUE(chart->SetCommodityID(early->GetCommodityID()));
    return early;
  }
  void ReferenceArrives(CVeskCommodity* c) {
    Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(c).RefPrice = 1700000;
    c->SetProperty(eCPRefPrice, 1700000);
    Arrive(c, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  // The history as the decoder keeps it: volumes and counts accumulated over the day.
  void History(const std::vector<InOutChartMinute>& minutes) { History(index, minutes); }
  void History(CVeskCommodity* c, const std::vector<InOutChartMinute>& minutes) {
    auto& record = Data<VeskDataGroup::CMarketPriceVolumeHistoryData>(c);
    ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(minutes.size()) + 1));
    int inner = 0, outer = 0, total = 0, undetermined = 0;
    PriceRange range;
    for (size_t i = 0; i < minutes.size(); ++i) {
      const auto& m = minutes[i];
      auto& e = record.Element[i];
      e = VeskDataGroup::CMarketPriceVolumeHistoryData::SElement();
      inner += m.inner, outer += m.outer, total += m.inner + m.outer + 1;
      e.Time = m.time;
      e.Index = m.index;
      e.InnerVolume = inner;
      e.OuterVolume = outer;
      undetermined += m.inner + m.outer > 0 ? 1 : 0;
      e.NonConfirmVolume = undetermined;
      e.TradeVolume = total;
      e.InnerCount = m.innerCount;
      e.OuterCount = m.outerCount;
      range.Take(m.index);
    }
    Publish(c, record, minutes.size(), range, VeskDataGroup::eMarketPriceVolumeHistoryData);
    Platform::AdvanceClockAndPump(clock, 1100);
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  std::string Cell2(int r, int c) { return chart->GetInfo2Cell(r, c).GetString(); }

  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* index = nullptr;
};

TEST_F(InOutChartFixture, NetsAndTheirRunningAveragesFromTheMergedHistory) {
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  EXPECT_FALSE(chart->SetCommodityID(index->GetCommodityID())) << "the same commodity again";
  EXPECT_EQ(Registrations(index, VeskDataGroup::eMarketPriceVolumeHistoryData), 1u);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  // Limits missing: the reference × 1.035 and × 0.965.
  EXPECT_EQ(chart->GetItems()[0].lCeilingPrice, 1759500);
  EXPECT_EQ(chart->GetItems()[0].lFloorPrice, 1640500);

  const int nets[] = {5, -3, 10, 4, -8, 6, 2};
  std::vector<InOutChartMinute> minutes;
  for (int i = 0; i < 7; ++i)
    minutes.push_back({PackedTime(9, i, 30), 1700000 + 100 * i, 10, 10 + nets[i], 3, 3 + nets[i]});
  History(minutes);
  const auto& records = chart->GetVolumes();
  ASSERT_EQ(records.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(records[i].llUpDownValue, nets[i]) << i;
    EXPECT_EQ(records[i].nUpDownValue, records[i].nOuterCount - records[i].nInnerCount) << i;
  }
  const int64_t three[] = {0, 0, 4, 3, 2, 0, 0}, six[] = {0, 0, 0, 0, 0, 2, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(records[i].llFirstLineValue, three[i]) << i;
    EXPECT_EQ(records[i].llSecondLineValue, six[i]) << i;
  }
  const auto& e = chart->GetExtremes();
  EXPECT_EQ(e.llMaxNetVolume, 10);
  EXPECT_EQ(e.llMinNetVolume, -8);
  EXPECT_EQ(e.llMaxInOutVolume, 20);

  // All nets 0: the range is 0..0, so the net pane stays empty.
  std::vector<CVeskBaseBar::STickVolume> flat(4);
  for (auto& r : flat) r.llInnerVolume = r.llOuterVolume = 7;
  const auto zero = CKorvixMarketPVInOutCtrl::ComputeInOutSeries(flat);
  EXPECT_EQ(zero.llMaxNetVolume, 0);
  EXPECT_EQ(zero.llMinNetVolume, 0);
  // Only positive nets: the range still holds 0.
  std::vector<CVeskBaseBar::STickVolume> up(2);
  up[0].llUpDownValue = 3, up[1].llUpDownValue = 9;
  EXPECT_EQ(CKorvixMarketPVInOutCtrl::ComputeInOutSeries(up).llMinNetVolume, 0);
}

TEST_F(InOutChartFixture, NewTradingHoursOnThePassiveRecordMoveTheAxis) {
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  EXPECT_EQ(chart->GetStartTime(), PackedTime(8, 45));
  EXPECT_EQ(chart->GetEndTime(), PackedTime(13, 45));
  auto& profiles = session.Handler().marketProfiles;
  profiles[{eMarketTSEI, 2}] = PackedTime(14, 30);
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData, 1u << 8);  // the close time
  EXPECT_EQ(chart->GetItems()[0].lCloseTime, PackedTime(14, 30));
  EXPECT_EQ(chart->GetItems()[0].lExtCloseTime, PackedTime(14, 45));
  EXPECT_EQ(chart->GetEndTime(), PackedTime(14, 45));
  profiles[{eMarketTSEI, 1}] = PackedTime(8, 0);
  profiles[{eMarketTSEI, 2}] = PackedTime(13, 30);
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData, 1u << 0);  // the reference alone
  EXPECT_EQ(chart->GetEndTime(), PackedTime(14, 45)) << "hours read only on their own notice";
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData, 1u << 7);  // the open time
  EXPECT_EQ(chart->GetStartTime(), PackedTime(7, 45));
  EXPECT_EQ(chart->GetEndTime(), PackedTime(13, 45)) << "the old session let go";
}

// Without a reference the open stands in for it on the day range; when the reference comes, a
// commodity other than the two main indices goes back to the limit range.
TEST_F(InOutChartFixture, TheOpenStandsInForAMissingReferenceUntilItComes) {
  struct {
    EMarketType market;
    const char* symbol;
    CVeskPriceVolumeChart::EnRangeScale after;
  } rows[] = {{eMarketTSE, "1101", CVeskPriceVolumeChart::eLimitRange},
              {eMarketTSEI, "IDXO", CVeskPriceVolumeChart::eDayRange}};
  for (const auto& row : rows) {
    CVeskCommodity* c = session.Add(row.market, row.symbol);
    Passive(c, kNoPrice, 2200, 1800, 2000);
    ASSERT_TRUE(chart->SetCommodityID(c->GetCommodityID()));
    chart->SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange);
    Arrive(c, VeskDataGroup::eCommonPassivatePriceVolumeData);
    EXPECT_EQ(chart->GetItems()[0].lRefPrice, 2000) << row.symbol;
    EXPECT_TRUE(chart->GetItems()[0].bOpenAsRef) << row.symbol;
    EXPECT_EQ(chart->GetItems()[0].lCeilingPrice, 2070) << row.symbol << ": limits from the open";
    EXPECT_EQ(chart->GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange) << row.symbol;
    Reference(c, 1950, 2140, 1760);
    Arrive(c, VeskDataGroup::eCommonPassivatePriceVolumeData, 1u << 0);
    EXPECT_EQ(chart->GetItems()[0].lRefPrice, 1950) << row.symbol;
    EXPECT_FALSE(chart->GetItems()[0].bOpenAsRef) << row.symbol;
    EXPECT_EQ(chart->GetItems()[0].lCeilingPrice, 2140) << row.symbol;
    EXPECT_EQ(chart->GetDisplayRangeScale(), row.after) << row.symbol;
  }
}

// Axes in palette 338; inner bars in 326, outer bars in 320 and the undetermined part in 338.
TEST_F(InOutChartFixture, AxesAndBarsInTheChartsOwnColours) {
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  History({{PackedTime(9, 0, 30), 1701000, 5, 12, 2, 4}, {PackedTime(9, 1, 30), 1702000, 8, 4, 3, 1}});
  const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
  EXPECT_GE(ChartTest::LinesInPalette(base, 338, 3), 2u) << "the left and bottom axes";
  EXPECT_EQ(ChartTest::LinesInPalette(base, 300), 0u) << "the stock chart's axis colour";
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  EXPECT_GE(ChartTest::LinesInPalette(data, 326), 2u) << "inner bars";
  EXPECT_GE(ChartTest::LinesInPalette(data, 320), 2u) << "outer bars";
  EXPECT_GE(ChartTest::LinesInPalette(data, 338), 2u) << "the undetermined part";
}

// A colour-scheme change gives the split bar its scheme colours, inner part first.
TEST_F(InOutChartFixture, AColourSchemeChangeRecoloursTheSplitBar) {
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  History({{PackedTime(9, 0, 30), 1701000, 5, 12, 2, 4}, {PackedTime(9, 1, 30), 1702000, 8, 4, 3, 1}});
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  auto painted = [&] {
    Platform::ResetRecording(chart->GetSafeHwnd());
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(chart->GetSafeHwnd()).rects;
  };
  // The bar's inner part: the last fill of the inner colour under the second strip.
  std::optional<RECT> inner;
  for (const auto& r : painted())
    if (r.color == palette->GetColor(326) && r.rect.top > 600) inner = r.rect;
  ASSERT_TRUE(inner.has_value());
  chart->SendMessage(WM_KORVIX_COLOR_CHANGED);
  std::optional<COLORREF> now;
  for (const auto& r : painted())
    if (EqualRect(&r.rect, &*inner)) now = r.color;
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(*now, palette->GetColor(17));
}

// The split bar is drawn plain: no tenths, no middle line and no frame over its parts.
TEST_F(InOutChartFixture, TheSplitBarHasNoGuideLines) {
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  History({{PackedTime(9, 0, 30), 1701000, 5, 12, 2, 4}, {PackedTime(9, 1, 30), 1702000, 8, 4, 3, 1}});
  const COLORREF innerColour = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(326);
  Platform::ResetRecording(chart->GetSafeHwnd());
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto painted = Platform::GetRecording(chart->GetSafeHwnd());
  std::optional<RECT> inner;
  for (const auto& r : painted.rects)
    if (r.color == innerColour && r.rect.top > 600) inner = r.rect;
  ASSERT_TRUE(inner.has_value());
  const RECT bar = chart->GetInfo2Rect();
  for (const auto& line : painted.lines) {
    const bool inBand = std::max(line.from.y, line.to.y) >= inner->top && std::min(line.from.y, line.to.y) < inner->bottom;
    const bool inStrip = std::min(line.from.x, line.to.x) >= bar.left && std::max(line.from.x, line.to.x) <= bar.right;
    EXPECT_FALSE(inBand && inStrip) << "a line from (" << line.from.x << "," << line.from.y << ") to (" << line.to.x
                                    << "," << line.to.y << ") over the split bar";
  }
}

TEST_F(InOutChartFixture, TheReadoutAndItsEndOfTradingRule) {
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  History({{PackedTime(9, 0, 30), 1701000, 0, 12, 0, 4}, {PackedTime(9, 1, 30), 1702000, 8, 4, 2, 1}});
  chart->MoveCursorLineHome();
  EXPECT_EQ(Cell2(1, 1), "09:00");
  EXPECT_EQ(Cell2(2, 1), "0");
  EXPECT_EQ(Cell2(3, 1), "12");
  EXPECT_EQ(Cell2(5, 1), "0.000") << "no inner volume: ratio 0";
  chart->MoveCursorLineRight();
  EXPECT_EQ(Cell2(4, 1), "12");
  EXPECT_EQ(Cell2(5, 1), "0.500");
  EXPECT_EQ(Cell2(6, 1), "8") << "the day's inner volume so far";
  EXPECT_EQ(Cell2(7, 1), "16");
  EXPECT_EQ(Cell2(9, 1), "2.000");
  EXPECT_EQ(chart->GetInfoCell(1, 2), CString("17020.00"));

  // The latest minute without inner and outer volume before 13:25:59 keeps the readout before.
  chart->SetDrawStyle(0, TRUE);  // hides the query line
  CVeskCommodity* second = Index(eMarketTSEI, "IDX2");
  ASSERT_TRUE(chart->SetCommodityID(second->GetCommodityID()));
  std::vector<InOutChartMinute> day = {{PackedTime(9, 0, 30), 1701000, 1, 1, 0, 0},
                                       {PackedTime(9, 1, 30), 1701000, 5, 12, 0, 4}};
  History(second, day);
  EXPECT_EQ(Cell2(3, 1), "12");
  day.push_back({PackedTime(9, 2, 30), 1702000, 0, 0, 2, 1});
  History(second, day);
  EXPECT_EQ(Cell2(3, 1), "12") << "the minute before stays";
  EXPECT_EQ(chart->GetInfoCell(0, 2), CString("09:01"));
  int64_t inner = 0, undetermined = 0, outer = 0;
  chart->GetSplitBar(inner, undetermined, outer);
  EXPECT_EQ(inner, 5) << "the split bar keeps the last minute with volume";
  EXPECT_EQ(outer, 12);
  // At or after it, the empty minute shows with zeros.
  CVeskCommodity* third = Index(eMarketTSEI, "IDX3");
  ASSERT_TRUE(chart->SetCommodityID(third->GetCommodityID()));
  day.clear();  // every minute from the open traded, up to 13:25
  for (int m = 9 * 60; m <= 13 * 60 + 25; ++m) day.push_back({PackedTime(m / 60, m % 60, 30), 1701000, 5, 12, 0, 4});
  History(third, day);
  EXPECT_EQ(chart->GetInfoCell(0, 2), CString("13:25"));
  day.push_back({PackedTime(13, 26, 30), 1702000, 0, 0, 2, 1});
  History(third, day);
  EXPECT_EQ(chart->GetInfoCell(0, 2), CString("13:26"));
  EXPECT_EQ(Cell2(2, 1), "0");
  EXPECT_EQ(Cell2(3, 1), "0");
}

TEST_F(InOutChartFixture, PanesOfEachStyleAndTheMarginsOfTheFontSize) {
  const CRect client(0, 0, 1600, 800);
  struct {
    int style;
    int priceBottom;
    bool net;
  } rows[] = {{0, 300, true}, {1, 500, false}, {2, 300, true}};
  for (const auto& row : rows) {
    chart->SetDrawStyle(row.style, FALSE);
    CRect price, net, inout;
    chart->GetStyleRect(client, price, net, inout);
    EXPECT_EQ(price.bottom, row.priceBottom) << row.style;
    EXPECT_EQ(!net.IsRectEmpty(), row.net) << row.style;
    EXPECT_EQ(inout.bottom, 800) << row.style;
  }
  EXPECT_EQ(Cell2(2, 0), "內盤家數") << "the count captions of style 2";
  chart->SetDrawStyle(0, FALSE);
  EXPECT_EQ(Cell2(2, 0), "內 盤 量");

  CFont font;
  font.CreateFont(30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "細明體");
  chart->SetFont(&font, 30);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  EXPECT_EQ(chart->GetRightMargin(), 330);
  EXPECT_EQ(chart->GetTopMargin(), 30);
  EXPECT_EQ(chart->GetBottomMargin(), 33);
  // The scale's boxes are as many of the face's widest label character (its point is wider than a
  // digit) as the margin counts, right of half of one.
  LONG widest = 0;
  {
    CClientDC dc(chart.get());
    CFont* old = dc.SelectObject(&font);
    for (const char c : std::string("0123456789.")) widest = std::max<LONG>(widest, dc.GetTextExtent(&c, 1).cx);
    dc.SelectObject(old);
  }
  ASSERT_GE(widest, 15);
  EXPECT_EQ(chart->GetLeftMargin(), chart->GetLeftCharCount() * widest + (widest + 1) / 2);
  EXPECT_EQ(chart->GetInfoRect().Width(), 330);
  EXPECT_EQ(chart->GetInfo2Rect().right, 1300);

  // Style 1 draws the net bars over the index curve.
  History({{PackedTime(9, 0, 30), 1701000, 2, 12, 0, 4}, {PackedTime(9, 1, 30), 1702000, 8, 4, 2, 1}});
  chart->SetDrawStyle(1, TRUE);
  EXPECT_EQ(chart->GetLastNetArea(), chart->GetPriceArea());
  chart->SetDrawStyle(0, TRUE);
  EXPECT_NE(chart->GetLastNetArea(), chart->GetPriceArea());
  EXPECT_GT(chart->GetLastNetArea().top, chart->GetPriceArea().bottom);
}

// The history before the index's reference: no scale laid about a reference of zero, whose lower half
// would read as negative index prices (and overrun the left margin); the scale comes with the reference.
TEST_F(InOutChartFixture, NoScaleIsDrawnBeforeTheReferenceIsKnown) {
  CFont font;
  CVeskCommodity* early = IndexAwaitingReference(font);
  const std::vector<InOutChartMinute> day = {{PackedTime(9, 0, 30), 1728920, 40, 60, 3, 5},
                                             {PackedTime(9, 1, 30), 1735786, 70, 20, 6, 4}};
  const std::string lines = TestSupport::TextFitLinesWhile([&] { History(early, day); });
  auto prices = [&] {
    std::vector<std::string> shown;
    for (const auto& text : Platform::GetBitmapRecording(chart->GetDataLayer()).texts)
      if (text.text.find('.') != std::string::npos) shown.push_back(text.text);
    return shown;
  };
  EXPECT_EQ(lines, "");
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
  EXPECT_TRUE(prices().empty()) << prices().front();

  ReferenceArrives(early);
  History(early, day);
  EXPECT_FALSE(prices().empty()) << "the scale once the reference is known";
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
  chart.reset();  // before the font it was given
}

// Before the reference arrives the chart has no width of its own for the left scale: the market's
// stays, so the volume scale's thousands ("2,436") read whole in it rather than in the two
// characters a reference of 0 would give.
TEST_F(InOutChartFixture, TheVolumeScaleKeepsTheMarketsLeftWidthBeforeTheReference) {
  CFont font;
  CVeskCommodity* early = IndexAwaitingReference(font);
  Arrive(early, VeskDataGroup::eCommonPassivatePriceVolumeData);  // the record, its reference still 0
  const std::vector<InOutChartMinute> day = {{PackedTime(9, 0, 30), 1728920, 7310, 5200, 30, 50},
                                             {PackedTime(9, 1, 30), 1735786, 4100, 6900, 60, 40}};
  const std::string lines = TestSupport::TextFitLinesWhile([&] { History(early, day); });
  EXPECT_EQ(lines, "");
  EXPECT_EQ(chart->GetLeftCharCount(), 8) << "the listed index's width";
  std::vector<std::string> labels;
  for (const auto& text : Platform::GetBitmapRecording(chart->GetDataLayer()).texts) {
    if (text.text.find(',') == std::string::npos) continue;
    labels.push_back(text.text);
    EXPECT_GE(text.bounds.left, 0) << text.text << " starts left of the window";
    EXPECT_LE(text.bounds.right, chart->GetLeftMargin()) << text.text << " runs into the chart";
  }
  EXPECT_FALSE(labels.empty()) << "the volume scale is drawn before the reference";

  ReferenceArrives(early);
  History(early, day);
  EXPECT_EQ(chart->GetLeftCharCount(), 9) << "then the reference's width, 17000.00 and one";
  chart.reset();  // before the font it was given
}

}  // namespace
