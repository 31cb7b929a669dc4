#include "CKorvixLoginDialog.h"

#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

const char* const CKorvixLoginDialog::kCaption = "登入";
const char* const CKorvixLoginDialog::kNoAccountText = "請輸入帳號。";
const char* const CKorvixLoginDialog::kNoPasswordText = "請輸入密碼。";
const char* const CKorvixLoginDialog::kBadAccountText = "帳號格式錯誤，請重新輸入。";
const char* const CKorvixLoginDialog::kSavedLoginSetAsideText = "已儲存的登入資料無法讀取，已另存他處，請重新登入。";

namespace {

constexpr DWORD kLoginLabelStyle = WS_VISIBLE | SS_LEFT;
constexpr DWORD kLoginEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLoginButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DLGITEMTEMPLATEEX_TABLE kLoginDialogItems[] = {
    {"Static", "帳號：", 0xFFFF, 10, 12, 40, 9, kLoginLabelStyle, 0},
    {"Edit", "", CKorvixLoginDialog::IDC_LOGIN_ACCOUNT, 55, 10, 115, 13, kLoginEditStyle, 0},
    {"Static", "密碼：", 0xFFFF, 10, 30, 40, 9, kLoginLabelStyle, 0},
    {"Edit", "", CKorvixLoginDialog::IDC_LOGIN_PASSWORD, 55, 28, 115, 13, kLoginEditStyle | ES_PASSWORD, 0},
    {"Button", "記住帳號密碼", CKorvixLoginDialog::IDC_LOGIN_REMEMBER, 55, 46, 115, 10,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {"Static", "", CKorvixLoginDialog::IDC_LOGIN_NOTICE, 10, 60, 160, 18, kLoginLabelStyle, 0},
    {"Button", "登入", IDOK, 55, 80, 54, 14, kLoginButtonStyle | BS_DEFPUSHBUTTON, 0},
    {"Button", "取消", IDCANCEL, 116, 80, 54, 14, kLoginButtonStyle, 0},
};

const DLGTEMPLATE_TABLE kLoginDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT, 0, 0, 0, 180, 102,
    CKorvixLoginDialog::kCaption, 9, "MS Shell Dlg", 0, 0, 0,
    kLoginDialogItems, static_cast<int>(sizeof(kLoginDialogItems) / sizeof(kLoginDialogItems[0]))};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixLoginDialog, CDialog)

CKorvixLoginDialog::CKorvixLoginDialog(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
  Platform::RegisterDialogTemplateOnce<CKorvixLoginDialog>(kLoginDialogTemplate);
}

bool CKorvixLoginDialog::IsUsableAccount(const CString& account) {
  if (account.IsEmpty() || account == "." || account == "..") return false;
  for (int i = 0; i < account.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(account[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

BOOL CKorvixLoginDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_LOGIN_ACCOUNT, EM_LIMITTEXT, kMaxAccountLength, 0);
  SendDlgItemMessage(IDC_LOGIN_PASSWORD, EM_LIMITTEXT, kMaxPasswordLength, 0);
  SetDlgItemText(IDC_LOGIN_ACCOUNT, m_account);
  SetDlgItemText(IDC_LOGIN_NOTICE, m_notice);
  ::CheckDlgButton(GetSafeHwnd(), IDC_LOGIN_REMEMBER, m_remember ? BST_CHECKED : BST_UNCHECKED);
  // With an account offered the password is what is left to type; posted, because showing the
  // dialog gives the focus to its first control.
  if (!m_account.IsEmpty()) {
    ::PostMessage(GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(GetSafeHwnd(), IDC_LOGIN_PASSWORD)),
                  TRUE);
  }
  return TRUE;
}

void CKorvixLoginDialog::OnOK() {
  CString account, password;
  GetDlgItemText(IDC_LOGIN_ACCOUNT, account);
  GetDlgItemText(IDC_LOGIN_PASSWORD, password);
  account.Trim();
  if (account.IsEmpty()) {
    AfxMessageBox(kNoAccountText, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_LOGIN_ACCOUNT));
    return;
  }
  if (!IsUsableAccount(account)) {
    AfxMessageBox(kBadAccountText, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_LOGIN_ACCOUNT));
    return;
  }
  if (password.IsEmpty()) {
    AfxMessageBox(kNoPasswordText, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_LOGIN_PASSWORD));
    return;
  }
  m_account = account;
  m_password = password;
  m_remember = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_LOGIN_REMEMBER) == BST_CHECKED ? 1 : 0;
  CDialog::OnOK();
}
