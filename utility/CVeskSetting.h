// CVeskSetting: one INI-style settings file held in memory: named sections, each a set of
// key=value strings. Every configuration file that is not XML is read and written through it.
// Sections and keys keep the order in which they were read or added (file order), while look-ups
// stay hashed and exact (case- and space-sensitive). One thread at a time; the object owns all
// of its strings, and the pointers it hands out stay valid until that entry changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/RegularFile.h"
#include "platform/WinTypes.h"

namespace VeskSettingTables {
template <class V>
class OrderedMap;
}

class CVeskSetting {
 public:
  // storeUCS2LE != 0 selects the UTF-16 little-endian form for LoadFile and SaveFile.
  explicit CVeskSetting(int storeUCS2LE = 0);
  CVeskSetting(const CVeskSetting& other);
  CVeskSetting& operator=(const CVeskSetting& other);
  virtual ~CVeskSetting();

  // Exchanges the flags and the sections; the file-order lists stay where they are.
  virtual void Swap(CVeskSetting& other);

  int IsStoreUCS2LE() const { return m_storeUCS2LE; }
  int IsLoaded() const { return m_loaded; }

  // The largest file the loaders read (default kDefaultMaxFileBytes); a larger one is refused
  // whole: FALSE, last error ERROR_FILE_TOO_LARGE, nothing held changes. Any thread.
  static constexpr ULONGLONG kDefaultMaxFileBytes = Platform::kSettingsFileBound;
  static void SetMaxFileBytes(ULONGLONG bytes);
  static ULONGLONG GetMaxFileBytes();

  // Loads merge: keys already held keep their values. FALSE for a null, missing, unreadable or
  // too large path; a read error while reading raises CFileException.
  BOOL LoadFile(const char* path);
  BOOL LoadFileA(const char* path);
  BOOL LoadFileW(const char* path);
  // Discards every section first and records each section's keys in file order.
  BOOL LoadFileByFileOrder(const char* path);

  // Written to a temporary and renamed over the path. Values are cut at their first CR or LF
  // so a value can never add lines to the file. FALSE for a null path or a file that cannot be
  // written.
  BOOL SaveFile(const char* path) const;
  BOOL SaveFileA(const char* path) const;
  BOOL SaveFileW(const char* path) const;

  // TRUE when the section exists afterwards; FALSE for a null name or one holding CR or LF.
  BOOL AddSection(const char* section);
  // FALSE only for a null name.
  BOOL DeleteSection(const char* section);
  BOOL IsExist(const char* section) const;
  BOOL IsExist(const char* section, const char* key) const;
  BOOL Delete(const char* section, const char* key);

  // The adders need an existing section (FALSE otherwise) and a key without CR or LF.
  const char* QueryString(const char* section, const char* key, const char* defaultValue) const;
  BOOL AddString(const char* section, const char* key, const char* value);
  int32_t QueryInteger(const char* section, const char* key, int32_t defaultValue) const;
  BOOL AddInteger(const char* section, const char* key, int32_t value);
  int64_t QueryInteger64(const char* section, const char* key, int64_t defaultValue) const;
  BOOL AddInteger64(const char* section, const char* key, int64_t value);
  double QueryDouble(const char* section, const char* key, double defaultValue) const;
  BOOL AddDouble(const char* section, const char* key, double value);
  // size in: the buffer's capacity in bytes; out: see the size protocol (a null buffer asks for
  // the byte count). Returns the buffer on success, else null.
  BYTE* QueryBinary(const char* section, const char* key, BYTE* buffer, uint32_t& size) const;
  BOOL AddBinary(const char* section, const char* key, const BYTE* data, uint32_t length);

  // Lists fill `array` with pointers into this object, in file/insertion order, and return
  // how many they wrote (at most `capacity`).
  uint32_t GetSectionListCount() const;
  uint32_t GetSectionList(const char** array, uint32_t capacity) const;
  uint32_t GetKeyListCount(const char* section) const;
  uint32_t GetKeyList(const char* section, const char** array, uint32_t capacity) const;
  // Keys as LoadFileByFileOrder read them (a repeated key is listed twice); returns the
  // smaller of capacity and GetKeyListCount(section).
  uint32_t GetKeyListByFileOrder(const char* section, const char** array, uint32_t capacity) const;

 private:
  class Sections;   // the ordered, hashed section table
  class FileOrder;  // the file-order key lists
  using KeyMap = VeskSettingTables::OrderedMap<std::string>;

  // The section's key map or null; with create set a missing section is made first.
  const KeyMap* GetSectionData(const char* section) const;
  KeyMap* GetSectionData(const char* section, BOOL create);

  BOOL AddValue(const char* section, const char* key, const char* value);
  const char* QueryValue(const char* section, const char* key) const;
  uint32_t QueryValueLength(const char* section, const char* key) const;
  BOOL DeleteValue(const char* section, const char* key);
  BOOL LoadText(const char* path, bool byFileOrder);

  int m_storeUCS2LE = 0;
  int m_loaded = 0;
  std::unique_ptr<Sections> m_sections;
  std::unique_ptr<FileOrder> m_fileOrder;
};
