// The futures order list over record sequences: distinct records, done quantities, closed
// orders, combining with subtotal rows, sort keys, currency filter, paging and fees.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CFOList.h"
#include "CommodityFuturesHelper.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRUtiTools.h"
#include "OTRTestSupport.h"

using KorvixOTRProtocol::TFutureOT;

namespace {

TFutureOT FRec(char kind, const char* orderNo, char status, int qty, double price, const char* time,
               const char* symbol = "TXF", char side = 'B', char openClose = '0') {
  TFutureOT r = AcctListTest::OrderRow<TFutureOT>(kind, orderNo, status, qty, price, time);
  r.BrokerId = "F001000";
  r.Account = "1234567";
  AcctListTest::ContractLeg(r, symbol, side, openClose);
  return r;
}

TFutureOT Change(const char* orderNo, char status, int num63, int num67, const char* time) {
  TFutureOT r = FRec('O', orderNo, status, 0, 0, time);
  r.Num63 = num63;
  r.Num67 = num67;
  return r;
}

std::string FutureRows(const CFOList& list) {
  return AcctListTest::ShownRows(
      list, [](const TFutureOT& r) { return AcctListTest::OrderText(r) + " r" + std::to_string(r.RunningQty); });
}

class AcctListFutureOrders : public AcctListTest::AcctListMarketFixture {
 protected:
  AcctListFutureOrders() : AcctListMarketFixture(true) {}
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    AddFuture("TXF", "");
    AddFuture("UDF", "USD");
  }
};

TEST_F(AcctListFutureOrders, RecordSequences) {
  struct Case {
    const char* name;
    std::vector<TFutureOT> records;
    int group, dataType, sort;
    std::string rows;
  };
  const std::vector<Case> cases = {
      {"done quantity from a change and a trade",
       {FRec('O', "A1", '1', 10, 100, "09:00"), Change("A1", '2', 6, 2, "09:01"), FRec('T', "A1", '1', 4, 100, "09:02")},
       0, 1, 0, "OA11 10@100 d8 r0;OA12 0@100 d0 r0;"},
      {"a cancelled order without trades is done",
       {FRec('O', "A1", '1', 10, 100, "09:00"), FRec('O', "A1", '3', 0, 0, "09:05")}, 0, 1, 0,
       "OA13 10@100 d10 r0;"},
      {"a cancellation after trades never shows a negative rest",
       {FRec('O', "A1", '1', 10, 100, "09:00"), FRec('T', "A1", '1', 4, 100, "09:01"),
        FRec('O', "A1", '3', 0, 0, "09:05")},
       0, 1, 0, "OA11 10@100 d10 r0;OA13 0@100 d0 r0;"},
      {"a closed order takes the place of its rows, with its own time and price",
       {FRec('O', "A1", '1', 10, 100, "09:00"), FRec('O', "A1", '3', 0, 99, "09:05")}, 2, 1, 3,
       "OA13 10@99 d10 r0;"},
      {"fills of one order at one price combine",
       {FRec('T', "A1", '1', 1, 100, "09:00"), FRec('T', "A1", '1', 2, 100, "09:01"),
        FRec('T', "A1", '1', 3, 101, "09:02")},
       1, 0, 0, "TA11 3@100 d0 r3;TA11 3@101 d0 r6;"},
      {"trades of one contract get a subtotal row",
       {FRec('T', "A1", '1', 2, 100, "09:00"), FRec('T', "B1", '1', 3, 105, "09:01"),
        FRec('T', "C1", '1', 1, 50, "09:02", "TXF", 'S')},
       1, 2, 0, "TA11 2@100 d0 r2;TB11 3@105 d0 r5;ZA11 5@103 d0 r10;TC11 1@50 d0 r1;"},
      {"key 3: at one time the order before the trade",
       {FRec('T', "B1", '1', 1, 100, "09:00"), FRec('O', "B1", '1', 1, 100, "09:00"),
        FRec('O', "A1", '1', 2, 100, "09:01")},
       2, 1, 3, "OB11 1@100 d1 r0;TB11 1@100 d0 r1;OA11 2@100 d0 r0;"},
      {"an unknown group shows nothing", {FRec('O', "A1", '1', 1, 100, "09:00")}, 5, 1, 0, ""},
  };
  for (const Case& c : cases) {
    CFOList list;
    list.SetALL(c.group, c.dataType, c.sort, 1);
    std::vector<TFutureOT> records = c.records;
    list.fill(records.data(), static_cast<int>(records.size()), CFOList::FutureOT_All);
    EXPECT_EQ(FutureRows(list), c.rows) << c.name;
  }
}

TEST_F(AcctListFutureOrders, SingleTradeSubtotalFollowsTheSetting) {
  CFOList list;
  list.SetALL(1, 2, 0, 1);
  std::vector<TFutureOT> records = {FRec('T', "A1", '1', 2, 100, "09:00")};
  list.fill(records.data(), 1, CFOList::FutureOT_All);
  EXPECT_EQ(FutureRows(list), "TA11 2@100 d0 r2;");
  VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(TRUE);
  list.SetFOGroup(1);
  EXPECT_EQ(FutureRows(list), "TA11 2@100 d0 r2;ZA11 2@100 d0 r4;");
}

TEST_F(AcctListFutureOrders, DistinctRecordsCurrencyAndTypes) {
  CFOList list;
  std::vector<TFutureOT> records = {FRec('O', "A1", '1', 1, 100, "09:00"), FRec('O', "B1", '1', 1, 100, "09:00", "UDF"),
                                    FRec('O', "C1", '1', 1, 100, "09:00", "ZZF")};
  records[2].Symbol2 = "ZZF";
  list.fill(records.data(), 3, CFOList::FutureOT_All);
  EXPECT_EQ(records[0].Currency, "台");
  EXPECT_EQ(records[1].Currency, "美");
  EXPECT_EQ(FutureRows(list), "OA11 1@100 d0 r0;");  // "台" hides the dollar and the unknown currency
  list.fill(records.data(), 3, CFOList::FutureOT_All);
  EXPECT_EQ(list.srcSize(), 3);  // the same records once
  TFutureOT again = records[0];
  again.Qty = 99;
  list.add(again, CFOList::FutureOT_All);
  EXPECT_EQ(list.getRecNo(0).Qty, 1);  // the first copy stays
  EXPECT_EQ(list.SetCurrentyType(3), 0);
  EXPECT_EQ(FutureRows(list), "OB11 1@100 d0 r0;");
  list.SetCurrentyType(0);
  EXPECT_EQ(list.size(), 3);
  EXPECT_THROW(list.getRecNo(3), std::out_of_range);

  CFOList spreads;
  spreads.SetCurrentyType(0);
  spreads.fill(records.data(), 3, CFOList::FutureOT_Spread);
  EXPECT_EQ(FutureRows(spreads), "OC11 1@100 d0 r0;");
  CFOList singles;
  singles.SetCurrentyType(0);
  singles.fill(records.data(), 3, CFOList::FutureOT_Single);
  EXPECT_EQ(singles.srcSize(), 2);

  EXPECT_EQ(list.moveNextMainMenuPos(), 0);  // from 2
  EXPECT_EQ(list.movePriorSubMenuPos(), 2);  // from 0
  EXPECT_EQ(list.movePriorMainMenuPos(), 2);
  EXPECT_EQ(list.moveNextSubMenuPos(), 0);
}

TEST_F(AcctListFutureOrders, Paging) {
  CFOList list;
  list.setOnePageCount(10);
  EXPECT_EQ(list.getPageFirstRecNo(0), -1);
  EXPECT_EQ(list.getCurrentPage(), -1);
  std::vector<TFutureOT> records;
  for (int i = 0; i < 25; ++i) {
    char no[8];
    std::snprintf(no, sizeof no, "N%02d", i);
    records.push_back(FRec('O', no, '1', 1, 100, "09:00"));
  }
  list.fill(records.data(), 25, CFOList::FutureOT_All);
  EXPECT_EQ(list.getPagesTotalCount(), 3);
  EXPECT_EQ(list.getPageFirstRecNo(-1), 20);
  EXPECT_EQ(list.getCurrentPage(), 2);
  EXPECT_EQ(list.getPageFirstRecNo(3), 0);
  EXPECT_EQ(list.movePriorPageCount(), 2);
  EXPECT_EQ(list.moveNextPageCount(), 0);
  EXPECT_EQ(list.moveLastPageCount(), 2);
  EXPECT_EQ(list.moveFirstPageCount(), 0);
  list.getPageFirstRecNo(1);
  list.fill(records.data(), 0, CFOList::FutureOT_All);  // re-shows what is held, from page 0
  EXPECT_EQ(list.getCurrentPage(), 0);
  EXPECT_EQ(list.size(), 25);
}

TEST_F(AcctListFutureOrders, DeletableOrders) {
  struct Case {
    const char* name;
    std::vector<TFutureOT> records;
    bool deletable;
  };
  const std::vector<Case> cases = {
      {"a lone entry", {FRec('O', "A1", '1', 2, 100, "09:00")}, true},
      {"a trade keeps it", {FRec('O', "A1", '1', 2, 100, "09:00"), FRec('T', "A1", '1', 1, 100, "09:01")}, false},
      {"a quantity change keeps it", {FRec('O', "A1", '1', 2, 100, "09:00"), Change("A1", '2', 2, 1, "09:01")}, false},
      {"a price change keeps it",
       {FRec('O', "A1", '1', 2, 100, "09:00"), FRec('O', "A1", '6', 2, 101, "09:01")},
       false},
      {"a cancellation does not",
       {FRec('O', "A1", '1', 2, 100, "09:00"), FRec('O', "A1", '3', 0, 0, "09:01")},
       true},
      {"another order's trade does not",
       {FRec('O', "A1", '1', 2, 100, "09:00"), FRec('T', "B1", '1', 1, 100, "09:01")},
       true},
  };
  for (const Case& c : cases) {
    CFOList list;
    std::vector<TFutureOT> records = c.records;
    list.fill(records.data(), static_cast<int>(records.size()), CFOList::FutureOT_All);
    EXPECT_EQ(list.DelRightful(FRec('O', "A1", '1', 2, 100, "09:00")), c.deletable) << c.name;
  }
}

TEST_F(AcctListFutureOrders, FeesAndCopies) {
  WriteBasic("FSPEC.INI", "[FEE_TYPE]\nTXF=1\n[TXF]\nGuarantee=184000\nProcedure=50\nExchange=2\nContract=200\n");
  KorvixOTRFSpec::CKorvixOTRFSpecLoader::Reload();
  auto list = std::make_unique<CFOList>();
  std::vector<TFutureOT> records = {FRec('T', "A1", '1', 3, 8000.5, "09:00"), FRec('O', "A1", '1', 3, 8000, "08:59")};
  list->fill(records.data(), 2, CFOList::FutureOT_All);
  EXPECT_EQ(list->getTotalFee(), 150);
  EXPECT_EQ(list->getTotalTax(), 96);
  EXPECT_EQ(list->getProcedure("TXF"), 50);
  EXPECT_EQ(list->getExchange("TXF"), 0);  // a rate below 1 truncates to 0
  EXPECT_EQ(list->getContract("TXF"), 200);
  EXPECT_EQ(list->getGuarantee(" TXF ", "NOSUCH", 2, 0, 0), 0);  // unknown commodity
  const CString txf = KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting("TXF"), "202412");
  EXPECT_EQ(list->getGuarantee(" TXF ", txf, 2, 22000, 0), 368000);  // the table's margin per contract
  CVeskCommodity* stockFuture = session.Add(eMarketFUT, "CDFL4", 2);
  ASSERT_NE(stockFuture, nullptr);
  stockFuture->SetProperty(eCPStockType, static_cast<LONG>(40));
  stockFuture->SetProperty(eCPTradeMargin, static_cast<LONG>(1350));
  stockFuture->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(20000000));
  // 1350 x 2 x 50000 x (20000000 / 10000) / 100
  EXPECT_EQ(list->getGuarantee("CDF", "CDFL4", 2, 50000, 2), 2700000000LL);
  CFOList copy(*list);
  list.reset();
  EXPECT_EQ(copy.getTotalFee(), 150);
  copy.add(FRec('T', "A2", '1', 1, 8000, "09:10"), CFOList::FutureOT_All);
  EXPECT_EQ(copy.getTotalFee(), 200);
  CFOList assigned;
  assigned = copy;
  copy.clear();
  EXPECT_EQ(copy.getTotalFee(), 0);
  EXPECT_EQ(assigned.getTotalFee(), 200);
}

}  // namespace
