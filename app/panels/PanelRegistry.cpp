#include "PanelRegistry.h"

#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "PanelCatalogue.h"
#include "PanelSettingsLoader.h"
#include "platform/File.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Wnd.h"

namespace {

// The leading decimal digits of a text, as the Windows string-to-number helper reads them.
int RegistryLeadingNumber(const CString& text) {
  int value = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    char ch = text[i];
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  return value;
}

}  // namespace

bool SplitPageText(const CString& pageText, CString& menu, CString& submenu, CString& item) {
  std::vector<CString> fields;
  const int length = pageText.GetLength();
  int pos = 0;
  while (pos < length) {
    int comma = pageText.Find(',', pos);
    if (comma < 0) {
      fields.push_back(pageText.Mid(pos));
      break;
    }
    fields.push_back(pageText.Mid(pos, comma - pos));
    pos = comma;
    while (pos < length && pageText[pos] == ',') ++pos;
  }
  if (fields.size() < 2) return false;
  menu = fields[0];
  switch (fields.size()) {
    case 2:
      submenu.Empty();
      item = fields[1];
      break;
    case 3:
      submenu = fields[1];
      item = fields[2];
      break;
    case 4:
      submenu = fields[1] + "_" + fields[2];
      item = fields[3];
      break;
    default:
      break;  // five or more fields keep the submenu and item as they were
  }
  return true;
}

PanelRegistry& PanelRegistry::Instance() {
  static PanelRegistry* registry = [] {
    static PanelRegistry table;
    RegisterPanelCatalogue(table);
    return &table;
  }();
  return *registry;
}

PanelRegistry* GetPanelRegistry() {
  static PanelRegistry* cached = &PanelRegistry::Instance();
  return cached;
}

PanelRegistry::PanelRegistry()
    : m_orderLoginPanels{MakePanelId(11, 9, 1), MakePanelId(11, 9, 2), MakePanelId(11, 9, 3),
                         MakePanelId(11, 9, 4), MakePanelId(11, 9, 5), MakePanelId(11, 9, 6)} {}

bool PanelRegistry::Register(PanelId id, const char* code, const char* title, CRuntimeClass* runtimeClass) {
  auto found = m_panels.find(id);
  if (found != m_panels.end()) {
    PanelRegistration& row = *found->second;
    // A catalogue row still waiting for its class takes the class that names itself for it.
    if (!row.runtimeClass && runtimeClass && runtimeClass->m_lpszClassName &&
        row.className == runtimeClass->m_lpszClassName) {
      row.runtimeClass = runtimeClass;
      return true;
    }
    return false;
  }
  auto row = std::make_unique<PanelRegistration>();
  row->id = id;
  row->code = code;
  row->title = title;
  row->runtimeClass = runtimeClass;
  if (runtimeClass && runtimeClass->m_lpszClassName) row->className = runtimeClass->m_lpszClassName;
  m_panels.emplace(id, std::move(row));
  return true;
}

bool PanelRegistry::RegisterByClassName(PanelId id, const char* code, const char* title, const char* className) {
  if (m_panels.count(id)) return false;
  auto row = std::make_unique<PanelRegistration>();
  row->id = id;
  row->code = code;
  row->title = title;
  row->className = className;
  m_panels.emplace(id, std::move(row));
  return true;
}

const PanelRegistration* PanelRegistry::FindPanel(PanelId id) const {
  auto found = m_panels.find(id);
  return found == m_panels.end() ? nullptr : found->second.get();
}

bool PanelRegistry::HasOwnViewClass(PanelId id) {
  auto found = m_panels.find(id);
  if (found == m_panels.end()) return false;
  PanelRegistration& row = *found->second;
  if (!row.runtimeClass && !row.className.IsEmpty()) row.runtimeClass = CRuntimeClass::FromName(row.className);
  return row.runtimeClass != nullptr;
}

CRuntimeClass* PanelRegistry::GetViewClass(PanelId id) {
  if (!m_panels.count(id)) return nullptr;
  if (HasOwnViewClass(id)) return m_panels[id]->runtimeClass;
  return PreparePlaceholderView(*m_panels[id]);
}

bool PanelRegistry::IsOrderLoginPanel(PanelId id) const {
  for (PanelId p : m_orderLoginPanels)
    if (p == id) return true;
  return false;
}

void PanelRegistry::AddPage(int quickCode, const CString& pageText) {
  m_pages.push_back({static_cast<uint16_t>(quickCode), pageText});
  m_pageTexts[quickCode] = pageText;
}

CString PanelRegistry::GetPageText(int quickCode) const {
  auto found = m_pageTexts.find(quickCode);
  return found == m_pageTexts.end() ? CString() : found->second;
}

bool PanelRegistry::AddPageGroup(int firstQuickCode, const CString& name) {
  if (firstQuickCode == -1) return false;
  m_pageGroups.push_back({name, firstQuickCode});
  return true;
}

void PanelRegistry::BuildPageIndex() {
  for (const PanelPage& page : m_pages) {
    CString menu, submenu, item;
    if (!SplitPageText(page.pageText, menu, submenu, item)) continue;
    m_pageIndex[menu].emplace(submenu, PanelPageItem{page.quickCode, item});
  }
}

bool PanelRegistry::GetCodeList(int quickCode, std::deque<PanelPageItem>& out) const {
  out.clear();
  auto text = m_pageTexts.find(quickCode);
  if (text == m_pageTexts.end()) return false;
  CString menu, submenu, item;
  if (!SplitPageText(text->second, menu, submenu, item)) return false;
  auto index = m_pageIndex.find(menu);
  if (index == m_pageIndex.end()) return false;
  auto range = index->second.equal_range(submenu);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
  return true;
}

const PanelPage* PanelRegistry::GetPage(size_t index) const {
  return index < m_pages.size() ? &m_pages[index] : nullptr;
}

void PanelRegistry::ClearPages() {
  m_pageIndex.clear();
  m_pageTexts.clear();
  m_pages.clear();
  m_pageGroups.clear();
}

ToolBarItem PanelRegistry::MakeToolBarItem(int quickCode, bool withIcon) const {
  ToolBarItem item;
  item.text = GetPageText(quickCode);
  item.quickCode = quickCode;
  if (withIcon) item.iconPath.Format("%s\\%d.ico", VeskConfig::GetPublicImageDir(), quickCode);
  return item;
}

bool PanelRegistry::LoadToolBarMenu() {
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, "ToolBarMenu.ini");
  if (path.IsEmpty() || !PathFileExists(path)) return LoadDefaultToolBar();
  m_toolBarItems.clear();
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return LoadDefaultToolBar();
  CString line;
  try {
    while (file.ReadString(line)) {
      line.Trim(" \t\r\n");
      if (line.GetLength() != 5) continue;
      const int code = RegistryLeadingNumber(line);
      // Without a leading number the line names no page (code 0 is none).
      if (code == 0) continue;
      if (IsQuickCodeEnabled(static_cast<unsigned>(code))) m_toolBarItems.push_back(MakeToolBarItem(code, true));
    }
  } catch (CException* e) {
    // A read error ends the list where it stands; the file itself is left as it is.
    e->Delete();
  }
  file.Close();
  return true;
}

void PanelRegistry::FillDefaultToolBarCodes() {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  for (uint16_t code : {10301, 10201, 10411, 10413, 10611, 10741, 11001, 11011}) m_defaultToolBarCodes.push_back(code);
  if (!s.IsDoGetDataSourceProfile()) {
    if (s.GetIsQVStyle()) {
      if (s.IsEnableOTRPage()) m_defaultToolBarCodes.push_back(11116);
      else if (s.IsEnableFOOTRPage()) m_defaultToolBarCodes.push_back(11118);
    } else {
      if (s.IsEnableOTRPage()) m_defaultToolBarCodes.push_back(11101);
      else if (s.IsEnableFOOTRPage()) m_defaultToolBarCodes.push_back(11102);
    }
  }
  m_defaultToolBarCodes.push_back(10929);
  m_defaultToolBarCodes.push_back(11213);
}

bool PanelRegistry::LoadDefaultToolBar() {
  if (m_defaultToolBarCodes.empty()) FillDefaultToolBarCodes();
  m_toolBarItems.clear();
  for (uint16_t code : m_defaultToolBarCodes) m_toolBarItems.push_back(MakeToolBarItem(code, true));
  return true;
}

void PanelRegistry::GetDefaultToolBarItems(std::vector<ToolBarItem>& out) {
  out.clear();
  if (m_defaultToolBarCodes.empty()) FillDefaultToolBarCodes();
  for (uint16_t code : m_defaultToolBarCodes) out.push_back(MakeToolBarItem(code, false));
}
