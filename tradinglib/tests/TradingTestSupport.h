// Shared by the order protocol tests: the broker interface switches, and a window that records
// the trading results it is sent.
#pragma once

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "SettingsTestLoader.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "ConfigPaths.h"
#include "TestSupport.h"
#include "TradeStockSocket.h"
#include "TradingMessages.h"
#include "platform/Clock.h"
#include "platform/Wnd.h"

namespace TradingTest {

enum class Mode { Normal, Dolmar, Pellick };

// Sets the two switches of the broker interface (and puts them back at the end of a scope).
class ScopedBrokerMode {
 public:
  explicit ScopedBrokerMode(Mode mode) { Apply(mode); }
  ~ScopedBrokerMode() { Apply(Mode::Normal); }
  static void Apply(Mode mode) {
    VeskConfig::CGlobalSettingTestLoader::SetDolmarReg(mode == Mode::Dolmar);
    VeskConfig::CGlobalSetting::Instance().SetIsPellickOrder(mode == Mode::Pellick);
  }
};

// A hidden window that keeps every WM_KORVIX_TRADING_RESULT (event, lParam) and order-log reload
// it receives; on a result it reads the handler's reply fields while the message is handled.
class ResultWnd : public CWnd {
 public:
  struct SResult {
    unsigned event;
    long index;
    CString code, text, orderNo, volume, logTag;
    CString key;          // futures: the command the event concerns
    bool dropped = false;  // futures: that command was dropped unwritten
  };
  BOOL CreateHidden() { return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr); }
  std::vector<SResult> results;
  int reloads = 0;
  // Events other than 9 (sending).
  std::vector<unsigned> Outcomes() const {
    std::vector<unsigned> out;
    for (const SResult& r : results)
      if (r.event != TradingType::eEvtSending) out.push_back(r.event);
    return out;
  }

 protected:
  LRESULT OnTradingResult(WPARAM wParam, LPARAM lParam) {
    SResult r{static_cast<unsigned>(wParam), static_cast<long>(lParam), {}, {}, {}, {}, {}};
    if (CTradingStockHandler* h = CTradingStockHandler::Instance()) {
      TradeStockSocket* s = h->GetStockSocketByIndex(static_cast<int>(lParam));
      h->GetResultCode(r.code, s);
      h->GetResultString(r.text, s);
      h->GetOrderNo(r.orderNo, s);
      h->GetOrderVolumn(r.volume, s);
      if (s) r.logTag = s->GetLogTag();
    }
    if (const CTradingFutureHandler* f = CTradingFutureHandler::Instance()) {
      r.key = f->GetNotifyKey();
      r.dropped = f->IsNotifyDropped();
    }
    results.push_back(r);
    return 0;
  }
  LRESULT OnReload(WPARAM, LPARAM) {
    ++reloads;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// The handler's "Trade" log goes below the test's own folder (the setting outlives the test, so
// every fixture that creates a handler sets it).
inline bool UsePrivateLogFolder(const std::string& folder) {
  return VeskConfig::SetPrivateLoginID("T1") &&
         VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, folder.c_str(), TRUE);
}

// A one-leg futures limit order: buy TXFL6 at 17000 for account 1234567, rest of day.
inline void FillSingleFutureOrder(TradingType::SFutureOrder& o, const char* qty) {
  o.strFUNC = "01";
  o.strOMKT = "F";
  o.strCMBF = "1";
  o.strACNO = "1234567";
  o.strBUYS = "B";
  o.strSYMB = "TXFL6";
  o.strOTYP = "L";
  o.strOPRC = "17000.000";
  o.strOQTY = qty;
  o.strOKND = "0";
  o.strCOND = "R";
}

// A handler test in a folder of its own, on Taipei time and a virtual clock, whose handler logs
// below the folder.
class HandlerTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    clock = std::make_unique<Platform::VirtualClock>(1700000000000LL);
    ASSERT_TRUE(UsePrivateLogFolder(Dir()));
  }
  void TearDown() override {
    clock.reset();
    VeskTest::TempDirTest::TearDown();
  }
  std::unique_ptr<Platform::VirtualClock> clock;
};

inline const std::string& StockHostScript() {
  static const std::string path = VeskTest::FixturePath("order_peer/stock_host.py");
  return path;
}

}  // namespace TradingTest
