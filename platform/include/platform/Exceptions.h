// The class library's exception family. Exceptions are thrown as pointers to heap objects and
// the catcher ends them with Delete(), so catch sites read `catch (CException* e) { e->Delete(); }`.
// Any thread; an exception object belongs to whoever caught it.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CException {
 public:
  explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
  virtual ~CException() = default;
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;

  // Frees a heap exception; one thrown from a static object (autoDelete FALSE) stays.
  void Delete();
  // Copies a one-line description (UTF-8) into the buffer, cut to fit; FALSE when there is none.
  virtual BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const;
  // No message box at this level: the description goes to the process log (stderr).
  // Returns IDOK (1) as the box would.
  virtual int ReportError(UINT type = 0, UINT messageId = 0) const;

 protected:
  BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
 public:
  using CException::CException;
};

class CMemoryException : public CSimpleException {
 public:
  using CSimpleException::CSimpleException;
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

// A window class, bitmap or other resource could not be made.
class CResourceException : public CSimpleException {
 public:
  using CSimpleException::CSimpleException;
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

class CNotSupportedException : public CSimpleException {
 public:
  using CSimpleException::CSimpleException;
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

class CInvalidArgException : public CSimpleException {
 public:
  using CSimpleException::CSimpleException;
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

// A failure of an automation call (a date or variant conversion), with its status code.
class COleException : public CException {
 public:
  explicit COleException(HRESULT status) : m_sc(status) {}
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
  HRESULT m_sc;
};

// Ends an operation after the user has already been told (no further message).
class CUserException : public CSimpleException {
 public:
  using CSimpleException::CSimpleException;
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);

  // m_lOsError holds a Windows error code (the layer's GetLastError values), -1 when unknown.
  static int OsErrorToException(LONG osError);
  static int ErrnoToException(int errnoValue);
  [[noreturn]] static void ThrowOsError(LONG osError, const char* fileName = nullptr);
  [[noreturn]] static void ThrowErrno(int errnoValue, const char* fileName = nullptr);

  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  explicit CArchiveException(int cause = none, const char* archiveName = nullptr);
  BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowOleException(HRESULT status);
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* archiveName = nullptr);
