#include "SettingFileStore.h"

#include "ConfigPaths.h"
#include "platform/FileSystem.h"

namespace VeskConfig {

int CSettingFileStore::GetInt(const CString& key, int defaultValue, const CString& section) const {
  return m_content.QueryInteger(section, key, defaultValue);
}

CString CSettingFileStore::GetString(const CString& key, const CString& defaultValue, const CString& section) const {
  return CString(m_content.QueryString(section, key, defaultValue));
}

double CSettingFileStore::GetDouble(const CString& key, double defaultValue, const CString& section) const {
  return m_content.QueryDouble(section, key, defaultValue);
}

BOOL CSettingFileStore::SetInt(int value, const CString& key, const CString& section) {
  if (!m_content.IsExist(section) && !m_content.AddSection(section)) return FALSE;
  return m_content.AddInteger(section, key, value);
}

BOOL CSettingFileStore::SetString(const CString& value, const CString& key, const CString& section) {
  if (!m_content.IsExist(section) && !m_content.AddSection(section)) return FALSE;
  return m_content.AddString(section, key, value);
}

BOOL CSettingFileStore::SetDouble(double value, const CString& key, const CString& section) {
  if (!m_content.IsExist(section) && !m_content.AddSection(section)) return FALSE;
  return m_content.AddDouble(section, key, value);
}

void CSettingFileStore::SaveToFile() {
  if (m_loaded) m_content.SaveFile(m_filePath);
}

BOOL CSettingFileStore::LoadNamedFile(const char* fileName) {
  CString path;
  if (!GetPrivateConfigFilePath(path, fileName)) return FALSE;
  if (!PathFileExists(path) && !Platform::WriteFileAtomically(path.GetString(), "", 0)) return FALSE;
  if (!m_content.LoadFile(path)) return FALSE;
  m_filePath = path;
  m_loaded = TRUE;
  return TRUE;
}

void CSettingFileStore::DropContent() {
  CVeskSetting empty(0);
  m_content.Swap(empty);
}

void CSettingFileStore::Unload() {
  DropContent();
  m_filePath.Empty();
  m_loaded = FALSE;
}

}  // namespace VeskConfig
