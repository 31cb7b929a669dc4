#include "SettingFileStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/Time.h"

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

namespace {

// Anything but a regular file (a folder, a pipe, a device, or a link to one) is no settings file,
// and no more is one beyond the settings' bound. With `judgeText`, a settings text never holds a
// NUL byte, and every line of one ends with a line end, its last included: a file that does not
// was cut short. One that cannot even be read is no better.
bool IsDamagedSettingsFile(const std::string& path, bool judgeText) {
  if (!judgeText) {
    Platform::FileRead status = Platform::FileRead::kRead;
    const int fd = Platform::OpenRegularFileForReading(path, status);
    if (fd >= 0) ::close(fd);
    return status == Platform::FileRead::kNotRegular;
  }
  std::string text;
  if (Platform::ReadRegularFile(path, Platform::kSettingsFileBound, text) != Platform::FileRead::kRead) return true;
  return std::memchr(text.data(), 0, text.size()) || (!text.empty() && text.back() != '\n');
}

// "<path>.damaged-YYYYMMDD-hhmmss", with a number after it when that name is taken.
std::string SetAsideName(const std::string& path) {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  char stamp[48];  // room for any 16-bit field the formatter could be given
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  std::string name = path + stamp;
  for (int n = 2; ::PathFileExists(name.c_str()); ++n) name = path + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace

bool SetAsideDamagedSettingsFile(const char* path, bool judgeText, CString& aside) {
  aside.Empty();
  if (!path || !*path || !PathFileExists(path)) return true;
  if (!IsDamagedSettingsFile(Platform::ResolvePath(path), judgeText)) return true;
  return SetAsideFile(path, aside);
}

bool SetAsideFile(const char* path, CString& aside) {
  aside.Empty();
  if (!path || !*path) return false;
  const std::string real = Platform::ResolvePath(path);
  const std::string name = SetAsideName(real);
  if (std::rename(real.c_str(), name.c_str()) != 0) return false;
  aside = name.c_str();
  return true;
}

BOOL CSettingFileStore::LoadNamedFile(const char* fileName) {
  CString path;
  if (!GetPrivateConfigFilePath(path, fileName)) return FALSE;
  if (!SetAsideDamagedSettingsFile(path, true, m_setAsidePath)) return FALSE;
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
