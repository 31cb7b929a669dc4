#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "FileStat.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

namespace Platform {

namespace {

constexpr char kSaveTemporaryMark[] = ".tmp";
constexpr size_t kSaveTemporaryRandom = 6;  // mkostemp's XXXXXX

// Removes what earlier saves of `target` left when they were killed before the rename. Only our
// own name pattern, only plain files of this user, only ones nobody has written to for a while
// (a save running in another process right now keeps its temporary fresh).
void RemoveStaleSaveTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = "." + name + kSaveTemporaryMark;
  const uid_t me = ::geteuid();
  // File times are the real clock's, so the age is too (not the layer's replaceable clock).
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  while (const struct dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + kSaveTemporaryRandom || entryName.compare(0, prefix.size(), prefix) != 0)
      continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me || now.tv_sec - st.st_mtim.tv_sec < kStaleSaveSeconds) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

int OpenSaveTemporary(const std::string& target, std::string& temporary, unsigned mode) {
  const std::string folder = ParentFolder(target);
  const std::string name = LastComponent(target);
  RemoveStaleSaveTemporaries(folder, name);
  temporary = folder + "/." + name + kSaveTemporaryMark + std::string(kSaveTemporaryRandom, 'X');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  mode_t bits;
  struct stat old;
  if (mode != 0) {
    bits = static_cast<mode_t>(mode) & 07777;
  } else if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // Only a file's own mode is kept: a device or pipe in its place (or a link to one) gives none.
    bits = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bits = 0644 & ~mask;
  }
  if (::fchmod(fd, bits) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    errno = err;
    return -1;
  }
  return fd;
}

int CommitSaveTemporary(int fd, const std::string& temporary, const std::string& target) {
  int err = 0;
  if (::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err && errno != EINTR) err = errno;
  if (!err && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(temporary.c_str());
    return err;
  }
  // Make the rename itself durable.
  const int dirFd = ::open(ParentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return 0;
}

}  // namespace Platform

// ---- CAtomicSaveFile

CAtomicSaveFile::CAtomicSaveFile(unsigned mode) : m_mode(mode), m_uncaught(std::uncaught_exceptions()) {}

CAtomicSaveFile::CAtomicSaveFile(const char* fileName, UINT openFlags, unsigned mode) : CAtomicSaveFile(mode) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CAtomicSaveFile::~CAtomicSaveFile() {
  if (m_fd < 0) return;
  // Leaving by an exception means the contents are not whole: the target stays as it was.
  if (std::uncaught_exceptions() > m_uncaught) {
    Abort();
    return;
  }
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

BOOL CAtomicSaveFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  auto fail = [&](DWORD code, const char* name) { return Platform::FailOpen(error, code, name); };
  if (m_fd >= 0) return fail(ERROR_INVALID_PARAMETER, fileName);
  if (!fileName || !*fileName) return fail(ERROR_INVALID_NAME, fileName);
  // Only a whole new content can be put in place at once.
  if ((openFlags & 3) == modeRead || !(openFlags & modeCreate) || (openFlags & modeNoTruncate))
    return fail(ERROR_INVALID_PARAMETER, fileName);
  const std::string target = Platform::ResolvePath(fileName);
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED, fileName);
  std::string temporary;
  const int fd = Platform::OpenSaveTemporary(target, temporary, m_mode);
  if (fd < 0) return fail(Platform::Win32ErrorForPath(errno, target), fileName);
  SetDescriptor(fd);
  m_bCloseOnDelete = TRUE;
  m_strFileName = Platform::AbsolutePath(target);
  m_target = target;
  m_temporary = temporary;
  return TRUE;
}

void CAtomicSaveFile::Close() {
  const int fd = m_fd;
  if (fd < 0) return;
  SetDescriptor(-1);
  m_bCloseOnDelete = FALSE;
  const std::string temporary = std::move(m_temporary), target = std::move(m_target);
  m_temporary.clear();
  m_target.clear();
  if (const int err = Platform::CommitSaveTemporary(fd, temporary, target)) CFileException::ThrowErrno(err, m_strFileName);
}

void CAtomicSaveFile::Abort() {
  const bool open = m_fd >= 0;
  CFile::Abort();
  if (open && !m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
  m_target.clear();
}
