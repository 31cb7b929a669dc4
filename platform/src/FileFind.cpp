#include "platform/FileFind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FileStat.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

namespace Platform {

struct FolderEntry {
  std::string name;
  DWORD attributes = 0;
  ULONGLONG size = 0;
  FILETIME created{};
  FILETIME accessed{};
  FILETIME written{};
};

struct FolderSearch {
  std::string root;  // as resolved, without trailing separator ("" = working folder)
  std::vector<FolderEntry> entries;
  size_t next = 0;   // the entry FindNextFile moves to
  bool started = false;
};

namespace {

// One of the current entry's times; FALSE when there is no current entry (or no place to put it).
BOOL CopyTime(const FolderEntry* e, FILETIME FolderEntry::*which, FILETIME* out) {
  if (!e || !out) return FALSE;
  *out = e->*which;
  return TRUE;
}
BOOL CopyTime(const FolderEntry* e, FILETIME FolderEntry::*which, CTime& out) {
  if (!e) return FALSE;
  out = CTime(e->*which);
  return TRUE;
}

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool MatchFrom(const char* p, const char* n) {
  // Iterative "*" matching with one back-track point: linear enough for file names.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*n) {
    if (*p == '*') {
      star = p++;
      resume = n;
    } else if (*p == '?' || (*p && FoldAscii(static_cast<unsigned char>(*p)) == FoldAscii(static_cast<unsigned char>(*n)))) {
      ++p;
      ++n;
    } else if (star) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Splits a search pattern into the folder to list and the name pattern.
void SplitPattern(const char* pattern, std::string* folder, std::string* mask) {
  std::string p = pattern && *pattern ? pattern : "*.*";
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.back() == '/') p += "*.*";
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) {
    folder->clear();
    *mask = p;
  } else {
    *folder = slash == 0 ? "/" : p.substr(0, slash);
    *mask = p.substr(slash + 1);
  }
}

bool FillEntry(const std::string& folder, const std::string& name, FolderEntry* entry) {
  const std::string full = folder.empty() ? name : (folder == "/" ? "/" + name : folder + "/" + name);
  struct stat st;
  if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) return false;
  entry->name = name;
  entry->attributes = AttributesFromStat(st, name);
  entry->size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  entry->created = StatTimeToFileTime(st.st_ctim);
  entry->accessed = StatTimeToFileTime(st.st_atim);
  entry->written = StatTimeToFileTime(st.st_mtim);
  return true;
}

// Lists the matching entries; false with the last error set when there are none.
bool StartSearch(const char* pattern, FolderSearch* search) {
  std::string folder, mask;
  SplitPattern(pattern, &folder, &mask);
  if (!folder.empty()) {
    folder = ResolvePath(folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  }
  search->root = folder;
  search->entries.clear();
  search->next = 0;
  search->started = false;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno));
    return false;
  }
  const bool wildcards = HasWildcards(mask);
  while (dirent* e = ::readdir(dir)) {
    if (wildcards ? !MatchFileNamePattern(mask.c_str(), e->d_name) : !MatchFrom(mask.c_str(), e->d_name)) continue;
    FolderEntry entry;
    if (FillEntry(folder, e->d_name, &entry)) search->entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  std::sort(search->entries.begin(), search->entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  if (!wildcards && search->entries.size() > 1) {
    // A plain name: the exact entry wins over others differing only in case.
    auto exact = std::find_if(search->entries.begin(), search->entries.end(),
                              [&](const FolderEntry& e) { return e.name == mask; });
    FolderEntry keep = exact != search->entries.end() ? *exact : search->entries.front();
    search->entries.assign(1, keep);
  }
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  return true;
}

void ToFindData(const FolderEntry& e, WIN32_FIND_DATA* data) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = e.attributes;
  data->ftCreationTime = e.created;
  data->ftLastAccessTime = e.accessed;
  data->ftLastWriteTime = e.written;
  data->nFileSizeHigh = static_cast<DWORD>(e.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(e.size & 0xFFFFFFFFu);
  std::snprintf(data->cFileName, sizeof data->cFileName, "%s", e.name.c_str());
}

}  // namespace

bool MatchFileNamePattern(const char* pattern, const char* name) {
  if (!pattern || !name) return false;
  if (MatchFrom(pattern, name)) return true;
  // "x.*" also takes names without any extension ("*.*" takes everything), and "x." takes only
  // such names, as Windows does.
  const size_t len = std::strlen(pattern);
  if (std::strchr(name, '.')) return false;
  if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*') {
    const std::string head(pattern, len - 2);
    return MatchFrom(head.c_str(), name);
  }
  if (len >= 2 && pattern[len - 1] == '.' && pattern[len - 2] != '.') {
    const std::string head(pattern, len - 1);
    return MatchFrom(head.c_str(), name);
  }
  return false;
}

}  // namespace Platform

// --- CFileFind --------------------------------------------------------------------------------

CFileFind::CFileFind() = default;
CFileFind::~CFileFind() = default;

BOOL CFileFind::FindFile(const char* name, DWORD) {
  Close();
  auto search = std::make_unique<Platform::FolderSearch>();
  if (!Platform::StartSearch(name, search.get())) return FALSE;
  m_search = std::move(search);
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_search || m_search->next >= m_search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  m_search->started = true;
  ++m_search->next;
  return m_search->next < m_search->entries.size() ? TRUE : FALSE;
}

void CFileFind::Close() { m_search.reset(); }

const Platform::FolderEntry* CFileFind::Current() const {
  if (!m_search || !m_search->started || m_search->next == 0) return nullptr;
  return &m_search->entries[m_search->next - 1];
}

CString CFileFind::GetFileName() const {
  const auto* e = Current();
  return e ? CString(e->name) : CString();
}

CString CFileFind::GetFilePath() const {
  const auto* e = Current();
  if (!e) return CString();
  if (m_search->root.empty()) return CString(e->name);
  if (m_search->root == "/") return CString("/" + e->name);
  return CString(m_search->root + "/" + e->name);
}

CString CFileFind::GetFileTitle() const {
  std::string name = GetFileName().str();
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return CString(name);
}

CString CFileFind::GetRoot() const { return m_search ? CString(m_search->root) : CString(); }

ULONGLONG CFileFind::GetLength() const {
  const auto* e = Current();
  return e ? e->size : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const { return Platform::CopyTime(Current(), &Platform::FolderEntry::written, time); }
BOOL CFileFind::GetLastAccessTime(FILETIME* time) const { return Platform::CopyTime(Current(), &Platform::FolderEntry::accessed, time); }
BOOL CFileFind::GetCreationTime(FILETIME* time) const { return Platform::CopyTime(Current(), &Platform::FolderEntry::created, time); }
BOOL CFileFind::GetLastWriteTime(CTime& time) const { return Platform::CopyTime(Current(), &Platform::FolderEntry::written, time); }
BOOL CFileFind::GetLastAccessTime(CTime& time) const { return Platform::CopyTime(Current(), &Platform::FolderEntry::accessed, time); }
BOOL CFileFind::GetCreationTime(CTime& time) const { return Platform::CopyTime(Current(), &Platform::FolderEntry::created, time); }

DWORD CFileFind::GetAttributes() const {
  const auto* e = Current();
  return e ? e->attributes : 0;
}

BOOL CFileFind::IsDots() const {
  const auto* e = Current();
  return (e && (e->name == "." || e->name == "..")) ? TRUE : FALSE;
}

BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
BOOL CFileFind::IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
BOOL CFileFind::IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

// --- FindFirstFile ----------------------------------------------------------------------------

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto* search = new Platform::FolderSearch();
  if (!Platform::StartSearch(pattern, search)) {
    delete search;
    return INVALID_HANDLE_VALUE;
  }
  Platform::ToFindData(search->entries[0], data);
  search->next = 1;
  return search;
}

BOOL FindNextFile(HANDLE handle, LPWIN32_FIND_DATA data) {
  auto* search = static_cast<Platform::FolderSearch*>(handle);
  if (!search || handle == INVALID_HANDLE_VALUE || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  Platform::ToFindData(search->entries[search->next++], data);
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete static_cast<Platform::FolderSearch*>(handle);
  return TRUE;
}
