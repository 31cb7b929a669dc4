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
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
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
  KorvixOTRProtocol::TStockOT r;
  r.BrokerId = "9A00";
  r.Account = "123456";
  r.RecKind = kind;
  r.OrderNo = orderNo;
  r.OrderStatus = action;
  r.Symbol = symbol;
  r.BSType = side;
  r.Qty = lotType == '0' ? lots : 0;
  r.Num39 = lotType == '0' ? lots * 1000 : lots;
  r.Price = price;
  r.Value56 = r.Num39 * price;
  r.Time = time;
  r.UnitKind = lotType;
  return r;
}

// "<kind><order number><status> <quantity>@<price> d<done>", the start of a shown order row.
template <class Record>
std::string OrderText(const Record& r) {
  char price[32];
  std::snprintf(price, sizeof price, "%g", r.Price);
  return std::string(1, r.RecKind) + std::string(r.OrderNo.view()) + std::string(1, r.OrderStatus) + " " +
         std::to_string(r.Qty) + "@" + price + " d" + std::to_string(r.DoneQty);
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
