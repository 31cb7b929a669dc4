#include "CVeskSerializableMap.h"

#include <cstring>
#include <string_view>

#include "VeskHexText.h"
#include "VeskStringIO.h"
#include "VeskValueText.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Utf.h"

IMPLEMENT_DYNCREATE(CVeskSerializableMap, CObject)

namespace {

constexpr char kMagic[4] = {'V', 'S', 'M', ' '};

std::string_view MapFirstLine(std::string_view text) {
  const size_t cut = text.find_first_of("\r\n");
  return cut == std::string_view::npos ? text : text.substr(0, cut);
}

}  // namespace

CVeskSerializableMap::CVeskSerializableMap(int storeUCS2LE) : m_storeUCS2LE(storeUCS2LE) {}

CVeskSerializableMap::CVeskSerializableMap(const CVeskSerializableMap& other)
    : CObject(), m_storeUCS2LE(other.m_storeUCS2LE), m_entries(other.m_entries) {}

CVeskSerializableMap& CVeskSerializableMap::operator=(const CVeskSerializableMap& other) {
  m_storeUCS2LE = other.m_storeUCS2LE;
  m_entries = other.m_entries;
  return *this;
}

// ---- archive form -----------------------------------------------------------------------------

void CVeskSerializableMap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (m_storeUCS2LE) SaveStateW(ar);
    else SaveStateA(ar);
  } else {
    if (m_storeUCS2LE) LoadStateW(ar);
    else LoadStateA(ar);
  }
}

void CVeskSerializableMap::SaveStateA(CArchive& ar) const {
  ar.Write(kMagic, sizeof kMagic);
  ar.WriteCount(m_entries.size());
  std::string out;
  for (const auto& [key, value] : m_entries) {
    out.assign(MapFirstLine(key)).append("\n").append(MapFirstLine(value)).append("\n");
    ar.Write(out.data(), static_cast<UINT>(out.size()));
  }
}

void CVeskSerializableMap::SaveStateW(CArchive& ar) const {
  ar.Write(kMagic, sizeof kMagic);
  ar.WriteCount(m_entries.size());
  for (const auto& [key, value] : m_entries) {
    const CStringW wideKey(Platform::Utf8ToUtf16(MapFirstLine(key)) + u"\n");
    const CStringW wideValue(Platform::Utf8ToUtf16(MapFirstLine(value)) + u"\n");
    VeskUtility::ArchiveWriteStringW(ar, wideKey);
    VeskUtility::ArchiveWriteStringW(ar, wideValue);
  }
}

// False (and nothing happens) for a short archive; a wrong magic is reported and ends the load.
bool CVeskSerializableMap::ReadMagic(CArchive& ar) {
  char magic[4];
  if (ar.Read(magic, sizeof magic) < sizeof magic) return false;
  if (std::memcmp(magic, kMagic, sizeof magic) != 0) {
    AfxMessageBox("毀損的檔案格式 - 損壞的可序列化Map標籤", MB_ICONSTOP);
    AfxThrowUserException();
  }
  return true;
}

namespace {

// Reads the entry count; at the end of the archive there are no entries to read.
bool ReadEntryCount(CArchive& ar, uint64_t& count) {
  try {
    count = ar.ReadCount();
  } catch (CArchiveException* e) {
    if (e->m_cause != CArchiveException::endOfFile) throw;
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace

template <class Text, class Read, class Utf8>
void CVeskSerializableMap::LoadEntries(CArchive& ar, Read read, Utf8 utf8) {
  if (!ReadMagic(ar)) return;
  m_entries.clear();
  uint64_t count = 0;
  if (!ReadEntryCount(ar, count)) return;
  Text key, value;
  for (uint64_t i = 0; i < count; ++i) {
    const BOOL haveKey = read(ar, key);
    const BOOL haveValue = read(ar, value);
    // Once the archive has ended no later entry can be read: stop rather than count on.
    if (!haveKey || !haveValue) break;
    if (key.IsEmpty()) continue;
    m_entries[utf8(key)] = utf8(value);
  }
}

void CVeskSerializableMap::LoadStateA(CArchive& ar) {
  LoadEntries<CString>(ar, [](CArchive& a, CString& text) { return VeskUtility::ArchiveReadStringA(a, text); },
                       [](const CString& text) { return text.str(); });
}

void CVeskSerializableMap::LoadStateW(CArchive& ar) {
  LoadEntries<CStringW>(ar, [](CArchive& a, CStringW& text) { return VeskUtility::ArchiveReadStringW(a, text); },
                        [](const CStringW& text) { return Platform::Utf16ToUtf8(text.str()); });
}

// ---- entries ----------------------------------------------------------------------------------

BOOL CVeskSerializableMap::IsExist(const char* key) const {
  return key && m_entries.count(key) ? TRUE : FALSE;
}

BOOL CVeskSerializableMap::Delete(const char* key) { return DeleteValue(key); }

BOOL CVeskSerializableMap::AddValue(const char* key, const char* value) {
  m_entries[key ? key : ""] = value ? value : "";
  return TRUE;
}

const char* CVeskSerializableMap::QueryValue(const char* key) const {
  if (!key) return nullptr;
  auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second.c_str();
}

uint32_t CVeskSerializableMap::QueryValueLength(const char* key) const {
  if (!key) return 0;
  auto it = m_entries.find(key);
  return it == m_entries.end() ? 0 : static_cast<uint32_t>(it->second.size());
}

BOOL CVeskSerializableMap::DeleteValue(const char* key) {
  return key && m_entries.erase(key) ? TRUE : FALSE;
}

const char* CVeskSerializableMap::QueryString(const char* key) const { return QueryValue(key); }

BOOL CVeskSerializableMap::AddString(const char* key, const char* value) { return AddValue(key, value); }

int32_t CVeskSerializableMap::QueryInteger(const char* key, int32_t defaultValue) const {
  const char* value = QueryValue(key);
  return value ? VeskUtility::ParseValueInteger(value) : defaultValue;
}

BOOL CVeskSerializableMap::AddInteger(const char* key, int32_t value) {
  return AddValue(key, VeskUtility::FormatValueInteger(value).c_str());
}

int64_t CVeskSerializableMap::QueryInteger64(const char* key, int64_t defaultValue) const {
  const char* value = QueryValue(key);
  return value ? VeskUtility::ParseValueInteger64(value) : defaultValue;
}

BOOL CVeskSerializableMap::AddInteger64(const char* key, int64_t value) {
  return AddValue(key, VeskUtility::FormatValueInteger64(value).c_str());
}

double CVeskSerializableMap::QueryDouble(const char* key, double defaultValue) const {
  const char* value = QueryValue(key);
  return value ? VeskUtility::ParseValueDouble(value) : defaultValue;
}

BOOL CVeskSerializableMap::AddDouble(const char* key, double value) {
  return AddValue(key, VeskUtility::FormatValueDouble(value).c_str());
}

BYTE* CVeskSerializableMap::QueryBinary(const char* key, BYTE* buffer, uint32_t& size) const {
  if (!key) key = "";
  return VeskUtility::HexValueBytes(QueryValue(key), QueryValueLength(key), buffer, size);
}

BOOL CVeskSerializableMap::AddBinary(const char* key, const BYTE* data, uint32_t length) {
  if (!key) return FALSE;
  std::string hex;
  if (!VeskUtility::HexValueOf(data, length, hex)) return FALSE;
  return AddValue(key, hex.c_str());
}
