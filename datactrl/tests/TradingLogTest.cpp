// The stock and futures trading logs, headless: the cell texts composed from the raw fields, the
// painted order-number letter box, failure tag and odd-share underline, the sort cycle with its
// header marks, the push and its current row, the current-row notice and the tool tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixFutuTradingLog.h"
#include "CKorvixTradingLog.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRGridTestSupport.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "CGlobalSetting.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using StkRow = TradingType::STradingStkLog;
using FutRow = TradingType::STradingFutLog;

// The panel: keeps every 2136 with the order number it named (or "<none>") and the sender's ID.
class TradingLogPanelWnd : public CWnd {
 public:
  struct SNotice {
    std::string orderNo;
    LPARAM id;
  };
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr);
  }
  std::vector<SNotice> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_LIST_NOTIFY) {
      notices.push_back({wParam ? reinterpret_cast<const char*>(wParam) : "<none>", lParam});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

COLORREF TradingLogPalette(uint32_t index) {
  return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(index);
}

StkRow TradingLogStk(const char* orderNo, const char* symbol = "2330", const char* time = "090000") {
  StkRow r;
  r.strOrderNo = orderNo;
  r.strSymbol = symbol;
  r.strName = symbol;
  r.strTime = time;
  r.chSide = 'B';
  r.chTradeType = '0';
  r.chCreditKind = '0';
  r.chCondition = '0';
  r.chPriceType = '0';
  r.nQty = 1000;
  r.dPrice = 100;
  r.strAccount = "123456-7";
  r.strResultCode = "00000";
  r.strStatus = "委託成功";
  return r;
}

FutRow TradingLogFut(const char* orderNo, const char* symbol = "TXFL6", const char* time = "090000") {
  FutRow r;
  r.strOrderNo = orderNo;
  r.strSymbol = symbol;
  r.strPushTime = time;
  r.strOrderFunc = "01";
  r.chMarket = 'F';
  r.chSide = 'B';
  r.chTradeKind = '0';
  r.strQty = "1";
  r.strPrice = "17000.000";
  r.strAccount = "1234567";
  r.strStatus = "委託成功";
  return r;
}

template <class Grid>
void TradingLogClickHeader(Grid& grid, int column) {
  NMHEADER click{};
  click.hdr.hwndFrom = grid.GetHeaderCtrl()->GetSafeHwnd();
  click.hdr.code = HDN_ITEMCLICKA;
  click.iItem = column;
  grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
}

template <class Grid>
CString TradingLogCell(Grid& grid, int row, int column) {
  _FIELDINDIRECT cell;
  cell.strText.Empty();
  grid.OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(column), cell);
  return cell.strText;
}

template <class Grid>
std::vector<std::string> TradingLogOrderNos(const Grid& grid) {
  std::vector<std::string> out;
  for (const auto& r : grid.GetShownRows()) out.push_back(r.strOrderNo.str());
  return out;
}

template <class Grid>
Platform::Recording TradingLogPaint(Grid& grid) {
  Platform::ResetRecording(grid.GetSafeHwnd());
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return Platform::GetRecording(grid.GetSafeHwnd());
}

// Moves the mouse over the cell of list row `row`, column `column`; the tool tip's text after it.
template <class Grid>
CString TradingLogHover(Grid& grid, int row, int column) {
  CRect cell;
  EXPECT_TRUE(grid.GetSubItemRect(row, column, LVIR_LABEL, cell));
  CPoint p(cell.left + 3, cell.CenterPoint().y);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  CString text;
  grid.GetToolTip().GetText(text, &grid);
  return text;
}

// The logs read their colours when they are made, as a panel's members are made once the
// program's palette is up: the pool starts before the fixture's grids and ends after them.
struct TradingLogPoolHolder {
  bool mine = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
  ~TradingLogPoolHolder() {
    if (mine) CVeskUIObjectSingletonPool::Instance().Finalize();
  }
};

class TradingLogFixture : public DataCtrlTest::Fixture {
 protected:
  TradingLogPoolHolder poolHolder;
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(panel.Make());
    listed = session.Add(eMarketTSE, "2330", 2);
    session.Add(static_cast<EMarketType>(7), "6488", 2);
  }
  void TearDown() override {
    panel.DestroyWindow();
    Fixture::TearDown();
  }
  template <class Grid>
  void MakeGrid(Grid& grid, UINT id, bool sorting) {
    ASSERT_TRUE(grid.Create(CRect(0, 0, 880, 300), &panel, id));
    grid.SetSortEnable(sorting ? 1 : 0);
    grid.CreateColumns();
  }
  TradingLogPanelWnd panel;
  CVeskCommodity* listed = nullptr;
};

// ---- stock -------------------------------------------------------------------------------------

class TradingLogStock : public TradingLogFixture {
 protected:
  void SetUp() override {
    TradingLogFixture::SetUp();
    MakeGrid(upper, 0xD001, true);
    MakeGrid(detail, 0xD002, false);
    detail.SetIsCDDetail(1);
  }
  void TearDown() override {
    upper.DestroyWindow();
    detail.DestroyWindow();
    TradingLogFixture::TearDown();
  }
  // The text of one row's cell under a column; the row is pushed alone into `grid`.
  CString CellOf(CKorvixTradingLog& grid, const StkRow& row, int column) {
    grid.PushData({row});
    return TradingLogCell(grid, 0, column);
  }
  CKorvixTradingLog upper, detail;
};

TEST_F(TradingLogStock, CellTextsComeFromTheRawFields) {
  struct Case {
    const char* what;
    void (*fill)(StkRow&);
    int column;
    bool inDetail;
    const char* text;
  };
  const Case cases[] = {
      {"cancel letter", [](StkRow& r) { r.strOrderNo = "A0012"; r.chChangeKind = '2'; }, 0, false, "A0012  D"},
      {"no change", [](StkRow& r) { r.strOrderNo = "A0012"; r.chChangeKind = '1'; }, 0, false, "A0012"},
      {"day trade sell", [](StkRow& r) { r.chCreditKind = '9'; r.chSide = 'S'; }, 3, false, "現沖賣"},
      {"odd share", [](StkRow& r) { r.chTradeType = '3'; r.chCreditKind = '1'; }, 3, false, "零買"},
      {"emerging board", [](StkRow& r) { r.strSymbol = "6488"; r.chCreditKind = '1'; r.chSide = 'S'; }, 3, false, "普賣"},
      {"IOC", [](StkRow& r) { r.chCondition = '3'; }, 4, false, "I"},
      {"no condition", [](StkRow& r) { r.chCondition = '1'; }, 4, false, ""},
      {"quantity", [](StkRow& r) { r.nQty = 12000; }, 5, false, "12,000"},
      {"limit up", [](StkRow& r) { r.chPriceType = '9'; }, 6, false, "漲停價"},
      {"market M", [](StkRow& r) { r.chPriceType = 'M'; }, 6, false, "市  價"},
      {"'1' above", [](StkRow& r) { r.chPriceType = '1'; }, 6, false, "跌停價"},
      {"'1' in detail", [](StkRow& r) { r.chPriceType = '1'; }, 6, true, "市  價"},
      {"flat", [](StkRow& r) { r.chPriceType = '5'; }, 6, false, "平盤價"},
      {"cut price", [](StkRow& r) { r.dPrice = 12.345; }, 6, false, "12.34"},
      {"unknown symbol", [](StkRow& r) { r.strSymbol = "9999"; r.dPrice = 12.345; }, 6, false, "12.34"},
      {"after hours listed", [](StkRow& r) { r.chTradeType = '2'; }, 6, false, "收盤價"},
      {"after hours emerging", [](StkRow& r) { r.strSymbol = "6488"; r.chTradeType = '2'; r.dPrice = 45.5; }, 6, false,
       "45.50"},
      {"finer time digit", [](StkRow& r) { r.strTime = "0930151"; }, 7, false, "09:30:15"},
      {"status with commas", [](StkRow& r) { r.strStatus = "a,b,c"; }, 8, false, "a,b,c"},
  };
  for (const Case& c : cases) {
    StkRow row = TradingLogStk("A0001");
    c.fill(row);
    EXPECT_EQ(CellOf(c.inDetail ? detail : upper, row, c.column), c.text) << c.what;
  }
  EXPECT_EQ(TradingLogCell(upper, 5, 0), "") << "a row beyond the rows has no text";
}

TEST_F(TradingLogStock, TheOrderNumberLetterFailureTagAndOddShareLineArePainted) {
  StkRow cancel = TradingLogStk("A0012");
  cancel.chChangeKind = '2';
  StkRow multi = TradingLogStk("A0013");
  multi.chChangeKind = '2';
  multi.nMultiDelete = 1;
  StkRow plain = TradingLogStk("A0014");
  plain.chChangeKind = '1';
  StkRow odd = TradingLogStk("A0015");
  odd.chTradeType = '3';
  odd.nQty = 300;
  std::vector<StkRow> failures;
  for (const char* code : {"00000", "", "0031", "0510", "0050"}) {
    StkRow r = TradingLogStk("B0001");
    r.strResultCode = code;
    r.strStatus = code;
    failures.push_back(r);
  }
  upper.SetSortEnable(0);
  std::vector<StkRow> rows{cancel, multi, plain, odd};
  rows.insert(rows.end(), failures.begin(), failures.end());
  upper.PushData(rows);
  const Platform::Recording drawn = TradingLogPaint(upper);
  ASSERT_NE(drawn.FindText("D"), nullptr);
  EXPECT_EQ(drawn.FindText("D")->color, TradingLogPalette(298));
  ASSERT_NE(drawn.FindText("*D"), nullptr) << "a multiple-order change";
  EXPECT_NE(drawn.FindText("A0012   "), nullptr) << "the number without its letter, a blank appended";
  EXPECT_NE(drawn.FindText("A0014"), nullptr);
  int boxes = 0;
  for (const auto& r : drawn.rects) boxes += r.color == TradingLogPalette(318) ? 1 : 0;
  EXPECT_EQ(boxes, 2) << "letter boxes for the two changed rows only";
  const auto tags = drawn.TextsContaining("失敗");
  ASSERT_EQ(tags.size(), 1u) << "only 0050 fails";
  EXPECT_EQ(tags[0]->color, TradingLogPalette(300));
  const auto* failed = drawn.FindText("0050");
  ASSERT_NE(failed, nullptr);
  EXPECT_GE(failed->position.x, tags[0]->bounds.right) << "the status text follows the tag";
  int underlines = 0;
  for (const auto& l : drawn.lines) underlines += l.color == TradingLogPalette(30) && l.from.y == l.to.y ? 1 : 0;
  EXPECT_EQ(underlines, 1) << "the odd-share quantity only";
}

TEST_F(TradingLogStock, RowsOfTheOlderLogArePaintedOnTheirOwnBackground) {
  StkRow current = TradingLogStk("A0001");
  StkRow older = TradingLogStk("A0002");
  older.nLegacyRow = 1;
  upper.SetSortField(0, 0);
  upper.PushData({current, older});
  ASSERT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"A0001", "A0002"}));
  const Platform::Recording drawn = TradingLogPaint(upper);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  // The fill of list row `row`'s quantity cell, which starts a pixel in from the cell's corner.
  const auto fillOf = [&](int row) {
    CRect cell;
    EXPECT_TRUE(upper.GetSubItemRect(row, 5, LVIR_LABEL, cell));
    for (const Platform::RecordedRect& r : drawn.rects)
      if (r.rect.left == cell.left + 1 && r.rect.top == cell.top + 1 && r.rect.right == cell.right) return r.color;
    return CLR_INVALID;
  };
  EXPECT_EQ(fillOf(0), palette->GetLayoutColor(4));
  EXPECT_EQ(fillOf(1), palette->GetLayoutColor(6)) << "a row read from the older log";
  EXPECT_NE(palette->GetLayoutColor(4), palette->GetLayoutColor(6));
}

TEST_F(TradingLogStock, PushesKeepArrivalOrderAndSubscribeTheListedStocks) {
  upper.SetSortField(0, 0);
  upper.PushData({TradingLogStk("C3"), TradingLogStk("A1"), TradingLogStk("B2", "9999")});
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"C3", "A1", "B2"}));
  EXPECT_EQ(upper.GetSubscriptionCount(), 1u) << "only a stock the library knows";
  EXPECT_EQ(upper.GetDMCurrentSelectItemNo(), 2) << "arrival order: the last row is current";
  detail.SetSortField(0, 2);
  detail.PushData({TradingLogStk("C3"), TradingLogStk("A1")});
  EXPECT_EQ(TradingLogOrderNos(detail), (std::vector<std::string>{"C3", "A1"})) << "sorting off";
  panel.notices.clear();
  upper.PushData({});
  EXPECT_EQ(upper.GetDMTotalItemCount(), 0);
  EXPECT_EQ(upper.GetItemCount(), 0);
  EXPECT_EQ(upper.GetSubscriptionCount(), 0u);
  EXPECT_TRUE(panel.notices.empty()) << "an empty push sends nothing";
  // A passive price-volume trigger repaints the grid.
  upper.PushData({TradingLogStk("A1")});
  Platform::ResetRecording(upper.GetSafeHwnd());
  upper.SendMessage(WM_VESK_DATA_TRIGGER, listed->GetCommodityID(), 3);
  EXPECT_NE(Platform::GetRecording(upper.GetSafeHwnd()).FindText("A1"), nullptr);
}

TEST_F(TradingLogStock, HeaderClicksCycleAscendingDescendingAndArrival) {
  using OTRGridTest::HeaderText;
  upper.SetSortField(0, 0);
  upper.PushData({TradingLogStk("B"), TradingLogStk("C"), TradingLogStk("A")});
  TradingLogClickHeader(upper, 0);
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(HeaderText(upper, 0), "▲委託號");
  TradingLogClickHeader(upper, 0);
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(HeaderText(upper, 0), "▼委託號");
  TradingLogClickHeader(upper, 0);
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(HeaderText(upper, 0), "委託號");
  EXPECT_EQ(upper.GetSorteType(), 0);

  // After CreateColumns (ascending by order number) the first click gives descending.
  upper.CreateColumns();
  upper.PushData({TradingLogStk("B"), TradingLogStk("A")});
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(upper.GetDMCurrentSelectItemNo(), 1) << "ascending: the last row is current";
  TradingLogClickHeader(upper, 0);
  EXPECT_EQ(upper.GetSorteType(), 2);

  // Ascending by order number, then the name: symbol descending, time descending within.
  upper.SetSortField(0, 1);
  upper.PushData({TradingLogStk("A1", "2303", "090100"), TradingLogStk("A2", "2330", "090000"),
                  TradingLogStk("A3", "2303", "090200"), TradingLogStk("A4", "2330", "090300")});
  TradingLogClickHeader(upper, 2);
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"A4", "A2", "A3", "A1"}));
  EXPECT_EQ(HeaderText(upper, 2), "▼股名");
  EXPECT_EQ(HeaderText(upper, 0), "委託號") << "the previous column's mark is cleared";

  // A descending push makes the first row current.
  upper.SetSortField(0, 2);
  upper.PushData({TradingLogStk("A"), TradingLogStk("C"), TradingLogStk("B")});
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(upper.GetDMCurrentSelectItemNo(), 0);
}

TEST_F(TradingLogStock, TheCurrentRowIsNamedToThePanelAndBecomesTheLastCommodity) {
  upper.SetSortField(0, 0);
  upper.PushData({TradingLogStk("A1"), TradingLogStk("A2")});
  panel.notices.clear();
  upper.SetDMCurrentSelectItemNo(0);
  Platform::PumpUntilIdle();
  ASSERT_FALSE(panel.notices.empty());
  EXPECT_EQ(panel.notices.back().orderNo, "A1");
  EXPECT_EQ(panel.notices.back().id, 0xD001);
  EXPECT_EQ(upper.GetCurrentCommodityID(), listed->GetCommodityID());
  EXPECT_EQ(upper.GetStockSymbol(0), "2330");
  EXPECT_EQ(upper.GetStockSymbol(5), "");
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), listed->GetCommodityID());
}

TEST_F(TradingLogStock, ToolTipsSpellOutTheMarksOverTheOrderNumberAndStatus) {
  StkRow foreign = TradingLogStk("A1");
  foreign.nNoLocalOrder = 1;
  foreign.nMultiDelete = 1;
  foreign.strStatus = "#刪單 委託成功";
  upper.SetSortField(0, 0);
  upper.PushData({foreign, TradingLogStk("A2")});
  EXPECT_EQ(TradingLogHover(upper, 0, 8), "( 本機無委託單 )刪單 委託成功");
  EXPECT_EQ(TradingLogHover(upper, 0, 0), " *D :  多筆刪單  ");
  EXPECT_EQ(TradingLogHover(upper, 1, 0), "") << "no multiple change: no tip over the number";
  EXPECT_EQ(TradingLogHover(upper, 1, 8), "委託成功");
}

// ---- futures -----------------------------------------------------------------------------------

class TradingLogFutures : public TradingLogFixture {
 protected:
  void SetUp() override {
    TradingLogFixture::SetUp();
    CVeskCommodity* txf = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(static_cast<EMarketType>(10), 10 | (900u << 16), "TXFL", "台指期", "TXFL",
                                            "", 0, &txf));
    MakeGrid(upper, 0xD001, true);
  }
  void TearDown() override {
    upper.DestroyWindow();
    TradingLogFixture::TearDown();
  }
  CString CellOf(const FutRow& row, int column) {
    upper.PushData({row});
    return TradingLogCell(upper, 0, column);
  }
  CKorvixFutuTradingLog upper;
};

TEST_F(TradingLogFutures, CellTextsComeFromTheRawFields) {
  struct Case {
    const char* what;
    void (*fill)(FutRow&);
    int column;
    const char* text;
  };
  const Case cases[] = {
      {"price change letter", [](FutRow& r) { r.strOrderNo = "12345"; r.strOrderFunc = "04"; }, 0, "12345  M"},
      {"new order", [](FutRow& r) { r.strOrderNo = "12345"; r.strOrderFunc = "01"; }, 0, "12345"},
      {"account", [](FutRow& r) { r.strAccount = "1234567"; }, 1, "123456-7"},
      {"empty account", [](FutRow& r) { r.strAccount = ""; }, 1, "-"},
      {"known product", [](FutRow& r) { r.strSymbol = "TXFL6"; }, 2, "台指期"},
      {"unknown product", [](FutRow& r) { r.strSymbol = "ZZZL6"; }, 2, "ZZZL6"},
      {"day trade sell", [](FutRow& r) { r.chTradeKind = '2'; r.chSide = 'S'; }, 3, "沖賣"},
      {"other kind buy", [](FutRow& r) { r.chTradeKind = '9'; r.chSide = 'B'; }, 3, "買"},
      {"contracts", [](FutRow& r) { r.strQty = "3"; }, 4, "3"},
      {"price zeros", [](FutRow& r) { r.strPrice = "1234.500"; }, 5, "1234.5"},
      {"time", [](FutRow& r) { r.strPushTime = "093015"; }, 6, "09:30:15"},
  };
  for (const Case& c : cases) {
    FutRow row = TradingLogFut("A0001");
    c.fill(row);
    EXPECT_EQ(CellOf(row, c.column), c.text) << c.what;
  }
}

TEST_F(TradingLogFutures, TheLetterBoxFollowsTheFunctionAndColoursFollowTheScheme) {
  FutRow changed = TradingLogFut("12345");
  changed.strOrderFunc = "04";
  FutRow fresh = TradingLogFut("23456");
  upper.SetSortField(0, 0);
  upper.PushData({changed, fresh});
  Platform::Recording drawn = TradingLogPaint(upper);
  ASSERT_NE(drawn.FindText("M"), nullptr);
  EXPECT_EQ(drawn.FindText("M")->color, TradingLogPalette(298));
  EXPECT_NE(drawn.FindText("12345"), nullptr);
  EXPECT_NE(drawn.FindText("23456"), nullptr);
  int boxes = 0;
  for (const auto& r : drawn.rects) boxes += r.color == TradingLogPalette(318) ? 1 : 0;
  EXPECT_EQ(boxes, 1);
  ASSERT_NE(drawn.FindText("台指期"), nullptr);
  EXPECT_EQ(drawn.FindText("台指期")->color, TradingLogPalette(82));
  // A colour change is read again for the futures name.
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF before = palette->GetColor(82);
  palette->SetColor(82, RGB(1, 2, 3));
  EXPECT_EQ(upper.SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0), 1);
  drawn = TradingLogPaint(upper);
  palette->SetColor(82, before);
  ASSERT_NE(drawn.FindText("台指期"), nullptr);
  EXPECT_EQ(drawn.FindText("台指期")->color, RGB(1, 2, 3));
}

TEST_F(TradingLogFutures, SortingGoesByColumnNumberAndADescendingSortNamesTheFirstRow) {
  using OTRGridTest::HeaderText;
  upper.SetSortField(0, 0);
  upper.PushData({TradingLogFut("B", "TXFL6", "090100"), TradingLogFut("C", "TXFA7", "090000"),
                  TradingLogFut("A", "TXFL6", "090000")});
  TradingLogClickHeader(upper, 2);
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"C", "A", "B"})) << "symbol, then time";
  EXPECT_EQ(HeaderText(upper, 2), "▲商品");
  // The list's selected row is the last one; a descending sort names the first row instead.
  upper.SetDMCurrentSelectItemNo(2);
  Platform::PumpUntilIdle();
  panel.notices.clear();
  TradingLogClickHeader(upper, 2);
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"B", "A", "C"}));
  ASSERT_FALSE(panel.notices.empty());
  EXPECT_EQ(panel.notices.front().orderNo, "B");
  EXPECT_EQ(upper.GetSelectedItem(), 0) << "the list moves to its first row";
  // A column outside 0-7 leaves the rows as pushed and no mark.
  upper.SetSortField(9, 1);
  upper.PushData({TradingLogFut("B"), TradingLogFut("A")});
  EXPECT_EQ(TradingLogOrderNos(upper), (std::vector<std::string>{"B", "A"}));
  for (int c = 0; c < 8; ++c) EXPECT_EQ(HeaderText(upper, c).Find("▲"), -1);
}

TEST_F(TradingLogFutures, TheToolTipShowsTheResultTextOverTheStatusOnly) {
  FutRow row = TradingLogFut("12345");
  row.strStatus = "#委託失敗,保證金不足";
  upper.SetSortField(0, 0);
  upper.PushData({row});
  EXPECT_EQ(TradingLogHover(upper, 0, 0), "") << "no tip over the number";
  EXPECT_EQ(TradingLogHover(upper, 0, 7), "#委託失敗,保證金不足") << "the text unchanged";
}

}  // namespace
