#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Utf.h"

namespace {

// Floating values travel as the integer of their bits.
template <class Bits, class Value>
CArchive& ReadBitsOf(CArchive& ar, Value& v) {
  Bits bits;
  ar >> bits;
  v = std::bit_cast<Value>(bits);
  return ar;
}

constexpr UINT kMinBuffer = 16;
constexpr UINT kStringChunk = 64 * 1024;

template <typename T>
void PutLittleEndian(BYTE* out, T value) {
  using U = std::make_unsigned_t<T>;
  U v;
  std::memcpy(&v, &value, sizeof v);
  for (size_t i = 0; i < sizeof v; ++i) out[i] = static_cast<BYTE>((v >> (8 * i)) & 0xFF);
}

template <typename T>
T GetLittleEndian(const BYTE* in) {
  using U = std::make_unsigned_t<T>;
  U v = 0;
  for (size_t i = 0; i < sizeof v; ++i) v = static_cast<U>(v | (static_cast<U>(in[i]) << (8 * i)));
  T value;
  std::memcpy(&value, &v, sizeof v);
  return value;
}

}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : m_nMode(mode), m_pFile(file), m_ownBuffer(buffer == nullptr) {
  if (!file) AfxThrowInvalidArgException();
  m_bufSize = bufferSize > static_cast<int>(kMinBuffer) ? static_cast<UINT>(bufferSize) : kMinBuffer;
  m_buf = m_ownBuffer ? static_cast<BYTE*>(std::malloc(m_bufSize)) : static_cast<BYTE*>(buffer);
  if (!m_buf) AfxThrowMemoryException();
  m_cur = m_buf;
  m_max = IsLoading() ? m_buf : m_buf + m_bufSize;
}

CArchive::~CArchive() {
  if (m_pFile) {
    if (m_nMode & bNoFlushOnDelete) {
      Abort();
    } else {
      try {
        Close();
      } catch (CException* e) {
        // A destructor cannot report: the caller should have closed the archive.
        e->Delete();
        Abort();
      }
    }
  }
  if (m_ownBuffer) std::free(m_buf);
}

void CArchive::CheckLoading() const {
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
}

void CArchive::CheckStoring() const {
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
}

void CArchive::FillBuffer() {
  const UINT n = m_pFile->Read(m_buf, m_bufSize);
  m_cur = m_buf;
  m_max = m_buf + n;
}

void CArchive::WriteOut() {
  const UINT n = static_cast<UINT>(m_cur - m_buf);
  m_cur = m_buf;
  if (n) m_pFile->Write(m_buf, n);
}

UINT CArchive::Read(void* buffer, UINT count) {
  CheckLoading();
  if (count == 0) return 0;
  if (!buffer) AfxThrowInvalidArgException();
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_cur == m_max) {
      const UINT left = count - done;
      if (left >= m_bufSize) {
        // Large reads bypass the buffer.
        const UINT n = m_pFile->Read(out + done, left);
        done += n;
        break;
      }
      FillBuffer();
      if (m_cur == m_max) break;
    }
    const UINT n = std::min<UINT>(count - done, static_cast<UINT>(m_max - m_cur));
    std::memcpy(out + done, m_cur, n);
    m_cur += n;
    done += n;
  }
  return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
  if (Read(buffer, count) != count) AfxThrowArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
}

void CArchive::Write(const void* buffer, UINT count) {
  CheckStoring();
  if (count == 0) return;
  if (!buffer) AfxThrowInvalidArgException();
  const BYTE* in = static_cast<const BYTE*>(buffer);
  while (count > 0) {
    if (m_cur == m_buf && count >= m_bufSize) {
      m_pFile->Write(in, count);
      return;
    }
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_max - m_cur));
    std::memcpy(m_cur, in, n);
    m_cur += n;
    in += n;
    count -= n;
    if (m_cur == m_max) WriteOut();
  }
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsLoading()) {
    // Give the read-ahead back so the file stands at the archive's logical position.
    if (m_max != m_cur) m_pFile->Seek(-static_cast<LONGLONG>(m_max - m_cur), CFile::current);
    m_cur = m_max = m_buf;
  } else {
    WriteOut();
  }
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_cur = m_buf;
  m_max = IsLoading() ? m_buf : m_buf + m_bufSize;
}

char* CArchive::ReadString(char* buffer, UINT maxChars) {
  CheckLoading();
  if (!buffer) return nullptr;
  const int signedMax = static_cast<int>(maxChars);
  const bool keepEnd = signedMax < 0;
  const UINT limit = keepEnd ? static_cast<UINT>(-static_cast<int64_t>(signedMax)) : maxChars;
  UINT n = 0;
  while (n < limit) {
    BYTE c;
    if (Read(&c, 1) != 1) {
      if (n == 0) return nullptr;
      break;
    }
    if (c == '\n' || c == '\r') {
      if (c == '\r' && Read(&c, 1) != 1) break;
      if (keepEnd) buffer[n++] = static_cast<char>(c);
      break;
    }
    buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return buffer;
}

BOOL CArchive::ReadString(CString& line) {
  line.Empty();
  constexpr UINT kChunk = 128;
  char chunk[kChunk + 1];
  char* got = nullptr;
  for (;;) {
    got = ReadString(chunk, static_cast<UINT>(-static_cast<int>(kChunk)));
    if (!got) break;
    const size_t len = std::strlen(chunk);
    line.Append(chunk, static_cast<int>(len));
    if (len < kChunk || chunk[len - 1] == '\n') break;
  }
  std::string& s = line.str();
  if (!s.empty() && s.back() == '\n') s.pop_back();
  // As the class library: FALSE when the last chunk found the end, which also happens to a line
  // of exactly 128·k characters that ends the data without LF (its text is still returned).
  return got ? TRUE : FALSE;
}

void CArchive::WriteString(const char* text) {
  if (!text) AfxThrowInvalidArgException();
  Write(text, static_cast<UINT>(std::strlen(text)));
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d != 0xFFFFFFFFu) return d;
  ULONGLONG q;
  *this >> q;
  return static_cast<DWORD_PTR>(q);
}

void CArchive::WriteCount(DWORD_PTR count) {
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFFu) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFFu);
  *this << static_cast<ULONGLONG>(count);
}

UINT CArchive::ReadStringLength(int& charSize) {
  charSize = 1;
  BYTE b;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w;
  *this >> w;
  if (w == 0xFFFE) {
    charSize = 2;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d < 0xFFFFFFFFu) return d;
  ULONGLONG q;
  *this >> q;
  // Nothing this size can be real; a damaged length must not make us allocate it.
  if (q >= 0xFFFFFFFFu) AfxThrowArchiveException(CArchiveException::badIndex, m_pFile->GetFilePath());
  return static_cast<UINT>(q);
}

void CArchive::WriteStringLength(UINT length, bool wide) {
  if (wide) {
    *this << static_cast<BYTE>(0xFF);
    *this << static_cast<WORD>(0xFFFE);
  }
  if (length < 0xFF) {
    *this << static_cast<BYTE>(length);
    return;
  }
  *this << static_cast<BYTE>(0xFF);
  if (length < 0xFFFE) {
    *this << static_cast<WORD>(length);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (length < 0xFFFFFFFFu) {
    *this << static_cast<DWORD>(length);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFFu);
  *this << static_cast<ULONGLONG>(length);
}

// --- numbers ----------------------------------------------------------------------------------

#define VESK_ARCHIVE_NUMBER(Type)                 \
  CArchive& CArchive::operator<<(Type v) {        \
    BYTE bytes[sizeof(Type)];                     \
    PutLittleEndian(bytes, v);                    \
    Write(bytes, sizeof bytes);                   \
    return *this;                                 \
  }                                               \
  CArchive& CArchive::operator>>(Type& v) {       \
    CheckLoading();                               \
    BYTE bytes[sizeof(Type)];                     \
    ReadExact(bytes, sizeof bytes);               \
    v = GetLittleEndian<Type>(bytes);             \
    return *this;                                 \
  }

VESK_ARCHIVE_NUMBER(char)
VESK_ARCHIVE_NUMBER(signed char)
VESK_ARCHIVE_NUMBER(BYTE)
VESK_ARCHIVE_NUMBER(WORD)
VESK_ARCHIVE_NUMBER(short)
VESK_ARCHIVE_NUMBER(int)
VESK_ARCHIVE_NUMBER(UINT)
VESK_ARCHIVE_NUMBER(LONGLONG)
VESK_ARCHIVE_NUMBER(ULONGLONG)
#undef VESK_ARCHIVE_NUMBER

CArchive& CArchive::operator<<(WCHAR v) { return *this << static_cast<WORD>(v); }
CArchive& CArchive::operator>>(WCHAR& v) {
  WORD w;
  *this >> w;
  v = static_cast<WCHAR>(w);
  return *this;
}

CArchive& CArchive::operator<<(bool v) { return *this << static_cast<BYTE>(v ? 1 : 0); }
CArchive& CArchive::operator>>(bool& v) {
  BYTE b;
  *this >> b;
  v = b != 0;
  return *this;
}

CArchive& CArchive::operator<<(float v) { return *this << std::bit_cast<UINT>(v); }
CArchive& CArchive::operator>>(float& v) { return ReadBitsOf<UINT>(*this, v); }
CArchive& CArchive::operator<<(double v) { return *this << std::bit_cast<ULONGLONG>(v); }
CArchive& CArchive::operator>>(double& v) { return ReadBitsOf<ULONGLONG>(*this, v); }

// --- strings ----------------------------------------------------------------------------------

namespace {

// Reads `count` bytes in steps, so a damaged length fails at the end of the data instead of
// allocating all of it first.
void ReadBytes(CArchive& ar, std::string& out, uint64_t count) {
  out.clear();
  while (count > 0) {
    const UINT step = static_cast<UINT>(std::min<uint64_t>(count, kStringChunk));
    const size_t old = out.size();
    out.resize(old + step);
    if (ar.Read(out.data() + old, step) != step) {
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile() ? ar.GetFile()->GetFilePath().GetString() : nullptr);
    }
    count -= step;
  }
}

std::u16string ReadWide(CArchive& ar, UINT length) {
  std::string bytes;
  ReadBytes(ar, bytes, static_cast<uint64_t>(length) * 2);
  std::u16string wide(length, u'\0');
  for (UINT i = 0; i < length; ++i) {
    wide[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
  }
  return wide;
}

}  // namespace

CArchive& CArchive::operator<<(const CString& s) {
  const UINT length = static_cast<UINT>(s.GetLength());
  WriteStringLength(length, false);
  Write(s.GetString(), length);
  return *this;
}

CArchive& CArchive::operator<<(const char* s) { return *this << CString(s); }

CArchive& CArchive::operator>>(CString& s) {
  CheckLoading();
  int charSize = 1;
  const UINT length = ReadStringLength(charSize);
  if (charSize == 2) {
    s = CString(Platform::Utf16ToUtf8(ReadWide(*this, length)));
  } else {
    std::string bytes;
    ReadBytes(*this, bytes, length);
    s = CString(std::move(bytes));
  }
  return *this;
}

CArchive& CArchive::operator<<(const CStringW& s) {
  const UINT length = static_cast<UINT>(s.GetLength());
  WriteStringLength(length, true);
  std::string bytes(static_cast<size_t>(length) * 2, '\0');
  for (UINT i = 0; i < length; ++i) {
    const WCHAR c = s[static_cast<int>(i)];
    bytes[2 * i] = static_cast<char>(c & 0xFF);
    bytes[2 * i + 1] = static_cast<char>((c >> 8) & 0xFF);
  }
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
  return *this;
}

CArchive& CArchive::operator>>(CStringW& s) {
  CheckLoading();
  int charSize = 1;
  const UINT length = ReadStringLength(charSize);
  if (charSize == 2) {
    s = CStringW(ReadWide(*this, length));
  } else {
    // Narrow text in an archive is this process's code page: UTF-8.
    std::string bytes;
    ReadBytes(*this, bytes, length);
    s = CStringW(Platform::Utf8ToUtf16(bytes));
  }
  return *this;
}
