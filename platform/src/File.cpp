#include "platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "FileStat.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/RegularFile.h"

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

HANDLE HandleOfFd(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }

// Reads or writes until the whole count is through (an interrupted call is retried); a read stops
// early at the end of the file. Errors raise CFileException*.
template <class Call, class Byte>
UINT TransferWhole(Call call, int fd, Byte* p, UINT count, const CString& fileName, bool stopAtEnd) {
  if (!p) AfxThrowInvalidArgException();
  if (fd < 0) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), fileName);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = call(fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowErrno(errno, fileName);
    }
    if (n == 0 && stopAtEnd) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(const char* fileName, UINT openFlags) : CFile() {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_fd >= 0 && m_bCloseOnDelete) {
    // A destructor must not throw: close errors are lost here, as they would be on Windows.
    ::close(m_fd);
  }
  m_fd = -1;
}

void CFile::SetDescriptor(int fd) {
  m_fd = fd;
  m_hFile = fd >= 0 ? HandleOfFd(fd) : hFileNull;
}

BOOL Platform::FailOpen(CFileException* error, DWORD code, const char* fileName) {
  if (error) {
    error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(code));
    error->m_lOsError = static_cast<LONG>(code);
    error->m_strFileName = fileName;
  }
  SetLastError(code);
  return FALSE;
}

BOOL CFile::OpenDescriptor(const char* fileName, UINT openFlags, CFileException* error) {
  if (m_fd >= 0) return Platform::FailOpen(error, ERROR_INVALID_PARAMETER, fileName);
  if (!fileName || !*fileName) return Platform::FailOpen(error, ERROR_INVALID_NAME, fileName);
  const std::string path = Platform::ResolvePath(fileName);
  int flags = O_CLOEXEC;
  switch (openFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (openFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  int fd;
  if (flags == (O_CLOEXEC | O_RDONLY)) {
    // What is only read is read as a file: a pipe or a device is not opened.
    Platform::FileRead status = Platform::FileRead::kRead;
    fd = Platform::OpenRegularFileForReading(path, status);
  } else {
    do {
      fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
  }
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    errno = EISDIR;
  }
  if (fd < 0) return Platform::FailOpen(error, Platform::Win32ErrorForPath(errno, path), fileName);
  SetDescriptor(fd);
  m_bCloseOnDelete = TRUE;
  m_strFileName = Platform::AbsolutePath(path);
  return TRUE;
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  return OpenDescriptor(fileName, openFlags, error);
}

UINT CFile::Read(void* buffer, UINT count) {
  return count == 0 ? 0 : TransferWhole(::read, m_fd, static_cast<char*>(buffer), count, m_strFileName, true);
}

void CFile::Write(const void* buffer, UINT count) {
  if (count != 0) TransferWhole(::write, m_fd, static_cast<const char*>(buffer), count, m_strFileName, false);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK), m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
    AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
  const off_t pos = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

void CFile::SetLength(ULONGLONG newLength) {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  if (::ftruncate(m_fd, static_cast<off_t>(newLength)) != 0) CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Flush() {
  // Writes go straight to the descriptor; Flush asks for them to reach the disk, as
  // FlushFileBuffers does.
  if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
    CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Close() {
  const int fd = m_fd;
  SetDescriptor(-1);
  m_bCloseOnDelete = FALSE;
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Abort() {
  if (m_fd >= 0 && m_bCloseOnDelete) ::close(m_fd);
  SetDescriptor(-1);
  m_bCloseOnDelete = FALSE;
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const { return CString(Platform::LastComponent(m_strFileName.str())); }

CString CFile::GetFileTitle() const {
  std::string name = Platform::LastComponent(m_strFileName.str());
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return CString(name);
}

void CFile::SetFilePath(const char* newName) { m_strFileName = newName; }

namespace {

void FillStatus(const struct stat& st, const std::string& path, CFileStatus& status) {
  status.m_ctime = CTime(static_cast<int64_t>(st.st_ctim.tv_sec));
  status.m_mtime = CTime(static_cast<int64_t>(st.st_mtim.tv_sec));
  status.m_atime = CTime(static_cast<int64_t>(st.st_atim.tv_sec));
  status.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  const DWORD a = Platform::AttributesFromStat(st, Platform::LastComponent(path));
  status.m_attribute = static_cast<BYTE>(a == FILE_ATTRIBUTE_NORMAL ? 0 : (a & 0x3F));
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", Platform::AbsolutePath(path).c_str());
}

}  // namespace

BOOL CFile::GetStatus(CFileStatus& status) const {
  status = CFileStatus{};
  struct stat st;
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return FALSE;
  FillStatus(st, m_strFileName.str(), status);
  return TRUE;
}

BOOL CFile::GetStatus(const char* fileName, CFileStatus& status) {
  status = CFileStatus{};
  if (!fileName || !*fileName) return FALSE;
  const std::string path = Platform::ResolvePath(fileName);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    SetLastError(Platform::Win32ErrorForPath(errno, path));
    return FALSE;
  }
  FillStatus(st, path, status);
  return TRUE;
}

void CFile::Rename(const char* oldName, const char* newName) {
  if (!MoveFile(oldName, newName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}

void CFile::Remove(const char* fileName) {
  if (!DeleteFile(fileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}
