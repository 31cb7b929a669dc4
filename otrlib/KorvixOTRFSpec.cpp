#include "KorvixOTRFSpec.h"

#include "ConfigPaths.h"

namespace KorvixOTRFSpec {

CKorvixOTRFSpec& CKorvixOTRFSpec::Instance() {
  static CKorvixOTRFSpec reader;
  return reader;
}

CKorvixOTRFSpec::CKorvixOTRFSpec() { m_loaded = LoadFSpecFile(); }

int CKorvixOTRFSpec::LoadFSpecFile() {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "Basic", "FSPEC.INI", nullptr, nullptr) || path.IsEmpty()) return 0;
  return m_setting.LoadFile(path.GetString()) ? 1 : 0;
}

int CKorvixOTRFSpec::QueryInteger(const CString& section, const CString& key, int defaultValue) const {
  return m_loaded ? m_setting.QueryInteger(section.GetString(), key.GetString(), defaultValue) : defaultValue;
}

double CKorvixOTRFSpec::QueryDouble(const CString& section, const CString& key, double defaultValue) const {
  return m_loaded ? m_setting.QueryDouble(section.GetString(), key.GetString(), defaultValue) : defaultValue;
}

CString CKorvixOTRFSpec::QueryString(const CString& section, const CString& key, const CString& defaultValue) const {
  if (!m_loaded) return defaultValue;
  const char* text = m_setting.QueryString(section.GetString(), key.GetString(), defaultValue.GetString());
  return CString(text ? text : "");
}

unsigned long CKorvixOTRFSpec::GetKeyListCount(const char* section) const { return m_setting.GetKeyListCount(section); }

void CKorvixOTRFSpec::GetKeyList(const char* section, const char** names) const {
  m_setting.GetKeyList(section, names, kMaxKeys);
}

}  // namespace KorvixOTRFSpec
