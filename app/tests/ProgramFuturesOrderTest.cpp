// Futures orders carried to the order entry from a contract's chart ("帶至下單") in the program's
// frame over the bundled market, sent to the futures order host, which tells the report host:
// the strip takes the keys on its futures line at once, and the futures order/trade report shows
// every product family of the market under its contract's name with its currency, for an account
// whose check character reads the same on the report as it was typed; once the order traded, the
// report's foot prices the trades by the installation's contract terms.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AccountPanelKit.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixOrderDisplay.h"
#include "CKorvix_11_1_4_Panel.h"
#include "CTradingFutureHandler.h"
#include "CommodityHelper.h"
#include "ConfigPaths.h"
#include "KorvixOTRFSpec.h"
#include "KorvixOrderHostFrameFixture.h"
#include "VeskDataInterface.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using Strip = CKorvixOrderDisplay;

// The chart menu's "帶至下單".
constexpr UINT kCarryToOrder = 20526;
// The futures broker the installation names and the report host keeps for the account, and the
// account's check character under it (the futures rule over 123456 and "F000000").
constexpr const char* kFuturesBroker = "F000000";
constexpr const char* kAccount = "1234561";

class ProgramFuturesOrderTest : public KorvixTest::OrderHostFrameFixture<CTradingFutureHandler> {
 protected:
  void BeforeDataLibraryStart() override {
    std::vector<std::string> reportOptions = {"--future-broker", kFuturesBroker};
    if (fillAfter) reportOptions.insert(reportOptions.end(), {"--fill-after", fillAfter});
    ASSERT_TRUE(reportPeer.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                           reportOptions));
    record = PathIn("futures.rec");
    ASSERT_TRUE(futuresPeer.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                                 PathIn("futures.port"),
                                                 {"--record", record, "--report-control", PathIn("report.port.control"),
                                                  "--market", PathIn("market"), "--future-broker", kFuturesBroker}));
    // The installation turns futures trading and the account pages on and names the hosts, as
    // scripts/run does; the hours span the whole day, so the test holds at any time of the clock.
    UseTradingSettings(std::string("[Features]\nFutureTrade=1\nOTRPage=1\nFOOTRPage=1\n[Trade]\nFutureBrokerID=") +
                       kFuturesBroker + "\nIBID=F02\nFutureTradingTimeBegin=0000\n" +
                       "FutureTradingTimeEnd=2359\nFutureTradeHostIp=127.0.0.1\nFutureTradeHostPort=" +
                       std::to_string(futuresPeer.Port()) + "\n");
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OrderHostFrameFixture::SetUp());
    KorvixOTR::GetOTRComm()->logIn("9A95", "1", "123456", "LOGINPW1");
    ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; }));
    // Every confirmation box is answered with Y once its loop waits.
    Platform::SetDialogHandler([this](HWND hwnd) {
      CWnd* box = CWnd::FromHandlePermanent(hwnd);
      if (!box) return;
      ++boxes;
      MSG press{hwnd, WM_KEYDOWN, static_cast<WPARAM>('Y'), 0, 0, {0, 0}};
      box->PreTranslateMessage(&press);
    });
    Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  }
  // The orders the host recorded (its logins are records of their own).
  size_t Orders() const {
    size_t count = 0;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) count += line.find("\"O0003\"") != std::string::npos ? 1 : 0;
    return count;
  }
  // The contract shown on the volume-price chart, carried to the order entry from its menu.
  bool CarryToOrder(const char* symbol) {
    if (!Type("10701") || !Shown()) return false;
    CString typed = symbol;
    Shown()->OnInputCommand(&typed);
    Platform::PumpUntilIdle();
    Shown()->SendMessage(WM_COMMAND, kCarryToOrder, 0);
    Platform::PumpUntilIdle();
    return frame->GetLowerAreaMode() == 1;
  }

  // Types the account, the contracts and the price where the focus stands on the futures line
  // and walks it with Enter, until the order is sent (the host had `before` orders) or in flight.
  void WalkTheFuturesLine(const std::string& price, size_t before, std::vector<int>& focused) {
    CKorvixOrderDisplay& strip = frame->GetExtraInfo()->GetOrderDisplay();
    for (int step = 0; step < 12 && Orders() == before && !strip.IsOrderInFlight(Strip::eFutureLine); ++step) {
      CWnd* focus = CWnd::GetFocus();
      ASSERT_NE(focus, nullptr) << "step " << step;
      ASSERT_TRUE(strip.GetLine(Strip::eFutureLine).IsChild(focus)) << "the keys go to the futures line, step " << step;
      const int id = focus->GetDlgCtrlID();
      focused.push_back(id);
      const char* text = id == Strip::IDC_FUTURE_ACCOUNT ? kAccount
                         : id == Strip::IDC_FUTURE_QTY   ? "2"
                         : id == Strip::IDC_FUTURE_PRICE ? price.c_str()
                                                         : nullptr;
      if (text) {
        Platform::SendTextInput(text);
        Platform::PumpUntilIdle();
      }
      Key(VK_RETURN);
    }
  }

  LocalPythonServer futuresPeer;
  int boxes = 0;
  // Seconds from an order to each of its fills at the report host; none without it.
  const char* fillAfter = nullptr;
};

// The report host fills every order a contract at a time, each fill in a second of its own (the
// host's trade lines tell their time to the second).
class ProgramFuturesTradeTest : public ProgramFuturesOrderTest {
 protected:
  ProgramFuturesTradeTest() { fillAfter = "1.1"; }
};

TEST_F(ProgramFuturesOrderTest, EveryFuturesFamilyCarriedToOrderIsTypedAtOnceAndShowsOnTheReportWithItsCurrency) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("FIMTX1") != 0xFFFFFFFFu && Id("KGF13") != 0xFFFFFFFFu; }, 60000));
  // A stock future, an easy-code future, an index future's near contract and the four- and
  // five-character index futures families; the report names a contract by its product and month,
  // so the near contract shows as its month's contract.
  struct Case {
    const char* symbol;
    const char* shownAs;
  };
  const std::vector<Case> contracts = {
      {"AAF01", "AAF01"}, {"KGF13", "KGF13"}, {"KAO", "KAOH"}, {"FITX1", "FITX1"}, {"FIMTX1", "FIMTX1"}};
  for (size_t n = 0; n < contracts.size(); ++n) {
    const char* symbol = contracts[n].symbol;
    ASSERT_TRUE(CarryToOrder(symbol)) << symbol;
    CKorvixOrderDisplay& strip = frame->GetExtraInfo()->GetOrderDisplay();
    ASSERT_EQ(strip.GetCurLine(), Strip::eFutureLine) << symbol;
    EXPECT_EQ(strip.GetFieldText(Strip::eFutureLine, Strip::IDC_FUTURE_SYMBOL), symbol);
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Id(symbol));
    ASSERT_NE(commodity, nullptr) << symbol;
    const std::string price = std::to_string(CommodityHelper::GetRefPrice(commodity));
    // The user types where the focus is and walks the line with Enter, without a click first.
    std::vector<int> focused;
    ASSERT_NO_FATAL_FAILURE(WalkTheFuturesLine(price, n, focused)) << symbol;
    ASSERT_FALSE(focused.empty()) << symbol;
    EXPECT_EQ(focused.front(), Strip::IDC_FUTURE_ACCOUNT) << symbol << ": the first field takes the focus";
    ASSERT_TRUE(Platform::PumpUntil(
        [&] { return Orders() == n + 1 && !strip.IsOrderInFlight(Strip::eFutureLine); }, 60000))
        << symbol << " " << strip.GetResultText(Strip::eFutureLine);
    EXPECT_EQ(strip.GetResultText(Strip::eFutureLine).Find("委託成功"), 0) << symbol;
  }
  EXPECT_EQ(boxes, static_cast<int>(contracts.size()));

  // The report of the account, in New Taiwan dollars as it opens: a row of each contract.
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  ASSERT_TRUE(Type("11102"));
  auto* panel = dynamic_cast<CKorvix_11_1_4_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixOTRFutureReport& report = panel->Report();
  const auto names = [&] {
    std::vector<std::string> shown;
    for (int row = 0; row < report.RowCount(); ++row)
      shown.push_back(report.GetChineseProductName(report.GetRecNo(row)).GetString());
    return shown;
  };
  const auto holds = [](const std::vector<std::string>& list, const std::string& text) {
    for (const std::string& item : list)
      if (item == text) return true;
    return false;
  };
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        Platform::PumpUntilIdle();
        const std::vector<std::string> shown = names();
        for (const Case& c : contracts)
          if (!holds(shown, VeskDataLib::QueryCommodity(Id(c.shownAs))->GetName())) return false;
        return true;
      },
      30000))
      << ::testing::PrintToString(names()) << " shown of " << report.m_pList->srcSize() << " records";
  for (int row = 0; row < report.RowCount(); ++row) {
    const KorvixOTRProtocol::TFutureOT r = report.GetRecNo(row);
    EXPECT_EQ(std::string(r.Currency.GetString()), "台") << row;
    // The host's check character is the one the report computes for the account and was typed.
    EXPECT_EQ(r.ChkCode, kAccount[6]) << row;
  }
  EXPECT_NE(std::string(panel->AccountLineText()).find(std::string("123456-") + kAccount[6]), std::string::npos)
      << panel->AccountLineText();
  // As the user sees it: each contract's name in the report's picture.
  for (const Case& c : contracts) {
    const std::string name = VeskDataLib::QueryCommodity(Id(c.shownAs))->GetName();
    EXPECT_TRUE(Platform::PumpUntil(
        [&] { return !Platform::GetRecording(report.GetSafeHwnd()).TextsContaining(name).empty(); }, 10000))
        << c.symbol << " " << name;
  }
}

TEST_F(ProgramFuturesTradeTest, TheTradeReportsFootShowsTheTaxAndFeeOfTheTradesOfTheREADMEsOrder) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("KAOJ") != 0xFFFFFFFFu; }, 60000));
  ASSERT_TRUE(CarryToOrder("KAOJ"));
  CKorvixOrderDisplay& strip = frame->GetExtraInfo()->GetOrderDisplay();
  std::vector<int> focused;
  ASSERT_NO_FATAL_FAILURE(WalkTheFuturesLine("18000", 0, focused));
  ASSERT_TRUE(Platform::PumpUntil([&] { return Orders() == 1 && !strip.IsOrderInFlight(Strip::eFutureLine); }, 60000));
  ASSERT_EQ(strip.GetResultText(Strip::eFutureLine).Find("委託成功"), 0) << strip.GetResultText(Strip::eFutureLine);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  ASSERT_TRUE(Type("11102"));
  auto* panel = dynamic_cast<CKorvix_11_1_4_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixOTRFutureReport& report = panel->Report();
  const auto traded = [&] {
    int qty = 0;
    for (int i = 0; i < report.m_pList->size(); ++i) {
      const KorvixOTRProtocol::TFutureOT r = report.m_pList->getRecNo(i);
      if (r.RecKind == 'T') qty += r.Qty;
    }
    return qty;
  };
  // The order's two contracts traded, as the host reported them.
  ASSERT_TRUE(Platform::PumpUntil([&] { return traded() == 2; }, 60000)) << traded();
  // What the installation's contract terms make of the trades: a procedure fee a contract and a
  // tax on each trade's value, its fraction dropped.
  const auto& terms = KorvixOTRFSpec::CKorvixOTRFSpec::Instance();
  const int procedure = terms.QueryInteger("KAO", "Procedure", 0);
  const double rate = terms.QueryInteger("KAO", "Exchange", 0) / 100000.0;
  const int multiplier = terms.QueryInteger("KAO", "Contract", 0);
  ASSERT_GT(procedure * rate * multiplier, 0) << "the installation prices a contract of the product";
  int64_t tax = 0;
  for (int i = 0; i < report.m_pList->size(); ++i) {
    const KorvixOTRProtocol::TFutureOT r = report.m_pList->getRecNo(i);
    if (r.RecKind == 'T') tax += static_cast<int64_t>(r.Price * rate * multiplier * r.Qty);
  }
  const std::string shownTax = AccountPanelKit::Amount(tax).GetString();
  const std::string shownFee = AccountPanelKit::Amount(static_cast<int64_t>(2 * procedure)).GetString();
  const auto cell = [&](int row, int column) {
    CString text;
    panel->Totals().GetString(row, column, text);
    return std::string(text.GetString());
  };
  EXPECT_TRUE(Platform::PumpUntil([&] { return cell(1, 5) == shownTax && cell(1, 7) == shownFee; }, 10000))
      << cell(1, 4) << cell(1, 5) << " " << cell(1, 6) << cell(1, 7) << " (" << shownTax << ", " << shownFee << ")";
  // As the user sees the foot: each figure on its caption's line, right of it.
  const auto drawnBeside = [&](const char* caption, const std::string& value) {
    const Platform::Recording recording = Platform::GetRecording(panel->GetSafeHwnd());
    const Platform::RecordedText* label = recording.FindText(caption);
    if (!label) return false;
    for (const Platform::RecordedText& text : recording.texts)
      if (text.text == value && text.bounds.left >= label->bounds.right && text.bounds.top < label->bounds.bottom &&
          text.bounds.bottom > label->bounds.top)
        return true;
    return false;
  };
  EXPECT_TRUE(Platform::PumpUntil([&] { return drawnBeside("交易稅:", shownTax) && drawnBeside("手續費:", shownFee); },
                                  10000))
      << shownTax << " " << shownFee;
}

}  // namespace
