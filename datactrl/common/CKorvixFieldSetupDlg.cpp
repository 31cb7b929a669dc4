#include "CKorvixFieldSetupDlg.h"

#include <algorithm>

#include "CVeskFieldFactory.h"

namespace {

constexpr DWORD kFieldPickListStyle = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
constexpr DWORD kFieldPickButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kFieldPickLabelStyle = WS_VISIBLE | SS_LEFT;

const DLGITEMTEMPLATEEX_TABLE kFieldPickItems[] = {
    {"Static", "可選欄位", 0xFFFF, 5, 5, 80, 9, kFieldPickLabelStyle, 0},
    {"ListBox", "", CKorvixFieldSetupDlg::IDC_OFFERED_LIST, 5, 16, 80, 140, kFieldPickListStyle, 0},
    {"Button", "加入→", CKorvixFieldSetupDlg::IDC_ADD_FIELD, 90, 50, 40, 13, kFieldPickButtonStyle, 0},
    {"Button", "←移除", CKorvixFieldSetupDlg::IDC_REMOVE_FIELD, 90, 68, 40, 13, kFieldPickButtonStyle, 0},
    {"Static", "顯示欄位", 0xFFFF, 135, 5, 80, 9, kFieldPickLabelStyle, 0},
    {"ListBox", "", CKorvixFieldSetupDlg::IDC_CURRENT_LIST, 135, 16, 80, 140, kFieldPickListStyle, 0},
    {"Button", "↑", CKorvixFieldSetupDlg::IDC_MOVE_UP, 220, 16, 14, 12, kFieldPickButtonStyle, 0},
    {"Button", "↓", CKorvixFieldSetupDlg::IDC_MOVE_DOWN, 220, 30, 14, 12, kFieldPickButtonStyle, 0},
    {"Button", "確  定", IDOK, 140, 162, 36, 13, kFieldPickButtonStyle | BS_DEFPUSHBUTTON, 0},
    {"Button", "取  消", IDCANCEL, 180, 162, 36, 13, kFieldPickButtonStyle, 0},
};

const DLGTEMPLATE_TABLE kFieldPickTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 240, 180, "欄位設定", 9,
    "Microsoft Sans Serif", 0, 0, 0, kFieldPickItems, static_cast<int>(sizeof(kFieldPickItems) / sizeof(kFieldPickItems[0]))};

const char* FieldPickRegisteredTemplate() {
  return Platform::RegisterNamedDialogTemplateOnce<CKorvixFieldSetupDlg>(kFieldPickTemplate);
}

CString FieldPickName(CVeskFieldsClass::enumFieldType field) {
  const char* name = CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(field));
  return name ? CString(name) : CString();
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixFieldSetupDlg, CDialog)

BEGIN_MESSAGE_MAP(CKorvixFieldSetupDlg, CDialog)
  ON_BN_CLICKED(IDC_ADD_FIELD, OnAddField)
  ON_BN_CLICKED(IDC_REMOVE_FIELD, OnRemoveField)
  ON_BN_CLICKED(IDC_MOVE_UP, OnMoveUp)
  ON_BN_CLICKED(IDC_MOVE_DOWN, OnMoveDown)
END_MESSAGE_MAP()

CKorvixFieldSetupDlg::CKorvixFieldSetupDlg(CWnd* parent) : CDialog(FieldPickRegisteredTemplate(), parent) {}

void CKorvixFieldSetupDlg::SetFieldLists(std::vector<enumFieldType>& current, std::vector<enumFieldType>& offered) {
  m_offered = offered;
  m_working = current;
  m_chosen = current;
}

std::vector<CKorvixFieldSetupDlg::enumFieldType> CKorvixFieldSetupDlg::NotShown() const {
  std::vector<enumFieldType> rest;
  for (enumFieldType field : m_offered)
    if (std::find(m_working.begin(), m_working.end(), field) == m_working.end()) rest.push_back(field);
  return rest;
}

void CKorvixFieldSetupDlg::FillLists(int currentSelection) {
  m_offeredList.ResetContent();
  for (enumFieldType field : NotShown()) m_offeredList.AddString(FieldPickName(field));
  m_currentList.ResetContent();
  for (enumFieldType field : m_working) m_currentList.AddString(FieldPickName(field));
  if (currentSelection >= 0 && currentSelection < static_cast<int>(m_working.size()))
    m_currentList.SetCurSel(currentSelection);
}

BOOL CKorvixFieldSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_offeredList.SubclassDlgItem(IDC_OFFERED_LIST, this);
  m_currentList.SubclassDlgItem(IDC_CURRENT_LIST, this);
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  FillLists(-1);
  return TRUE;
}

void CKorvixFieldSetupDlg::OnAddField() {
  const int picked = m_offeredList.GetCurSel();
  const std::vector<enumFieldType> rest = NotShown();
  if (picked < 0 || picked >= static_cast<int>(rest.size())) return;
  m_working.push_back(rest[static_cast<size_t>(picked)]);
  FillLists(static_cast<int>(m_working.size()) - 1);
}

void CKorvixFieldSetupDlg::OnRemoveField() {
  const int picked = m_currentList.GetCurSel();
  if (picked < 0 || picked >= static_cast<int>(m_working.size())) return;
  m_working.erase(m_working.begin() + picked);
  FillLists(std::min(picked, static_cast<int>(m_working.size()) - 1));
}

void CKorvixFieldSetupDlg::OnMoveUp() {
  const int picked = m_currentList.GetCurSel();
  if (picked <= 0 || picked >= static_cast<int>(m_working.size())) return;
  std::swap(m_working[static_cast<size_t>(picked)], m_working[static_cast<size_t>(picked - 1)]);
  FillLists(picked - 1);
}

void CKorvixFieldSetupDlg::OnMoveDown() {
  const int picked = m_currentList.GetCurSel();
  if (picked < 0 || picked + 1 >= static_cast<int>(m_working.size())) return;
  std::swap(m_working[static_cast<size_t>(picked)], m_working[static_cast<size_t>(picked + 1)]);
  FillLists(picked + 1);
}

void CKorvixFieldSetupDlg::OnOK() {
  m_chosen = m_working;
  CDialog::OnOK();
}
