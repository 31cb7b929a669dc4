// Files and folders: the path rule of the layer, the installation and per-user folders, and
// the Windows file functions the system calls, on POSIX. Every function here (and CFile,
// CFileFind) takes paths through Platform::ResolvePath. Any thread; the only state is the memo
// of ResolvePath. Failures set the thread's last error (LastError.h) with the Windows code
// nearest to the errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/LastError.h"
#include "platform/WinTypes.h"

namespace Platform {

// The path rule. Accepts `\` and `/` (both become `/`; runs of them collapse to one). When the
// path exists as written it is returned as is; otherwise each component is matched against its
// folder's entries, exactly first, then case-insensitively for ASCII letters (when several differ
// only in case, the first in byte order wins). At the first component that matches nothing, the
// rest is kept as given, so a path to be created resolves its existing prefix. A trailing
// separator is kept. A Windows drive prefix ("C:\...") is dropped and the rest taken from the
// root folder: the system never relies on drive letters, and this keeps such a path from turning
// into a folder named "C:" under the working folder. Relative paths stay relative.
// An absolute path that does not exist as written is answered from a bounded memo of earlier
// walks while the folders they read are unchanged, so asking again for a missing file is cheap.
std::string ResolvePath(const char* path);
inline std::string ResolvePath(const std::string& path) { return ResolvePath(path.c_str()); }
// How many resolutions the memo has answered (tests).
uint64_t ResolvePathMemoHits();

// The folder of the running program (/proc/self/exe), or VESK_INSTALL_DIR when set (tests, tools).
std::string InstallDir();
// InstallDir() + "/resources": the files an installation ships (the build copies them there).
std::string ResourcesDir();
// $HOME, else the password database's home folder.
std::string HomeDir();
// $XDG_DATA_HOME, default ~/.local/share; $XDG_CONFIG_HOME, default ~/.config;
// $XDG_CACHE_HOME, default ~/.cache. No trailing separator.
std::string DataHomeDir();
std::string ConfigHomeDir();
std::string CacheHomeDir();
// The folder standing for a Windows special folder (CSIDL_* value, CSIDL_FLAG_CREATE ignored);
// empty for one that has no meaning here. See SHGetFolderPath for the mapping.
std::string SpecialFolderPath(int csidl);

// Writes a temporary file in the target's folder, syncs it and renames it over the target, so
// a reader or a crash sees the old file or the new one, never a part. The target keeps its
// permission bits (new files get 0644 less the umask). False with the last error set on failure;
// the old file is then untouched and no temporary is left. Temporaries that an interrupted save
// of the same target left (same name pattern, same owner, untouched for kStaleSaveSeconds) are
// removed first. CAtomicSaveFile (File.h) is the same for a file written piece by piece.
bool WriteFileAtomically(const char* path, const void* data, size_t size);
// The same with the permission bits given (0600 for a file holding secrets), whatever the old
// file had.
bool WriteFileAtomically(const char* path, const void* data, size_t size, unsigned mode);
constexpr int kStaleSaveSeconds = 300;
inline bool WriteFileAtomically(const std::string& path, const std::string& data) {
  return WriteFileAtomically(path.c_str(), data.data(), data.size());
}

// Creates the folder and its missing parents (true when it exists afterwards).
bool CreateFolderTree(const char* path);
// Removes the folder with everything below it (symbolic links are removed, not followed).
// True when nothing is left; a missing folder counts as removed.
bool RemoveFolderTree(const char* path);
// Copies the folder's files and sub-folders into `to` (created as needed). Existing files are
// replaced when `overwrite`, else kept. True when every entry was copied.
bool CopyFolderTree(const char* from, const char* to, bool overwrite = true);

bool FileSize(const char* path, ULONGLONG* size);
bool GetLastWriteTime(const char* path, FILETIME* time);
bool SetLastWriteTime(const char* path, const FILETIME& time);

// FILETIME (100 ns since 1601-01-01 UTC) <-> nanoseconds since 1970-01-01 UTC.
FILETIME UnixNsToFileTime(int64_t unixNs);
int64_t FileTimeToUnixNs(const FILETIME& time);

// The Windows error code nearest to an errno value, and SetLastError of it.
DWORD Win32ErrorFromErrno(int errnoValue);
void SetLastErrorFromErrno(int errnoValue);

}  // namespace Platform

// --- Windows file functions -------------------------------------------------------------------

// File error codes beyond LastError.h.

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_FAVORITES 0x0006
#define CSIDL_STARTUP 0x0007
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_FONTS 0x0014
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_COMMON_STARTMENU 0x0016
#define CSIDL_COMMON_PROGRAMS 0x0017
#define CSIDL_COMMON_DESKTOPDIRECTORY 0x0019
#define CSIDL_APPDATA 0x001A
#define CSIDL_LOCAL_APPDATA 0x001C
#define CSIDL_INTERNET_CACHE 0x0020
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_COMMON_DOCUMENTS 0x002E
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// Security attributes are accepted (any pointer, usually null) and ignored.
BOOL CreateDirectory(LPCSTR path, void* securityAttributes);
// Creates the folder with its parents; returns a Windows error code: ERROR_SUCCESS,
// ERROR_ALREADY_EXISTS / ERROR_FILE_EXISTS when it (or a file of that name) exists, ...
int SHCreateDirectoryEx(HWND owner, LPCSTR path, const void* securityAttributes);
int SHCreateDirectory(HWND owner, LPCSTR path);
BOOL RemoveDirectory(LPCSTR path);  // only an empty folder
BOOL DeleteFile(LPCSTR path);       // not a folder
BOOL CopyFile(LPCSTR existing, LPCSTR target, BOOL failIfExists);
// A file or folder; fails when the target exists. Across file systems a file is copied.
BOOL MoveFile(LPCSTR existing, LPCSTR target);
BOOL MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags);
DWORD GetFileAttributes(LPCSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (the write permission bits).
BOOL SetFileAttributes(LPCSTR path, DWORD attributes);
BOOL PathFileExists(LPCSTR path);
BOOL PathIsDirectory(LPCSTR path);

// The running program's path (the module handle is ignored: this port has one image per
// process that matters). Returns the length copied, or the size when cut (ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
// $TMPDIR or /tmp, with a trailing separator. Returns the length, or the size needed (with the
// terminator) when the buffer is too small.
DWORD GetTempPath(DWORD size, LPSTR buffer);
// Creates an empty file "<path>/<prefix up to 3 chars><hex>.tmp" and returns its number.
UINT GetTempFileName(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer);
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR path);

// Special folders (Windows -> this port):
//   CSIDL_PERSONAL (documents), CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_COMMON_APPDATA,
//   CSIDL_COMMON_DOCUMENTS   -> $XDG_DATA_HOME (default ~/.local/share). The machine-wide
//                               folders are per user here: nothing system-wide is writable.
//   CSIDL_DESKTOP, CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY
//                            -> $XDG_DESKTOP_DIR, default ~/Desktop
//   CSIDL_PROFILE            -> $HOME
//   CSIDL_MYPICTURES         -> ~/Pictures
//   CSIDL_INTERNET_CACHE     -> $XDG_CACHE_HOME (default ~/.cache)
//   CSIDL_FONTS              -> $XDG_DATA_HOME/fonts
//   CSIDL_TEMPLATES          -> ~/Templates
//   CSIDL_PROGRAMS, CSIDL_STARTUP, CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS,
//   CSIDL_FAVORITES          -> $XDG_DATA_HOME/<name> (Programs, Startup, Favorites)
//   CSIDL_PROGRAM_FILES      -> the installation's parent folder
//   CSIDL_WINDOWS, CSIDL_SYSTEM and the rest: not available (failure).
// With `create` (or CSIDL_FLAG_CREATE) a missing folder is created with its parents.
BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int csidl, BOOL create);
HRESULT SHGetFolderPath(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path);

// The item-list form: here an item list just carries the path. Free it with ILFree.
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* list);
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);
void ILFree(LPITEMIDLIST list);
