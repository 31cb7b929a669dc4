// CVeskModuleSettingStore: a two-layer settings store keyed by module identifier (section
// "%04u"): a user layer that takes every write and a read-only default layer that answers when
// the user layer lacks a key. Base of the module default settings and the web page settings,
// which the object pool owns. UI thread only.
#pragma once

#include <cstdint>

#include "CVeskSetting.h"
#include "platform/CString.h"

class CVeskModuleSettingStore {
 public:
  CVeskModuleSettingStore() = default;
  virtual ~CVeskModuleSettingStore() = default;
  CVeskModuleSettingStore(const CVeskModuleSettingStore&) = delete;
  CVeskModuleSettingStore& operator=(const CVeskModuleSettingStore&) = delete;

  // 1 when the flag went from 0 to 1 (or 1 to 0), 0 when it already was so.
  int Initialize();
  int Finalize();
  int IsInitialized() const { return m_bInitialized; }
  int IsLoaded() const { return m_bLoaded; }

  BOOL LoadDefaultFile(const char* path);
  // A missing file counts as an empty user file (loaded, 1).
  BOOL LoadFile(const char* path);
  // Writes only when loaded and holding at least one section; clears the loaded flag.
  BOOL SaveFile(const char* path);
  // Forgets both layers and the loaded flag, as a new object; the initialised flag stays the
  // pool's. For test programs that run many cases in one process; the program never calls it.
  void ResetToStart();

  BOOL Delete(uint16_t moduleId, const char* key);
  BOOL AddString(uint16_t moduleId, const char* key, const char* text);
  BOOL AddInteger(uint16_t moduleId, const char* key, int32_t value);
  BOOL AddInteger64(uint16_t moduleId, const char* key, int64_t value);
  BOOL AddDouble(uint16_t moduleId, const char* key, double value);
  // 0 for null data.
  BOOL AddBinary(uint16_t moduleId, const char* key, const BYTE* data, uint32_t size);

  BOOL IsExist(uint16_t moduleId, const char* key) const;
  int32_t QueryInteger(uint16_t moduleId, const char* key, int32_t defaultValue) const;
  int64_t QueryInteger64(uint16_t moduleId, const char* key, int64_t defaultValue) const;
  double QueryDouble(uint16_t moduleId, const char* key, double defaultValue) const;
  BYTE* QueryBinary(uint16_t moduleId, const char* key, BYTE* buffer, uint32_t& size) const;

 protected:
  static CString FormatModuleID(uint16_t moduleId);
  // The module's section of the user layer, made when missing (writes go there).
  CString UserSection(uint16_t moduleId);
  // The layer that answers for (section, key): the user layer when it holds the key.
  const CVeskSetting& LayerFor(const char* section, const char* key) const;
  const char* QuerySectionString(const char* section, const char* key, const char* defaultValue) const;

  int m_bInitialized = 0;
  int m_bLoaded = 0;
  CVeskSetting m_userSetting;
  CVeskSetting m_defaultSetting;
};
