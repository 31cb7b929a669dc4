#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/CodePage.h"
#include "platform/LastError.h"

namespace {

// Runs glibc's iconv program over the bytes; the expected side of every Big5 check.
std::string IconvTool(const std::string& from, const std::string& to, const std::string& input) {
  std::string output;
  EXPECT_EQ(VeskTest::RunTool({"iconv", "-f", from, "-t", to}, &output, input), 0) << from << " -> " << to;
  return output;
}

// Names, market words and the symbols the stored files carry (full-width space, arrows, euro,
// the ETen characters cp950 adds at F9D6, box drawing at F9F9).
const char* const kSamples[] = {
    "台積電",
    "鴻海 2317 聯發科",
    "台指期　▲▼",
    "成交價:593.00 漲跌+12.5%",
    "€‧～碁銹裏墻恒粧嫺═",
    "加權指數（發行量加權股價指數）",
};

}  // namespace

TEST(CodePage, Big5MatchesIconvBothWays) {
  for (const char* sample : kSamples) {
    const std::string big5 = IconvTool("UTF-8", "CP950", sample);
    size_t unmappable = 99;
    EXPECT_EQ(Platform::Utf8ToBig5(sample, &unmappable), big5) << sample;
    EXPECT_EQ(unmappable, 0u);
    size_t bad = 99;
    EXPECT_EQ(Platform::Big5ToUtf8(big5, &bad), sample);
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(Platform::Big5Width(sample), big5.size()) << sample;
    const std::u16string utf16 = Platform::Big5ToUtf16(big5);
    const std::string utf16Bytes = IconvTool("CP950", "UTF-16LE", big5);
    ASSERT_EQ(utf16.size() * 2, utf16Bytes.size());
    for (size_t i = 0; i < utf16.size(); ++i)
      EXPECT_EQ(utf16[i], static_cast<char16_t>(static_cast<unsigned char>(utf16Bytes[2 * i]) |
                                                static_cast<unsigned char>(utf16Bytes[2 * i + 1]) << 8));
    EXPECT_EQ(Platform::Utf16ToBig5(utf16), big5);
  }
}

// Every BMP character through the iconv program at once: the Big5 text of all characters it
// can write (unmappable ones dropped with -c) must be what we write, with our '?'s removed.
TEST(CodePage, WholeBmpAgreesWithIconv) {
  std::u16string all;
  for (char32_t c = 1; c <= 0xFFFF; ++c)
    if (c != u'?' && (c < 0xD800 || c > 0xDFFF)) all += static_cast<char16_t>(c);
  std::string utf16Bytes;
  for (char16_t u : all) {
    utf16Bytes += static_cast<char>(u & 0xFF);
    utf16Bytes += static_cast<char>(u >> 8);
  }
  std::string expected;
  VeskTest::RunTool({"iconv", "-c", "-f", "UTF-16LE", "-t", "BIG5"}, &expected, utf16Bytes);
  ASSERT_GT(expected.size(), 20000u);
  std::string ours = Platform::Utf16ToBig5(all);
  std::erase(ours, '?');
  EXPECT_TRUE(ours == expected) << ours.size() << " bytes against " << expected.size();
  const std::string backBytes = IconvTool("BIG5", "UTF-16LE", expected);
  const std::u16string back = Platform::Big5ToUtf16(expected);
  ASSERT_EQ(back.size() * 2, backBytes.size());
  EXPECT_TRUE(std::memcmp(back.data(), backBytes.data(), backBytes.size()) == 0);
}

TEST(CodePage, KnownBig5Codes) {
  EXPECT_EQ(Platform::Utf8ToBig5("　"), "\xA1\x40");
  EXPECT_EQ(Platform::Utf8ToBig5("▲▼"), "\xA1\xB6\xA1\xBF");
  EXPECT_EQ(Platform::Utf8ToBig5("一"), "\xA4\x40");
  // U+5341 has two Big5 codes; the common one (A451) is written, both read back.
  EXPECT_EQ(Platform::Utf8ToBig5("十"), "\xA4\x51");
  EXPECT_EQ(Platform::Big5ToUtf8("\xA2\xCC"), "十");
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  size_t unmappable = 0;
  EXPECT_EQ(Platform::Utf8ToBig5("A한中😀é", &unmappable), "A?\xA4\xA4??");
  EXPECT_EQ(unmappable, 3u);
  EXPECT_FALSE(Platform::IsBig5Mappable(U'한'));
  EXPECT_TRUE(Platform::IsBig5Mappable(U'中'));
  EXPECT_FALSE(Platform::IsBig5Mappable(U'😀'));
}

TEST(CodePage, Big5WidthOfMixedText) {
  struct Case {
    const char* text;
    size_t width;
  } cases[] = {
      {"", 0},
      {"2330", 4},
      {"台積電2330", 10},
      {"台指期　", 8},
      {"한A", 2},          // unmappable: one '?'
      {"A😀B", 3},         // a surrogate pair is one character
      {"\xFF" "A", 2},     // an invalid UTF-8 byte counts as one '?'
      {"é中", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::Big5Width(c.text), c.width) << c.text;
}

TEST(CodePage, Utf8CharacterCountCountsCharactersNotBytes) {
  struct Case {
    const char* text;
    size_t count;
  } cases[] = {
      {"", 0},
      {"2330", 4},
      {"台積電2330", 7},
      {"A😀B", 3},
      {"\xFF" "A", 2},     // a byte that starts no character is one
      {"\xE4\xB8", 1},     // a character cut short is one
      {"\x80\x80", 2},     // stray trail bytes are one each
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::Utf8CharacterCount(c.text), c.count) << c.text;
}

TEST(CodePage, InvalidBig5Bytes) {
  struct Case {
    std::string big5;
    std::string utf8;
    size_t bad;
  } cases[] = {
      {"\xA4", "?", 1},                  // lead byte at the end
      {"\xA4" "0", "?0", 1},             // lead byte before a byte that cannot trail
      {"\xA3\xFE" "A", "?A", 1},         // a pair that names no character: one '?'
      {"\xFF\xA4\x40", "?一", 1},
      {std::string("a\0b", 3), std::string("a\0b", 3), 0},  // NUL is an ordinary byte
  };
  for (const Case& c : cases) {
    size_t bad = 0;
    const std::string out = Platform::Big5ToUtf8(c.big5, &bad);
    EXPECT_EQ(out, c.utf8);
    EXPECT_EQ(bad, c.bad);
  }
  WCHAR wide[8];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, "\xA4", 1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(950, 0, "\xA4", 1, wide, 8), 1);
  EXPECT_EQ(wide[0], u'?');
}

TEST(CodePage, SizeQueriesAndBuffers) {
  const std::string big5 = Platform::Utf8ToBig5("台積電A");  // 7 bytes
  ASSERT_EQ(big5.size(), 7u);
  // Length -1: the terminator is converted and counted.
  EXPECT_EQ(MultiByteToWideChar(950, 0, big5.c_str(), -1, nullptr, 0), 5);
  EXPECT_EQ(MultiByteToWideChar(950, 0, big5.c_str(), 7, nullptr, 0), 4);
  WCHAR wide[5];
  EXPECT_EQ(MultiByteToWideChar(950, 0, big5.c_str(), -1, wide, 5), 5);
  EXPECT_EQ(std::u16string(wide), u"台積電A");
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(950, 0, big5.c_str(), -1, wide, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  EXPECT_EQ(WideCharToMultiByte(950, 0, u"台積電A", -1, nullptr, 0, nullptr, nullptr), 8);
  char narrow[8];
  BOOL used = TRUE;
  EXPECT_EQ(WideCharToMultiByte(950, 0, u"台積電A", -1, narrow, 8, nullptr, &used), 8);
  EXPECT_EQ(std::string(narrow), big5);
  EXPECT_FALSE(used);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(950, 0, u"台積電A", -1, narrow, 7, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  // UTF-8 (the ANSI code page here): "中文" is 6 bytes, 7 with the terminator.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中文", -1, nullptr, 0, nullptr, nullptr), 7);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "中文", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "中文", 6, wide, 5), 2);
  EXPECT_EQ(std::u16string(wide, 2), u"中文");
}

TEST(CodePage, DefaultCharacterAndItsFlag) {
  char narrow[16] = {};
  BOOL used = FALSE;
  const int n = WideCharToMultiByte(950, 0, u"中한x", 3, narrow, 16, "*", &used);
  EXPECT_EQ(std::string(narrow, static_cast<size_t>(n)), "\xA4\xA4*x");
  EXPECT_TRUE(used);
  // As on Windows, UTF-8 takes neither a default character nor the flag.
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 16, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, narrow, 16, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, narrow, 16, nullptr, nullptr), 6);
  EXPECT_STREQ(narrow, "a\xEF\xBF\xBD" "b");
}

TEST(CodePage, BadArguments) {
  WCHAR wide[4];
  struct Case {
    UINT codePage;
    const char* text;
    int length;
    DWORD error;
  } cases[] = {
      {950, nullptr, 3, ERROR_INVALID_PARAMETER},
      {950, "abc", 0, ERROR_INVALID_PARAMETER},
      {936, "abc", 3, ERROR_INVALID_PARAMETER},  // a code page this port does not have
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.text, c.length, wide, 4), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(950, 0x100, "a", 1, wide, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(CodePage, ConcurrentFirstUse) {
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&results, i] { results[i] = Platform::Big5ToUtf8(Platform::Utf8ToBig5("台灣加權指數")); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, "台灣加權指數");
}
