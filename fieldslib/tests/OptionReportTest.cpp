// The option chain: loading a series, near-price rows, cells, layout, sorting, clicks and flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskOptionReport.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "ItemNotice.h"
#include "SnapshotData.h"
#include "VeskCellClick.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Controls/BasicControls.h"
#include "platform/FrameWnd.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

constexpr uint32_t kOTrade = 0x20000, kOBid = 0x140000, kOVolume = 0x30000;

class OptionFrame : public CFrameWnd {
 public:
  std::vector<VeskMessage::SCellClickData> clicks;
  std::vector<WPARAM> nearRows;
  std::vector<std::pair<WPARAM, LPARAM>> callPut;
  std::vector<std::pair<WPARAM, LPARAM>> activated;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_OPTION_DBCLICK_ITEM) activated.emplace_back(wParam, lParam);
    if (message == WM_VESK_CELL_CLICKED) clicks.push_back(*reinterpret_cast<const VeskMessage::SCellClickData*>(lParam));
    if (message == WM_VESK_OPTION_NEAR_PRICE) nearRows.push_back(wParam);
    if (message == WM_VESK_OPTION_CALLPUT_ID) callPut.emplace_back(wParam, lParam);
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class OptionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    underlying = session.Add(eMarketTSEI, "TXIDX", 2);
    uint32_t position = 0;
    auto* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("TXO", eMarketTFO, &position, "TXO");
    ASSERT_NE(group, nullptr);
    struct Leg { long strike; char side; int32_t trade; };
    const Leg legs[] = {{17000, 'C', 300}, {17000, 'P', 20}, {17100, 'C', 200}, {17100, 'P', 40},
                        {17200, 'C', 250}, {17300, 'P', 90}, {17400, 'C', 50}};
    for (const Leg& leg : legs) {
      CVeskCommodity* c = session.Add(eMarketTFO, ("TXO" + std::to_string(leg.strike) + leg.side).c_str(), 1);
      c->SetProperty(eCPContractDate, "202612");
      c->SetProperty(eCPStrikePrice, static_cast<LONG>(leg.strike));
      c->SetProperty(eCPStrikePriceDot, LONG(0));
      c->SetProperty(eCPCallPut, static_cast<LONG>(leg.side));
      c->SetProperty(eCPUnderlyingSymbol, "TXIDX");
      static_cast<CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData))->TradePrice = leg.trade;
      group->Add(c->GetCommodityID());
      (leg.side == 'C' ? calls : puts)[leg.strike] = c->GetCommodityID();
    }
    CVeskCommodity* other = session.Add(eMarketTFO, "TXO17000C1", 1);  // another month: not listed
    other->SetProperty(eCPContractDate, "202701");
    group->Add(other->GetCommodityID());
    sector = static_cast<int>(position);

    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "chain", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 400)));
    ASSERT_TRUE(report.Create(CRect(0, 0, 800, 300), &frame, 11));
    font.CreatePointFont(100, "Sans");
    report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
    report.SetTotalColumns({kOTrade, kOBid, kOVolume}, {8, 8, 8});
    report.SetMidleFieldType(CVeskOptionReport::kStrikeField);
    report.SetColumns({}, {kOVolume, kOTrade, kOBid});
    report.SetOptionGroupByContractDate(sector, "202612");
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    report.DestroyWindow();
    frame.DestroyWindow();
    session.Stop();
  }
  void Trigger(unsigned id, int group, uint32_t mask) {
    VeskDataLib::QueryCommodity(id)->CreateData(static_cast<VeskDataGroup::EDataGroupType>(group))->SetUpdateMask(mask);
    VeskDataLib::NotifyCommodityUpdated(id, static_cast<BYTE>(group), mask);
    Platform::PumpUntilIdle();
  }
  std::vector<long> Strikes() const {
    std::vector<long> out;
    for (const auto& row : report.GetRows()) out.push_back(row.strike);
    return out;
  }

  Platform::VirtualClock clock{1700000000000};
  CDataLibSession session;
  CVeskCommodity* underlying = nullptr;
  std::map<long, unsigned> calls, puts;
  int sector = 0;
  OptionFrame frame;
  CVeskOptionReport report;
  CFont font;
};

TEST_F(OptionFixture, LoadsOneRowPerStrikeWithBothSides) {
  ASSERT_EQ(Strikes(), (std::vector<long>{17000, 17100, 17200, 17300, 17400}));
  const auto& rows = report.GetRows();
  EXPECT_EQ(rows[0].callID, calls[17000]);
  EXPECT_EQ(rows[0].putID, puts[17000]);
  EXPECT_EQ(rows[2].putID, 0xFFFFFFFFu);
  EXPECT_EQ(rows[3].callID, 0xFFFFFFFFu);
  EXPECT_EQ(rows[1].strikeText, CString("17100"));
  EXPECT_EQ(report.GetUnderlyingID(), underlying->GetCommodityID());
  EXPECT_EQ(report.GetItemCount(), 5);

  // The middle column shows the caption; a strike without a call shows an empty call cell on 181.
  const int middle = report.GetCurrentMidleFieldPos();
  ASSERT_GT(middle, 0);
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(1, static_cast<UINT>(middle), cell);
  EXPECT_EQ(cell.strText, CString("17100"));
  _FIELDINDIRECT empty;
  empty.strText = "x";
  report.OnGetDisplayInfo(3, 0, empty);
  EXPECT_TRUE(empty.strText.IsEmpty());
  EXPECT_EQ(empty.clrBk, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(181));
}

TEST_F(OptionFixture, UnderlyingPriceMarksTheStrikesAroundIt) {
  auto* pv = static_cast<CCommonPriceVolumeData*>(underlying->CreateData(VeskDataGroup::eCommonPriceVolumeData));
  pv->TradePrice = 1715000;  // 17150.00
  Trigger(underlying->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_EQ(report.GetMainIndex(), 2);       // 17200: the lowest strike above
  EXPECT_EQ(report.GetNearBelowIndex(), 1);  // 17100: the highest strike at or below
  EXPECT_EQ(frame.nearRows, (std::vector<WPARAM>{2}));
  pv->TradePrice = 1730000;  // 17300.00: only 17400 has a call above
  Trigger(underlying->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_EQ(report.GetMainIndex(), 4);
  EXPECT_EQ(report.GetNearBelowIndex(), 2);
  EXPECT_EQ(frame.nearRows.size(), 1u) << "only the first real trade is told";
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(4, static_cast<UINT>(report.GetCurrentMidleFieldPos()), cell);
  EXPECT_EQ(cell.clrBk, RGB(255, 115, 55));
}

TEST_F(OptionFixture, LayoutStartsAtTheSecondMovableColumnOnReset) {
  report.ResizeProcess(TRUE);
  EXPECT_EQ(report.GetCurrentMoveColumnIndex(), 1);
  const auto& shown = report.GetDisplayedColumns();
  ASSERT_EQ(shown.size(), 5u);  // two a side and the strike
  EXPECT_EQ(shown[2], CVeskOptionReport::kStrikeField);
  EXPECT_EQ(shown[0], kOTrade);
  EXPECT_EQ(shown[4], kOBid);
  report.SetDislMode(1);
  EXPECT_EQ(report.GetDisplayedColumns()[0], kOBid);  // the calls read outward from the middle
  report.ChangeColumnText(0, "買");
  report.ResizeProcess(TRUE);
  EXPECT_EQ(report.GetCurrentMoveColumnIndex(), 0);
}

TEST_F(OptionFixture, SortsByStrikeAndByOneSide) {
  report.SetAllowSort(TRUE);
  const int middle = report.GetCurrentMidleFieldPos();
  report.SortByColumn(static_cast<UINT>(middle), CVeskAdvListCtrl::eSortDescending);
  EXPECT_EQ(Strikes(), (std::vector<long>{17400, 17300, 17200, 17100, 17000}));
  // A call-side trade-price column: by the calls' trades, the strike without a call last.
  int tradeColumn = -1;
  for (int c = 0; c < middle; ++c)
    if (report.GetDisplayedColumns()[static_cast<size_t>(c)] == kOTrade) tradeColumn = c;
  ASSERT_GE(tradeColumn, 0);
  report.SortByColumn(static_cast<UINT>(tradeColumn), CVeskAdvListCtrl::eSortNext);
  EXPECT_EQ(Strikes(), (std::vector<long>{17400, 17100, 17200, 17000, 17300}));
  report.SortByColumn(static_cast<UINT>(tradeColumn), CVeskAdvListCtrl::eSortNext);
  EXPECT_EQ(Strikes(), (std::vector<long>{17000, 17200, 17100, 17400, 17300}));
  report.SortByColumn(static_cast<UINT>(tradeColumn), CVeskAdvListCtrl::eSortNext);  // back to the load order
  EXPECT_EQ(Strikes(), (std::vector<long>{17000, 17100, 17200, 17300, 17400}));
}

TEST_F(OptionFixture, ClicksPickTheSideAndTellTheFrame) {
  const int middle = report.GetCurrentMidleFieldPos();
  // The middle column selects the call.
  NMITEMACTIVATE click = ItemNotice(report.GetSafeHwnd(), 11, NM_CLICK, 1, middle);
  frame.SendMessage(WM_NOTIFY, 11, reinterpret_cast<LPARAM>(&click));
  ASSERT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(static_cast<unsigned>(frame.clicks[0].nValue), calls[17100]);
  EXPECT_EQ(report.GetSelectedSide(), 'C');
  click.iSubItem = middle + 1;
  click.iItem = 2;  // 17200 has no put: the selection clears and nothing is clicked
  frame.SendMessage(WM_NOTIFY, 11, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(report.GetSelectedSide(), ' ');
  ASSERT_EQ(frame.callPut.size(), 2u);
  EXPECT_EQ(frame.callPut[1].first, calls[17200]);
}

// The cursor row's light-red edge runs under the marked side's columns only (the middle one
// included), so the user sees which side a key or a click will act on.
TEST_F(OptionFixture, TheCursorRowsEdgeStaysUnderTheMarkedSide) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF mark = RGB(255, 102, 102);
  struct Restore {
    CVeskPalette* palette;
    COLORREF kept;
    ~Restore() { palette->SetColor(320, kept); }
  } restore{palette, palette->GetColor(320)};
  ASSERT_EQ(palette->SetColor(320, mark), 1);
  const int middle = report.GetCurrentMidleFieldPos();
  const int columns = report.GetColumnCount();
  ASSERT_GT(middle, 0);
  ASSERT_GT(columns, middle + 1);
  struct Case { int mode; int first; int last; };
  for (const Case& c : {Case{CVeskOptionReport::eMarkCall, 0, middle}, Case{CVeskOptionReport::eMarkPut, middle, columns - 1}}) {
    SCOPED_TRACE(c.mode);
    report.SetCallPutMarkMode(c.mode);
    report.SetSelectedItem(1);
    CRect firstCell, lastCell, row;
    ASSERT_TRUE(report.GetSubItemRect(1, c.first, LVIR_LABEL, firstCell));
    ASSERT_TRUE(report.GetSubItemRect(1, c.last, LVIR_LABEL, lastCell));
    ASSERT_TRUE(report.GetItemRect(1, &row, LVIR_BOUNDS));
    Platform::PumpUntilIdle();
    Platform::ResetRecording(report.GetSafeHwnd());
    report.Invalidate();
    Platform::PumpUntilIdle();
    const auto rec = Platform::GetRecording(report.GetSafeHwnd());
    int marks = 0, leftmost = INT_MAX, rightmost = INT_MIN;
    for (const auto& line : rec.lines) {
      if (line.color != mark || line.from.y != line.to.y || line.from.y < row.top || line.from.y >= row.bottom) continue;
      ++marks;
      leftmost = std::min<int>(leftmost, std::min(line.from.x, line.to.x));
      rightmost = std::max<int>(rightmost, std::max(line.from.x, line.to.x));
    }
    EXPECT_EQ(marks, c.last - c.first + 1);
    EXPECT_EQ(leftmost, firstCell.left + 2);
    EXPECT_LE(rightmost, lastCell.right);
    EXPECT_GT(rightmost, lastCell.left);
  }
}

TEST_F(OptionFixture, ActivationTellsBothOptionsAndMarginsFollowTheExcelUnit) {
  const int middle = report.GetCurrentMidleFieldPos();
  NMITEMACTIVATE activate = ItemNotice(report.GetSafeHwnd(), 11, LVN_ITEMACTIVATE, 0, middle + 1);
  frame.SendMessage(WM_NOTIFY, 11, reinterpret_cast<LPARAM>(&activate));
  ASSERT_EQ(frame.activated.size(), 1u);
  EXPECT_EQ(frame.activated[0], (std::pair<WPARAM, LPARAM>(calls[17000], puts[17000])));
  ASSERT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(static_cast<unsigned>(frame.clicks[0].nValue), puts[17000]) << "right of the middle: the put";
  EXPECT_EQ(report.GetSelectedSide(), 'P');

  constexpr uint32_t kOMargin = 0xA000F;
  auto* valuation = static_cast<VeskDataGroup::COptionAnalyticValuationData*>(
      VeskDataLib::QueryCommodity(calls[17000])->CreateData(VeskDataGroup::eOptionAnalyticValuationData));
  valuation->Margin = 2000;
  report.SetTotalColumns({kOTrade, kOMargin}, {8, 8});
  report.SetColumns({}, {kOMargin, kOTrade});
  report.ResizeProcess(FALSE);
  int marginColumn = -1;
  for (int c = 0; c < report.GetCurrentMidleFieldPos(); ++c)
    if (report.GetDisplayedColumns()[static_cast<size_t>(c)] == kOMargin) marginColumn = c;
  ASSERT_GE(marginColumn, 0);
  struct {
    BOOL excel;
    int64_t unit;
    const char* text;
  } const cases[] = {{FALSE, 50, "100,000"}, {TRUE, 10000, "5"}};
  for (const auto& c : cases) {
    report.SetExcelMode(c.excel);
    report.SetExcelUnit(c.unit);
    _FIELDINDIRECT cell;
    report.OnGetDisplayInfo(0, static_cast<UINT>(marginColumn), cell);
    EXPECT_EQ(cell.strText, CString(c.text)) << c.excel;
  }
}

TEST_F(OptionFixture, EscapeReturnsToTheLoadOrderAndHeldKeysAreTakenEveryTenthOfASecond) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect(0, 310, 800, 326), &frame, 31));
  report.BindHScroll(&bar);
  report.SetAllowSort(TRUE);
  report.SortByColumn(static_cast<UINT>(report.GetCurrentMidleFieldPos()), CVeskAdvListCtrl::eSortDescending);
  ASSERT_EQ(Strikes(), (std::vector<long>{17400, 17300, 17200, 17100, 17000}));
  for (int press = 0; press < 2; ++press) {  // the second on a chain already unsorted
    report.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Strikes(), (std::vector<long>{17000, 17100, 17200, 17300, 17400})) << press;
    EXPECT_EQ(report.GetSortedField(), static_cast<CVeskOptionReport::enumFieldType>(-1));
  }

  report.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  frame.callPut.clear();
  report.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  Platform::AdvanceClockAndPump(clock, 99);
  report.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // held: too soon after the first
  ASSERT_EQ(frame.callPut.size(), 1u);
  EXPECT_EQ(frame.callPut[0], (std::pair<WPARAM, LPARAM>(calls[17100], puts[17100])));
  Platform::AdvanceClockAndPump(clock, 1);
  report.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_EQ(frame.callPut.size(), 2u);
  EXPECT_EQ(frame.callPut[1].first, calls[17200]);
  report.BindHScroll(nullptr);
}

TEST_F(OptionFixture, FlashLastsOneSecondFromTheFirstUpdate) {
  const unsigned id = calls[17100];
  Trigger(id, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_TRUE(report.IsFlashing(id));
  Platform::AdvanceClockAndPump(clock, 700);
  Trigger(id, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  Platform::AdvanceClockAndPump(clock, 250);
  EXPECT_TRUE(report.IsFlashing(id));
  Platform::AdvanceClockAndPump(clock, 560);  // 1510 ms after the first update
  EXPECT_FALSE(report.IsFlashing(id));
  // Groups other than 0, 4 and 15 do not flash.
  Trigger(id, VeskDataGroup::eCommonPassivatePriceVolumeData, 1u << 0);
  EXPECT_FALSE(report.IsFlashing(id));
}

}  // namespace
