#include <filesystem>
#include <fstream>

#include "CVeskINTTimePriceReport.h"
#include "DateTimeTextFormat.h"
#include "NumberDisplayFormat.h"
#include "TickReportSupport.h"
#include "VeskTickListCore.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "platform/Process.h"

namespace {

using TickReportTest::STick;

class INTUnderTest : public CVeskINTTimePriceReport {
 public:
  using CVeskINTTimePriceReport::OnGetDisplayInfo;
  std::vector<std::string> Column(int column) {
    std::vector<std::string> out;
    for (int r = 0; r < GetItemCount(); ++r) out.push_back(GetTPItemText(r, column).GetString());
    return out;
  }
};

// The display that owns the report repaints its own scroll bar when told.
class INTHost : public CWnd {
 public:
  int redraws = 0;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "display", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr);
  }

 protected:
  LRESULT OnRedraw(WPARAM, LPARAM) {
    ++redraws;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(INTHost, CWnd)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnRedraw)
END_MESSAGE_MAP()

class INTTimePriceReport : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(display.Make());
    future = session.Add(eMarketINT, "ESZ4", 2);
    ASSERT_TRUE(report.Create(CRect(0, 0, 400, 120), &display, 13));
    GiveFont(report);
    report.Initialize();
  }
  void TearDown() override {
    report.DestroyWindow();
    display.DestroyWindow();
    Fixture::TearDown();
  }
  void Feed(const std::vector<STick>& ticks, int dummy = 0) {
    auto& record = Ticks(future);
    TickReportTest::Fill(record, ticks, dummy);
    report.UpdateCommonAskBidPriceVolume(&record, 0);
    Platform::PumpUntilIdle();
  }
  CString Header0() {
    char text[64] = {0};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    report.GetColumn(0, &column);
    return text;
  }
  INTHost display;
  CVeskCommodity* future = nullptr;
  INTUnderTest report;
};

// At its first and at its default widths a tick's time and an index's prices are drawn whole
// inside their cells.
TEST_F(INTTimePriceReport, TimeAndPriceCellsHoldTheirTextsWhole) {
  report.SetVeskCommodity(future, 0);
  report.MoveWindow(0, 0, 800, 120);
  Feed({{9, 46, 0, 3916000, 2, 0, 3916000, 3916000}});
  ASSERT_EQ(report.Column(0), (std::vector<std::string>{"09:46:00"}));
  ASSERT_EQ(report.Column(1), (std::vector<std::string>{"39160.00"}));
  for (bool defaults : {false, true}) {
    SCOPED_TRACE(defaults ? "at the default widths" : "at first");
    if (defaults) report.SetDefFieldWidth();
    Platform::ResetRecording(report.GetSafeHwnd());
    report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
    int left = 0;
    for (int column = 0; column < report.GetHeaderCtrl()->GetItemCount(); ++column) {
      const int right = left + report.GetColumnWidth(column);
      const char* text = column == 0 ? "09:46:00" : column == 2 ? nullptr : "39160.00";
      if (text) {
        bool found = false;
        for (const auto& t : drawn.texts) {
          if (t.text != text || t.bounds.left >= right || t.bounds.right <= left) continue;
          found = true;
          EXPECT_GE(t.bounds.left, left) << text << " in column " << column;
          EXPECT_LE(t.bounds.right, right) << text << " in column " << column;
        }
        EXPECT_TRUE(found) << text << " drawn in column " << column;
      }
      left = right;
    }
  }
}

TEST_F(INTTimePriceReport, OffsetTimesStayWithinOneDayBothWays) {
  struct Case {
    long offset;
    LONG local;
    const char* shown;
  } cases[] = {
      {720, TickReportTest::Packed(13, 30, 15), "01:30:00"},
      {720, TickReportTest::Packed(12, 0, 0), "00:00:00"},
      {-120, TickReportTest::Packed(1, 0, 0), "23:00:00"},
      {-120, TickReportTest::Packed(2, 0, 0), "00:00:00"},
      {0, TickReportTest::Packed(23, 59, 59), "23:59:00"},
  };
  for (const auto& c : cases) {
    report.SetVeskCommodity(future, c.offset);
    CString text;
    VeskUtility::TimeFormatA(text, report.GetINTOffsetTime(c.local), VeskUtility::TFT_HMS);
    EXPECT_EQ(text, c.shown) << c.offset << " " << c.local;
  }
}

TEST_F(INTTimePriceReport, ShownTimeFollowsTheSwitchAndItsHeader) {
  report.SetVeskCommodity(future, 720);
  report.SetTWTimeDisplay(TRUE);
  Feed({{21, 30, 5, 500000, 2}});
  EXPECT_EQ(Header0(), "台灣時間");
  EXPECT_EQ(report.Column(0), (std::vector<std::string>{"09:30:00"}));
  report.SetTWTimeDisplay(FALSE);
  EXPECT_EQ(Header0(), "當地時間");
  EXPECT_EQ(report.Column(0), (std::vector<std::string>{"21:30:05"}));
}

TEST_F(INTTimePriceReport, RealTicksOnlyAndALoneFirstTickShows) {
  report.SetVeskCommodity(future, 0);
  struct Case {
    std::vector<STick> ticks;
    int dummy;
    BOOL marketDummy;
    std::vector<std::string> prices;
  } cases[] = {
      {{{9, 0, 0, 500000, 1}}, 0, TRUE, {"5000.00"}},  // one real element at index 0
      {{{9, 0, 0, 500000, 1}}, 1, TRUE, {}},            // it is a placeholder
      {{{9, 0, 0, 500000, 1}}, 1, FALSE, {"5000.00"}}, // the market keeps no placeholders
      {{{9, 0, 0, 500000, 1}, {9, 0, 1, static_cast<LONG>(0x80000001), 1}, {9, 0, 2, static_cast<LONG>(0x80000002), 1}},
       0, TRUE, {"5000.00"}},                          // ticks without a trade price are dropped
  };
  for (const auto& c : cases) {
    report.SetMarketHaveDummy(c.marketDummy);
    Feed(c.ticks, c.dummy);
    EXPECT_EQ(report.Column(1), c.prices) << c.dummy << " " << c.marketDummy;
  }
}

TEST_F(INTTimePriceReport, NewestFirstTellsTheOwnerToRepaintItsBar) {
  report.SetVeskCommodity(future, 0);
  report.SetDataOrder(1);
  Platform::PumpUntilIdle();
  display.redraws = 0;
  Feed({{9, 0, 0, 500000, 1}, {9, 0, 1, 500100, 1}});
  EXPECT_GE(display.redraws, 1);
  EXPECT_EQ(report.Column(1), (std::vector<std::string>{"5001.00", "5000.00"}));
}

// A tick without a bid or an ask shows it as a price cell without a value does: the no-trade form
// and colours, never the missing-value mark read as a number.
TEST_F(INTTimePriceReport, AMissingBidOrAskShowsAsNoTrade) {
  report.SetVeskCommodity(future, 0);
  const LONG none = static_cast<LONG>(0x80000001);
  Feed({{9, 0, 0, 500000, 1, 0, none, 500100}, {9, 0, 1, 500100, 1, 0, 499900, none}});
  CString missing;
  VeskUtility::PriceFormatA(missing, none, 0, 2, 100, 1);
  const std::string noValue = missing.GetString();
  EXPECT_EQ(report.Column(3), (std::vector<std::string>{noValue, "4999.00"}));
  EXPECT_EQ(report.Column(4), (std::vector<std::string>{"5001.00", noValue}));
  _FIELDINDIRECT noTrade;
  VeskTickList::FillPriceCell(noTrade, 500000, 0, 2, 100, FALSE, DT_RIGHT);
  struct SCell {
    UINT row, column;
  } const cells[] = {{0, 3}, {1, 4}};
  for (const SCell& c : cells) {
    _FIELDINDIRECT cell;
    report.OnGetDisplayInfo(c.row, c.column, cell);
    EXPECT_EQ(cell.strText, missing) << c.row << "," << c.column;
    EXPECT_EQ(cell.clrText, noTrade.clrText) << c.row << "," << c.column;
  }
}

TEST_F(INTTimePriceReport, ExportWritesTheShownTextsWithoutCommas) {
  report.SetVeskCommodity(future, 0);
  Feed({{9, 0, 0, 500000, 1200, 0, 499900, 500100}});
  const std::string path = testing::TempDir() + "vesk_int_export.csv";
  std::filesystem::remove(path);
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest&) { return std::vector<CString>{CString(path.c_str())}; });
  Platform::SetDesktopOpener([](const std::string&) { return true; });
  EXPECT_TRUE(report.ExportToExcel("ESZ4", "國際"));
  Platform::SetFileChooser(previous);
  Platform::SetDesktopOpener(nullptr);
  std::ifstream in(path, std::ios::binary);
  const std::string big5((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Platform::Big5ToUtf8(big5), "國際\n台灣時間,成交價,單 量,最高價,最低價,\n09:00:00,5000.00,1200,4999.00,5001.00,\n");
}

// With Taiwan time shown the cross-line minute is a Taiwan minute: its ticks are found by it and
// framed by it; "#" takes the newest tick's Taiwan minute.
TEST_F(INTTimePriceReport, TheCrossLineMinuteIsAMinuteOfTheShownTime) {
  report.SetVeskCommodity(future, 720);
  report.SetTWTimeDisplay(TRUE);
  report.SetCursorColor(RGB(250, 10, 250));
  Feed({{21, 0, 0, 500000, 1}, {21, 1, 0, 500000, 1}, {21, 1, 30, 500000, 1}, {21, 2, 0, 500000, 1}});
  report.SetCrossLineInfo(9 * 60 + 1, -1);  // 21:01 local
  EXPECT_EQ(report.GetCrossLineMinute(), 9 * 60 + 1);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.Invalidate();
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(report.GetSafeHwnd());
  auto leftEdge = [&](int row) {
    CRect r;
    report.GetItemRect(row, &r, LVIR_BOUNDS);
    for (const auto& l : rec.lines)
      if (l.color == RGB(250, 10, 250) && l.from.x == r.left + 1 && l.from.y == r.top && l.to.y == r.bottom) return true;
    return false;
  };
  EXPECT_FALSE(leftEdge(0));
  EXPECT_TRUE(leftEdge(1));
  EXPECT_TRUE(leftEdge(2));
  EXPECT_FALSE(leftEdge(3));
  report.SetCrossLineInfo(3 * 60, '#');
  EXPECT_EQ(report.GetCrossLineMinute(), 9 * 60 + 2) << "the newest tick's Taiwan minute";
}

TEST_F(INTTimePriceReport, NoScrollBarsAndTheOwnerRepaintsItsBarWhenTheTopRowMoves) {
  report.SetVeskCommodity(future, 0);
  std::vector<STick> ticks;
  for (int m = 0; m < 40; ++m) ticks.push_back({9, m, 0, 500000, 1});
  Feed(ticks);
  EXPECT_FALSE(report.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
  ASSERT_GT(report.GetTopIndex(), 0) << "oldest first: the newest tick is in view";
  Platform::ResetRecording(report.GetSafeHwnd());
  report.Invalidate();
  Platform::PumpUntilIdle();
  display.redraws = 0;
  report.EnsureVisible(0, FALSE);
  report.Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_GE(display.redraws, 1) << "the top row moved";
  display.redraws = 0;
  report.Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_EQ(display.redraws, 0) << "a repaint on the same top row";
}

}  // namespace
