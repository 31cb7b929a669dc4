#include "platform/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/LastError.h"

namespace {

// Every message here has help context 0.
BOOL CopyMessage(const char* text, char* buffer, UINT maxChars, UINT* helpContext) {
  if (helpContext) *helpContext = 0;
  if (!buffer || maxChars == 0) return FALSE;
  std::snprintf(buffer, maxChars, "%s", text);
  return TRUE;
}

const char* FileCauseText(int cause) {
  switch (cause) {
    case CFileException::none: return "No error occurred.";
    case CFileException::fileNotFound: return "was not found.";
    case CFileException::badPath: return "contains an invalid path.";
    case CFileException::tooManyOpenFiles: return "could not be opened because there are too many open files.";
    case CFileException::accessDenied: return "Access to %s was denied.";
    case CFileException::invalidFile: return "An invalid file handle was associated with";
    case CFileException::removeCurrentDir: return "could not be removed because it is the current directory.";
    case CFileException::directoryFull: return "could not be created because the directory is full.";
    case CFileException::badSeek: return "Seek failed on";
    case CFileException::hardIO: return "A hardware I/O error was reported while accessing";
    case CFileException::sharingViolation: return "A sharing violation occurred while accessing";
    case CFileException::lockViolation: return "A locking violation occurred while accessing";
    case CFileException::diskFull: return "Disk full while accessing";
    case CFileException::endOfFile: return "An attempt was made to access beyond the end of";
    default: return "An unexpected file error occurred while accessing";
  }
}

const char* ArchiveCauseText(int cause) {
  switch (cause) {
    case CArchiveException::none: return "No error occurred.";
    case CArchiveException::readOnly: return "Tried to write to an archive opened for loading.";
    case CArchiveException::endOfFile: return "Reached the end of the archive while reading.";
    case CArchiveException::writeOnly: return "Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex: return "Invalid file format.";
    case CArchiveException::badClass: return "Tried to read an object of the wrong type.";
    case CArchiveException::badSchema: return "Tried to read an object of a different version.";
    default: return "Unexpected archive error.";
  }
}

}  // namespace

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (buffer && maxChars) *buffer = '\0';
  return FALSE;
}

int CException::ReportError(UINT, UINT) const {
  char text[512];
  if (!GetErrorMessage(text, sizeof text)) std::snprintf(text, sizeof text, "%s", "An unknown error occurred.");
  std::fprintf(stderr, "error: %s\n", text);
  return 1;
}

BOOL CMemoryException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  return CopyMessage("Out of memory.", buffer, maxChars, helpContext);
}

BOOL CResourceException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  return CopyMessage("A required resource was unavailable.", buffer, maxChars, helpContext);
}

BOOL CNotSupportedException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  return CopyMessage("Unsupported operation was attempted.", buffer, maxChars, helpContext);
}

BOOL CInvalidArgException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  return CopyMessage("Invalid argument.", buffer, maxChars, helpContext);
}

BOOL COleException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  char text[64];
  std::snprintf(text, sizeof text, "Automation error 0x%08X.", static_cast<unsigned>(m_sc));
  return CopyMessage(text, buffer, maxChars, helpContext);
}

BOOL CUserException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  return CopyMessage("The operation was ended.", buffer, maxChars, helpContext);
}

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

int CFileException::OsErrorToException(LONG osError) {
  switch (static_cast<DWORD>(osError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return hardIO;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    default: return genericException;
  }
}

int CFileException::ErrnoToException(int e) {
  switch (e) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EIO: return hardIO;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case EAGAIN: return lockViolation;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG osError, const char* fileName) {
  if (osError == 0) osError = static_cast<LONG>(ERROR_INVALID_PARAMETER);
  AfxThrowFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::ThrowErrno(int errnoValue, const char* fileName) {
  AfxThrowFileException(ErrnoToException(errnoValue), static_cast<LONG>(Platform::Win32ErrorFromErrno(errnoValue)),
                        fileName);
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  const char* what = FileCauseText(m_cause);
  const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString();
  char text[1024];
  if (m_cause == none) {
    std::snprintf(text, sizeof text, "%s", what);
  } else if (std::strstr(what, "%s")) {
    std::snprintf(text, sizeof text, "Access to %s was denied.", name);
  } else if (what[0] >= 'a' && what[0] <= 'z') {
    std::snprintf(text, sizeof text, "%s %s", name, what);
  } else {
    std::snprintf(text, sizeof text, "%s %s.", what, name);
  }
  return CopyMessage(text, buffer, maxChars, helpContext);
}

CArchiveException::CArchiveException(int cause, const char* archiveName)
    : m_cause(cause), m_strFileName(archiveName) {}

BOOL CArchiveException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
  char text[1024];
  if (m_strFileName.IsEmpty()) {
    std::snprintf(text, sizeof text, "%s", ArchiveCauseText(m_cause));
  } else {
    std::snprintf(text, sizeof text, "%s (%s)", ArchiveCauseText(m_cause), m_strFileName.GetString());
  }
  return CopyMessage(text, buffer, maxChars, helpContext);
}

void AfxThrowMemoryException() { throw new CMemoryException(); }
void AfxThrowResourceException() { throw new CResourceException(); }
void AfxThrowNotSupportedException() { throw new CNotSupportedException(); }
void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
void AfxThrowUserException() { throw new CUserException(); }
void AfxThrowOleException(HRESULT status) { throw new COleException(status); }

void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
  throw new CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, const char* archiveName) {
  throw new CArchiveException(cause, archiveName);
}
