// The class library's file family: CFile (an unbuffered file on a descriptor), CStdioFile (a
// buffered stream with the C runtime's Windows text mode) and CMemFile (a growing buffer).
// Paths go through Platform::ResolvePath, so "Basic\Push.ini" works as written. An object is
// used by one thread at a time; it owns its descriptor, stream or buffer unless told otherwise.
// Failures of the throwing operations raise CFileException* (see Exceptions.h).
//
// Share modes: Linux has no mandatory share locks. shareDenyNone is the natural behaviour;
// shareExclusive, shareDenyWrite and shareDenyRead are accepted and not enforced against
// other openers.
#pragma once

#include <cstdio>
#include <string>

#include "platform/CString.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CFileException;

struct CFileStatus {
  CTime m_ctime;  // status change (Linux keeps no creation time)
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  ULONGLONG m_size;
  BYTE m_attribute;  // CFile::Attribute bits
  char m_szFullName[MAX_PATH];
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  static const HANDLE hFileNull;

  CFile();
  // Opens or throws CFileException*.
  CFile(const char* fileName, UINT openFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE on failure, with the cause, OS error and name in *error when given.
  virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  // Bytes read; 0 at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  // `from` is begin, current or end; returns the new position. A position before 0 throws badSeek.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual ULONGLONG GetPosition() const;
  virtual void SetLength(ULONGLONG newLength);
  virtual void Flush();
  virtual void Close();
  // Closes without raising anything.
  virtual void Abort();

  // The full path as opened (absolute, after resolution), its last component, and that
  // component without its extension.
  virtual CString GetFilePath() const;
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(const char* newName);

  BOOL GetStatus(CFileStatus& status) const;
  static BOOL GetStatus(const char* fileName, CFileStatus& status);
  // Throw CFileException* on failure. Rename fails when the new name exists (as MoveFile).
  static void Rename(const char* oldName, const char* newName);
  static void Remove(const char* fileName);

  // The descriptor, -1 when closed.
  int GetDescriptor() const { return m_fd; }

  HANDLE m_hFile;  // hFileNull when closed
  BOOL m_bCloseOnDelete;
  CString m_strFileName;

 protected:
  // Opens the descriptor only; shared by CStdioFile.
  BOOL OpenDescriptor(const char* fileName, UINT openFlags, CFileException* error);
  void SetDescriptor(int fd);

  int m_fd = -1;
};

// A stored file saved whole or not at all: the content is written to a temporary beside the
// target and put in the target's place by Close() (synced first), so a crash or a kill during
// the save leaves the old file whole. Opened with modeCreate and modeWrite or modeReadWrite
// (modeNoTruncate is refused); Abort(), or leaving the scope by an exception, discards the
// temporary. A plain end of scope closes, as CFile does. Temporaries an interrupted save of the
// same target left are removed when the next save of it opens. One owner thread; the object
// owns the temporary until Close or Abort.
class CAtomicSaveFile : public CFile {
 public:
  // `mode`: the saved file's permission bits (0600 for secrets); 0 keeps the old file's
  // (new files 0644 less the umask).
  explicit CAtomicSaveFile(unsigned mode = 0);
  // Opens or throws CFileException*.
  CAtomicSaveFile(const char* fileName, UINT openFlags, unsigned mode = 0);
  ~CAtomicSaveFile() override;

  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
  // Puts the content in the target's place; a failure throws CFileException* and leaves the old
  // file as it was.
  void Close() override;
  void Abort() override;

 private:
  unsigned m_mode;
  int m_uncaught;
  std::string m_target;
  std::string m_temporary;
};

// A buffered stream. Text mode (typeText, and the default when typeBinary is not given) works as
// the Windows C runtime's: on reading CR LF becomes LF (a lone CR stays); on writing LF becomes
// CR LF. Positions are byte offsets in the file. Ctrl-Z is not treated as an end of file.
class CStdioFile : public CFile {
 public:
  CStdioFile();
  // Wraps an open stream without owning it (stdout, stderr, a stream from elsewhere).
  explicit CStdioFile(FILE* stream);
  CStdioFile(const char* fileName, UINT openFlags);
  ~CStdioFile() override;

  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG newLength) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  // One line without its LF (in text mode without CR LF); FALSE at the end of the file when
  // nothing was read. An empty line gives TRUE with an empty string.
  virtual BOOL ReadString(CString& line);
  // At most maxChars - 1 characters, the LF kept; null at the end of the file. A null buffer
  // raises CInvalidArgException*.
  virtual char* ReadString(char* buffer, UINT maxChars);
  // Writes the text (LF -> CR LF in text mode); null raises CInvalidArgException*, a failed
  // write CFileException*(diskFull).
  virtual void WriteString(const char* text);

  bool IsTextMode() const { return m_textMode; }

  FILE* m_pStream = nullptr;

 private:
  int GetTranslatedChar();  // EOF at the end; throws on a read error
  void ThrowStreamError(int cause);

  bool m_textMode = true;
};

// A file in memory. With a grow size the buffer grows in steps of it (the new size is the old
// size plus whole grow steps until the data fits); an attached buffer with grow size 0 is fixed
// and writing past it raises CMemoryException*. Derived classes supply their own allocation and
// copying through the protected virtual operations.
class CMemFile : public CFile {
 public:
  explicit CMemFile(UINT growBytes = 1024);
  CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  ~CMemFile() override;

  // Takes a caller's buffer; the file does not free it. With growBytes 0 the file's length is
  // the buffer's size (ready to read); otherwise the length starts at 0 and growing moves the
  // data to a buffer of the file's own.
  void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  // Hands the buffer to the caller (who frees it with free() when the file allocated it) and
  // leaves the file empty.
  BYTE* Detach();

  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG newLength) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  // The current buffer (may move on growth) and its capacity.
  const BYTE* GetBufferPtrForRead() const { return m_lpBuffer; }
  SIZE_T GetBufferSize() const { return m_nBufferSize; }

 protected:
  virtual BYTE* Alloc(SIZE_T bytes);
  virtual BYTE* Realloc(BYTE* block, SIZE_T bytes);
  virtual BYTE* Memcpy(BYTE* target, const BYTE* source, SIZE_T count);
  virtual void Free(BYTE* block);
  virtual void GrowFile(SIZE_T newLength);

  UINT m_nGrowBytes;
  SIZE_T m_nPosition = 0;
  SIZE_T m_nBufferSize = 0;
  SIZE_T m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  BOOL m_bAutoDelete = TRUE;
};
