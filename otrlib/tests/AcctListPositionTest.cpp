// Futures and options position lists over record sequences: the day's trades applied to the
// previous day's positions, currency and market-type filters, and the shown order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CFBList.h"
#include "CFOBList.h"
#include "CFutOptBList.h"
#include "CommodityFuturesHelper.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRUtiTools.h"

using namespace KorvixOTRProtocol;

namespace {

TFutureBalance Held(const char* symbol, const char* month, char side, int qty, const char* date = "20241204") {
  return {.Account = "1234567", .Symbol = symbol, .Month = month, .BSType = side, .Qty = qty, .Date = date};
}

TFutureOT Fut(const char* symbol, const char* month, char side, int qty, char openClose, const char* symbol2 = "",
              const char* month2 = "", char side2 = ' ', char kind = 'T') {
  return {.Account = "1234567", .RecKind = kind, .Symbol = symbol, .Month = month, .BSType = side, .Qty = qty,
          .OpenClose = openClose, .Text71 = "T71", .Symbol2 = symbol2, .Month2 = month2, .BSType2 = side2};
}

template <class Row>
std::string Line(const Row& r) {
  return std::string(r.Symbol.view()) + " " + std::string(r.Month.view()) + " " + std::string(1, r.BSType) + " " +
         std::to_string(r.Qty) + " " + std::string(r.Date.view());
}

template <class List>
std::string Shown(const List& list) {
  return AcctListTest::ShownRows(list, [](const auto& r) { return Line(r); });
}

class AcctListPositions : public AcctListTest::AcctListMarketFixture {
 protected:
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    // TXF trades in Taiwan dollars, UDF in US dollars (December 2024 contracts).
    AddFuture("TXF", "");
    AddFuture("UDF", "USD");
  }
};

TEST_F(AcctListPositions, FuturesPositionsPerTradeSequence) {
  struct Case {
    const char* name;
    std::vector<TFutureBalance> held;
    std::vector<TFutureOT> trades;
    std::string shown;
  };
  // Shown by futures identifier: the month letter orders January ("A") ahead of December ("L").
  const std::vector<Case> cases = {
      {"closing the whole position removes it", {Held("TXF", "202412", 'B', 2)}, {Fut("TXF", "202412", 'S', 2, '1')},
       ""},
      {"a closing buy without a position opens a negative short", {}, {Fut("TXF", "202412", 'B', 3, '1')},
       "TXF 202412 S -3 20241205;"},
      {"an unknown open/close flag opens nothing", {}, {Fut("TXF", "202412", 'B', 3, '9')}, ""},
      {"an order changes nothing", {Held("TXF", "202412", 'B', 2)}, {Fut("TXF", "202412", 'S', 2, '1', "", "", ' ', 'O')},
       "TXF 202412 B 2 20241204;"},
      {"calendar spread: first leg held, second leg appended",
       {Held("TXF", "202412", 'B', 5)},
       {Fut("TXF", "202412", 'B', 2, '0', "TXF", "202501", 'S')},
       "TXF 202501 S 2 20241205;TXF 202412 B 7 20241205;"},
      {"calendar spread: both legs held, the second shrinks",
       {Held("TXF", "202412", 'B', 5), Held("TXF", "202501", 'B', 4)},
       {Fut("TXF", "202412", 'B', 2, '0', "TXF", "202501", 'S')},
       "TXF 202501 B 2 20241205;TXF 202412 B 7 20241205;"},
      {"a spread matching no position opens only its first leg", {},
       {Fut("TXF", "202412", 'B', 2, '0', "TXF", "202501", 'S')}, "TXF 202412 B 2 20241205;"},
      {"trades pushed twice apply twice", {Held("TXF", "202412", 'S', 5)},
       {Fut("TXF", "202412", 'S', 1, '0'), Fut("TXF", "202412", 'S', 1, '0')}, "TXF 202412 S 7 20241205;"},
  };
  for (const Case& c : cases) {
    CFBList list;
    list.Fill(c.held.data(), static_cast<int>(c.held.size()));
    std::vector<TFutureOT> trades = c.trades;
    list.Fill(trades.data(), static_cast<int>(trades.size()));
    EXPECT_EQ(Shown(list), c.shown) << c.name;
    for (const TFutureOT& t : trades) EXPECT_EQ(t.Currency, "台") << c.name;
  }
}

TEST_F(AcctListPositions, FuturesFilterSortAndDate) {
  CFBList list;
  std::vector<TFutureBalance> held = {Held("UDF", "202412", 'B', 1, "20241201"), Held("TXF", "202412", 'S', 2, "20241203")};
  list.Fill(held.data(), 2);
  list.Fill(held.data(), 2);  // balances replace, they do not add up
  EXPECT_EQ(list.srcsize(), 2);
  EXPECT_EQ(list.GetSRCRecNo(0).Currency, "美");
  EXPECT_EQ(Shown(list), "TXF 202412 S 2 20241203;UDF 202412 B 1 20241201;");
  EXPECT_EQ(list.SetSortType(1, 0), 1);
  EXPECT_EQ(Shown(list), "UDF 202412 B 1 20241201;TXF 202412 S 2 20241203;");
  EXPECT_EQ(list.SetSortType(2, 1), 1);  // refused: filter unchanged
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(list.SetCurrentyType(3), 0);
  EXPECT_EQ(Shown(list), "UDF 202412 B 1 20241201;");
  EXPECT_THROW(list.GetRecNo(1), std::out_of_range);
  EXPECT_THROW(list.GetSRCRecNo(2), std::out_of_range);

  // The date of a change is the list's own day, taken when it was made, not the day of the change.
  clock->Advance(86400000);
  TFutureOT t = Fut("UDF", "202412", 'B', 1, '0');
  list.Add(t);
  list.FillData();
  EXPECT_EQ(Shown(list), "UDF 202412 B 2 20241205;");
}

TOptionBalance OptHeld(const char* optSymbol, char side, int qty, const char* symbol2 = "", char side2 = ' ') {
  return {.OptSymbol = optSymbol, .Symbol = "TXO", .Month = "202412", .CallPut = 'C', .Strike = 22000, .BSType = side,
          .Symbol2 = symbol2, .BSType2 = side2, .Qty = qty, .Date = "20241204"};
}

TOptionOT Opt(const char* optSymbol, char side, int qty, char openClose, const char* symbol2 = "", char side2 = ' ') {
  return {.RecKind = 'T', .OptSymbol = optSymbol, .Symbol = "TXO", .Month = "202412", .CallPut = 'C', .Strike = 22000,
          .BSType = side, .Symbol2 = symbol2, .BSType2 = side2, .Qty = qty, .OpenClose = openClose};
}

std::string OptShown(const std::vector<TFOBalance>& rows) {
  std::string out;
  for (const TFOBalance& r : rows)
    out += std::string(r.OptSymbol.view()) + " " + std::string(1, r.Kind) + std::to_string(r.MarketType) + " " +
           std::string(1, r.BSType) + std::string(1, r.BSType2) + " " + std::to_string(r.Qty) + ";";
  return out;
}

template <class List>
std::vector<TFOBalance> All(const List& list) {
  std::vector<TFOBalance> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.GetRecNo(i));
  return out;
}

// A list made before midnight (the night session) writes its own day into every futures position
// a trade makes or changes after midnight, in each of the three lists; option trades take the day
// they are applied; a list made after midnight has the new day.
TEST_F(AcctListPositions, FuturesPositionsKeepTheListsDayAcrossMidnight) {
  clock->Advance((13 * 60 + 59) * 60000);  // 23:59 in Taipei
  CFBList futures;
  CFOBList combined;
  CFutOptBList byMarket;
  std::vector<TFutureBalance> held = {Held("TXF", "202412", 'B', 5, "20241204")};
  futures.Fill(held.data(), 1);
  combined.FillFUT(held.data(), 1);
  byMarket.FillFut(held.data(), 1);
  byMarket.FillOpt(static_cast<const TOptionBalance*>(nullptr), 0);
  clock->Advance(2 * 60000);  // 00:01 the next day
  const TFutureOT trades[] = {Fut("TXF", "202412", 'B', 1, '0'),                    // changes the held one
                              Fut("TXF", "202412", 'S', 2, '0', "TXF", "202501", 'B'),  // spread: new second leg
                              Fut("MTX", "202412", 'S', 1, '0')};                   // opens a new one
  for (const TFutureOT& t : trades) {
    futures.Add(t);
    combined.AddFUT(t);
    byMarket.AddFut(t);
  }
  futures.FillData();
  combined.FillData();
  byMarket.FillData();
  const auto dates = [](const auto& list) {
    std::string out;
    for (int i = 0; i < list.srcsize(); ++i)
      out += std::string(list.GetSRCRecNo(i).Symbol.view()) + " " + std::string(list.GetSRCRecNo(i).Month.view()) +
             " " + std::string(list.GetSRCRecNo(i).Date.view()) + ";";
    return out;
  };
  const std::string made = "TXF 202412 20241205;TXF 202501 20241205;MTX 202412 20241205;";
  EXPECT_EQ(dates(futures), made);
  EXPECT_EQ(dates(combined), made);
  EXPECT_EQ(dates(byMarket), made);

  combined.AddOPT(Opt("TXO22000L4", 'B', 1, '0'));
  byMarket.AddOpt(Opt("TXO22000L4", 'B', 1, '0'));
  EXPECT_EQ(combined.GetSRCRecNo(combined.srcsize() - 1).Date, "20241206") << "an option trade's own day";
  EXPECT_EQ(byMarket.GetSRCRecNo(byMarket.srcsize() - 1).Date, "20241206");

  CFBList madeAfter;
  madeAfter.Add(Fut("TXF", "202412", 'B', 1, '0'));
  madeAfter.FillData();
  EXPECT_EQ(Shown(madeAfter), "TXF 202412 B 1 20241206;");
}

TEST_F(AcctListPositions, CombinedListKeepsFuturesAndOptionsApart) {
  struct Case {
    const char* name;
    std::vector<TFutureBalance> futures;
    std::vector<TOptionBalance> options;
    std::vector<TFutureOT> futureTrades;
    std::vector<TOptionOT> optionTrades;
    std::string shown;
  };
  TOptionBalance txoLikeFuture = OptHeld("TXO22000L4", 'B', 1);
  txoLikeFuture.Symbol = "TXF";
  const std::vector<Case> cases = {
      {"a spread against options only opens its first leg as futures", {}, {OptHeld("TXO22000L4", 'B', 1)},
       {Fut("TXF", "202412", 'B', 2, '0', "TXF", "202501", 'S')}, {},
       " F-1 B  2;TXO22000L4 O-1 B  1;"},
      {"a futures trade never touches an options row", {}, {txoLikeFuture}, {Fut("TXF", "202412", 'S', 1, '0')}, {},
       " F-1 S  1;TXO22000L4 O-1 B  1;"},
      {"an option trade closing the whole row removes it", {}, {OptHeld("TXO22000L4", 'B', 3)}, {},
       {Opt(" TXO22000L4 ", 'S', 3, '1')}, ""},
      {"an option trade without a row opens one", {}, {}, {}, {Opt("TXO22000X4", 'S', 2, '1')},
       "TXO22000X4 O-1 B  -2;"},
      {"balances become rows of their kind", {Held("TXF", "202412", 'B', 4)}, {OptHeld("TXO22000L4", 'S', 1)}, {}, {},
       " F-1 B  4;TXO22000L4 O-1 S  1;"},
  };
  for (const Case& c : cases) {
    CFOBList list;
    list.FillFUT(c.futures.data(), static_cast<int>(c.futures.size()));
    list.FillOPT(c.options.data(), static_cast<int>(c.options.size()));
    std::vector<TFutureOT> ft = c.futureTrades;
    list.FillFUT(ft.data(), static_cast<int>(ft.size()));
    std::vector<TOptionOT> ot = c.optionTrades;
    list.FillOPT(ot.data(), static_cast<int>(ot.size()));
    EXPECT_EQ(OptShown(All(list)), c.shown) << c.name;
  }
}

TEST_F(AcctListPositions, CombinedListCurrencyFilter) {
  CFOBList list;
  std::vector<TFutureBalance> held = {Held("TXF", "202412", 'B', 1), Held("UDF", "202412", 'B', 2),
                                      Held("ZZF", "202412", 'B', 3)};
  list.FillFUT(held.data(), 3);
  list.FillFUT(held.data(), 3);  // balances add up in this list
  EXPECT_EQ(list.srcsize(), 6);
  EXPECT_EQ(list.SetSortType(0, 1), 0);  // "台" shows the empty currency too
  EXPECT_EQ(list.size(), 4);
  list.SetCurrentyType(3);
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(list.GetRecNo(0).Currency, "美");
  EXPECT_EQ(list.GetRecNo(0).Kind, 'F');
}

// The six-character text a row carries: a futures balance's, or the trade's that opened the row.
TEST_F(AcctListPositions, CombinedListCarriesTheRowText) {
  CFOBList list;
  TFutureBalance held = Held("TXF", "202412", 'B', 1);
  held.Text44 = "BAL44";
  list.FillFUT(&held, 1);
  std::vector<TFutureOT> trades = {Fut("UDF", "202412", 'S', 2, '0')};
  list.FillFUT(trades.data(), 1);
  list.SetCurrentyType(0);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.GetRecNo(0).Text99, "BAL44");
  EXPECT_EQ(list.GetRecNo(1).Symbol, "UDF");
  EXPECT_EQ(list.GetRecNo(1).Text99, "T71");
}

TEST_F(AcctListPositions, MarketTypeListFuturesMatchAndSingleOptionFilter) {
  auto rows = [](const CFutOptBList& list) {
    std::string out;
    for (const TFOBalance& r : All(list))
      out += std::string(r.OptSymbol.view()) + " " + std::to_string(r.MarketType) + " " + std::to_string(r.Qty) + ";";
    return out;
  };
  CFutOptBList list;
  list.SetCurrentyType(0);
  std::vector<TFutureBalance> held = {Held("TXF", "202412", 'B', 2)};
  list.FillFut(held.data(), 1);
  // A separator after the first character and no second leg: no market type; it names the
  // product and month of a future, so a single-leg futures trade moves it and makes it a future.
  TOptionBalance noType = OptHeld("TXO/X", 'B', 1);
  noType.Symbol = "UDF";
  std::vector<TOptionBalance> options = {OptHeld("TXO23000L4", 'S', 1), noType, OptHeld("TXO22000L4", 'B', 3)};
  list.FillOpt(options.data(), 3);
  list.SetMarketType(2);
  EXPECT_EQ(rows(list), "TXO22000L4 2 3;TXO23000L4 2 1;");
  list.AddFut(Fut("UDF", "202412", 'B', 1, '0'));
  list.SetMarketType(1);
  const std::string future = std::string(KorvixOTRUtiTools::GetFutureID("TXF", "202412").view());
  EXPECT_EQ(rows(list), future + " 1 2;TXO/X 1 2;");
}

TEST_F(AcctListPositions, MarketTypeListPerTradeSequence) {
  struct Case {
    const char* name;
    std::vector<TOptionBalance> options;
    std::vector<TOptionOT> trades;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"market types of balances",
       {OptHeld("TXO22000L4", 'B', 1), OptHeld("TXO/TXO", 'B', 1, "TXO", 'S'), OptHeld("TXO/X", 'B', 1),
        OptHeld("-TXO", 'S', 1, "TXO", 'B')},
       {},
       "-TXO -1 SB 1;TXO/X -1 B  1;TXO22000L4 2 B  1;TXO/TXO 4 BS 1;"},
      {"closing S,B against a held B,S shrinks it", {OptHeld("TXO/TXO", 'B', 3, "TXO", 'S')},
       {Opt("TXO/TXO", 'S', 1, '1', "TXO", 'B')}, "TXO/TXO 4 BS 2;"},
      {"closing S,B against a held B,B is passed over", {OptHeld("TXO/TXO", 'B', 3, "TXO", 'B')},
       {Opt("TXO/TXO", 'S', 1, '1', "TXO", 'B')}, "TXO/TXO 4 BB 3;TXO/TXO 4 SB -1;"},
      {"opening B,S against a held S,B opens a new row", {OptHeld("TXO/TXO", 'S', 3, "TXO", 'B')},
       {Opt("TXO/TXO", 'B', 2, '0', "TXO", 'S')}, "TXO/TXO 4 BS 2;TXO/TXO 4 SB 3;"},
      {"a single option matches its exact symbol", {OptHeld("TXO22000L4", 'B', 3)},
       {Opt("TXO22000L4", 'B', 2, '0'), Opt("TXO22000L4 ", 'S', 1, '0')}, "TXO22000L4 2 B  5;TXO22000L4  2 S  1;"},
  };
  for (const Case& c : cases) {
    CFutOptBList list;
    list.SetCurrentyType(0);
    list.FillFut(static_cast<const TFutureBalance*>(nullptr), 0);
    list.FillOpt(c.options.data(), static_cast<int>(c.options.size()));
    std::vector<TOptionOT> trades = c.trades;
    list.FillOpt(trades.data(), static_cast<int>(trades.size()));
    std::string out;
    for (const TFOBalance& r : All(list))
      out += std::string(r.OptSymbol.view()) + " " + std::to_string(r.MarketType) + " " + std::string(1, r.BSType) +
             std::string(1, r.BSType2) + " " + std::to_string(r.Qty) + ";";
    EXPECT_EQ(out, c.shown) << c.name;
  }
}

TEST_F(AcctListPositions, MarketTypeListFuturesAndFilters) {
  CFutOptBList list;
  std::vector<TFutureBalance> held = {Held("TXF", "202412", 'B', 2), Held("UDF", "202412", 'B', 1)};
  list.FillFut(held.data(), 2);
  EXPECT_EQ(list.size(), 0);  // futures alone do not show
  list.SetMarketType(3);
  EXPECT_EQ(list.size(), 0);
  std::vector<TFutureOT> trades = {Fut("TXF", "202412", 'B', 1, '0', "TXF", "202501", 'S'),
                                   Fut("TXF", "202412", 'B', 1, '0')};
  list.FillFut(trades.data(), 2);
  list.FillOpt(static_cast<TOptionBalance*>(nullptr), 0);
  // Spread leg appended as market type 3; the "台" filter (the first one) hides the dollar future.
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(list.GetRecNo(0).Symbol, "TXF");
  EXPECT_EQ(list.GetRecNo(0).Month, "202501");
  list.SetMarketType(0);
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(list.GetRecNo(0).Qty, 4);  // the held TXF took both first legs
  EXPECT_EQ(list.GetRecNo(0).MarketType, 1);
  list.SetMarketType(7);  // ignored
  EXPECT_EQ(list.size(), 2);
  list.SetSortType(3, 0, 0);  // ignored
  EXPECT_EQ(list.size(), 2);
  list.SetSortType(0, 0, 1);
  EXPECT_EQ(list.size(), 2);  // both futures, every currency
}

}  // namespace
