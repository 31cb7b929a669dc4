// The technical-analysis window's files: the per-period parameter files seeded and merged from the
// public default, the record of the last state written on closing, and its user-setting keys.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CKorvixTAMainWnd.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "TAPeriodTable.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"

namespace {

const char kTADefaultFile[] = "VeskTaConfigDefault.ini";
const char kTALastParamFile[] = "Template\\M5001\\LastParam.ini";

std::filesystem::file_time_type TAFileTime(const CString& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(Platform::ResolvePath(path.GetString()), error);
  return error ? std::filesystem::file_time_type::min() : time;
}

bool TAFileExists(const CString& path) {
  std::error_code error;
  return std::filesystem::exists(Platform::ResolvePath(path.GetString()), error);
}

bool TAMakeFolderOf(const CString& path) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(Platform::ResolvePath(path.GetString())).parent_path();
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

BOOL CKorvixTAMainWnd::PrepareTaConfigFiles() {
  CString first, defaultPath;
  if (!VeskConfig::GetPrivateConfigFilePath(first, TAPeriodTable::Find(0)->configFile)) return FALSE;
  if (!TAMakeFolderOf(first)) return FALSE;
  VeskConfig::GetPublicConfigFilePath(defaultPath, kTADefaultFile);
  const bool defaultIsNewer = TAFileTime(defaultPath) > TAFileTime(first);
  for (int period = 0; period < TAPeriodTable::kPeriodCount; ++period) {
    CString target;
    VeskConfig::GetPrivateConfigFilePath(target, TAPeriodTable::Find(period)->configFile);
    if (!TAFileExists(target))
      ::CopyFile(defaultPath, target, FALSE);
    else if (defaultIsNewer)
      SyncTaConfigParameter(defaultPath, target);
  }
  return TRUE;
}

BOOL CKorvixTAMainWnd::SyncTaConfigParameter(const char* defaultPath, const char* periodPath) {
  CVeskSetting merged, user;
  if (!merged.LoadFile(defaultPath) || !user.LoadFile(periodPath)) return FALSE;
  std::vector<const char*> sections(user.GetSectionListCount());
  sections.resize(user.GetSectionList(sections.data(), static_cast<uint32_t>(sections.size())));
  for (const char* section : sections) {
    // A section the default no longer has is dropped.
    if (!merged.IsExist(section)) continue;
    std::vector<const char*> keys(user.GetKeyListCount(section));
    keys.resize(user.GetKeyList(section, keys.data(), static_cast<uint32_t>(keys.size())));
    for (const char* key : keys) {
      const char* value = user.QueryString(section, key, nullptr);
      if (value) merged.AddString(section, key, value);
    }
  }
  return merged.SaveFile(periodPath);
}

void CKorvixTAMainWnd::SaveLastParamToFile() {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, kTALastParamFile)) return;
  CVeskSetting file;
  if (TAFileExists(path))
    file.LoadFile(path);
  else
    TAMakeFolderOf(path);
  const char* section = "Parameter";
  file.AddSection(section);
  file.AddInteger(section, "IsShowBar", m_bShowBar);
  file.AddInteger(section, "IsShowIndicatorMenu", m_bShowIndicatorMenu);
  file.AddInteger(section, "IsKBarBursh", GetKBarBursh());
  file.AddInteger(section, "IsKAvgHide", GetKAvgHide());
  file.AddInteger(section, "Layout", static_cast<int32_t>(m_nLayout));
  file.AddInteger(section, "LayoutIndicator_New", m_nPaneCount);
  file.AddInteger(section, "RecoveryDividend", m_dqIndicators.empty() ? 0 : m_dqIndicators[0].indicator->GetRecoveryDividend());
  std::vector<BYTE> types(static_cast<size_t>(std::max(0, m_nPaneCount)) * 4, 0);
  for (int i = 0; i < m_nPaneCount && i < 10 && i < GetIndicatorCount(); ++i) {
    const uint32_t type = static_cast<uint32_t>(m_dqIndicators[i].type);
    for (int b = 0; b < 4; ++b) types[i * 4 + b] = static_cast<BYTE>(type >> (8 * b));
  }
  file.AddBinary(section, "IndicatorCount_New", types.data(), static_cast<uint32_t>(types.size()));
  file.AddInteger(section, "HistoryData", m_eCurPeriod);
  if (const CVeskCommodity* c = m_uRegisteredId == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uRegisteredId))
    file.AddString(section, "CommoditySymbol", c->GetSymbol());
  if (m_pMenuBar) {
    std::deque<EIndicatorType> own;
    m_pMenuBar->GetSelfSelectionIndicator(own);
    if (!own.empty()) {
      std::vector<BYTE> bytes;
      for (EIndicatorType type : own)
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<BYTE>(static_cast<uint32_t>(type) >> (8 * b)));
      file.AddInteger(section, "SelfSelectionCount", static_cast<int32_t>(own.size()));
      file.AddBinary(section, "SelfSelectionIndicator", bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
  }
  file.SaveFile(path);
}

void CKorvixTAMainWnd::LoadTAIndiTypeToUserSett() {
  if (m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE) return;
  auto& settings = VeskConfig::CUserSetting::Instance();
  m_bShowIndicatorMenu = settings.GetInt("EnableAppearLeftKBarInfo", 0, "AF7");
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
  if (m_pMenuBar) m_pMenuBar->SetIsFocusWnd(m_bShowIndicatorMenu);
  if (m_pToolBar) m_pToolBar->SetToolBtnIsClicked(0, m_bShowIndicatorMenu);
  m_nMenuFolder = settings.GetInt("TAMenuSelectedFolder", -1, "AF7");
  // The bar lays its folders out after this: the folder is chosen once it has.
  if (m_pMenuBar) SetTimer(kMenuFolderTimerId, 10, nullptr);
}

void CKorvixTAMainWnd::SaveTAIndiTypeToUserSett() {
  if (m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE) return;
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_bShowIndicatorMenu, "EnableAppearLeftKBarInfo", "AF7");
  settings.SetInt(m_pMenuBar ? m_pMenuBar->GetSelectFolder() : 0, "TAMenuSelectedFolder", "AF7");
}

void CKorvixTAMainWnd::LoadSmallKIndiTypeToUserSett() {
  if (m_eTAMode != OrderType::ETA_MODE_SIMPLE_KLINE) return;
  auto& settings = VeskConfig::CUserSetting::Instance();
  const int count = settings.GetInt("SelfSelectionCount", 0, "SmallK");
  if (count == 0) return;
  m_dqSmallK.clear();
  for (int i = 1; i <= count; ++i) {
    CString key;
    key.Format("IndicatorNo_%d", i);
    const int type = settings.GetInt(key, -1, "SmallK");
    if (type >= 0) m_dqSmallK.push_back(static_cast<EIndicatorType>(type));
  }
}

void CKorvixTAMainWnd::SaveSmallKIndiTypeToUserSett() {
  if (m_eTAMode != OrderType::ETA_MODE_SIMPLE_KLINE) return;
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(static_cast<int>(m_dqSmallK.size()), "SelfSelectionCount", "SmallK");
  for (size_t i = 0; i < m_dqSmallK.size(); ++i) {
    CString key;
    key.Format("IndicatorNo_%d", static_cast<int>(i + 1));
    settings.SetInt(m_dqSmallK[i], key, "SmallK");
  }
}

void CKorvixTAMainWnd::NotifyLoadTaConfig() {
  ForEachPane([](SIndicatorInfo& info) { info.indicator->ReLoadConfig(); });
}
