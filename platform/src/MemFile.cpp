#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : m_nGrowBytes(growBytes) {
  Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile() {
  // Here Free() is this class's own (malloc'd buffers): a derived class with its own heap calls
  // Close() in its destructor so its Free() gives the buffer back.
  if (m_lpBuffer && m_bAutoDelete) CMemFile::Free(m_lpBuffer);
  m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = buffer;
  m_nBufferSize = buffer ? bufferSize : 0;
  m_nGrowBytes = growBytes;
  m_nPosition = 0;
  m_nFileSize = growBytes == 0 ? m_nBufferSize : 0;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* buffer = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return buffer;
}

BOOL CMemFile::Open(const char*, UINT, CFileException*) {
  // A memory file has no name to open.
  AfxThrowNotSupportedException();
}

BYTE* CMemFile::Alloc(SIZE_T bytes) { return static_cast<BYTE*>(std::malloc(bytes)); }

BYTE* CMemFile::Realloc(BYTE* block, SIZE_T bytes) { return static_cast<BYTE*>(std::realloc(block, bytes)); }

BYTE* CMemFile::Memcpy(BYTE* target, const BYTE* source, SIZE_T count) {
  return static_cast<BYTE*>(std::memcpy(target, source, count));
}

void CMemFile::Free(BYTE* block) { std::free(block); }

void CMemFile::GrowFile(SIZE_T newLength) {
  if (newLength <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // Grow by half the buffer (at least one step), in whole grow steps: building a file of N bytes
  // then copies O(N) bytes in all rather than O(N^2) when a resize moves the block.
  const SIZE_T room = std::numeric_limits<SIZE_T>::max() - m_nBufferSize;
  const SIZE_T wanted = std::max<SIZE_T>(newLength - m_nBufferSize, std::max<SIZE_T>(m_nGrowBytes, m_nBufferSize / 2));
  SIZE_T steps = wanted / m_nGrowBytes + (wanted % m_nGrowBytes ? 1 : 0);
  if (steps > room / m_nGrowBytes) {
    // No room for the geometric step: the exact need in whole steps, when that fits.
    const SIZE_T need = newLength - m_nBufferSize;
    steps = need / m_nGrowBytes + (need % m_nGrowBytes ? 1 : 0);
    if (steps > room / m_nGrowBytes) AfxThrowMemoryException();
  }
  const SIZE_T newSize = m_nBufferSize + steps * m_nGrowBytes;
  BYTE* grown;
  if (!m_lpBuffer) {
    grown = Alloc(newSize);
  } else if (!m_bAutoDelete) {
    // The caller's buffer is not ours to resize: move the data to one of our own.
    grown = Alloc(newSize);
    if (grown) Memcpy(grown, m_lpBuffer, m_nFileSize);
  } else {
    grown = Realloc(m_lpBuffer, newSize);
  }
  if (!grown) AfxThrowMemoryException();
  m_lpBuffer = grown;
  m_nBufferSize = newSize;
  m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  if (!buffer) AfxThrowInvalidArgException();
  if (m_nPosition >= m_nFileSize) return 0;
  const SIZE_T n = std::min<SIZE_T>(count, m_nFileSize - m_nPosition);
  Memcpy(static_cast<BYTE*>(buffer), m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (!buffer) AfxThrowInvalidArgException();
  const SIZE_T end = m_nPosition + count;
  if (end > m_nBufferSize) GrowFile(end);
  // A gap left by seeking past the end reads as zeros, not as stale memory.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(buffer), count);
  m_nPosition = end;
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  LONGLONG base = 0;
  if (from == current) base = static_cast<LONGLONG>(m_nPosition);
  else if (from == end) base = static_cast<LONGLONG>(m_nFileSize);
  const LONGLONG pos = base + offset;
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK), m_strFileName);
  m_nPosition = static_cast<SIZE_T>(pos);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

void CMemFile::SetLength(ULONGLONG newLength) {
  const SIZE_T len = static_cast<SIZE_T>(newLength);
  if (len > m_nBufferSize) GrowFile(len);
  if (len > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, len - m_nFileSize);
  if (m_nPosition > len) m_nPosition = len;
  m_nFileSize = len;
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  m_nPosition = 0;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_bAutoDelete = TRUE;
}

void CMemFile::Abort() { Close(); }
