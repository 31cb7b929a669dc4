#include "ZipFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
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

// Writes the current entry to `path` through a temporary beside it.
bool ExtractCurrentFile(unzFile uf, const std::string& path) {
  if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
  std::string temp = MakeTempBeside(path);
  std::FILE* out = temp.empty() ? nullptr : std::fopen(temp.c_str(), "wb");
  bool ok = out != nullptr;
  char chunk[kExtractChunk];
  while (ok) {
    int got = unzReadCurrentFile(uf, chunk, sizeof(chunk));
    if (got < 0) ok = false;
    if (got <= 0) break;
    if (std::fwrite(chunk, 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) ok = false;
  }
  // The checksum is tested when the entry is closed: a corrupt entry fails here.
  if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;
  if (out) {
    if (std::fflush(out) != 0 || fsync(fileno(out)) != 0) ok = false;
    if (std::fclose(out) != 0) ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok && !temp.empty()) std::remove(temp.c_str());
  return ok;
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

BOOL ExtractZIPFromDir(const CString& archivePath, const CString& targetFolder) {
  std::string archive = Platform::ResolvePath(archivePath.GetString());
  std::unique_ptr<void, UnzipCloser> uf(unzOpen(archive.c_str()));
  if (!uf) return IsEmptyArchive(archive) ? TRUE : FALSE;
  unz_global_info global{};
  if (unzGetGlobalInfo(uf.get(), &global) != UNZ_OK) return FALSE;
  if (global.number_entry == 0) return TRUE;
  std::string root = Platform::ResolvePath(targetFolder.GetString());
  while (!root.empty() && root.back() == '/') root.pop_back();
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
    bool folder = (info.external_fa & kFolderAttribute) != 0 || entry.back() == '/';
    while (!entry.empty() && entry.back() == '/') entry.pop_back();
    if (entry.empty()) return FALSE;
    std::string path = root + "/" + entry;
    if (folder) {
      Platform::CreateFolderTree(path.c_str());
    } else {
      size_t slash = path.rfind('/');
      if (slash > root.size()) Platform::CreateFolderTree(path.substr(0, slash).c_str());
      if (!ExtractCurrentFile(uf.get(), path)) return FALSE;
    }
    if (i + 1 < global.number_entry && unzGoToNextFile(uf.get()) != UNZ_OK) return FALSE;
  }
  return TRUE;
}

}  // namespace VeskUtility
