#include "CToolBarMenuSetup.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "CMonitors.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelCommandTable.h"
#include "PanelSettingsLoader.h"
#include "SettingsPage.h"
#include "SettingsPageTemplate.h"
#include "VeskDataInterface.h"
#include "platform/Clipboard.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/OleDragDrop.h"
#include "platform/WindowApi.h"

namespace {

const char kToolBarPageSection[] = "AP";
const char kToolBarPagePanelKey[] = "UserDefaultPanelID";
const char kToolBarPageFile[] = "ToolBarMenu.ini";
constexpr int kToolBarPageLastPlainCode = 11299;
constexpr int kToolBarPageGroupBase = 1030100;
constexpr int kToolBarPageLowestPanel = 10101;
constexpr int kToolBarPageHighestPanel = 1030112;
constexpr int kToolBarPageLabelBack = 298;
constexpr int kToolBarPageLabelInUse = 322;
constexpr int kToolBarPageLabelIdle = 302;
constexpr UINT kToolBarPageNoId = static_cast<UINT>(-1);
constexpr UINT kToolBarPagePickFirst = 1432;  // the hidden "選" buttons, 1432 to 1436

constexpr DWORD kToolBarPageEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kToolBarPagePush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DLGITEMTEMPLATEEX_TABLE kToolBarPageItems[] = {
    {"Static", "可選功能清單", kToolBarPageNoId, 5, 3, 145, 8, WS_VISIBLE, 0},
    {"Static", "已選功能清單", kToolBarPageNoId, 159, 3, 145, 8, WS_VISIBLE, 0},
    {"SysTreeView32", "", CToolBarMenuSetup::IDC_TREE, 3, 16, 153, 200,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SINGLEEXPAND, 0},
    {"ListBox", "", CToolBarMenuSetup::IDC_LIST, 160, 16, 155, 200,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    {"Button", "停用開新視窗功能( Ctrl+N )", CToolBarMenuSetup::IDC_DISABLE_CTRL_N, 3, 220, 138, 10,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {"Button", "預設單螢幕", CToolBarMenuSetup::IDC_SINGLE, 3, 235, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Edit", "", CToolBarMenuSetup::IDC_SINGLE_EDIT, 57, 233, 35, 14, kToolBarPageEdit, 0},
    {"Button", "選", kToolBarPagePickFirst, 94, 233, 13, 13, kToolBarPagePush, 0},
    {"Static", "( 自選股報價 )", CToolBarMenuSetup::IDC_SINGLE_LABEL, 113, 236, 202, 12, WS_VISIBLE, 0},
    {"Button", "啟動多螢幕", CToolBarMenuSetup::IDC_MULTI, 3, 251, 50, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Static", "螢幕1", 1424, 56, 253, 20, 12, WS_VISIBLE, 0},
    {"Static", "螢幕2", 1425, 56, 268, 20, 12, WS_VISIBLE, 0},
    {"Static", "螢幕3", 1426, 56, 283, 20, 12, WS_VISIBLE, 0},
    {"Static", "螢幕4", 1427, 56, 298, 20, 12, WS_VISIBLE, 0},
    {"Edit", "", 1418, 76, 250, 35, 14, kToolBarPageEdit, 0},
    {"Edit", "", 1419, 76, 265, 35, 14, kToolBarPageEdit, 0},
    {"Edit", "", 1420, 76, 280, 35, 14, kToolBarPageEdit, 0},
    {"Edit", "", 1421, 76, 295, 35, 14, kToolBarPageEdit, 0},
    {"Button", "選", 1433, 112, 250, 13, 13, kToolBarPagePush, 0},
    {"Button", "選", 1434, 112, 265, 13, 13, kToolBarPagePush, 0},
    {"Button", "選", 1435, 112, 280, 13, 13, kToolBarPagePush, 0},
    {"Button", "選", 1436, 112, 295, 13, 13, kToolBarPagePush, 0},
    {"Static", "( 自選股報價 )", 1428, 125, 251, 186, 12, WS_VISIBLE, 0},
    {"Static", "( 自選股報價 )", 1429, 125, 266, 186, 12, WS_VISIBLE, 0},
    {"Static", "( 自選股報價 )", 1430, 125, 281, 186, 12, WS_VISIBLE, 0},
    {"Static", "( 自選股報價 )", 1431, 125, 296, 186, 12, WS_VISIBLE, 0},
    {"Static", "新增：在「可選」功能畫面上挑選項目並拖曳到右邊的清單上", kToolBarPageNoId, 6, 316, 219, 8, WS_VISIBLE, 0},
    {"Static", "刪除：在「已選」功能畫面上按滑鼠右鍵，刪除選擇的項目", kToolBarPageNoId, 6, 327, 247, 8, WS_VISIBLE, 0},
    {"Button", "回復預設", CToolBarMenuSetup::IDC_DEFAULTS, 268, 326, 46, 14, kToolBarPagePush, 0},
};
const DLGTEMPLATE_TABLE kToolBarPageTemplate = SettingsPageTemplate("工具列選單設定", kToolBarPageItems, 320, 343);

CString ToolBarPageScreenKey(int screen) {
  CString key;
  key.Format("%s_%d", kToolBarPagePanelKey, screen);
  return key;
}

COLORREF ToolBarPageColor(int entry) {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  CVeskPalette* palette = pool.IsInitialized() ? pool.GetVeskPalette() : nullptr;
  return palette ? palette->GetColor(static_cast<uint32_t>(entry)) : RGB(0, 0, 0);
}

VeskConfig::CUserSetting& ToolBarPageUser() { return VeskConfig::CUserSetting::Instance(); }

// The part of a title after its last ",".
CString ToolBarPageItemName(const CString& title) {
  const int comma = title.ReverseFind(',');
  return comma < 0 ? CString() : title.Mid(comma + 1);
}

}  // namespace

CToolBarMenuSetup::CToolBarMenuSetup()
    : CPropertyPage(Platform::RegisterDialogTemplateOnce<CToolBarMenuSetup>(kToolBarPageTemplate)) {
  SetSettingsPageTitle(*this, "工具列選單設定");
  VeskConfig::CUserSetting& user = ToolBarPageUser();
  m_multiScreen = user.GetInt("MultiFrames", 0, kToolBarPageSection);
  m_disableCtrlN = user.GetInt("UserDisableCtrlN", 0, kToolBarPageSection);
  m_defaultFn = user.GetInt("UserDefaultFn", 0, kToolBarPageSection);
  m_singlePanelId = user.GetInt(kToolBarPagePanelKey, kDefaultPanel, kToolBarPageSection);
  m_singlePanelText = PanelText(m_singlePanelId);
  const std::vector<ToolBarItem>& items = GetPanelRegistry()->GetToolBarItems();
  for (int i = 0; i < 4; ++i) {
    // A screen without its own key starts on the tool bar's button of its place.
    constexpr int kMissing = -1;
    int value = user.GetInt(ToolBarPageScreenKey(i + 1), kMissing, kToolBarPageSection);
    if (value == kMissing) value = static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)].quickCode : kDefaultPanel;
    m_screenPanelIds[i] = value;
    m_screenPanelTexts[i] = PanelText(value);
  }
  VeskDataLib::GetSimpleSelGroupList(m_favouriteGroups);
}

CString CToolBarMenuSetup::PanelText(int value) {
  CString text;
  if (value > kToolBarPageGroupBase) text.Format("%d-%02d", kDefaultPanel, value % kDefaultPanel);
  else text.Format("%d", value);
  return text;
}

void CToolBarMenuSetup::SplitPanelValue(int value, int& code, int& group) {
  group = -1;
  code = value;
  if (value <= kToolBarPageLastPlainCode) return;
  if (value / kDefaultPanel == 100) {
    code = value / 100;
    group = value % 100;
  } else if (value % 10 >= 2) {
    code = value / 10;
    group = value % 10;
  }
}

void CToolBarMenuSetup::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DISABLE_CTRL_N, m_disableCtrlN);
  m_writingEdit = true;
  DDX_Text(pDX, IDC_SINGLE_EDIT, m_singlePanelText);
  for (int i = 0; i < 4; ++i) DDX_Text(pDX, static_cast<int>(IDC_SCREEN_EDIT_FIRST) + i, m_screenPanelTexts[i]);
  m_writingEdit = false;
  DDV_MinMaxInt(pDX, m_singlePanelId, kToolBarPageLowestPanel, kToolBarPageHighestPanel);
}

BOOL CToolBarMenuSetup::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_functionTree.SubclassDlgItem(IDC_TREE, this);
  m_selectedFunctions.SubclassDlgItem(IDC_LIST, this);
  for (int i = 0; i < 5; ++i) m_labels[i].SubclassDlgItem(LabelId(i), this);
  if (CFont* font = GetFont()) {
    m_functionTree.SetFont(font);
    m_selectedFunctions.SetFont(font);
    m_labels[0].SetFont(font);
  }
  m_itemMenu.CreatePopupMenu();
  m_itemMenu.AppendMenu(MF_STRING, ID_REMOVE_ENTRY, "移除此項目");

  BuildFunctionTree();
  m_toolbarItems = GetPanelRegistry()->GetToolBarItems();
  FillList();
  m_selectedFunctions.EnableWindow(TRUE);
  CheckRadioButton(IDC_SINGLE, IDC_MULTI, m_multiScreen == 1 ? IDC_MULTI : IDC_SINGLE);
  for (int i = 0; i < 5; ++i) {
    m_labels[i].ShowGridLine(FALSE);
    m_labels[i].SetAlignType(DT_LEFT);
    m_labels[i].SetDrawTextType(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SendDlgItemMessage(EditId(i), EM_LIMITTEXT, 5, 0);
  }
  SetLabelColours();
  ApplyScreenMode();
  for (UINT id = kToolBarPagePickFirst; id <= kToolBarPagePickFirst + 4; ++id)
    if (CWnd* pick = GetDlgItem(static_cast<int>(id))) pick->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  return TRUE;
}

void CToolBarMenuSetup::BuildFunctionTree() {
  m_functionTree.DeleteAllItems();
  m_catalogueTexts.clear();
  PanelRegistry* registry = GetPanelRegistry();
  m_catalogueTexts = registry->GetPageTexts();
  std::map<CString, HTREEITEM> nodes;
  for (size_t i = 0; i < registry->GetPageCount(); ++i) {
    const PanelPage* page = registry->GetPage(i);
    if (!page) continue;
    const int code = page->quickCode;
    if (!IsQuickCodeEnabled(static_cast<unsigned>(code)) || OpensWebAddress(code)) continue;
    const CString& path = page->pageText;
    int start = 0;
    while (start <= path.GetLength()) {
      int comma = path.Find(',', start);
      const bool last = comma < 0;
      if (last) comma = path.GetLength();
      const CString key = path.Left(comma);
      const CString name = path.Mid(start, comma - start);
      if (!nodes.count(key)) {
        HTREEITEM parent = TVI_ROOT;
        const int parentEnd = key.ReverseFind(',');
        bool placed = true;
        if (parentEnd >= 0) {
          const auto found = nodes.find(key.Left(parentEnd));
          if (found == nodes.end()) placed = false;
          else parent = found->second;
        }
        if (placed) {
          CString text = name;
          if (last) text.Format("%d %s", code, name.GetString());
          nodes[key] = m_functionTree.InsertItem(text, parent, TVI_LAST);
        }
      }
      if (last) break;
      start = comma + 1;
    }
  }
  if (HTREEITEM first = m_functionTree.GetRootItem()) m_functionTree.Expand(first, TVE_EXPAND);
}

bool CToolBarMenuSetup::OpensWebAddress(int code) const {
  CString text, url;
  text.Format("%d", code);
  return PanelCommandTable::Instance().FindCommandURL(text, url);
}

void CToolBarMenuSetup::FillList() {
  m_selectedFunctions.ResetContent();
  CString entry;
  for (const ToolBarItem& item : m_toolbarItems) {
    entry.Format("%d %s", item.quickCode, ToolBarPageItemName(item.text).GetString());
    m_selectedFunctions.AddString(entry);
  }
}

CString CToolBarMenuSetup::GetLabelText(int edit) const {
  CString text;
  if (edit >= 0 && edit < 5 && ::IsWindow(m_labels[edit].GetSafeHwnd())) m_labels[edit].GetWindowText(text);
  return text;
}

CString CToolBarMenuSetup::EditText(int edit) const {
  CString text;
  GetDlgItemText(static_cast<int>(EditId(edit)), text);
  return text;
}

void CToolBarMenuSetup::SetEditText(int edit, const CString& text) {
  // The same text again would only move the caret away from where the user is typing.
  if (EditText(edit) == text) return;
  m_writingEdit = true;
  SetDlgItemText(static_cast<int>(EditId(edit)), text);
  m_writingEdit = false;
}

void CToolBarMenuSetup::SetLabelColours() {
  for (int i = 0; i < 5; ++i) {
    const bool inUse = (i == 0) == (m_multiScreen != 1);
    m_labels[i].SetBackGroundColor(ToolBarPageColor(kToolBarPageLabelBack));
    m_labels[i].SetFontColor(ToolBarPageColor(inUse ? kToolBarPageLabelInUse : kToolBarPageLabelIdle));
    m_labels[i].Invalidate();
  }
}

void CToolBarMenuSetup::ApplyScreenMode() {
  const bool multi = m_multiScreen == 1;
  const int monitors = CMonitors::GetMonitorCount();
  if (CWnd* single = GetDlgItem(IDC_SINGLE_EDIT)) single->EnableWindow(!multi);
  for (int i = 1; i <= 4; ++i)
    if (CWnd* screen = GetDlgItem(static_cast<int>(EditId(i)))) screen->EnableWindow(multi && i <= monitors);
  if (multi) {
    for (int i = 1; i <= 4; ++i) CheckEdit(i);
  } else {
    CheckEdit(0);
  }
  SetLabelColours();
  CheckRadioButton(IDC_SINGLE, IDC_MULTI, multi ? IDC_MULTI : IDC_SINGLE);
}

void CToolBarMenuSetup::CheckEdit(int edit) {
  const UINT id = EditId(edit);
  const CString text = EditText(edit);
  if (text.GetLength() < 5) SendDlgItemMessage(id, EM_LIMITTEXT, 5, 0);
  if (text.Find('-') >= 0 && text.GetLength() == 8 && m_autoExpanded) {
    m_autoExpanded = false;
    SendDlgItemMessage(id, EM_SETSEL, 8, 8);
    GetDlgItem(static_cast<int>(id))->SetFocus();
    return;
  }
  CString digits = text;
  digits.Remove('-');
  const int value = std::atoi(digits.GetString());
  SetPanel(value, edit);
  int code = 0, group = 0;
  SplitPanelValue(value, code, group);
  if (OpensWebAddress(code)) {
    ::AfxMessageBox("不提供URL網頁的設定,請重新輸入!");
    SetEditText(edit, "");
    return;
  }
  const bool labelEmpty = GetLabelText(edit).IsEmpty();
  if (!labelEmpty && (value == kDefaultPanel || value > kToolBarPageLastPlainCode) && !m_deletingKey && !m_autoExpanded) {
    const int times = value / kDefaultPanel;
    const int chosen = times >= 2 ? value % times : 1;
    CString expanded;
    expanded.Format("%d%s%02d", kDefaultPanel, "-", chosen);
    SendDlgItemMessage(id, EM_LIMITTEXT, 8, 0);
    SetEditText(edit, expanded);
    // What the edit's own change notice would do for the text just completed.
    SendDlgItemMessage(id, EM_SETSEL, 8, 8);
    GetDlgItem(static_cast<int>(id))->SetFocus();
  }
  if ((text.GetLength() == 5 || text.GetLength() == 8) && !m_deletingKey && labelEmpty) {
    ::AfxMessageBox("無此頁面號碼,請重新輸入!");
    SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  }
  const int group12 = value % kDefaultPanel;
  if ((group12 == 0 || group12 > 12) && text.GetLength() == 8) {
    ::AfxMessageBox("無此自選股群組,請重新輸入!");
    CString first;
    first.Format("%d%s%02d", kDefaultPanel, "-", 1);
    SetEditText(edit, first);
    SetPanel(kToolBarPageGroupBase + 1, edit);
    SendDlgItemMessage(id, EM_SETSEL, 0, -1);
  }
}

void CToolBarMenuSetup::SetPanel(int value, int edit) {
  if (m_deletingKey && value == kDefaultPanel) return;
  int code = 0, group = -1;
  SplitPanelValue(value, code, group);
  const auto found = m_catalogueTexts.find(code);
  if (found == m_catalogueTexts.end() || found->second.IsEmpty()) {
    m_labels[edit].SetWindowText("");
    return;
  }
  CString inner;
  const int open = found->second.Find('(');
  if (open >= 0) {
    inner = found->second.Mid(open);
    inner.Remove(',');
    inner.Remove('(');
    inner.Replace(')', ' ');
  }
  CString label, codeText;
  label.Format("( %s )", inner.GetString());
  codeText.Format("%d", code);
  int stored = code;
  if (code == kDefaultPanel) {
    if (group < 1 || static_cast<int>(m_favouriteGroups.size()) < group) group = 1;
    const CString name = static_cast<size_t>(group) <= m_favouriteGroups.size() ? m_favouriteGroups[static_cast<size_t>(group - 1)] : CString();
    CString suffix;
    suffix.Format("-( %s )", name.GetString());
    label += suffix;
    suffix.Format("-%02d", group);
    codeText += suffix;
    stored = kToolBarPageGroupBase + group;
  }
  SetLabelColours();
  m_labels[edit].SetWindowText(label);
  m_labels[edit].Invalidate();
  if (edit == 0) {
    m_singlePanelId = stored;
    m_singlePanelText = codeText;
  } else {
    m_screenPanelIds[edit - 1] = stored;
    m_screenPanelTexts[edit - 1] = codeText;
  }
  // Only this edit is written back: the others may hold text the user is still typing.
  SetEditText(edit, codeText);
}

void CToolBarMenuSetup::RestoreDefaults() {
  m_modified = true;
  m_disableCtrlN = 0;
  m_defaultFn = 0;
  m_singlePanelId = kDefaultPanel;
  const bool deleting = m_deletingKey;
  m_deletingKey = false;
  for (int i = 0; i < 5; ++i) SetPanel(kDefaultPanel, i);
  m_deletingKey = deleting;
  CheckDlgButton(IDC_DISABLE_CTRL_N, BST_UNCHECKED);
  m_multiScreen = IsDlgButtonChecked(IDC_MULTI) == BST_CHECKED ? 1 : 0;
  GetPanelRegistry()->GetDefaultToolBarItems(m_toolbarItems);
  FillList();
  ApplyScreenMode();
}

BOOL CToolBarMenuSetup::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_CHANGE && (id == IDC_SINGLE_EDIT || (id >= IDC_SCREEN_EDIT_FIRST && id < IDC_SCREEN_EDIT_FIRST + 4))) {
    if (!m_writingEdit) CheckEdit(id == IDC_SINGLE_EDIT ? 0 : static_cast<int>(id - IDC_SCREEN_EDIT_FIRST) + 1);
    return TRUE;
  }
  if (id == ID_REMOVE_ENTRY && lParam == 0) {
    const int selected = m_selectedFunctions.GetCurSel();
    if (selected >= 0) m_selectedFunctions.DeleteString(static_cast<UINT>(selected));
    return TRUE;
  }
  if (code == BN_CLICKED) {
    if (id == IDC_SINGLE || id == IDC_MULTI) {
      const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
      m_multiScreen = IsDlgButtonChecked(IDC_MULTI) == BST_CHECKED ? 1 : 0;
      ApplyScreenMode();
      return handled;
    }
    if (id == IDC_DISABLE_CTRL_N) {
      const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
      m_disableCtrlN = IsDlgButtonChecked(IDC_DISABLE_CTRL_N) == BST_CHECKED ? 1 : 0;
      return handled;
    }
    if (id == IDC_DEFAULTS) {
      RestoreDefaults();
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

bool CToolBarMenuSetup::BeginDragOfItem(HTREEITEM item) {
  if (!item || m_functionTree.ItemHasChildren(item)) return false;
  m_functionTree.SelectItem(item);
  const CString text = m_functionTree.GetItemText(item);
  if (m_selectedFunctions.FindStringExact(-1, text) >= 0) return false;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(text.GetLength()) + 1);
  if (!block) return false;
  if (void* bytes = ::GlobalLock(block)) {
    std::memcpy(bytes, text.GetString(), static_cast<size_t>(text.GetLength()));
    ::GlobalUnlock(block);
  }
  COleDataSource source;
  source.CacheGlobalData(static_cast<CLIPFORMAT>(::RegisterClipboardFormat("VeskDragAndDropInListBox")), block);
  source.DoDragDrop(DROPEFFECT_COPY);
  return true;
}

BOOL CToolBarMenuSetup::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_TREE) {
    const auto* tree = reinterpret_cast<const NMTREEVIEW*>(lParam);
    if (header->code == TVN_BEGINDRAG) {
      BeginDragOfItem(tree->itemNew.hItem);
      return TRUE;
    }
    if (header->code == TVN_SELCHANGED) {
      HTREEITEM item = tree->itemNew.hItem;
      if (item && !m_functionTree.ItemHasChildren(item)) {
        const int at = m_selectedFunctions.FindStringExact(-1, m_functionTree.GetItemText(item));
        if (at >= 0) m_selectedFunctions.SetCurSel(at);
      }
      return TRUE;
    }
  }
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CToolBarMenuSetup::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) m_deletingKey = pMsg->wParam == VK_BACK || pMsg->wParam == VK_DELETE;
  if (pMsg->message == WM_RBUTTONDOWN && pMsg->hwnd == m_selectedFunctions.GetSafeHwnd()) {
    const CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    BOOL outside = TRUE;
    const UINT item = m_selectedFunctions.ItemFromPoint(point, outside);
    if (!outside) {
      m_menuIndex = static_cast<int>(item);
      m_selectedFunctions.SetCurSel(m_menuIndex);
      CPoint screen = point;
      m_selectedFunctions.ClientToScreen(&screen);
      m_itemMenu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    return TRUE;
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CToolBarMenuSetup::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (!m_modified) {
    VeskConfig::CUserSetting& user = ToolBarPageUser();
    if (user.GetInt("MultiFrames", 0, kToolBarPageSection) != m_multiScreen ||
        user.GetInt("UserDisableCtrlN", 0, kToolBarPageSection) != m_disableCtrlN ||
        user.GetInt("UserDefaultFn", 0, kToolBarPageSection) != m_defaultFn ||
        user.GetInt(kToolBarPagePanelKey, kDefaultPanel, kToolBarPageSection) != m_singlePanelId)
      m_modified = true;
  }
  {
    const bool deleting = m_deletingKey;
    m_deletingKey = false;
    SetPanel(m_singlePanelId, 0);
    for (int i = 0; i < 4; ++i) SetPanel(m_screenPanelIds[i], i + 1);
    m_deletingKey = deleting;
  }
  if (!m_modified) {
    VeskConfig::CUserSetting& user = ToolBarPageUser();
    for (int i = 0; i < 4; ++i)
      if (user.GetInt(ToolBarPageScreenKey(i + 1), kDefaultPanel, kToolBarPageSection) != m_screenPanelIds[i]) m_modified = true;
  }
  if (!m_modified) {
    m_toolbarItems = GetPanelRegistry()->GetToolBarItems();
    if (static_cast<size_t>(m_selectedFunctions.GetCount()) != m_toolbarItems.size()) {
      m_modified = true;
    } else {
      CString entry;
      for (int i = 0; i < m_selectedFunctions.GetCount() && !m_modified; ++i) {
        m_selectedFunctions.GetText(i, entry);
        if (std::atoi(entry.Left(5).GetString()) != m_toolbarItems[static_cast<size_t>(i)].quickCode) m_modified = true;
      }
    }
  }
  return CPropertyPage::OnKillActive();
}

bool CToolBarMenuSetup::WriteToolBarFile() const {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, kToolBarPageFile) || path.IsEmpty()) return false;
  std::string text;
  CString entry;
  for (int i = 0; i < m_selectedFunctions.GetCount(); ++i) {
    m_selectedFunctions.GetText(i, entry);
    text += entry.Left(5).GetString();
    text += "\r\n";
  }
  // The whole list in one step: a failed write leaves the previous file as it was.
  return Platform::WriteFileAtomically(Platform::ResolvePath(path.GetString()), text);
}

void CToolBarMenuSetup::OnOK() {
  if (m_modified) {
    VeskConfig::CUserSetting& user = ToolBarPageUser();
    user.SetInt(m_multiScreen, "MultiFrames", kToolBarPageSection);
    user.SetInt(m_disableCtrlN, "UserDisableCtrlN", kToolBarPageSection);
    user.SetInt(m_defaultFn, "UserDefaultFn", kToolBarPageSection);
    if (!GetLabelText(0).IsEmpty()) user.SetInt(m_singlePanelId, kToolBarPagePanelKey, kToolBarPageSection);
    for (int i = 0; i < 4; ++i) user.SetInt(m_screenPanelIds[i], ToolBarPageScreenKey(i + 1), kToolBarPageSection);
    m_written = WriteToolBarFile();
    if (m_written) GetPanelRegistry()->LoadToolBarMenu();
    SendKorvixSettingsNotice(ID_KORVIX_TOOLBAR_CHANGED);
    m_modified = false;
  }
  CPropertyPage::OnOK();
}
