#include "CPrintSetupPage.h"

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "SettingsPage.h"
#include "SettingsPageTemplate.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kPrintPageItems[] = {
    {"Button", "列印設定", static_cast<UINT>(-1), 7, 7, 150, 70, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "彩色列印", CPrintSetupPage::IDC_COLOR, 15, 20, 120, 12,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "黑白列印", CPrintSetupPage::IDC_MONO, 15, 38, 120, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Button", "彩色白底列印", CPrintSetupPage::IDC_COLOR_ON_WHITE, 15, 56, 120, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
};
const DLGTEMPLATE_TABLE kPrintPageTemplate = SettingsPageTemplate("列印設定", kPrintPageItems);

}  // namespace

CPrintSetupPage::CPrintSetupPage() : CPropertyPage(Platform::RegisterDialogTemplateOnce<CPrintSetupPage>(kPrintPageTemplate)) {
  SetSettingsPageTitle(*this, "列印設定");
}

BOOL CPrintSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const unsigned method = VeskConfig::CGlobalSetting::Instance().GetPrintMethod();
  CheckRadioButton(IDC_COLOR, IDC_COLOR_ON_WHITE, method == 1 ? IDC_MONO : method == 2 ? IDC_COLOR_ON_WHITE : IDC_COLOR);
  return TRUE;
}

void CPrintSetupPage::OnOK() {
  const unsigned method = IsDlgButtonChecked(IDC_MONO) == BST_CHECKED            ? 1u
                          : IsDlgButtonChecked(IDC_COLOR_ON_WHITE) == BST_CHECKED ? 2u
                                                                                  : 0u;
  VeskConfig::CGlobalSetting::Instance().SetPrintMethod(method);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(static_cast<int>(method), "PRINT_2COLOR_ONLY", "AP");
  user.SaveToFile();
  CPropertyPage::OnOK();
}
