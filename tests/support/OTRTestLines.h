// Report lines for the tests, written column by column from the host's layouts.
#pragma once

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace OTRTest {

// Writes `text` at `column` of `line`, growing it with blanks.
inline void Put(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

// A line of blanks with each text written at its column, in order.
inline std::string Pieces(std::initializer_list<std::pair<size_t, std::string>> pieces) {
  std::string line;
  for (const auto& [column, text] : pieces) Put(line, column, text);
  return line;
}

// A stock order/trade line (prefix excluded) for broker/account with the given kind and order.
inline std::string StockLine(const std::string& broker, const std::string& account, char recKind,
                             const std::string& orderNo, char side = 'B', const std::string& price = "   100.50",
                             const std::string& subAccount = "") {
  std::string l;
  Put(l, 0, broker);
  Put(l, 7, account);
  Put(l, 13, "5");
  Put(l, 14, std::string(1, recKind));
  Put(l, 15, "1");
  Put(l, 16, orderNo);
  Put(l, 24, "2330  ");
  Put(l, 30, "0");
  Put(l, 31, std::string(1, side));
  Put(l, 32, "0001000");
  Put(l, 39, "0000500");
  Put(l, 46, price);
  Put(l, 56, "      50250.00");
  Put(l, 72, "TEXT7201");
  Put(l, 80, "X");
  Put(l, 81, "TEXT81ABC");  // runs into column 88
  Put(l, 88, "C09301234567");
  Put(l, 100, "T100AB");
  Put(l, 106, "0");
  Put(l, 107, "0000001");
  Put(l, 114, "0000002");
  Put(l, 121, "N");
  Put(l, 122, subAccount.empty() ? std::string(10, ' ') : subAccount);
  Put(l, 132, "0");
  Put(l, 133, "2");
  Put(l, 134, " ");
  Put(l, 135, " 0031");
  return l;
}

// A number right-aligned in `width` columns with `decimals` places ("   100.50").
inline std::string Num(double value, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof(text), "%*.*f", width, decimals, value);
  return text;
}

// An integer zero-filled to `width` columns ("0001000").
inline std::string Int(int value, int width) {
  char text[32];
  std::snprintf(text, sizeof(text), "%0*d", width, value);
  return text;
}

// One stock order/trade line of broker 9A95, each column a test may vary a field (the stock report
// layout).
struct SStockLine {
  char kind = 'O';
  char function = '1';
  std::string orderNo = "A0001";
  std::string symbol = "2330";
  char credit = '0';
  char side = 'B';
  double price = 100.5;
  std::string time = "09:00:00";
  char tradeKind = '0';
  int qty = 1000;
  char condition = '0';
  char priceType = '2';
  std::string errorCode = "00000";
  std::string account = "123456";
  char check = '5';
  std::string trader = "T01";
};

inline std::string StockLine(const SStockLine& s) {
  std::string l;
  Put(l, 0, "9A95   ");
  Put(l, 7, s.account + std::string(6 - std::min<size_t>(6, s.account.size()), ' '));
  Put(l, 13, std::string(1, s.check));
  Put(l, 14, std::string(1, s.kind));
  Put(l, 15, std::string(1, s.function));
  Put(l, 16, s.orderNo + std::string(8 - std::min<size_t>(8, s.orderNo.size()), ' '));
  Put(l, 24, s.symbol + std::string(6 - std::min<size_t>(6, s.symbol.size()), ' '));
  Put(l, 30, std::string(1, s.credit));
  Put(l, 31, std::string(1, s.side));
  Put(l, 32, Int(s.qty, 7));
  Put(l, 39, Int(s.qty, 7));
  Put(l, 46, Num(s.price, 10, 2));
  Put(l, 56, Num(0, 16, 2));
  Put(l, 72, "TEXT7201");
  Put(l, 80, " ");
  Put(l, 81, "REF81TXT");
  // The host's times carry milliseconds: "09:00:00.000".
  const std::string time = s.time.size() == 8 ? s.time + ".000" : s.time;
  Put(l, 88, time + std::string(12 - std::min<size_t>(12, time.size()), ' '));
  Put(l, 100, s.trader + std::string(6 - std::min<size_t>(6, s.trader.size()), ' '));
  Put(l, 106, std::string(1, s.tradeKind));
  Put(l, 107, Int(1, 7));
  Put(l, 114, Int(s.qty, 7));
  Put(l, 121, "N");
  Put(l, 122, std::string(10, ' '));
  Put(l, 132, std::string(1, s.condition));
  Put(l, 133, std::string(1, s.priceType));
  Put(l, 134, " ");
  Put(l, 135, s.errorCode);
  return l;
}

// The columns futures and option order lines share: broker, account, record kind and order number.
inline std::string OrderHead(const std::string& broker, const std::string& account, char recKind,
                             const std::string& orderNo) {
  std::string l;
  Put(l, 0, broker);
  Put(l, 7, account);
  Put(l, 13, "5");
  Put(l, 14, std::string(1, recKind));
  Put(l, 15, orderNo);
  Put(l, 20, " ");
  return l;
}

// A futures order/trade line ("FS", "RF", 'O'/'T' lines of "FR"), prefix excluded.
inline std::string FutureLine(const std::string& broker, const std::string& account, char recKind,
                              const std::string& orderNo, const std::string& product = "TXF", const std::string& month = "202401",
                              char side = 'B', double price = 17500, int qty = 2, char openClose = '0',
                              char status = '1', const std::string& time = "09:01:02") {
  std::string l = OrderHead(broker, account, recKind, orderNo);
  Put(l, 21, product + std::string(7 - std::min<size_t>(7, product.size()), ' '));
  Put(l, 28, month);
  Put(l, 34, Num(0, 8, 2));
  Put(l, 42, std::string(1, side));
  Put(l, 43, "0");
  Put(l, 44, Num(price, 10, 2));
  Put(l, 54, Int(qty, 4));
  Put(l, 58, std::string(1, openClose));
  Put(l, 59, "    ");
  Put(l, 63, Int(qty, 4));
  Put(l, 67, Int(qty, 4));
  Put(l, 71, "TEXT7100");
  Put(l, 79, std::string(1, status));
  Put(l, 80, "TEXT8000");
  Put(l, 88, time);
  Put(l, 96, "T96XYZ");
  Put(l, 102, Num(0, 8, 2));
  Put(l, 110, Num(0, 8, 2));
  Put(l, 118, Int(0, 4));
  Put(l, 122, std::string(20, ' '));
  Put(l, 142, " ");
  Put(l, 143, std::string(7, ' '));
  Put(l, 150, std::string(6, ' '));
  Put(l, 156, Num(0, 8, 2));
  Put(l, 164, " ");
  Put(l, 165, Num(0, 10, 2));
  Put(l, 175, Num(0, 10, 2));
  Put(l, 185, " ");
  Put(l, 186, "   ");
  Put(l, 189, " ");
  return l;
}

// An option order/trade line ("OO", "RO", 'O'/'T' lines of "OD"), prefix excluded.
inline std::string OptionLine(const std::string& broker, const std::string& account, char recKind,
                              const std::string& orderNo, const std::string& optSymbol = "TXO17500A4",
                              const std::string& product = "TXO", const std::string& month = "202401", char callPut = 'C',
                              double strike = 17500, char side = 'B', double price = 120, int qty = 1,
                              char status = '1', const std::string& time = "09:01:02") {
  std::string l = OrderHead(broker, account, recKind, orderNo);
  Put(l, 21, optSymbol + std::string(20 - std::min<size_t>(20, optSymbol.size()), ' '));
  Put(l, 41, " ");
  Put(l, 42, product + std::string(7 - std::min<size_t>(7, product.size()), ' '));
  Put(l, 49, month);
  Put(l, 55, std::string(1, callPut));
  Put(l, 56, Num(strike, 8, 1));
  Put(l, 64, std::string(1, side));
  Put(l, 65, Num(price, 8, 2));
  Put(l, 73, std::string(7, ' '));
  Put(l, 80, std::string(6, ' '));
  Put(l, 86, " ");
  Put(l, 87, Num(0, 8, 1));
  Put(l, 95, " ");
  Put(l, 96, Num(0, 8, 2));
  Put(l, 104, " ");
  Put(l, 105, "0");
  Put(l, 106, Num(price, 8, 2));
  Put(l, 114, Int(qty, 4));
  Put(l, 118, "0");
  Put(l, 119, "    ");
  Put(l, 123, Int(qty, 4));
  Put(l, 127, Int(qty, 4));
  Put(l, 131, "TEXT1310");
  Put(l, 139, std::string(1, status));
  Put(l, 140, Int(0, 8));
  Put(l, 148, Int(0, 8));
  Put(l, 156, Int(0, 8));
  Put(l, 164, "TEXT1640");
  Put(l, 172, time);
  Put(l, 180, "T180XY");
  Put(l, 186, Int(0, 8));
  Put(l, 194, Int(0, 4));
  Put(l, 198, "   ");
  Put(l, 201, " ");
  return l;
}

// An option combination line of account 123456: TXO 17500 call bought, 17000 put sold.
inline std::string OptionComboLine(const std::string& orderNo, char recKind, int qty) {
  std::string l = OptionLine("F001000", "123456", recKind, orderNo, "TXO17500A4/17000M4", "TXO", "202401", 'C', 17500,
                             'B', 120, qty);
  Put(l, 73, "TXO    ");
  Put(l, 80, "202401");
  Put(l, 86, "P");
  Put(l, 87, Num(17000, 8, 1));
  Put(l, 95, "S");
  Put(l, 96, Num(85.5, 8, 2));
  return l;
}

// A stock position line (lines 2 and later of "SG", 'B' lines of "SI"); position type as in the
// order lines ('0' cash, '1'/'3' margin purchase, '2'/'4' short sale).
inline std::string StockBalanceLine(const std::string& broker, const std::string& account, const std::string& symbol,
                                    char positionType = '0', double shares = 2000, double marginShares = 0) {
  std::string l;
  Put(l, 0, broker);
  Put(l, 7, account);
  Put(l, 13, "5");
  Put(l, 14, symbol + std::string(6 - std::min<size_t>(6, symbol.size()), ' '));
  Put(l, 20, "TEXT2000");
  Put(l, 28, "TEXT280");
  Put(l, 35, Num(0, 10, 2));
  Put(l, 45, Num(0, 12, 2));
  Put(l, 57, Num(shares, 13, 0));
  Put(l, 70, std::string(1, positionType));
  Put(l, 71, "TEXT7100");
  Put(l, 79, "TEXT7900");
  Put(l, 87, "TEXT8700");
  Put(l, 95, Num(marginShares, 13, 0));
  for (int column : {108, 127, 140, 153, 166, 187, 200, 213}) Put(l, column, Num(0, 13, 0));
  Put(l, 121, Num(0, 6, 2));
  Put(l, 179, "TEXT1790");
  return l;
}

// A futures open-position line ("FB", 'B' lines of "FR").
inline std::string FutureBalanceLine(const std::string& broker, const std::string& account, const std::string& product,
                                     const std::string& month, char side, int qty, const std::string& date = "20240105") {
  std::string l;
  Put(l, 0, broker);
  Put(l, 7, account);
  Put(l, 13, "5");
  Put(l, 14, product + std::string(7 - std::min<size_t>(7, product.size()), ' '));
  Put(l, 21, month);
  Put(l, 27, std::string(1, side));
  Put(l, 28, Int(qty, 8));
  Put(l, 36, date);
  Put(l, 44, "T44XYZ");
  return l;
}

// An option position line ("OB", 'B' lines of "OD"), prefix excluded: symbol at 14 (20), product
// 35 (7), month 42 (6), call/put 48, strike 49 (8), side 57, second leg 58 to 80, quantity 83 (8),
// date 91 (8). A second product makes a combination, whose symbol names both legs.
inline std::string OptionBalanceLine(const std::string& broker, const std::string& account, const std::string& product,
                                     const std::string& month, char callPut, double strike, char side, int qty,
                                     const std::string& date = "20231228", const std::string& optSymbol = "",
                                     const std::string& product2 = "", char callPut2 = ' ', double strike2 = 0,
                                     char side2 = ' ') {
  std::string l;
  Put(l, 0, broker);
  Put(l, 7, account);
  Put(l, 13, "5");
  Put(l, 14, optSymbol + std::string(20 - std::min<size_t>(20, optSymbol.size()), ' '));
  Put(l, 34, " ");
  Put(l, 35, product + std::string(7 - std::min<size_t>(7, product.size()), ' '));
  Put(l, 42, month);
  Put(l, 48, std::string(1, callPut));
  Put(l, 49, Num(strike, 8, 1));
  Put(l, 57, std::string(1, side));
  Put(l, 58, product2 + std::string(7 - std::min<size_t>(7, product2.size()), ' '));
  Put(l, 65, product2.empty() ? std::string(6, ' ') : month);
  Put(l, 71, std::string(1, callPut2));
  Put(l, 72, Num(strike2, 8, 1));
  Put(l, 80, std::string(1, side2));
  Put(l, 81, " ");
  Put(l, 82, "0");
  Put(l, 83, Int(qty, 8));
  Put(l, 91, date);
  Put(l, 99, "T99XYZ");
  Put(l, 105, Int(0, 4));
  return l;
}

// A sub-brokerage holding line ("KB" lines 2 on, 'B' lines of "KR") of account 9A95/123456.
inline std::string SubBrokerageHoldingLine(const std::string& market, const std::string& symbol, double qty,
                                           const std::string& name = "") {
  std::string l;
  Put(l, 0, "9A95   ");
  Put(l, 7, "123456");
  Put(l, 13, "5");
  Put(l, 14, market + std::string(10 - std::min<size_t>(10, market.size()), ' '));
  Put(l, 24, symbol + std::string(20 - std::min<size_t>(20, symbol.size()), ' '));
  Put(l, 44, "20240105");
  Put(l, 52, Num(qty, 16, 0));
  Put(l, 68, Num(0, 16, 0));
  Put(l, 84, name + std::string(40 - std::min<size_t>(40, name.size()), ' '));
  return l;
}

// The customer summary that heads a balance answer ("SG" line 1, "SE" of "SI", "KE" of "KR"):
// broker, account, the customer's name, its status characters and four amounts, each text written
// at its column as given.
inline std::string BalanceHeadLine(const std::string& name, const std::string& status, double first, double second,
                                   double rate, double last) {
  std::string l;
  Put(l, 0, "9A95   ");
  Put(l, 7, "123456");
  Put(l, 13, name);
  Put(l, 25, status);
  Put(l, 27, Num(first, 10, 0));
  Put(l, 37, Num(second, 10, 0));
  Put(l, 47, Num(rate, 6, 2));
  Put(l, 53, Num(last, 12, 0));
  return l;
}

}  // namespace OTRTest
