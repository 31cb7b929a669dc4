#include "PackageArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/RarArchive.h"

namespace KorvixMagr {

namespace {

std::vector<std::string> SplitPackagePath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/'))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Creates root/parts[0]/.../parts[count-1] as real folders; an existing component must be a
// folder, not a link to one.
bool MakePackageFolders(const std::string& root, const std::vector<std::string>& parts, size_t count) {
  std::string path = root;
  for (size_t i = 0; i < count; ++i) {
    path += "/" + parts[i];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return false;
      continue;
    }
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Two entries that cannot both be written: a file and anything below it, a file and a folder of
// one name, one file twice. Found before anything is written; the first clash in `reason`.
bool FindEntryClash(const std::vector<std::pair<std::string, bool>>& entries, std::string& reason) {
  std::map<std::string, bool> kinds;  // joined path -> is a folder
  for (const auto& [path, folder] : entries) {
    std::string joined;
    for (const std::string& part : SplitPackagePath(path)) joined += (joined.empty() ? "" : "/") + part;
    const auto [at, added] = kinds.emplace(joined, folder);
    if (!added && (!at->second || !folder)) {
      reason = "entries clash: " + joined + " comes twice";
      return true;
    }
  }
  for (const auto& [joined, folder] : kinds) {
    for (size_t slash = joined.find('/'); slash != std::string::npos; slash = joined.find('/', slash + 1)) {
      const auto parent = kinds.find(joined.substr(0, slash));
      if (parent != kinds.end() && !parent->second) {
        reason = "entries clash: " + joined + " lies below the file " + parent->first;
        return true;
      }
    }
  }
  return false;
}

// An entry whose folders stand on the disk as something else (a file or a link) cannot be
// written; the first one in `reason`.
bool FindTargetClash(const std::vector<std::pair<std::string, bool>>& entries, const std::string& base,
                     std::string& reason) {
  for (const auto& [path, folder] : entries) {
    const std::vector<std::string> parts = SplitPackagePath(path);
    std::string at = base;
    const size_t folders = folder ? parts.size() : parts.size() - 1;
    for (size_t i = 0; i < folders; ++i) {
      at += "/" + parts[i];
      struct stat info {};
      if (::lstat(at.c_str(), &info) != 0) break;
      if (!S_ISDIR(info.st_mode)) {
        reason = "a file stands where the package needs a folder: " + at;
        return true;
      }
    }
  }
  return false;
}

EUnpackResult TestEntries(const std::string& archive, std::string& reason, int* fileCount, uint64_t* byteCount,
                          std::vector<std::pair<std::string, bool>>* list);

}  // namespace

bool IsPlainEntryPath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  const std::vector<std::string> parts = SplitPackagePath(path);
  if (parts.empty()) return false;
  for (const std::string& part : parts)
    if (part == "." || part == "..") return false;
  return true;
}

EUnpackResult TestPackageArchive(const std::string& archive, std::string& reason, int* fileCount,
                                 uint64_t* byteCount) {
  return TestEntries(archive, reason, fileCount, byteCount, nullptr);
}

namespace {

// False with the reader's reason when the package cannot be opened.
bool OpenPackage(Platform::RarArchiveReader& reader, const std::string& archive, std::string& reason) {
  if (reader.Open(archive)) return true;
  reason = reader.Error();
  return false;
}

EUnpackResult TestEntries(const std::string& archive, std::string& reason, int* fileCount, uint64_t* byteCount,
                          std::vector<std::pair<std::string, bool>>* list) {
  std::vector<std::pair<std::string, bool>> entries;
  Platform::RarArchiveReader reader;
  if (!OpenPackage(reader, archive, reason)) return EUnpackResult::Failed;
  int files = 0;
  uint64_t bytes = 0;
  Platform::RarEntry entry;
  int next;
  while ((next = reader.Next(entry)) == 1) {
    if (entry.path.empty()) {
      // The archive reader gives no name for an entry that repeats a folder's: named by its place.
      reason = "entry " + std::to_string(entries.size() + 1) +
               (entries.empty() ? std::string() : " (after " + entries.back().first + ")") + " has no name";
      return EUnpackResult::Refused;
    }
    if (!IsPlainEntryPath(entry.path)) {
      reason = "entry outside the package folder: " + entry.path;
      return EUnpackResult::Refused;
    }
    if (entry.kind != Platform::RarEntry::File && entry.kind != Platform::RarEntry::Folder) {
      reason = "entry is not a file or folder: " + entry.path;
      return EUnpackResult::Refused;
    }
    if (!reader.ReadData([](const void*, size_t) { return true; })) {
      reason = entry.path + ": " + reader.Error();
      return EUnpackResult::Refused;
    }
    if (entry.kind == Platform::RarEntry::File) {
      ++files;
      bytes += entry.size;
    }
    entries.emplace_back(entry.path, entry.kind == Platform::RarEntry::Folder);
  }
  if (next < 0) {
    reason = reader.Error();
    return EUnpackResult::Refused;
  }
  if (FindEntryClash(entries, reason)) return EUnpackResult::Refused;
  if (fileCount) *fileCount = files;
  if (byteCount) *byteCount = bytes;
  if (list) *list = std::move(entries);
  return EUnpackResult::Done;
}

}  // namespace

EUnpackResult UnpackPackageArchive(const std::string& archive, const std::string& root, std::string& reason,
                                   const UnpackProgressFn& progress) {
  int fileCount = 0;
  uint64_t byteCount = 0;
  std::vector<std::pair<std::string, bool>> entries;
  const EUnpackResult tested = TestEntries(archive, reason, &fileCount, &byteCount, &entries);
  if (tested != EUnpackResult::Done) return tested;
  std::string base = root;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (FindTargetClash(entries, base, reason)) return EUnpackResult::Refused;

  Platform::RarArchiveReader reader;
  if (!OpenPackage(reader, archive, reason)) return EUnpackResult::Failed;
  int filesDone = 0;
  uint64_t bytesDone = 0;
  bool failed = false;
  // Entries left unwritten because something that is no file stands in their place.
  std::string notWritten;
  Platform::RarEntry entry;
  int next;
  while ((next = reader.Next(entry)) == 1) {
    const std::vector<std::string> parts = SplitPackagePath(entry.path);
    if (entry.kind == Platform::RarEntry::Folder) {
      if (!MakePackageFolders(base, parts, parts.size())) failed = true;
      reader.ReadData([](const void*, size_t) { return true; });
      continue;
    }
    const std::string target = base + "/" + entry.path;
    struct stat existing {};
    const bool present = ::lstat(target.c_str(), &existing) == 0;
    if (present || !MakePackageFolders(base, parts, parts.size() - 1)) {
      if (!present) failed = true;
      // A file of the user's is kept by design; a folder or a link (even one to nowhere) is no
      // copy of the entry, so the entry is missing.
      if (present && !S_ISREG(existing.st_mode)) {
        failed = true;
        notWritten += std::string(notWritten.empty() ? "" : "; ") + entry.path +
                      (S_ISDIR(existing.st_mode)   ? " (a folder stands there)"
                       : S_ISLNK(existing.st_mode) ? " (a link stands there)"
                                                   : " (no file stands there)");
      }
      reader.ReadData([](const void*, size_t) { return true; });
    } else {
      // Written beside the target and linked into place, which never replaces a file that
      // appeared meanwhile; a half-written file is never seen under the entry's name.
      const std::string temporary = target + ".korvixmagr-part";
      const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      bool written = fd >= 0 && reader.ReadData([fd](const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
          const ssize_t n = ::write(fd, p, size);
          if (n <= 0) return false;
          p += n;
          size -= static_cast<size_t>(n);
        }
        return true;
      });
      if (fd >= 0) {
        if (::fsync(fd) != 0) written = false;
        ::close(fd);
      }
      if (fd < 0) reader.ReadData([](const void*, size_t) { return true; });
      if (!written || ::link(temporary.c_str(), target.c_str()) != 0) failed = true;
      if (fd >= 0) ::unlink(temporary.c_str());
    }
    ++filesDone;
    bytesDone += entry.size;
    if (progress) progress(filesDone, fileCount, bytesDone, byteCount);
  }
  if (next < 0) {
    reason = reader.Error();
    return EUnpackResult::Failed;
  }
  if (!notWritten.empty()) {
    reason = "not written: " + notWritten;
  } else if (failed) {
    reason = "some entries could not be written";
  }
  return failed ? EUnpackResult::Failed : EUnpackResult::Done;
}

}  // namespace KorvixMagr
