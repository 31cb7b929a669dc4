#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(FILE* stream) {
  m_pStream = stream;
  if (stream) SetDescriptor(::fileno(stream));
  m_bCloseOnDelete = FALSE;
  m_textMode = true;
}

CStdioFile::CStdioFile(const char* fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
  if (m_pStream && m_bCloseOnDelete) {
    std::fclose(m_pStream);
    SetDescriptor(-1);
  }
  m_pStream = nullptr;
  if (!m_bCloseOnDelete) SetDescriptor(-1);  // a borrowed stream's descriptor is not ours
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  if (m_pStream) {
    if (error) {
      error->m_cause = CFileException::genericException;
      error->m_lOsError = static_cast<LONG>(ERROR_INVALID_PARAMETER);
      error->m_strFileName = fileName;
    }
    return FALSE;
  }
  if (!OpenDescriptor(fileName, openFlags, error)) return FALSE;
  const char* mode;
  switch (openFlags & 3) {
    case modeWrite: mode = "w"; break;
    case modeReadWrite: mode = "r+"; break;
    default: mode = "r"; break;
  }
  m_pStream = ::fdopen(m_fd, mode);
  if (!m_pStream) {
    const int e = errno;
    ::close(m_fd);
    SetDescriptor(-1);
    m_bCloseOnDelete = FALSE;
    if (error) {
      error->m_cause = CFileException::ErrnoToException(e);
      error->m_lOsError = static_cast<LONG>(Platform::Win32ErrorFromErrno(e));
      error->m_strFileName = fileName;
    }
    return FALSE;
  }
  m_textMode = (openFlags & typeBinary) == 0;
  return TRUE;
}

void CStdioFile::ThrowStreamError(int cause) {
  const int e = errno;
  if (m_pStream) std::clearerr(m_pStream);
  AfxThrowFileException(cause, static_cast<LONG>(Platform::Win32ErrorFromErrno(e)), m_strFileName);
}

int CStdioFile::GetTranslatedChar() {
  int c = getc_unlocked(m_pStream);
  if (c == EOF) {
    if (std::ferror(m_pStream)) ThrowStreamError(CFileException::genericException);
    return EOF;
  }
  if (c == '\r' && m_textMode) {
    const int next = getc_unlocked(m_pStream);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, m_pStream);
  }
  return c;
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  if (!buffer) AfxThrowInvalidArgException();
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  if (!m_textMode) {
    const size_t n = std::fread(buffer, 1, count, m_pStream);
    if (n < count && std::ferror(m_pStream)) ThrowStreamError(CFileException::genericException);
    return static_cast<UINT>(n);
  }
  char* p = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const int c = GetTranslatedChar();
    if (c == EOF) break;
    p[done++] = static_cast<char>(c);
  }
  return done;
}

void CStdioFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (!buffer) AfxThrowInvalidArgException();
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  const char* p = static_cast<const char*>(buffer);
  if (!m_textMode) {
    if (std::fwrite(p, 1, count, m_pStream) != count) ThrowStreamError(CFileException::diskFull);
    return;
  }
  std::string out;
  out.reserve(count + count / 16);
  for (UINT i = 0; i < count; ++i) {
    if (p[i] == '\n') out += '\r';
    out += p[i];
  }
  if (std::fwrite(out.data(), 1, out.size(), m_pStream) != out.size()) ThrowStreamError(CFileException::diskFull);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  if (::fseeko(m_pStream, static_cast<off_t>(offset), whence) != 0)
    AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK), m_strFileName);
  return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  std::fflush(m_pStream);
  struct stat st;
  if (::fstat(::fileno(m_pStream), &st) != 0) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CStdioFile::GetPosition() const {
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  const off_t pos = ::ftello(m_pStream);
  if (pos < 0) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

void CStdioFile::SetLength(ULONGLONG newLength) {
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  if (std::fflush(m_pStream) != 0) ThrowStreamError(CFileException::diskFull);
  if (::ftruncate(::fileno(m_pStream), static_cast<off_t>(newLength)) != 0) CFileException::ThrowErrno(errno, m_strFileName);
}

void CStdioFile::Flush() {
  if (m_pStream && std::fflush(m_pStream) != 0) ThrowStreamError(CFileException::diskFull);
}

void CStdioFile::Close() {
  FILE* stream = m_pStream;
  const bool owned = m_bCloseOnDelete;
  m_pStream = nullptr;
  SetDescriptor(-1);
  m_bCloseOnDelete = FALSE;
  if (!stream) return;
  if (owned) {
    if (std::fclose(stream) != 0) CFileException::ThrowErrno(errno, m_strFileName);
  } else if (std::fflush(stream) != 0) {
    CFileException::ThrowErrno(errno, m_strFileName);
  }
}

void CStdioFile::Abort() {
  if (m_pStream && m_bCloseOnDelete) std::fclose(m_pStream);
  m_pStream = nullptr;
  SetDescriptor(-1);
  m_bCloseOnDelete = FALSE;
}

BOOL CStdioFile::ReadString(CString& line) {
  line.Empty();
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  std::string& s = line.str();
  bool any = false;
  for (;;) {
    const int c = GetTranslatedChar();
    if (c == EOF) break;
    any = true;
    if (c == '\n') break;
    s += static_cast<char>(c);
  }
  return any ? TRUE : FALSE;
}

char* CStdioFile::ReadString(char* buffer, UINT maxChars) {
  if (!buffer) AfxThrowInvalidArgException();
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, static_cast<LONG>(ERROR_INVALID_HANDLE), m_strFileName);
  if (maxChars == 0) return nullptr;
  UINT n = 0;
  while (n + 1 < maxChars) {
    const int c = GetTranslatedChar();
    if (c == EOF) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n == 0 && maxChars > 1 ? nullptr : buffer;
}

void CStdioFile::WriteString(const char* text) {
  if (!text) AfxThrowInvalidArgException();
  Write(text, static_cast<UINT>(std::strlen(text)));
}
