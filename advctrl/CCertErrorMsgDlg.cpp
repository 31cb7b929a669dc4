#include "CCertErrorMsgDlg.h"

#include "CGlobalSetting.h"
#include "platform/CommCtrl.h"
#include "VeskErrorMessage.h"

namespace {

enum : UINT {
  kCertMsgId = 3020,
  kCertStateId = 3022,
  kCertDateId = 3025,
  kCertHelperId = 3026,
  kCertWebId = 3027,
  kCertNothingId = 3028,
  kCertDateLabelId = 3029,
  kCertStateLabelId = 3030
};

const DLGITEMTEMPLATEEX_TABLE kCertWarningItems[] = {
    {WC_STATIC, "Static", kCertMsgId, 52, 4, 251, 32, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "主機端憑證狀態:", kCertStateLabelId, 53, 46, 70, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "憑證到期日:", kCertDateLabelId, 53, 64, 54, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "Static", kCertStateId, 130, 45, 183, 11, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "Static", kCertDateId, 130, 64, 183, 11, WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, " 下載霧松峰小幫手， \n 解決此問題(Y) (建議)", kCertHelperId, 5, 88, 117, 26,
     WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0},
    {WC_BUTTON, "開啟網頁處理(W)", kCertWebId, 133, 88, 78, 26, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, "現在不要，謝謝!(N)", kCertNothingId, 221, 88, 88, 26, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, "", static_cast<UINT>(-1), 35, 36, 241, 43, WS_VISIBLE | BS_GROUPBOX, 0},
};

const DLGTEMPLATE_TABLE kCertWarningTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 319, 124, "霧松峰8號", 9, "新細明體", 0, 0, 0,
    kCertWarningItems, static_cast<int>(sizeof(kCertWarningItems) / sizeof(kCertWarningItems[0]))};

UINT RegisterCertWarningTemplate() {
  return Platform::RegisterDialogTemplateOnce<CCertErrorMsgDlg>(kCertWarningTemplate);
}

// Only web addresses are opened: a setting naming a file or a program opens nothing.
void OpenCertAddress(const char* address) {
  if (!address) return;
  const CString text(address);
  if (text.Left(7).CompareNoCase("http://") == 0 || text.Left(8).CompareNoCase("https://") == 0)
    VeskUtility::OpenURL(address, SW_SHOW);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCertErrorMsgDlg, CDialog)

BEGIN_MESSAGE_MAP(CCertErrorMsgDlg, CDialog)
  ON_BN_CLICKED(3026, OnBnLinkHelperURL)
  ON_BN_CLICKED(3027, OnBnLinkWEBCertURL)
  ON_BN_CLICKED(3028, OnBnDoNothiing)
END_MESSAGE_MAP()

CCertErrorMsgDlg::CCertErrorMsgDlg(CWnd* pParent) : CDialog(RegisterCertWarningTemplate(), pParent) {}

void CCertErrorMsgDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kCertMsgId, m_msgCtrl);
  DDX_Control(pDX, kCertStateId, m_stateCtrl);
  DDX_Control(pDX, kCertDateId, m_dateCtrl);
}

BOOL CCertErrorMsgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_msgCtrl.SetWindowText(m_strMsgInfo);
  m_stateCtrl.SetWindowText(m_strCertState);
  m_dateCtrl.SetWindowText(m_strCertDate);
  if (m_bTodayDate) SetDlgItemText(kCertStateLabelId, "您電腦日期");
  if (m_strCertDate.IsEmpty()) {
    if (CWnd* label = GetDlgItem(kCertDateLabelId)) label->ShowWindow(SW_HIDE);
  }
  return FALSE;
}

void CCertErrorMsgDlg::OnBnLinkHelperURL() {
  OpenCertAddress(VeskConfig::CGlobalSetting::Instance().GetCopartnershipCertURL());
  CDialog::OnOK();
}

void CCertErrorMsgDlg::OnBnLinkWEBCertURL() {
  OpenCertAddress(VeskConfig::CGlobalSetting::Instance().GetCopartnershipWEBCertURL());
  CDialog::OnOK();
}

void CCertErrorMsgDlg::OnBnDoNothiing() { CDialog::OnOK(); }
