// No password shows in the order record pages: a stock register command and order, and a futures
// order whose line logs in with the user's protected futures password, go through the landed
// handlers to the two order-host peers; every cell and every tool tip of both grids of 11_9_1 and
// 11_9_6, and every file of the program (its day logs and panel log among them), are scanned for
// both passwords.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvix_11_9_1_Panel.h"
#include "CKorvix_11_9_6_Panel.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "ConfigPaths.h"
#include "FutureTestOrder.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixOrderPanelFixture.h"
#include "KorvixDataCtrlMessages.h"
#include "LocalPythonServer.h"
#include "OrderRecordLogs.h"
#include "PanelCommandTable.h"
#include "TestSupport.h"
#include "TradingMessages.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

constexpr const char* kScanStockPassword = "Sk9Pw1";
constexpr const char* kScanFuturePassword = "FutPw-Scan-41";

class OrderPanelPasswordScan : public KorvixTest::OrderPanelFixture {
 protected:
  void TearDown() override {
    CTradingStockHandler::DestroyInstance();
    CTradingFutureHandler::DestroyInstance();
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
    VeskConfig::CGlobalSettingLoader::SaveFutureOrderPassword("");
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    for (const char* prefix : {"Trade", "TradeFuture"})
      std::filesystem::remove(
          OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), prefix, OrderRecordLogs::TodayText()).GetString());
    OrderPanelFixture::TearDown();
  }
  static size_t LinesOf(const std::string& path) {
    std::ifstream in(path);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
  // Every cell's text and every cell's tool tip of a grid, joined.
  template <class Grid>
  static std::string ScanGrid(Grid& grid) {
    std::string all;
    const int rows = static_cast<int>(grid.GetShownRows().size());
    const int columns = static_cast<int>(grid.GetColumnCaptions().size());
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        _FIELDINDIRECT cell;
        grid.OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(column), cell);
        all += std::string(cell.strText.GetString()) + "|";
        CRect rect;
        if (!grid.GetSubItemRect(row, column, LVIR_LABEL, rect)) continue;
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.left + 3, rect.CenterPoint().y));
        CString tip;
        grid.GetToolTip().GetText(tip, &grid);
        all += std::string(tip.GetString()) + "|";
      }
    return all;
  }
  std::vector<std::string> ProgramFilesHolding(const std::string& text, const std::vector<std::string>& hostFiles) {
    std::vector<std::string> out;
    for (const std::string& file : FilesHolding(text)) {
      bool host = false;
      for (const std::string& h : hostFiles) host = host || file == h;
      if (!host) out.push_back(file);
    }
    return out;
  }
};

TEST_F(OrderPanelPasswordScan, NoPasswordShowsInTheGridsTheirTipsTheDayLogsOrThePanelLog) {
  // The stock host: a register command carrying the trader's password, and an order.
  LocalPythonServer stockPeer;
  const std::string stockRecord = PathIn("stock.rec");
  ASSERT_TRUE(stockPeer.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                            {"--record", stockRecord, "--order-no", "A0077"}));
  ASSERT_NO_FATAL_FAILURE(UseStockHost(stockPeer.Port()));
  CTradingStockHandler* stock = CTradingStockHandler::Instance();
  // The futures host, its line logging in with the user's protected password.
  LocalPythonServer futuresPeer;
  const std::string futuresRecord = PathIn("futures.rec");
  ASSERT_TRUE(futuresPeer.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                               PathIn("futures.port"), {"--record", futuresRecord}));
  ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::SaveFutureOrderPassword(kScanFuturePassword));
  VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("127.0.0.1", futuresPeer.Port());
  VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
  ASSERT_EQ(CTradingFutureHandler::CreateInstance(), 1);
  CTradingFutureHandler* futures = CTradingFutureHandler::Instance();

  ASSERT_TRUE(TypeCode("11191"));
  auto* stockPanel = dynamic_cast<CKorvix_11_9_1_Panel*>(Shown());
  ASSERT_NE(stockPanel, nullptr);
  const HWND results = stockPanel->GetSafeHwnd();
  CString cmd, func;
  ASSERT_EQ(stock->MakeRegisterCmd("E001", kScanStockPassword, "9A95", "S1", "F1", cmd, func), TradingType::eFieldOK);
  stock->SendTradingCmd(results, func, cmd, 1, 0, "");
  ASSERT_EQ(stock->MakeStkOrderCmdCT("9A95", "1", "1234567", '0', "2330", 'B', '0', '2', "600.00", "2", ' ', 'R', cmd,
                                     func),
            TradingType::eFieldOK);
  ASSERT_EQ(stock->SendTradingCmd(results, func, cmd, 1, 0, ""), 1);
  TradingType::SFutureOrder order = FutureLimitOrder("1234567", "B", "TXFL6", "17000", "1");
  CString text;
  ASSERT_EQ(futures->MakeOrderCmd(order, text), TradingType::eFieldOK);
  futures->SendCmd(results, order.nCmdType, order.strKey, order.strQueryCode, text, 0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return LinesOf(futuresRecord) >= 2 && LinesOf(stockRecord) >= 1; }, 60000));
  const std::string login = VeskTest::ReadFile(futuresRecord);
  EXPECT_NE(login.find(std::string("[\"PASS\", \"") + kScanFuturePassword + "\"]"), std::string::npos)
      << "the login reached the host with the stored password";
  const auto dayLog = [](const char* prefix) {
    return std::string(
        OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), prefix, OrderRecordLogs::TodayText()).GetString());
  };
  ASSERT_TRUE(Platform::PumpUntil([&] {
    const std::string stockLog = VeskTest::ReadFile(dayLog("Trade"));
    return stockLog.find("_Result") != std::string::npos &&
           VeskTest::ReadFile(dayLog("TradeFuture")).find("Result") != std::string::npos;
  }, 60000));

  // Both record pages read the logs back; every cell and tip is scanned.
  stockPanel->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !stockPanel->OrderList().GetShownRows().empty(); }, 60000));
  stockPanel->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>("A0077"), CKorvixOrderRecordPanel::kUpperId);
  std::string shown = ScanGrid(stockPanel->OrderList()) + ScanGrid(stockPanel->DetailList());
  ASSERT_TRUE(TypeCode("11196"));
  auto* futuresPanel = dynamic_cast<CKorvix_11_9_6_Panel*>(Shown());
  ASSERT_NE(futuresPanel, nullptr);
  futuresPanel->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !futuresPanel->OrderList().GetShownRows().empty(); }, 60000));
  shown += ScanGrid(futuresPanel->OrderList()) + ScanGrid(futuresPanel->DetailList());
  EXPECT_NE(shown.find("2330"), std::string::npos) << "the scan saw the stock order";
  for (const char* password : {kScanStockPassword, kScanFuturePassword}) {
    EXPECT_EQ(shown.find(password), std::string::npos) << password;
    EXPECT_EQ(ProgramFilesHolding(password, {stockRecord, futuresRecord}), std::vector<std::string>{}) << password;
  }
}

}  // namespace
