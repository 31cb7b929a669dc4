// Shared set-up of the account-list tests: a public configuration folder in a temporary
// directory, Taipei time on a virtual clock standing at 2024-12-05 10:00, and the door that
// rereads the contract-specification file.
#pragma once

#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CGlobalSetting.h"
#include "OTRTestSupport.h"
#include "CommodityFuturesHelper.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRUtiTools.h"
#include "ConfigPaths.h"
#include "KorvixOTRFSpec.h"
#include "KorvixOTRProtocol.h"
#include "TestSupport.h"
#include "platform/Clock.h"

namespace KorvixOTRFSpec {
// Rebuilds the process-wide reader from the file as it is now.
class CKorvixOTRFSpecLoader {
 public:
  static void Reload() { CKorvixOTRFSpec::Instance() = CKorvixOTRFSpec(); }
};
}  // namespace KorvixOTRFSpec

namespace AcctListTest {

constexpr int64_t kAcctListNowMs = 1733364000000LL;  // 2024-12-05 10:00 Taipei

class AcctListFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    std::filesystem::create_directories(PathIn("App/etc/Basic"));
    ASSERT_TRUE(VeskConfig::SetProductFolderName("Vesk"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("A123456789"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(5);
    clock = std::make_unique<Platform::VirtualClock>(kAcctListNowMs);
  }
  void TearDown() override {
    clock.reset();
    TempDirTest::TearDown();
  }
  void WriteBasic(const std::string& name, const std::string& text) {
    VeskTest::WriteFile(PathIn("App/etc/Basic/" + name), text);
  }
  std::unique_ptr<Platform::VirtualClock> clock;
};

// The lists over a data library holding the commodities a test adds. Order lists are tested with
// single-item trades kept apart unless a test joins them; the switch is restored after each test.
class AcctListMarketFixture : public AcctListFixture {
 protected:
  explicit AcctListMarketFixture(bool singleItemsApart = false) : m_singleItemsApart(singleItemsApart) {}
  void SetUp() override {
    AcctListFixture::SetUp();
    session.Start();
    if (m_singleItemsApart) VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(FALSE);
  }
  void TearDown() override {
    VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(TRUE);
    VeskConfig::CGlobalSettingTestLoader::SetIsQVStyle(FALSE);
    session.Stop();
    AcctListFixture::TearDown();
  }
  // A commodity trading in `currency` ("" for Taiwan dollars).
  CVeskCommodity* AddTraded(EMarketType market, const char* symbol, const char* currency, int decimals = 2) {
    CVeskCommodity* c = session.Add(market, symbol, decimals);
    EXPECT_NE(c, nullptr) << symbol;
    if (c) c->SetProperty(eCPCurrency, currency);
    return c;
  }
  // The December 2024 contract of a futures product.
  void AddFuture(const char* product, const char* currency) {
    const CString id =
        KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(product), "202412");
    AddTraded(eMarketFUT, id.GetString(), currency, 0);
  }
  CDataLibSession session;

 private:
  bool m_singleItemsApart;
};

// The fields every order and trade record of the lists carries, as the tests' rows fill them.
template <class Record>
Record OrderRow(char kind, const char* orderNo, char status, int qty, double price, const char* time) {
  Record r;
  r.RecKind = kind;
  r.OrderNo = orderNo;
  r.OrderStatus = status;
  r.Qty = qty;
  r.Price = price;
  r.Time = time;
  return r;
}

// A stock order or trade of account 9A00-123456: board lots (lot type '0') count a thousand shares.
inline KorvixOTRProtocol::TStockOT StockRow(char kind, const char* orderNo, char action, const char* symbol, char side,
                                            int lots, double price, const char* time, char lotType) {
  const int shares = lotType == '0' ? lots * 1000 : lots;
  return {.RecKind = kind, .BrokerId = "9A00", .Account = "123456", .OrderStatus = action, .OrderNo = orderNo,
          .Symbol = symbol, .BSType = side, .Num39 = shares, .Price = price, .Value56 = shares * price, .Time = time,
          .UnitKind = lotType, .Qty = lotType == '0' ? lots : 0};
}

// "<kind><order number><status> <quantity>@<price> d<done>", the start of a shown order row.
template <class Record>
std::string OrderText(const Record& r) {
  char price[32];
  std::snprintf(price, sizeof price, "%g", r.Price);
  return std::string(1, r.RecKind) + std::string(r.OrderNo.view()) + std::string(1, r.OrderStatus) + " " +
         std::to_string(r.Qty) + "@" + price + " d" + std::to_string(r.DoneQty);
}

// The lists name their row count and row accessors in either case.
template <class List>
int ListRowCount(const List& list) {
  if constexpr (requires { list.Size(); }) return list.Size();
  else return list.size();
}
template <class List>
auto ListRow(const List& list, int i) {
  if constexpr (requires { list.GetRecNo(i); }) return list.GetRecNo(i);
  else return list.getRecNo(i);
}

// The shown rows of a list, each as line(row) followed by ";".
template <class List, class Line>
std::string ShownRows(const List& list, Line line) {
  std::string out;
  for (int i = 0; i < ListRowCount(list); ++i) out += line(ListRow(list, i)) + ";";
  return out;
}

// A leg of a December 2024 futures or option contract.
template <class Record>
void ContractLeg(Record& r, const char* symbol, char side, char openClose) {
  r.Symbol = symbol;
  r.Month = "202412";
  r.BSType = side;
  r.OpenClose = openClose;
}

}  // namespace AcctListTest
