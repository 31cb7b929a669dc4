#include "CTaConfigSubDlg.h"

#include "platform/Exceptions.h"
#include "platform/WinApp.h"

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "platform/CommonDialogs.h"
#include "platform/Cursor.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"

namespace {

const DLGTEMPLATE_TABLE kTaPageTemplate = {WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS, 0, 0, 0, 185, 73, "", 8,
                                           "微軟正黑體", 400, 0, 1, nullptr, 0};
const char kColourItemClass[] = "COLOR_ITEM";

UINT RegisterTaPageTemplate() { return Platform::RegisterDialogTemplateOnce<CTaConfigSubDlg>(kTaPageTemplate); }

CVeskPalette* TaPagePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

CString TaPrivatePath(const char* relative) {
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, relative);
  return path;
}

// Loads a store from a file; FALSE only when the file exists and could not be read.
bool LoadTaStore(CVeskSetting& store, const CString& path) {
  if (path.IsEmpty() || !PathFileExists(path)) return true;
  try {
    return store.LoadFile(path) != FALSE;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

bool SaveTaStore(const CVeskSetting& store, const CString& path) {
  VeskConfig::CreateDirectoryParentsWithoutFileSpec(path, nullptr);
  return store.SaveFile(path) != FALSE;
}

CString TaChartTypeKey(int colourIndex) {
  CVeskPalette* palette = TaPagePalette();
  return (palette ? palette->GetTANameIndex(0, static_cast<uint32_t>(colourIndex)) : CString()) + "_ChartType";
}

}  // namespace

// ---- the two small row controls ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CConfigSettingItem, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CConfigSettingItem::CConfigSettingItem() {
  WNDCLASS existing{};
  if (::GetClassInfo(AfxGetInstanceHandle(), kColourItemClass, &existing)) return;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kColourItemClass;
  AfxRegisterClass(&wc);
}

void CConfigSettingItem::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(client, m_crColor);
}

void CConfigSettingItem::OnLButtonDown(UINT flags, CPoint point) {
  CColorDialog dialog(RGB(0, 0, 0), 0, this);
  if (dialog.DoModal() == IDOK) {
    m_crColor = dialog.GetColor();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  CWnd::OnLButtonDown(flags, point);
}

BEGIN_MESSAGE_MAP(CCheckboxItem, CButton)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CCheckboxItem::OnLButtonUp(UINT flags, CPoint point) { CButton::OnLButtonUp(flags, point); }

// ---- the page ----------------------------------------------------------------------------------

CTaConfigSubDlg::CTaConfigSubDlg(const char* taConfigFile)
    : CDialog(RegisterTaPageTemplate(), nullptr), m_strTaConfigFile(taConfigFile ? taConfigFile : "") {}

CTaConfigSubDlg::~CTaConfigSubDlg() {
  for (auto* list : {&m_labelWnds, &m_editWnds, &m_colorWnds, &m_checkWnds, &m_comboWnds}) {
    for (CWnd* wnd : *list) {
      if (::IsWindow(wnd->GetSafeHwnd())) wnd->DestroyWindow();
      delete wnd;
    }
    list->clear();
  }
  delete m_pTitleLabel;
}

void CTaConfigSubDlg::FillChartTypeCombo(CComboBox& combo) {
  for (int type : {0, 1}) combo.AddString(KorvixTaParams::ChartTypeName(type));
}

void CTaConfigSubDlg::BuildTaParamRows(const CVeskSetting& period) {
  m_paramRows.clear();
  CVeskSetting chartTypes(0);
  LoadTaStore(chartTypes, TaPrivatePath(KorvixTaParams::kChartTypeFile));
  KorvixTaParams::BuildRows(m_strTaName, period, chartTypes, m_paramRows);
}

CTaConfigSubDlg::SRowIds CTaConfigSubDlg::GetRowIds(int row) const {
  SRowIds ids;
  UINT c = 1000;
  for (int i = 0; i <= row && i < static_cast<int>(m_paramRows.size()); ++i) {
    const STaParamRow& r = m_paramRows[i];
    const UINT s = 3u * static_cast<UINT>(i);
    ids = SRowIds();
    c += s;
    ids.label = c;
    if (HasEdit(r)) ids.edit = c = c + s + 1;
    if (HasColour(r)) ids.colour = c = c + s + 2;
    if (HasCheck(r) || HasCombo(r)) ids.choice = c = c + s + 3;
  }
  return ids;
}

void CTaConfigSubDlg::GiveFont(CWnd* wnd) {
  wnd->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT, 0, 0), TRUE);
}

BOOL CTaConfigSubDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pTitleLabel = new CStatic;
  m_pTitleLabel->Create(m_strTaName, WS_CHILD | WS_VISIBLE, CRect(10, 6, 90, 21), this, static_cast<UINT>(-1));
  GiveFont(m_pTitleLabel);
  CVeskSetting user(0), defaults(0);
  LoadTaStore(user, TaPrivatePath(m_strTaConfigFile));
  CString defaultsPath;
  VeskConfig::GetPublicConfigFilePath(defaultsPath, KorvixTaParams::kDefaultsFile);
  LoadTaStore(defaults, defaultsPath);
  BuildTaParamRows(user);
  CVeskPalette* palette = TaPagePalette();
  for (int i = 0; i < static_cast<int>(m_paramRows.size()); ++i) {
    const STaParamRow& row = m_paramRows[i];
    const SRowIds ids = GetRowIds(i);
    const int top = 20 + 14 * i;
    auto* label = new CStatic;
    label->Create(row.strLabel, WS_CHILD | WS_VISIBLE, CRect(10, top, 90, top + 15), this, ids.label);
    GiveFont(label);
    m_labelWnds.push_back(label);
    if (ids.edit) {
      auto* edit = new CEdit;
      edit->Create(WS_CHILD | WS_VISIBLE | ES_RIGHT, CRect(95, top, 125, top + 15), this, ids.edit);
      CString text;
      const char* stored = user.QueryString(row.strSection, row.strKey, nullptr);
      if (stored)
        text = stored;
      else if (row.strKey == "BBand_UpPercent" || row.strKey == "BBand_DownPercent")
        text = "20";
      else
        text.Format("%d", defaults.QueryInteger(row.strSection, row.strKey, 10));
      edit->SetWindowText(text);
      GiveFont(edit);
      m_editWnds.push_back(edit);
    }
    if (ids.colour) {
      auto* item = new CConfigSettingItem;
      item->CWnd::Create(kColourItemClass, "", WS_CHILD | WS_VISIBLE, CRect(140, top, 170, top + 15), this, ids.colour);
      GiveFont(item);
      item->m_crColor = palette ? palette->GetTAColor(static_cast<uint32_t>(row.nColorIndex)) : RGB(0, 0, 0);
      item->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      m_colorWnds.push_back(item);
    }
    if (ids.choice && HasCheck(row)) {
      auto* check = new CCheckboxItem;
      check->Create("顯示", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(190, top, 235, top + 15), this, ids.choice);
      GiveFont(check);
      check->SetCheck(row.nFlag != 0 ? BST_CHECKED : BST_UNCHECKED);
      m_checkWnds.push_back(check);
    } else if (ids.choice) {
      auto* combo = new CComboBox;
      combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(180, top, 250, top + 15), this, ids.choice);
      GiveFont(combo);
      FillChartTypeCombo(*combo);
      combo->SetCurSel(row.nChartType);
      m_comboWnds.push_back(combo);
    }
  }
  return TRUE;
}

BOOL CTaConfigSubDlg::SaveTaParams() {
  const CString periodPath = TaPrivatePath(m_strTaConfigFile);
  const CString chartPath = TaPrivatePath(KorvixTaParams::kChartTypeFile);
  CVeskSetting user(0), chartTypes(0);
  if (!LoadTaStore(user, periodPath) || !LoadTaStore(chartTypes, chartPath)) return FALSE;
  CVeskPalette* palette = TaPagePalette();
  for (int i = 0; i < static_cast<int>(m_paramRows.size()); ++i) {
    const STaParamRow& row = m_paramRows[i];
    const SRowIds ids = GetRowIds(i);
    if (CWnd* edit = ids.edit ? GetDlgItem(static_cast<int>(ids.edit)) : nullptr) {
      CString text;
      edit->GetWindowText(text);
      int value = 0;
      if (KorvixTaParams::SavedTaValue(row.nKind, row.strSection, row.strKey, text, value)) {
        user.AddSection(row.strSection);
        user.AddInteger(row.strSection, row.strKey, value);
      }
    }
    if (CWnd* item = ids.colour ? GetDlgItem(static_cast<int>(ids.colour)) : nullptr) {
      if (palette)
        palette->SetTAColor(palette->GetTANameIndex(0, static_cast<uint32_t>(row.nColorIndex)),
                            static_cast<CConfigSettingItem*>(item)->m_crColor);
    }
    CWnd* choice = ids.choice ? GetDlgItem(static_cast<int>(ids.choice)) : nullptr;
    if (choice && HasCheck(row)) {
      user.AddSection(row.strSection);
      user.AddInteger(row.strSection, row.strFlagKey, choice->SendMessage(BM_GETCHECK, 0, 0) == 1 ? 1 : 0);
    } else if (choice) {
      const int selected = static_cast<int>(choice->SendMessage(CB_GETCURSEL, 0, 0));
      if (selected != CB_ERR) {
        chartTypes.AddSection(row.strSection);
        chartTypes.AddInteger(row.strSection, TaChartTypeKey(row.nColorIndex), selected);
      }
    }
  }
  bool written = SaveTaStore(user, periodPath);
  if (palette) written = palette->SaveTAPersonalFile(TaPrivatePath(KorvixTaParams::kColourFile)) != 0 && written;
  written = SaveTaStore(chartTypes, chartPath) && written;
  return written ? TRUE : FALSE;
}

void CTaConfigSubDlg::RestoreTaDefaults() {
  CVeskSetting defaults(0);
  CString defaultsPath;
  VeskConfig::GetPublicConfigFilePath(defaultsPath, KorvixTaParams::kDefaultsFile);
  LoadTaStore(defaults, defaultsPath);
  CVeskPalette* palette = TaPagePalette();
  for (int i = 0; i < static_cast<int>(m_paramRows.size()); ++i) {
    const STaParamRow& row = m_paramRows[i];
    const SRowIds ids = GetRowIds(i);
    if (CWnd* edit = ids.edit ? GetDlgItem(static_cast<int>(ids.edit)) : nullptr) {
      const bool band = row.strKey == "BBand_UpPercent" || row.strKey == "BBand_DownPercent";
      CString text;
      text.Format("%d", defaults.QueryInteger(row.strSection, row.strKey, band ? 20 : 10));
      edit->SetWindowText(text);
    }
    if (CWnd* item = ids.colour ? GetDlgItem(static_cast<int>(ids.colour)) : nullptr) {
      if (palette)
        static_cast<CConfigSettingItem*>(item)->m_crColor =
            palette->GetTADefaultColor(static_cast<uint32_t>(row.nColorIndex));
      item->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    CWnd* choice = ids.choice ? GetDlgItem(static_cast<int>(ids.choice)) : nullptr;
    if (choice && HasCheck(row))
      choice->SendMessage(BM_SETCHECK, defaults.QueryInteger(row.strSection, row.strFlagKey, row.strSection == "K" ? 1 : 0),
                          0);
  }
}
