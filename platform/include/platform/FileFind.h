// Folder searches: the class library's CFileFind and the Windows FindFirstFile family.
// A search takes a folder and a name pattern ("Basic\*.ini", "C:\x\*.*", "Push.ini"): the folder
// goes through the path rule, the pattern is matched against each entry's name with "*" and "?",
// ASCII letters case-insensitively, and a pattern ending in ".*" also matches names without a
// dot (so "*.*" matches every entry, "." and ".." included, as on Windows). Entries come in byte
// order of their names. The search takes a snapshot of the folder when it starts.
// One thread per search object; the object owns its snapshot.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

namespace Platform {
struct FolderEntry;
struct FolderSearch;
}  // namespace Platform

class CFileFind {
 public:
  CFileFind();
  virtual ~CFileFind();
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // Starts a search ("*.*" when null); FALSE when nothing matches (last error
  // ERROR_FILE_NOT_FOUND, or ERROR_PATH_NOT_FOUND for a missing folder). Call FindNextFile
  // before looking at the first entry.
  virtual BOOL FindFile(const char* name = nullptr, DWORD unused = 0);
  // Moves to the next entry; returns FALSE when that entry is the last one (it is still
  // readable), so the loop is `while (more) { more = FindNextFile(); ... }`.
  virtual BOOL FindNextFile();
  void Close();

  CString GetFileName() const;   // name with extension
  CString GetFilePath() const;   // folder (as given, resolved) + "/" + name
  CString GetFileTitle() const;  // name without extension
  CString GetRoot() const;       // the folder searched
  ULONGLONG GetLength() const;
  BOOL GetLastWriteTime(FILETIME* time) const;
  BOOL GetLastAccessTime(FILETIME* time) const;
  BOOL GetCreationTime(FILETIME* time) const;  // the status-change time: Linux keeps no creation time
  BOOL GetLastWriteTime(CTime& time) const;
  BOOL GetLastAccessTime(CTime& time) const;
  BOOL GetCreationTime(CTime& time) const;

  BOOL IsDots() const;
  BOOL IsDirectory() const;
  BOOL IsReadOnly() const;
  BOOL IsHidden() const;  // names starting with "."
  BOOL IsSystem() const { return FALSE; }
  BOOL IsArchived() const;
  BOOL IsNormal() const;
  BOOL IsTemporary() const { return FALSE; }
  BOOL IsCompressed() const { return FALSE; }
  // The entry's FILE_ATTRIBUTE_* bits.
  DWORD GetAttributes() const;
  BOOL MatchesMask(DWORD mask) const { return (GetAttributes() & mask) != 0; }

 private:
  const Platform::FolderEntry* Current() const;

  std::unique_ptr<Platform::FolderSearch> m_search;
};

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];  // names longer than MAX_PATH - 1 bytes are cut
  char cAlternateFileName[14];
};
typedef WIN32_FIND_DATA WIN32_FIND_DATAA;
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

// INVALID_HANDLE_VALUE when nothing matches (last error as for CFileFind::FindFile).
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE search);

namespace Platform {
// The pattern rule above, for other callers (e.g. a path's last component).
bool MatchFileNamePattern(const char* pattern, const char* name);
}  // namespace Platform
