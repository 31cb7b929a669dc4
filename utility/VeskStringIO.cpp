#include "VeskStringIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace VeskUtility {
namespace {

constexpr uint32_t kChunk = 128;

bool ReadUnit(CArchive& archive, char& c) { return archive.Read(&c, 1) == 1; }

bool ReadUnit(CArchive& archive, WCHAR& c) {
  BYTE b[2];
  if (archive.Read(b, 2) != 2) return false;
  c = static_cast<WCHAR>(b[0] | b[1] << 8);
  return true;
}

template <class Char>
Char* ArchiveReadLine(CArchive& archive, Char* buffer, uint32_t maximum) {
  if (!buffer) return nullptr;
  if (!archive.IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly);
  const int32_t signedMax = static_cast<int32_t>(maximum);
  const bool keepEnd = signedMax < 0;
  const uint32_t limit = keepEnd ? static_cast<uint32_t>(-static_cast<int64_t>(signedMax)) : maximum;
  uint32_t n = 0;
  while (n < limit) {
    Char c;
    if (!ReadUnit(archive, c)) {
      if (n == 0) return nullptr;
      break;
    }
    if (c == Char('\n') || c == Char('\r')) {
      bool haveEnd = true;
      if (c == Char('\r')) haveEnd = ReadUnit(archive, c);
      if (keepEnd && haveEnd) buffer[n++] = c;
      break;
    }
    buffer[n++] = c;
  }
  buffer[n] = Char(0);
  return buffer;
}

template <class Char, class Text>
BOOL ArchiveReadWhole(CArchive& archive, Text& text) {
  text.Empty();
  Char chunk[kChunk + 1];
  std::basic_string<Char> line;
  Char* got = nullptr;
  while (true) {
    got = ArchiveReadLine<Char>(archive, chunk, static_cast<uint32_t>(-static_cast<int32_t>(kChunk)));
    if (!got) break;
    const size_t n = std::char_traits<Char>::length(chunk);
    line.append(chunk, n);
    if (n < kChunk || chunk[n - 1] == Char('\n')) break;
  }
  if (!line.empty() && line.back() == Char('\n')) line.pop_back();
  text = Text(line.c_str());
  return got ? TRUE : FALSE;
}

[[noreturn]] void ThrowStreamError(CStdioFile& file, int cause) {
  const int e = errno;
  if (file.m_pStream) std::clearerr(file.m_pStream);
  AfxThrowFileException(cause, static_cast<LONG>(Platform::Win32ErrorFromErrno(e)), file.m_strFileName);
}

// One 16-bit unit straight from the stream; false at the end.
bool ReadRawUnit(CStdioFile& file, WCHAR& unit) {
  BYTE b[2];
  const size_t n = std::fread(b, 1, 2, file.m_pStream);
  if (n < 2) {
    if (std::ferror(file.m_pStream)) ThrowStreamError(file, CFileException::genericException);
    return false;
  }
  unit = static_cast<WCHAR>(b[0] | b[1] << 8);
  return true;
}

}  // namespace

char* ArchiveReadStringA(CArchive& archive, char* buffer, uint32_t maximum) {
  return ArchiveReadLine<char>(archive, buffer, maximum);
}

BOOL ArchiveReadStringA(CArchive& archive, CString& text) { return ArchiveReadWhole<char>(archive, text); }

WCHAR* ArchiveReadStringW(CArchive& archive, WCHAR* buffer, uint32_t maximum) {
  return ArchiveReadLine<WCHAR>(archive, buffer, maximum);
}

BOOL ArchiveReadStringW(CArchive& archive, CStringW& text) { return ArchiveReadWhole<WCHAR>(archive, text); }

void ArchiveWriteStringA(CArchive& archive, const char* text) {
  if (text) archive.Write(text, static_cast<UINT>(std::strlen(text)));
}

void ArchiveWriteStringW(CArchive& archive, const WCHAR* text) {
  if (!text) return;
  const size_t n = std::char_traits<WCHAR>::length(text);
  std::string bytes;
  bytes.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    bytes.push_back(static_cast<char>(text[i] & 0xFF));
    bytes.push_back(static_cast<char>(text[i] >> 8));
  }
  archive.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

char* StdioFileReadStringA(CStdioFile& file, char* buffer, uint32_t size) {
  if (!buffer) AfxThrowInvalidArgException();
  return file.ReadString(buffer, size);
}

BOOL StdioFileReadStringA(CStdioFile& file, CString& text) {
  text.Empty();
  char chunk[kChunk + 1];
  std::string line;
  while (StdioFileReadStringA(file, chunk, kChunk + 1)) {
    const size_t n = std::strlen(chunk);
    line.append(chunk, n);
    if (n < kChunk || chunk[n - 1] == '\n') break;
  }
  const bool any = !line.empty();
  if (any && line.back() == '\n') line.pop_back();
  text = CString(std::move(line));
  return any ? TRUE : FALSE;
}

WCHAR* StdioFileReadStringW(CStdioFile& file, WCHAR* buffer, uint32_t size) {
  if (!buffer) AfxThrowInvalidArgException();
  if (!file.m_pStream) AfxThrowFileException(CFileException::invalidFile, -1, file.m_strFileName);
  if (size == 0) return nullptr;
  uint32_t n = 0;
  while (n + 1 < size) {
    WCHAR unit;
    if (!ReadRawUnit(file, unit)) break;
    if (unit == u'\r' && file.IsTextMode()) {
      WCHAR next;
      if (ReadRawUnit(file, next)) {
        if (next == u'\n') {
          unit = next;
        } else if (std::fseek(file.m_pStream, -2, SEEK_CUR) != 0) {
          ThrowStreamError(file, CFileException::badSeek);
        }
      }
    }
    buffer[n++] = unit;
    if (unit == u'\n') break;
  }
  buffer[n] = 0;
  return n == 0 && size > 1 ? nullptr : buffer;
}

BOOL StdioFileReadStringW(CStdioFile& file, CStringW& text) {
  text.Empty();
  WCHAR chunk[kChunk + 1];
  std::u16string line;
  while (StdioFileReadStringW(file, chunk, kChunk + 1)) {
    const size_t n = std::char_traits<WCHAR>::length(chunk);
    line.append(chunk, n);
    if (n < kChunk || chunk[n - 1] == u'\n') break;
  }
  const bool any = !line.empty();
  if (any && line.back() == u'\n') line.pop_back();
  text = CStringW(line);
  return any ? TRUE : FALSE;
}

void StdioFileWriteStringA(CStdioFile& file, const char* text) {
  if (!text) AfxThrowInvalidArgException();
  file.WriteString(text);
}

void StdioFileWriteStringW(CStdioFile& file, const WCHAR* text) {
  if (!text) AfxThrowInvalidArgException();
  if (!file.m_pStream) AfxThrowFileException(CFileException::invalidFile, -1, file.m_strFileName);
  std::string bytes;
  for (const WCHAR* p = text; *p; ++p) {
    if (*p == u'\n' && file.IsTextMode()) bytes.append("\r\0", 2);
    bytes.push_back(static_cast<char>(*p & 0xFF));
    bytes.push_back(static_cast<char>(*p >> 8));
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.m_pStream) != bytes.size())
    ThrowStreamError(file, CFileException::diskFull);
}

}  // namespace VeskUtility
