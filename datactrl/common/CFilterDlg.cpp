#include "CFilterDlg.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "VeskDataInterface.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kOptionFilterItems[] = {
    {"Static", "結算月份", 0xFFFF, 8, 10, 40, 9, WS_VISIBLE | SS_LEFT, 0},
    {"ComboBox", "", CFilterDlg::IDC_SETTLEMENT_MONTH, 50, 8, 60, 80, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {"Button", "買權", CFilterDlg::IDC_CALL, 20, 28, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "賣權", CFilterDlg::IDC_PUT, 70, 28, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Button", "確  定", IDOK, 20, 46, 40, 13, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {"Button", "取  消", IDCANCEL, 70, 46, 40, 13, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};

const DLGTEMPLATE_TABLE kOptionFilterTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 130, 66, "條件過濾", 9,
    "Microsoft Sans Serif", 0, 0, 0, kOptionFilterItems,
    static_cast<int>(sizeof(kOptionFilterItems) / sizeof(kOptionFilterItems[0]))};

UINT OptionFilterRegisteredTemplate() {
  return Platform::RegisterDialogTemplateOnce<CFilterDlg>(kOptionFilterTemplate);
}

}  // namespace

IMPLEMENT_DYNAMIC(CFilterDlg, CDialog)

BEGIN_MESSAGE_MAP(CFilterDlg, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CFilterDlg::CFilterDlg(CWnd* parent, const std::vector<UINT>* optionIds)
    : CDialog(OptionFilterRegisteredTemplate(), parent), m_pOptionIds(optionIds) {}

BOOL CFilterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_monthCombo.SubclassDlgItem(IDC_SETTLEMENT_MONTH, this);
  std::vector<LONG> series;
  if (m_pOptionIds) {
    for (UINT id : *m_pOptionIds) {
      const CVeskCommodity* option = VeskDataLib::QueryCommodity(id);
      if (!option) continue;
      const LONG month = CommodityHelper::GetContractSerise(option);
      if (std::find(series.begin(), series.end(), month) == series.end()) series.push_back(month);
    }
  }
  for (LONG month : series) {
    CString text;
    text.Format("%d", static_cast<int>(month));
    m_monthCombo.AddString(text);
  }
  if (!series.empty()) m_monthCombo.SetCurSel(0);
  CheckDlgButton(IDC_CALL, BST_CHECKED);
  CheckDlgButton(IDC_PUT, BST_UNCHECKED);
  return TRUE;
}

void CFilterDlg::KeepChoice() {
  // The combo box's list may already be gone while the dialog ends; what was read last stands.
  if (SendDlgItemMessage(IDC_SETTLEMENT_MONTH, CB_GETCOUNT, 0, 0) <= 0) return;
  CString text;
  const int selected = static_cast<int>(SendDlgItemMessage(IDC_SETTLEMENT_MONTH, CB_GETCURSEL, 0, 0));
  if (selected >= 0) {
    const LRESULT length = SendDlgItemMessage(IDC_SETTLEMENT_MONTH, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length > 0 && length < 32) {
      char buffer[32] = {};
      SendDlgItemMessage(IDC_SETTLEMENT_MONTH, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer));
      text = buffer;
    }
  }
  m_nSettlementMonth = std::atoi(text.GetString());
  m_cCallPut = IsDlgButtonChecked(IDC_CALL) == BST_CHECKED ? 'C' : 'P';
}

void CFilterDlg::OnOK() {
  KeepChoice();
  CDialog::OnOK();
}

void CFilterDlg::OnCancel() {
  KeepChoice();
  CDialog::OnCancel();
}

void CFilterDlg::OnDestroy() {
  KeepChoice();
  CDialog::OnDestroy();
}
