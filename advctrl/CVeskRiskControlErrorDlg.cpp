#include "CVeskRiskControlErrorDlg.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CommCtrl.h"
#include "platform/FrameWnd.h"
#include "platform/Image.h"
#include "platform/WinApp.h"

namespace {

enum : UINT {
  kRiskSendId = 3031,
  kRiskCancelId = 3032,
  kRiskSettingId = 3033,
  kRiskIconId = 3034,
  kRiskWarningIcon = 3035,
  kRiskTextId = 3036,
  kRiskAmountId = 3040
};

const DLGITEMTEMPLATEEX_TABLE kRiskPromptItems[] = {
    {WC_BUTTON, "下單", kRiskSendId, 30, 40, 50, 15, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, "取消", kRiskCancelId, 87, 40, 50, 15, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, "設定", kRiskSettingId, 143, 40, 50, 15, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, "", kRiskIconId, 5, 12, 20, 20, WS_VISIBLE | SS_ICON, 0},
    {WC_STATIC, "委託數量「超過」自訂上限數量( 5 單位 )", kRiskTextId, 32, 16, 166, 18, WS_VISIBLE | SS_LEFT, 0},
    // The amount, in red, under the reason.
    {WC_STATIC, "", kRiskAmountId, 32, 30, 166, 8, WS_VISIBLE | SS_LEFT, 0},
};

const DLGTEMPLATE_TABLE kRiskPromptTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 209, 65, "風險控制提示", 8,
    "MS Shell Dlg", 0, 0, 0, kRiskPromptItems, static_cast<int>(sizeof(kRiskPromptItems) / sizeof(kRiskPromptItems[0]))};

UINT RegisterRiskPromptTemplate() {
  return Platform::RegisterDialogTemplateOnce<CVeskRiskControlErrorDlg>(kRiskPromptTemplate);
}

}  // namespace

IMPLEMENT_DYNCREATE(CVeskRiskControlErrorDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskRiskControlErrorDlg, CDialog)
  ON_BN_CLICKED(3031, OnBnClickedForceSendOrder)
  ON_BN_CLICKED(3032, OnBnClickedGiveupOrder)
  ON_BN_CLICKED(3033, OnBnClickedBnEnterSetting)
END_MESSAGE_MAP()

CVeskRiskControlErrorDlg::CVeskRiskControlErrorDlg(CWnd* pParent) : CDialog(RegisterRiskPromptTemplate(), pParent) {
  m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kRiskWarningIcon));
  if (!m_hIcon) m_hIcon = ::LoadIcon(nullptr, IDI_WARNING);
}

void CVeskRiskControlErrorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kRiskIconId, m_icon);
  DDX_Control(pDX, kRiskTextId, m_text);
  DDX_Control(pDX, kRiskAmountId, m_amount);
}

BOOL CVeskRiskControlErrorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_hIcon) m_icon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    m_amount.SetTextColor(palette->GetColor(318));
  m_amount.SetWindowText(m_strAmount);
  m_text.SetWindowText(m_strErrorText);
  return TRUE;
}

void CVeskRiskControlErrorDlg::OnBnClickedForceSendOrder() {
  m_bForceSend = TRUE;
  OnOK();
}

void CVeskRiskControlErrorDlg::OnBnClickedGiveupOrder() {
  m_bForceSend = FALSE;
  OnCancel();
}

void CVeskRiskControlErrorDlg::OnBnClickedBnEnterSetting() {
  m_bForceSend = FALSE;
  CWnd* target = GetParentFrame();
  if (!target) {
    CWnd* parent = GetParent();
    target = parent && parent->IsFrameWnd() ? parent : (parent ? parent->GetParentFrame() : nullptr);
  }
  if (target && target->GetSafeHwnd()) target->SendMessage(WM_VESK_OPEN_RISK_SETTING, 0, 0);
  OnCancel();
}
