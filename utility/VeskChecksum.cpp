#include "VeskChecksum.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "VeskBase64.h"
#include "VeskHexText.h"
#include "VeskStringIO.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/Utf.h"

namespace VeskUtility {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr uint32_t kConfigChunk = 4096;
constexpr uint64_t kRangeChunk = 131072;

uint32_t CrcToEnd(CFile& file, uint32_t crc) {
  std::vector<BYTE> chunk(kConfigChunk);
  while (true) {
    const UINT n = file.Read(chunk.data(), kConfigChunk);
    if (n == 0) break;
    crc = Crc32(chunk.data(), n, crc);
  }
  return crc;
}

// ---- MD5 (RFC 1321) ----

class Md5 {
 public:
  void Update(const BYTE* data, size_t length) {
    for (size_t i = 0; i < length; ++i) {
      m_block[m_used++] = data[i];
      if (m_used == 64) {
        Transform(m_block);
        m_used = 0;
      }
    }
    m_bits += uint64_t(length) * 8;
  }
  std::array<BYTE, 16> Final() {
    const uint64_t bits = m_bits;
    const BYTE pad = 0x80;
    Update(&pad, 1);
    const BYTE zero = 0;
    while (m_used != 56) Update(&zero, 1);
    BYTE length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<BYTE>(bits >> (8 * i));
    Update(length, 8);
    std::array<BYTE, 16> digest{};
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) digest[static_cast<size_t>(4 * i + k)] = static_cast<BYTE>(m_state[i] >> (8 * k));
    return digest;
  }

 private:
  static uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

  void Transform(const BYTE* block) {
    static constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                       5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                       4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                       6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    // floor(abs(sin(i + 1)) * 2^32)
    static constexpr uint32_t kSine[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
      m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
             uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) f = (b & c) | (~b & d), g = i;
      else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
      else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
      else f = c ^ (b | ~d), g = (7 * i) % 16;
      const uint32_t next = d;
      d = c;
      c = b;
      b = b + Rotl(a + f + kSine[i] + m[g], kShift[i]);
      a = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
  }

  uint32_t m_state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  BYTE m_block[64] = {};
  size_t m_used = 0;
  uint64_t m_bits = 0;
};

std::string Base64Lines(const std::string& content) {
  // The old writer's CR LF went through a text-mode stream: CR CR LF after every 76 characters,
  // and after the last line only when it is full with no padding, i.e. whole 57-byte groups.
  std::string out = VeskBase64::Encode(content, 76, "\r\r\n");
  if (!content.empty() && content.size() % 57 == 0) out += "\r\r\n";
  return out;
}

}  // namespace

uint32_t Crc32(const BYTE* data, uint32_t length, uint32_t crcRegister) {
  if (!data) return crcRegister;
  for (uint32_t i = 0; i < length; ++i) crcRegister = (crcRegister >> 8) ^ kCrcTable[(crcRegister ^ data[i]) & 0xFF];
  return crcRegister;
}

uint32_t Crc32File(CFile* file, uint64_t start, uint64_t length, uint32_t crcRegister) {
  if (!file) return crcRegister;
  const uint64_t fileLength = file->GetLength();
  if (start > fileLength) return crcRegister;
  if (length > fileLength - start) length = fileLength - start;
  if (length == 0) return crcRegister;
  const uint64_t position = file->GetPosition();
  file->Seek(static_cast<LONGLONG>(start), CFile::begin);
  std::vector<BYTE> chunk;
  try {
    chunk.assign(static_cast<size_t>(length < kRangeChunk ? length : kRangeChunk), 0);
  } catch (const std::bad_alloc&) {
    file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    return crcRegister;
  }
  while (length > 0) {
    const UINT want = static_cast<UINT>(length < chunk.size() ? length : chunk.size());
    const UINT got = file->Read(chunk.data(), want);
    if (got == 0) break;
    crcRegister = Crc32(chunk.data(), got, crcRegister);
    length -= got;
  }
  file->Seek(static_cast<LONGLONG>(position), CFile::begin);
  return crcRegister;
}

BOOL PrepareConfigHeader(CFile* file) {
  if (!file) return FALSE;
  static const BYTE kHeader[8] = {'V', 'E', 'S', 'K', 0xFF, 0xFF, 0xFF, 0xFF};
  file->Flush();
  file->Seek(0, CFile::begin);
  file->Write(kHeader, sizeof kHeader);
  file->Flush();
  return TRUE;
}

BOOL ChecksumConfig(CFile* file) {
  if (!file) return FALSE;
  file->Flush();
  if (file->GetLength() < 8) return FALSE;
  const uint64_t position = file->GetPosition();
  file->Seek(8, CFile::begin);
  const uint32_t crc = CrcToEnd(*file, 0xFFFFFFFFu);
  const BYTE stored[4] = {BYTE(crc), BYTE(crc >> 8), BYTE(crc >> 16), BYTE(crc >> 24)};
  file->Seek(4, CFile::begin);
  file->Write(stored, 4);
  file->Flush();
  file->Seek(static_cast<LONGLONG>(position), CFile::begin);
  return TRUE;
}

BOOL VerifyConfig(CFile* file) {
  if (!file || file->GetLength() < 8) return FALSE;
  file->Seek(4, CFile::begin);
  BYTE stored[4];
  if (file->Read(stored, 4) < 4) return FALSE;
  const uint32_t expected = uint32_t(stored[0]) | uint32_t(stored[1]) << 8 | uint32_t(stored[2]) << 16 |
                            uint32_t(stored[3]) << 24;
  const uint32_t crc = CrcToEnd(*file, 0xFFFFFFFFu);
  file->Seek(8, CFile::begin);
  return crc == expected ? TRUE : FALSE;
}

CString CalcMD5(const BYTE* data, uint32_t length) {
  if (!data) return CString();
  Md5 md5;
  md5.Update(data, length);
  const auto digest = md5.Final();
  char text[33];
  BinToHex(digest.data(), 16, text, sizeof text, FALSE);
  return CString(text);
}

CStringW UTF8toW(const char* data, int32_t length) {
  if (!data) return CStringW();
  const size_t n = length < 0 ? std::strlen(data) : static_cast<size_t>(length);
  if (n == 0) return CStringW();
  return CStringW(Platform::Utf8ToUtf16(std::string_view(data, n)));
}

CString UTF8toA(const char* data, int32_t length) {
  return CString(Platform::Utf16ToUtf8(UTF8toW(data, length).str()));
}

int64_t MakeI64(uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3) {
  return static_cast<int64_t>(uint64_t(w0) | uint64_t(w1) << 16 | uint64_t(w2) << 32 | uint64_t(w3) << 48);
}

BOOL SaveFileEncode(const char* path) {
  if (!path) return FALSE;
  std::string content;
  {
    CStdioFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::typeText | CFile::shareDenyWrite)) return FALSE;
    CString line;
    while (StdioFileReadStringA(file, line)) content.append(line.str()).push_back('\n');
    file.Close();
  }
  const std::string encoded = Base64Lines(content);
  return Platform::WriteFileAtomically(path, encoded.data(), encoded.size()) ? TRUE : FALSE;
}

}  // namespace VeskUtility
