#include "services/CVeskSelfSelectRepository.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "VeskBase64.h"
#include "VeskDataHolder.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/CommonDialogs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"
#include "platform/Utf.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kSelNoID = 0xFFFFFFFFu;
constexpr const char* kSelGroupSection = "自選群組";
constexpr const char* kSelOrderSection = "群組順序";
constexpr const char* kSelOrderKey = "OrderNo";
constexpr const char* kSelFilter = "Vesk favorite file (*.sel)|*.sel||";
constexpr int64_t kSelBackupKeepSeconds = 1296000;  // 15 days

const char* GetSaveActionName(int action) {
  switch (action) {
    case 0: return "Insert Stock";
    case 1: return "Delete Stock";
    case 3: return "Group Rename";
    case 4: return "Export Stock";
    case 5: return "Import Stock";
    case 6: return "Vesk Start";
    default: return "Vesk End";
  }
}

CString DefaultGroupName(int number) {
  CString name;
  name.Format("自選 %d", number);
  return name;
}

// Every piece between commas, empty ones included (a comma at the very end adds none).
std::vector<std::string> SplitSelList(const char* text) {
  std::vector<std::string> pieces;
  if (!text || !*text) return pieces;
  std::string current;
  for (const char* p = text; *p; ++p) {
    if (*p == ',') {
      pieces.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

bool ReadWholeSelFile(const char* path, std::string& bytes) {
  return Platform::ReadRegularFile(Platform::ResolvePath(path), Platform::kSettingsFileBound, bytes) ==
         Platform::FileRead::kRead;
}

#define SEL_TRACE(function, ...) MDLIB_TRACE("CVeskSelfSelectRepository::" function, __VA_ARGS__)

}  // namespace

CVeskSelfSelectRepository::CVeskSelfSelectRepository(const char* templateFolder, const char* publicConfigFolder,
                                                     const CVeskCommodityRepository* commodities)
    : m_strTemplateFolder(templateFolder ? templateFolder : ""),
      m_strPublicConfigFolder(publicConfigFolder ? publicConfigFolder : ""),
      m_pCommodities(commodities) {}

// ---- places ----------------------------------------------------------------------------------------------

const CVeskCommodityRepository* CVeskSelfSelectRepository::Commodities() const {
  if (m_pCommodities) return m_pCommodities;
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  return holder ? holder->GetRepository() : nullptr;
}

CString CVeskSelfSelectRepository::TemplateFolder() const {
  if (!m_strTemplateFolder.IsEmpty()) return m_strTemplateFolder;
  return CString(VeskConfig::GetPrivateTemplateDir());
}

// Empty when the folder is not known yet.
CString CVeskSelfSelectRepository::TemplateFile(const char* name) const {
  CString folder = TemplateFolder();
  if (folder.IsEmpty()) return folder;
  if (folder.Right(1) != "/" && folder.Right(1) != "\\") folder += "/";
  return folder + name;
}

CString CVeskSelfSelectRepository::FavoriteFilePath() const { return TemplateFile("MSimpleSelfSel/Favorite.ini"); }

CString CVeskSelfSelectRepository::BackupFilePath() const { return TemplateFile("MSimpleSelfSel/FavoriteBak.sel"); }

LONG CVeskSelfSelectRepository::QuoteTime() const {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskDataMsgHandler* handler = holder ? holder->GetMsgHandler() : nullptr;
  return handler ? handler->GetPushTime() : -1;
}

// ---- life cycle ------------------------------------------------------------------------------------------

int CVeskSelfSelectRepository::Start() {
  if (m_bStarted) return 0;
  ConvertSelfPravexToKorvix();
  const CString path = FavoriteFilePath();
  if (!Load(path.IsEmpty() ? nullptr : static_cast<const char*>(path), 6)) m_mapGroups.clear();
  m_bStarted = 1;
  return 1;
}

// A set without groups still stops (nothing to clear), so the library can start it again.
int CVeskSelfSelectRepository::Stop() {
  if (!m_bStarted) return 0;
  m_bStarted = 0;
  if (m_mapGroups.empty()) return 1;
  m_mapGroups.clear();
  DeleteExpiredBackups();
  return 1;
}

void CVeskSelfSelectRepository::DeleteExpiredBackups() const {
  const CString folder = TemplateFile("MSimpleSelfSel");
  if (folder.IsEmpty() || !::PathIsDirectory(folder)) return;
  VeskConfig::DeleteFilesOlderThan(folder, "FavoriteBak_*.sel", kSelBackupKeepSeconds);
}

// ---- windows and notices ---------------------------------------------------------------------------------

int CVeskSelfSelectRepository::RegisterWindow(HWND window) {
  return window && m_setWindows.insert(window).second ? 1 : 0;
}

int CVeskSelfSelectRepository::UnregisterWindow(HWND window) { return m_setWindows.erase(window) ? 1 : 0; }

void CVeskSelfSelectRepository::Notify(WPARAM kind, const char* group) const {
  const std::set<HWND> windows = m_setWindows;  // a window may unregister while it handles the notice
  for (HWND window : windows)
    ::SendMessage(window, WM_VESK_SELF_SELECT_CHANGED, kind, reinterpret_cast<LPARAM>(group));
}

void CVeskSelfSelectRepository::NotifyImported() const {
  const std::set<HWND> windows = m_setWindows;
  for (HWND window : windows) ::SendMessage(window, WM_VESK_SELF_SELECT_IMPORTED, 0, 0);
}

void CVeskSelfSelectRepository::UpdateNotify() { Notify(1, nullptr); }

int CVeskSelfSelectRepository::GetGroupList(std::vector<CString>& out) {
  out.assign(m_dqGroupOrder.begin(), m_dqGroupOrder.end());
  if (m_bRecoveryNotice && !m_setWindows.empty()) {
    m_bRecoveryNotice = 0;
    Notify(static_cast<WPARAM>(m_nLoadOutcome), nullptr);
  }
  return 1;
}

// ---- groups ----------------------------------------------------------------------------------------------

std::vector<uint32_t>* CVeskSelfSelectRepository::FindGroup(const char* group) {
  if (!group) return nullptr;
  auto it = m_mapGroups.find(group);
  return it == m_mapGroups.end() ? nullptr : &it->second;
}

int CVeskSelfSelectRepository::SetGroupFocus(const char* group, int focus) {
  if (group && focus != -1) {
    const std::vector<uint32_t>* list = FindGroup(group);
    if (!list || list->empty()) return 0;
    m_strFocusGroup = group;
    m_nFocusIndex = focus;
    return 1;
  }
  m_strFocusGroup.Empty();
  m_nFocusIndex = -1;
  return 1;
}

int CVeskSelfSelectRepository::GetGroupFocus(CString& group, int& focus) {
  if (m_strFocusGroup.IsEmpty()) return 0;
  const std::vector<uint32_t>* list = FindGroup(m_strFocusGroup);
  if (!list || list->empty()) return 0;
  group = m_strFocusGroup;
  focus = m_nFocusIndex;
  return 1;
}

void CVeskSelfSelectRepository::ClearAll() {
  m_mapGroups.clear();
  m_dqGroupOrder.clear();
}

void CVeskSelfSelectRepository::ClearGroup(const char* group) {
  if (std::vector<uint32_t>* list = FindGroup(group)) list->clear();
}

int CVeskSelfSelectRepository::GetCommodityList(const char* group, std::vector<uint32_t>& out) {
  const std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  out = *list;
  return 1;
}

int CVeskSelfSelectRepository::InsertGroup(const char* group, const std::vector<uint32_t>* ids, int notify) {
  if (!group || m_mapGroups.count(group)) return 0;
  m_mapGroups.emplace(group, ids ? *ids : std::vector<uint32_t>());
  m_dqGroupOrder.push_back(group);
  if (notify) Notify(1, group);
  return 1;
}

int CVeskSelfSelectRepository::DeleteGroup(const char* group, int notify) {
  if (!FindGroup(group)) return 0;
  m_mapGroups.erase(group);
  m_dqGroupOrder.erase(std::remove(m_dqGroupOrder.begin(), m_dqGroupOrder.end(), std::string(group)),
                       m_dqGroupOrder.end());
  if (notify) Notify(1, group);
  return 1;
}

// Taking another group's name would leave two order entries for one table entry and lose a list.
int CVeskSelfSelectRepository::RenameGroup(const char* group, const char* newName) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list || !newName || m_mapGroups.count(newName)) return 0;
  std::vector<uint32_t> ids = std::move(*list);
  m_mapGroups.erase(group);
  m_mapGroups.emplace(newName, std::move(ids));
  std::replace(m_dqGroupOrder.begin(), m_dqGroupOrder.end(), std::string(group), std::string(newName));
  Save(FavoriteFilePath(), 3, CString());
  Notify(1, newName);
  return 1;
}

// ---- commodities -----------------------------------------------------------------------------------------

CString CVeskSelfSelectRepository::SymbolOf(uint32_t commodityId) const {
  const CVeskCommodityRepository* commodities = commodityId != kSelNoID ? Commodities() : nullptr;
  const CVeskCommodity* commodity = commodities ? commodities->FindCommodity(commodityId) : nullptr;
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

int CVeskSelfSelectRepository::InsertCommodity(const char* group, uint32_t referenceId, uint32_t commodityId) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  if (std::find(list->begin(), list->end(), commodityId) != list->end()) return -2;
  if (list->size() >= kMaxGroupSize) return -1;
  auto reference = std::find(list->begin(), list->end(), referenceId);
  list->insert(reference == list->end() ? list->end() : reference + 1, commodityId);
  Save(FavoriteFilePath(), 0, SymbolOf(commodityId));
  Notify(0, group);
  return 1;
}

int CVeskSelfSelectRepository::AppendCommodity(const char* group, uint32_t commodityId) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  list->push_back(commodityId);
  CString detail = SymbolOf(commodityId);
  if (!detail.IsEmpty()) detail += " [Append]";
  Save(FavoriteFilePath(), 0, detail);
  Notify(0, group);
  return 1;
}

int CVeskSelfSelectRepository::AppendCommodityByIndex(uint32_t groupIndex, uint32_t commodityId) {
  if (groupIndex >= m_dqGroupOrder.size()) return 0;
  const std::string group = m_dqGroupOrder[groupIndex];
  const std::vector<uint32_t>* list = FindGroup(group.c_str());
  if (!list) return 0;
  if (std::find(list->begin(), list->end(), commodityId) != list->end()) return -2;
  if (list->size() >= kMaxGroupSize) return -1;
  return AppendCommodity(group.c_str(), commodityId);
}

int CVeskSelfSelectRepository::DeleteCommodity(const char* group, uint32_t commodityId) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), commodityId);
  if (it == list->end()) return 0;
  list->erase(it);
  Save(FavoriteFilePath(), 1, SymbolOf(commodityId));
  Notify(0, group);
  return 1;
}

int CVeskSelfSelectRepository::InsertCommodities(const char* group, uint32_t referenceId,
                                                 const std::vector<uint32_t>& ids) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  auto reference = std::find(list->begin(), list->end(), referenceId);
  list->insert(reference == list->end() ? list->begin() : reference + 1, ids.begin(), ids.end());
  CString detail = SymbolOf(referenceId);
  if (!detail.IsEmpty()) detail += " [InsertCommoditysToGroup]";
  Save(FavoriteFilePath(), 0, detail);
  Notify(0, group);
  return 1;
}

int CVeskSelfSelectRepository::AppendCommodities(const char* group, const std::vector<uint32_t>& ids, int notify) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  list->insert(list->end(), ids.begin(), ids.end());
  Save(FavoriteFilePath(), 0, CString());
  if (notify) Notify(0, group);
  return 1;
}

int CVeskSelfSelectRepository::DeleteCommodities(const char* group, const std::vector<uint32_t>& ids) {
  std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return 0;
  std::vector<uint32_t> remaining = *list;
  for (uint32_t id : ids) {
    auto it = std::find(remaining.begin(), remaining.end(), id);
    if (it == remaining.end()) return 0;
    remaining.erase(it);
  }
  *list = std::move(remaining);
  Save(FavoriteFilePath(), 1, CString());
  Notify(0, group);
  return 1;
}

uint32_t CVeskSelfSelectRepository::GetPrevCommodityID(const char* group, uint32_t commodityId) {
  const std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return kSelNoID;
  auto it = std::find(list->begin(), list->end(), commodityId);
  if (it == list->end()) return kSelNoID;
  return it == list->begin() ? list->back() : *(it - 1);
}

uint32_t CVeskSelfSelectRepository::GetNextCommodityID(const char* group, uint32_t commodityId) {
  const std::vector<uint32_t>* list = FindGroup(group);
  if (!list) return kSelNoID;
  auto it = std::find(list->begin(), list->end(), commodityId);
  if (it == list->end()) return kSelNoID;
  return it + 1 == list->end() ? list->front() : *(it + 1);
}

void CVeskSelfSelectRepository::GetGroupNameByIndex(int index, CString& out) {
  if (index >= 0 && static_cast<size_t>(index) < m_dqGroupOrder.size())
    out = m_dqGroupOrder[index].c_str();
  else
    out.Empty();
}

bool CVeskSelfSelectRepository::HasAnyCommodity() const {
  for (const auto& group : m_mapGroups)
    if (!group.second.empty()) return true;
  return false;
}

// ---- saving ----------------------------------------------------------------------------------------------

int CVeskSelfSelectRepository::Save() { return Save(FavoriteFilePath(), 0, CString()); }

int CVeskSelfSelectRepository::Save(const char* path, int action, const CString& detail) {
  if (!path || !*path) return 0;
  if (!::PathFileExists(path)) VeskConfig::CreateDirectoryParentsWithoutFileSpec(path, nullptr);
  CVeskSetting setting(0);
  setting.AddSection(kSelGroupSection);
  std::string order;
  for (size_t i = 0; i < m_dqGroupOrder.size(); ++i) {
    const std::string& name = m_dqGroupOrder[i];
    std::string symbols;
    auto it = m_mapGroups.find(name);
    bool first = true;
    for (uint32_t id : it == m_mapGroups.end() ? std::vector<uint32_t>() : it->second) {
      const CString symbol = SymbolOf(id);
      if (symbol.IsEmpty()) continue;  // a commodity gone since: nothing to write
      if (!first) symbols += ',';
      symbols += symbol;
      first = false;
    }
    setting.AddString(kSelGroupSection, name.c_str(), symbols.c_str());
    if (i) order += ',';
    order += name;
  }
  setting.AddSection(kSelOrderSection);
  setting.AddString(kSelOrderSection, kSelOrderKey, order.c_str());
  if (!setting.SaveFile(path)) {
    SEL_TRACE("Save", "Save Favorite failed");
    return 0;
  }
  if (!HasAnyCommodity()) {
    // An all-empty set never overwrites a good backup.
    SEL_TRACE("Save", "Save Favorite failed");
    return 1;
  }
  const CString backup = BackupFilePath();
  EncodeFileToSel(path, backup);
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(VeskConfig::CGlobalSetting::Instance().GetOTRDate(), year, month, day);
  CString dated;
  dated.Format("_%04u%02u%02u.sel", unsigned(year), unsigned(month), unsigned(day));
  CString datedPath = backup.Left(backup.GetLength() - 4) + dated;
  EncodeFileToSel(path, datedPath);
  if (detail.IsEmpty())
    SEL_TRACE("Save", "Save Favorite Successful(%s)", GetSaveActionName(action));
  else
    SEL_TRACE("Save", "Save Favorite Successful(%s) - %s", GetSaveActionName(action), static_cast<const char*>(detail));
  return 1;
}

// ---- loading ---------------------------------------------------------------------------------------------

void CVeskSelfSelectRepository::ParseSymbolList(const char* text, std::vector<uint32_t>& out, size_t limit) const {
  const CVeskCommodityRepository* commodities = Commodities();
  for (const std::string& piece : SplitSelList(text)) {
    if (piece.empty() || out.size() >= limit) continue;
    const uint32_t id = commodities ? commodities->QueryCommodityIDBySymbol(piece.c_str()) : kSelNoID;
    if (id != kSelNoID) out.push_back(id);
  }
}

bool CVeskSelfSelectRepository::ParseFavorites(const CVeskSetting& setting, GroupTable& table,
                                               std::deque<std::string>& order) const {
  table.clear();
  order.clear();
  const char* orderText = setting.QueryString(kSelOrderSection, kSelOrderKey, "");
  for (const std::string& name : SplitSelList(orderText)) order.push_back(name);
  if (order.empty()) {
    std::vector<const char*> keys(setting.GetKeyListCount(kSelGroupSection));
    keys.resize(setting.GetKeyList(kSelGroupSection, keys.data(), static_cast<uint32_t>(keys.size())));
    order.assign(keys.begin(), keys.end());
  }
  // A name met twice keeps its first entry and its first place: the order names each group once.
  std::deque<std::string> names;
  names.swap(order);
  for (const std::string& name : names) {
    if (table.count(name)) continue;
    std::vector<uint32_t> ids;
    ParseSymbolList(setting.QueryString(kSelGroupSection, name.c_str(), ""), ids, kMaxGroupSize);
    table.emplace(name, std::move(ids));
    order.push_back(name);
  }
  if (table.size() != kGroupCount) return false;
  for (const auto& group : table)
    if (!group.second.empty()) return true;
  return false;
}

int CVeskSelfSelectRepository::ReadFavoriteFile(const char* path) {
  m_mapGroups.clear();
  m_dqGroupOrder.clear();
  CVeskSetting setting(0);
  if (!setting.LoadFile(path)) return 0;
  return ParseFavorites(setting, m_mapGroups, m_dqGroupOrder) ? 1 : 0;
}

void CVeskSelfSelectRepository::LoadDefault() {
  m_mapGroups.clear();
  m_dqGroupOrder.clear();
  for (int i = 1; i <= static_cast<int>(kGroupCount); ++i) {
    const CString name = DefaultGroupName(i);
    m_mapGroups.emplace(static_cast<const char*>(name), std::vector<uint32_t>());
    m_dqGroupOrder.push_back(static_cast<const char*>(name));
  }
  CString folder = m_strPublicConfigFolder.IsEmpty() ? CString(VeskConfig::GetPublicConfigDir()) : m_strPublicConfigFolder;
  if (folder.IsEmpty()) return;
  CVeskSetting setting(0);
  if (!setting.LoadFile(folder + "/FavoriteDefault.ini")) return;
  ParseSymbolList(setting.QueryString(kSelGroupSection, DefaultGroupName(1), ""),
                  m_mapGroups[static_cast<const char*>(DefaultGroupName(1))], SIZE_MAX);
}

int CVeskSelfSelectRepository::RevertFromBackup(const char* path) {
  const CString backup = BackupFilePath();
  if (backup.IsEmpty() || !::PathFileExists(backup)) return 0;
  if (!DecodeSelToFile(backup, path)) return 0;
  return ReadFavoriteFile(path);
}

int CVeskSelfSelectRepository::RepairGroups() {
  const size_t count = m_mapGroups.size();
  if (count < kGroupCount) {
    for (size_t added = 0; added < kGroupCount - count; ++added) {
      for (int i = 1; i <= static_cast<int>(kGroupCount); ++i) {
        const std::string name = static_cast<const char*>(DefaultGroupName(i));
        if (m_mapGroups.count(name)) continue;
        m_mapGroups.emplace(name, std::vector<uint32_t>());
        m_dqGroupOrder.push_back(name);
        break;
      }
    }
  } else if (count > kGroupCount) {
    GroupTable kept;
    std::deque<std::string> order;
    for (auto& group : m_mapGroups) {
      if (kept.size() == kGroupCount) break;
      order.push_back(group.first);
      kept.emplace(group.first, std::move(group.second));
    }
    m_mapGroups = std::move(kept);
    m_dqGroupOrder = std::move(order);
  }
  return m_mapGroups.size() == kGroupCount && HasAnyCommodity() ? 1 : 0;
}

int CVeskSelfSelectRepository::Load(const char* path, int action) {
  if (!path) return 0;
  if (!::PathFileExists(path)) {
    LoadDefault();
    return 1;
  }
  if (ReadFavoriteFile(path)) {
    SEL_TRACE("Load", "Load Favorite Successful(%s)", GetSaveActionName(action));
    // A file from the older system is Big5: write it once in this system's text form.
    std::string bytes;
    if (ReadWholeSelFile(path, bytes) && !Platform::IsValidUtf8(bytes)) Save(path, action, CString());
    return 1;
  }
  if (RevertFromBackup(path)) {
    SEL_TRACE("Load", "Favorite Revert failed");
    m_bRecoveryNotice = 1;
    m_nLoadOutcome = 3;
    return 1;
  }
  m_bRecoveryNotice = 1;
  if (RepairGroups()) {
    m_nLoadOutcome = 4;
    SEL_TRACE("Load", "Broken Revert failed");
  } else {
    m_nLoadOutcome = 2;
    SEL_TRACE("Load", "Load Default Favorite");
    LoadDefault();
  }
  return 1;
}

// ---- import and export -----------------------------------------------------------------------------------

int CVeskSelfSelectRepository::Import(int fromFile) {
  const CString favorite = FavoriteFilePath();
  if (fromFile) {
    m_mapGroups.clear();
    m_dqGroupOrder.clear();
    Load(favorite.IsEmpty() ? nullptr : static_cast<const char*>(favorite), 5);
    NotifyImported();
    return 1;
  }
  const CString folder = TemplateFile("MSimpleSelfSel/");
  CFileDialog box(TRUE, "sel", "FavoriteBak.sel", 0, kSelFilter);
  box.m_ofn.lpstrInitialDir = folder;
  if (box.DoModal() != IDOK || favorite.IsEmpty()) return 0;
  const CString chosen = box.GetPathName();
  SEL_TRACE("ImportSimpleSelGroup", "從 %s 匯入自選股.", static_cast<const char*>(chosen));
  // Decoded and checked aside first: a damaged file must not cost the user the lists they have.
  std::string encoded, text;
  if (!ReadWholeSelFile(chosen, encoded) || !DecodeSelText(encoded, text)) {
    SEL_TRACE("ImportSimpleSelGroup", "匯入自選股失敗: %s", static_cast<const char*>(chosen));
    return 0;
  }
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  VeskConfig::CreateDirectoryParentsWithoutFileSpec(favorite, nullptr);
  const CString staged = favorite + ".import";
  CVeskSetting setting(0);
  GroupTable table;
  std::deque<std::string> order;
  const bool sound = Platform::WriteFileAtomically(std::string(staged), lines) && setting.LoadFile(staged) &&
                     ParseFavorites(setting, table, order);
  if (!sound || !::MoveFileEx(staged, favorite, MOVEFILE_REPLACE_EXISTING)) {
    ::DeleteFile(staged);
    SEL_TRACE("ImportSimpleSelGroup", "匯入自選股失敗: %s", static_cast<const char*>(chosen));
    return 0;
  }
  m_mapGroups.clear();
  m_dqGroupOrder.clear();
  Load(favorite, 5);
  NotifyImported();
  return 1;
}

CString CVeskSelfSelectRepository::MakeExportFileName() const {
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(VeskConfig::CGlobalSetting::Instance().GetOTRDate(), year, month, day);
  CString clock;
  const LONG quoteTime = QuoteTime();
  if (quoteTime > 0) {
    BYTE hour = 0, minute = 0, second = 0;
    VeskUtility::TimeToByte(quoteTime, hour, minute, second);
    clock.Format("%02d%02d%02d", hour, minute, second);
  } else {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    clock.Format("%02d%02d%02d", now.wHour, now.wMinute, now.wSecond);
  }
  CString name;
  name.Format("Export%04u%02u%02u_%s.sel", unsigned(year), unsigned(month), unsigned(day),
              static_cast<const char*>(clock));
  return name;
}

int CVeskSelfSelectRepository::Export() {
  CFileDialog box(FALSE, "sel", MakeExportFileName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSelFilter);
  if (box.DoModal() != IDOK) return 0;
  const CString favorite = FavoriteFilePath();
  if (Save(favorite, 4, CString()) == 1 && EncodeFileToSel(favorite, box.GetPathName())) return 1;
  ::AfxMessageBox("匯出程序失敗！", MB_OK);
  return 0;
}

// ---- the ".sel" form -------------------------------------------------------------------------------------

std::string CVeskSelfSelectRepository::EncodeSelText(const std::string& text) {
  std::string encoded = VeskBase64::Encode(text, 76, "\r\n");
  if (!text.empty() && text.size() % 57 == 0) encoded += "\r\n";
  return encoded;
}

bool CVeskSelfSelectRepository::DecodeSelText(const std::string& encoded, std::string& text) {
  const size_t end = encoded.find('\0');
  return VeskBase64::DecodeLenient(end == std::string::npos ? encoded : encoded.substr(0, end), text);
}

int CVeskSelfSelectRepository::EncodeFileToSel(const char* source, const char* destination) {
  std::string bytes;
  if (!source || !destination || !ReadWholeSelFile(source, bytes)) return 0;
  // Line by line: every line, whatever its old ending, ends with one LF.
  std::string text;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    size_t length = end - start;
    if (length && bytes[start + length - 1] == '\r') --length;
    text.append(bytes, start, length);
    text += '\n';
    start = next;
  }
  const std::string encoded = EncodeSelText(text);
  std::ofstream out(Platform::ResolvePath(destination), std::ios::binary | std::ios::trunc);
  if (!out) return 0;
  out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
  return out ? 1 : 0;
}

int CVeskSelfSelectRepository::DecodeSelToFile(const char* source, const char* destination) {
  std::string encoded, text;
  if (!source || !destination || !ReadWholeSelFile(source, encoded)) return 0;
  if (!DecodeSelText(encoded, text)) return 0;
  if (!::PathFileExists(destination)) VeskConfig::CreateDirectoryParentsWithoutFileSpec(destination, nullptr);
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return Platform::WriteFileAtomically(std::string(destination), lines) ? 1 : 0;
}

#undef SEL_TRACE
