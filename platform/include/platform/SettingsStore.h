// A small per-user store of keys and typed values in place of the Windows registry. The roots
// HKEY_CURRENT_USER, HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE are all kept for this user in one
// text file, $XDG_CONFIG_HOME/korvix/settings.reg (default ~/.config). Key and value names
// compare without regard to ASCII case, as on Windows.
//
// Every change re-reads the file and writes a temporary that is renamed over it, under an
// exclusive lock on a companion lock file, so two processes (or two store objects) never lose
// each other's writes and a crash never leaves half a file. A file that cannot be parsed is left
// untouched and every operation on it fails with ERROR_BADDB.
#pragma once

#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/LastError.h"
#include "platform/WinTypes.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE 0x20019u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_OPTION_VOLATILE 1u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u


namespace Platform {

// One view of a store file. Objects are cheap and share nothing: each operation goes to the file
// (under its lock), so several objects, threads or processes on one file see each other's
// changes. Key paths are full: "HKEY_CURRENT_USER\Software\Vesk" ('\' or '/' between names).
// Results are Windows error codes (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_BADDB, ...).
class SettingsStore {
 public:
  struct NamedValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;  // raw bytes
  };

  explicit SettingsStore(std::string filePath = DefaultPath());
  static std::string DefaultPath();
  const std::string& Path() const { return m_path; }

  // Creates the key and any missing parents; `created` tells whether it was new.
  LONG CreateKey(const std::string& keyPath, bool* created = nullptr);
  LONG KeyExists(const std::string& keyPath);
  // Without `recursive` a key with sub-keys is refused (ERROR_ACCESS_DENIED), as on Windows.
  LONG DeleteKey(const std::string& keyPath, bool recursive = false);
  // The key must exist. An empty name is the key's default value. A REG_SZ/REG_EXPAND_SZ value
  // is kept with exactly one terminating NUL (added when missing).
  LONG SetValue(const std::string& keyPath, const std::string& name, DWORD type, const void* data, size_t size);
  LONG GetValue(const std::string& keyPath, const std::string& name, DWORD* type, std::string* data);
  LONG DeleteValue(const std::string& keyPath, const std::string& name);
  // Sub-key names in case-insensitive order; values in the order they were first set.
  LONG ListSubKeys(const std::string& keyPath, std::vector<std::string>& names);
  LONG ListValues(const std::string& keyPath, std::vector<NamedValue>& values);

 private:
  std::string m_path;
};

}  // namespace Platform

// The registry functions on the default store. Opened keys are handles of the layer's table;
// close them with RegCloseKey. Sizes are in bytes; names passed back are NUL-terminated with
// lengths in characters without the NUL, as on Windows.
LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                       LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// data null with size given: *size receives the size needed. A buffer too small: ERROR_MORE_DATA
// with *size set to the size needed.
LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName);
// Only a key without sub-keys can be deleted (ERROR_ACCESS_DENIED otherwise); RegDeleteTree
// removes a key's whole content (with subKey null: the key's sub-keys and values, not the key).
LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey);
LSTATUS RegDeleteTree(HKEY key, LPCSTR subKey);
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR keyClass,
                     LPDWORD classLength, FILETIME* lastWriteTime);
LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD reserved, LPDWORD type,
                     LPBYTE data, LPDWORD dataLength);
