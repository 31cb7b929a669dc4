#include "CTAHistoryDataMemory.h"
#include "CVeskOpenInterestReport.h"
#include "HistoryMessages.h"
#include "TickReportSupport.h"
#include "platform/Controls/ListCtrl.h"

namespace {

// A daily bar store, as the feed makes one for a daily registration.
struct DailyStore : CTAHistoryDataMemory {
  DailyStore() { SetRegisterType(StdDay); }
};

class OIUnderTest : public CVeskOpenInterestReport {
 public:
  using CVeskOpenInterestReport::OnVDrawCell;
  std::vector<std::string> Column(int column) {
    std::vector<std::string> out;
    for (int r = 0; r < GetItemCount(); ++r) out.push_back(GetItemText(r, column).GetString());
    return out;
  }
  CString Header(int column) {
    char text[64] = {0};
    LVCOLUMN lv{};
    lv.mask = LVCF_TEXT;
    lv.pszText = text;
    lv.cchTextMax = sizeof(text);
    GetColumn(column, &lv);
    return text;
  }
};

class OpenInterestReportTest : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    future = session.Add(eMarketFUT, "TXF1", 0);
    ASSERT_TRUE(report.Create(CRect(0, 0, 560, 300), &host, 22));
    GiveFont(report);
    report.InitFieldNamePair();
    report.CreateFieldColumn({{CVeskOpenInterestReport::eDate, 10}, {CVeskOpenInterestReport::eClose, 8},
                              {CVeskOpenInterestReport::eOpenInterest, 8}, {CVeskOpenInterestReport::eInterestDiff, 8},
                              {CVeskOpenInterestReport::eOIDDiff, 8}, {CVeskOpenInterestReport::eChange, 8}});
    report.SetCommodity(future->GetCommodityID());
  }
  void TearDown() override {
    report.DestroyWindow();
    Fixture::TearDown();
  }
  // n daily bars from 2024/01/01; open interest 1000 + 10 * i * i, close 17000 + i.
  void Deliver(int n, uint32_t commodity) {
    std::vector<_StTa> bars(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      _StTa& bar = bars[static_cast<size_t>(i)];
      bar = _StTa{};
      bar.year = 113;
      bar.month = static_cast<uint8_t>(1 + i / 28);
      bar.day = static_cast<uint8_t>(1 + i % 28);
      bar.close = 17000 + i;
      bar.openInterest = 1000 + 10 * i * i;
      bar.volume = 100 + i;
    }
    DailyStore memory;
    memory.SetCommodityKey(future->GetCommodityID());
    memory.InsertDataToStack(reinterpret_cast<const unsigned char*>(bars.data()), static_cast<unsigned>(n), MergeHistory, 0, 0);
    ASSERT_EQ(memory.GetDataCount(), static_cast<unsigned>(n));
    memory.SetCommodityKey(commodity);
    report.SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(&memory));
    Platform::PumpUntilIdle();
  }
  void ClickHeader(int column) {
    NMHEADER header{};
    header.hdr.hwndFrom = report.GetHeaderCtrl()->GetSafeHwnd();
    header.hdr.code = HDN_ITEMCLICKA;
    header.iItem = column;
    report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  CVeskCommodity* future = nullptr;
  OIUnderTest report;
};

TEST_F(OpenInterestReportTest, ThirtyFourBarsGiveThirtyOneRowsNewestFirst) {
  Deliver(34, future->GetCommodityID());
  ASSERT_EQ(report.GetItemCount(), 31);
  const auto dates = report.Column(0);
  EXPECT_EQ(dates.front(), "2024/02/05") << "bar 32, the newest shown";
  EXPECT_EQ(dates.back(), "2024/01/03") << "bar 2";
  // The oldest row (bar 2): change 1040 - 1010 = 30, and its difference equals it.
  EXPECT_EQ(report.GetInterestDiff(30), 30);
  EXPECT_EQ(report.GetOIDDiff(30), 30);
  // Bar 3: change 90 - 40 = 50; difference 50 - 30 = 20.
  EXPECT_EQ(report.GetInterestDiff(29), 50);
  EXPECT_EQ(report.GetOIDDiff(29), 20);
  // Later deliveries are ignored once the rows are built.
  Deliver(5, future->GetCommodityID());
  EXPECT_EQ(report.GetItemCount(), 31);
}

TEST_F(OpenInterestReportTest, TooFewBarsOtherCommoditiesAndOtherTypesGiveNothing) {
  Deliver(3, future->GetCommodityID() + 1);
  EXPECT_EQ(report.GetItemCount(), 0);
  Deliver(2, future->GetCommodityID());
  EXPECT_EQ(report.GetItemCount(), 0) << "two bars: no row";
  report.SetCommodity(future->GetCommodityID());
  Deliver(3, future->GetCommodityID());
  EXPECT_EQ(report.GetItemCount(), 1);
  report.SetCommodity(0xFFFFFFFFu);
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(report.GetCellText(0, 0), "") << "no commodity: no text";
}

TEST_F(OpenInterestReportTest, HeaderClicksCycleTheSortAndEscapeRestoresTheBaseOrder) {
  Deliver(6, future->GetCommodityID());
  ASSERT_EQ(report.GetItemCount(), 4);
  ClickHeader(1);
  EXPECT_EQ(report.Header(1), "▲收盤價");
  EXPECT_EQ(report.Column(1), (std::vector<std::string>{"17001", "17002", "17003", "17004"}));
  ClickHeader(1);
  EXPECT_EQ(report.Header(1), "▼收盤價");
  EXPECT_EQ(report.Column(1).front(), "17004");
  ClickHeader(1);
  EXPECT_EQ(report.Header(1), "收盤價");
  EXPECT_EQ(report.Column(0).front(), "2024/01/05") << "the base order: newest first";
  ClickHeader(2);
  ClickHeader(3);
  EXPECT_EQ(report.Header(2), "未平倉量") << "another header takes the sign away";
  EXPECT_EQ(report.Header(3), "▲未平倉變動");
  report.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(report.Header(3), "未平倉變動");
  EXPECT_EQ(report.Column(0).front(), "2024/01/05");
}

TEST_F(OpenInterestReportTest, AnOpenInterestChangeOfZeroIsDrawnDownAPriceChangeOfZeroFlat) {
  // Equal open interest on two days: the second day's change is 0; its price did not move.
  std::vector<_StTa> bars(4);
  for (int i = 0; i < 4; ++i) {
    bars[static_cast<size_t>(i)] = _StTa{};
    bars[static_cast<size_t>(i)].year = 113;
    bars[static_cast<size_t>(i)].month = 1;
    bars[static_cast<size_t>(i)].day = static_cast<uint8_t>(i + 1);
    bars[static_cast<size_t>(i)].openInterest = i < 2 ? 500 : i == 2 ? 400 : 450;
    bars[static_cast<size_t>(i)].change = i == 1 ? 0 : i == 2 ? 5 : -5;
  }
  DailyStore memory;
  memory.SetCommodityKey(future->GetCommodityID());
  memory.InsertDataToStack(reinterpret_cast<const unsigned char*>(bars.data()), 4, MergeHistory, 0, 0);
  report.SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(&memory));
  ASSERT_EQ(report.GetItemCount(), 2);
  ASSERT_EQ(report.GetInterestDiff(1), 0);  // oldest row: 500 - 500
  ASSERT_EQ(report.GetInterestDiff(0), -100);
  ASSERT_EQ(report.GetOIDDiff(0), -100);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 20, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  RECT cell{0, 0, 100, 20};
  LPARAM data = 0;
  struct {
    UINT row, column;
    int status;  // whose foreground colour the text takes
  } const cases[] = {{1, 3, 4}, {0, 3, 4}, {1, 4, 4}, {0, 4, 4}, {1, 5, 3}, {0, 5, 2}};
  for (const auto& c : cases) {
    report.OnVDrawCell(&dc, &cell, 0, c.row, c.column, data);
    EXPECT_EQ(dc.GetTextColor(), VeskTickList::PaletteColor(2 * c.status)) << c.row << " " << c.column;
  }
  dc.SelectObject(old);
}

}  // namespace
