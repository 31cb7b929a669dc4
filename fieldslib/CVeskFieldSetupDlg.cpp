#include "CVeskFieldSetupDlg.h"

#include <algorithm>

#include "CVeskFieldFactory.h"

namespace {

constexpr DWORD kSetupListStyle = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOTIFY;
constexpr DWORD kSetupButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kSetupLabelStyle = WS_VISIBLE | SS_LEFT;

const DLGITEMTEMPLATEEX_TABLE kFieldSetupItems[] = {
    {"Static", "可選欄位", 0xFFFF, 3, 5, 69, 9, kSetupLabelStyle, 0},
    {"ListBox", "", CVeskFieldSetupDlg::IDC_AVAILABLE_LIST, 3, 16, 69, 141, kSetupListStyle, 0},
    {"Button", "固定欄位→", CVeskFieldSetupDlg::IDC_TO_FIXED, 76, 43, 42, 12, kSetupButtonStyle, 0},
    {"Button", "←移除欄位", CVeskFieldSetupDlg::IDC_REMOVE, 76, 55, 42, 13, kSetupButtonStyle, 0},
    {"Button", "浮動欄位→", CVeskFieldSetupDlg::IDC_TO_FLOAT, 76, 68, 42, 13, kSetupButtonStyle, 0},
    {"Static", "固定欄位", 0xFFFF, 122, 5, 66, 9, kSetupLabelStyle, 0},
    {"ListBox", "", CVeskFieldSetupDlg::IDC_FIXED_LIST, 122, 16, 66, 39, kSetupListStyle, 0},
    {"Static", "浮動欄位", 0xFFFF, 122, 58, 66, 9, kSetupLabelStyle, 0},
    {"ListBox", "", CVeskFieldSetupDlg::IDC_FLOAT_LIST, 122, 68, 66, 89, kSetupListStyle, 0},
    {"Button", "↑", CVeskFieldSetupDlg::IDC_MOVE_UP, 192, 16, 13, 11, kSetupButtonStyle, 0},
    {"Button", "↓", CVeskFieldSetupDlg::IDC_MOVE_DOWN, 192, 27, 13, 11, kSetupButtonStyle, 0},
    {"Button", "恢復預設", CVeskFieldSetupDlg::IDC_DEFAULT, 91, 162, 36, 13, kSetupButtonStyle, 0},
    {"Button", "確  定", IDOK, 131, 162, 34, 13, kSetupButtonStyle | BS_DEFPUSHBUTTON, 0},
    {"Button", "離  開", IDCANCEL, 169, 162, 36, 13, kSetupButtonStyle, 0},
};

const DLGTEMPLATE_TABLE kFieldSetupTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 208, 179, "欄位設定", 9,
    "Microsoft Sans Serif", 0, 0, 0, kFieldSetupItems, static_cast<int>(sizeof(kFieldSetupItems) / sizeof(kFieldSetupItems[0]))};

void FieldSetupRegisterTemplate() { Platform::RegisterDialogTemplateOnce<CVeskFieldSetupDlg>(kFieldSetupTemplate); }

std::vector<int> FieldSetupSelection(const CListBox& list) {
  std::vector<int> selected(static_cast<size_t>(std::max(list.GetSelCount(), 0)));
  if (!selected.empty()) list.GetSelItems(static_cast<int>(selected.size()), selected.data());
  std::sort(selected.begin(), selected.end());
  return selected;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskFieldSetupDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskFieldSetupDlg, CDialog)
  ON_BN_CLICKED(IDC_TO_FIXED, OnBnClickedToFixed)
  ON_BN_CLICKED(IDC_TO_FLOAT, OnBnClickedToFloat)
  ON_BN_CLICKED(IDC_REMOVE, OnBnClickedRemove)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_BN_CLICKED(IDC_MOVE_UP, OnBnClickedMoveupbtn)
  ON_BN_CLICKED(IDC_MOVE_DOWN, OnBnClickedMovednbtn)
  ON_BN_CLICKED(IDC_DEFAULT, OnBnClickedDefaultbtn)
END_MESSAGE_MAP()

CVeskFieldSetupDlg::CVeskFieldSetupDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
  FieldSetupRegisterTemplate();
}

void CVeskFieldSetupDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_AVAILABLE_LIST, m_availableList);
  DDX_Control(dx, IDC_FLOAT_LIST, m_floatList);
  DDX_Control(dx, IDC_FIXED_LIST, m_fixedList);
}

CString CVeskFieldSetupDlg::GetFieldName(DWORD id) const {
  const char* name = CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(id));
  return CString(name ? name : "");
}

void CVeskFieldSetupDlg::SetFieldLists(const std::vector<enumFieldType>& available,
                                       const std::vector<enumFieldType>& fixed,
                                       const std::vector<enumFieldType>& floating, DWORD mode) {
  m_available = available;
  m_fixed = m_initialFixed = fixed;
  m_floating = m_initialFloating = floating;
  m_names.clear();
  for (enumFieldType field : m_available) m_names.emplace(GetFieldName(field), field);
  m_dwMode = mode;
}

void CVeskFieldSetupDlg::SetDefaultFieldLists(const std::vector<enumFieldType>& fixed,
                                              const std::vector<enumFieldType>& floating) {
  m_defaultFixed = fixed;
  m_defaultFloating = floating;
}

BOOL CVeskFieldSetupDlg::GetCurFields(std::vector<enumFieldType>& fixed, std::vector<enumFieldType>& floating) const {
  fixed = m_fixed;
  floating = m_floating;
  return (m_fixed == m_initialFixed && m_floating == m_initialFloating) ? TRUE : FALSE;
}

void CVeskFieldSetupDlg::ConvertVectorToListBox() {
  m_availableList.ResetContent();
  m_floatList.ResetContent();
  m_fixedList.ResetContent();
  for (enumFieldType field : m_available) m_availableList.AddString(GetFieldName(field));
  auto place = [this](const std::vector<enumFieldType>& fields, CListBox& list) {
    for (enumFieldType field : fields) {
      const CString name = GetFieldName(field);
      list.AddString(name);
      const int found = m_availableList.FindString(0, name);
      if (found >= 0) m_availableList.DeleteString(static_cast<UINT>(found));
    }
  };
  place(m_floating, m_floatList);
  place(m_fixed, m_fixedList);
}

BOOL CVeskFieldSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ConvertVectorToListBox();
  auto enable = [this](int id, BOOL on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  switch (m_dwMode) {
    case 1:
      enable(IDC_FIXED_LIST, FALSE);
      enable(IDC_TO_FIXED, FALSE);
      break;
    case 2:
      enable(IDC_FLOAT_LIST, FALSE);
      enable(IDC_TO_FLOAT, FALSE);
      break;
    case 3:
      enable(IDC_MOVE_UP, FALSE);
      enable(IDC_MOVE_DOWN, FALSE);
      break;
    default:
      for (int id : {IDC_AVAILABLE_LIST, IDC_FLOAT_LIST, IDC_FIXED_LIST, IDC_MOVE_UP, IDC_MOVE_DOWN, IDC_TO_FLOAT,
                     IDC_TO_FIXED})
        enable(id, TRUE);
      break;
  }
  return TRUE;
}

void CVeskFieldSetupDlg::ClearSelection(CListBox& list) {
  for (int i = 0, n = list.GetCount(); i < n; ++i) list.SetSel(i, FALSE);
}

BOOL CVeskFieldSetupDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_LBUTTONDOWN) {
    if (msg->hwnd == m_fixedList.GetSafeHwnd()) {
      m_pCurrentList = &m_fixedList;
      ClearSelection(m_floatList);
      ClearSelection(m_availableList);
    } else if (msg->hwnd == m_floatList.GetSafeHwnd()) {
      m_pCurrentList = &m_floatList;
      ClearSelection(m_fixedList);
      ClearSelection(m_availableList);
    } else if (msg->hwnd == m_availableList.GetSafeHwnd()) {
      m_pCurrentList = nullptr;
      ClearSelection(m_fixedList);
      ClearSelection(m_floatList);
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CVeskFieldSetupDlg::MoveSelected(CListBox& from, CListBox& to) {
  const std::vector<int> selected = FieldSetupSelection(from);
  for (int index : selected) {
    CString text;
    from.GetText(index, text);
    to.AddString(text);
  }
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) from.DeleteString(static_cast<UINT>(*it));
}

void CVeskFieldSetupDlg::OnBnClickedToFixed() { MoveSelected(m_availableList, m_fixedList); }
void CVeskFieldSetupDlg::OnBnClickedToFloat() { MoveSelected(m_availableList, m_floatList); }

void CVeskFieldSetupDlg::OnBnClickedRemove() {
  if (m_pCurrentList) MoveSelected(*m_pCurrentList, m_availableList);
}

void CVeskFieldSetupDlg::OnBnClickedMoveupbtn() {
  if (!m_pCurrentList) return;
  CListBox& list = *m_pCurrentList;
  const bool fixed = m_pCurrentList == &m_fixedList;
  for (int i : FieldSetupSelection(list)) {
    if (i - 1 < 0 || (fixed && i == 1)) break;
    CString text;
    list.GetText(i, text);
    list.DeleteString(static_cast<UINT>(i));
    list.InsertString(i - 1, text);
    list.SetSel(i, FALSE);
    list.SetSel(i - 1, TRUE);
  }
}

void CVeskFieldSetupDlg::OnBnClickedMovednbtn() {
  if (!m_pCurrentList) return;
  CListBox& list = *m_pCurrentList;
  const bool fixed = m_pCurrentList == &m_fixedList;
  const std::vector<int> selected = FieldSetupSelection(list);
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const int i = *it;
    if (fixed && i == 0) {
      list.SetSel(0, FALSE);
      break;
    }
    if (i + 1 >= list.GetCount()) break;
    CString text;
    list.GetText(i, text);
    list.DeleteString(static_cast<UINT>(i));
    list.InsertString(i + 1, text);
    list.SetSel(i, FALSE);
    list.SetSel(i + 1, TRUE);
  }
}

void CVeskFieldSetupDlg::OnBnClickedDefaultbtn() {
  if (m_defaultFixed.empty() && m_defaultFloating.empty()) return;
  m_fixed = m_defaultFixed;
  m_floating = m_defaultFloating;
  ConvertVectorToListBox();
}

void CVeskFieldSetupDlg::OnBnClickedOk() {
  auto collect = [this](const CListBox& list, std::vector<enumFieldType>& out) {
    out.clear();
    for (int i = 0, n = list.GetCount(); i < n; ++i) {
      CString text;
      list.GetText(i, text);
      const auto found = m_names.find(text);
      if (found != m_names.end()) out.push_back(found->second);
    }
  };
  collect(m_floatList, m_floating);
  collect(m_fixedList, m_fixed);
  UpdateData(TRUE);
  OnOK();
}
