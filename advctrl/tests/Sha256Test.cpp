// The digest is checked against Python's hashlib; the encoder against hand-made expectations.
#include <gtest/gtest.h>

#include <string>

#include "SHA256.h"
#include "TestSupport.h"

namespace {

std::string PythonSha256Hex(const std::string& data) {
  std::string out;
  int rc = VeskTest::RunTool(
      {VeskTest::Python(), "-c", "import hashlib,sys;print(hashlib.sha256(sys.stdin.buffer.read()).hexdigest())"},
      &out, data);
  EXPECT_EQ(rc, 0);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string ToHexString(const unsigned char* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s.push_back(digits[bytes[i] >> 4]);
    s.push_back(digits[bytes[i] & 15]);
  }
  return s;
}

std::string DigestHexOf(const CString& raw) {
  return ToHexString(reinterpret_cast<const unsigned char*>(raw.GetString()), static_cast<size_t>(raw.GetLength()));
}

}  // namespace

TEST(Sha256, DigestsMatchHashlibAcrossPaddingBoundaries) {
  // 55 bytes pad into one block, 56 into two; 64 and 119/120 probe the buffered path.
  const size_t lengths[] = {0, 3, 55, 56, 63, 64, 65, 119, 120, 200};
  for (size_t n : lengths) {
    std::string msg;
    for (size_t i = 0; i < n; ++i) msg.push_back(static_cast<char>('a' + i % 26));
    if (n == 3) msg = "abc";
    CString raw = SHA256::sha256(CString(msg.c_str()));
    ASSERT_EQ(raw.GetLength(), 32) << n;
    EXPECT_EQ(DigestHexOf(raw), PythonSha256Hex(msg)) << "length " << n;
  }
}

TEST(Sha256, UpdateInPiecesEqualsOneShot) {
  std::string msg(300, '\0');
  for (size_t i = 0; i < msg.size(); ++i) msg[i] = static_cast<char>(i * 7 + 1);
  const unsigned int pieces[] = {1, 10, 53, 64, 100, 72};
  SHA256 ctx;
  ctx.init();
  size_t at = 0;
  for (unsigned int p : pieces) {
    ctx.update(reinterpret_cast<const unsigned char*>(msg.data() + at), p);
    at += p;
  }
  ASSERT_EQ(at, msg.size());
  unsigned char digest[SHA256::DIGEST_SIZE];
  ctx.final(digest);
  EXPECT_EQ(ToHexString(digest, 32), PythonSha256Hex(msg));
}

// The digest keeps its zero bytes; the encoder takes the text only up to the first of them.
TEST(Sha256, DigestKeepsItsZeroByteAndTheEncoderStopsThere) {
  CString raw = SHA256::sha256(CString("8"));
  ASSERT_EQ(raw.GetLength(), 32);
  const std::string hex = PythonSha256Hex("8");
  EXPECT_EQ(DigestHexOf(raw), hex);
  EXPECT_EQ(static_cast<unsigned char>(raw.GetString()[15]), 0u);
  CString enc = SHA256::URLEncode(raw);
  std::string expected;
  for (int i = 0; i < 15; ++i) {
    unsigned char c = static_cast<unsigned char>(raw.GetString()[i]);
    if (isalnum(c)) {
      expected.push_back(static_cast<char>(c));
    } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
      expected.push_back('+');
    } else {
      char buf[4];
      snprintf(buf, sizeof buf, "%%%02X", c);
      expected += buf;
    }
  }
  EXPECT_EQ(std::string(enc.GetString()), expected);
  EXPECT_EQ(std::string(SHA256::URLEncode(CString("a b\0&c", 6)).GetString()), "a+b");
}

TEST(Sha256, UrlEncodeTable) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"a-b_c.d~ &/\xE4", "a%2Db%5Fc%2Ed%7E+%26%2F%E4"},
      {"x &y", "x+%26y"},
      {"", ""},
      {"AZaz09", "AZaz09"},
      {"\t\n\v\f\r", "+++++"},
      {"%+=", "%25%2B%3D"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(SHA256::URLEncode(CString(c.in.c_str())).GetString()), c.out) << c.in;
}

TEST(Sha256, ToHexDigitsAndLetters) {
  EXPECT_EQ(SHA256::ToHex(0), '0');
  EXPECT_EQ(SHA256::ToHex(9), '9');
  EXPECT_EQ(SHA256::ToHex(10), 'A');
  EXPECT_EQ(SHA256::ToHex(15), 'F');
}
