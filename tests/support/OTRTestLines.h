// Report lines for the tests, written column by column from the host's layouts.
#pragma once

#include <string>

namespace OTRTest {

// Writes `text` at `column` of `line`, growing it with blanks.
inline void Put(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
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

}  // namespace OTRTest
