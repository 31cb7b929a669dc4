// The warning-account notice lists over the report client's real path: the report-host peer logs
// the client in with warning accounts and pushes their "RS", "RF" and "RK" records on loopback; the
// client files them in its notice store, and the lists read that store: the notice list the whole
// store by data kind and type, the ticker lists the newest few fitted to their window.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CKorvixOTRBank.h"
#include "CKorvixOTRDisplay.h"
#include "CKorvixOTRSimpleWSR.h"
#include "CKorvixOTRWarnStockReport.h"
#include "KorvixOTRMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

using ChangeOrderTest::SStockLine;

const char* const kNoticeWarnAccount = "654321";

// The notice panel: keeps every count the notice lists send.
class StockListNoticePanel : public DataCtrlTest::PopupHostWnd {
 public:
  StockListNoticePanel() : PopupHostWnd("notices", 900, 700) {}
  std::vector<std::pair<WPARAM, LPARAM>> counts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_OTR_NOTICE_COUNT) {
      counts.emplace_back(wParam, lParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

SStockLine StockListNoticeStock(const std::string& no, int shares, char side = 'B', char kind = 'O') {
  return {.kind = kind, .orderNo = no, .side = side, .qty = shares, .account = kNoticeWarnAccount};
}

// A futures line of the warning account; a spread carries its second leg and the spread code.
std::string StockListNoticeFuture(const std::string& no, char kind, double price, char priceType = '2',
                                  char openClose = '0', char side = 'B', const std::string& spread = "",
                                  double secondPrice = 0) {
  std::string l = ChangeOrderTest::FutureLine(no, kind, '1', 2, "09:01:02", price, -1, -1, priceType, side,
                                              kNoticeWarnAccount);
  OTRTest::Put(l, 58, std::string(1, openClose));
  if (!spread.empty()) {
    OTRTest::Put(l, 122, spread + std::string(20 - spread.size(), ' '));
    OTRTest::Put(l, 143, "TXF    ");
    OTRTest::Put(l, 150, "202402");
    OTRTest::Put(l, 165, OTRTest::Num(secondPrice, 10, 2));
  }
  return l;
}

// A sub-brokerage line of the warning account.
std::string StockListNoticeSub(const std::string& no, char kind = 'T', char side = 'B') {
  std::string l;
  OTRTest::Put(l, 0, "09A95   ");
  OTRTest::Put(l, 8, kNoticeWarnAccount);
  OTRTest::Put(l, 14, "5");
  OTRTest::Put(l, 15, std::string(1, kind));
  OTRTest::Put(l, 16, "1");
  OTRTest::Put(l, 17, no + std::string(14 - no.size(), ' '));
  OTRTest::Put(l, 32, "00700");
  OTRTest::Put(l, 59, "    310.20");
  OTRTest::Put(l, 69, std::string(1, side));
  OTRTest::Put(l, 72, "00001000");
  OTRTest::Put(l, 230, "10:00:01");
  OTRTest::Put(l, 284, "HK        ");
  return l;
}

class StockListNoticeFixture : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    CKorvixOTRBank::CreateInstance();
    // The host names the warning accounts in its login reply.
    for (const char* kind : {"S", "F", "B"})
      ASSERT_EQ(peer.Control(std::string("warn ") + kind + "019A95   " + kNoticeWarnAccount + "WARNPW    "),
                std::vector<std::string>{"ok"});
    const int logins = recorder.Count(WM_KORVIX_OTR_DATA, 29);
    comm->logIn("9A95", "1", "123456", "LOGINPW1");
    ASSERT_TRUE(WaitKind(29, logins + 1));
    ASSERT_TRUE(KorvixOTR::GetOTRAM()->isAutoNotifyAccount('S', kNoticeWarnAccount));
    ASSERT_TRUE(noticePanel.Make());
    // Taiwan stocks carry no currency code: their short currency name is "台".
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol("2330")))
      c->SetProperty(eCPCurrency, "");
  }
  void TearDown() override {
    VeskConfig::CGlobalSettingTestLoader::SetOTRDisableOrderTime(FALSE);
    noticePanel.DestroyWindow();
    CKorvixOTRBank::DestroyInstance();
    Fixture::TearDown();
  }
  int StoreCount() const { return CKorvixOTRBank::Instance()->getItemCount(); }
  void PushStock(const SStockLine& line) { PushCounted("RS", ChangeOrderTest::StockLine(line), 2); }
  void PushFuture(const std::string& line) { PushCounted("RF", line, 13); }
  void PushSub(const std::string& line) { PushCounted("RK", line, 42); }
  // The peer pushes one record; the virtual clock stands still meanwhile, so the lists' timing is
  // the tests' own.
  void PushCounted(const std::string& code, const std::string& line, int kind) {
    const int before = StoreCount();
    const int notices = recorder.Count(WM_KORVIX_OTR_DATA, kind);
    const std::string payload = code + "0\r\n" + code + line + "\r\n";
    ASSERT_EQ(peer.Control("push " + Hex(payload)), std::vector<std::string>{"ok"});
    ASSERT_TRUE(Platform::PumpUntil([&] { return recorder.Count(WM_KORVIX_OTR_DATA, kind) > notices; })) << code;
    ASSERT_EQ(StoreCount(), before + 1) << code;
  }
  static int HeaderColumn(CListCtrl& list, const char* caption) {
    return DataCtrlTest::HeaderColumn(list.GetHeaderCtrl(), caption);
  }
  static std::string HeaderCaption(CListCtrl& list, int column) {
    return DataCtrlTest::HeaderCaption(*list.GetHeaderCtrl(), column);
  }

  StockListNoticePanel noticePanel;
};

// ---- the notice list ----------------------------------------------------------------------------

class StockListNoticeListFixture : public StockListNoticeFixture {
 protected:
  void SetUp() override {
    StockListNoticeFixture::SetUp();
    // Made after the palette: the list reads its colours when it is built.
    list = std::make_unique<CKorvixOTRWarnStockReport>();
    ASSERT_TRUE(list->Create(CRect(0, 0, 880, 300), &noticePanel, 41));
  }
  void TearDown() override {
    if (list && list->GetSafeHwnd()) list->DestroyWindow();
    list.reset();
    StockListNoticeFixture::TearDown();
  }
  // The text the list view shows.
  std::string Cell(int row, const char* caption) {
    const int column = HeaderColumn(*list, caption);
    EXPECT_GE(column, 0) << caption;
    if (column < 0) return std::string();
    _FIELDINDIRECT cell;
    cell.strText.Empty();
    list->OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(column), cell);
    return cell.strText.GetString();
  }
  std::vector<std::string> OrderNumbers() const {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetRowCount(); ++i) out.push_back(list->GetRow(i).orderNo.GetString());
    return out;
  }

  std::unique_ptr<CKorvixOTRWarnStockReport> list;
};

TEST_F(StockListNoticeListFixture, StockListNoticeDataTypeChoosesTimeColumnAndRecords) {
  list->SetDataType(0, 2, 0);
  PushStock(StockListNoticeStock("A0001", 1000));
  PushStock(StockListNoticeStock("A0001", 1000, 'B', 'T'));
  PushStock(StockListNoticeStock("A0002", 2000, 'S'));
  PushFuture(StockListNoticeFuture("F0001", 'O', 17500));  // another kind: not in the stock list
  struct Case {
    int dataType;
    const char* timeCaption;
    std::vector<std::string> orders;
    int lastCount;
  } cases[] = {
      {2, "時間", {"A0001", "A0001", "A0002"}, 3},
      {0, "成交時間", {"A0001"}, 1},
      {1, "委託時間", {"A0001", "A0002"}, 2},
  };
  for (const Case& c : cases) {
    noticePanel.counts.clear();
    list->SetDataType(0, c.dataType, 0);
    EXPECT_EQ(HeaderCaption(*list, 0), c.timeCaption) << c.dataType;
    EXPECT_EQ(OrderNumbers(), c.orders) << c.dataType;
    ASSERT_FALSE(noticePanel.counts.empty());
    EXPECT_EQ(noticePanel.counts.back().first, static_cast<WPARAM>(c.lastCount));
    EXPECT_EQ(noticePanel.counts.back().second, 41);
  }
  list->SetDataType(0, 0, 0);
  EXPECT_EQ(list->GetRow(0).otFlag, 'T');
  // The futures list of the same store shows only the futures order.
  list->SetDataType(1, 2, 0);
  EXPECT_EQ(OrderNumbers(), std::vector<std::string>{"F0001"});
  // Without order times, order rows blank their time; trades keep theirs.
  VeskConfig::CGlobalSettingTestLoader::SetOTRDisableOrderTime(TRUE);
  list->SetDataType(0, 1, 0);
  EXPECT_EQ(Cell(0, "委託時間"), "");
  list->SetDataType(0, 0, 0);
  EXPECT_EQ(Cell(0, "成交時間"), "09:00:00.000");
  VeskConfig::CGlobalSettingTestLoader::SetOTRDisableOrderTime(FALSE);
}

TEST_F(StockListNoticeListFixture, StockListNoticeSideWordsPricesAndColours) {
  list->SetDataType(0, 2, 0);
  SStockLine market = StockListNoticeStock("A0005", 1000);
  market.priceType = '1';
  SStockLine change = StockListNoticeStock("A0004", 1000, 'S');
  change.function = '2';  // a quantity change: kind mark "C"
  change.credit = '1';    // margin
  for (const SStockLine& l : {StockListNoticeStock("A0001", 999), StockListNoticeStock("A0002", 999, 'S'),
                              StockListNoticeStock("A0003", 1000), change, market})
    PushStock(l);
  Platform::AdvanceClockAndPump(clock, 300);  // served by the timer when they came in a burst
  ASSERT_EQ(list->GetRowCount(), 5);
  const char* sides[] = {"零買", "零賣", "買進", "賣出", "買進"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Cell(i, "買賣"), sides[i]) << i;
  EXPECT_EQ(Cell(2, "價位"), "100.50");
  EXPECT_EQ(Cell(0, "股數"), "999");
  EXPECT_EQ(Cell(4, "價位"), "市  價");
  EXPECT_EQ(Cell(4, "資券"), "普通");
  EXPECT_EQ(Cell(4, "幣"), "");  // "台" shows as an empty currency
  const int price = HeaderColumn(*list, "價位");
  EXPECT_EQ(list->CellStyle(4, price).crText, Palette(324));  // the market-price colour
  EXPECT_EQ(list->CellStyle(2, price).crText, Palette(298));
  const int account = HeaderColumn(*list, "帳號");
  EXPECT_EQ(list->CellStyle(3, account).kindMark, "C");
  EXPECT_EQ(list->CellStyle(2, account).kindMark, "");
  EXPECT_EQ(list->CellStyle(3, account).crText, Palette(306));
  EXPECT_EQ(Cell(3, "資券"), "融資");
  EXPECT_EQ(list->CellStyle(3, HeaderColumn(*list, "資券")).crText, Palette(326));
  const int side = HeaderColumn(*list, "買賣");
  EXPECT_EQ(list->CellStyle(1, side).crBack, Palette(33));
  EXPECT_EQ(list->CellStyle(2, side).crBack, Palette(31));
}

TEST_F(StockListNoticeListFixture, StockListNoticeFuturesSpreadAndMarketOrder) {
  list->SetDataType(1, 2, 0);
  PushFuture(StockListNoticeFuture("F0001", 'O', 17500, '2', '0', 'B', "TXFB4/C4", 17530));
  PushFuture(StockListNoticeFuture("F0002", 'O', 0, '1'));
  PushFuture(StockListNoticeFuture("F0003", 'O', 0, '3'));
  Platform::AdvanceClockAndPump(clock, 300);
  ASSERT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(std::string(list->GetRow(0).symbol.GetString()), "TXFB4/C4");
  EXPECT_EQ(list->GetRow(0).productForm, 2);
  EXPECT_DOUBLE_EQ(list->GetRow(0).price, 30);  // leg 2 less leg 1
  EXPECT_EQ(Cell(0, "價位"), "30.00");  // no such contract: two decimals
  EXPECT_EQ(Cell(1, "價位"), "市  價");
  EXPECT_EQ(Cell(2, "價位"), "範圍市價");
  EXPECT_EQ(list->CellStyle(1, HeaderColumn(*list, "價位")).crText, Palette(324));
  EXPECT_EQ(Cell(1, "口數"), "2");
}

TEST_F(StockListNoticeListFixture, StockListNoticeSpreadCodeIsFilledToSixCharacters) {
  list->SetDataType(1, 2, 0);
  PushFuture(StockListNoticeFuture("F0001", 'O', 17500, '2', '0', 'B', "TX1", 17510));
  ASSERT_EQ(list->GetRowCount(), 1);
  EXPECT_EQ(std::string(list->GetRow(0).symbol.GetString()), "TX1   ");
  EXPECT_EQ(Cell(0, "代號"), "TX1");  // the cell is trimmed
}

TEST_F(StockListNoticeListFixture, StockListNoticeBurstIsServedOnceAfterItsLastNotice) {
  list->SetDataType(0, 2, 0);
  PushStock(StockListNoticeStock("A0001", 1000));  // handled at once
  ASSERT_EQ(list->GetRowCount(), 1);
  Platform::AdvanceClockAndPump(clock, 50);
  PushStock(StockListNoticeStock("A0002", 1000));
  Platform::AdvanceClockAndPump(clock, 49);
  PushStock(StockListNoticeStock("A0003", 1000));
  EXPECT_EQ(list->GetRowCount(), 1);  // both wait on the timer
  Platform::AdvanceClockAndPump(clock, 199);
  EXPECT_EQ(list->GetRowCount(), 1);
  noticePanel.counts.clear();
  Platform::AdvanceClockAndPump(clock, 1);  // 200 ms after the third
  EXPECT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(noticePanel.counts.size(), 1u);
  // 150 ms after the last handled notice (the first one, long ago): at once.
  PushStock(StockListNoticeStock("A0004", 1000));
  EXPECT_EQ(list->GetRowCount(), 4);
  Platform::AdvanceClockAndPump(clock, 150);
  PushStock(StockListNoticeStock("A0005", 1000));
  EXPECT_EQ(list->GetRowCount(), 5);
}

TEST_F(StockListNoticeListFixture, StockListNoticeArmedTimerPollsTheStoreWhileVisible) {
  list->SetDataType(0, 2, 0);
  PushStock(StockListNoticeStock("A0001", 1000));
  Platform::AdvanceClockAndPump(clock, 10);
  PushStock(StockListNoticeStock("A0002", 1000));  // arms the timer
  Platform::AdvanceClockAndPump(clock, 200);
  ASSERT_EQ(list->GetRowCount(), 2);
  // An item the list hears nothing about shows at the next poll.
  KorvixOTR::UnRegisterOTRTrigger(list->GetSafeHwnd());
  PushStock(StockListNoticeStock("A0003", 1000));
  EXPECT_EQ(list->GetRowCount(), 2);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(list->GetRowCount(), 3);
  // Hidden, the list does not poll.
  list->ShowWindow(SW_HIDE);
  PushStock(StockListNoticeStock("A0004", 1000));
  Platform::AdvanceClockAndPump(clock, 400);
  EXPECT_EQ(list->GetRowCount(), 3);
  list->ShowWindow(SW_SHOW);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(list->GetRowCount(), 4);
}

TEST_F(StockListNoticeListFixture, StockListNoticeListAtItsEndFollowsNewNotices) {
  list->MoveWindow(0, 0, 880, 140);
  list->SetDataType(0, 2, 0);
  for (int i = 0; i < 12; ++i) {
    PushStock(StockListNoticeStock("A00" + std::to_string(10 + i), 1000));
    Platform::AdvanceClockAndPump(clock, 150);
  }
  ASSERT_EQ(list->GetRowCount(), 12);
  ASSERT_LT(list->GetPerPageRowCount(), 12);
  EXPECT_EQ(list->GetDMCurrentSelectItemNo(), 11);
  // Paged back to the top, the list keeps its place.
  list->SetDMCurrentSelectItemNo(0);
  PushStock(StockListNoticeStock("A0030", 1000));
  EXPECT_EQ(list->GetRowCount(), 13);
  EXPECT_EQ(list->GetDMCurrentSelectItemNo(), 0);
}

TEST_F(StockListNoticeListFixture, StockListNoticeLogoutEmptiesTheList) {
  list->SetDataType(0, 2, 0);
  PushStock(StockListNoticeStock("A0001", 1000));
  ASSERT_EQ(list->GetRowCount(), 1);
  noticePanel.counts.clear();
  comm->GetDM()->Logout();
  list->SendMessage(WM_KORVIX_OTR_STATE, 0, 0);
  EXPECT_EQ(list->GetRowCount(), 0);
  EXPECT_EQ(list->GetDMTotalItemCount(), 0);
  ASSERT_EQ(noticePanel.counts.size(), 1u);
  EXPECT_EQ(noticePanel.counts[0].first, 0u);
}

// The list reads on where it stopped only while the store merely grew: a store emptied and filled
// again past the old count between two rebuilds is read from its start.
TEST_F(StockListNoticeListFixture, StockListNoticeRefilledStoreIsReadAgain) {
  list->SetDataType(0, 2, 0);
  PushStock(StockListNoticeStock("A0001", 1000));
  Platform::AdvanceClockAndPump(clock, 150);
  PushStock(StockListNoticeStock("A0002", 1000));
  ASSERT_EQ(OrderNumbers(), (std::vector<std::string>{"A0001", "A0002"}));
  KorvixOTR::UnRegisterOTRTrigger(list->GetSafeHwnd());
  Platform::AdvanceClockAndPump(clock, 150);
  PushStock(StockListNoticeStock("A0003", 1000));
  list->UpdateWarnStockOD();
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"A0001", "A0002", "A0003"}));
  CKorvixOTRBank::Instance()->clear();
  for (const char* no : {"B0001", "B0002", "B0003", "B0004"}) {
    Platform::AdvanceClockAndPump(clock, 10);
    PushStock(StockListNoticeStock(no, 1000));
  }
  list->UpdateWarnStockOD();
  EXPECT_EQ(OrderNumbers(), (std::vector<std::string>{"B0001", "B0002", "B0003", "B0004"}));
}

// A list destroyed while a burst waits leaves no timer and no registration behind.
TEST_F(StockListNoticeListFixture, StockListNoticeDestroyedWhileABurstWaits) {
  list->SetDataType(0, 2, 0);
  PushStock(StockListNoticeStock("A0001", 1000));
  Platform::AdvanceClockAndPump(clock, 10);
  PushStock(StockListNoticeStock("A0002", 1000));  // waits on the timer
  noticePanel.counts.clear();
  list->DestroyWindow();
  Platform::AdvanceClockAndPump(clock, 600);
  PushStock(StockListNoticeStock("A0003", 1000));
  Platform::AdvanceClockAndPump(clock, 600);
  EXPECT_TRUE(noticePanel.counts.empty());
  EXPECT_EQ(list->GetRowCount(), 1);
}

// ---- the ticker lists ---------------------------------------------------------------------------

class StockListSimpleFixture : public StockListNoticeFixture {
 protected:
  void TearDown() override {
    if (stock && stock->GetSafeHwnd()) stock->DestroyWindow();
    if (sub && sub->GetSafeHwnd()) sub->DestroyWindow();
    stock.reset();
    sub.reset();
    VeskConfig::CGlobalSettingTestLoader::SetOTREnableOrderDisplay(FALSE);
    VeskConfig::CGlobalSettingTestLoader::SetIsQVStyle(FALSE);
    StockListNoticeFixture::TearDown();
  }
  void MakeStock(int height = 300) {
    stock = std::make_unique<CKorvixOTRSimpleWSR>();
    ASSERT_TRUE(stock->Create(CRect(0, 0, 600, height), &noticePanel, static_cast<UINT>(-1)));
    stock->SetDataType(1);
  }
  // Resizes a ticker until it fits `rows` rows.
  static bool FitRows(COTRSimpleNoticeList& list, int rows) {
    for (int h = 20; h < 2000; h += 2) {
      list.MoveWindow(0, 0, 600, h);
      if (list.GetRowsFit() == rows) return true;
    }
    return false;
  }
  static std::vector<std::string> Shown(COTRSimpleNoticeList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetShownCount(); ++i) out.push_back(list.GetShownRow(i).orderNo.GetString());
    return out;
  }

  std::unique_ptr<CKorvixOTRSimpleWSR> stock;
  std::unique_ptr<CKorvixOTRSimpleSBWSR> sub;
};

TEST_F(StockListSimpleFixture, StockListSimpleOrderDisplaySwitch) {
  struct Case {
    BOOL orders;
    std::vector<std::string> shown;
    bool termsColumn;
  } cases[] = {{FALSE, {"A0002"}, false}, {TRUE, {"A0001", "A0002"}, true}};
  PushStock(StockListNoticeStock("A0001", 1000));
  PushStock(StockListNoticeStock("A0002", 1000, 'B', 'T'));
  for (const Case& c : cases) {
    VeskConfig::CGlobalSettingTestLoader::SetOTREnableOrderDisplay(c.orders);
    MakeStock();
    EXPECT_EQ(Shown(*stock), c.shown) << c.orders;
    EXPECT_EQ(HeaderColumn(*stock, "條") >= 0, c.termsColumn) << c.orders;
    stock->DestroyWindow();
  }
}

TEST_F(StockListSimpleFixture, StockListSimpleShowsTheNewestThatFitAtMostTen) {
  MakeStock();
  for (int i = 0; i < 12; ++i) {
    PushStock(StockListNoticeStock("A00" + std::to_string(10 + i), 1000, 'B', 'T'));
    Platform::AdvanceClockAndPump(clock, 60);
  }
  ASSERT_TRUE(FitRows(*stock, 3));
  EXPECT_EQ(Shown(*stock), (std::vector<std::string>{"A0019", "A0020", "A0021"}));
  EXPECT_EQ(stock->GetItemCount(), 3);
  ASSERT_TRUE(FitRows(*stock, 6));  // no new notice
  EXPECT_EQ(Shown(*stock), (std::vector<std::string>{"A0016", "A0017", "A0018", "A0019", "A0020", "A0021"}));
  stock->MoveWindow(0, 0, 600, 1900);
  EXPECT_EQ(stock->GetRowsFit(), 10);
  EXPECT_EQ(stock->GetShownCount(), 10);
  EXPECT_EQ(stock->GetSourceCount(), 11);
  EXPECT_EQ(stock->GetShownRow(9).orderNo, "A0021");
}

TEST_F(StockListSimpleFixture, StockListSimpleBurstIsServedOnceAfterItsLastNotice) {
  MakeStock();
  PushStock(StockListNoticeStock("A0001", 1000, 'B', 'T'));  // handled at once
  ASSERT_EQ(stock->GetShownCount(), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  PushStock(StockListNoticeStock("A0002", 1000, 'B', 'T'));
  Platform::AdvanceClockAndPump(clock, 20);
  PushStock(StockListNoticeStock("A0003", 1000, 'B', 'T'));
  Platform::AdvanceClockAndPump(clock, 99);
  EXPECT_EQ(stock->GetShownCount(), 1);
  Platform::AdvanceClockAndPump(clock, 1);  // 100 ms after the third
  EXPECT_EQ(stock->GetShownCount(), 3);
}

TEST_F(StockListSimpleFixture, StockListSimpleSideWords) {
  VeskConfig::CGlobalSettingTestLoader::SetOTREnableOrderDisplay(TRUE);
  MakeStock(600);
  SStockLine odd = StockListNoticeStock("A0001", 500);
  odd.tradeKind = '2';
  SStockLine margin = StockListNoticeStock("A0002", 1000);
  margin.credit = '1';
  SStockLine shortSale = StockListNoticeStock("A0003", 1000, 'S');
  shortSale.credit = '2';
  SStockLine cash = StockListNoticeStock("A0004", 1000, 'S');
  for (const SStockLine& l : {odd, margin, shortSale, cash}) {
    PushStock(l);
    Platform::AdvanceClockAndPump(clock, 60);
  }
  PushFuture(StockListNoticeFuture("F0001", 'O', 17500, '2', '1', 'S'));
  Platform::AdvanceClockAndPump(clock, 60);
  PushFuture(StockListNoticeFuture("F0002", 'T', 17500, '2', '7', 'B'));
  Platform::AdvanceClockAndPump(clock, 60);
  ASSERT_EQ(stock->GetShownCount(), 6);
  const int side = HeaderColumn(*stock, "買賣");
  const char* words[] = {"零買", "資買", "券賣", "普賣", "平賣", "買進"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::string(stock->CellText(i, side).GetString()), words[i]) << i;
  EXPECT_EQ(std::string(stock->CellText(0, HeaderColumn(*stock, "張/口")).Trim().GetString()), "500");
}

TEST_F(StockListSimpleFixture, StockListSimpleStyleModeColoursWholeRows) {
  VeskConfig::CGlobalSettingTestLoader::SetOTREnableOrderDisplay(TRUE);
  VeskConfig::CGlobalSettingTestLoader::SetIsQVStyle(TRUE);
  MakeStock();
  PushStock(StockListNoticeStock("A0001", 1000));
  ASSERT_EQ(stock->GetShownCount(), 1);
  for (int column = 0; column < stock->GetHeaderCtrl()->GetItemCount(); ++column) {
    const SSimpleWSRCellStyle s = stock->CellStyle(0, column);
    EXPECT_EQ(s.crText, Palette(64)) << column;
    EXPECT_EQ(s.crBack, Palette(65)) << column;
  }
}

TEST_F(StockListSimpleFixture, StockListSimpleSubBrokeragePollsEverySecondHiddenOrNot) {
  sub = std::make_unique<CKorvixOTRSimpleSBWSR>();
  ASSERT_TRUE(sub->Create(CRect(0, 0, 600, 300), &noticePanel, static_cast<UINT>(-1)));
  sub->SetDataType(1);
  sub->ShowWindow(SW_HIDE);
  PushSub(StockListNoticeSub("S0001"));
  PushStock(StockListNoticeStock("A0001", 1000, 'B', 'T'));  // not its kind
  EXPECT_EQ(sub->GetShownCount(), 0);
  Platform::AdvanceClockAndPump(clock, 999);
  EXPECT_EQ(sub->GetShownCount(), 0);
  Platform::AdvanceClockAndPump(clock, 1);
  ASSERT_EQ(sub->GetShownCount(), 1);
  EXPECT_EQ(sub->GetShownRow(0).orderNo, "S0001");
  EXPECT_EQ(std::string(sub->CellText(0, HeaderColumn(*sub, "買賣")).GetString()), "買");
  // Destroyed, it polls no more.
  sub->DestroyWindow();
  PushSub(StockListNoticeSub("S0002"));
  Platform::AdvanceClockAndPump(clock, 2000);
  EXPECT_EQ(sub->GetShownCount(), 1);
}

TEST_F(StockListSimpleFixture, StockListSimpleDestroyedWhileABurstWaits) {
  MakeStock();
  PushStock(StockListNoticeStock("A0001", 1000, 'B', 'T'));
  Platform::AdvanceClockAndPump(clock, 10);
  PushStock(StockListNoticeStock("A0002", 1000, 'B', 'T'));  // waits on the timer
  stock->DestroyWindow();
  Platform::AdvanceClockAndPump(clock, 300);
  PushStock(StockListNoticeStock("A0003", 1000, 'B', 'T'));
  Platform::AdvanceClockAndPump(clock, 300);
  EXPECT_EQ(stock->GetShownCount(), 1);
}

// The font is fitted to the narrowest column that holds a caption as long as "委託書號": every view of
// the list, wide and narrow, at the width the notice page gives it on a small screen and a wide one,
// draws its captions whole.
TEST_F(StockListNoticeListFixture, StockListNoticeHeaderCaptionsFitTheirColumns) {
  struct View {
    int kind, narrow;
  } views[] = {{0, 0}, {0, 1}, {3, 0}, {3, 1}, {1, 0}, {1, 1}};
  for (int width : {999, 1255}) {
    noticePanel.MoveWindow(0, 0, width, 700);  // the notice page's width, all of it the list's
    list->MoveWindow(0, 0, width, 300);
    for (const View& v : views) {
      list->SetDataType(v.kind, 0, v.narrow);
      Platform::PumpUntilIdle();
      const HWND header = list->GetHeaderCtrl()->GetSafeHwnd();
      Platform::ResetRecording(header);
      const std::string lines = TestSupport::TextFitLinesWhile([&] {
        ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Platform::PumpUntilIdle();
      });
      EXPECT_EQ(lines, "") << "kind " << v.kind << " narrow " << v.narrow << " at " << width;
      EXPECT_FALSE(Platform::GetRecording(header).texts.empty());
    }
  }
}

}  // namespace

// ---- the strip's report boxes ---------------------------------------------------------------------

// The order-report box holds the notice list over its client area less a pixel, shows what the
// list shows, and hands the report link's state on: a notice held back by the burst rule is read
// at once. The sub-brokerage box holds its own list and leaves the state alone.
TEST_F(StockListSimpleFixture, StockListTickerBoxesHostTheirListsAndPassTheLinkStateOn) {
  CKorvixOTRDisplay box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &noticePanel, 2));
  CString text;
  box.GetWindowText(text);
  EXPECT_EQ(text, CString("回報機"));
  auto* list = dynamic_cast<CKorvixOTRSimpleWSR*>(box.GetList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDataType(), 1);
  CRect client, inner;
  box.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(598, 198));
  list->GetWindowRect(&inner);
  EXPECT_EQ(inner.Size(), CSize(597, 197));

  PushStock(StockListNoticeStock("A0001", 1000, 'B', 'T'));
  ASSERT_EQ(list->GetShownCount(), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  PushStock(StockListNoticeStock("A0002", 1000, 'B', 'T'));
  EXPECT_EQ(list->GetShownCount(), 1);
  EXPECT_EQ(box.SendMessage(WM_KORVIX_OTR_STATE, 1, 0), 1);
  EXPECT_EQ(Shown(*list), (std::vector<std::string>{"A0001", "A0002"}));

  CKorvixOTRSBDisplay subBox;
  ASSERT_TRUE(subBox.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &noticePanel, 3));
  subBox.GetWindowText(text);
  EXPECT_EQ(text, CString("複委託回報機"));
  auto* subList = dynamic_cast<CKorvixOTRSimpleSBWSR*>(subBox.GetList());
  ASSERT_NE(subList, nullptr);
  EXPECT_EQ(subBox.SendMessage(WM_KORVIX_OTR_STATE, 1, 0), 0);
  PushSub(StockListNoticeSub("S0001"));
  Platform::AdvanceClockAndPump(clock, 1000);
  ASSERT_EQ(subList->GetShownCount(), 1);
  EXPECT_EQ(subList->GetShownRow(0).orderNo, "S0001");
  subBox.DestroyWindow();
  EXPECT_EQ(subBox.GetList(), nullptr);
  box.DestroyWindow();
}
