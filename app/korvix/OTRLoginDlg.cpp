#include "OTRLoginDlg.h"

#include <array>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CUserSetting.h"
#include "KorvixAutoLogoutWatch.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRProtocol.h"
#include "ProtectedSettingText.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

constexpr UINT kOTRLoginStatusPane = 1;
const char kOTRLoginSection[] = "UserSetting";
const char kOTRLoginTypeKey[] = "ODR_BORKERTYPE";
const char kOTRLoginBrokerKey[] = "ODR_BORKERID";
const char kOTRLoginUserKey[] = "ODR_USERID";
const char kOTRLoginPasswordKey[] = "ODR_USERPWD";

// The two small flat buttons are wider than the layout they came with: at the dialog's font four
// characters are 64 pixels, more than 30 dialog units less a button's margins.
const DLGITEMTEMPLATEEX_TABLE kOTRLoginItems[] = {
    {"Button", "登入資訊", OTRLoginDlg::IDC_LOGIN_GROUP, 4, 2, 208, 84, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Static", "登入類別　：", static_cast<UINT>(-1), 10, 16, 52, 10, WS_VISIBLE, 0},
    {"Edit", "", OTRLoginDlg::IDC_LOGIN_TYPE, 64, 14, 24, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {"Static", "0 : VIP    1: 營業員", static_cast<UINT>(-1), 92, 16, 100, 10, WS_VISIBLE, 0},
    {"Static", "券商代號　：", static_cast<UINT>(-1), 10, 32, 52, 10, WS_VISIBLE, 0},
    {"Edit", "", OTRLoginDlg::IDC_BROKER_ID, 64, 30, 64, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {"Static", "使用者代號：", static_cast<UINT>(-1), 10, 48, 52, 10, WS_VISIBLE, 0},
    {"Edit", "", OTRLoginDlg::IDC_USER_ID, 64, 46, 64, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {"Static", "密　　　碼：", static_cast<UINT>(-1), 10, 64, 52, 10, WS_VISIBLE, 0},
    {"Edit", "", OTRLoginDlg::IDC_PASSWORD, 64, 62, 64, 12,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 0},
    {"Button", "登入", OTRLoginDlg::IDC_LOGIN, 136, 28, 30, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", "登出", OTRLoginDlg::IDC_LOGOUT, 170, 28, 30, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", "存成預設", OTRLoginDlg::IDC_SAVE_DEFAULT, 134, 46, 37, 12, WS_VISIBLE | WS_TABSTOP | BS_FLAT, 0},
    {"Button", "取消預設", OTRLoginDlg::IDC_CLEAR_DEFAULT, 173, 46, 37, 12, WS_VISIBLE | WS_TABSTOP | BS_FLAT, 0},
    {"Button", "離開", OTRLoginDlg::IDC_EXIT, 170, 62, 30, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kOTRLoginTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                             0,
                                             0,
                                             0,
                                             216,
                                             109,
                                             "委託成交回報登入畫面",
                                             12,
                                             "細明體",
                                             400,
                                             0,
                                             1,
                                             kOTRLoginItems,
                                             static_cast<int>(sizeof(kOTRLoginItems) / sizeof(kOTRLoginItems[0]))};

void OTRLoginPanelLog(const CString& text) {
  if (auto* app = dynamic_cast<CKorvixApp*>(AfxGetApp())) app->WritePanelLog(text);
}

CString OTRLoginEditText(const CEdit& edit) {
  CString text;
  if (edit.GetSafeHwnd()) edit.GetWindowText(text);
  return text;
}

// A panel's click on its order-report cell opens the dialog with the panel as its parent.
void RunOTRLoginFromPanel(CWnd* parent) {
  OTRLoginDlg dialog(parent);
  dialog.DoModal();
}
const bool kOTRLoginPanelRunnerInstalled = (CKorvixBaseView::SetOrderReportLoginRunner(&RunOTRLoginFromPanel), true);

}  // namespace

BEGIN_MESSAGE_MAP(OTRLoginDlg, CDialog)
  ON_BN_CLICKED(IDC_LOGIN, OnLogin)
  ON_BN_CLICKED(IDC_LOGOUT, OnLogout)
  ON_BN_CLICKED(IDC_EXIT, OnExit)
  ON_BN_CLICKED(IDC_SAVE_DEFAULT, OnSaveDefault)
  ON_BN_CLICKED(IDC_CLEAR_DEFAULT, OnClearDefault)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
END_MESSAGE_MAP()

OTRLoginDlg::OTRLoginDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<OTRLoginDlg>(kOTRLoginTemplate), parent) {
  (void)kOTRLoginPanelRunnerInstalled;
}

void OTRLoginDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LOGIN_TYPE, m_loginType);
  DDX_Control(pDX, IDC_BROKER_ID, m_brokerId);
  DDX_Control(pDX, IDC_USER_ID, m_userId);
  DDX_Control(pDX, IDC_PASSWORD, m_password);
  DDX_Control(pDX, IDC_LOGIN_GROUP, m_group);
}

BOOL OTRLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  if (m_statusBar.Create(this)) {
    const UINT indicator = kOTRLoginStatusPane;
    m_statusBar.SetIndicators(&indicator, 1);
    m_statusBar.SetPaneInfo(0, kOTRLoginStatusPane, SBPS_STRETCH | SBPS_NOBORDERS, client.Width());
    m_statusBar.SetFont(GetFont());
    m_statusBar.MoveWindow(0, client.bottom - kStatusBarHeight, client.Width(), kStatusBarHeight);
  }
  if (m_group.GetSafeHwnd()) m_group.MoveWindow(0, 0, client.Width(), client.Height() - kStatusBarHeight);

  KorvixOTR::RegisterOTRTrigger(m_hWnd, KorvixOTRProtocol::OTRPanelNone);
  m_registered = true;

  VeskConfig::CUserSetting& saved = VeskConfig::CUserSetting::Instance();
  m_loginType.SetWindowText(saved.GetString(kOTRLoginTypeKey, "", kOTRLoginSection));
  m_brokerId.SetWindowText(saved.GetString(kOTRLoginBrokerKey, "", kOTRLoginSection));
  m_userId.SetWindowText(saved.GetString(kOTRLoginUserKey, "", kOTRLoginSection));

  OTRLoginPanelLog("******委成回視窗開啟*******");

  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  if (dm && dm->IsLogin() == 1) {
    const KorvixOTRProtocol::TMAcntInfo info = dm->getMAcntInfo();
    CString stockBroker = info.StockBrokerId;
    CString futureBroker = info.FutureBrokerId;
    stockBroker.Trim();
    futureBroker.Trim();
    CString status;
    status.Format("券商代號:%s%s期貨商代號:%s%s", stockBroker.GetString(),
                  info.StockEnabled == 1 ? " 已登入  " : " 未登入  ", futureBroker.GetString(),
                  info.FutureEnabled == 1 ? " 已登入" : " 未登入");
    ShowStatus(status);
  } else {
    ShowStatus("未登入");
  }

  if (m_nAutoLogin) {
    m_password.SetWindowText(ReadSavedPassword(saved.GetString(kOTRLoginPasswordKey, "", kOTRLoginSection)));
    SetTimer(kAutoLoginTimer, 2000);
    OTRLoginPanelLog("設定2秒後會自動登入OTR");
  }
  SetTimer(kFocusTimer, 1);
  return TRUE;
}

void OTRLoginDlg::OnDestroy() {
  if (m_registered) KorvixOTR::UnRegisterOTRTrigger(m_hWnd);
  m_registered = false;
  CDialog::OnDestroy();
}

void OTRLoginDlg::ShowStatus(const CString& text) {
  if (m_statusBar.GetSafeHwnd()) {
    m_statusBar.SetPaneText(0, text);
    m_statusBar.UpdateWindow();
  }
  OTRLoginPanelLog(text);
}

CString OTRLoginDlg::GetStatusText() const {
  return m_statusBar.GetSafeHwnd() ? m_statusBar.GetPaneText(0) : CString();
}

void OTRLoginDlg::OnLogin() {
  const CString loginType = OTRLoginEditText(m_loginType);
  const CString brokerId = OTRLoginEditText(m_brokerId);
  const CString userId = OTRLoginEditText(m_userId);
  const CString password = OTRLoginEditText(m_password);
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!dm || !comm) {
    OTRLoginPanelLog("GetOTRDM = NULL");
    return;
  }
  if (dm->IsLogin()) {
    ShowStatus("請先登出,再登入.");
    return;
  }
  ShowStatus("登入中，請稍候...");
  OTRLoginPanelLog("預備-登入OTR");
  comm->logIn(brokerId, loginType, userId, password);
  OTRLoginPanelLog("開始-登入OTR");
  SetTimer(kLoginTimeoutTimer, 5000);
}

LRESULT OTRLoginDlg::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!notice || notice->Type != 1) return 0;
  if (notice->Kind == KorvixOTRProtocol::OTRKindLogin) {
    KillTimer(kLoginTimeoutTimer);
    if (notice->Status != 0) {
      ShowStatus("使用者登入失敗！");
      return 0;
    }
    static const char kSucceeded[] = "使用者登入成功！";
    ShowStatus(kSucceeded);
    if (CWnd* parent = GetParent()) {
      parent->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(kSucceeded));
      parent->SendMessage(WM_KORVIX_OTR_STATE, 2, 0);
      if (auto* frame = dynamic_cast<CKorvixMainFrame*>(parent)) frame->OrderReportLoginChanged(true);
    }
    KorvixAutoLogoutWatch* watch = KorvixAutoLogoutWatch::OfApplication();
    if (VeskConfig::CGlobalSetting::Instance().GetOTRAutoLogout() && watch && !watch->IsRunning()) watch->Start();
    EndDialog(IDOK);
  } else if (notice->Kind == KorvixOTRProtocol::OTRKindWarnAccountsReceived) {
    if (CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM()) am->StartCheckAutoNotifyAccountProcedure();
  }
  return 0;
}

void OTRLoginDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kLoginTimeoutTimer:
      KillTimer(id);
      ShowStatus("與AP Server連結失敗，請洽詢網路管理員。");
      return;
    case kAutoLoginTimer:
      KillTimer(id);
      OnLogin();
      return;
    case kFocusTimer:
      KillTimer(id);
      for (CEdit* edit : InputEdits()) {
        if (OTRLoginEditText(*edit).IsEmpty()) {
          FocusEdit(*edit);
          break;
        }
      }
      return;
    default:
      CDialog::OnTimer(id);
  }
}

void OTRLoginDlg::LogoutReportHost(CWnd* notify) {
  if (KorvixAutoLogoutWatch* watch = KorvixAutoLogoutWatch::OfApplication()) watch->Stop();
  // The day's warning reports are saved and the store stops before the account lists go.
  if (CKorvixOTRBank* bank = KorvixOTR::GetOTRBank()) bank->stopWrite();
  if (CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM()) am->Clear();
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  if (dm) dm->Logout();
  if (notify && notify->GetSafeHwnd()) {
    // The panes leave the order panels first, so the panels they return to hear the news too.
    if (auto* frame = dynamic_cast<CKorvixMainFrame*>(notify)) frame->OrderReportLoginChanged(false);
    static const char kLoggedOut[] = "使用者已登出";
    notify->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(kLoggedOut));
    notify->SendMessage(WM_KORVIX_OTR_STATE, dm && dm->IsSocketConnected() ? 1 : 0, 0);
  }
}

void OTRLoginDlg::OnLogout() {
  LogoutReportHost(GetParent());
  EndDialog(IDOK);
}

void OTRLoginDlg::OnExit() { EndDialog(IDOK); }

CString OTRLoginDlg::ProtectSavedPassword(const CString& password) { return VeskConfig::ProtectSettingText(password); }

CString OTRLoginDlg::ReadSavedPassword(const CString& stored) {
  CString clear;
  // A value that does not verify is taken as a clear one stored earlier.
  return VeskConfig::UnprotectSettingText(stored, clear) ? clear : stored;
}

void OTRLoginDlg::OnSaveDefault() {
  VeskConfig::CUserSetting& saved = VeskConfig::CUserSetting::Instance();
  saved.SetString(OTRLoginEditText(m_loginType), kOTRLoginTypeKey, kOTRLoginSection);
  saved.SetString(OTRLoginEditText(m_brokerId), kOTRLoginBrokerKey, kOTRLoginSection);
  saved.SetString(OTRLoginEditText(m_userId), kOTRLoginUserKey, kOTRLoginSection);
  saved.SetString(ProtectSavedPassword(OTRLoginEditText(m_password)), kOTRLoginPasswordKey, kOTRLoginSection);
}

void OTRLoginDlg::OnClearDefault() {
  VeskConfig::CUserSetting& saved = VeskConfig::CUserSetting::Instance();
  for (CEdit* edit : InputEdits()) edit->SetWindowText("");
  for (const char* key : {kOTRLoginTypeKey, kOTRLoginBrokerKey, kOTRLoginUserKey, kOTRLoginPasswordKey})
    saved.SetString("", key, kOTRLoginSection);
}

std::array<CEdit*, 4> OTRLoginDlg::InputEdits() { return {&m_loginType, &m_brokerId, &m_userId, &m_password}; }

void OTRLoginDlg::FocusEdit(CEdit& edit) {
  if (!edit.GetSafeHwnd()) return;
  edit.SetFocus();
  edit.SetSel(0, -1);
  edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

CEdit* OTRLoginDlg::FocusedEdit() {
  CWnd* focus = CWnd::GetFocus();
  if (!focus) return nullptr;
  for (CEdit* edit : InputEdits())
    if (edit->GetSafeHwnd() && edit->GetSafeHwnd() == focus->GetSafeHwnd()) return edit;
  return nullptr;
}

void OTRLoginDlg::OnOK() {
  CWnd* focus = CWnd::GetFocus();
  const int focusId = focus ? focus->GetDlgCtrlID() : 0;
  switch (focusId) {
    case IDC_LOGIN_TYPE:
      FocusEdit(m_brokerId);
      return;
    case IDC_BROKER_ID:
      FocusEdit(m_userId);
      return;
    case IDC_USER_ID:
      FocusEdit(m_password);
      return;
    case IDC_PASSWORD: {
      bool complete = true;
      for (CEdit* edit : InputEdits())
        complete = complete && !OTRLoginEditText(*edit).IsEmpty();
      if (complete) {
        OnLogin();
        FocusEdit(m_password);
      } else {
        FocusEdit(m_loginType);
      }
      return;
    }
    case IDC_LOGIN:
    case IDC_LOGOUT:
    case IDC_EXIT:
    case IDC_SAVE_DEFAULT:
    case IDC_CLEAR_DEFAULT:
      // Enter on a focused push button presses it.
      SendMessage(WM_COMMAND, MAKEWPARAM(focusId, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
      return;
    default:
      return;
  }
}

BOOL OTRLoginDlg::PreTranslateMessage(MSG* pMsg) {
  // Keys typed before the first-empty-field move (a busy program runs its timer late) stay in the
  // field they were typed into; the modifiers still held from the key that opened the box do not
  // count.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_SHIFT && pMsg->wParam != VK_CONTROL &&
      pMsg->wParam != VK_MENU)
    KillTimer(kFocusTimer);
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP)) {
    if (CEdit* edit = FocusedEdit()) {
      const std::array<CEdit*, 4> order = InputEdits();
      int at = 0;
      while (order[at] != edit) ++at;
      const int step = pMsg->wParam == VK_DOWN ? 1 : 3;
      FocusEdit(*order[(at + step) % 4]);
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}
