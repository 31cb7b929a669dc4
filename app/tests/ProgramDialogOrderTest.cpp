// The order dialogs of the account-report panels: the order change and delete confirmation, the
// password change and the warning-account dialog, the last two against the report-host peer on
// loopback. Each dialog runs modally; the test acts once its loop waits for input.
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
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "COTRChangePwdDlg.h"
#include "CTradingDlg.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixUserConfiguration.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRProtocol.h"
#include "KorvixPagePicture.h"
#include "LocalPythonServer.h"
#include "OTRWarningDlg.h"
#include "PanelPalette.h"
#include "PanelViewMessages.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

// Runs a dialog; `user` acts once its loop waits for input, and may pump.
template <class Dialog>
INT_PTR ProgramDialogRun(Dialog& dialog, const std::function<void(Dialog&, HWND)>& user) {
  return KorvixTest::RunDialogActingOnce(dialog, user);
}

int ProgramDialogFocusId() {
  CWnd* focus = CWnd::GetFocus();
  return focus ? focus->GetDlgCtrlID() : 0;
}

CString ProgramDialogText(HWND dialog, UINT id) {
  char text[256] = {};
  ::GetDlgItemText(dialog, static_cast<int>(id), text, sizeof text);
  return text;
}

// A key or character as the message loop hands it to the dialog, aimed at the focused control.
template <class Dialog>
BOOL ProgramDialogKey(Dialog& dialog, UINT message, WPARAM key) {
  MSG msg{::GetFocus(), message, key, 0, 0, {0, 0}};
  return dialog.PreTranslateMessage(&msg);
}

void ProgramDialogClick(HWND dialog, UINT id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// ---- the order change and delete confirmation ----

TEST(ProgramDialogTrading, AModeKeywordIsTakenOnlyExactly) {
  CTradingDlg dialog;
  EXPECT_EQ(dialog.GetTradeMode(), CTradingDlg::eChange);
  dialog.SetTradeMode("delete");
  EXPECT_EQ(dialog.GetTradeMode(), CTradingDlg::eChange);
  const struct {
    const char* keyword;
    int mode;
  } rows[] = {{"DELETE", 0}, {"PRICE", 2}, {"DELETE_F", 3}, {"CHANGE_F", 4}, {"PRICE_F", 5}, {"ERROR_MSG", 6},
              {"CHANGE", 1}, {"PRICE_F ", 1}};
  for (const auto& row : rows) {
    dialog.SetTradeMode(row.keyword);
    EXPECT_EQ(dialog.GetTradeMode(), row.mode) << row.keyword;
  }
  // The price type of a flag: '1' market, '3' range market, anything else a limit.
  const struct {
    const char* flag;
    char type;
  } types[] = {{"1", 'M'}, {"3", 'P'}, {"2", 'L'}, {"", 'L'}, {"4", 'L'}, {" 1", 'M'}};
  for (const auto& row : types) EXPECT_EQ(CTradingDlg::PriceTypeOf(row.flag), row.type) << row.flag;
}

TEST(ProgramDialogTrading, TheRangeAndMarketFlagsEmptyAndDisableThePriceAndConfirmWithoutOne) {
  for (const char* flag : {"1", "3"}) {
    CTradingDlg dialog;
    dialog.SetTradeMode("PRICE_F");
    dialog.SetStockOrderTexts("帳　號 : 1234567", "委託號 : k0001", "代　號 : TXFA4", "商　品 : 台指", "原委託價 : 17000",
                              "2", 1);
    bool enabledAtFirst = false, disabled = false;
    CString price = "x";
    int opened = 0;
    const INT_PTR result = ProgramDialogRun<CTradingDlg>(dialog, [&](CTradingDlg& dlg, HWND hwnd) {
      opened = ProgramDialogFocusId();
      HWND priceField = ::GetDlgItem(hwnd, CTradingDlg::IDC_NEW_PRICE);
      enabledAtFirst = ::IsWindowEnabled(priceField);
      ::SetDlgItemText(hwnd, CTradingDlg::IDC_NEW_PRICE, "16990");
      ::SetDlgItemText(hwnd, CTradingDlg::IDC_PRICE_FLAG, flag);
      ProgramDialogKey(dlg, WM_KEYUP, flag[0]);  // the key released in the flag field
      disabled = !::IsWindowEnabled(priceField);
      price = ProgramDialogText(hwnd, CTradingDlg::IDC_NEW_PRICE);
      ProgramDialogKey(dlg, WM_CHAR, 'y');
    });
    EXPECT_EQ(opened, static_cast<int>(CTradingDlg::IDC_PRICE_FLAG));
    EXPECT_TRUE(enabledAtFirst);
    EXPECT_TRUE(disabled) << flag;
    EXPECT_TRUE(price.IsEmpty());
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.GetNewPrice().IsEmpty());
    EXPECT_EQ(dialog.GetPriceType(), flag[0] == '1' ? 'M' : 'P');
  }
}

TEST(ProgramDialogTrading, ALimitWithoutAPriceAndAnUnknownFlagAreRefusedWithTheFocusOnTheField) {
  CTradingDlg dialog;
  dialog.SetTradeMode("PRICE_F");
  dialog.SetStockOrderTexts("a", "b", "c", "d", "e", "2", 0);
  std::vector<int> focus;
  bool reenabled = false;
  const INT_PTR result = ProgramDialogRun<CTradingDlg>(dialog, [&](CTradingDlg& dlg, HWND hwnd) {
    // "2" and no price: refused, the focus goes to the price.
    dlg.OnConfirm();
    focus.push_back(ProgramDialogFocusId());
    // "4": refused, back to the flag.
    ::SetDlgItemText(hwnd, CTradingDlg::IDC_PRICE_FLAG, "4");
    dlg.OnConfirm();
    focus.push_back(ProgramDialogFocusId());
    // "1" disables the price; a click on "2-限價" enables it again.
    ::SetDlgItemText(hwnd, CTradingDlg::IDC_PRICE_FLAG, "1");
    ProgramDialogKey(dlg, WM_KEYUP, '1');
    const CPoint limit = CTradingDlg::PriceChoiceRect(1).CenterPoint();
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(limit.x, limit.y));
    reenabled = ::IsWindowEnabled(::GetDlgItem(hwnd, CTradingDlg::IDC_NEW_PRICE)) &&
                ProgramDialogText(hwnd, CTradingDlg::IDC_PRICE_FLAG) == "2";
    ProgramDialogKey(dlg, WM_CHAR, 'N');
  });
  EXPECT_EQ(focus, (std::vector<int>{CTradingDlg::IDC_NEW_PRICE, CTradingDlg::IDC_PRICE_FLAG}));
  EXPECT_TRUE(reenabled);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(dialog.IsConfirmed());
  EXPECT_EQ(dialog.GetPriceType(), 'L');  // the refused "4"
}

TEST(ProgramDialogTrading, AnEmptyQuantityIsRefusedInBothChangeModesAndTheDefaultEnterNeverCloses) {
  for (const char* mode : {"CHANGE", "CHANGE_F"}) {
    CTradingDlg dialog;
    dialog.SetTradeMode(mode);
    dialog.SetFutureChangeTexts("a", "b", "c", "d", "剩餘股數 : 5", 1);
    bool openAfterEmpty = false, openAfterEnter = false;
    const INT_PTR result = ProgramDialogRun<CTradingDlg>(dialog, [&](CTradingDlg& dlg, HWND hwnd) {
      ::SetDlgItemText(hwnd, CTradingDlg::IDC_QTY, "  ");
      ProgramDialogKey(dlg, WM_CHAR, 'Y');
      openAfterEmpty = dlg.m_bContinueModal && ProgramDialogFocusId() == static_cast<int>(CTradingDlg::IDC_QTY);
      dlg.OnOK();
      openAfterEnter = dlg.m_bContinueModal && !dlg.IsConfirmed();
      ::SetDlgItemText(hwnd, CTradingDlg::IDC_QTY, " 3 ");
      ProgramDialogClick(hwnd, CTradingDlg::IDC_CONFIRM);
    });
    EXPECT_TRUE(openAfterEmpty) << mode;
    EXPECT_TRUE(openAfterEnter) << mode;
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetChangeQty(), "3");
  }
}

TEST(ProgramDialogTrading, DeletesConfirmAtOnceTheErrorBoxHasOneButtonAndTheSwitchColoursTheBackground) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  for (const char* mode : {"DELETE", "DELETE_F"}) {
    CTradingDlg dialog;
    dialog.SetTradeMode(mode);
    dialog.SetOrderTexts("帳　號 : 1", "委託號 : k0001", "代　號 : 2330", "商　品 : 台積");
    int focus = 0;
    EXPECT_EQ(ProgramDialogRun<CTradingDlg>(dialog, [&](CTradingDlg& dlg, HWND) {
                focus = ProgramDialogFocusId();
                ProgramDialogKey(dlg, WM_CHAR, 'Y');
              }),
              IDOK)
        << mode;
    EXPECT_EQ(focus, static_cast<int>(CTradingDlg::IDC_CONFIRM));
    EXPECT_EQ(dialog.GetBackgroundColor(), RGB(0, 57, 115));
  }

  CTradingDlg error;
  error.SetTradeMode("ERROR_MSG");
  error.SetErrorTexts("改價失敗", "委託已成交");
  bool cancelShown = true;
  CString title, text;
  EXPECT_EQ(ProgramDialogRun<CTradingDlg>(error, [&](CTradingDlg& dlg, HWND hwnd) {
              cancelShown = ::GetDlgItem(hwnd, CTradingDlg::IDC_CANCEL) != nullptr;
              title = ProgramDialogText(hwnd, CTradingDlg::IDC_TITLE);
              text = ProgramDialogText(hwnd, CTradingDlg::IDC_ERROR_TEXT);
              ProgramDialogKey(dlg, WM_CHAR, 'n');
            }),
            IDCANCEL);
  EXPECT_FALSE(cancelShown);
  EXPECT_EQ(title, "改價失敗");
  EXPECT_EQ(text, "委託已成交");

  // The buy/sell background: a delete, which no setter gives a side, is a sell.
  settings.SetIsChangeDlgBKBYBS(TRUE);
  CTradingDlg deleteOrder;
  deleteOrder.SetTradeMode("DELETE");
  ProgramDialogRun<CTradingDlg>(deleteOrder, [](CTradingDlg& dlg, HWND) { dlg.OnCancelChoice(); });
  CTradingDlg buy;
  CString buyTitle;
  buy.SetTradeMode("CHANGE");
  buy.SetStockChangeTexts("委託號 : 1", "商　品 : 2", "剩餘股數 : 3", "刪減股數 :", 1);
  ProgramDialogRun<CTradingDlg>(buy, [&](CTradingDlg& dlg, HWND hwnd) {
    buyTitle = ProgramDialogText(hwnd, CTradingDlg::IDC_TITLE);
    dlg.OnCancelChoice();
  });
  settings.SetIsChangeDlgBKBYBS(FALSE);
  EXPECT_EQ(deleteOrder.GetBackgroundColor(), RGB(193, 235, 255));
  EXPECT_EQ(buy.GetBackgroundColor(), RGB(255, 202, 202));
  EXPECT_EQ(buyTitle, "改 量[ B買 ] ");
}

// The confirmation colours its whole face, not only its rows: the margin left of the rows and the
// space between them and the buttons show its background, not the system's face colour.
TEST(ProgramDialogTrading, TheWholeFaceShowsTheBackgroundBetweenAndBesideTheRows) {
  for (const char* mode : {"DELETE", "PRICE_F"}) {
    CTradingDlg dialog;
    dialog.SetTradeMode(mode);
    dialog.SetOrderTexts("帳　號 : 1", "委託號 : k0001", "代　號 : 2330", "商　品 : 台積");
    uint32_t margin = 0;
    ProgramDialogRun<CTradingDlg>(dialog, [&](CTradingDlg& dlg, HWND hwnd) {
      Platform::PumpUntilIdle();
      CRect client;
      ::GetClientRect(hwnd, &client);
      // Left of every row (rows start 15 pixels in), below the title.
      margin = KorvixTest::MostCommonColour(KorvixTest::WindowBandPixels(hwnd, CRect(2, 40, 12, client.bottom - 40)));
      dlg.OnCancelChoice();
    });
    const COLORREF back = dialog.GetBackgroundColor();
    EXPECT_EQ(margin, (uint32_t{GetRValue(back)} << 16) | (uint32_t{GetGValue(back)} << 8) | GetBValue(back)) << mode;
  }
}

TEST(ProgramDialogTrading, EnterAndTheArrowsWalkTheFieldsOfThePriceChange) {
  CTradingDlg dialog;
  dialog.SetTradeMode("PRICE_F");
  dialog.SetStockOrderTexts("a", "b", "c", "d", "e", "2", 0);
  std::vector<int> focus;
  ProgramDialogRun<CTradingDlg>(dialog, [&](CTradingDlg& dlg, HWND hwnd) {
    ProgramDialogKey(dlg, WM_KEYUP, VK_RETURN);  // flag -> price
    focus.push_back(ProgramDialogFocusId());
    ProgramDialogKey(dlg, WM_KEYUP, VK_RETURN);  // a limit keeps the price
    focus.push_back(ProgramDialogFocusId());
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_DOWN);
    focus.push_back(ProgramDialogFocusId());
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_DOWN);
    focus.push_back(ProgramDialogFocusId());
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_DOWN);  // wraps to the flag
    focus.push_back(ProgramDialogFocusId());
    ::SetDlgItemText(hwnd, CTradingDlg::IDC_PRICE_FLAG, "1");
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_DOWN);  // the disabled price is skipped
    focus.push_back(ProgramDialogFocusId());
    ProgramDialogKey(dlg, WM_KEYUP, VK_RETURN);  // Enter on the confirm button confirms
  });
  using T = CTradingDlg;
  EXPECT_EQ(focus, (std::vector<int>{T::IDC_NEW_PRICE, T::IDC_NEW_PRICE, T::IDC_CONFIRM, T::IDC_CANCEL,
                                     T::IDC_PRICE_FLAG, T::IDC_CONFIRM}));
  EXPECT_TRUE(dialog.IsConfirmed());
  EXPECT_EQ(dialog.GetPriceFlag(), "1");
}

// ---- the report-host dialogs ----

class CProgramDialogOwner : public CWnd {
 public:
  struct SSwitch {
    WPARAM side;
    std::string account;
  };
  std::vector<SSwitch> switches;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_ACCOUNT_SWITCH) {
      switches.push_back({wParam, reinterpret_cast<const char*>(lParam)});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ProgramDialogReportTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(KorvixTest::StartReportDialogTest(PathIn("App")));
    VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(5);
    VeskConfig::CGlobalSetting::Instance().EnableOTRPage(TRUE);
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(peer.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("peer.port")));
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("127.0.0.1", static_cast<unsigned>(peer.Port()));
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsSocketConnected() != 0; }));
    KorvixTest::AnswerMessageBoxesKeepingTexts(boxes);
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(nullptr);
    Platform::SetDialogHandler(nullptr);
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    if (owner.GetSafeHwnd()) owner.DestroyWindow();
    Platform::PumpUntilIdle();
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("", 0);
    VeskConfig::CGlobalSetting::Instance().EnableOTRPage(FALSE);
    TempDirTest::TearDown();
  }
  // The pace timer lets the queued requests leave; then waits for the peer to have `count`.
  bool SendRequests(size_t count) {
    for (size_t i = 0; i < count + 1; ++i) Platform::AdvanceClockAndPump(clock, 50);
    return Platform::PumpUntil([&] { return peer.ReportPeerRequests().size() >= count; });
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const std::string& request : peer.ReportPeerRequests()) codes.push_back(request.substr(8, 2));
    return codes;
  }
  static std::string Field(const std::string& request, size_t at, size_t length) {
    std::string text = request.substr(10 + at, length);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  bool LogIn() {
    KorvixOTR::GetOTRComm()->logIn("9A95", "1", "123456", "LOGINPW1");
    SendRequests(1);
    return Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsLogin() != 0; });
  }
  static void PeerReply(LocalPythonServer& server, const std::string& code, const std::string& payload) {
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (unsigned char c : payload) {
      hex += digits[c >> 4];
      hex += digits[c & 15];
    }
    server.Control("reply " + code + " " + hex);
  }
  std::string AllFiles() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
      if (entry.is_regular_file() && entry.path().extension() != ".py") all += VeskTest::ReadFile(entry.path());
    return all;
  }

  Platform::VirtualClock clock{1704416400000};
  CKorvixApp app;
  CProgramDialogOwner owner;
  LocalPythonServer peer;
  std::vector<CString> boxes;
};

TEST_F(ProgramDialogReportTest, PasswordChangeChecksTheFieldsAndSendsTheTrimmedPasswordOnce) {
  COTRChangePwdDlg dialog(&owner);
  dialog.SetAccountInfo(COTRChangePwdDlg::kStockAccount, " 654321 ", "CURRENTPW");
  size_t afterRefusals = 99;
  int focusAfterMismatch = 0;
  const INT_PTR result = ProgramDialogRun<COTRChangePwdDlg>(dialog, [&](COTRChangePwdDlg& dlg, HWND hwnd) {
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_OLD, "   ");
    ProgramDialogKey(dlg, WM_CHAR, 'Y');
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_OLD, "OLDPW12");
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_NEW, "NEWPW1");
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_CONFIRM_NEW, "NEWPW2");
    ProgramDialogKey(dlg, WM_CHAR, 'y');
    focusAfterMismatch = ProgramDialogFocusId();
    Platform::AdvanceClockAndPump(clock, 200);
    afterRefusals = peer.ReportPeerRequests().size();
    // Only outer blanks differ: accepted, the trimmed password is sent.
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_NEW, " NEWPW9");
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_CONFIRM_NEW, "NEWPW9 ");
    PeerReply(peer, "US", "US2");
    ProgramDialogKey(dlg, WM_CHAR, 'Y');
    SendRequests(1);
    Platform::PumpUntil([&] { return !dlg.m_bContinueModal; });
  });
  EXPECT_EQ(afterRefusals, 0u);
  EXPECT_EQ(focusAfterMismatch, static_cast<int>(COTRChangePwdDlg::IDC_NEW));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(boxes, (std::vector<CString>{"舊密碼不可空白,請重新輸入", "新密碼不正確,請重新輸入", "舊密碼錯誤"}));
  const std::vector<std::string> requests = peer.ReportPeerRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(8, 2), "US");
  EXPECT_EQ(Field(requests[0], 17, 10), "OLDPW12");
  EXPECT_EQ(Field(requests[0], 56, 6), "654321");
  EXPECT_EQ(Field(requests[0], 62, 10), "NEWPW9");
  // No password in any file the client wrote.
  const std::string files = AllFiles();
  for (const char* secret : {"OLDPW12", "NEWPW9", "NEWPW1", "CURRENTPW"}) EXPECT_EQ(files.find(secret), std::string::npos);
}

TEST_F(ProgramDialogReportTest, OnlyThePasswordAnswerEndsTheBoxAndASuccessRenewsAListedAccount) {
  ASSERT_TRUE(LogIn());
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  am->AddAutoNotifyAccount('S', "654321", "OLDLIST", 0, "");
  const size_t before = peer.ReportPeerRequests().size();
  COTRChangePwdDlg dialog(&owner);
  dialog.SetAccountInfo(23, "654321", "");
  bool openAfterOtherNotice = false;
  const INT_PTR result = ProgramDialogRun<COTRChangePwdDlg>(dialog, [&](COTRChangePwdDlg& dlg, HWND hwnd) {
    // A pushed order record while the box waits: it stays open.
    KorvixOTRProtocol::tdUPDATE_FLAG pushed;
    pushed.Kind = 2;
    ::SendMessage(hwnd, WM_KORVIX_OTR_DATA, reinterpret_cast<WPARAM>(&pushed), 0);
    openAfterOtherNotice = dlg.m_bContinueModal != FALSE;
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_OLD, "OLDPW12");
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_NEW, "NEWPW3");
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_CONFIRM_NEW, "NEWPW3");
    ProgramDialogKey(dlg, WM_CHAR, 'Y');
    SendRequests(before + 1);
    Platform::PumpUntil([&] { return !dlg.m_bContinueModal; });
  });
  EXPECT_TRUE(openAfterOtherNotice);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(peer.ReportPeerRequests().size(), before + 1);
  EXPECT_TRUE(am->isAutoNotifyAccount('S', "654321"));
  EXPECT_EQ(am->GetAccountPasswd('S', "654321"), "NEWPW3");

  // A futures success for an account not in the list leaves the list; another failure is named.
  COTRChangePwdDlg futures(&owner);
  futures.SetAccountInfo(24, "777777", "");
  PeerReply(peer, "UF", "UF0");
  ProgramDialogRun<COTRChangePwdDlg>(futures, [&](COTRChangePwdDlg& dlg, HWND hwnd) {
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_OLD, "A");
    ProgramDialogKey(dlg, WM_CHAR, 'Y');  // empty new password equal to an empty confirmation
    SendRequests(before + 2);
    Platform::PumpUntil([&] { return !dlg.m_bContinueModal; });
  });
  EXPECT_FALSE(am->isAutoNotifyAccount('F', "777777"));
  EXPECT_EQ(am->GetNumberOfRecords('F'), 0);
  COTRChangePwdDlg failed(&owner);
  failed.SetAccountInfo(24, "777777", "");
  PeerReply(peer, "UF", "UF5");
  const INT_PTR failure = ProgramDialogRun<COTRChangePwdDlg>(failed, [&](COTRChangePwdDlg& dlg, HWND hwnd) {
    ::SetDlgItemText(hwnd, COTRChangePwdDlg::IDC_OLD, "A");
    ProgramDialogClick(hwnd, COTRChangePwdDlg::IDC_SUBMIT);
    SendRequests(before + 3);
    Platform::PumpUntil([&] { return !dlg.m_bContinueModal; });
  });
  EXPECT_EQ(failure, IDOK);
  EXPECT_EQ(boxes, std::vector<CString>{"密碼更新失敗"});
  // Cancelling sends nothing.
  COTRChangePwdDlg cancelled(&owner);
  EXPECT_EQ(ProgramDialogRun<COTRChangePwdDlg>(cancelled, [&](COTRChangePwdDlg& dlg, HWND) {
              ProgramDialogKey(dlg, WM_CHAR, 'N');
            }),
            IDCANCEL);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(peer.ReportPeerRequests().size(), before + 3);
}

TEST_F(ProgramDialogReportTest, WarningAccountEntriesAreRefusedByTheTableAndAPasswordIsAskedForMasked) {
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  am->AddAutoNotifyAccount('S', "111111", "", 0, "");
  OTRWarningDlg dialog(&owner);
  dialog.SetAccountKind('S');
  std::vector<CString> statuses;
  bool masked = false, shownAsTyped = false;
  const INT_PTR result = ProgramDialogRun<OTRWarningDlg>(dialog, [&](OTRWarningDlg& dlg, HWND hwnd) {
    statuses.push_back(dlg.GetStatusText());
    auto enter = [&](const char* text) {
      dlg.OnAdd();
      ::SetDlgItemText(hwnd, OTRWarningDlg::IDC_ENTRY, text);
      ProgramDialogKey(dlg, WM_KEYDOWN, VK_RETURN);
      statuses.push_back(dlg.GetStatusText());
    };
    enter("1234567");
    enter("12a45");
    enter("111111");
    // The host wants the account's password: entry again, masked.
    PeerReply(peer, "WA", "WA1");
    enter("222222");
    SendRequests(1);
    Platform::PumpUntil([&] { return dlg.GetInputState() == OTRWarningDlg::ePasswordEntry; });
    statuses.push_back(dlg.GetStatusText());
    masked = (::GetWindowLong(::GetDlgItem(hwnd, OTRWarningDlg::IDC_ENTRY), GWL_STYLE) & ES_PASSWORD) != 0 ||
             ::SendMessage(::GetDlgItem(hwnd, OTRWarningDlg::IDC_ENTRY), EM_GETPASSWORDCHAR, 0, 0) == '*';
    ::SetDlgItemText(hwnd, OTRWarningDlg::IDC_ENTRY, " WARNPW7 ");
    // A wrong password first, then accepted.
    PeerReply(peer, "WA", "WA2");
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_RETURN);
    SendRequests(2);
    Platform::PumpUntil([&] { return dlg.GetStatusText() == "密碼錯誤..."; });
    statuses.push_back(dlg.GetStatusText());
    PeerReply(peer, "WA", "WA0");
    dlg.OnAdd();
    shownAsTyped = ::SendMessage(::GetDlgItem(hwnd, OTRWarningDlg::IDC_ENTRY), EM_GETPASSWORDCHAR, 0, 0) == 0;
    ::SetDlgItemText(hwnd, OTRWarningDlg::IDC_ENTRY, "222222");
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_RETURN);
    SendRequests(3);
    Platform::PumpUntil([&] { return am->isAutoNotifyAccount('S', "222222"); });
    statuses.push_back(dlg.GetStatusText());
    dlg.OnLeave();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(statuses, (std::vector<CString>{"請選擇帳號", "不含檢查碼最多六碼!", "警示帳號錯誤.   12a45",
                                            "警示帳號重複，請重新輸入", "請輸入警示帳號", "請輸入密碼", "密碼錯誤...",
                                            "帳號 222222 新增完成"}));
  EXPECT_TRUE(masked);
  EXPECT_TRUE(shownAsTyped);
  // The dialog sends "WA" for each addition; the host's answers start no confirmation of the listed
  // account (no check walk runs here).
  std::vector<std::string> additions;
  for (const std::string& request : peer.ReportPeerRequests())
    if (request.substr(8, 2) == "WA") additions.push_back(request);
  EXPECT_EQ(additions.size(), peer.ReportPeerRequests().size());
  ASSERT_EQ(additions.size(), 3u);
  EXPECT_EQ(Field(additions[0], 56, 6), "222222");
  EXPECT_EQ(Field(additions[1], 62, 10), "WARNPW7");
  EXPECT_EQ(Field(additions[2], 62, 10), "");
  EXPECT_EQ(AllFiles().find("WARNPW7"), std::string::npos);
}

// The dialog as the user sees it (its picture, no paint asked for): the entry field it hides for
// list mode leaves no box of its own, as the dialog opens and when 離開 takes an entry back to
// the list (the field emptied and hidden in one step); 新增 shows the field's white box.
// In the merged futures mode an entered futures account with its check character is asked of the
// host as it stands; the account is added only when the customer record the host gives back has
// that check character, and refused otherwise.
TEST_F(ProgramDialogReportTest, AMergedFuturesAccountIsAddedOnlyWhenTheHostsCheckCharacterMatches) {
  VeskConfig::CGlobalSettingLoader::SetOTRFutuMerge(true);
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  // The customer record: broker (7), account (6), check character, then fields the dialog leaves.
  PeerReply(peer, "FA", std::string("FA0\r\nFA") + "F000000" + "765432" + "7" + std::string(22, ' ') + "\r\n");
  OTRWarningDlg dialog(&owner);
  dialog.SetAccountKind('F');
  std::vector<CString> statuses;
  size_t askedBefore = 0, addsAfterRefusal = 0;
  ProgramDialogRun<OTRWarningDlg>(dialog, [&](OTRWarningDlg& dlg, HWND hwnd) {
    const auto enter = [&](const char* text) {
      dlg.OnAdd();
      ::SetDlgItemText(hwnd, OTRWarningDlg::IDC_ENTRY, text);
      ProgramDialogKey(dlg, WM_KEYDOWN, VK_RETURN);
    };
    askedBefore = peer.ReportPeerRequests().size();
    enter("7654328");
    SendRequests(askedBefore + 1);
    Platform::PumpUntil([&] { return dlg.GetStatusText() == "檢查碼錯誤，請重新輸入"; }, 10000);
    statuses.push_back(dlg.GetStatusText());
    addsAfterRefusal = peer.ReportPeerRequests().size();
    enter("7654327");
    SendRequests(addsAfterRefusal + 1);
    // The host's record answers the question; the addition then goes out.
    Platform::PumpUntil([&] { return dlg.GetInputState() == OTRWarningDlg::eListMode; }, 10000);
    SendRequests(addsAfterRefusal + 2);
    Platform::PumpUntil([&] { return am->isAutoNotifyAccount('F', "765432"); }, 10000);
    statuses.push_back(dlg.GetStatusText());
    dlg.OnLeave();
  });
  VeskConfig::CGlobalSettingLoader::SetOTRFutuMerge(false);
  EXPECT_EQ(statuses, (std::vector<CString>{"檢查碼錯誤，請重新輸入", "帳號 765432 新增完成"}));
  const std::vector<std::string> requests = peer.ReportPeerRequests();
  ASSERT_GE(requests.size(), askedBefore + 1);
  EXPECT_EQ(requests[askedBefore].substr(8, 2), "FA");
  EXPECT_EQ(addsAfterRefusal, askedBefore + 1) << "the refused account was sent to be added";
  EXPECT_TRUE(am->isAutoNotifyAccount('F', "765432"));
  EXPECT_EQ(am->GetFutuAccCheckCode("765432"), "7");
}

TEST_F(ProgramDialogReportTest, TheHiddenEntryFieldIsNotDrawnAndShowsOnceAnAccountIsAdded) {
  KorvixOTR::GetOTRAM()->AddAutoNotifyAccount('S', "111111", "", 0, "");
  OTRWarningDlg dialog(&owner);
  dialog.SetAccountKind('S');
  double whiteAsOpened = -1, whiteWhenAdding = -1, whiteBackInList = -1;
  bool hiddenAsOpened = false, hiddenBackInList = false;
  ProgramDialogRun<OTRWarningDlg>(dialog, [&](OTRWarningDlg& dlg, HWND hwnd) {
    HWND entry = ::GetDlgItem(hwnd, OTRWarningDlg::IDC_ENTRY);
    CRect field;
    ::GetWindowRect(entry, &field);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&field), 2);
    const auto white = [&] { return KorvixTest::ShareOf(KorvixTest::WindowBandPixels(hwnd, field), 0xFFFFFF); };
    hiddenAsOpened = !::IsWindowVisible(entry);
    whiteAsOpened = white();
    dlg.OnAdd();
    Platform::PumpUntil([&] { return (whiteWhenAdding = white()) > 0.5; }, 10000);
    ::SetDlgItemText(hwnd, OTRWarningDlg::IDC_ENTRY, "22");
    Platform::PumpUntilIdle();
    // 離開 takes the entry back to list mode first, then ends the dialog.
    ProgramDialogClick(hwnd, OTRWarningDlg::IDC_LEAVE);
    Platform::PumpUntilIdle();
    hiddenBackInList = !::IsWindowVisible(entry);
    whiteBackInList = white();
    ProgramDialogClick(hwnd, OTRWarningDlg::IDC_LEAVE);
  });
  EXPECT_TRUE(hiddenAsOpened);
  EXPECT_LT(whiteAsOpened, 0.05) << "the hidden field's box is drawn as the dialog opens";
  EXPECT_GT(whiteWhenAdding, 0.5) << "the field shown for an account is not drawn";
  EXPECT_TRUE(hiddenBackInList);
  EXPECT_LT(whiteBackInList, 0.05) << "the field hidden again still shows its box";
}

// Each account of the list is coloured by whether it was verified and by its notice state, as the
// list box draws it: the first row (selected) unverified, then a plain verified one, verified ones
// with an unopened order ('O') or trade ('T') notice, and an unverified one.
TEST_F(ProgramDialogReportTest, WarningAccountsAreColouredByTheirVerificationAndNoticeState) {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  struct PoolHeld {
    CVeskUIObjectSingletonPool& pool;
    const bool initialised = pool.Initialize() == 1;
    ~PoolHeld() {
      if (initialised) pool.Finalize();
    }
  } held{pool};
  ASSERT_NE(pool.GetVeskPalette(), nullptr);
  // The colours told apart below differ in the installed palette.
  ASSERT_NE(PanelPaletteColor(298), PanelPaletteColor(304));
  ASSERT_NE(PanelPaletteColor(304), PanelPaletteColor(324));
  ASSERT_NE(PanelPaletteColor(310), PanelPaletteColor(318));
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  const struct {
    const char* account;
    bool verified;
    char notice;  // 0: none
    COLORREF text, fill;
  } rows[] = {
      {"100001", false, 0, PanelPaletteColor(304), PanelPaletteColor(318)},
      {"100002", true, 0, PanelPaletteColor(304), ::GetSysColor(COLOR_WINDOW)},
      {"100003", true, 'O', PanelPaletteColor(298), PanelPaletteColor(310)},
      {"100004", true, 'T', PanelPaletteColor(298), RGB(255, 80, 255)},
      {"100005", false, 0, PanelPaletteColor(324), PanelPaletteColor(318)},
  };
  for (const auto& row : rows) {
    am->AddAutoNotifyAccount('S', row.account, "", 0, "");
    am->SetAccountPass('S', row.account, row.verified);
    if (row.notice) am->SetAccountUNRead('S', row.account, row.notice);
  }
  OTRWarningDlg dialog(&owner);
  dialog.SetAccountKind('S');
  Platform::Recording drawn;
  ProgramDialogRun<OTRWarningDlg>(dialog, [&](OTRWarningDlg&, HWND hwnd) {
    const HWND list = ::GetDlgItem(hwnd, OTRWarningDlg::IDC_LIST);
    Platform::PumpUntilIdle();
    Platform::ClearAllRecordings();
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    drawn = Platform::GetRecording(list);
    ProgramDialogClick(hwnd, OTRWarningDlg::IDC_LEAVE);
  });
  for (const auto& row : rows) {
    SCOPED_TRACE(row.account);
    const auto texts = drawn.TextsContaining(std::string(row.account) + "-");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->color, row.text);
    const POINT at{(texts[0]->bounds.left + texts[0]->bounds.right) / 2, (texts[0]->bounds.top + texts[0]->bounds.bottom) / 2};
    bool filled = false;
    for (const Platform::RecordedRect& rect : drawn.rects)
      if (::PtInRect(&rect.rect, at)) filled = rect.color == row.fill;  // the last fill under the text
    EXPECT_TRUE(filled) << "the row is not filled in its colour";
  }
}

TEST_F(ProgramDialogReportTest, TypedDigitsFindAnAccountAndDeletingNeedsASelection) {
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  for (const char* account : {"111111", "123456", "129999"}) am->AddAutoNotifyAccount('S', account, "", 0, "");
  am->SortWAccount('S');
  OTRWarningDlg dialog(&owner);
  dialog.SetAccountKind('S');
  CString selected;
  size_t afterEmptyDelete = 99;
  std::vector<CString> statuses;
  ProgramDialogRun<OTRWarningDlg>(dialog, [&](OTRWarningDlg& dlg, HWND) {
    ProgramDialogKey(dlg, WM_CHAR, '1');
    ProgramDialogKey(dlg, WM_CHAR, '2');
    dlg.GetList().GetText(dlg.GetList().GetCurSel(), selected);
    dlg.GetList().SetCurSel(-1);
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_DELETE);
    Platform::AdvanceClockAndPump(clock, 200);
    afterEmptyDelete = peer.ReportPeerRequests().size();
    dlg.GetList().SetCurSel(2);
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_DELETE);
    SendRequests(1);
    Platform::PumpUntil([&] { return !am->isAutoNotifyAccount('S', "129999"); });
    statuses.push_back(dlg.GetStatusText());
    ProgramDialogKey(dlg, WM_KEYDOWN, VK_ESCAPE);
  });
  EXPECT_EQ(selected.Left(7), "123456-");
  EXPECT_EQ(afterEmptyDelete, 0u);
  EXPECT_EQ(Codes(), std::vector<std::string>{"WF"});
  EXPECT_EQ(statuses, std::vector<CString>{"帳號 129999 移除完成"});
  EXPECT_EQ(am->GetNumberOfRecords('S'), 2);
}

TEST_F(ProgramDialogReportTest, ChoosingAnAccountAsksWhatTheActionTypeSaysAndTellsTheOwner) {
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  am->AddAutoNotifyAccount('S', "123456", "", 0, "");
  am->AddAutoNotifyAccount('F', "765432", "", 0, "");
  const struct {
    char kind;
    int action;
    std::vector<std::string> codes;
    WPARAM side;
  } rows[] = {{'S', 0, {"SO"}, 0}, {'S', 3, {"KD"}, 0}, {'F', 1, {"FS"}, 1}, {'F', 2, {"OO"}, 1},
              {'F', 4, {"FS", "OO"}, 1}, {'S', -1, {}, 9}};
  std::vector<std::string> all;
  for (const auto& row : rows) {
    owner.switches.clear();
    OTRWarningDlg dialog(&owner);
    dialog.SetAccountKind(row.kind);
    dialog.SetActionType(row.action);
    const INT_PTR result = ProgramDialogRun<OTRWarningDlg>(dialog, [&](OTRWarningDlg& dlg, HWND) {
      ProgramDialogKey(dlg, WM_KEYDOWN, VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    all.insert(all.end(), row.codes.begin(), row.codes.end());
    SendRequests(all.size());
    EXPECT_EQ(Codes(), all) << row.action;
    if (row.action < 0) {
      EXPECT_TRUE(owner.switches.empty());
      continue;
    }
    ASSERT_EQ(owner.switches.size(), 1u) << row.action;
    EXPECT_EQ(owner.switches[0].side, row.side);
    EXPECT_EQ(owner.switches[0].account, row.kind == 'S' ? "123456" : "765432");
    CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
    EXPECT_EQ(row.kind == 'S' ? comm->GetCurAcc() : comm->GetCurFutureAcc(), row.kind == 'S' ? "123456" : "765432");
  }
}

// The frame's lower area in its order-entry mode shows the order-entry strip; an order from a
// report row opens it, and the relayed order-mode notice switches its line.
TEST_F(ProgramDialogReportTest, AnOrderFromAReportRowShowsTheStripAndTheOrderModeNoticeSwitchesItsLine) {
  CKorvixMainFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(KorvixTest::OpenProgramFrame(frame));
  const HWND frameHwnd = frame->GetSafeHwnd();
  VeskConfig::CGlobalSetting::Instance().EnableStockTrade(TRUE);
  ASSERT_TRUE(LogIn());
  CKorvixExtraInfo* extra = frame->GetExtraInfo();
  ASSERT_NE(extra, nullptr);
  CKorvixOrderDisplay& strip = extra->GetOrderDisplay();
  ASSERT_TRUE(strip.GetSafeHwnd());
  EXPECT_FALSE(::IsWindowVisible(strip.GetSafeHwnd()));
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ORDER_FROM_REPORT, 2, 0), 1);
  EXPECT_EQ(frame->GetLowerAreaMode(), 1);
  EXPECT_TRUE(::IsWindowVisible(strip.GetSafeHwnd()));
  EXPECT_EQ(strip.GetCurLine(), CKorvixOrderDisplay::eStockLine);
  frame->SendMessage(WM_KORVIX_ORDER_MODE_CHANGED, 0, 0);
  EXPECT_EQ(strip.GetCurLine(), CKorvixOrderDisplay::eFutureLine);
  // The information mode hides it.
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  EXPECT_FALSE(::IsWindowVisible(strip.GetSafeHwnd()));
  VeskConfig::CGlobalSetting::Instance().EnableStockTrade(FALSE);
  KorvixOTR::GetOTRDM()->Logout();
  if (::IsWindow(frameHwnd)) frame->DestroyWindow();
  Platform::PumpUntilIdle();
}

}  // namespace
