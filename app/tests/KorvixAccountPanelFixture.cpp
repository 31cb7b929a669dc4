#include "KorvixAccountPanelFixture.h"

#include <filesystem>

#include "AccountPanelKit.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CUserSetting.h"
#include "OTRTestLines.h"
#include "PanelCommandTable.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"

namespace KorvixTest {

namespace {

std::string AccountFixtureHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace

void AccountPanelFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(QuotePanelFixture::SetUp());
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.EnableOTRPage(TRUE);
  settings.EnableFOOTRPage(TRUE);
  settings.EnableStockTrade(TRUE);
  settings.SetOTRLogLevel(5);
  settings.SetOTRAutoLogout(FALSE);
  settings.SetOTRKeepAccount(FALSE);
  // The quick codes of menu group 11 follow the report page switches.
  PanelCommandTable::Instance().RebuildQuickCodes();
  frame->RegisterTypedCommands();
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
  ASSERT_TRUE(reportPeer.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
  VeskConfig::CGlobalSettingLoader::SetOrderReportHost("127.0.0.1", static_cast<unsigned>(reportPeer.Port()));
  CKorvixOTRAutoNotifyAM::CreateInstance();
  CKorvixOTRCOMM::CreateInstance();
  ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsSocketConnected() != 0; }));
  KorvixOTR::GetOTRComm()->logIn("9A95", "1", "123456", "LOGINPW1");
  Settle(2);
  ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; }));
}

void AccountPanelFixture::TearDown() {
  Platform::SetDialogHandler(nullptr);
  Platform::SetMessageBoxHandler(nullptr);
  // The panels go before the client they are registered with.
  if (::IsWindow(hwnd)) frame->DestroyWindow();
  Platform::PumpUntilIdle();
  CKorvixOTRCOMM::DestroyInstance();
  CKorvixOTRAutoNotifyAM::DestroyInstance();
  VeskConfig::CGlobalSettingLoader::SetOrderReportHost("", 0);
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(false);
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.EnableOTRPage(FALSE);
  settings.EnableFOOTRPage(FALSE);
  settings.EnableHKOTRPage(FALSE);
  settings.EnableFUBALPage(FALSE);
  settings.EnableTWBALPage(FALSE);
  settings.EnableStockTrade(FALSE);
  settings.SetOTRKeepAccount(FALSE);
  VeskConfig::CUserSetting::Instance().ResetToStart();
  PanelCommandTable::Instance().RebuildQuickCodes();
  QuotePanelFixture::TearDown();
}

void AccountPanelFixture::Reply(const std::string& code, int status, const std::vector<std::string>& lines) {
  std::string reply = code + std::to_string(status);
  for (const std::string& line : lines) reply += "\r\n" + code + line;
  reply += "\r\n";
  ASSERT_EQ(reportPeer.Control("reply " + code + " " + AccountFixtureHex(reply)), std::vector<std::string>{"ok"});
}

void AccountPanelFixture::Push(const std::string& code, const std::string& line) {
  const std::string payload = code + "0\r\n" + code + line + "\r\n";
  ASSERT_EQ(reportPeer.Control("push " + AccountFixtureHex(payload)), std::vector<std::string>{"ok"});
  Settle(4);
}

void AccountPanelFixture::Settle(int steps) {
  // The client sends one queued request every 50 ms of the virtual clock; answers come on loopback.
  for (int i = 0; i < steps; ++i) {
    Platform::AdvanceClockAndPump(clock, 50);
    Platform::PumpUntil([] { return false; }, 20);
  }
}

CKorvixBaseView* AccountPanelFixture::OpenAndSettle(PanelId panel) {
  CKorvixBaseView* view = Open(panel);
  Settle();
  return view ? Shown() : nullptr;
}

bool AccountPanelFixture::TypeCode(const char* code) {
  const bool taken = frame->RunTypedCommand(code) != 0;
  Platform::PumpUntilIdle();
  Settle();
  return taken;
}

std::vector<std::string> AccountPanelFixture::RequestCodes() const {
  std::vector<std::string> codes;
  for (const std::string& request : reportPeer.ReportPeerRequests())
    if (request.size() >= 10) codes.push_back(request.substr(8, 2));
  return codes;
}

std::vector<std::string> AccountPanelFixture::RequestAccounts(const std::string& code, size_t at) const {
  std::vector<std::string> out;
  for (const std::string& request : reportPeer.ReportPeerRequests()) {
    if (request.size() < 10 || request.substr(8, 2) != code) continue;
    std::string field = request.size() > 10 + at ? request.substr(10 + at, 6) : std::string();
    while (!field.empty() && field.back() == ' ') field.pop_back();
    out.push_back(field);
  }
  return out;
}

std::string AccountPanelFixture::AmountText(long long value) {
  return AccountPanelKit::Amount(static_cast<int64_t>(value)).GetString();
}

std::vector<PanelMenuItem> AccountPanelFixture::RightClick(UINT choose) {
  std::vector<PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = ReadPanelMenu(tracking.Menu());
    return choose;
  });
  Shown()->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(50, 80));
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  return items;
}

std::vector<PanelMenuItem> AccountPanelFixture::Submenu(const std::vector<PanelMenuItem>& menu, const std::string& title) {
  for (const PanelMenuItem& item : menu)
    if (item.text == title) return item.sub;
  return {};
}

std::vector<std::string> AccountPanelFixture::FilesHolding(const std::string& text) const {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
    if (entry.is_regular_file() && VeskTest::ReadFile(entry.path()).find(text) != std::string::npos)
      out.push_back(entry.path().string());
  return out;
}

std::string AccountPanelFixture::FutureLine(const std::string& orderNo, char kind, int qty, double price,
                                            const std::string& account) {
  return OTRTest::FutureLine("F001000", account, kind, orderNo, "TXF", "202401", 'B', price, qty);
}

std::string AccountPanelFixture::StockLine(const std::string& orderNo, char kind, const std::string& symbol, char side,
                                           int qty, double price, const std::string& account) {
  std::string line = OTRTest::StockLine("9A95", account, kind, orderNo, side, OTRTest::Num(price, 9, 2));
  OTRTest::Put(line, 24, symbol + std::string(6 - std::min<size_t>(6, symbol.size()), ' '));
  OTRTest::Put(line, 32, OTRTest::Int(qty, 7));
  return line;
}

}  // namespace KorvixTest
