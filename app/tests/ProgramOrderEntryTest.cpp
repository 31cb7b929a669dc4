// An order sent from the running program, end to end: the frame over the quote-server peer with
// the order/trade-report host and the stock order host on loopback, named in "Core.ini" as an
// installation names them; the report login, Alt+F on a shown panel opens the order entry, the
// order is typed and confirmed with Y, the host receives exactly one order and its answer shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixOrderCheckReplyDlg.h"
#include "CKorvixOrderDisplay.h"
#include "CTradingStockHandler.h"
#include "ConfigPaths.h"
#include "KorvixOTRMessages.h"
#include "KorvixOrderHostFrameFixture.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class ProgramOrderEntryTest : public KorvixTest::OrderHostFrameFixture<CTradingStockHandler> {
 protected:
  void BeforeDataLibraryStart() override {
    ASSERT_TRUE(reportPeer.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
    record = PathIn("stock.rec");
    ASSERT_TRUE(stockPeer.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                              {"--record", record, "--order-no", "A0077"}));
    // The installation names the hosts and turns stock order entry on, as scripts/run does.
    const std::string port = std::to_string(stockPeer.Port());
    // The hours span the whole day, so the test holds at any time of the clock.
    UseTradingSettings("[Features]\nStockTrade=1\nOTRPage=1\n[Trade]\nStockBrokerID=9A95\n"
                       "BrkId=9A95\nEmpNo=1\nRegCode=R0001\nSpotTradingTimeBegin=0000\nSpotTradingTimeEnd=2359\n"
                       "TradeHost=127.0.0.1\nStkOrderPort=" + port + "\nStkChangePort=" + port + "\n");
  }
  void TearDown() override {
    OrderHostFrameFixture::TearDown();
    VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
    s.EnableStockTrade(FALSE);
    s.EnableOTRPage(FALSE);
    s.SetTradeStockAlertDlg(0);
  }
  bool LogIn() {
    KorvixOTR::GetOTRComm()->logIn("9A95", "1", "123456", "LOGINPW1");
    return Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; });
  }
  std::vector<std::string> Packets() const {
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  LocalPythonServer stockPeer;
};

TEST_F(ProgramOrderEntryTest, AnOrderTypedAfterAltFAndConfirmedReachesTheHostOnceAndItsAnswerShows) {
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(Type("10102"));
  ASSERT_NE(Shown(), nullptr) << "a panel is shown";
  Shown()->SetFocus();
  Platform::PumpUntilIdle();
  // Alt+F: the order area opens on the stock line.
  Platform::SendKeyInput(VK_MENU, true);
  Key('F');
  Platform::SendKeyInput(VK_MENU, false);
  Platform::PumpUntilIdle();
  ASSERT_EQ(frame->GetLowerAreaMode(), 1);
  CKorvixOrderDisplay& strip = frame->GetExtraInfo()->GetOrderDisplay();
  ASSERT_TRUE(::IsWindowVisible(strip.GetSafeHwnd()));
  ASSERT_EQ(strip.GetCurLine(), CKorvixOrderDisplay::eStockLine);

  // The confirmation box is on; Y confirms it once its loop waits.
  VeskConfig::CGlobalSetting::Instance().SetTradeStockAlertDlg(1);
  int boxes = 0;
  Platform::SetDialogHandler([&](HWND hwnd) {
    CWnd* box = CWnd::FromHandlePermanent(hwnd);
    if (!dynamic_cast<CKorvixOrderCheckReplyDlg*>(box)) return;
    ++boxes;
    MSG press{hwnd, WM_KEYDOWN, static_cast<WPARAM>('Y'), 0, 0, {0, 0}};
    box->PreTranslateMessage(&press);
  });
  // The user types account, symbol, quantity and price where the walk puts the focus, and walks
  // the line with Enter (a field's typed text replaces its selected content).
  std::vector<int> focused;
  for (int step = 0; step < 12 && Packets().empty() && boxes == 0; ++step) {
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr) << "step " << step;
    ASSERT_TRUE(strip.IsChild(focus)) << "the keys go to the order line, step " << step;
    const int id = focus->GetDlgCtrlID();
    focused.push_back(id);
    const char* text = id == CKorvixOrderDisplay::IDC_STOCK_ACCOUNT ? "1234567"
                       : id == CKorvixOrderDisplay::IDC_STOCK_SYMBOL ? "1101"
                       : id == CKorvixOrderDisplay::IDC_STOCK_QTY   ? "2"
                       : id == CKorvixOrderDisplay::IDC_STOCK_PRICE ? "50"
                                                                    : nullptr;
    if (text) {
      Platform::SendTextInput(text);
      Platform::PumpUntilIdle();
    }
    Key(VK_RETURN);
  }
  ASSERT_FALSE(focused.empty());
  EXPECT_EQ(focused.front(), CKorvixOrderDisplay::IDC_STOCK_ACCOUNT) << "Alt+F puts the focus on the account";
  EXPECT_EQ(boxes, 1) << strip.GetResultText(CKorvixOrderDisplay::eStockLine);
  ASSERT_TRUE(Platform::PumpUntil(
      [&] { return strip.GetResultText(CKorvixOrderDisplay::eStockLine).Find("委託成功") == 0; }, 60000))
      << strip.GetResultText(CKorvixOrderDisplay::eStockLine) << " account ["
      << strip.GetFieldText(CKorvixOrderDisplay::eStockLine, CKorvixOrderDisplay::IDC_STOCK_ACCOUNT) << "] symbol ["
      << strip.GetFieldText(CKorvixOrderDisplay::eStockLine, CKorvixOrderDisplay::IDC_STOCK_SYMBOL) << "] qty ["
      << strip.GetFieldText(CKorvixOrderDisplay::eStockLine, CKorvixOrderDisplay::IDC_STOCK_QTY) << "] price ["
      << strip.GetFieldText(CKorvixOrderDisplay::eStockLine, CKorvixOrderDisplay::IDC_STOCK_PRICE) << "]";
  EXPECT_EQ(strip.GetResultText(CKorvixOrderDisplay::eStockLine).Find("委託成功 A0077"), 0) << "the host's order number";
  Platform::PumpUntilIdle();
  const std::vector<std::string> packets = Packets();
  ASSERT_EQ(packets.size(), 1u) << "exactly one order at the host";
  // The host's record is hex: the packet carries the broker, the account and the stock typed.
  std::string bytes;
  for (size_t i = 0; i + 1 < packets[0].size(); i += 2)
    bytes += static_cast<char>(std::stoi(packets[0].substr(i, 2), nullptr, 16));
  EXPECT_NE(bytes.find("9A95"), std::string::npos);
  EXPECT_NE(bytes.find("1234567"), std::string::npos);
  EXPECT_NE(bytes.find("1101"), std::string::npos);
}

}  // namespace
