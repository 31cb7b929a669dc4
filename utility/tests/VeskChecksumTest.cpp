#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "VeskChecksum.h"
#include "platform/File.h"

namespace {

using namespace VeskUtility;

const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

// Expected values from Python's zlib and hashlib, run when these tests were written.
TEST(Crc32, AgainstZlib) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32(Bytes(check), 9, 0xFFFFFFFFu), 0x340BC6D9u);  // ~zlib.crc32 = ~0xCBF43926
  EXPECT_EQ(Crc32(Bytes(check), 9, 0xFFFFFFFFu) ^ 0xFFFFFFFFu, 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes(check), 0, 0x12345678u), 0x12345678u);
  std::string block;
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 256; ++i) block.push_back(static_cast<char>(i));
  EXPECT_EQ(Crc32(Bytes(block), 768, 0xFFFFFFFFu) ^ 0xFFFFFFFFu, 0xB0C0DF2Au);
  // Chained updates equal one pass.
  const uint32_t half = Crc32(Bytes(block), 300, 0xFFFFFFFFu);
  EXPECT_EQ(Crc32(Bytes(block) + 300, 468, half) ^ 0xFFFFFFFFu, 0xB0C0DF2Au);
}

TEST(CalcMD5, AgainstHashlib) {
  struct Case {
    std::string data;
    const char* digest;
  };
  std::string block;
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 256; ++i) block.push_back(static_cast<char>(i));
  const Case cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
      {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
      {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
      {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
      {block, "E6899EAAF06FD702F3ED3F988EB19362"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalcMD5(Bytes(c.data), static_cast<uint32_t>(c.data.size())), c.digest) << c.data.size();
  EXPECT_EQ(CalcMD5(nullptr, 5), "");
}

TEST(Utf8Conversions, LengthsAndTerminators) {
  EXPECT_EQ(UTF8toW("台積電", -1).str(), u"台積電");
  EXPECT_EQ(UTF8toW("台積電", 3).str(), u"台");
  EXPECT_TRUE(UTF8toW("abc", 0).IsEmpty());
  EXPECT_TRUE(UTF8toW(nullptr, -1).IsEmpty());
  EXPECT_EQ(UTF8toA("台積電", -1), "台積電");
  EXPECT_EQ(UTF8toA("a\xFF" "b", -1), "a\xEF\xBF\xBD" "b");  // a bad byte becomes U+FFFD
}

TEST(MakeI64, PacksFourWords) {
  EXPECT_EQ(MakeI64(0x1111, 0x2222, 0x3333, 0x4444), 0x4444333322221111LL);
  EXPECT_EQ(MakeI64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF), -1);
}

class ChecksumFileTest : public VeskTest::TempDirTest {};

TEST_F(ChecksumFileTest, ConfigHeaderRoundTrip) {
  const std::string path = PathIn("cfg.bin");
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  EXPECT_FALSE(PrepareConfigHeader(nullptr));
  ASSERT_TRUE(PrepareConfigHeader(&file));
  EXPECT_EQ(file.GetPosition(), 8u);
  file.Write("abc", 3);
  ASSERT_TRUE(ChecksumConfig(&file));
  EXPECT_EQ(file.GetPosition(), 11u);
  file.Close();
  // ~zlib.crc32(b'abc') = ~0x352441C2 = 0xCADBBE3D, little-endian after the magic.
  EXPECT_EQ(VeskTest::ReadFile(path), std::string("VESK\x3D\xBE\xDB\xCA" "abc"));

  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite | CFile::typeBinary));
  EXPECT_TRUE(VerifyConfig(&file));
  EXPECT_EQ(file.GetPosition(), 8u);
  file.Seek(0, CFile::begin);
  file.Write("XXXX", 4);  // the magic is not checked
  EXPECT_TRUE(VerifyConfig(&file));
  file.Seek(9, CFile::begin);
  file.Write("B", 1);
  EXPECT_FALSE(VerifyConfig(&file));
  file.Close();

  VeskTest::WriteFile(path, "VESK\xFF\xFF\xFF");  // 7 bytes
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite | CFile::typeBinary));
  EXPECT_FALSE(ChecksumConfig(&file));
  EXPECT_FALSE(VerifyConfig(&file));
  EXPECT_FALSE(VerifyConfig(nullptr));
  file.Close();
  EXPECT_EQ(VeskTest::ReadFile(path).size(), 7u);
}

TEST_F(ChecksumFileTest, Crc32FileRanges) {
  std::string block;
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 256; ++i) block.push_back(static_cast<char>(i));
  const std::string path = PathIn("range.bin");
  VeskTest::WriteFile(path, block);
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
  file.Seek(5, CFile::begin);
  // zlib.crc32(block[100:300]) = 0x83218A44
  EXPECT_EQ(Crc32File(&file, 100, 200, 0xFFFFFFFFu) ^ 0xFFFFFFFFu, 0x83218A44u);
  EXPECT_EQ(file.GetPosition(), 5u);
  EXPECT_EQ(Crc32File(&file, 0, 1u << 30, 0xFFFFFFFFu) ^ 0xFFFFFFFFu, 0xB0C0DF2Au);  // cut at the end
  EXPECT_EQ(Crc32File(&file, 769, 10, 0xABCDu), 0xABCDu);
  EXPECT_EQ(Crc32File(nullptr, 0, 10, 7u), 7u);
}

TEST_F(ChecksumFileTest, SaveFileEncodeWritesBase64Lines) {
  const std::string path = PathIn("enc.txt");
  VeskTest::WriteFile(path, "A\r\nB\r\n");
  ASSERT_TRUE(SaveFileEncode(path.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(path), "QQpCCg==");  // base64.b64encode(b'A\nB\n')

  // Ten lines "line 00" ... "line 09" (80 bytes): python's base64.encodebytes gives the same two
  // lines; the separator is CR CR LF and nothing follows the short last line.
  std::string text;
  for (int i = 0; i < 10; ++i) text += "line 0" + std::to_string(i) + "\r\n";
  VeskTest::WriteFile(path, text);
  ASSERT_TRUE(SaveFileEncode(path.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(path),
            "bGluZSAwMApsaW5lIDAxCmxpbmUgMDIKbGluZSAwMwpsaW5lIDA0CmxpbmUgMDUKbGluZSAwNgps\r\r\n"
            "aW5lIDA3CmxpbmUgMDgKbGluZSAwOQo=");

  // 57 bytes of content fill exactly one line, which then ends with the separator.
  VeskTest::WriteFile(path, std::string(56, 'x') + "\r\n");
  ASSERT_TRUE(SaveFileEncode(path.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(path),
            "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHgK\r\r\n");
  // 57 empty lines (114 bytes on disk) encode to 79 bytes: nothing of the old file may remain.
  std::string crlf;
  for (int i = 0; i < 57; ++i) crlf += "\r\n";
  VeskTest::WriteFile(path, crlf);
  ASSERT_TRUE(SaveFileEncode(path.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(path),
            "CgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoK\r\r\n");

  VeskTest::WriteFile(path, "");
  ASSERT_TRUE(SaveFileEncode(path.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(path), "");
  EXPECT_FALSE(SaveFileEncode(PathIn("absent.txt").c_str()));
  EXPECT_FALSE(SaveFileEncode(nullptr));
}

// Only whole 57-byte groups end the file with a break: 55 and 56 bytes also fill a line of 76
// characters, with padding, and end without one.
TEST_F(ChecksumFileTest, SaveFileEncodeEndsWithABreakOnlyForWhole57ByteGroups) {
  const std::string path = PathIn("enc.txt");
  const struct {
    size_t bytes;
    const char* encoded;  // python's base64.encodebytes, its LF as CR CR LF
  } cases[] = {
      {55, "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4Cg=="},
      {56, "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eAo="},
      {57, "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHgK\r\r\n"},
      {112, "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4\r\r\n"
       "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4Cg=="},
      {114, "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4\r\r\n"
       "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHgK\r\r\n"},
  };
  for (const auto& c : cases) {
    VeskTest::WriteFile(path, std::string(c.bytes - 1, 'x') + "\r\n");
    ASSERT_TRUE(SaveFileEncode(path.c_str()));
    EXPECT_EQ(VeskTest::ReadFile(path), c.encoded) << c.bytes;
  }
}

}  // namespace
