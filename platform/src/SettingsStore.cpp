#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include "platform/RegularFile.h"
#include "platform/TextLines.h"

namespace Platform {

namespace {

// ---- The tree -----------------------------------------------------------------------------

struct StoredValue {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

struct StoredKey {
  std::string path;  // full path as first written, '\' between names
  std::vector<StoredValue> values;
};

// Keys by their lower-cased full path; every parent of a key is present too. The roots exist
// without entries.
using Tree = std::map<std::string, StoredKey>;

const char* const RootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SameNoCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Splits and checks a full key path: the first name must be a root. False for an invalid path.
bool NormalisePath(const std::string& keyPath, std::string& normal) {
  std::vector<std::string> names;
  std::string current;
  for (char c : keyPath) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) names.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) names.push_back(current);
  if (names.empty()) return false;
  bool rootOk = false;
  for (const char* root : RootNames) {
    if (SameNoCase(names[0], root)) {
      names[0] = root;
      rootOk = true;
    }
  }
  if (!rootOk) return false;
  normal.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].size() > 255) return false;
    if (i) normal += '\\';
    normal += names[i];
  }
  return true;
}

bool IsRoot(const std::string& normal) { return normal.find('\\') == std::string::npos; }

bool KeyPresent(const Tree& tree, const std::string& normal) {
  return IsRoot(normal) || tree.count(Lower(normal)) != 0;
}

StoredKey* FindKey(Tree& tree, const std::string& normal) {
  auto it = tree.find(Lower(normal));
  return it == tree.end() ? nullptr : &it->second;
}

// Direct children of a key, in case-insensitive order.
std::vector<const StoredKey*> ChildrenOf(const Tree& tree, const std::string& normal) {
  std::vector<const StoredKey*> children;
  const std::string prefix = Lower(normal) + '\\';
  for (auto it = tree.lower_bound(prefix); it != tree.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    if (it->first.find('\\', prefix.size()) == std::string::npos) children.push_back(&it->second);
  return children;
}

std::string LastName(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- The text form ------------------------------------------------------------------------
//   korvix-settings 1
//   [HKEY_CURRENT_USER\Software\Vesk]
//   "Name"=sz:"text"          (REG_SZ; expand: for REG_EXPAND_SZ)
//   "Count"=dword:0000000a    (REG_DWORD of 4 bytes)
//   "Data"=binary:0102ff      (REG_BINARY)
//   "Other"=hex(7):610000     (any other type or shape)
// Names and texts are percent-escaped where they hold '%', quotes, brackets or control bytes.

constexpr const char* Header = "korvix-settings 1";

std::string Escape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == '[' || c == ']') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool FromHex(const std::string& text, std::string& out) {
  if (text.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  return true;
}

bool IsPlainText(const std::string& data) {
  return !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1;
}

std::string FormatValue(const StoredValue& value) {
  std::string line = "\"" + Escape(value.name) + "\"=";
  if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && IsPlainText(value.data)) {
    line += value.type == REG_SZ ? "sz:\"" : "expand:\"";
    line += Escape(value.data.substr(0, value.data.size() - 1)) + "\"";
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(value.data.data());
    const uint32_t number = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", number);
    line += buf;
  } else if (value.type == REG_BINARY) {
    line += "binary:" + ToHex(value.data);
  } else {
    line += "hex(" + std::to_string(value.type) + "):" + ToHex(value.data);
  }
  return line;
}

bool ParseValue(const std::string& line, StoredValue& value) {
  // "name"=kind:payload
  if (line.size() < 4 || line[0] != '"') return false;
  const size_t close = line.find('"', 1);
  if (close == std::string::npos || close + 1 >= line.size() || line[close + 1] != '=') return false;
  if (!Unescape(line.substr(1, close - 1), value.name)) return false;
  const std::string rest = line.substr(close + 2);
  const size_t colon = rest.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = rest.substr(0, colon), payload = rest.substr(colon + 1);
  if (kind == "sz" || kind == "expand") {
    if (payload.size() < 2 || payload.front() != '"' || payload.back() != '"') return false;
    if (!Unescape(payload.substr(1, payload.size() - 2), value.data)) return false;
    if (value.data.find('\0') != std::string::npos) return false;
    value.data += '\0';
    value.type = kind == "sz" ? REG_SZ : REG_EXPAND_SZ;
    return true;
  }
  if (kind == "dword") {
    if (payload.size() != 8) return false;
    std::string bytes;
    if (!FromHex(payload, bytes)) return false;
    value.data.assign({bytes[3], bytes[2], bytes[1], bytes[0]});
    value.type = REG_DWORD;
    return true;
  }
  if (kind == "binary") {
    value.type = REG_BINARY;
    return FromHex(payload, value.data);
  }
  if (kind.size() > 5 && kind.compare(0, 4, "hex(") == 0 && kind.back() == ')') {
    const std::string number = kind.substr(4, kind.size() - 5);
    if (number.empty() || number.size() > 10 || number.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long long type = std::strtoull(number.c_str(), nullptr, 10);
    if (type > 0xFFFFFFFFull) return false;
    value.type = static_cast<DWORD>(type);
    return FromHex(payload, value.data);
  }
  return false;
}

bool ParseTree(const std::string& text, Tree& tree) {
  tree.clear();
  StoredKey* current = nullptr;
  bool sawHeader = false;
  for (const std::string_view view : SplitTextLines(text)) {
    const std::string line(view);
    if (line.empty() || line[0] == '#') continue;
    if (!sawHeader) {
      if (line != Header) return false;
      sawHeader = true;
      continue;
    }
    if (line[0] == '[') {
      if (line.back() != ']') return false;
      std::string path, normal;
      if (!Unescape(line.substr(1, line.size() - 2), path) || !NormalisePath(path, normal) || IsRoot(normal))
        return false;
      StoredKey& key = tree[Lower(normal)];
      if (key.path.empty()) key.path = normal;
      current = &key;
      // Parents exist whenever a child does.
      for (size_t slash = normal.rfind('\\'); slash != std::string::npos && slash > 0; slash = normal.rfind('\\', slash - 1)) {
        const std::string parent = normal.substr(0, slash);
        if (IsRoot(parent)) break;
        StoredKey& up = tree[Lower(parent)];
        if (up.path.empty()) up.path = parent;
      }
      continue;
    }
    if (!current) return false;
    StoredValue value;
    if (!ParseValue(line, value)) return false;
    auto same = std::find_if(current->values.begin(), current->values.end(),
                             [&](const StoredValue& v) { return SameNoCase(v.name, value.name); });
    if (same != current->values.end())
      *same = std::move(value);
    else
      current->values.push_back(std::move(value));
  }
  return true;
}

std::string FormatTree(const Tree& tree) {
  std::string text = std::string(Header) + "\n";
  for (const auto& [lower, key] : tree) {
    text += "\n[" + Escape(key.path) + "]\n";
    for (const StoredValue& value : key.values) text += FormatValue(value) + "\n";
  }
  return text;
}

// ---- The file -----------------------------------------------------------------------------

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return true;
}

// 1: read; 0: no file; -1: unreadable, or no file to read (a pipe, a device, beyond its bound).
int ReadText(const std::string& path, std::string& text) {
  const FileRead status = ReadRegularFile(path, kSettingsFileBound, text);
  return status == FileRead::kRead ? 1 : status == FileRead::kMissing ? 0 : -1;
}

bool WriteTextAtomically(const std::string& path, const std::string& text) {
  std::random_device random;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".tmp-%d-%08x", static_cast<int>(::getpid()), random());
  const std::string temporary = path + suffix;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

using Operation = std::function<LONG(Tree& tree, bool& changed)>;

// Runs one operation on the file under its lock: shared for reading, exclusive for changing.
LONG Transact(const std::string& path, bool write, const Operation& operation) {
  const std::string folder = FolderOf(path);
  if (write && !MakeFolders(folder)) return static_cast<LONG>(ERROR_ACCESS_DENIED);
  int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0 && write) return static_cast<LONG>(ERROR_ACCESS_DENIED);
  if (lockFd >= 0) {
    int rc;
    do rc = ::flock(lockFd, write ? LOCK_EX : LOCK_SH);
    while (rc != 0 && errno == EINTR);
  }
  LONG result;
  std::string text;
  Tree tree;
  const int read = ReadText(path, text);
  if (read < 0) {
    result = static_cast<LONG>(ERROR_ACCESS_DENIED);
  } else if (read > 0 && !text.empty() && !ParseTree(text, tree)) {
    result = static_cast<LONG>(ERROR_BADDB);  // left as it is for someone to look at
  } else {
    bool changed = false;
    result = operation(tree, changed);
    if (result == static_cast<LONG>(ERROR_SUCCESS) && changed && !WriteTextAtomically(path, FormatTree(tree)))
      result = static_cast<LONG>(ERROR_CANTWRITE);
  }
  if (lockFd >= 0) ::close(lockFd);
  return result;
}

LONG Invalid() { return static_cast<LONG>(ERROR_INVALID_PARAMETER); }
LONG Success() { return static_cast<LONG>(ERROR_SUCCESS); }
LONG NotFound() { return static_cast<LONG>(ERROR_FILE_NOT_FOUND); }

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : m_path(std::move(filePath)) {}

std::string SettingsStore::DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/korvix/settings.reg";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/korvix/settings.reg";
}

LONG SettingsStore::CreateKey(const std::string& keyPath, bool* created) {
  if (created) *created = false;
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  if (IsRoot(normal)) return Success();
  return Transact(m_path, true, [&](Tree& tree, bool& changed) {
    if (KeyPresent(tree, normal)) return Success();
    for (size_t slash = normal.find('\\');; slash = normal.find('\\', slash + 1)) {
      const std::string part = normal.substr(0, slash);
      if (!IsRoot(part) && !KeyPresent(tree, part)) tree[Lower(part)].path = part;
      if (slash == std::string::npos) break;
    }
    changed = true;
    if (created) *created = true;
    return Success();
  });
}

LONG SettingsStore::KeyExists(const std::string& keyPath) {
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  if (IsRoot(normal)) return Success();
  return Transact(m_path, false, [&](Tree& tree, bool&) { return KeyPresent(tree, normal) ? Success() : NotFound(); });
}

LONG SettingsStore::DeleteKey(const std::string& keyPath, bool recursive) {
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  if (IsRoot(normal)) return static_cast<LONG>(ERROR_ACCESS_DENIED);
  return Transact(m_path, true, [&](Tree& tree, bool& changed) {
    if (!KeyPresent(tree, normal)) return NotFound();
    const std::string lower = Lower(normal);
    const std::string prefix = lower + '\\';
    auto first = tree.lower_bound(prefix);
    const bool hasChildren = first != tree.end() && first->first.compare(0, prefix.size(), prefix) == 0;
    if (hasChildren && !recursive) return static_cast<LONG>(ERROR_ACCESS_DENIED);
    while (first != tree.end() && first->first.compare(0, prefix.size(), prefix) == 0) first = tree.erase(first);
    tree.erase(lower);
    changed = true;
    return Success();
  });
}

LONG SettingsStore::SetValue(const std::string& keyPath, const std::string& name, DWORD type, const void* data,
                             size_t size) {
  std::string normal;
  if (!NormalisePath(keyPath, normal) || (size > 0 && !data)) return Invalid();
  if (IsRoot(normal)) return static_cast<LONG>(ERROR_ACCESS_DENIED);  // values live under keys
  std::string bytes(static_cast<const char*>(data), size);
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    const size_t end = bytes.find('\0');
    if (end != std::string::npos) bytes.resize(end);
    bytes += '\0';
  }
  return Transact(m_path, true, [&](Tree& tree, bool& changed) {
    StoredKey* key = FindKey(tree, normal);
    if (!key) return NotFound();
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](const StoredValue& v) { return SameNoCase(v.name, name); });
    if (it == key->values.end()) {
      key->values.push_back({name, type, bytes});
    } else {
      if (it->type == type && it->data == bytes) return Success();
      it->type = type;
      it->data = bytes;
    }
    changed = true;
    return Success();
  });
}

LONG SettingsStore::GetValue(const std::string& keyPath, const std::string& name, DWORD* type, std::string* data) {
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  return Transact(m_path, false, [&](Tree& tree, bool&) {
    StoredKey* key = FindKey(tree, normal);
    if (!key) return NotFound();
    for (const StoredValue& value : key->values) {
      if (!SameNoCase(value.name, name)) continue;
      if (type) *type = value.type;
      if (data) *data = value.data;
      return Success();
    }
    return NotFound();
  });
}

LONG SettingsStore::DeleteValue(const std::string& keyPath, const std::string& name) {
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  return Transact(m_path, true, [&](Tree& tree, bool& changed) {
    StoredKey* key = FindKey(tree, normal);
    if (!key) return NotFound();
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](const StoredValue& v) { return SameNoCase(v.name, name); });
    if (it == key->values.end()) return NotFound();
    key->values.erase(it);
    changed = true;
    return Success();
  });
}

LONG SettingsStore::ListSubKeys(const std::string& keyPath, std::vector<std::string>& names) {
  names.clear();
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  return Transact(m_path, false, [&](Tree& tree, bool&) {
    if (!KeyPresent(tree, normal)) return NotFound();
    for (const StoredKey* child : ChildrenOf(tree, normal)) names.push_back(LastName(child->path));
    return Success();
  });
}

LONG SettingsStore::ListValues(const std::string& keyPath, std::vector<NamedValue>& values) {
  values.clear();
  std::string normal;
  if (!NormalisePath(keyPath, normal)) return Invalid();
  return Transact(m_path, false, [&](Tree& tree, bool&) {
    if (!KeyPresent(tree, normal)) return NotFound();
    if (StoredKey* key = FindKey(tree, normal))
      for (const StoredValue& value : key->values) values.push_back({value.name, value.type, value.data});
    return Success();
  });
}

}  // namespace Platform

// ---- The registry functions ---------------------------------------------------------------

using Platform::SettingsStore;

namespace {

// An opened key: which store file and which key. The key may be deleted while open; operations
// on it then fail with ERROR_KEY_DELETED.
class RegistryKeyObject : public Platform::KernelObject {
 public:
  RegistryKeyObject(std::string store, std::string path) : storePath(std::move(store)), keyPath(std::move(path)) {}
  const std::string storePath;
  const std::string keyPath;
};

struct ResolvedKey {
  std::string storePath;
  std::string keyPath;
  bool ok = false;
};

ResolvedKey ResolveKey(HKEY key) {
  const auto value = reinterpret_cast<ULONG_PTR>(key);
  const char* root = nullptr;
  if (value == 0x80000000u) root = "HKEY_CLASSES_ROOT";
  if (value == 0x80000001u) root = "HKEY_CURRENT_USER";
  if (value == 0x80000002u) root = "HKEY_LOCAL_MACHINE";
  if (value == 0x80000003u) root = "HKEY_USERS";
  if (root) return {SettingsStore::DefaultPath(), root, true};
  auto object = Platform::ReferenceHandleAs<RegistryKeyObject>(reinterpret_cast<HANDLE>(key));
  if (!object) return {};
  return {object->storePath, object->keyPath, true};
}

std::string Join(const std::string& base, LPCSTR subKey) {
  if (!subKey || !*subKey) return base;
  return base + "\\" + subKey;
}

// Checks that an opened key still exists.
LONG CheckOpen(SettingsStore& store, const ResolvedKey& resolved) {
  const LONG rc = store.KeyExists(resolved.keyPath);
  return rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND) ? static_cast<LONG>(ERROR_KEY_DELETED) : rc;
}

HKEY NewKeyHandle(const std::string& storePath, const std::string& keyPath) {
  return reinterpret_cast<HKEY>(Platform::InsertHandle(std::make_shared<RegistryKeyObject>(storePath, keyPath)));
}

LSTATUS CopyValueOut(const std::string& bytes, LPBYTE data, LPDWORD size) {
  if (data && !size) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  if (!size) return static_cast<LSTATUS>(ERROR_SUCCESS);
  const DWORD needed = static_cast<DWORD>(bytes.size());
  if (!data) {
    *size = needed;
    return static_cast<LSTATUS>(ERROR_SUCCESS);
  }
  if (*size < needed) {
    *size = needed;
    return static_cast<LSTATUS>(ERROR_MORE_DATA);
  }
  if (needed) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

// Copies a name into a character buffer whose size (with the NUL) is *length; on success
// *length becomes the name's length without the NUL.
LSTATUS CopyName(const std::string& name, LPSTR buffer, LPDWORD length) {
  if (!buffer || !length) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  if (*length < name.size() + 1) return static_cast<LSTATUS>(ERROR_MORE_DATA);
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *length = static_cast<DWORD>(name.size());
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

// What enumerating subkeys and values shares: the key's children of one kind as `list` (a store
// member) gives them, and whether `index` names one; a key deleted meanwhile is ERROR_KEY_DELETED.
template <class Item>
LSTATUS ListChildren(HKEY key, DWORD index, LONG (SettingsStore::*list)(const std::string&, std::vector<Item>&),
                     std::vector<Item>& items) {
  const ResolvedKey resolved = ResolveKey(key);
  if (!resolved.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(resolved.storePath);
  if (const LONG rc = (store.*list)(resolved.keyPath, items))
    return rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND) ? static_cast<LSTATUS>(ERROR_KEY_DELETED) : rc;
  if (index >= items.size()) return static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

// What creating and opening a subkey share: `act` (the store, the subkey's path) fails with its
// code or leaves the subkey to be handed out in `result`.
template <class Act>
LSTATUS HandOutSubKey(HKEY key, LPCSTR subKey, PHKEY result, Act act) {
  if (!result) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  const ResolvedKey base = ResolveKey(key);
  if (!base.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(base.storePath);
  if (const LONG rc = CheckOpen(store, base)) return rc;
  const std::string path = Join(base.keyPath, subKey);
  if (const LONG rc = act(store, path)) return rc;
  *result = NewKeyHandle(base.storePath, path);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

}  // namespace

LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                       LPDWORD disposition) {
  return HandOutSubKey(key, subKey, result, [&](SettingsStore& store, const std::string& path) {
    bool created = false;
    if (const LONG rc = store.CreateKey(path, &created)) return rc;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return LONG(ERROR_SUCCESS);
  });
}

LSTATUS RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  return HandOutSubKey(key, subKey, result,
                       [](SettingsStore& store, const std::string& path) { return store.KeyExists(path); });
}

LSTATUS RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result); }

LSTATUS RegCloseKey(HKEY key) {
  const auto value = reinterpret_cast<ULONG_PTR>(key);
  if (value >= 0x80000000u && value <= 0x80000003u) return static_cast<LSTATUS>(ERROR_SUCCESS);
  if (!Platform::ReferenceHandleAs<RegistryKeyObject>(reinterpret_cast<HANDLE>(key)))
    return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  return Platform::CloseHandleEntry(reinterpret_cast<HANDLE>(key)) ? static_cast<LSTATUS>(ERROR_SUCCESS)
                                                                    : static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  const ResolvedKey resolved = ResolveKey(key);
  if (!resolved.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(resolved.storePath);
  const LONG rc = store.SetValue(resolved.keyPath, valueName ? valueName : "", type, data, size);
  return rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND) ? static_cast<LSTATUS>(ERROR_KEY_DELETED) : rc;
}

LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  const ResolvedKey resolved = ResolveKey(key);
  if (!resolved.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(resolved.storePath);
  if (const LONG rc = CheckOpen(store, resolved)) return rc;
  DWORD storedType = REG_NONE;
  std::string bytes;
  if (const LONG rc = store.GetValue(resolved.keyPath, valueName ? valueName : "", &storedType, &bytes)) return rc;
  if (type) *type = storedType;
  return CopyValueOut(bytes, data, size);
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName) {
  const ResolvedKey resolved = ResolveKey(key);
  if (!resolved.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(resolved.storePath);
  if (const LONG rc = CheckOpen(store, resolved)) return rc;
  return store.DeleteValue(resolved.keyPath, valueName ? valueName : "");
}

LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey) {
  if (!subKey) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  const ResolvedKey resolved = ResolveKey(key);
  if (!resolved.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(resolved.storePath);
  return store.DeleteKey(Join(resolved.keyPath, subKey), false);
}

LSTATUS RegDeleteTree(HKEY key, LPCSTR subKey) {
  const ResolvedKey resolved = ResolveKey(key);
  if (!resolved.ok) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  SettingsStore store(resolved.storePath);
  if (subKey && *subKey) return store.DeleteKey(Join(resolved.keyPath, subKey), true);
  // The key itself stays; its sub-keys and values go.
  if (const LONG rc = CheckOpen(store, resolved)) return rc;
  std::vector<std::string> children;
  if (const LONG rc = store.ListSubKeys(resolved.keyPath, children)) return rc;
  for (const std::string& child : children)
    if (const LONG rc = store.DeleteKey(resolved.keyPath + "\\" + child, true)) return rc;
  std::vector<SettingsStore::NamedValue> values;
  if (const LONG rc = store.ListValues(resolved.keyPath, values)) return rc;
  for (const auto& value : values)
    if (const LONG rc = store.DeleteValue(resolved.keyPath, value.name)) return rc;
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPSTR keyClass,
                     LPDWORD classLength, FILETIME* lastWriteTime) {
  std::vector<std::string> names;
  if (const LSTATUS rc = ListChildren(key, index, &SettingsStore::ListSubKeys, names)) return rc;
  if (const LSTATUS rc = CopyName(names[index], name, nameLength)) return rc;
  if (keyClass && classLength && *classLength > 0) keyClass[0] = '\0';
  if (classLength) *classLength = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD, LPDWORD type,
                     LPBYTE data, LPDWORD dataLength) {
  std::vector<SettingsStore::NamedValue> values;
  if (const LSTATUS rc = ListChildren(key, index, &SettingsStore::ListValues, values)) return rc;
  const auto& value = values[index];
  if (const LSTATUS rc = CopyName(value.name, valueName, valueNameLength)) return rc;
  if (type) *type = value.type;
  return CopyValueOut(value.data, data, dataLength);
}
