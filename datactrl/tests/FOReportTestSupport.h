// The option and broker-edition futures/options reports' tests: an option order/trade line of the
// report host with the fields these reports read (price type 105, order price 106, quantity after a
// change 127, source 198), written from the host's option layout, over the futures reports' fixture.
#pragma once

#include <string>
#include <vector>

#include "FuturesReportTestSupport.h"

namespace FOReportTest {

struct SOptLine {
  std::string orderNo = "P0001";
  char kind = 'O';
  char status = '1';
  int qty = 2;
  double price = 120;       // a trade's price
  double orderPrice = 120;  // an order's price
  char priceType = '2';
  std::string optSymbol = "TXO17500A4";
  std::string product = "TXO";
  std::string month = "202401";
  char callPut = 'C';
  double strike = 17500;
  char side = 'B';
  char openClose = '0';
  int after = -1;
  std::string source = "W01";
  std::string time = "09:00:00";
  std::string account = "123456";
  // A second leg makes a combination.
  std::string product2;
  std::string month2 = "202401";
  char callPut2 = 'P';
  double strike2 = 0;
  char side2 = 'S';
  double price2 = 0;
};

inline std::string OptLine(const SOptLine& o) {
  using OTRTest::Put;
  std::string l = OTRTest::OptionLine("F001000", o.account, o.kind, o.orderNo, o.optSymbol, o.product, o.month,
                                      o.callPut, o.strike, o.side, o.price, o.qty, o.status, o.time);
  if (!o.product2.empty()) {
    Put(l, 73, o.product2 + std::string(7 - std::min<size_t>(7, o.product2.size()), ' '));
    Put(l, 80, o.month2);
    Put(l, 86, std::string(1, o.callPut2));
    Put(l, 87, OTRTest::Num(o.strike2, 8, 1));
    Put(l, 95, std::string(1, o.side2));
    Put(l, 96, OTRTest::Num(o.price2, 8, 2));
  }
  Put(l, 105, std::string(1, o.priceType));
  Put(l, 106, OTRTest::Num(o.orderPrice, 8, 2));
  Put(l, 118, std::string(1, o.openClose));
  Put(l, 127, OTRTest::Int(o.after < 0 ? o.qty : o.after, 4));
  Put(l, 198, o.source.substr(0, 3) + std::string(3 - std::min<size_t>(3, o.source.size()), ' '));
  return l;
}

class Fixture : public FuturesReportTest::Fixture {
 protected:
  std::vector<std::string> OptLines(const std::vector<SOptLine>& lines) {
    std::vector<std::string> out;
    for (const SOptLine& l : lines) out.push_back(OptLine(l));
    return out;
  }
  void PushOption(const SOptLine& line) { Push("RO", OptLine(line), 18); }
  // An option series as the reports look it up by its option symbol.
  CVeskCommodity* AddOption(const char* product, double strike, const char* month, char callPut, LONG dot = 1,
                            const char* currency = nullptr) {
    const CString symbol = KorvixOTRUtiTools::GetOptionSymbol(product, strike, month, callPut);
    CVeskCommodity* c = session.Add(eMarketTFO, symbol.GetString(), dot);
    if (c && currency) c->SetProperty(eCPCurrency, currency);
    return c;
  }
  // The data-library notice of a commodity's reference price (group 3, field 0).
  void Reference(CVeskCommodity* c, int32_t price) {
    ChangeOrderTest::QuoteRecord<VeskDataGroup::CCommonPassivatePriceVolumeData>(
        c, VeskDataGroup::eCommonPassivatePriceVolumeData)
        .RefPrice = price;
    ChangeOrderTest::Announce(c, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(0));
  }
};

}  // namespace FOReportTest
