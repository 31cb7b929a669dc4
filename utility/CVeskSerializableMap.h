// CVeskSerializableMap: string keys to string values, sorted by key bytes, with the typed
// accessors of the settings file, serialised to and from a CArchive as "VSM ", a count and one
// line per key and per value (8-bit, or UTF-16 when the store-UCS-2 flag is set). Records and
// panels use it to hand a bag of named values to someone else or keep it inside another stream.
// One thread at a time; the pointers QueryString returns stay valid until that entry changes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/Wnd.h"

class CVeskSerializableMap : public CObject {
  DECLARE_DYNCREATE(CVeskSerializableMap)

 public:
  explicit CVeskSerializableMap(int storeUCS2LE = 0);
  CVeskSerializableMap(const CVeskSerializableMap& other);
  CVeskSerializableMap& operator=(const CVeskSerializableMap& other);

  int IsStoreUCS2LE() const { return m_storeUCS2LE; }
  void SetStoreUCS2LE(int storeUCS2LE) { m_storeUCS2LE = storeUCS2LE; }

  // Storing writes every entry; a key or value is cut at its first CR or LF so every entry
  // stays two lines. Loading a wrong magic shows a message and raises CUserException; fewer
  // than 4 bytes load nothing.
  void Serialize(CArchive& ar) override;

  void Clear() { m_entries.clear(); }
  BOOL IsEmpty() const { return m_entries.empty() ? TRUE : FALSE; }
  uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
  BOOL IsExist(const char* key) const;
  BOOL Delete(const char* key);

  // A null key stands for the empty key in AddString, AddInteger, AddInteger64, AddDouble and
  // QueryBinary; elsewhere it is refused (FALSE, null or the default).
  const char* QueryString(const char* key) const;
  BOOL AddString(const char* key, const char* value);
  int32_t QueryInteger(const char* key, int32_t defaultValue) const;
  BOOL AddInteger(const char* key, int32_t value);
  int64_t QueryInteger64(const char* key, int64_t defaultValue) const;
  BOOL AddInteger64(const char* key, int64_t value);
  double QueryDouble(const char* key, double defaultValue) const;
  BOOL AddDouble(const char* key, double value);
  BYTE* QueryBinary(const char* key, BYTE* buffer, uint32_t& size) const;
  BOOL AddBinary(const char* key, const BYTE* data, uint32_t length);

 protected:
  void SaveStateA(CArchive& ar) const;
  void SaveStateW(CArchive& ar) const;
  void LoadStateA(CArchive& ar);
  void LoadStateW(CArchive& ar);

  BOOL AddValue(const char* key, const char* value);
  const char* QueryValue(const char* key) const;
  uint32_t QueryValueLength(const char* key) const;
  BOOL DeleteValue(const char* key);

 private:
  bool ReadMagic(CArchive& ar);
  // Both widths' load: read(ar, text) reads one stored string, utf8(text) gives its UTF-8 form.
  template <class Text, class Read, class Utf8>
  void LoadEntries(CArchive& ar, Read read, Utf8 utf8);

  int m_storeUCS2LE = 0;
  std::map<std::string, std::string> m_entries;  // byte order of the keys
};
