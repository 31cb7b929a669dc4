#include "ZipFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileFind.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace VeskUtility {

namespace {

constexpr uLong kFolderAttribute = 0x10;
constexpr size_t kReadChunk = 102400;
constexpr size_t kExtractChunk = 4096;

// Names at the top of the folder left out of a partial archive (market databases, logs).
const char* const kLeftOut[] = {"Commodity.sdb", "Group.sdb", "Korvix.log", "Korvix_bk.log", "LOG"};

bool IsLeftOut(const CString& name) {
  for (const char* n : kLeftOut) {
    if (name.CompareNoCase(n) == 0) return true;
  }
  return false;
}

// A unique name beside `path` for writing before the rename; empty when none can be made.
std::string MakeTempBeside(const std::string& path) {
  std::string pattern = path + ".partial-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = mkstemp(buffer.data());
  if (fd < 0) return {};
  close(fd);
  return std::string(buffer.data());
}

void AddFolderEntry(zipFile zf, const CString& name) {
  zip_fileinfo info{};
  info.external_fa = kFolderAttribute;
  CString entry = name + "/";
  if (zipOpenNewFileInZip4(zf, entry, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0x800) == ZIP_OK) {
    zipCloseFileInZip(zf);
  }
}

void AddFileEntry(zipFile zf, const CString& name, const CString& path, const CTime& written) {
  zip_fileinfo info{};
  std::tm local{};
  if (written.GetLocalTm(&local)) {
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  }
  // Names are UTF-8: say so (general purpose flag bit 11) so other readers show them right.
  if (zipOpenNewFileInZip4(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0x800) != ZIP_OK) {
    return;
  }
  std::FILE* file = std::fopen(Platform::ResolvePath(path.GetString()).c_str(), "rb");
  if (!file) {
    CString text;
    text.Format(" 無法建立檔案 %s !", path.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    zipCloseFileInZip(zf);
    return;
  }
  std::unique_ptr<char[]> chunk(new char[kReadChunk]);
  for (;;) {
    size_t got = std::fread(chunk.get(), 1, kReadChunk, file);
    if (got > 0) zipWriteInFileInZip(zf, chunk.get(), static_cast<unsigned>(got));
    if (got < kReadChunk) break;
  }
  std::fclose(file);
  zipCloseFileInZip(zf);
}

bool IsSymbolicLink(const CString& path) {
  struct stat st{};
  return lstat(Platform::ResolvePath(path.GetString()).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// skip: the archive being written, which may lie inside the folder (reading it while it grows
// would never end).
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};

FileIdentity IdentityOf(const std::string& resolvedPath) {
  struct stat st{};
  if (stat(resolvedPath.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

void Walk(zipFile zf, const CString& folder, const CString& prefix, int includeAll, const FileIdentity& skip) {
  CFileFind finder;
  BOOL more = finder.FindFile(folder + "\\*.*");
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots()) continue;
    CString fileName = finder.GetFileName();
    if (prefix.IsEmpty() && !includeAll && IsLeftOut(fileName)) continue;
    if (!finder.IsDirectory() && IdentityOf(Platform::ResolvePath(finder.GetFilePath().GetString())) == skip) continue;
    CString name = prefix.IsEmpty() ? fileName : prefix + "\\" + fileName;
    if (finder.IsDirectory()) {
      AddFolderEntry(zf, name);
      // A link to a folder is kept as an empty folder: following it could loop for ever.
      if (!IsSymbolicLink(finder.GetFilePath())) Walk(zf, finder.GetFilePath(), name, includeAll, skip);
    } else {
      CTime written;
      finder.GetLastWriteTime(written);
      AddFileEntry(zf, name, finder.GetFilePath(), written);
    }
  }
}

// True when the entry name stays below the folder it is unpacked into.
bool IsSafeEntryName(std::string_view name) {
  // The system ends a name at its first NUL: "..<NUL>x" is ".." to it, whatever was checked here.
  if (name.find('\0') != std::string_view::npos) return false;
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == ".." || part.find(':') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

// An archive of no entries is only its end record, which the unzip helpers refuse to open.
bool IsEmptyArchive(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[22];
  size_t got = std::fread(head, 1, sizeof(head), f);
  std::fclose(f);
  return got == sizeof(head) && head[0] == 'P' && head[1] == 'K' && head[2] == 5 && head[3] == 6 && head[8] == 0 &&
         head[9] == 0 && head[10] == 0 && head[11] == 0;
}

struct UnzipCloser {
  void operator()(void* uf) const { unzClose(uf); }
};

std::mutex g_zipLimitsLock;
ZipExtractLimits g_zipLimits;

// Below this many bytes an entry or an archive is never judged by its ratio: small, very
// repetitive settings files compress far.
constexpr ULONGLONG kRatioFloorBytes = 1024 * 1024;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
  }
  return true;
}

// The entry of the folder `dir` that `name` stands for under the layer's path rule: the exact
// name when it exists, else the first (in byte order) that differs only in case, else `name`.
std::string MatchEntryName(int dir, const std::string& name) {
  struct stat st;
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
  const int copy = dup(dir);
  DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!listing) {
    if (copy >= 0) close(copy);
    return name;
  }
  std::string best;
  while (const struct dirent* e = readdir(listing)) {
    if (EqualsIgnoringAsciiCase(e->d_name, name) && (best.empty() || std::string_view(e->d_name) < best)) best = e->d_name;
  }
  closedir(listing);
  return best.empty() ? name : best;
}

// Opens (creating when missing) the folder `name` inside `dir` without following a link: a link
// in the target folder must not carry an entry outside it. -1 when it is a link or not a folder.
int OpenFolderNoFollow(int dir, const std::string& wanted) {
  const std::string name = MatchEntryName(dir, wanted);
  int fd = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    if (mkdirat(dir, name.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    fd = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  return fd;
}

// Walks `folders` below `root` component by component; the descriptor of the last one, or -1.
int OpenEntryFolder(int root, const std::vector<std::string>& folders) {
  int dir = dup(root);
  for (const std::string& part : folders) {
    if (dir < 0) return -1;
    const int next = OpenFolderNoFollow(dir, part);
    close(dir);
    dir = next;
  }
  return dir;
}

struct ExtractBudget {
  ZipExtractLimits limits;
  ULONGLONG archiveBytes = 0;
  ULONGLONG written = 0;  // by every entry so far
  bool WithinRatio(ULONGLONG produced, ULONGLONG packed) const {
    return produced <= kRatioFloorBytes || produced / std::max<ULONGLONG>(packed, 1) < limits.maxRatio;
  }
};

// Writes the current entry as `name` in the folder `dir` through a temporary beside it, within
// the budget. An existing link of that name is refused, never written through or replaced.
bool ExtractCurrentFile(unzFile uf, int dir, const std::string& wanted, const unz_file_info& info, ExtractBudget& budget) {
  const std::string name = MatchEntryName(dir, wanted);
  struct stat st;
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)))
    return false;
  // What the entry says of itself is checked first; what it really produces is counted below.
  const ULONGLONG stated = info.uncompressed_size, packed = info.compressed_size;
  if (stated > budget.limits.maxEntryBytes || stated > budget.limits.maxTotalBytes - std::min(budget.written, budget.limits.maxTotalBytes) ||
      !budget.WithinRatio(stated, packed))
    return false;
  if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
  std::string temp;
  int out = -1;
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".partial-%06x", static_cast<unsigned>(random()) & 0xFFFFFF);
    temp = "." + name + suffix;
    out = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0 && errno != EEXIST) break;
  }
  bool ok = out >= 0;
  ULONGLONG produced = 0;
  char chunk[kExtractChunk];
  while (ok) {
    int got = unzReadCurrentFile(uf, chunk, sizeof(chunk));
    if (got < 0) ok = false;
    if (got <= 0) break;
    produced += static_cast<ULONGLONG>(got);
    budget.written += static_cast<ULONGLONG>(got);
    if (produced > stated || produced > budget.limits.maxEntryBytes || budget.written > budget.limits.maxTotalBytes ||
        !budget.WithinRatio(produced, packed) || !budget.WithinRatio(budget.written, budget.archiveBytes)) {
      ok = false;
      break;
    }
    for (int done = 0; ok && done < got;) {
      const ssize_t n = write(out, chunk + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false;
      else done += static_cast<int>(n);
    }
  }
  // The checksum is tested when the entry is closed: a corrupt entry fails here.
  if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;
  if (out >= 0) {
    if (fsync(out) != 0) ok = false;
    if (close(out) != 0) ok = false;
  }
  if (ok && renameat(dir, temp.c_str(), dir, name.c_str()) != 0) ok = false;
  if (!ok && out >= 0) unlinkat(dir, temp.c_str(), 0);
  return ok;
}

std::vector<std::string> SplitFolders(const std::string& entry) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < entry.size()) {
    size_t end = entry.find('/', start);
    if (end == std::string::npos) end = entry.size();
    if (end > start && entry.compare(start, end - start, ".") != 0) parts.push_back(entry.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

BOOL CreateZipFromDir(const CString& folder, const CString& archivePath, int includeAll) {
  std::string target = Platform::ResolvePath(archivePath.GetString());
  std::string temp = MakeTempBeside(target);
  zipFile zf = temp.empty() ? nullptr : zipOpen(temp.c_str(), APPEND_STATUS_CREATE);
  if (!zf) {
    if (!temp.empty()) std::remove(temp.c_str());
    AfxMessageBox("無法建立zip檔!");
    return FALSE;
  }
  Walk(zf, folder, CString(), includeAll, IdentityOf(temp));
  if (zipClose(zf, nullptr) != ZIP_OK || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    AfxMessageBox("無法建立zip檔!");
    return FALSE;
  }
  return TRUE;
}

void SetZipExtractLimits(const ZipExtractLimits& limits) {
  std::lock_guard<std::mutex> lock(g_zipLimitsLock);
  g_zipLimits = limits;
}

ZipExtractLimits GetZipExtractLimits() {
  std::lock_guard<std::mutex> lock(g_zipLimitsLock);
  return g_zipLimits;
}

BOOL ExtractZIPFromDir(const CString& archivePath, const CString& targetFolder) {
  std::string archive = Platform::ResolvePath(archivePath.GetString());
  std::unique_ptr<void, UnzipCloser> uf(unzOpen(archive.c_str()));
  if (!uf) return IsEmptyArchive(archive) ? TRUE : FALSE;
  unz_global_info global{};
  if (unzGetGlobalInfo(uf.get(), &global) != UNZ_OK) return FALSE;
  if (global.number_entry == 0) return TRUE;
  ExtractBudget budget;
  budget.limits = GetZipExtractLimits();
  struct stat archiveStat;
  if (stat(archive.c_str(), &archiveStat) != 0) return FALSE;
  budget.archiveBytes = static_cast<ULONGLONG>(archiveStat.st_size);
  // The target folder itself is the caller's choice; below it nothing is followed.
  const std::string root = Platform::ResolvePath(targetFolder.GetString());
  Platform::CreateFolderTree(root.c_str());
  const int rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0) return FALSE;
  struct FdCloser {
    int fd;
    ~FdCloser() { close(fd); }
  } rootCloser{rootFd};
  if (unzGoToFirstFile(uf.get()) != UNZ_OK) return FALSE;
  for (uLong i = 0; i < global.number_entry; ++i) {
    unz_file_info info{};
    char name[1024];
    if (unzGetCurrentFileInfo(uf.get(), &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) return FALSE;
    if (info.size_filename >= sizeof(name)) return FALSE;
    std::string entry(name, info.size_filename);
    if (!IsSafeEntryName(entry)) return FALSE;
    for (char& c : entry) {
      if (c == '\\') c = '/';
    }
    // Exactly the folder attribute, as this program writes folders, or a trailing slash, as other
    // tools do; the folder bit among other bits is a file with its data.
    const bool folder = info.external_fa == kFolderAttribute || entry.back() == '/';
    std::vector<std::string> parts = SplitFolders(entry);
    if (parts.empty()) return FALSE;
    if (folder) {
      const int fd = OpenEntryFolder(rootFd, parts);
      if (fd < 0) return FALSE;
      close(fd);
    } else {
      const std::string file = parts.back();
      parts.pop_back();
      const int dir = OpenEntryFolder(rootFd, parts);
      if (dir < 0) return FALSE;
      const bool written = ExtractCurrentFile(uf.get(), dir, file, info, budget);
      close(dir);
      if (!written) return FALSE;
    }
    if (i + 1 < global.number_entry && unzGoToNextFile(uf.get()) != UNZ_OK) return FALSE;
  }
  return TRUE;
}

}  // namespace VeskUtility
