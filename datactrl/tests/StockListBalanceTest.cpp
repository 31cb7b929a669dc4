// The margin/short balance query and the broker edition's position list over the report client's
// real path: the report-host peer answers "SG" and "SI" (position and customer lines written from
// the host's layouts), pushes "RS" records and answers the customer name; quotes are written in the
// data library. The lists keep their rows, cells, account entry and notices to the panel.
#include <algorithm>

#include "CKorvixDeposeLeftListctrlQV.h"
#include "CVeskCommodity.h"
#include "CKorvixOTRDebitBalanceQry.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Recording.h"

namespace {

using ChangeOrderTest::SStockLine;
using ChangeOrderTest::StockLine;

// The panel keeps the balance notices (wParam, lParam) in the order they came.
class StockListBalancePanel
    : public ChangeOrderTest::PanelKeeping<WM_KORVIX_OTR_BALANCE_INFO, WM_KORVIX_OTR_BALANCE_INPUT_MODE> {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> Of2(UINT message) const {
    std::vector<std::pair<WPARAM, LPARAM>> out;
    for (const auto& n : notices)
      if (n.message == message) out.emplace_back(n.wParam, n.lParam);
    return out;
  }
};

// One position line ("SG" lines 2 on, "SB" lines of "SI"): the shares in column 57, those of a margin
// or short holding also in column 95 with its units in 187 and its amount in 108; deal date at 20
// and expiry at 179.
std::string StockListBalanceLine(const std::string& symbol, char kind, double shares, const std::string& date = "20240105",
                                 const std::string& expiry = "20240705", const std::string& account = "123456") {
  std::string l;
  using OTRTest::Put;
  Put(l, 0, "9A95   ");
  Put(l, 7, account);
  Put(l, 13, "5");
  Put(l, 14, symbol + std::string(6 - std::min<size_t>(6, symbol.size()), ' '));
  Put(l, 20, date);
  Put(l, 28, "TEXT280");
  Put(l, 35, OTRTest::Num(100, 10, 2));
  Put(l, 45, OTRTest::Num(0, 12, 2));
  Put(l, 57, OTRTest::Num(shares, 13, 0));
  Put(l, 70, std::string(1, kind));
  Put(l, 71, "TEXT7100");
  Put(l, 79, "TEXT7900");
  Put(l, 87, "TEXT8700");
  Put(l, 95, OTRTest::Num(kind == '0' ? 0 : shares, 13, 0));
  for (int column : {127, 140, 153, 166, 200, 213}) Put(l, column, OTRTest::Num(0, 13, 0));
  Put(l, 108, OTRTest::Num(kind == '0' ? 0 : 50000, 13, 0));
  Put(l, 187, OTRTest::Num(kind == '0' ? 0 : shares / 1000, 13, 0));
  Put(l, 121, OTRTest::Num(0, 6, 2));
  Put(l, 179, expiry);
  return l;
}

// The customer summary line of "SG" (line 1) and of "SI" ('E').
std::string StockListCustomerLine() {
  return ChangeOrderTest::BalanceHeadLine("CUSTOMER01  ", "0A", 500000, 300000, 180, 0);
}

class StockListBalanceFixture : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(balancePanel.Make());
  }
  void TearDown() override {
    if (debit.GetSafeHwnd()) debit.DestroyWindow();
    if (positions.GetSafeHwnd()) positions.DestroyWindow();
    balancePanel.DestroyWindow();
    Fixture::TearDown();
  }
  void MakeDebit(int stockType = 0, int stockShow = 0, int currency = 0) {
    ASSERT_TRUE(debit.Create(CRect(0, 0, 880, 300), &balancePanel, 75));
    debit.CreateColumns(stockType, stockShow);
    debit.ChangeStockType(stockType, stockShow, currency);
  }
  void MakePositions() {
    ASSERT_TRUE(positions.Create(CRect(0, 0, 880, 300), &balancePanel, 76));
    positions.SetDisplayMode(0, 0);
  }
  // "SG": customer line then positions.
  void ReplyBalances(const std::vector<std::string>& lines, int status = 0) {
    std::vector<std::string> all{StockListCustomerLine()};
    all.insert(all.end(), lines.begin(), lines.end());
    Reply("SG", status, status == 0 ? all : std::vector<std::string>{});
  }
  // "SI": the customer ('E'), orders and trades ('O'/'T'), positions ('B').
  void ReplyRealTime(const std::vector<std::string>& positionsLines, const std::vector<SStockLine>& orders) {
    std::string reply = "SI0\r\nSE" + StockListCustomerLine() + "\r\n";
    for (const SStockLine& o : orders) {
      // Full-unit records carry their quantity in units of a thousand shares at column 114.
      std::string line = StockLine(o);
      OTRTest::Put(line, 114, OTRTest::Int(o.qty / 1000, 7));
      reply += std::string("S") + o.kind + line + "\r\n";
    }
    for (const std::string& p : positionsLines) reply += "SB" + p + "\r\n";
    ASSERT_EQ(peer.Control("reply SI " + Hex(reply)), std::vector<std::string>{"ok"});
  }
  int ColumnOf(CKorvixOTRPageListCtrl& list, const char* caption) {
    return DataCtrlTest::HeaderColumn(list.GetHeaderCtrl(), caption);
  }
  int Columns(CKorvixOTRPageListCtrl& list) {
    return list.GetHeaderCtrl() ? list.GetHeaderCtrl()->GetItemCount() : 0;
  }
  // A trade (group 0) or a reference price (group 3) of `symbol` arrives in the data library.
  void Quote(const char* symbol, int32_t price, bool reference = false) {
    using namespace VeskDataGroup;
    CVeskCommodity* c = ChangeOrderTest::CommodityOf(symbol);
    ASSERT_NE(c, nullptr);
    if (reference) {
      auto& passive = ChangeOrderTest::QuoteRecord<CCommonPassivatePriceVolumeData>(c, eCommonPassivatePriceVolumeData);
      passive.RefPrice = price;
      ChangeOrderTest::Announce(c, eCommonPassivatePriceVolumeData, OrderToMask(0));
      return;
    }
    auto& trade = ChangeOrderTest::QuoteRecord<CCommonPriceVolumeData>(c, eCommonPriceVolumeData);
    trade.TradePrice = price;
    trade.DiffPrice = 50;
    trade.PriceStatus = 2;
    ChangeOrderTest::Announce(c, eCommonPriceVolumeData, OrderToMask(2) | OrderToMask(4));
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (const auto& r : Requests()) out.push_back(r.code);
    return out;
  }

  StockListBalancePanel balancePanel;
  CKorvixOTRDebitBalanceQry debit;
  CKorvixDeposeLeftListctrlQV positions;
};

// ---- margin and short balances ---------------------------------------------------------------

TEST_F(StockListBalanceFixture, StockListDebitBalanceColumnsByTypeAndDateSwitch) {
  MakeDebit(0, 0);
  EXPECT_EQ(Columns(debit), 11);
  EXPECT_EQ(ColumnOf(debit, "融資金額"), 6);
  debit.SetAmountType(1);
  debit.CreateColumns(1, 0);
  EXPECT_EQ(ColumnOf(debit, "借入券庫存"), 6);
  EXPECT_EQ(ColumnOf(debit, "借貸擔保品"), 7);
  debit.CreateColumns(0, 1);
  EXPECT_EQ(ColumnOf(debit, "成交日期"), 4);
  debit.ChangeDateType();
  EXPECT_EQ(ColumnOf(debit, "到期日期"), 4);
  EXPECT_EQ(ColumnOf(debit, "成交日期"), -1);
  debit.ChangeDateType();
  EXPECT_EQ(ColumnOf(debit, "成交日期"), 4) << "two switches return to the deal date";
  debit.CreateColumns(2, 0);
  EXPECT_EQ(Columns(debit), 0) << "another stock type builds no column";
}

TEST_F(StockListBalanceFixture, StockListDebitBalanceMarginSharesUnitsAndUnderline) {
  MakeDebit(0, 1);
  debit.SetStockType(0);
  debit.SetStockShow(0);
  debit.CreateColumns(0, 0);
  ReplyBalances({StockListBalanceLine("2330", '1', 12345), StockListBalanceLine("2303", '1', 12000),
                 StockListBalanceLine("1301", '0', 3000)});
  debit.ChangeStockType(0, 0, 0);
  debit.UserEnter("123456");
  ASSERT_TRUE(WaitNext(6));
  ASSERT_TRUE(debit.IsAccActive());
  ASSERT_EQ(debit.GetRowCount(), 3);
  const int margin = ColumnOf(debit, "融資");
  int odd = -1, whole = -1, cash = -1;
  for (int row = 0; row < 3; ++row) {
    const CString symbol = debit.GetStockSymbol(row);
    (symbol == "2330" ? odd : symbol == "2303" ? whole : cash) = row;
  }
  EXPECT_EQ(debit.CellText(odd, margin), "12,345");
  EXPECT_TRUE(debit.CellStyle(odd, margin).underline);
  EXPECT_EQ(debit.CellText(whole, margin), "12");
  EXPECT_FALSE(debit.CellStyle(whole, margin).underline);
  EXPECT_EQ(debit.CellText(cash, ColumnOf(debit, "現股股數")), "3,000");
  EXPECT_EQ(debit.GetCustomerInfo().CustName.Trim(), "CUSTOMER01");
  // The underlined drawing drops the separator before the odd shares.
  debit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(debit.GetSafeHwnd());
  ASSERT_NE(drawn.FindText("12345"), nullptr);
  EXPECT_FALSE(drawn.FindText("12345")->underline);
  ASSERT_NE(drawn.FindText("345"), nullptr);
  EXPECT_TRUE(drawn.FindText("345")->underline);
  // A double-click on a margin cell orders margin shares of the stock.
  debit.SetDMCurrentSelectItemNo(whole);
  OrderType::TBalanceQryTrade request;
  debit.GetBancelInfo(margin, request);
  EXPECT_EQ(request.strText1, "2303");
  EXPECT_EQ(request.strText2, "1");
  EXPECT_EQ(debit.GetStockQTY(whole, margin, 1), 12);
  EXPECT_EQ(debit.GetOrderTypeName(whole, margin), "融資");
  // A pushed margin trade marks the stock's ratio as updated.
  SStockLine trade;
  trade.kind = 'T';
  trade.credit = '1';
  trade.symbol = "2303";
  trade.qty = 1000;
  Push("RS", StockLine(trade), 2);
  for (int row = 0; row < debit.GetRowCount(); ++row)
    if (debit.GetStockSymbol(row) == "2303") { EXPECT_EQ(debit.CellText(row, ColumnOf(debit, "維持率")), "有更新"); }
}

TEST_F(StockListBalanceFixture, StockListDebitBalanceRecordViewDatesAndKeepRate) {
  MakeDebit(0, 1);
  ReplyBalances({StockListBalanceLine("2330", '1', 2000, "20240105"), StockListBalanceLine("2303", '0', 1000, "        ")});
  debit.UserEnter("123456");
  ASSERT_TRUE(WaitNext(6));
  ASSERT_EQ(debit.GetRowCount(), 2);
  const int date = ColumnOf(debit, "成交日期");
  const int margin = debit.GetStockSymbol(0) == "2330" ? 0 : 1;
  EXPECT_EQ(debit.CellText(margin, date), "113/01/05");
  EXPECT_TRUE(CString(debit.CellText(1 - margin, date)).Trim().IsEmpty()) << "a blank date stays as it is";
  EXPECT_EQ(debit.CellText(margin, ColumnOf(debit, "類別")), "融資");
  // Another account's record changes nothing.
  const int rows = debit.GetRowCount();
  SStockLine trade;
  trade.kind = 'T';
  trade.account = "654321";
  trade.symbol = "1301";
  Push("RS", StockLine(trade), 2);
  EXPECT_EQ(debit.GetRowCount(), rows);
}

TEST_F(StockListBalanceFixture, StockListDebitBalanceValueAndTotalFollowThePrice) {
  MakeDebit(0, 0, 0);
  for (const char* symbol : {"2330", "2303"})
    VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol))->SetProperty(eCPCurrency, "");
  ReplyBalances({StockListBalanceLine("2330", '0', 2000), StockListBalanceLine("2303", '0', 1000)});
  debit.UserEnter("123456");
  ASSERT_TRUE(WaitNext(6));
  const int value = ColumnOf(debit, "市值"), price = ColumnOf(debit, "現價");
  const int tsmc = debit.GetStockSymbol(0) == "2330" ? 0 : 1;
  EXPECT_TRUE(debit.CellText(tsmc, value).IsEmpty()) << "no price yet, no value";
  EXPECT_TRUE(debit.CellText(tsmc, price).IsEmpty());
  Quote("2330", 10150);
  EXPECT_EQ(debit.CellText(tsmc, price), "101.50");
  EXPECT_EQ(debit.CellText(tsmc, value), "203,000");
  EXPECT_TRUE(debit.CellText(1 - tsmc, value).IsEmpty());
  debit.GetTotalTrandsValue(0);
  EXPECT_EQ(debit.GetTotalValue(), 0) << "all currencies leave the total at 0";
  debit.SetCurrency(1);
  debit.GetTotalTrandsValue(0);
  EXPECT_EQ(debit.GetTotalValue(), 203000) << "the stock without a price adds nothing";
  // A reference price fills only an empty cell, without a redraw.
  Quote("2303", 4500, true);
  EXPECT_EQ(debit.CellText(1 - tsmc, price), "45.00");
  EXPECT_EQ(debit.CellStyle(1 - tsmc, price).crBack, Palette(304));
  std::vector<uint32_t> ids;
  debit.GetCommodityIDList(ids);
  EXPECT_EQ(ids.size(), 2u);
  // A reload selects the symbol the panel handed over, then forgets it.
  debit.SetSymbolFromLocalSetting("2330");
  debit.UpdateAmount(0);
  ASSERT_EQ(tsmc, 1) << "the stock asked for is not the first row";
  EXPECT_EQ(debit.GetStockSymbol(debit.GetDMCurrentSelectItemNo()), "2330");
  EXPECT_TRUE(debit.GetSymbolFromLocalSetting().IsEmpty());
}

// A price of a stock shown on a later page repaints its rows there.
TEST_F(StockListBalanceFixture, StockListDebitBalanceAPriceRepaintsItsRowsOnThePageShown) {
  MakeDebit(0, 1, 0);
  for (const char* symbol : {"2330", "2303"})
    VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol))->SetProperty(eCPCurrency, "");
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back(StockListBalanceLine("2303", '0', 1000));
  lines.push_back(StockListBalanceLine("2330", '0', 2000));
  ReplyBalances(lines);
  debit.UserEnter("123456");
  ASSERT_TRUE(WaitNext(6));
  ASSERT_EQ(debit.GetRowCount(), 41);
  ASSERT_EQ(debit.GetStockSymbol(40), "2330");
  ChangeOrderTest::ShowLaterPageOf(debit, 40);
  Quote("2330", 10150);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(debit.GetSafeHwnd()).FindText("101.50"), nullptr);
}

TEST_F(StockListBalanceFixture, StockListDebitBalanceAccountEntryMistakes) {
  MakeDebit(0, 0);
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  debit.UserEnter(CString("123456") + (check == '9' ? '0' : static_cast<char>(check + 1)));
  EXPECT_EQ(debit.GetShownMessage(), "檢查碼錯誤,請重新輸入!");
  EXPECT_EQ(debit.GetShownMessageTime(), 800u);
  EXPECT_TRUE(debit.GetCurAcc().IsEmpty());
  EXPECT_EQ(comm->GetCheckCode(), 0) << "the client's flag is not touched";
  for (const std::string& code : Codes()) EXPECT_NE(code, "SG");
  // Password wanted: the box for 800 ms and the password input.
  Reply("SG", 1, {});
  debit.UserEnter(CString("123456") + check);
  ASSERT_TRUE(WaitNext(6));
  EXPECT_EQ(debit.GetShownMessage(), "請輸入密碼 !!");
  EXPECT_EQ(balancePanel.Of2(WM_KORVIX_OTR_BALANCE_INPUT_MODE).back().first, 1u);
  EXPECT_EQ(debit.GetEnterStatus(), 1);
  Reply("SG", 2, {});
  balancePanel.notices.clear();
  debit.UserEnter("secret pw");
  ASSERT_TRUE(WaitNext(6));
  EXPECT_EQ(debit.GetShownMessage(), "密碼錯誤! 請重新輸入!");
  EXPECT_EQ(debit.GetShownMessageTime(), 500u);
  EXPECT_EQ(debit.GetEnterStatus(), 0);
  EXPECT_TRUE(debit.GetCurAcc().IsEmpty());
  EXPECT_TRUE(debit.GetCurPwd().IsEmpty());
  EXPECT_TRUE(FilesHolding("secret pw").empty()) << "the typed password reaches no file";
  const auto info = balancePanel.Of2(WM_KORVIX_OTR_BALANCE_INFO);
  EXPECT_NE(std::find(info.begin(), info.end(), std::make_pair(WPARAM(1), LPARAM(1))), info.end());
}

TEST_F(StockListBalanceFixture, StockListDebitBalanceDestroyLeavesTheAccount) {
  MakeDebit(0, 0);
  ReplyBalances({StockListBalanceLine("2330", '0', 2000)});
  debit.UserEnter("123456");
  ASSERT_TRUE(WaitNext(6));
  ClearRequests();
  const int before = recorder.Count(WM_KORVIX_OTR_DATA, 2);
  debit.DestroyWindow();
  const auto codes = Codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), "RF"), codes.end()) << "the registration is dropped";
  SStockLine trade;
  trade.kind = 'T';
  Push("RS", StockLine(trade), 2);
  EXPECT_EQ(recorder.Count(WM_KORVIX_OTR_DATA, 2), before + 1);
  EXPECT_EQ(debit.GetRowCount(), 0) << "no notice reaches the destroyed list";
}

// ---- broker-edition positions ----------------------------------------------------------------

TEST_F(StockListBalanceFixture, StockListBrokerPositionsUnitsAndTodaysInventory) {
  MakePositions();
  SStockLine buy;
  buy.kind = 'T';
  buy.credit = '1';
  buy.symbol = "2330";
  buy.side = 'B';
  buy.qty = 2000;
  buy.orderNo = "A0001";
  SStockLine sell = buy;
  sell.kind = 'O';
  sell.side = 'S';
  sell.qty = 1000;
  sell.orderNo = "A0002";
  // Balances of an earlier day (blank date): today's orders and trades count.
  ReplyRealTime({StockListBalanceLine("2303", '0', 12345, "        "), StockListBalanceLine("2330", '1', 5000, "        ")},
                {buy, sell});
  positions.UserEnter("123456");
  ASSERT_TRUE(WaitNext(5));
  ASSERT_TRUE(positions.IsAccActive());
  int cash = -1, margin = -1;
  for (int row = 0; row < positions.GetRowCount(); ++row) {
    if (positions.GetStockSymbol(row) == "2303") cash = row;
    if (positions.GetStockSymbol(row) == "2330") margin = row;
  }
  ASSERT_GE(cash, 0);
  ASSERT_GE(margin, 0);
  EXPECT_EQ(positions.CellText(cash, ColumnOf(positions, "現股股數")), "12.345");
  EXPECT_TRUE(positions.CellText(margin, ColumnOf(positions, "現股股數")).IsEmpty()) << "no cash shares";
  positions.SetDisplayMode(1, 0);
  EXPECT_EQ(positions.CellText(margin, ColumnOf(positions, "今融資庫存")), "6.000");
  EXPECT_EQ(positions.CellText(margin, ColumnOf(positions, "原融資庫存")), "5.000");
  // Rows of two lines.
  CRect first;
  ASSERT_TRUE(positions.GetItemRect(0, &first, LVIR_BOUNDS));
  EXPECT_EQ(first.Height(), 2 * positions.GetUseFontHeight(0) + 4);
  // Odd rows always on the dark background.
  EXPECT_EQ(positions.CellStyle(1, 1).crBack, RGB(0x14, 0x14, 0x14));
  EXPECT_NE(positions.CellStyle(0, 1).crBack, RGB(0x14, 0x14, 0x14));
  // The caption: the account with its check character.
  EXPECT_EQ(positions.GetAccountWithCheckCode(),
            CString("123456-") + KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95"));
}

TEST_F(StockListBalanceFixture, StockListBrokerPositionsPriceOnlyAfterATrade) {
  MakePositions();
  ReplyRealTime({StockListBalanceLine("2330", '0', 2000), StockListBalanceLine("2303", '0', 1000)}, {});
  positions.UserEnter("123456");
  ASSERT_TRUE(WaitNext(5));
  ASSERT_EQ(positions.GetRowCount(), 2);
  const int price = ColumnOf(positions, "現價");
  const int tsmc = positions.GetStockSymbol(0) == "2330" ? 0 : 1;
  Quote("2330", 10000, true);
  EXPECT_TRUE(positions.CellStyle(tsmc, price).text.IsEmpty()) << "the reference price is not shown";
  Quote("2330", 10150);
  EXPECT_EQ(positions.CellStyle(tsmc, price).text, "101.50");
  // Switching the price column keeps the rows and selects row 0.
  positions.SetDMCurrentSelectItemNo(1);
  positions.SetPriceFieldType();
  EXPECT_EQ(positions.GetRowCount(), 2);
  EXPECT_EQ(positions.GetDMCurrentSelectItemNo(), 0);
  EXPECT_EQ(ColumnOf(positions, "漲跌價"), 7);
  EXPECT_EQ(ColumnOf(positions, "現價"), -1);
}

// A price of a stock shown on a later page repaints its row there.
TEST_F(StockListBalanceFixture, StockListBrokerPositionsAPriceRepaintsItsRowOnThePageShown) {
  MakePositions();
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back(StockListBalanceLine(std::to_string(1001 + i), '0', 1000));
  lines.push_back(StockListBalanceLine("2330", '0', 2000));
  ReplyRealTime(lines, {});
  positions.UserEnter("123456");
  ASSERT_TRUE(WaitNext(5));
  int row = -1;
  for (int r = 0; r < positions.GetRowCount(); ++r)
    if (positions.GetStockSymbol(r) == "2330") row = r;
  ASSERT_GE(row, 0);
  ChangeOrderTest::ShowLaterPageOf(positions, row);
  Quote("2330", 10150);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(positions.GetSafeHwnd()).FindText("101.50"), nullptr);
}

// A pushed order that opens a new page is followed there while the last page is shown.
TEST_F(StockListBalanceFixture, StockListBrokerPositionsAPushOpeningAPageIsFollowedFromTheLastPage) {
  MakePositions();
  const int perPage = positions.GetCountPerPage();
  ASSERT_GT(perPage, 0);
  std::vector<std::string> lines;
  for (int i = 0; i < 2 * perPage; ++i) lines.push_back(StockListBalanceLine(std::to_string(1001 + i), '0', 1000));
  ReplyRealTime(lines, {});
  positions.UserEnter("123456");
  ASSERT_TRUE(WaitNext(5));
  ASSERT_EQ(positions.GetDMTotalPageCount(), 2);
  positions.SetDMCurrentSelectItemNo(2 * perPage - 1);
  ASSERT_EQ(positions.GetDMCurrentPageNo(), 1);
  SStockLine order;
  order.symbol = "2330";
  Push("RS", StockLine(order), 2);
  ASSERT_EQ(positions.GetDMTotalPageCount(), 3);
  EXPECT_EQ(positions.GetDMCurrentPageNo(), 2);
}

TEST_F(StockListBalanceFixture, StockListBrokerPositionsEntryKeepsTheAccountOnMistakes) {
  MakePositions();
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  const char wrong = check == '9' ? '0' : static_cast<char>(check + 1);
  positions.UserEnter(CString("123456") + wrong);
  EXPECT_EQ(positions.GetEnterStatusMsg(), "檢查碼錯誤,請重新輸入");
  EXPECT_EQ(positions.GetCurAcc(), "123456") << "the account stays";
  EXPECT_EQ(comm->GetCheckCode(), 1);
  EXPECT_EQ(positions.GetShownMessageCount(), 0);
  EXPECT_EQ(positions.GetAccountWithCheckCode(), CString("123456-") + wrong);
  EXPECT_EQ(positions.GetAccountWithCheckCode(), CString("123456-") + wrong) << "the flag is never reset here";
  EXPECT_FALSE(balancePanel.Of2(WM_KORVIX_OTR_BALANCE_INFO).empty());
  // A wrong password only sets the status.
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(FALSE);
  std::string reply = "SI1\r\n";
  ASSERT_EQ(peer.Control("reply SI " + Hex(reply)), std::vector<std::string>{"ok"});
  positions.UserEnter("123456");
  EXPECT_EQ(positions.GetEnterStatusMsg(), "資料查詢中，請稍候!!");
  ASSERT_TRUE(WaitNext(5));
  EXPECT_EQ(positions.GetEnterStatus(), 1);
  EXPECT_EQ(positions.GetEnterStatusMsg(), "請輸入密碼");
  reply = "SI2\r\n";
  ASSERT_EQ(peer.Control("reply SI " + Hex(reply)), std::vector<std::string>{"ok"});
  positions.UserEnter("pw");
  ASSERT_TRUE(WaitNext(5));
  EXPECT_EQ(positions.GetEnterStatusMsg(), "密碼錯誤!");
  EXPECT_EQ(positions.GetCurAcc(), "123456");
  EXPECT_EQ(positions.GetShownMessageCount(), 0);
}

}  // namespace
