// The broker-edition futures/options order list: rows of both record types, order times,
// order changes folded per order, done quantities, the sort-position step and copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CFOList_QV.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TFutureOT2;
using KorvixOTRProtocol::TOptionOT;

namespace {

TFutureOT QFut(char kind, const char* orderNo, char status, int qty, double price, const char* time) {
  TFutureOT r = AcctListTest::OrderRow<TFutureOT>(kind, orderNo, status, qty, price, time);
  AcctListTest::ContractLeg(r, "TXF", 'B', '0');
  return r;
}

TOptionOT QOpt(char kind, const char* orderNo, char status, int qty, double price, const char* time) {
  TOptionOT r = AcctListTest::OrderRow<TOptionOT>(kind, orderNo, status, qty, price, time);
  r.OrderPrice = price + 1;
  r.OptSymbol = "TXO22000L4";
  AcctListTest::ContractLeg(r, "TXO", 'S', '0');
  return r;
}

std::string BrokerRows(const CFOList_QV& list) {
  return AcctListTest::ShownRows(list, [](const TFutureOT2& r) {
    return std::string(1, r.ProductKind) + AcctListTest::OrderText(r) + " o" + std::string(r.OrderTime.view());
  });
}

class AcctListBrokerOrders : public AcctListTest::AcctListFixture {};

TEST_F(AcctListBrokerOrders, RecordSequences) {
  struct Case {
    const char* name;
    std::vector<TFutureOT> futures;
    std::vector<TOptionOT> options;
    int group, dataType, sort;
    std::string rows;
  };
  const std::vector<Case> cases = {
      {"a reduction folds into its order, a cancellation after it keeps the rest",
       {QFut('O', "A1", '1', 10, 100, "09:00"), QFut('O', "A1", '2', 3, 0, "09:01"),
        QFut('O', "A1", '3', 7, 0, "09:02")},
       {}, 0, 0, 0, "FOA13 7@100 d0 o09:02;"},
      {"a price change replaces quantity and price",
       {QFut('O', "A1", '1', 10, 100, "09:00"), QFut('O', "A1", '6', 8, 101, "09:01")}, {}, 0, 0, 0,
       "FOA16 8@101 d0 o09:01;"},
      {"done quantity bounded by the order; trades take their order's time",
       {QFut('O', "A1", '1', 5, 100, "09:00"), QFut('T', "A1", '1', 3, 100, "09:01"),
        QFut('T', "A1", '1', 5, 100, "09:02"), QFut('T', "B9", '1', 1, 100, "09:03")},
       {}, 2, 1, 0,
       "FOA11 5@100 d5 o09:00;FTA11 3@100 d0 o09:00;FTA11 5@100 d0 o09:00;FTB91 1@100 d1 o09:03;"},
      {"a cancellation takes its order's place with its own time and order time",
       {QFut('O', "A1", '1', 10, 100, "09:00"), QFut('O', "A1", '3', 0, 0, "09:05")}, {}, 0, 1, 0,
       "FOA13 10@100 d0 o09:05;"},
      {"futures and options together; an option order shows its order price",
       {QFut('O', "A1", '1', 1, 100, "09:00")}, {QOpt('O', "B1", '1', 2, 50, "09:01")}, 0, 1, 0,
       "FOA11 1@100 d0 o09:00;OOB11 2@51 d0 o09:01;"},
      {"subtotal row only for two or more trades",
       {QFut('T', "A1", '1', 2, 100, "09:00"), QFut('T', "B1", '1', 3, 105, "09:01"),
        QFut('T', "C1", '1', 1, 100, "09:02")},
       {}, 1, 2, -3, "FTA11 2@100 d2 o09:00;FTC11 1@100 d1 o09:02;FTB11 3@105 d3 o09:01;FZA11 6@102.5 d2 o09:02;"},
  };
  for (const Case& c : cases) {
    CFOList_QV list;
    list.SetALL(c.group, c.dataType, c.sort);
    list.fillFUT(c.futures.data(), static_cast<int>(c.futures.size()), CFOList_QV::FutureOT_All);
    list.fillOPT(c.options.data(), static_cast<int>(c.options.size()), CFOList_QV::FutureOT_All);
    EXPECT_EQ(BrokerRows(list), c.rows) << c.name;
  }
}

TEST_F(AcctListBrokerOrders, MenusFeesAndCopies) {
  WriteBasic("FSPEC.INI", "[FEE_TYPE]\nTXF=1\n[TXF]\nGuarantee=184000\nProcedure=50\nExchange=2\nContract=200\n");
  KorvixOTRFSpec::CKorvixOTRFSpecLoader::Reload();
  auto list = std::make_unique<CFOList_QV>();
  EXPECT_EQ(list->getCurrentMainMenuPos(), 2);
  EXPECT_EQ(list->getCurrentSubMenuPos(), 0);
  EXPECT_EQ(list->getCurrentSortMenuPos(), 4);
  EXPECT_EQ(list->movePriorSortMenuPos(), 2);
  EXPECT_EQ(list->movePriorSortMenuPos(), 3);
  EXPECT_EQ(list->movePriorSortMenuPos(), 2);
  // A two-leg trade keeps its first leg only and pays as one leg.
  TFutureOT spread = QFut('T', "A1", '1', 3, 8000.5, "09:00");
  spread.Symbol2 = "TXF";
  spread.Price2 = 9000;
  list->fillFUT(&spread, 1, CFOList_QV::FutureOT_All);
  EXPECT_EQ(list->getTotalFee(), 150);
  EXPECT_EQ(list->getTotalTax(), 96);
  EXPECT_EQ(list->getGuarantee(" TXF "), 184000);
  list->fillFUT(&spread, 1, CFOList_QV::FutureOT_Single);  // the type rule reads the record's second leg
  EXPECT_EQ(list->srcSize(), 1);

  CFOList_QV copy(*list);
  list->addFUT(QFut('T', "A2", '1', 1, 8000, "09:05"), CFOList_QV::FutureOT_All);  // the source stays usable
  EXPECT_EQ(list->getTotalFee(), 300 + 50);
  EXPECT_EQ(copy.getTotalFee(), 300);
  list.reset();
  copy.clear();
  EXPECT_EQ(copy.getTotalFee(), 0);
  EXPECT_EQ(copy.size(), 0);
}

}  // namespace
