// CArchive: the class library's binary serialisation stream over a CFile, with the class
// library's byte layout (little-endian numbers, length-prefixed strings, 16/32-bit counts) so
// stored files and settings blobs read the same as the original's. Buffers in memory; a storing
// archive writes on Flush/Close, a loading one reads ahead and gives unread bytes back to the
// file on Close. One thread; the caller owns the file, which must outlive the archive.
// Reading a typed value past the end raises CArchiveException*(endOfFile); Read() of raw bytes
// returns fewer bytes instead. Objects serialise themselves through their own Serialize(ar);
// the archive does not write class records.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CFile;

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsBufferEmpty() const { return m_cur == m_max; }
  CFile* GetFile() const { return m_pFile; }

  // Raw bytes. Read returns the count read (short at the end); Read on a storing archive raises
  // writeOnly, Write on a loading one readOnly.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  // Storing: writes the buffer out. Loading: moves the file back to the first unread byte.
  void Flush();
  // Flushes and detaches from the file (the file stays open).
  void Close();
  // Detaches without writing what is buffered; raises nothing.
  void Abort();

  // Text lines (no length prefix). ReadString(buffer, max): max read as a signed number; when
  // negative its magnitude is the limit and the line end is kept, otherwise the line end is
  // dropped; LF ends a line, CR ends it and takes the next character with it; null at the end
  // when nothing was read. The buffer holds limit + 1 characters.
  char* ReadString(char* buffer, UINT maxChars);
  // The whole line without its line end, read in chunks of 128; FALSE when the last chunk met
  // the end of the data before any character (so also after a line of exactly 128·k characters
  // that ends the data without a line end, whose text is still in `line`).
  BOOL ReadString(CString& line);
  void WriteString(const char* text);

  // Counts: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR count);

  // Length prefix of the string forms: BYTE below 0xFF; else 0xFF + WORD below 0xFFFE; else
  // 0xFF 0xFFFF + DWORD. A wide string is marked by 0xFF 0xFFFE before its length.
  // Returns the length in characters and sets charSize to 1 or 2.
  UINT ReadStringLength(int& charSize);
  void WriteStringLength(UINT length, bool wide);

  CArchive& operator<<(bool v);
  CArchive& operator<<(char v);
  CArchive& operator<<(signed char v);
  CArchive& operator<<(BYTE v);
  CArchive& operator<<(WORD v);
  CArchive& operator<<(WCHAR v);
  CArchive& operator<<(short v);
  CArchive& operator<<(int v);       // also LONG
  CArchive& operator<<(UINT v);      // also DWORD
  CArchive& operator<<(LONGLONG v);
  CArchive& operator<<(ULONGLONG v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);

  CArchive& operator>>(bool& v);
  CArchive& operator>>(char& v);
  CArchive& operator>>(signed char& v);
  CArchive& operator>>(BYTE& v);
  CArchive& operator>>(WORD& v);
  CArchive& operator>>(WCHAR& v);
  CArchive& operator>>(short& v);
  CArchive& operator>>(int& v);
  CArchive& operator>>(UINT& v);
  CArchive& operator>>(LONGLONG& v);
  CArchive& operator>>(ULONGLONG& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);

  // CString is written as its bytes; a wide string read into a CString becomes UTF-8.
  CArchive& operator<<(const CString& s);
  CArchive& operator>>(CString& s);
  CArchive& operator<<(const CStringW& s);
  CArchive& operator>>(CStringW& s);
  CArchive& operator<<(const char* s);  // as a CString

  UINT m_nMode;

 private:
  void ReadExact(void* buffer, UINT count);  // endOfFile when short
  void FillBuffer();                         // loading: refills from the file
  void WriteOut();                           // storing: the buffer to the file
  void CheckLoading() const;
  void CheckStoring() const;

  CFile* m_pFile;
  BYTE* m_buf;
  UINT m_bufSize;
  bool m_ownBuffer;
  BYTE* m_cur;  // next byte to read / write
  BYTE* m_max;  // loading: end of valid bytes; storing: end of buffer
  bool m_eof = false;
};
