#include "CVeskSetting.h"

#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "VeskHexText.h"
#include "VeskValueText.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/RegularFile.h"
#include "platform/Utf.h"

// Named rather than anonymous, because CVeskSetting::Sections derives from it.
namespace VeskSettingTables {

// A hash map that remembers insertion order. Keys live in list nodes, which never move, so the
// index can hold views of them and the pointers handed to callers stay valid. A small map (most
// sections hold a few keys) is searched along its list and has no index: a hash table per
// section would cost far more than the section itself.
template <class V>
class OrderedMap {
  using List = std::list<std::pair<std::string, V>>;
  static constexpr size_t kIndexFrom = 8;

 public:
  OrderedMap() = default;
  OrderedMap(const OrderedMap& other) { CopyFrom(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  V* Find(std::string_view key) {
    auto node = Locate(key);
    return node == m_list.end() ? nullptr : &node->second;
  }
  const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  // Adds the key with `value` when it is missing; returns the held value either way.
  V& FindOrAdd(std::string_view key, V value = V()) {
    if (V* held = Find(key)) return *held;
    m_list.emplace_back(std::string(key), std::move(value));
    auto last = std::prev(m_list.end());
    if (m_index) {
      m_index->emplace(std::string_view(last->first), last);
    } else if (m_list.size() > kIndexFrom) {
      m_index = std::make_unique<Index>();
      for (auto it = m_list.begin(); it != m_list.end(); ++it) m_index->emplace(std::string_view(it->first), it);
    }
    return last->second;
  }
  bool Erase(std::string_view key) {
    auto node = Locate(key);
    if (node == m_list.end()) return false;
    if (m_index) m_index->erase(std::string_view(node->first));
    m_list.erase(node);
    return true;
  }
  void Clear() {
    m_index.reset();
    m_list.clear();
  }
  size_t Size() const { return m_list.size(); }
  typename List::const_iterator begin() const { return m_list.begin(); }
  typename List::const_iterator end() const { return m_list.end(); }

 private:
  typename List::iterator Locate(std::string_view key) {
    if (m_index) {
      auto it = m_index->find(key);
      return it == m_index->end() ? m_list.end() : it->second;
    }
    for (auto it = m_list.begin(); it != m_list.end(); ++it)
      if (it->first == key) return it;
    return m_list.end();
  }
  void CopyFrom(const OrderedMap& other) {
    for (const auto& [key, value] : other.m_list) FindOrAdd(key, value);
  }

  using Index = std::unordered_map<std::string_view, typename List::iterator>;
  List m_list;
  std::unique_ptr<Index> m_index;  // only once the map is large
};

using KeyMap = OrderedMap<std::string>;

}  // namespace VeskSettingTables

namespace {

using VeskSettingTables::KeyMap;
using VeskSettingTables::OrderedMap;

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// What the file can hold of a value: everything before its first line break.
std::string_view SettingFirstLine(std::string_view text) {
  const size_t cut = text.find_first_of("\r\n");
  return cut == std::string_view::npos ? text : text.substr(0, cut);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimBrackets(std::string_view s) {
  while (!s.empty() && (s.front() == '[' || s.front() == ']')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '[' || s.back() == ']')) s.remove_suffix(1);
  return s;
}

std::atomic<ULONGLONG> g_settingMaxFileBytes{CVeskSetting::kDefaultMaxFileBytes};

// Reads a whole file; false when it is no regular file, cannot be read or is larger than the
// bound (last error ERROR_FILE_TOO_LARGE).
bool ReadWholeFile(const char* path, std::string& bytes) {
  if (!path) return false;
  const size_t limit = static_cast<size_t>(g_settingMaxFileBytes.load(std::memory_order_relaxed));
  const Platform::FileRead status = Platform::ReadRegularFile(Platform::ResolvePath(path), limit, bytes);
  if (status == Platform::FileRead::kTooLarge) SetLastError(ERROR_FILE_TOO_LARGE);
  return status == Platform::FileRead::kRead;
}

// Splits text into lines as a text-mode reader sees them: LF ends a line, a CR right before it
// goes with it, and a last line without LF still counts. A NUL ends what a line can carry.
template <class Char, class Visit>
void ForEachLine(std::basic_string_view<Char> text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(Char('\n'), start);
    const bool hasLf = end != std::basic_string_view<Char>::npos;
    if (!hasLf) end = text.size();
    std::basic_string_view<Char> line = text.substr(start, end - start);
    if (hasLf && !line.empty() && line.back() == Char('\r')) line.remove_suffix(1);
    const size_t nul = line.find(Char(0));
    if (nul != std::basic_string_view<Char>::npos) line = line.substr(0, nul);
    visit(line);
    start = hasLf ? end + 1 : end;
  }
}

}  // namespace

class CVeskSetting::Sections : public VeskSettingTables::OrderedMap<KeyMap> {};

// Every key as read, in one store whose entries never move (the pointers handed out stay valid),
// chained per section: no container of its own per section, which a file of millions of short
// sections would multiply.
class CVeskSetting::FileOrder {
 public:
  static constexpr uint32_t kEnd = UINT32_MAX;
  struct Key {
    std::string name;
    uint32_t next = kEnd;
  };
  struct Chain {
    uint32_t first = kEnd;
    uint32_t last = kEnd;
  };
  // False when the store is full (4 thousand million keys): the key is not listed.
  bool Append(Chain& chain, std::string_view key) {
    if (keys.size() >= kEnd) return false;
    const uint32_t index = static_cast<uint32_t>(keys.size());
    keys.push_back(Key{std::string(key), kEnd});
    if (chain.last == kEnd)
      chain.first = index;
    else
      keys[chain.last].next = index;
    chain.last = index;
    return true;
  }
  std::deque<Key> keys;
  std::unordered_map<std::string, Chain> chains;
};

CVeskSetting::CVeskSetting(int storeUCS2LE)
    : m_storeUCS2LE(storeUCS2LE), m_sections(std::make_unique<Sections>()), m_fileOrder(std::make_unique<FileOrder>()) {}

CVeskSetting::CVeskSetting(const CVeskSetting& other)
    : m_storeUCS2LE(other.m_storeUCS2LE),
      m_loaded(other.m_loaded),
      m_sections(std::make_unique<Sections>(*other.m_sections)),
      m_fileOrder(std::make_unique<FileOrder>()) {}

CVeskSetting& CVeskSetting::operator=(const CVeskSetting& other) {
  if (this != &other) {
    m_storeUCS2LE = other.m_storeUCS2LE;
    m_loaded = other.m_loaded;
    *m_sections = *other.m_sections;
  }
  return *this;
}

CVeskSetting::~CVeskSetting() = default;

void CVeskSetting::Swap(CVeskSetting& other) {
  std::swap(m_storeUCS2LE, other.m_storeUCS2LE);
  std::swap(m_loaded, other.m_loaded);
  std::swap(m_sections, other.m_sections);
}

// ---- loading ----------------------------------------------------------------------------------

BOOL CVeskSetting::LoadFile(const char* path) { return m_storeUCS2LE ? LoadFileW(path) : LoadFileA(path); }

BOOL CVeskSetting::LoadFileA(const char* path) { return LoadText(path, false); }

BOOL CVeskSetting::LoadFileByFileOrder(const char* path) { return LoadText(path, true); }

// The ANSI form. Files we write are UTF-8 (this port's ANSI code page); a file that is not valid
// UTF-8 as a whole comes from the old system and is read as Big5.
BOOL CVeskSetting::LoadText(const char* path, bool byFileOrder) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return FALSE;
  if (!Platform::IsValidUtf8(bytes)) bytes = Platform::Big5ToUtf8(bytes);
  if (byFileOrder) m_sections->Clear();
  m_loaded = 1;

  KeyMap* current = nullptr;
  // A section's file-order chain is made at its first key: a section without keys costs none.
  FileOrder::Chain* order = nullptr;
  std::string_view orderName;
  ForEachLine<char>(bytes, [&](std::string_view line) {
    if (line.empty() || line[0] == '#' || line[0] == '/') return;
    if (line[0] == '[') {
      const std::string_view name = byFileOrder ? TrimBrackets(line) : TrimBrackets(TrimSpace(line));
      current = &m_sections->FindOrAdd(name);
      order = nullptr;
      orderName = byFileOrder ? name : std::string_view();
      return;
    }
    if (!current) return;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) return;
    const std::string_view key = line.substr(0, eq);
    if (!order && !orderName.empty()) order = &m_fileOrder->chains[std::string(orderName)];
    if (order) m_fileOrder->Append(*order, key);
    current->FindOrAdd(key, std::string(line.substr(eq + 1)));
  });
  return TRUE;
}

// The UCS-2 form: UTF-16 little-endian lines ended by LF (a CR before it is dropped, a leading
// byte-order mark skipped); only "#" starts a comment and headers keep their white space.
BOOL CVeskSetting::LoadFileW(const char* path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return FALSE;
  m_loaded = 1;
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  std::u16string_view text = units;
  if (!text.empty() && text[0] == 0xFEFF) text.remove_prefix(1);

  KeyMap* current = nullptr;
  ForEachLine<char16_t>(text, [&](std::u16string_view wide) {
    const std::string line = Platform::Utf16ToUtf8(wide);
    if (line.empty() || line[0] == '#') return;
    if (line[0] == '[') {
      current = &m_sections->FindOrAdd(TrimBrackets(line));
      return;
    }
    if (!current) return;
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return;
    current->FindOrAdd(std::string_view(line).substr(0, eq), line.substr(eq + 1));
  });
  return TRUE;
}

// ---- saving -----------------------------------------------------------------------------------

namespace {

// The file's lines. A value is cut at its first line break: written whole it would become
// lines of its own and could add keys or sections when the file is read back.
template <class Emit>
void ForEachFileLine(const OrderedMap<KeyMap>& sections, Emit emit) {
  std::string line;
  for (const auto& [name, keys] : sections) {
    line.assign("[").append(name).append("]");
    emit(line);
    for (const auto& [key, value] : keys) {
      line.assign(key).append("=").append(SettingFirstLine(value));
      emit(line);
    }
  }
}

}  // namespace

BOOL CVeskSetting::SaveFile(const char* path) const { return m_storeUCS2LE ? SaveFileW(path) : SaveFileA(path); }

BOOL CVeskSetting::SaveFileA(const char* path) const {
  if (!path) return FALSE;
  std::string out;
  ForEachFileLine(*m_sections, [&](const std::string& line) { out.append(line).append("\r\n"); });
  return Platform::WriteFileAtomically(path, out.data(), out.size()) ? TRUE : FALSE;
}

BOOL CVeskSetting::SaveFileW(const char* path) const {
  if (!path) return FALSE;
  std::string out;
  ForEachFileLine(*m_sections, [&](const std::string& line) {
    for (char16_t u : Platform::Utf8ToUtf16(line) + u'\n') {
      out.push_back(static_cast<char>(u & 0xFF));
      out.push_back(static_cast<char>(u >> 8));
    }
  });
  return Platform::WriteFileAtomically(path, out.data(), out.size()) ? TRUE : FALSE;
}

// ---- sections and keys ------------------------------------------------------------------------

const CVeskSetting::KeyMap* CVeskSetting::GetSectionData(const char* section) const {
  return section ? m_sections->Find(section) : nullptr;
}

CVeskSetting::KeyMap* CVeskSetting::GetSectionData(const char* section, BOOL create) {
  if (!section) return nullptr;
  return create ? &m_sections->FindOrAdd(section) : m_sections->Find(section);
}

BOOL CVeskSetting::AddSection(const char* section) {
  if (!section || HasLineBreak(section)) return FALSE;
  return GetSectionData(section, TRUE) ? TRUE : FALSE;
}

BOOL CVeskSetting::DeleteSection(const char* section) {
  if (!section) return FALSE;
  m_sections->Erase(section);
  return TRUE;
}

BOOL CVeskSetting::IsExist(const char* section) const { return GetSectionData(section) ? TRUE : FALSE; }

BOOL CVeskSetting::IsExist(const char* section, const char* key) const {
  return QueryValue(section, key) ? TRUE : FALSE;
}

BOOL CVeskSetting::Delete(const char* section, const char* key) { return DeleteValue(section, key); }

// A key must be one line and must not read back as a section header.
BOOL CVeskSetting::AddValue(const char* section, const char* key, const char* value) {
  if (!section || !key) return FALSE;
  if (HasLineBreak(key) || key[0] == '[') return FALSE;
  KeyMap* keys = GetSectionData(section, FALSE);
  if (!keys) return FALSE;
  keys->FindOrAdd(key) = value ? value : "";
  return TRUE;
}

const char* CVeskSetting::QueryValue(const char* section, const char* key) const {
  if (!section || !key) return nullptr;
  const KeyMap* keys = GetSectionData(section);
  if (!keys) return nullptr;
  const std::string* value = keys->Find(key);
  return value ? value->c_str() : nullptr;
}

uint32_t CVeskSetting::QueryValueLength(const char* section, const char* key) const {
  if (!section || !key) return 0;
  const KeyMap* keys = GetSectionData(section);
  const std::string* value = keys ? keys->Find(key) : nullptr;
  return value ? static_cast<uint32_t>(value->size()) : 0;
}

BOOL CVeskSetting::DeleteValue(const char* section, const char* key) {
  if (!section || !key) return FALSE;
  KeyMap* keys = GetSectionData(section, FALSE);
  return keys && keys->Erase(key) ? TRUE : FALSE;
}

// ---- typed values -----------------------------------------------------------------------------

const char* CVeskSetting::QueryString(const char* section, const char* key, const char* defaultValue) const {
  if (!section || !key) return nullptr;
  const char* value = QueryValue(section, key);
  return value ? value : defaultValue;
}

BOOL CVeskSetting::AddString(const char* section, const char* key, const char* value) {
  return AddValue(section, key, value);
}

int32_t CVeskSetting::QueryInteger(const char* section, const char* key, int32_t defaultValue) const {
  const char* value = QueryValue(section, key);
  return value ? VeskUtility::ParseValueInteger(value) : defaultValue;
}

BOOL CVeskSetting::AddInteger(const char* section, const char* key, int32_t value) {
  return AddValue(section, key, VeskUtility::FormatValueInteger(value).c_str());
}

int64_t CVeskSetting::QueryInteger64(const char* section, const char* key, int64_t defaultValue) const {
  const char* value = QueryValue(section, key);
  return value ? VeskUtility::ParseValueInteger64(value) : defaultValue;
}

BOOL CVeskSetting::AddInteger64(const char* section, const char* key, int64_t value) {
  return AddValue(section, key, VeskUtility::FormatValueInteger64(value).c_str());
}

double CVeskSetting::QueryDouble(const char* section, const char* key, double defaultValue) const {
  const char* value = QueryValue(section, key);
  return value ? VeskUtility::ParseValueDouble(value) : defaultValue;
}

BOOL CVeskSetting::AddDouble(const char* section, const char* key, double value) {
  return AddValue(section, key, VeskUtility::FormatValueDouble(value).c_str());
}

BYTE* CVeskSetting::QueryBinary(const char* section, const char* key, BYTE* buffer, uint32_t& size) const {
  if (!section || !key) return nullptr;
  return VeskUtility::HexValueBytes(QueryValue(section, key), QueryValueLength(section, key), buffer, size);
}

BOOL CVeskSetting::AddBinary(const char* section, const char* key, const BYTE* data, uint32_t length) {
  std::string hex;
  if (!VeskUtility::HexValueOf(data, length, hex)) return FALSE;
  return AddValue(section, key, hex.c_str());
}

// ---- lists ------------------------------------------------------------------------------------

namespace {

// The names of a section map or a key map in its order, at most `capacity` of them.
template <class Map>
uint32_t ListNames(const Map& map, const char** array, uint32_t capacity) {
  uint32_t n = 0;
  for (const auto& entry : map) {
    if (n >= capacity) break;
    array[n++] = entry.first.c_str();
  }
  return n;
}

}  // namespace

uint32_t CVeskSetting::GetSectionListCount() const { return static_cast<uint32_t>(m_sections->Size()); }

uint32_t CVeskSetting::GetSectionList(const char** array, uint32_t capacity) const {
  return array ? ListNames(*m_sections, array, capacity) : 0;
}

uint32_t CVeskSetting::GetKeyListCount(const char* section) const {
  const KeyMap* keys = GetSectionData(section);
  return keys ? static_cast<uint32_t>(keys->Size()) : 0;
}

uint32_t CVeskSetting::GetKeyList(const char* section, const char** array, uint32_t capacity) const {
  if (!array) return 0;
  const KeyMap* keys = GetSectionData(section);
  return keys ? ListNames(*keys, array, capacity) : 0;
}

uint32_t CVeskSetting::GetKeyListByFileOrder(const char* section, const char** array, uint32_t capacity) const {
  if (!array || !GetSectionData(section)) return 0;
  auto it = m_fileOrder->chains.find(section);
  if (it != m_fileOrder->chains.end()) {
    uint32_t n = 0;
    for (uint32_t k = it->second.first; k != FileOrder::kEnd && n < capacity; k = m_fileOrder->keys[k].next)
      array[n++] = m_fileOrder->keys[k].name.c_str();
  }
  const uint32_t count = GetKeyListCount(section);
  return capacity < count ? capacity : count;
}

void CVeskSetting::SetMaxFileBytes(ULONGLONG bytes) { g_settingMaxFileBytes.store(bytes, std::memory_order_relaxed); }

ULONGLONG CVeskSetting::GetMaxFileBytes() { return g_settingMaxFileBytes.load(std::memory_order_relaxed); }
