#include "CVeskModuleSettingStore.h"

#include "StartedFlag.h"
#include "platform/FileSystem.h"

int CVeskModuleSettingStore::Initialize() { return RaiseStartedFlag(m_bInitialized); }

int CVeskModuleSettingStore::Finalize() { return LowerStartedFlag(m_bInitialized); }

BOOL CVeskModuleSettingStore::LoadDefaultFile(const char* path) { return m_defaultSetting.LoadFile(path); }

BOOL CVeskModuleSettingStore::LoadFile(const char* path) {
  if (!path) return FALSE;
  if (!PathFileExists(path)) {
    m_bLoaded = 1;
    return TRUE;
  }
  m_bLoaded = m_userSetting.LoadFile(path) ? 1 : 0;
  return m_bLoaded;
}

BOOL CVeskModuleSettingStore::SaveFile(const char* path) {
  if (m_bLoaded != 1 || m_userSetting.GetSectionListCount() == 0) return TRUE;
  m_bLoaded = 0;
  return m_userSetting.SaveFile(path);
}

void CVeskModuleSettingStore::ResetToStart() {
  m_bLoaded = 0;
  m_userSetting = CVeskSetting();
  m_defaultSetting = CVeskSetting();
}

CString CVeskModuleSettingStore::FormatModuleID(uint16_t moduleId) {
  CString section;
  section.Format("%04u", static_cast<unsigned>(moduleId));
  return section;
}

CString CVeskModuleSettingStore::UserSection(uint16_t moduleId) {
  CString section = FormatModuleID(moduleId);
  m_userSetting.AddSection(section);
  return section;
}

const CVeskSetting& CVeskModuleSettingStore::LayerFor(const char* section, const char* key) const {
  return m_userSetting.IsExist(section, key) ? m_userSetting : m_defaultSetting;
}

const char* CVeskModuleSettingStore::QuerySectionString(const char* section, const char* key,
                                                         const char* defaultValue) const {
  return LayerFor(section, key).QueryString(section, key, defaultValue);
}

BOOL CVeskModuleSettingStore::Delete(uint16_t moduleId, const char* key) {
  return m_userSetting.Delete(FormatModuleID(moduleId), key);
}

BOOL CVeskModuleSettingStore::AddString(uint16_t moduleId, const char* key, const char* text) {
  return m_userSetting.AddString(UserSection(moduleId), key, text);
}

BOOL CVeskModuleSettingStore::AddInteger(uint16_t moduleId, const char* key, int32_t value) {
  return m_userSetting.AddInteger(UserSection(moduleId), key, value);
}

BOOL CVeskModuleSettingStore::AddInteger64(uint16_t moduleId, const char* key, int64_t value) {
  return m_userSetting.AddInteger64(UserSection(moduleId), key, value);
}

BOOL CVeskModuleSettingStore::AddDouble(uint16_t moduleId, const char* key, double value) {
  return m_userSetting.AddDouble(UserSection(moduleId), key, value);
}

BOOL CVeskModuleSettingStore::AddBinary(uint16_t moduleId, const char* key, const BYTE* data, uint32_t size) {
  if (!data) return FALSE;
  return m_userSetting.AddBinary(UserSection(moduleId), key, data, size);
}

BOOL CVeskModuleSettingStore::IsExist(uint16_t moduleId, const char* key) const {
  const CString section = FormatModuleID(moduleId);
  return (m_userSetting.IsExist(section, key) || m_defaultSetting.IsExist(section, key)) ? TRUE : FALSE;
}

int32_t CVeskModuleSettingStore::QueryInteger(uint16_t moduleId, const char* key, int32_t defaultValue) const {
  const CString section = FormatModuleID(moduleId);
  return LayerFor(section, key).QueryInteger(section, key, defaultValue);
}

int64_t CVeskModuleSettingStore::QueryInteger64(uint16_t moduleId, const char* key, int64_t defaultValue) const {
  const CString section = FormatModuleID(moduleId);
  return LayerFor(section, key).QueryInteger64(section, key, defaultValue);
}

double CVeskModuleSettingStore::QueryDouble(uint16_t moduleId, const char* key, double defaultValue) const {
  const CString section = FormatModuleID(moduleId);
  return LayerFor(section, key).QueryDouble(section, key, defaultValue);
}

BYTE* CVeskModuleSettingStore::QueryBinary(uint16_t moduleId, const char* key, BYTE* buffer, uint32_t& size) const {
  const CString section = FormatModuleID(moduleId);
  return LayerFor(section, key).QueryBinary(section, key, buffer, size);
}
