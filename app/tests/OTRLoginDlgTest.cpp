// The order-report login dialog against the report-host peer on loopback, in a main frame with a
// panel: login and its answer, refusal, the time-out and a late answer, logout, saved defaults
// with the protected password, automatic mode, the keyboard, the panel's click on its order-report
// cell, the frame's handling of the new state, and the automatic-logout watch on the virtual clock.
#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KorvixDialogRun.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixBaseView.h"
#include "CKorvixFrameMenu.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMenuBar.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixUserConfiguration.h"
#include "KorvixAutoLogoutWatch.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRProtocol.h"
#include "KorvixOrderReportCommands.h"
#include "LocalPythonServer.h"
#include "OTRLoginDlg.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "PanelViewMessages.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "DateTimeTextFormat.h"
#include "platform/TextFitLog.h"
#include "platform/Clock.h"
#include "platform/CommCtrl.h"
#include "platform/TestUi.h"

namespace {

constexpr PanelId kOTRTestPanelId = 0x7E017E;
constexpr PanelId kStockOrderPanel = 0x1090B;  // 11_9_1, one of the panels that need the login

// A panel of the frame, showing what the frame hands its panels.
class COTRLoginTestPanel : public CKorvixBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(COTRLoginTestPanel)

 public:
  KORVIX_PANEL_IDENTITY_OF(kOTRTestPanelId)
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(COTRLoginTestPanel, CKorvixBaseView)

class OTRLoginDlgTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::StartReportDialogTest(PathIn("App")));
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    settings.EnableOTRPage(TRUE);
    settings.EnableStockTrade(TRUE);
    settings.SetOTRLogLevel(5);
    settings.SetOTRAutoLogout(FALSE);
    ClearSavedDefaults();

    PanelCommandTable& table = PanelCommandTable::Instance();
    table.RebuildQuickCodes();
    ASSERT_TRUE(LoadHotKeySettings());
    GetPanelRegistry()->Register(kOTRTestPanelId, "OTRTest", "回報測試面板", RUNTIME_CLASS(COTRLoginTestPanel));

    CKorvixMainFrame::Sink sink;
    frame = new CKorvixMainFrame(std::move(sink));
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
    frameHwnd = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    ASSERT_EQ(frame->CreatePanelView(AFX_IDW_PANE_FIRST, kOTRTestPanelId), 1);

    ASSERT_TRUE(peer.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("peer.port")));
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("127.0.0.1", static_cast<unsigned>(peer.Port()));
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsSocketConnected() != 0; }));
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    app.GetAutoLogoutWatch().Stop();
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    // Not the main window any more, or its end would quit the next test's loops.
    app.m_pMainWnd = nullptr;
    if (::IsWindow(frameHwnd)) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    settings.EnableOTRPage(FALSE);
    settings.EnableStockTrade(FALSE);
    settings.SetOTRAutoLogout(FALSE);
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("", 0);
    VeskConfig::CUserSetting::Instance().ResetToStart();
    // The command table follows the switches again, as the next case expects.
    PanelCommandTable::Instance().RebuildQuickCodes();
    LoadHotKeySettings();
    TempDirTest::TearDown();
  }

  static void ClearSavedDefaults() {
    for (const char* key : {"ODR_BORKERTYPE", "ODR_BORKERID", "ODR_USERID", "ODR_USERPWD"})
      VeskConfig::CUserSetting::Instance().SetString("", key, "UserSetting");
  }
  static CString Saved(const char* key) { return VeskConfig::CUserSetting::Instance().GetString(key, "", "UserSetting"); }

  COTRLoginTestPanel* Panel() const { return dynamic_cast<COTRLoginTestPanel*>(frame->GetPaneView()); }

  // Runs the dialog; `user` acts once the dialog waits for input, and may pump.
  INT_PTR RunDialog(OTRLoginDlg& dialog, const std::function<void(OTRLoginDlg&, HWND)>& user) {
    return KorvixTest::RunDialogActingOnce(dialog, user);
  }
  static void Fill(HWND dialog, const char* type, const char* broker, const char* user, const char* password) {
    ::SetDlgItemText(dialog, OTRLoginDlg::IDC_LOGIN_TYPE, type);
    ::SetDlgItemText(dialog, OTRLoginDlg::IDC_BROKER_ID, broker);
    ::SetDlgItemText(dialog, OTRLoginDlg::IDC_USER_ID, user);
    ::SetDlgItemText(dialog, OTRLoginDlg::IDC_PASSWORD, password);
  }
  static void Click(HWND dialog, UINT id) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  }
  static CString Text(HWND dialog, UINT id) {
    char text[128] = {};
    ::GetDlgItemText(dialog, static_cast<int>(id), text, sizeof text);
    return text;
  }
  // The pace timer lets the queued requests leave; then waits for the peer to have `count`.
  bool SendRequests(size_t count) {
    for (size_t i = 0; i < count + 1; ++i) Platform::AdvanceClockAndPump(clock, 50);
    return Platform::PumpUntil([&] { return PeerRequests().size() >= count; });
  }
  std::vector<std::string> PeerRequests() const {
    return peer.ReportPeerRequests();
  }
  // Logs in through the dialog as a user would; true once the dialog closed after the answer.
  bool LogInThroughTheDialog(const char* password = "SECRETPW9") {
    OTRLoginDlg dialog(frame);
    const INT_PTR result = RunDialog(dialog, [&](OTRLoginDlg&, HWND hwnd) {
      Fill(hwnd, "1", "9A95", "123456", password);
      Click(hwnd, OTRLoginDlg::IDC_LOGIN);
      SendRequests(PeerRequests().size() + 1);
      Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; });
    });
    return result == IDOK && KorvixOTR::GetOTRDM()->IsLogin() != 0;
  }
  // Every byte of every file the test's folders hold.
  std::string AllFiles() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
      if (entry.is_regular_file() && entry.path().filename() != "peer.py") all += VeskTest::ReadFile(entry.path());
    return all;
  }
  const RotationItem* F11Item(PanelId panel) const {
    const PanelRotation* rotation = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
    if (!rotation) return nullptr;
    for (const RotationItem& item : rotation->items)
      if (item.panel == panel) return &item;
    return nullptr;
  }

  Platform::VirtualClock clock{1704416400000};  // 2024-01-05 09:00 in Taipei
  CKorvixApp app;
  CKorvixMainFrame* frame = nullptr;
  HWND frameHwnd = nullptr;
  LocalPythonServer peer;
};

TEST_F(OTRLoginDlgTest, AnAcceptedLoginClosesTheDialogAndTheFrameTellsItsPanels) {
  ASSERT_NE(Panel(), nullptr);
  OTRLoginDlg dialog(frame);
  std::vector<CString> statuses;
  const INT_PTR result = RunDialog(dialog, [&](OTRLoginDlg& dlg, HWND hwnd) {
    statuses.push_back(dlg.GetStatusText());
    EXPECT_EQ(::GetWindowTextLength(hwnd), static_cast<int>(std::string("委託成交回報登入畫面").size()));
    Fill(hwnd, "1", "9A95", "123456", "SECRETPW9");
    Click(hwnd, OTRLoginDlg::IDC_LOGIN);
    statuses.push_back(dlg.GetStatusText());
    EXPECT_TRUE(SendRequests(1));
    EXPECT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; }));
    statuses.push_back(dlg.GetStatusText());
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(statuses, (std::vector<CString>{"未登入", "登入中，請稍候...", "使用者登入成功！"}));

  // The request carries the typed fields in the host's order.
  const std::vector<std::string> requests = PeerRequests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string block = requests[0].substr(10);
  EXPECT_EQ(requests[0].substr(8, 2), "LO");
  EXPECT_EQ(block.substr(0, 1), "1");
  EXPECT_EQ(block.substr(2, 4), "9A95");
  EXPECT_EQ(block.substr(9, 6), "123456");
  EXPECT_EQ(block.substr(17, 9), "SECRETPW9");

  // The frame's panel shows the text and the logged-in host; the order pages of F11 are enabled.
  EXPECT_EQ(Panel()->GetStatusMessage(), CString(" 使用者登入成功！"));
  EXPECT_EQ(Panel()->GetOrderHostState(), 2);
  const RotationItem* order = F11Item(kStockOrderPanel);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->enabled, 1);
  EXPECT_FALSE(app.GetAutoLogoutWatch().IsRunning());  // the switch is off
  // The password is in no file the program and the client wrote.
  EXPECT_EQ(AllFiles().find("SECRETPW9"), std::string::npos);
}

TEST_F(OTRLoginDlgTest, ARefusedLoginKeepsTheDialogAndALateAnswerAfterTheTimeOutStillCloses) {
  peer.Control("loginstatus 1");
  peer.Control("loginflags F");
  OTRLoginDlg refused(frame);
  CString shown;
  bool openAfterRefusal = false;
  RunDialog(refused, [&](OTRLoginDlg& dlg, HWND hwnd) {
    Fill(hwnd, "0", "9A95", "123456", "pw");
    Click(hwnd, OTRLoginDlg::IDC_LOGIN);
    SendRequests(1);
    Platform::PumpUntil([&] { return dlg.GetStatusText() == "使用者登入失敗！"; });
    shown = dlg.GetStatusText();
    // The time-out was stopped by the answer.
    Platform::AdvanceClockAndPump(clock, 6000);
    openAfterRefusal = ::IsWindowVisible(hwnd) && dlg.GetStatusText() == "使用者登入失敗！";
    Click(hwnd, OTRLoginDlg::IDC_EXIT);
  });
  EXPECT_EQ(shown, "使用者登入失敗！");
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(Panel()->GetOrderHostState(), 1);

  peer.Control("loginstatus 0");
  peer.Control("loginflags T");
  peer.Control("stall 1");
  OTRLoginDlg late(frame);
  CString timedOut;
  const INT_PTR result = RunDialog(late, [&](OTRLoginDlg& dlg, HWND hwnd) {
    Fill(hwnd, "0", "9A95", "123456", "pw");
    Click(hwnd, OTRLoginDlg::IDC_LOGIN);
    Platform::AdvanceClockAndPump(clock, 5000);
    timedOut = dlg.GetStatusText();
    peer.Control("stall 0");
    Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; });
  });
  EXPECT_EQ(timedOut, "與AP Server連結失敗，請洽詢網路管理員。");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Panel()->GetOrderHostState(), 2);
}

// The host's auto-notify check notice (kind 34) reaching the open dialog starts the walk over the
// warning accounts: the first account is asked of the host; a notice of another kind asks nothing.
TEST_F(OTRLoginDlgTest, TheAutoNotifyCheckNoticeStartsTheWarningAccountWalk) {
  KorvixOTR::GetOTRAM()->AddAutoNotifyAccount('S', "654321", "pw", 0, "");
  OTRLoginDlg dialog(frame);
  size_t afterOther = 0, before = 0;
  std::vector<std::string> requests;
  RunDialog(dialog, [&](OTRLoginDlg&, HWND hwnd) {
    before = PeerRequests().size();
    KorvixOTRProtocol::tdUPDATE_FLAG other;
    other.Type = 1;
    other.Kind = 33;
    ::SendMessage(hwnd, WM_KORVIX_OTR_DATA, reinterpret_cast<WPARAM>(&other), 0);
    for (int i = 0; i < 4; ++i) Platform::AdvanceClockAndPump(clock, 50);
    afterOther = PeerRequests().size();
    KorvixOTRProtocol::tdUPDATE_FLAG check;
    check.Type = 1;
    check.Kind = 34;
    ::SendMessage(hwnd, WM_KORVIX_OTR_DATA, reinterpret_cast<WPARAM>(&check), 0);
    SendRequests(before + 1);
    requests = PeerRequests();
    Click(hwnd, OTRLoginDlg::IDC_EXIT);
  });
  EXPECT_EQ(afterOther, before);
  ASSERT_EQ(requests.size(), before + 1);
  EXPECT_NE(requests.back().find("654321"), std::string::npos) << requests.back();
}

TEST_F(OTRLoginDlgTest, WhileLoggedInTheDialogShowsBothSidesAndLogoutBringsThePaneBack) {
  peer.Control("loginflags T");
  ASSERT_TRUE(LogInThroughTheDialog());
  // The pane moves on to a panel that needs the login.
  ASSERT_EQ(frame->CreatePanelView(AFX_IDW_PANE_FIRST, kStockOrderPanel), 1);
  ASSERT_EQ(frame->GetPanePanel(), kStockOrderPanel);

  OTRLoginDlg dialog(frame);
  CString opened, again;
  const size_t sentBefore = PeerRequests().size();
  const INT_PTR result = RunDialog(dialog, [&](OTRLoginDlg& dlg, HWND hwnd) {
    opened = dlg.GetStatusText();
    Click(hwnd, OTRLoginDlg::IDC_LOGIN);
    again = dlg.GetStatusText();
    Click(hwnd, OTRLoginDlg::IDC_LOGOUT);
  });
  EXPECT_EQ(opened, "券商代號:9A95 已登入  期貨商代號:9A95 已登入");
  EXPECT_EQ(again, "請先登出,再登入.");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(KorvixOTR::GetOTRDM()->IsLogin(), 0);
  ASSERT_TRUE(SendRequests(sentBefore + 1));
  EXPECT_EQ(PeerRequests().back().substr(8, 2), "LT");
  // Back to the panel before the order panel, which shows the text and the connected host.
  EXPECT_EQ(frame->GetPanePanel(), kOTRTestPanelId);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->GetOrderHostState(), 1);
  const RotationItem* order = F11Item(kStockOrderPanel);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->enabled, 0);

  // Logging out while logged out still clears the warning accounts and tells the frame.
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  am->AddAutoNotifyAccount('S', "654321", "pw", 0, "");
  ASSERT_EQ(am->GetNumberOfRecords('S'), 1);
  Panel()->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>("其他"));
  OTRLoginDlg twice(frame);
  EXPECT_EQ(RunDialog(twice, [&](OTRLoginDlg&, HWND hwnd) { Click(hwnd, OTRLoginDlg::IDC_LOGOUT); }), IDOK);
  EXPECT_EQ(am->GetNumberOfRecords('S'), 0);
  EXPECT_EQ(Panel()->GetStatusMessage(), CString(" 使用者已登出"));
}

// A new trading date from the data library starts the warning-report day store afresh under that
// date; a logout saves and stops it.
TEST_F(OTRLoginDlgTest, ANewTradingDateStartsTheDayStoreAndALogoutStopsIt) {
  ASSERT_EQ(CKorvixOTRBank::CreateInstance(), 1);
  CKorvixOTRBank* bank = KorvixOTR::GetOTRBank();
  ASSERT_NE(bank, nullptr);
  const std::string path = bank->GetFilePath().GetString();
  VeskTest::WriteFile(path, "the day before");
  EXPECT_EQ(frame->SendMessage(WM_VESK_OTR_NEW_DAY, 20240108, 0), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  LONG packed = 0;
  VeskUtility::ByteToDate(packed, 2024, 1, 8);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetOTRDate(), packed);
  EXPECT_TRUE(CKorvixOTRBank::IsSaveEnabled());

  bank->NotifyClearDataMsg();  // saving on, whatever the date notice did
  ASSERT_TRUE(CKorvixOTRBank::IsSaveEnabled());
  OTRLoginDlg::LogoutReportHost(frame);
  EXPECT_FALSE(CKorvixOTRBank::IsSaveEnabled());
  CKorvixOTRBank::DestroyInstance();
}

TEST_F(OTRLoginDlgTest, SavedDefaultsKeepThePasswordProtectedAndAutomaticModeLogsInAfterTwoSeconds) {
  // Saving the fields as they stand, then opening again in manual mode: no password filled in.
  VeskConfig::CUserSetting::Instance().LoadFile();
  OTRLoginDlg saving(frame);
  RunDialog(saving, [&](OTRLoginDlg&, HWND hwnd) {
    Fill(hwnd, "1", "9A95", "123456", "KEEPSAFE7");
    Click(hwnd, OTRLoginDlg::IDC_SAVE_DEFAULT);
    Click(hwnd, OTRLoginDlg::IDC_EXIT);
  });
  EXPECT_EQ(Saved("ODR_BORKERTYPE"), "1");
  EXPECT_EQ(Saved("ODR_BORKERID"), "9A95");
  EXPECT_EQ(Saved("ODR_USERID"), "123456");
  const CString stored = Saved("ODR_USERPWD");
  EXPECT_FALSE(stored.IsEmpty());
  EXPECT_EQ(stored.Find("KEEPSAFE7"), -1);
  EXPECT_EQ(OTRLoginDlg::ReadSavedPassword(stored), "KEEPSAFE7");
  VeskConfig::CUserSetting::Instance().SaveToFile();
  ASSERT_TRUE(VeskConfig::CUserSetting::Instance().IsLoaded());
  EXPECT_NE(VeskTest::ReadFile(VeskConfig::CUserSetting::Instance().GetFilePath().GetString()).find("ODR_USERPWD"),
            std::string::npos);
  EXPECT_EQ(AllFiles().find("KEEPSAFE7"), std::string::npos);

  OTRLoginDlg manual(frame);
  CString manualPassword, manualBroker;
  RunDialog(manual, [&](OTRLoginDlg&, HWND hwnd) {
    manualBroker = Text(hwnd, OTRLoginDlg::IDC_BROKER_ID);
    manualPassword = Text(hwnd, OTRLoginDlg::IDC_PASSWORD);
    Click(hwnd, OTRLoginDlg::IDC_EXIT);
  });
  EXPECT_EQ(manualBroker, "9A95");
  EXPECT_TRUE(manualPassword.IsEmpty());

  // Automatic mode: nothing is typed; the login leaves two seconds after the dialog opened.
  OTRLoginDlg automatic(frame);
  automatic.m_nAutoLogin = 1;
  bool earlyLogin = true;
  const INT_PTR result = RunDialog(automatic, [&](OTRLoginDlg&, HWND) {
    Platform::AdvanceClockAndPump(clock, 1990);
    earlyLogin = !PeerRequests().empty() || KorvixOTR::GetOTRDM()->IsLogin() != 0;
    Platform::AdvanceClockAndPump(clock, 10);
    SendRequests(1);
    Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; });
  });
  EXPECT_FALSE(earlyLogin);
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(PeerRequests().size(), 1u);
  EXPECT_EQ(PeerRequests()[0].substr(10 + 17, 9), "KEEPSAFE7");
}

TEST_F(OTRLoginDlgTest, AClearTextPasswordSavedEarlierIsStillUsedAndClearingEmptiesEveryKey) {
  VeskConfig::CUserSetting& saved = VeskConfig::CUserSetting::Instance();
  saved.SetString("0", "ODR_BORKERTYPE", "UserSetting");
  saved.SetString("9A95", "ODR_BORKERID", "UserSetting");
  saved.SetString("222222", "ODR_USERID", "UserSetting");
  saved.SetString("OLDCLEAR1", "ODR_USERPWD", "UserSetting");
  OTRLoginDlg automatic(frame);
  automatic.m_nAutoLogin = 1;
  CString password;
  RunDialog(automatic, [&](OTRLoginDlg&, HWND hwnd) {
    password = Text(hwnd, OTRLoginDlg::IDC_PASSWORD);
    Click(hwnd, OTRLoginDlg::IDC_CLEAR_DEFAULT);
    Click(hwnd, OTRLoginDlg::IDC_EXIT);
  });
  EXPECT_EQ(password, "OLDCLEAR1");
  for (const char* key : {"ODR_BORKERTYPE", "ODR_BORKERID", "ODR_USERID", "ODR_USERPWD"})
    EXPECT_TRUE(Saved(key).IsEmpty()) << key;
  // A value with the protected form's mark that does not verify is taken as it stands too.
  EXPECT_EQ(OTRLoginDlg::ReadSavedPassword("DPAPI:AAAA"), "DPAPI:AAAA");
  EXPECT_TRUE(OTRLoginDlg::ProtectSavedPassword("").IsEmpty());
}

TEST_F(OTRLoginDlgTest, EnterAndTheArrowKeysWalkTheFieldsAndEnterLogsInOnlyWhenAllAreFilled) {
  OTRLoginDlg dialog(frame);
  std::vector<int> focus;
  auto focusId = [] {
    CWnd* wnd = CWnd::GetFocus();
    return wnd ? wnd->GetDlgCtrlID() : 0;
  };
  size_t sentWithEmptyField = 99;
  RunDialog(dialog, [&](OTRLoginDlg& dlg, HWND hwnd) {
    // The first empty field takes the focus once the dialog shows, and again at each such timer.
    Platform::AdvanceClockAndPump(clock, 1);
    ::SetDlgItemText(hwnd, OTRLoginDlg::IDC_LOGIN_TYPE, "1");
    ::SendMessage(hwnd, WM_TIMER, OTRLoginDlg::kFocusTimer, 0);
    focus.push_back(focusId());
    ::SetDlgItemText(hwnd, OTRLoginDlg::IDC_BROKER_ID, "9A95");
    dlg.OnOK();
    focus.push_back(focusId());
    dlg.OnOK();
    focus.push_back(focusId());
    // Enter in the password field with the password empty: nothing is sent, back to the type.
    dlg.OnOK();
    focus.push_back(focusId());
    Platform::AdvanceClockAndPump(clock, 200);
    sentWithEmptyField = PeerRequests().size();
    MSG up{::GetFocus(), WM_KEYDOWN, VK_UP, 0, 0, {0, 0}};
    dlg.PreTranslateMessage(&up);
    focus.push_back(focusId());
    MSG down{::GetFocus(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    dlg.PreTranslateMessage(&down);
    focus.push_back(focusId());
    ::SetDlgItemText(hwnd, OTRLoginDlg::IDC_USER_ID, "123456");
    ::SetDlgItemText(hwnd, OTRLoginDlg::IDC_PASSWORD, "pw");
    ::SetFocus(::GetDlgItem(hwnd, OTRLoginDlg::IDC_PASSWORD));
    MSG wrap{::GetFocus(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    dlg.PreTranslateMessage(&wrap);  // the arrow never logs in
    focus.push_back(focusId());
    ::SetFocus(::GetDlgItem(hwnd, OTRLoginDlg::IDC_PASSWORD));
    dlg.OnOK();
    focus.push_back(focusId());
    SendRequests(1);
    Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; });
  });
  using D = OTRLoginDlg;
  EXPECT_EQ(focus, (std::vector<int>{D::IDC_BROKER_ID, D::IDC_USER_ID, D::IDC_PASSWORD, D::IDC_LOGIN_TYPE,
                                     D::IDC_PASSWORD, D::IDC_LOGIN_TYPE, D::IDC_LOGIN_TYPE, D::IDC_PASSWORD}));
  EXPECT_EQ(sentWithEmptyField, 0u);
  ASSERT_EQ(PeerRequests().size(), 1u);
  EXPECT_EQ(PeerRequests()[0].substr(8, 2), "LO");
}

// A busy program runs the first-empty-field move late: keys typed before it stay where they were
// typed, and the move does not send the next ones elsewhere.
TEST_F(OTRLoginDlgTest, KeysTypedBeforeTheFirstFocusMoveStayInTheFieldsTheyWereTypedInto) {
  OTRLoginDlg dialog(frame);
  CString type, broker, user;
  int focusAfterTimer = 0;
  RunDialog(dialog, [&](OTRLoginDlg&, HWND hwnd) {
    const auto press = [](UINT key) {
      Platform::SendKeyInput(key, true);
      Platform::SendKeyInput(key, false);
      Platform::PumpUntilIdle();
    };
    press('1');
    press(VK_RETURN);
    press('9');
    Platform::AdvanceClockAndPump(clock, 20);  // the move's timer is due now
    CWnd* focus = CWnd::GetFocus();
    focusAfterTimer = focus ? focus->GetDlgCtrlID() : 0;
    Platform::SendKeyInput(VK_SHIFT, true);
    press('A');
    Platform::SendKeyInput(VK_SHIFT, false);
    press('9');
    press('5');
    type = Text(hwnd, OTRLoginDlg::IDC_LOGIN_TYPE);
    broker = Text(hwnd, OTRLoginDlg::IDC_BROKER_ID);
    user = Text(hwnd, OTRLoginDlg::IDC_USER_ID);
    ::EndDialog(hwnd, IDCANCEL);
  });
  EXPECT_EQ(focusAfterTimer, OTRLoginDlg::IDC_BROKER_ID);
  EXPECT_EQ(type, "1");
  EXPECT_EQ(broker, "9A95");
  EXPECT_EQ(user, "");
}

TEST_F(OTRLoginDlgTest, APanelsOrderRecordKeyOpensTheRecordPageInItsOwnPlace) {
  ASSERT_TRUE(LogInThroughTheDialog());
  ASSERT_NE(Panel(), nullptr);
  frame->SetActiveView(Panel());
  // The key reaches the active panel through the frame; the page replaces that panel, which ends
  // while it handles the key.
  frame->SendMessage(WM_COMMAND, 33003, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetPanePanel(), 0x2090Bu);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(frame->GetActiveView(), frame->GetPaneView());
}

TEST_F(OTRLoginDlgTest, TheCombinedFuturesAndOptionsPageTakesThePanelsPlace) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.EnableFOCombinPage(TRUE);
  ASSERT_NE(Panel(), nullptr);
  frame->SetActiveView(Panel());
  // The panel ends while it opens the page, as the order-record keys' panel does.
  Panel()->OpenFOCombinedPanel();
  settings.EnableFOCombinPage(FALSE);
  EXPECT_EQ(frame->GetPanePanel(), 0x12010Bu);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(frame->GetActiveView(), frame->GetPaneView());
}

TEST_F(OTRLoginDlgTest, APanelsOrderReportCellOpensTheDialogOnlyWithAnOrderReportPage) {
  COTRLoginTestPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  RECT window{};
  panel->GetWindowRect(&window);
  const RECT& cell = panel->GetStatusBarCells().connection;
  const POINT orderHalf{window.left + cell.right - 2, window.top + (cell.top + cell.bottom) / 2};
  const POINT quoteHalf{window.left + cell.left + 2, orderHalf.y};
  std::vector<CString> captions;
  KorvixTest::CancelDialogsKeepingCaptions(captions);
  panel->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(quoteHalf.x, quoteHalf.y));
  EXPECT_TRUE(captions.empty());
  panel->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(orderHalf.x, orderHalf.y));
  EXPECT_EQ(captions, std::vector<CString>{"委託成交回報登入畫面"});
  VeskConfig::CGlobalSetting::Instance().EnableOTRPage(FALSE);
  panel->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(orderHalf.x, orderHalf.y));
  EXPECT_EQ(captions.size(), 1u);
  Platform::SetDialogHandler(nullptr);
}

TEST_F(OTRLoginDlgTest, CtrlLAndTheEndOfStartUpOpenTheDialog) {
  struct Opened {
    CString caption;
    CString password;
  };
  std::vector<Opened> opened;
  Platform::SetDialogHandler([&](HWND hwnd) {
    char caption[64] = {};
    ::GetWindowText(hwnd, caption, sizeof caption);
    opened.push_back({caption, Text(hwnd, OTRLoginDlg::IDC_PASSWORD)});
    ::EndDialog(hwnd, IDCANCEL);
  });
  VeskConfig::CUserSetting::Instance().SetString("SAVEDPW", "ODR_USERPWD", "UserSetting");
  auto pressCtrlL = [&] { return KorvixTest::PressThroughFrame(*frame, 'L', {VK_CONTROL}); };
  EXPECT_TRUE(pressCtrlL());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].caption, "委託成交回報登入畫面");
  EXPECT_TRUE(opened[0].password.IsEmpty());  // manual mode
  // The frame's system menu has the item while an order-report page is on.
  CKorvixFrameMenu* system = frame->GetMenuBar().GetDropDown(0);
  ASSERT_NE(system, nullptr);
  bool listed = false;
  for (int i = 0; i < ::GetMenuItemCount(system->GetSafeHmenu()); ++i)
    listed = listed || (system->GetItemCaption(i) == "委成回登入  Ctrl+L" &&
                        ::GetMenuItemID(system->GetSafeHmenu(), i) == ID_KORVIX_OTR_LOGIN);
  EXPECT_TRUE(listed);
  frame->SendMessage(WM_COMMAND, ID_KORVIX_OTR_LOGIN, 0);
  ASSERT_EQ(opened.size(), 2u);
  opened.pop_back();
  // Start-up with automatic login: the dialog opens in automatic mode.
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetOTRAutoLogin(TRUE);
  app.RequestOrderReportLogin();
  settings.SetOTRAutoLogin(FALSE);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].password, "SAVEDPW");
  // Neither switch: nothing at start-up. Without an order-report page Ctrl+L is not the frame's.
  app.RequestOrderReportLogin();
  settings.EnableOTRPage(FALSE);
  EXPECT_FALSE(pressCtrlL());
  EXPECT_EQ(opened.size(), 2u);
  Platform::SetDialogHandler(nullptr);
}

TEST_F(OTRLoginDlgTest, TheWatchLogsOutAfterTheIdleMinutesAndActivityStartsTheCountAgain) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetOTRAutoLogout(TRUE);
  settings.SetOTRDefaultAutoLogoutCount(2);  // four ticks of 30 seconds
  ::SetCursorPos(100, 100);
  ASSERT_TRUE(LogInThroughTheDialog());
  KorvixAutoLogoutWatch& watch = app.GetAutoLogoutWatch();
  ASSERT_TRUE(watch.IsRunning());
  Panel()->SetFocus();
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();

  Platform::AdvanceClockAndPump(clock, 3 * 30000);
  EXPECT_EQ(watch.IdleTicks(), 3);
  // A key resets the count at the next tick.
  Platform::SendKeyInput('A', true);
  Platform::SendKeyInput('A', false);
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 30000);
  EXPECT_EQ(watch.IdleTicks(), 0);
  Platform::AdvanceClockAndPump(clock, 3 * 30000);
  EXPECT_EQ(dm->IsLogin(), 1);
  // So does the mouse.
  ::SetCursorPos(140, 120);
  Platform::AdvanceClockAndPump(clock, 30000);
  EXPECT_EQ(watch.IdleTicks(), 0);
  EXPECT_EQ(dm->IsLogin(), 1);

  // Four quiet ticks: the frame's logout command runs, the watch stops.
  Platform::AdvanceClockAndPump(clock, 3 * 30000);
  EXPECT_EQ(dm->IsLogin(), 1);
  Platform::AdvanceClockAndPump(clock, 30000);
  EXPECT_EQ(dm->IsLogin(), 0);
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(Panel()->GetStatusMessage(), CString(" 使用者已登出"));
  EXPECT_EQ(Panel()->GetOrderHostState(), 1);

  // A switch turned off stops the watch at its next tick, without a logout.
  ASSERT_TRUE(LogInThroughTheDialog());
  ASSERT_TRUE(watch.IsRunning());
  settings.SetOTRAutoLogout(FALSE);
  Platform::AdvanceClockAndPump(clock, 30000);
  EXPECT_FALSE(watch.IsRunning());
  Platform::AdvanceClockAndPump(clock, 10 * 30000);
  EXPECT_EQ(dm->IsLogin(), 1);
  // Changed order-report settings start the watch again while logged in with the switch on.
  settings.SetOTRAutoLogout(TRUE);
  ASSERT_TRUE(app.OnCmdMsg(ID_KORVIX_OTR_SETTING_CHANGED, 0, nullptr, nullptr));
  ASSERT_TRUE(watch.IsRunning());
  Platform::AdvanceClockAndPump(clock, 3 * 30000);
  EXPECT_EQ(watch.IdleTicks(), 3);
  app.OnCmdMsg(ID_KORVIX_OTR_SETTING_CHANGED, 0, nullptr, nullptr);
  EXPECT_EQ(watch.IdleTicks(), 0);
  settings.SetOTRAutoLogout(FALSE);
  app.OnCmdMsg(ID_KORVIX_OTR_SETTING_CHANGED, 0, nullptr, nullptr);
  EXPECT_FALSE(watch.IsRunning());
  // The frame's logout command kills a running watch.
  settings.SetOTRAutoLogout(TRUE);
  watch.Start();
  frame->SendMessage(WM_COMMAND, ID_KORVIX_OTR_LOGOUT, 0);
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(dm->IsLogin(), 0);
}

}  // namespace

// The dialog as it opens: every caption (the small flat buttons' four characters included) is
// drawn whole inside its control, as the text-fit log sees it.
TEST_F(OTRLoginDlgTest, EveryCaptionFitsItsControl) {
  const std::string log = PathIn("text-fit.log");
  setenv("KORVIX_TEXT_FIT_LOG", log.c_str(), 1);
  Platform::ReopenTextFitLog();
  OTRLoginDlg dialog(frame);
  RunDialog(dialog, [&](OTRLoginDlg&, HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    Click(hwnd, OTRLoginDlg::IDC_EXIT);
  });
  unsetenv("KORVIX_TEXT_FIT_LOG");
  Platform::ReopenTextFitLog();
  const std::string lines = VeskTest::ReadFile(log);
  EXPECT_EQ(lines.find("存成預設"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("取消預設"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("登入資訊"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("\t登入\t"), std::string::npos) << lines;
}
