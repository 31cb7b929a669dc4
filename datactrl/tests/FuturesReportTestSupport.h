// The futures account reports' tests: the change-order fixture (report-host peer, logged-in client,
// data library) with futures and option commodities, a panel that keeps every notice of the family
// (2135 to 2137), and line builders for spreads and option combinations written from the host's
// layouts.
#pragma once

#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskDataInterface.h"

namespace FuturesReportTest {

// A futures line of account 123456: order number, row kind, order kind, quantity, price, price
// type, channel (column 186), product and month, side, open/close flag.
struct SFutLine {
  std::string orderNo = "F0001";
  char kind = 'O';
  char status = '1';
  int qty = 2;
  double price = 17500;
  char priceType = '2';
  std::string channel = "W01";
  std::string product = "TXF";
  std::string month = "202401";
  char side = 'B';
  char openClose = '0';
  std::string time = "09:00:00";
  int after = -1;
  std::string product2;  // a second leg makes a spread
  std::string month2 = "202402";
  double price2 = 0;
  std::string comboName = "TXF SPREAD";
  std::string account = "123456";
};

inline std::string FutLine(const SFutLine& f) {
  using OTRTest::Put;
  std::string l = OTRTest::FutureLine("F001000", f.account, f.kind, f.orderNo, f.product, f.month, f.side, f.price, f.qty,
                                      f.openClose, f.status, f.time);
  Put(l, 43, std::string(1, f.priceType));
  Put(l, 67, OTRTest::Int(f.after < 0 ? f.qty : f.after, 4));
  Put(l, 122, f.comboName + std::string(20 - std::min<size_t>(20, f.comboName.size()), ' '));
  Put(l, 186, f.channel.substr(0, 3) + std::string(3 - std::min<size_t>(3, f.channel.size()), ' '));
  if (!f.product2.empty()) {
    Put(l, 143, f.product2 + std::string(7 - std::min<size_t>(7, f.product2.size()), ' '));
    Put(l, 150, f.month2);
    Put(l, 165, OTRTest::Num(f.price2, 10, 2));
  }
  return l;
}

// An option position line ("OB", 'B' lines of "OD") with its prefix: symbol at 14 (20), product
// 35 (7), month 42 (6), call/put 48, strike 49 (8), side 57, second leg 58 to 80, quantity 83 (8),
// date 91 (8). A second product makes a combination, whose symbol names both legs.
inline std::string OptionBalance(const std::string& product, const std::string& month, char callPut, double strike,
                                 char side, int qty, const std::string& date = "20231228",
                                 const std::string& optSymbol = "", const std::string& product2 = "",
                                 char callPut2 = ' ', double strike2 = 0, char side2 = ' ') {
  return "OB" + OTRTest::OptionBalanceLine("F001000", "123456", product, month, callPut, strike, side, qty, date,
                                           optSymbol, product2, callPut2, strike2, side2);
}

// The panel of a futures report: every notice of the family and the caption texts it reads, and
// the broker edition's margin and enter-mode notices (11025, 11026) too.
class FuturesPanelWnd : public ChangeOrderTest::PanelKeeping<11025, 11026> {
 public:
  std::vector<WPARAM> Sent(UINT message) const {
    std::vector<WPARAM> out;
    for (const auto& n : notices)
      if (n.message == message) out.push_back(n.wParam);
    return out;
  }
};

class Fixture : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    ChangeOrderTest::Fixture::SetUp();
    ASSERT_TRUE(futPanel.Make());
  }
  void TearDown() override {
    futPanel.DestroyWindow();
    ChangeOrderTest::Fixture::TearDown();
  }
  // A futures contract as the reports look it up (accounting symbol and month letter).
  CVeskCommodity* AddFuture(const char* product, const char* month, const char* name, const char* currency = "") {
    // The host's product codes are seven characters wide, blank-padded.
    CString code(product);
    while (code.GetLength() < 7) code += " ";
    const CString id = KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(code), month);
    static uint32_t serial = 12000;
    CVeskCommodity* c = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(eMarketFUT, static_cast<uint32_t>(eMarketFUT) | (++serial << 16),
                                            id.GetString(), name, id.GetString(), "", 0, &c));
    if (c) c->SetProperty(eCPCurrency, currency);
    return c;
  }
  // A new trade price of a commodity, as the data library's decoders announce it.
  void Trade(CVeskCommodity* c, int32_t price) {
    auto& trade =
        ChangeOrderTest::QuoteRecord<VeskDataGroup::CCommonPriceVolumeData>(c, VeskDataGroup::eCommonPriceVolumeData);
    trade.TradePrice = price;
    trade.PriceStatus = 2;
    ChangeOrderTest::Announce(c, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  }
  std::vector<std::string> Lines(const std::vector<SFutLine>& lines) {
    std::vector<std::string> out;
    for (const SFutLine& l : lines) out.push_back(FutLine(l));
    return out;
  }
  void PushFuture(const SFutLine& line) { Push("RF", FutLine(line), 13); }
  // A reply whose lines carry their own two-letter prefixes ("FB" positions, "FO"/"FT" orders and
  // trades of a real-time answer).
  void ReplyMixed(const std::string& code, int status, const std::vector<std::string>& prefixed) {
    ASSERT_EQ(peer.Control("reply " + code + " " + Hex(Mixed(code, status, prefixed))), std::vector<std::string>{"ok"});
  }
  static std::string Mixed(const std::string& code, int status, const std::vector<std::string>& prefixed) {
    std::string reply = code + std::to_string(status);
    for (const std::string& line : prefixed) reply += "\r\n" + line;
    return reply + "\r\n";
  }
  static std::string Balance(const std::string& product, const std::string& month, char side, int qty,
                             const std::string& date = "20240105", const std::string& account = "123456") {
    return "FB" + OTRTest::FutureBalanceLine("F001000", account, product, month, side, qty, date);
  }
  std::vector<std::string> Codes(const std::vector<ChangeOrderTest::SRequest>& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r.code);
    return out;
  }

  FuturesPanelWnd futPanel;
};

// A fixture over one report of the futures panel: the test's SetUp makes its window (MakeReport),
// and it is destroyed before the panel.
template <class Report, class Base = Fixture>
class ReportOn : public Base {
 protected:
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    Base::TearDown();
  }
  // The report's window over the panel, at the size every report test uses.
  bool MakeReport(UINT id) { return report.Create(CRect(0, 0, 880, 400), &this->futPanel, id) != FALSE; }
  // The last row of a row kind ('Z' a total row), -1 when there is none.
  int LastRowOfKind(char kind) const {
    int found = -1;
    for (int r = 0; r < report.RowCount(); ++r)
      if (report.GetRecNo(r).RecKind == kind) found = r;
    return found;
  }

  Report report;
};

}  // namespace FuturesReportTest
