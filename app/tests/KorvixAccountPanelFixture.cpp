#include "KorvixAccountPanelFixture.h"

#include <algorithm>
#include <filesystem>

#include "AccountPanelKit.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixOTRFuturesBase.h"
#include "CUserSetting.h"
#include "PanelViewMessages.h"
#include "KorvixAppTestSupport.h"
#include "OTRTestLines.h"
#include "OTRWarningDlg.h"
#include "PanelCommandTable.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"

namespace KorvixTest {

namespace {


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
  RetakeQuickCodes(*frame);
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

namespace {
// A reply of `code`: the status line, then each line with the code before it.
std::string AccountFixtureReply(const std::string& code, int status, const std::vector<std::string>& lines) {
  std::string reply = code + std::to_string(status);
  for (const std::string& line : lines) reply += "\r\n" + code + line;
  return reply + "\r\n";
}
}  // namespace

void AccountPanelFixture::Reply(const std::string& code, int status, const std::vector<std::string>& lines) {
  ASSERT_EQ(reportPeer.Control("reply " + code + " " + Hex(AccountFixtureReply(code, status, lines))),
            std::vector<std::string>{"ok"});
}

void AccountPanelFixture::ReplyFor(const std::string& code, const std::string& account, int status,
                                   const std::vector<std::string>& lines) {
  ASSERT_EQ(reportPeer.Control("replyfor " + code + " " + account + " " +
                               Hex(AccountFixtureReply(code, status, lines))),
            std::vector<std::string>{"ok"});
}

void AccountPanelFixture::Push(const std::string& code, const std::string& line) {
  const std::string payload = code + "0\r\n" + code + line + "\r\n";
  ASSERT_EQ(reportPeer.Control("push " + Hex(payload)), std::vector<std::string>{"ok"});
  Settle(4);
}

void AccountPanelFixture::Settle(int steps) {
  // The client sends one queued request every 50 ms of the virtual clock; answers come on loopback.
  for (int i = 0; i < steps; ++i) {
    Platform::AdvanceClockAndPump(clock, 50);
    Platform::PumpUntil([] { return false; }, 20);
  }
}

bool AccountPanelFixture::SettleUntil(const std::function<bool()>& done) {
  return Platform::PumpUntil([&] {
    Settle(1);
    return done();
  });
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

void AccountPanelFixture::EnterWithPassword(CKorvixBaseView* panel, CKorvixOTRFuturesBase& report,
                                            AccountPanelKit& kit, const std::vector<std::string>& codes,
                                            const std::string& password) {
  std::vector<size_t> asked;
  for (const std::string& code : codes) {
    ASSERT_NO_FATAL_FAILURE(Reply(code, 1, {}));
    asked.push_back(RequestAccounts(code).size());
  }
  CString account("123456");
  panel->OnInputCommand(&account);
  // The host may accept only requests that carry the password: every query of the bare account must
  // have had its demand first. The peer answers a request as it records it.
  const auto allAnswered = [&] {
    for (size_t i = 0; i < codes.size(); ++i)
      if (RequestAccounts(codes[i]).size() <= asked[i]) return false;
    return true;
  };
  ASSERT_TRUE(SettleUntil([&] { return report.GetEnterStatus() == 1 && allAnswered(); }))
      << ::testing::PrintToString(RequestCodes());
  EXPECT_TRUE(kit.PasswordEcho());
  for (char c : password) panel->OnInputChar(c);
  EXPECT_EQ(std::string(kit.ShownInput()), std::string(password.size(), '*'));
  for (const std::string& code : codes)
    ASSERT_NO_FATAL_FAILURE(Reply(code, 0, code == "FS" ? std::vector<std::string>{FutureLine("F0001", 'O', 2, 17500)}
                                                          : std::vector<std::string>{}));
  const auto sentWithPassword = [&] {
    const std::vector<std::string> fields = RequestAccounts("FS", 62);
    return std::count(fields.begin(), fields.end(), password.substr(0, 6));
  };
  const auto before = sentWithPassword();
  panel->OnInputChar(13);
  ASSERT_TRUE(SettleUntil([&] { return report.IsAccActive(); })) << ::testing::PrintToString(RequestCodes());
  EXPECT_FALSE(kit.PasswordEcho());
  // In the futures password field (six characters read); recorded before its answer came.
  EXPECT_EQ(sentWithPassword(), before + 1) << ::testing::PrintToString(RequestAccounts("FS", 62));
}

bool AccountPanelFixture::EscForgetsTheKeptAccount() {
  VeskConfig::CGlobalSetting::Instance().SetKeepOTRAccountPWD("123456", "KEPT");
  if (!Key(VK_ESCAPE)) return false;
  CString account, password;
  VeskConfig::CGlobalSetting::Instance().GetKeepOTRAccountPWD(account, password);
  return account.IsEmpty() && password.IsEmpty();
}

std::string AccountPanelFixture::AmountText(long long value) {
  return AccountPanelKit::Amount(static_cast<int64_t>(value)).GetString();
}

std::vector<PanelMenuItem> AccountPanelFixture::RightClick(UINT choose) { return RightClickMenu(Shown(), choose); }

std::vector<PanelMenuItem> AccountPanelFixture::Submenu(const std::vector<PanelMenuItem>& menu, const std::string& title) {
  for (const PanelMenuItem& item : menu)
    if (item.text == title) return item.sub;
  return {};
}

void AccountPanelFixture::ExpectMenuAndItsPage(const MenuCase& c) {
  Open(0x10101);
  ASSERT_NE(OpenAndSettle(c.panel), nullptr) << c.panel;
  std::vector<std::string> texts;
  for (const PanelMenuItem& item : RightClick()) texts.push_back(item.text);
  EXPECT_EQ(texts, c.texts) << c.panel;
  RightClick(c.item);
  Settle();
  EXPECT_EQ(ShownPanelId(), c.opens) << c.panel;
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

std::string AccountPanelFixture::Hex(const std::string& bytes) { return VeskTest::Hex(bytes); }

CKorvixBaseView* AccountPanelFixture::OpenWithStoredSort(const StoredSortCase& c) {
  VeskConfig::CUserSetting::Instance().ResetToStart();
  if (c.stored != -99) VeskConfig::CUserSetting::Instance().SetInt(c.stored, "SORT", c.section);
  return OpenAndSettle(c.panel);
}

void AccountPanelFixture::ExpectStockSwitchesIgnored(CWnd& panel, const std::string& code) {
  const size_t before = RequestAccounts(code).size();
  panel.SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  panel.SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("123456"));
  panel.SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>(""));
  Settle();
  EXPECT_EQ(RequestAccounts(code).size(), before);
}

AccountPanelFixture::EnterWarning AccountPanelFixture::EnterOpensWarning() {
  EnterWarning warning;
  Platform::SetDialogHandler([&](HWND hwnd) {
    if (auto* dialog = dynamic_cast<OTRWarningDlg*>(CWnd::FromHandlePermanent(hwnd))) {
      warning.letter = dialog->GetAccountKind();
      warning.mode = dialog->GetActionType();
    }
    ::EndDialog(hwnd, IDCANCEL);
  });
  warning.taken = Key(VK_RETURN);
  Platform::SetDialogHandler(nullptr);
  return warning;
}

void QvAccountPanelFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(AccountPanelFixture::SetUp());
  VeskConfig::CGlobalSettingLoader::SetIsQVStyle(true);
  if (withBalancePage) VeskConfig::CGlobalSetting::Instance().EnableTWBALPage(TRUE);
  RetakeQuickCodes(*frame);
}

bool QvAccountPanelFixture::SysChar(char c) {
  MSG msg{Shown()->GetSafeHwnd(), WM_SYSCHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}};
  const bool taken = Shown()->PreTranslateMessage(&msg) != FALSE;
  Platform::PumpUntilIdle();
  Settle();
  return taken;
}

void QvAccountPanelFixture::TearDown() {
  VeskConfig::CGlobalSettingLoader::SetIsQVStyle(false);
  VeskConfig::CGlobalSetting::Instance().SetLastOTRPanelID(0xFFFFFFFFu);
  AccountPanelFixture::TearDown();
}

}  // namespace KorvixTest
