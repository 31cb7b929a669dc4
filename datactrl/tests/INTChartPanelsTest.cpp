// The international chart, its three-chart host, the index and product panels and the grid of
// small international charts: axes across midnight, Taiwan time, bands without limits, the
// shared query line, the common range, paging and the user's order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixIntChart.h"
#include "CKorvixIntPanels.h"
#include "CKorvixPVIntChart.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"
#include "platform/WindowSurface.h"

namespace {

using IntradayChart::kNoPrice;

LONG IntPanelsTime(int h, int m) { return (h << 16) | (m << 8); }

// Keeps the notices the charts and panels send their parent.
class IntPanelsHost : public DataCtrlTest::PopupHostWnd {
 public:
  IntPanelsHost() : PopupHostWnd("host", 900, 700) {}
  std::vector<std::pair<UINT, LPARAM>> notices;
  int Count(UINT message) const {
    int n = 0;
    for (const auto& notice : notices) n += notice.first == message;
    return n;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_CHART_NOTIFY || message == WM_VESK_QUERY_LINE || message == WM_KORVIX_INT_ITEM_CHANGED ||
        message == WM_KORVIX_INT_ITEM_DBLCLICK)
      notices.emplace_back(message, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// No market's day: the panels lay out the international hours alone.
class INTChartPanelsTest : public ChartTest::ParentFixture<IntPanelsHost> {
 protected:
  INTChartPanelsTest() : ParentFixture(std::initializer_list<EMarketType>{}) {}
  void SetUp() override {
    ParentFixture::SetUp();
    intGroup = CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(eMarketINT, "INT", "國際");
    ASSERT_NE(intGroup, nullptr);
  }
  CVeskCommodity* International(const char* symbol, LONG open, LONG close, int offset) {
    CVeskCommodity* commodity = ParentFixture::International(symbol, open, close, offset);
    session.Handler().intProfiles[{commodity->GetCommodityID(), 0}] =
        static_cast<int>(CDataLibSession::PackedDate(2024, 3, 5));
    intGroup->Add(commodity->GetCommodityID());
    return commodity;
  }
  void Reference(CVeskCommodity* commodity, LONG ref) {
    Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity).RefPrice = ref;
    commodity->SetProperty(eCPRefPrice, ref);
    commodity->SetProperty(eCPCeilingPrice, kNoPrice);
    commodity->SetProperty(eCPFloorPrice, kNoPrice);
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  CVeskCommodityGroup* intGroup = nullptr;
};

TEST_F(INTChartPanelsTest, TheChartDrawsSessionsAcrossMidnightInTaiwanTime) {
  CKorvixIntChartCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 300), &parent, 4));
  EXPECT_FALSE(chart.SetCommodityID(CKorvixControlWnd::kNoCommodity));

  // 21:30 to 04:00 in Taiwan time already: one axis from 21:30, labels going on past midnight.
  CVeskCommodity* late = International("LATE", IntPanelsTime(21, 30), IntPanelsTime(4, 0), 0);
  Reference(late, 10000);
  ASSERT_TRUE(chart.SetCommodityID(late->GetCommodityID()));
  EXPECT_EQ(chart.GetOffsetMinTick(), 21 * 60 + 30);
  std::vector<CString> labels;
  for (const auto& label : chart.GetTimeStrings()) labels.push_back(label.strText);
  ASSERT_FALSE(labels.empty());
  const auto midnight = std::find(labels.begin(), labels.end(), CString("00:00"));
  ASSERT_NE(midnight, labels.end()) << "the labels wrap past midnight";
  EXPECT_NE(std::find(labels.begin(), midnight, CString("23:30")), midnight);
  EXPECT_NE(std::find(midnight, labels.end(), CString("03:30")), labels.end());
  EXPECT_EQ(chart.GetStripCell(0, 1), CString("03/05")) << "the trade date";

  // Without limits: a band of 3.5 % about the reference.
  EXPECT_EQ(chart.GetItem().lCeilingPrice, 10350);
  EXPECT_EQ(chart.GetItem().lFloorPrice, 9650);
  EXPECT_EQ(chart.GetItem().lRefPrice, 10000);

  // Taiwan time: 720 minutes on, 23:50 is drawn at 11:50; 120 minutes back, 01:00 wraps to 23:00.
  CVeskCommodity* far = International("FAR", IntPanelsTime(9, 0), IntPanelsTime(16, 0), 720);
  Reference(far, 10000);
  ASSERT_TRUE(chart.SetCommodityID(far->GetCommodityID()));
  EXPECT_EQ(chart.GetINTOffsetTime(IntPanelsTime(23, 50)), IntPanelsTime(11, 50));
  CVeskCommodity* ahead = International("AHEAD", IntPanelsTime(1, 0), IntPanelsTime(6, 0), -120);
  Reference(ahead, 10000);
  ASSERT_TRUE(chart.SetCommodityID(ahead->GetCommodityID()));
  EXPECT_EQ(chart.GetINTOffsetTime(IntPanelsTime(1, 0)), IntPanelsTime(23, 0));
  chart.SetTWTimeDisplay(FALSE);
  EXPECT_EQ(chart.GetINTOffsetTime(IntPanelsTime(1, 0)), IntPanelsTime(1, 0)) << "the market's own time";
  EXPECT_EQ(CKorvixIntChart::GetINTOffsetTime(IntPanelsTime(1, 0), -120), IntPanelsTime(23, 0))
      << "the host always shifts";

  // The largest minute volume is rounded up to a multiple of 120, and the strip reads the last minute.
  chart.SetTWTimeDisplay(TRUE);
  CVeskCommodity* near = International("NEAR", IntPanelsTime(9, 0), IntPanelsTime(16, 0), 60);
  Reference(near, 10000);
  ASSERT_TRUE(chart.SetCommodityID(near->GetCommodityID()));
  Ticks(near, {{IntPanelsTime(9, 1) | 5, 10010, 1201}, {IntPanelsTime(9, 2) | 5, 10020, 100}});
  EXPECT_EQ(chart.GetMaxVolume(), 1320);
  Platform::ResetRecording(chart.GetSafeHwnd());
  chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(Platform::GetRecording(chart.GetSafeHwnd()).Empty());
  EXPECT_EQ(chart.GetStripCell(4, 1), CString("10:02"));
  EXPECT_EQ(chart.GetStripCell(5, 1), CString("100.20"));

  // Other markets leave the chart empty.
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  ASSERT_TRUE(chart.SetCommodityID(stock->GetCommodityID()));
  EXPECT_FALSE(chart.IsReady());
  chart.DestroyWindow();
}

// The price runs over the whole chart area; the volume bars stand in its lower half, their top
// a twelfth of that half below the middle.
TEST_F(INTChartPanelsTest, ThePriceFillsTheChartAreaAndTheVolumeItsLowerHalf) {
  CKorvixIntChartCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 330), &parent, 4));
  CVeskCommodity* index = International("NEAR", IntPanelsTime(9, 0), IntPanelsTime(16, 0), 0);
  Reference(index, 10000);
  ASSERT_TRUE(chart.SetCommodityID(index->GetCommodityID()));
  Ticks(index, {{IntPanelsTime(9, 1) | 5, 10010, 1201}, {IntPanelsTime(9, 2) | 5, 9990, 1320},
                {IntPanelsTime(9, 3) | 5, 10030, 60}});
  Platform::ResetRecording(chart.GetSafeHwnd());
  chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const CRect area = chart.GetChartArea();
  ASSERT_GT(area.Height(), 100);
  EXPECT_EQ(chart.GetPriceArea().top, area.top);
  EXPECT_EQ(chart.GetPriceArea().bottom, area.bottom);

  const int middle = area.top + area.Height() / 2;
  const int volumeTop = middle + area.Height() / 2 / 12;
  int tallest = area.bottom, bars = 0;
  for (const auto& line : Platform::GetRecording(chart.GetSafeHwnd()).lines) {
    if (line.from.x != line.to.x || line.from.x <= area.left || line.from.x >= area.right) continue;
    const int low = std::max(line.from.y, line.to.y), high = std::min(line.from.y, line.to.y);
    if (std::abs(low - area.bottom) > 1 || high <= area.top + 1) continue;  // not standing on the bottom, or a grid line
    ++bars;
    tallest = std::min(tallest, high);
    EXPECT_GE(high, middle) << "a volume bar above the middle at x " << line.from.x;
  }
  ASSERT_GE(bars, 3);
  EXPECT_LE(std::abs(tallest - volumeTop), 2) << "the largest minute reaches the volume's top";
  chart.DestroyWindow();
}

// As wide as the comparison page at 1280x800 and at 1024x768: the strip's first row holds the
// index's four-character name whole.
TEST_F(INTChartPanelsTest, TheStripHoldsTheIndexNameWhole) {
  CVeskCommodity* index = International("恒生指數", IntPanelsTime(9, 0), IntPanelsTime(16, 0), 0);
  Reference(index, 1652180);
  for (int width : {1270, 1014}) {
    CKorvixIntChartCtrl chart;
    ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 205), &parent, 4));
    ASSERT_TRUE(chart.SetCommodityID(index->GetCommodityID()));
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] { chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    EXPECT_EQ(lines, "") << "width " << width;
    EXPECT_LT(chart.GetStripWidth(), width / 3) << "the chart keeps most of the window";
    chart.DestroyWindow();
  }
}

// The first minutes of a day that has traded one price: its high and its low are one point, which
// one mark names (the low's was drawn over the high's); a second price gives each its own mark.
TEST_F(INTChartPanelsTest, ADayOfOnePriceHasOneMarkAtItsHighAndLow) {
  CVeskCommodity* index = International("恒生指數", IntPanelsTime(9, 0), IntPanelsTime(16, 0), 0);
  Reference(index, 1652180);
  using Tick = std::tuple<LONG, LONG, int>;
  const Tick first{IntPanelsTime(9, 0) | 5, 1652000, 120}, lower{IntPanelsTime(9, 1) | 5, 1651000, 120};
  for (int width : {1270, 1014}) {
    SCOPED_TRACE(width);
    CKorvixIntChartCtrl chart;
    ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 205), &parent, 4));
    ASSERT_TRUE(chart.SetCommodityID(index->GetCommodityID()));
    // The ticks arrive with the log on, so the chart draws its layers again where it sees them.
    const auto arrive = [&](const std::vector<Tick>& ticks) {
      Platform::ResetRecording(chart.GetSafeHwnd());
      return TestSupport::TextFitLinesWhile(
          [&] {
            Ticks(index, ticks);
            chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          },
          "text-fit", TestSupport::FitLines::CutAndMeeting);
    };
    // The marks: the price alone or with its arrow.
    const auto marks = [&](const char* price) {
      int n = 0;
      for (const auto& t : Platform::GetRecording(chart.GetSafeHwnd()).texts)
        n += t.text.find(price) != std::string::npos && t.text.find('.') == std::string::npos;
      return n;
    };
    EXPECT_EQ(arrive({first}), "");
    EXPECT_EQ(marks("16520"), 1) << "one mark names the one price";
    EXPECT_EQ(arrive({first, lower}), "");
    EXPECT_EQ(marks("16520"), 1) << "the high's";
    EXPECT_EQ(marks("16510"), 1) << "the low's";
    chart.DestroyWindow();
  }
}

// The day's opening on the comparison page: the tick list of an index, made before its reference
// came, opens on a price of 0. Nothing of the first minute's curve leaves the chart for the time
// axis below it (the line ran from the reference down through the "09:00" label to the window's
// foot, where a price of 0 would stand).
TEST_F(INTChartPanelsTest, AnOpeningTickOfPriceZeroDrawsNothingOverTheTimeLabels) {
  CVeskCommodity* index = International("加權指數", IntPanelsTime(9, 0), IntPanelsTime(13, 30), 0);
  Reference(index, 1800000);
  for (int width : {1270, 1014}) {
    SCOPED_TRACE(width);
    CKorvixIntChartCtrl chart;
    ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 220), &parent, 4));
    ASSERT_TRUE(chart.SetCommodityID(index->GetCommodityID()));
    // The layers are drawn once the ticks have come: the recording holds the curve.
    Platform::ResetRecording(chart.GetSafeHwnd());
    TicksAfterZeroOpening(index, IntPanelsTime(9, 0),
                          {{IntPanelsTime(9, 0) | 5, 1799794, 35}, {IntPanelsTime(9, 0) | 10, 1800508, 176}});
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(chart.GetItem().vecPrice.empty()) << "the first minute charted";
    const CRect area = chart.GetChartArea();
    const Platform::Recording recording = Platform::GetRecording(chart.GetSafeHwnd());
    const Platform::RecordedText* label = recording.FindText("09:00");
    ASSERT_NE(label, nullptr) << "the time axis labelled";
    ASSERT_GE(label->bounds.top, area.bottom) << "the labels stand under the chart";
    for (const auto& line : recording.lines) {
      const CRect span(std::min(line.from.x, line.to.x), std::min(line.from.y, line.to.y),
                       std::max(line.from.x, line.to.x) + 1, std::max(line.from.y, line.to.y) + 1);
      CRect over;
      EXPECT_FALSE(over.IntersectRect(&span, &label->bounds))
          << "a line from " << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y
          << " over the label at " << label->bounds.left << "," << label->bounds.top;
    }
    EXPECT_EQ(ChartTest::LinesBelow(Platform::GetBitmapRecording(chart.GetDataLayer()), area.bottom), "")
        << "below the chart's foot at " << area.bottom;
    chart.DestroyWindow();
  }
}

// An index whose trades come before its reference: the scale runs about 0, from the trades' high
// down to its negative, and the left margin, sized for the reference's "0.00", grows to hold the
// lowest label with its minus sign ("-30065.87" was drawn 2 pixels wider than its box).
TEST_F(INTChartPanelsTest, AScaleAboutZeroWidensTheMarginForItsMinusSign) {
  CVeskCommodity* index = International("加權指數", IntPanelsTime(9, 0), IntPanelsTime(13, 30), 0);
  Reference(index, 0);
  for (int width : {1270, 1014}) {
    SCOPED_TRACE(width);
    CKorvixIntChartCtrl chart;
    ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 205), &parent, 4));
    ASSERT_TRUE(chart.SetCommodityID(index->GetCommodityID()));
    Ticks(index, {{IntPanelsTime(9, 1) | 5, 3006587, 1201}, {IntPanelsTime(9, 2) | 5, 3005012, 100}});
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      for (int paint = 0; paint < 2; ++paint) chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    });
    EXPECT_EQ(lines, "");
    ASSERT_EQ(chart.GetItem().lDisplayMin, -3006587) << "the scale runs about 0";
    EXPECT_GE(chart.GetLeftCharCount(), static_cast<int>(std::string("-30065.87").size()) + 1)
        << "a character a figure, the sign and one more, as for the reference";
    chart.DestroyWindow();
  }
}

TEST_F(INTChartPanelsTest, TheHostSharesOneRangeAndOneQueryLine) {
  CVeskCommodity* a = International("AAA", IntPanelsTime(8, 0), IntPanelsTime(14, 0), 0);
  CVeskCommodity* b = International("BBB", IntPanelsTime(9, 0), IntPanelsTime(16, 0), 0);
  CVeskCommodity* c = International("CCC", IntPanelsTime(10, 0), IntPanelsTime(15, 0), 0);
  CVeskCommodity* d = International("DDD", IntPanelsTime(9, 30), IntPanelsTime(12, 0), 0);
  for (CVeskCommodity* x : {a, b, c, d}) Reference(x, 10000);
  CKorvixIntChart host;
  ASSERT_TRUE(host.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent, 5));
  host.SetCommodityIdx(a->GetCommodityID(), b->GetCommodityID(), c->GetCommodityID());
  host.LoadCommodity();
  ASSERT_EQ(host.GetChartCount(), 3u);
  EXPECT_EQ(host.GetPageCount(), 1);
  EXPECT_EQ(host.GetCommonOpen(), IntPanelsTime(8, 0));
  EXPECT_EQ(host.GetCommonClose(), IntPanelsTime(16, 0));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.Chart(i)->GetStartTime(), host.Chart(0)->GetStartTime()) << i;
    EXPECT_EQ(host.Chart(i)->GetEndTime(), host.Chart(0)->GetEndTime()) << i;
    CRect rect;
    host.Chart(i)->GetWindowRect(&rect);
    EXPECT_GT(rect.Height(), 150) << "a third of the height each";
  }
  EXPECT_EQ(host.GetBlockCommodity(3), 0xFFFFFFFFu);
  EXPECT_EQ(host.GetBlockCommodity(1), b->GetCommodityID());

  // The query line of the first chart stands at the same x in the others; leaving cancels all.
  for (size_t i = 0; i < 3; ++i) host.Chart(i)->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  host.QueryLineLeft(1);
  ASSERT_TRUE(host.Chart(0)->IsQueryLineShowing());
  const int x = host.Chart(0)->GetQueryXPos();
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(host.Chart(i)->IsQueryLineShowing()) << i;
    EXPECT_EQ(host.Chart(i)->GetQueryXPos(), x) << i;
  }
  host.QueryLineLeft(1);
  EXPECT_LT(host.Chart(0)->GetQueryXPos(), x) << "a step left";
  EXPECT_EQ(host.Chart(2)->GetQueryXPos(), host.Chart(0)->GetQueryXPos());
  host.Chart(1)->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 50));  // left of the chart area
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(host.Chart(i)->IsQueryLineShowing()) << i;

  // A new second commodity builds all three again.
  const HWND before = host.Chart(0)->GetSafeHwnd();
  host.ChangeCommodity(2, d->GetCommodityID());
  ASSERT_EQ(host.GetChartCount(), 3u);
  EXPECT_EQ(host.Chart(1)->GetItem().dwCommodityID, d->GetCommodityID());
  EXPECT_FALSE(::IsWindow(before)) << "the old charts are gone";
  EXPECT_EQ(host.GetCommonOpen(), IntPanelsTime(8, 0));
  EXPECT_EQ(host.GetCommonClose(), IntPanelsTime(15, 0));
  host.DestroyWindow();
}

// A whole day in 300 pixels is less than a pixel a minute: a key step still moves the line a pixel.
TEST_F(INTChartPanelsTest, AKeyStepNarrowerThanAPixelMovesTheLineOnePixel) {
  CVeskCommodity* a = International("AAA", IntPanelsTime(0, 0), IntPanelsTime(23, 59), 0);
  Reference(a, 10000);
  CKorvixIntChart host;
  ASSERT_TRUE(host.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), &parent, 6));
  host.SetCommodityIdx(a->GetCommodityID(), a->GetCommodityID(), a->GetCommodityID());
  host.LoadCommodity();
  for (size_t i = 0; i < 3; ++i) host.Chart(i)->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_GT(host.Chart(0)->GetStepWidth(), 0.0);
  ASSERT_LT(host.Chart(0)->GetStepWidth(), 1.0);
  host.QueryLineRight(1);  // shown just inside the area's left end
  ASSERT_TRUE(host.Chart(0)->IsQueryLineShowing());
  CRect area;
  host.Chart(0)->GetChartRect(&area);
  const int x = host.Chart(0)->GetQueryXPos();
  EXPECT_EQ(x, area.left + 1);
  host.QueryLineRight(1);
  EXPECT_EQ(host.Chart(0)->GetQueryXPos(), x + 1);
  host.QueryLineLeft(1);
  EXPECT_EQ(host.Chart(0)->GetQueryXPos(), x);
  EXPECT_EQ(host.Chart(2)->GetQueryXPos(), x) << "the siblings follow";
  host.CancelQueryLine();
  EXPECT_FALSE(host.Chart(1)->IsQueryLineShowing());
  host.DestroyWindow();
}

TEST_F(INTChartPanelsTest, TheIndexPanelPagesAndTheProductPanelFollowsItsGroup) {
  std::vector<UINT> ids;
  for (int i = 0; i < 25; ++i) {
    CString symbol;
    symbol.Format("ID%02d", i);
    ids.push_back(International(symbol.GetString(), IntPanelsTime(9, 0), IntPanelsTime(16, 0), 0)->GetCommodityID());
  }
  CKorvixIntIdxPanel panel;
  ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &parent, 6));
  panel.SetDisplyStyle(CKorvixINTReport::eStyle2);
  panel.SetINTCommodityID();
  panel.SetDisplayType(CKorvixINTReportBase::eDisplay0, eMarketINT);
  EXPECT_EQ(panel.GetReport().GetDisplayList(), ids) << "every international index in group order";
  // A height that holds ten rows.
  for (int height = 120; height < 700 && panel.GetReport().GetItemsPerPage() != 10; ++height)
    panel.MoveWindow(0, 0, 500, height, TRUE);
  ASSERT_EQ(panel.GetReport().GetItemsPerPage(), 10);
  EXPECT_EQ(panel.GetPageText(), CString("Page : 1 / 3"));
  panel.GetReport().SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(panel.GetPageText(), CString("Page : 2 / 3"));
  panel.SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(CKorvixIntPanelBase::kNextId), 0);
  EXPECT_EQ(panel.GetPageText(), CString("Page : 3 / 3"));
  panel.SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(CKorvixIntPanelBase::kNextId), 0);
  EXPECT_EQ(panel.GetPageText(), CString("Page : 1 / 3")) << "next on the last page goes to the first";
  parent.notices.clear();
  panel.MoveNextItem();
  EXPECT_EQ(parent.Count(WM_KORVIX_INT_ITEM_CHANGED), 1);
  // A double click on a row tells the parent.
  CRect row;
  ASSERT_TRUE(panel.GetReport().GetItemRect(0, &row, LVIR_BOUNDS));
  panel.GetReport().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 5, row.top + 2));
  EXPECT_EQ(parent.Count(WM_KORVIX_INT_ITEM_DBLCLICK), 1);
  panel.DestroyWindow();

  uint32_t position = 0;
  CVeskCommodityGroup* spot2 = nullptr;
  for (const char* symbol : {"FX", "BOND", "SPOT"})
    spot2 = CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup(symbol, eMarketABULA, &position, symbol);
  ASSERT_NE(spot2, nullptr);
  ASSERT_EQ(position, 2u) << "sector group 2 of the ABULA market";
  std::vector<UINT> goods;
  for (const char* symbol : {"GOLD", "SILV", "OIL"}) {
    goods.push_back(session.Add(eMarketABULA, symbol)->GetCommodityID());
    spot2->Add(goods.back());
  }
  CKorvixIntProductPanel products;
  ASSERT_TRUE(products.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 7));
  products.SetABULACommodityID();
  EXPECT_EQ(products.GetReport().GetDisplayList(), goods);
  EXPECT_EQ(products.GetPageText(), CString("1 / 1"));
  // A font from outside is ignored while the report fits its own.
  products.GetReport().SetAutoFontSize(TRUE);
  LOGFONTA before{};
  products.GetReport().GetListFont()->GetLogFont(&before);
  CFont big;
  LOGFONTA log = before;
  log.lfHeight = -40;
  ASSERT_TRUE(big.CreateFontIndirect(&log));
  products.SetKorvixFont(big);
  LOGFONTA after{};
  products.GetReport().GetListFont()->GetLogFont(&after);
  EXPECT_EQ(after.lfHeight, before.lfHeight);
  products.GetReport().SetAutoFontSize(FALSE);
  products.SetKorvixFont(big);
  products.GetReport().GetListFont()->GetLogFont(&after);
  EXPECT_EQ(after.lfHeight, -40);
  products.DestroyWindow();
}

TEST_F(INTChartPanelsTest, TheGridPagesThroughTheIndicesInTheUsersOrder) {
  CVeskCommodity* listed = nullptr;
  CVeskCommodity* otc = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "TSEI", "加權", "TSEI", "", 2, &listed));
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketOTCI, 2, "OTCI", "櫃買", "OTCI", "", 2, &otc));
  std::vector<UINT> foreign;
  for (const char* symbol : {"DJI", "DINI", "SPX", "NDX", "N225", "HSI", "KOSPI", "FTSE", "DAX", "CAC"})
    foreign.push_back(International(symbol, IntPanelsTime(9, 0), IntPanelsTime(16, 0), 0)->GetCommodityID());
  const UINT dini = foreign[1];

  CKorvixPVIntChart grid;
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &parent, 8));
  std::vector<UINT> expected = {1u, 2u};
  for (UINT id : foreign)
    if (id != dini) expected.push_back(id);
  EXPECT_EQ(grid.GetDefaultList(), expected) << "the two market indices first, no DINI";
  ASSERT_EQ(expected.size(), 11u);

  parent.notices.clear();
  grid.LoadCommodity();
  EXPECT_EQ(grid.GetTotalPage(), 2);
  EXPECT_EQ(grid.GetChartCount(), 9u);
  EXPECT_EQ(parent.Count(WM_KORVIX_CHART_NOTIFY), 1);
  EXPECT_EQ(grid.PageDown(), 1);
  size_t shown = 0;
  for (size_t i = 0; i < grid.GetChartCount(); ++i)
    shown += grid.GetSmallChart(i)->GetCurCommodity() != CKorvixControlWnd::kNoCommodity;
  EXPECT_EQ(shown, 2u) << "page 1: two charts and seven empty cells";
  EXPECT_EQ(grid.GetSmallChart(1)->GetCurCommodity(), expected[10]);
  EXPECT_EQ(grid.PageDown(), 0) << "past the last page comes the first";
  EXPECT_EQ(grid.PageUp(), 1) << "before the first comes the last";
  CRect cell;
  grid.GetSmallChart(0)->GetWindowRect(&cell);
  EXPECT_EQ(cell.Width(), (900 - 2) / 3);

  // The user's order: two known symbols and an unknown one, then the rest without repeats.
  VeskConfig::CUserSetting::Instance().SetString(" N225 , XXXX, DJI", "INT_ORDER", "F10");
  grid.LoadCommodity();
  ASSERT_GE(grid.GetShownList().size(), 2u);
  EXPECT_EQ(grid.GetShownList()[0], foreign[4]);
  EXPECT_EQ(grid.GetShownList()[1], foreign[0]);
  EXPECT_EQ(grid.GetShownList().size(), 11u);
  // DINI only when the order names it; a blank first part gives the default list.
  VeskConfig::CUserSetting::Instance().SetString("DINI", "INT_ORDER", "F10");
  grid.LoadCommodity();
  EXPECT_EQ(grid.GetShownList().front(), dini);
  EXPECT_EQ(grid.GetShownList().size(), 12u);
  VeskConfig::CUserSetting::Instance().SetString("  ,DINI", "INT_ORDER", "F10");
  grid.LoadCommodity();
  EXPECT_EQ(grid.GetShownList(), expected);

  // The page's titles switch between symbols and names.
  EXPECT_EQ(grid.PageFirst(), 0);
  grid.ChangeTitleInfo(0);
  EXPECT_EQ(grid.GetSmallChart(0)->GetTitleText(0), CString("TSEI"));
  EXPECT_EQ(grid.GetSmallChart(1)->GetTitleText(0), CString("OTCI"));
  grid.ChangeTitleInfo(1);
  EXPECT_EQ(grid.GetSmallChart(0)->GetTitleText(0), CString("加權"));
  EXPECT_EQ(grid.GetSmallChart(1)->GetTitleText(0), CString("櫃買"));

  grid.SetRowColCount(2, 2);
  grid.LoadCommodity();
  EXPECT_EQ(grid.GetTotalPage(), 3);
  EXPECT_EQ(grid.GetChartCount(), 4u);
  grid.PageLast();
  grid.DestroyWindow();
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastINT9ChartPage(), 2) << "the page is kept";
}

}  // namespace
