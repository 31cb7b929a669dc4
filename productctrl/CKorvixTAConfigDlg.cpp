#include "CKorvixTAConfigDlg.h"

#include <vector>

#include "CGlobalSetting.h"
#include "CTaConfigSubDlg.h"
#include "CUserSetting.h"
#include "KorvixIndicatorCatalogue.h"
#include "platform/Messages.h"

BEGIN_MESSAGE_MAP(CKorvixTAConfigDlg, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, CKorvixTAConfigDlg::IDC_CONFIGTREE, OnTvnSelchangedConfigtree)
  ON_BN_CLICKED(CKorvixTAConfigDlg::IDC_DEFAULT, OnBnClickedDefault)
END_MESSAGE_MAP()

namespace {

const DLGITEMTEMPLATEEX_TABLE kTaConfigItems[] = {
    {"Button", "確定", IDOK, 212, 267, 35, 13, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", "取消", IDCANCEL, 255, 267, 35, 13, WS_VISIBLE | WS_TABSTOP, 0},
    {"Button", "預設", CKorvixTAConfigDlg::IDC_DEFAULT, 118, 7, 33, 12, WS_VISIBLE | WS_TABSTOP, 0},
    {WC_TREEVIEW, "", CKorvixTAConfigDlg::IDC_CONFIGTREE, 7, 7, 106, 207,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_HSCROLL | TVS_HASBUTTONS | TVS_HASLINES | TVS_SINGLEEXPAND, 0},
    {"Static", "數值設零時即表示隱藏此功能。", static_cast<UINT>(-1), 186, 9, 58, 25, WS_VISIBLE, 0},
    {"Button", "顯示歷史資料最大數值:", static_cast<UINT>(-1), 7, 221, 282, 34, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "限縮(500根)", CKorvixTAConfigDlg::IDC_TICK_500, 21, 236, 61, 10,
     WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "預設(1000根)", CKorvixTAConfigDlg::IDC_TICK_1000, 98, 236, 61, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Button", "放大(3000根)", CKorvixTAConfigDlg::IDC_TICK_3000, 175, 236, 61, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Button", "全部", CKorvixTAConfigDlg::IDC_TICK_ALL, 252, 236, 32, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
};
const DLGTEMPLATE_TABLE kTaConfigTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                             0, 0, 0, 298, 286, "設定", 8, "MS Shell Dlg", 400, 0, 1, kTaConfigItems,
                                             static_cast<int>(sizeof(kTaConfigItems) / sizeof(kTaConfigItems[0]))};

UINT RegisterTaConfigTemplate() { return Platform::RegisterDialogTemplateOnce<CKorvixTAConfigDlg>(kTaConfigTemplate); }

// The dialog's groups and, by indicator type, their items in the dialog's own order; the item
// texts are the catalogue's names, which the parameter page knows. The margin group's fifth
// item is the margin and short balance indicator (205).
struct TaConfigTreeGroup {
  const char* text;
  std::vector<int> types;
};
const std::vector<TaConfigTreeGroup>& TaConfigTreeGroups() {
  static const std::vector<TaConfigTreeGroup> groups = {
      {"技術分析指標", {101, 102, 103, 105, 104, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 130, 116, 117,
                        124, 118, 119, 120, 121, 122, 123, 125, 126, 127, 128, 129, 131, 132, 133, 134, 135}},
      {"融資融券指標", {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
                        222, 220, 221}},
      {"庫存類指標", {301, 302, 303, 304, 305, 306, 307, 308, 309}},
      {"期貨類指標", {401, 402}},
  };
  return groups;
}

}  // namespace

CKorvixTAConfigDlg::CKorvixTAConfigDlg(CWnd* parent) : CDialog(RegisterTaConfigTemplate(), parent) {}

CKorvixTAConfigDlg::~CKorvixTAConfigDlg() {
  if (m_pSubDlg) {
    if (::IsWindow(m_pSubDlg->m_hWnd)) m_pSubDlg->DestroyWindow();
    delete m_pSubDlg;
  }
}

std::vector<std::pair<CString, std::vector<CString>>> CKorvixTAConfigDlg::TreeContents() {
  std::vector<std::pair<CString, std::vector<CString>>> contents;
  const CKorvixIndicatorCatalogue& catalogue = CKorvixIndicatorCatalogue::Instance();
  for (const auto& group : TaConfigTreeGroups()) {
    std::vector<CString> names;
    for (int type : group.types) names.push_back(catalogue.TransformIntoIndicatorName(static_cast<EIndicatorType>(type)));
    contents.emplace_back(group.text, names);
  }
  return contents;
}

int CKorvixTAConfigDlg::SetConfigFieldPath(const char* path) {
  if (!path) return 0;
  m_strConfigPath = path;
  return 1;
}

void CKorvixTAConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONFIGTREE, m_tree);
  DDX_Control(pDX, IDC_DEFAULT, m_btnDefault);
}

HTREEITEM CKorvixTAConfigDlg::FindTreeItemByName(HTREEITEM first, CString name) {
  for (HTREEITEM item = first; item; item = m_tree.GetNextSiblingItem(item)) {
    if (m_tree.GetItemText(item) == name) return item;
    if (HTREEITEM child = m_tree.GetChildItem(item))
      if (HTREEITEM found = FindTreeItemByName(child, name)) return found;
  }
  return nullptr;
}

int CKorvixTAConfigDlg::GetMode(int radioId) {
  switch (radioId) {
    case IDC_TICK_500: return 500;
    case IDC_TICK_3000: return 3000;
    case IDC_TICK_ALL: return -1;
    default: return 1000;
  }
}

void CKorvixTAConfigDlg::SetRatioBtn() {
  int id = IDC_TICK_1000;
  if (m_nTickNumMode == -1) id = IDC_TICK_ALL;
  if (m_nTickNumMode == 500) id = IDC_TICK_500;
  if (m_nTickNumMode == 3000) id = IDC_TICK_3000;
  CheckRadioButton(IDC_TICK_500, IDC_TICK_ALL, id);
}

BOOL CKorvixTAConfigDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const auto& [group, names] : TreeContents()) {
    HTREEITEM parent = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, group, 0, 1, 0, 0, 0,
                                         TVI_ROOT, TVI_LAST);
    for (const CString& name : names)
      m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name, 0, 1, 0, 0, 0, parent, TVI_LAST);
  }
  HTREEITEM first = m_strIndicatorName.IsEmpty() ? FindTreeItemByName(m_tree.GetRootItem(), "K線")
                                                 : FindTreeItemByName(m_tree.GetRootItem(), m_strIndicatorName);
  if (first) m_tree.SelectItem(first);
  m_nTickNumMode = VeskConfig::CGlobalSetting::Instance().GetTAHistoryTickNumForSetup();
  SetRatioBtn();
  return TRUE;
}

void CKorvixTAConfigDlg::OnTvnSelchangedConfigtree(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMTREEVIEW*>(notify);
  const HTREEITEM item = change->itemNew.hItem;
  if (!item) return;
  const CString text = m_tree.GetItemText(item);
  for (const auto& group : TaConfigTreeGroups()) {
    if (text != group.text) continue;
    if (HTREEITEM child = m_tree.GetChildItem(item)) m_tree.SelectItem(child);
    return;
  }
  if (m_pSubDlg) {
    if (::IsWindow(m_pSubDlg->m_hWnd)) m_pSubDlg->DestroyWindow();
    delete m_pSubDlg;
  }
  m_pSubDlg = new CTaConfigSubDlg(m_strConfigPath);
  m_pSubDlg->m_strTaName = text;
  m_pSubDlg->Create(CTaConfigSubDlg::IDD, this);
  m_pSubDlg->ShowWindow(SW_SHOW);
  CRect client;
  GetClientRect(&client);
  client.left += 190;
  client.top += 50;
  client.bottom -= 150;
  m_pSubDlg->MoveWindow(client);
}

void CKorvixTAConfigDlg::OnOK() {
  if (m_pSubDlg) {
    m_nTickNumMode = GetMode(GetCheckedRadioButton(IDC_TICK_500, IDC_TICK_ALL));
    VeskConfig::CUserSetting::Instance().SetInt(m_nTickNumMode, "TA_HISTORYTICKNUM", "TA");
    VeskConfig::CGlobalSetting::Instance().SetTAHistoryTickNumForSetup(
        static_cast<VeskConfig::ETA_TICKNUM_MODE>(m_nTickNumMode));
    m_pSubDlg->SaveTaParams();
  }
  CDialog::OnOK();
}

void CKorvixTAConfigDlg::OnBnClickedDefault() {
  if (m_pSubDlg) m_pSubDlg->RestoreTaDefaults();
}
