#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FileStat.h"
#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/RegularFile.h"

namespace Platform {

namespace {

constexpr int64_t kFileTimeAtUnixEpoch = 116444736000000000LL;  // 1970-01-01 in 100 ns since 1601

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The entry of `folder` equal to `name` but for ASCII case; the first in byte order when several.
bool FindNoCase(const std::string& folder, const std::string& name, std::string* found) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool any = false;
  while (dirent* e = ::readdir(dir)) {
    if (EqualsNoCase(e->d_name, name) && (!any || std::strcmp(e->d_name, found->c_str()) < 0)) {
      *found = e->d_name;
      any = true;
    }
  }
  ::closedir(dir);
  return any;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

std::string StripTrailingSeparators(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// What a folder was when its entries were read: a later entry made, removed or renamed in it
// changes its modification time, a folder put in its place changes the inode.
struct FolderStamp {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
};

bool TakeStamp(const std::string& folder, FolderStamp* stamp) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp->folder = folder;
  stamp->device = st.st_dev;
  stamp->inode = st.st_ino;
  stamp->modified = st.st_mtim;
  return true;
}

bool StampStillHolds(const FolderStamp& stamp) {
  FolderStamp now;
  return TakeStamp(stamp.folder, &now) && now.device == stamp.device && now.inode == stamp.inode &&
         now.modified.tv_sec == stamp.modified.tv_sec && now.modified.tv_nsec == stamp.modified.tv_nsec;
}

// The answers of the case-insensitive walk for absolute paths that do not exist as written (a
// missing picture asked for at every repaint, a name written in another case), each kept with
// the stamps of the folders it read and of the deepest folder it reached, and given again only
// while every stamp still holds. A folder changed less than two seconds before it was read is
// not trusted to show a later change in its time (file systems keep coarse times), so such an
// answer is not kept. Bounded: the least recently used answer goes first. Any thread.
class ResolveMemo {
 public:
  static constexpr size_t kMaxEntries = 1024;
  static constexpr time_t kTrustedAgeSeconds = 2;

  bool Find(const std::string& given, std::string* resolved) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_entries.find(given);
    if (it == m_entries.end()) return false;
    for (const FolderStamp& stamp : it->second.stamps) {
      if (!StampStillHolds(stamp)) {
        m_entries.erase(it);
        return false;
      }
    }
    it->second.lastUse = ++m_uses;
    *resolved = it->second.resolved;
    m_hits.fetch_add(1, std::memory_order_relaxed);
    return true;
  }

  void Keep(const std::string& given, const std::string& resolved, std::vector<FolderStamp> stamps) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const FolderStamp& stamp : stamps)
      if (stamp.modified.tv_sec + kTrustedAgeSeconds >= now.tv_sec) return;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_entries.size() >= kMaxEntries && !m_entries.count(given)) {
      auto oldest = m_entries.begin();
      for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
      m_entries.erase(oldest);
    }
    m_entries[given] = Entry{resolved, std::move(stamps), ++m_uses};
  }

  uint64_t Hits() const { return m_hits.load(std::memory_order_relaxed); }

 private:
  struct Entry {
    std::string resolved;
    std::vector<FolderStamp> stamps;
    uint64_t lastUse = 0;
  };
  std::mutex m_lock;
  std::unordered_map<std::string, Entry> m_entries;
  uint64_t m_uses = 0;
  std::atomic<uint64_t> m_hits{0};
};

// Kept to the end of the process: paths are resolved by static destructors too.
ResolveMemo& TheResolveMemo() {
  static ResolveMemo* memo = new ResolveMemo;
  return *memo;
}

}  // namespace

uint64_t ResolvePathMemoHits() { return TheResolveMemo().Hits(); }

std::string ResolvePath(const char* path) {
  if (!path || !*path) return {};
  std::string p;
  p.reserve(std::strlen(path));
  const char* s = path;
  // A drive prefix is dropped: see the header.
  if (((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')) && s[1] == ':') {
    s += 2;
    p = "/";
  }
  for (; *s; ++s) {
    const char c = (*s == '\\') ? '/' : *s;
    if (c == '/' && !p.empty() && p.back() == '/') continue;
    p += c;
  }
  if (p.empty()) return p;
  if (Exists(p)) return p;

  const bool absolute = p[0] == '/';
  // Relative answers depend on the working folder, so only absolute ones are kept.
  bool keep = absolute;
  std::string kept;
  if (keep && TheResolveMemo().Find(p, &kept)) return kept;

  const bool trailing = p.size() > 1 && p.back() == '/';
  std::vector<std::string> parts;
  size_t start = absolute ? 1 : 0;
  while (start < p.size()) {
    size_t slash = p.find('/', start);
    if (slash == std::string::npos) slash = p.size();
    if (slash > start) parts.emplace_back(p, start, slash - start);
    start = slash + 1;
  }

  std::vector<FolderStamp> stamps;
  const auto stampFolder = [&](const std::string& folder) {
    if (!keep || (!stamps.empty() && stamps.back().folder == folder)) return;
    FolderStamp stamp;
    if (TakeStamp(folder, &stamp))
      stamps.push_back(std::move(stamp));
    else
      keep = false;
  };
  std::string out = absolute ? "/" : "";
  std::string deepest;
  bool resolving = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string candidate = out + part;
    if (part == "." || part == "..") keep = false;
    if (resolving && part != "." && part != "..") {
      deepest = out;
      if (!Exists(candidate)) {
        // Stamped before the read, so a change while reading shows at the next look.
        stampFolder(out);
        std::string found;
        if (FindNoCase(out, part, &found)) {
          candidate = out + found;
        } else {
          // Nothing further down can exist: keep the tail as given.
          resolving = false;
        }
      }
    }
    out = candidate;
    if (i + 1 < parts.size()) out += '/';
  }
  if (trailing && (out.empty() || out.back() != '/')) out += '/';
  if (keep && !deepest.empty()) {
    // The deepest folder stands for the exact names above it and for a name in it that may come or go.
    stampFolder(deepest);
    if (keep) TheResolveMemo().Keep(p, out, std::move(stamps));
  }
  return out;
}

std::string InstallDir() {
  if (const char* v = std::getenv("VESK_INSTALL_DIR"); v && *v) return StripTrailingSeparators(v);
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  return ParentFolder(buf);
}

std::string ResourcesDir() { return InstallDir() + "/resources"; }

std::string HomeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return StripTrailingSeparators(h);
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string DataHomeDir() { return StripTrailingSeparators(EnvOr("XDG_DATA_HOME", HomeDir() + "/.local/share")); }
std::string ConfigHomeDir() { return StripTrailingSeparators(EnvOr("XDG_CONFIG_HOME", HomeDir() + "/.config")); }
std::string CacheHomeDir() { return StripTrailingSeparators(EnvOr("XDG_CACHE_HOME", HomeDir() + "/.cache")); }

std::string SpecialFolderPath(int csidl) {
  switch (csidl & ~CSIDL_FLAG_CREATE) {
    case CSIDL_PERSONAL:
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS:
      return DataHomeDir();
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
    case CSIDL_COMMON_DESKTOPDIRECTORY:
      return StripTrailingSeparators(EnvOr("XDG_DESKTOP_DIR", HomeDir() + "/Desktop"));
    case CSIDL_PROFILE:
      return HomeDir();
    case CSIDL_MYPICTURES:
      return HomeDir() + "/Pictures";
    case CSIDL_TEMPLATES:
      return HomeDir() + "/Templates";
    case CSIDL_INTERNET_CACHE:
      return CacheHomeDir();
    case CSIDL_FONTS:
      return DataHomeDir() + "/fonts";
    case CSIDL_PROGRAMS:
    case CSIDL_COMMON_PROGRAMS:
    case CSIDL_COMMON_STARTMENU:
      return DataHomeDir() + "/Programs";
    case CSIDL_STARTUP:
      return DataHomeDir() + "/Startup";
    case CSIDL_FAVORITES:
      return DataHomeDir() + "/Favorites";
    case CSIDL_PROGRAM_FILES:
      return ParentFolder(InstallDir());
    default:
      return {};
  }
}

bool WriteFileAtomically(const char* path, const void* data, size_t size) {
  return WriteFileAtomically(path, data, size, 0);
}

bool WriteFileAtomically(const char* path, const void* data, size_t size, unsigned mode) {
  if (!path || !*path || (!data && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string target = ResolvePath(path);
  std::string temp;
  const int fd = OpenSaveTemporary(target, temp, mode);
  if (fd < 0) {
    SetLastError(Win32ErrorForPath(errno, target));
    return false;
  }
  int err = 0;
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (err) {
    ::close(fd);
    ::unlink(temp.c_str());
  } else {
    err = CommitSaveTemporary(fd, temp, target);
  }
  if (err) {
    SetLastError(Win32ErrorFromErrno(err));
    return false;
  }
  SetLastError(ERROR_SUCCESS);
  return true;
}

bool CreateFolderTree(const char* path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string target = StripTrailingSeparators(ResolvePath(path));
  if (IsFolder(target)) return true;
  std::string built = target[0] == '/' ? "/" : "";
  size_t start = built.size();
  while (start <= target.size()) {
    size_t slash = target.find('/', start);
    if (slash == std::string::npos) slash = target.size();
    if (slash > start) {
      built.append(target, start, slash - start);
      if (::mkdir(built.c_str(), 0777) != 0 && errno != EEXIST) {
        SetLastError(Win32ErrorForPath(errno, built));
        return false;
      }
      if (!IsFolder(built)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
      }
      built += '/';
    }
    start = slash + 1;
  }
  return true;
}

namespace {

bool RemoveTree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) {
    if (::unlink(path.c_str()) == 0) return true;
    SetLastErrorFromErrno(errno);
    return false;
  }
  DIR* dir = ::opendir(path.c_str());
  if (!dir) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  bool ok = true;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  for (const auto& n : names) ok = RemoveTree(path + "/" + n) && ok;
  if (ok && ::rmdir(path.c_str()) != 0) {
    SetLastErrorFromErrno(errno);
    ok = false;
  }
  return ok;
}

bool CopyOneFile(const std::string& from, const std::string& to, bool failIfExists) {
  FileRead status = FileRead::kRead;
  const int in = OpenRegularFileForReading(from, status);
  if (in < 0) {
    SetLastError(Win32ErrorForPath(errno, from));
    return false;
  }
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // Write to a temporary and rename so a failed copy never leaves a half target.
  const std::string folder = ParentFolder(to);
  if (!IsFolder(folder)) {
    ::close(in);
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  std::string temp = folder + "/." + LastComponent(to) + ".copyXXXXXX";
  const int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    ::close(in);
    return false;
  }
  int err = 0;
  if (::fchmod(out, st.st_mode & 07777) != 0) err = errno;
  std::vector<char> buf(1 << 16);
  while (!err) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    ssize_t off = 0;
    while (off < n) {
      const ssize_t w = ::write(out, buf.data() + off, static_cast<size_t>(n - off));
      if (w < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      off += w;
    }
  }
  // A copy keeps the source's last-write time, as on Windows.
  if (!err) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
  }
  ::close(in);
  if (::close(out) != 0 && !err) err = errno;
  if (!err) {
    if (failIfExists) {
      // link() refuses an existing target atomically.
      if (::link(temp.c_str(), to.c_str()) != 0) err = errno;
      ::unlink(temp.c_str());
      if (err == EEXIST) {
        SetLastError(ERROR_FILE_EXISTS);
        return false;
      }
    } else if (::rename(temp.c_str(), to.c_str()) != 0) {
      err = errno;
    }
  }
  if (err) {
    ::unlink(temp.c_str());
    SetLastError(Win32ErrorFromErrno(err));
    return false;
  }
  return true;
}

bool CopyTree(const std::string& from, const std::string& to, bool overwrite) {
  if (::mkdir(to.c_str(), 0777) != 0 && errno != EEXIST) {
    SetLastError(Win32ErrorForPath(errno, to));
    return false;
  }
  DIR* dir = ::opendir(from.c_str());
  if (!dir) {
    SetLastError(Win32ErrorForPath(errno, from));
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  bool ok = true;
  for (const auto& n : names) {
    const std::string src = from + "/" + n;
    const std::string dst = to + "/" + n;
    if (IsFolder(src)) {
      ok = CopyTree(src, dst, overwrite) && ok;
    } else if (overwrite || !Exists(dst)) {
      ok = CopyOneFile(src, dst, false) && ok;
    }
  }
  return ok;
}

}  // namespace

bool RemoveFolderTree(const char* path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string target = StripTrailingSeparators(ResolvePath(path));
  if (target == "/" || target.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return RemoveTree(target);
}

bool CopyFolderTree(const char* from, const char* to, bool overwrite) {
  if (!from || !to || !*from || !*to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string src = StripTrailingSeparators(ResolvePath(from));
  if (!IsFolder(src)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  const std::string dst = StripTrailingSeparators(ResolvePath(to));
  // Copying a folder into itself would never end.
  const std::string absSrc = AbsolutePath(src) + "/";
  if ((AbsolutePath(dst) + "/").rfind(absSrc, 0) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!CreateFolderTree(ParentFolder(dst).c_str())) return false;
  return CopyTree(src, dst, overwrite);
}

namespace {
// The entry's status, or false with the last error set (a null path is an invalid parameter).
bool StatOrFail(const char* path, struct stat& st) {
  const std::string p = ResolvePath(path);
  if (!path || ::stat(p.c_str(), &st) != 0) {
    SetLastError(path ? Win32ErrorForPath(errno, p) : ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}
}  // namespace

bool FileSize(const char* path, ULONGLONG* size) {
  struct stat st;
  if (!StatOrFail(path, st)) return false;
  if (size) *size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  return true;
}

bool GetLastWriteTime(const char* path, FILETIME* time) {
  struct stat st;
  if (!StatOrFail(path, st)) return false;
  if (time) *time = StatTimeToFileTime(st.st_mtim);
  return true;
}

bool SetLastWriteTime(const char* path, const FILETIME& time) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string p = ResolvePath(path);
  const int64_t ns = FileTimeToUnixNs(time);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(ns / 1000000000LL);
  times[1].tv_nsec = static_cast<long>(ns % 1000000000LL);
  if (times[1].tv_nsec < 0) {
    times[1].tv_nsec += 1000000000L;
    times[1].tv_sec -= 1;
  }
  if (::utimensat(AT_FDCWD, p.c_str(), times, 0) != 0) {
    SetLastError(Win32ErrorForPath(errno, p));
    return false;
  }
  return true;
}

FILETIME UnixNsToFileTime(int64_t unixNs) {
  // Floor division so times before 1970 round down as the 100-ns count does.
  int64_t ticks = unixNs / 100;
  if (unixNs % 100 < 0) --ticks;
  const uint64_t v = static_cast<uint64_t>(ticks + kFileTimeAtUnixEpoch);
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
  return ft;
}

int64_t FileTimeToUnixNs(const FILETIME& time) {
  const uint64_t v = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (static_cast<int64_t>(v) - kFileTimeAtUnixEpoch) * 100;
}

DWORD Win32ErrorFromErrno(int e) {
  switch (e) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP: return ERROR_INVALID_NAME;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EAGAIN: return ERROR_LOCK_VIOLATION;
    case EIO: return ERROR_WRITE_FAULT;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    default: return ERROR_INVALID_PARAMETER;
  }
}

void SetLastErrorFromErrno(int errnoValue) { SetLastError(Win32ErrorFromErrno(errnoValue)); }

FILETIME StatTimeToFileTime(const struct timespec& ts) {
  return UnixNsToFileTime(static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
}

DWORD AttributesFromStat(const struct stat& st, const std::string& name) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) a |= FILE_ATTRIBUTE_DEVICE;
  if (S_ISREG(st.st_mode)) a |= FILE_ATTRIBUTE_ARCHIVE;
  return a ? a : FILE_ATTRIBUTE_NORMAL;
}

std::string LastComponent(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  const size_t slash = p.rfind('/');
  if (p == "/") return {};
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string ParentFolder(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return path;
  std::string cwd = buf;
  if (path.empty() || path == ".") return cwd;
  std::string rel = path;
  if (rel.rfind("./", 0) == 0) rel.erase(0, 2);
  return cwd == "/" ? "/" + rel : cwd + "/" + rel;
}

DWORD Win32ErrorForPath(int errnoValue, const std::string& resolvedPath) {
  if (errnoValue == ENOENT && !IsFolder(ParentFolder(resolvedPath))) return ERROR_PATH_NOT_FOUND;
  return Win32ErrorFromErrno(errnoValue);
}

}  // namespace Platform

using Platform::ResolvePath;

namespace {

template <typename F>
BOOL WithPath(LPCSTR path, F f) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return f(ResolvePath(path)) ? TRUE : FALSE;
}

DWORD CopyPathOut(const std::string& s, LPSTR buffer, DWORD size) {
  // Windows: the length without terminator when it fits, else the size needed with it.
  if (!buffer || size < s.size() + 1) return static_cast<DWORD>(s.size() + 1);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<DWORD>(s.size());
}

}  // namespace

BOOL CreateDirectory(LPCSTR path, void*) {
  return WithPath(path, [](const std::string& p) {
    if (::mkdir(p.c_str(), 0777) == 0) return true;
    SetLastError(Platform::Win32ErrorForPath(errno, p));
    return false;
  });
}

int SHCreateDirectoryEx(HWND, LPCSTR path, const void*) {
  if (!path || !*path) return static_cast<int>(ERROR_BAD_PATHNAME);
  const std::string p = ResolvePath(path);
  struct stat st;
  if (::stat(p.c_str(), &st) == 0) {
    const DWORD e = S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    SetLastError(e);
    return static_cast<int>(e);
  }
  if (!Platform::CreateFolderTree(path)) return static_cast<int>(GetLastError());
  SetLastError(ERROR_SUCCESS);
  return static_cast<int>(ERROR_SUCCESS);
}

int SHCreateDirectory(HWND owner, LPCSTR path) { return SHCreateDirectoryEx(owner, path, nullptr); }

BOOL RemoveDirectory(LPCSTR path) {
  return WithPath(path, [](const std::string& p) {
    if (::rmdir(p.c_str()) == 0) return true;
    SetLastError(Platform::Win32ErrorForPath(errno, p));
    return false;
  });
}

BOOL DeleteFile(LPCSTR path) {
  return WithPath(path, [](const std::string& p) {
    struct stat st;
    if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    if (::unlink(p.c_str()) == 0) return true;
    SetLastError(Platform::Win32ErrorForPath(errno, p));
    return false;
  });
}

BOOL CopyFile(LPCSTR existing, LPCSTR target, BOOL failIfExists) {
  if (!existing || !target || !*existing || !*target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Platform::CopyOneFile(ResolvePath(existing), ResolvePath(target), failIfExists != 0) ? TRUE : FALSE;
}

BOOL MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags) {
  if (!existing || !target || !*existing || !*target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string from = ResolvePath(existing);
  std::string to = ResolvePath(target);
  struct stat src;
  if (::lstat(from.c_str(), &src) != 0) {
    SetLastError(Platform::Win32ErrorForPath(errno, from));
    return FALSE;
  }
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  struct stat dst;
  const bool targetExists = ::lstat(to.c_str(), &dst) == 0;
  // Moving onto itself (the same entry, perhaps by another case of its name) is no clash.
  const bool same = targetExists && src.st_dev == dst.st_dev && src.st_ino == dst.st_ino;
  if (same) {
    // The target resolved to the source itself: a change of case only. Keep the new name as given.
    std::string given = target;
    std::replace(given.begin(), given.end(), '\\', '/');
    to = Platform::ParentFolder(to) + "/" + Platform::LastComponent(given);
  }
  if (targetExists && !same) {
    if (!replace) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (S_ISDIR(dst.st_mode)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
  if (errno == EXDEV && !S_ISDIR(src.st_mode)) {
    // Another file system: Windows copies a file there (it always may for MoveFile).
    if (!Platform::CopyOneFile(from, to, !replace)) return FALSE;
    if (::unlink(from.c_str()) != 0) {
      Platform::SetLastErrorFromErrno(errno);
      return FALSE;
    }
    return TRUE;
  }
  SetLastError(Platform::Win32ErrorForPath(errno, to));
  return FALSE;
}

BOOL MoveFile(LPCSTR existing, LPCSTR target) { return MoveFileEx(existing, target, MOVEFILE_COPY_ALLOWED); }

DWORD GetFileAttributes(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string p = ResolvePath(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) {
    SetLastError(Platform::Win32ErrorForPath(errno, p));
    return INVALID_FILE_ATTRIBUTES;
  }
  return Platform::AttributesFromStat(st, Platform::LastComponent(p));
}

BOOL SetFileAttributes(LPCSTR path, DWORD attributes) {
  return WithPath(path, [attributes](const std::string& p) {
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) {
      SetLastError(Platform::Win32ErrorForPath(errno, p));
      return false;
    }
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
      mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    } else if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      mode |= S_IWUSR;
    }
    if (::chmod(p.c_str(), mode) == 0) return true;
    Platform::SetLastErrorFromErrno(errno);
    return false;
  });
}

BOOL PathFileExists(LPCSTR path) {
  if (!path || !*path) return FALSE;
  struct stat st;
  return ::stat(ResolvePath(path).c_str(), &st) == 0 ? TRUE : FALSE;
}

BOOL PathIsDirectory(LPCSTR path) {
  if (!path || !*path) return FALSE;
  struct stat st;
  return (::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? TRUE : FALSE;
}

DWORD GetModuleFileName(HMODULE, LPSTR buffer, DWORD size) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) {
    Platform::SetLastErrorFromErrno(errno);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const DWORD len = static_cast<DWORD>(n);
  if (len + 1 > size) {
    // Windows cuts the name, terminates it and returns the size.
    std::memcpy(buffer, buf, size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, buf, len);
  buffer[len] = '\0';
  SetLastError(ERROR_SUCCESS);
  return len;
}

DWORD GetTempPath(DWORD size, LPSTR buffer) {
  const char* env = std::getenv("TMPDIR");
  std::string t = (env && *env) ? env : "/tmp";
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  if (t != "/") t += '/';
  return CopyPathOut(t, buffer, size);
}

UINT GetTempFileName(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer) {
  if (!path || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = ResolvePath(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string pre = std::string(prefix ? prefix : "").substr(0, 3);
  auto nameFor = [&](UINT n) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", n & 0xFFFFu);
    return folder + "/" + pre + hex + ".tmp";
  };
  if (unique != 0) {
    const std::string name = nameFor(unique);
    std::snprintf(buffer, MAX_PATH, "%s", name.c_str());
    return unique & 0xFFFFu;
  }
  UINT start = static_cast<UINT>(Platform::NowUnixMs() ^ ::getpid()) & 0xFFFFu;
  for (UINT i = 0; i < 0x10000u; ++i) {
    const UINT n = ((start + i) & 0xFFFFu) ? ((start + i) & 0xFFFFu) : 1u;
    const std::string name = nameFor(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      std::snprintf(buffer, MAX_PATH, "%s", name.c_str());
      return n;
    }
    if (errno != EEXIST) {
      SetLastError(Platform::Win32ErrorForPath(errno, name));
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) {
    Platform::SetLastErrorFromErrno(errno);
    return 0;
  }
  return CopyPathOut(buf, buffer, size);
}

BOOL SetCurrentDirectory(LPCSTR path) {
  return WithPath(path, [](const std::string& p) {
    if (::chdir(p.c_str()) == 0) return true;
    SetLastError(Platform::Win32ErrorForPath(errno, p));
    return false;
  });
}

BOOL SHGetSpecialFolderPath(HWND, LPSTR path, int csidl, BOOL create) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string folder = Platform::SpecialFolderPath(csidl);
  if (folder.empty() || folder.size() >= MAX_PATH) {
    SetLastError(folder.empty() ? ERROR_NOT_SUPPORTED : ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  if ((create || (csidl & CSIDL_FLAG_CREATE)) && !Platform::CreateFolderTree(folder.c_str())) return FALSE;
  std::memcpy(path, folder.c_str(), folder.size() + 1);
  return TRUE;
}

HRESULT SHGetFolderPath(HWND owner, int csidl, HANDLE, DWORD, LPSTR path) {
  if (!path) return E_INVALIDARG;
  if (SHGetSpecialFolderPath(owner, path, csidl, FALSE)) return S_OK;
  return GetLastError() == ERROR_NOT_SUPPORTED ? E_INVALIDARG : E_FAIL;
}

struct ITEMIDLIST {
  char path[MAX_PATH];
};

HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* list) {
  if (!list) return E_INVALIDARG;
  *list = nullptr;
  auto* item = static_cast<ITEMIDLIST*>(std::calloc(1, sizeof(ITEMIDLIST)));
  if (!item) return E_OUTOFMEMORY;
  if (!SHGetSpecialFolderPath(owner, item->path, csidl, FALSE)) {
    std::free(item);
    return E_FAIL;
  }
  *list = item;
  return S_OK;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path) {
  if (!list || !path) return FALSE;
  std::memcpy(path, list->path, std::strlen(list->path) + 1);
  return TRUE;
}

void ILFree(LPITEMIDLIST list) { std::free(list); }
