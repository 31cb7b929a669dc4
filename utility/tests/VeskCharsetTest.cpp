#include <gtest/gtest.h>

#include <string>

#include "VeskCharset.h"

namespace {

using namespace VeskUtility;
using namespace std::string_literals;

TEST(ProbeCharset, MarksInOrder) {
  struct Case {
    std::string bytes;
    ECharsetType type;
  };
  const Case cases[] = {
      {"\xFF\xFE\x00\x00\x41\x00"s, CHARSET_UTF32LE},
      {"\x00\x00\xFE\xFF"s, CHARSET_UTF32BE},
      {"\xFF\xFE\x41\x00"s, CHARSET_UTF16LE},
      {"\xFF\xFE"s, CHARSET_UTF16LE},
      {"\xFE\xFF\x00\x41"s, CHARSET_UTF16BE},
      {"\xEF\xBB"s, CHARSET_ANSI},
      {"\xEF\xBB\xBF"s, CHARSET_UTF8},
      {"\xFF"s, CHARSET_ANSI},
      {"plain"s, CHARSET_ANSI},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProbeCharset(c.bytes.data(), static_cast<int>(c.bytes.size())), c.type) << c.bytes.size();
  EXPECT_EQ(ProbeCharset(nullptr, 4), CHARSET_UNKNOWN);
  EXPECT_EQ(ProbeCharset("x", 0), CHARSET_UNKNOWN);
}

TEST(CharsetTable, MarksLengthsAndWidths) {
  EXPECT_EQ(GetBOMLength(CHARSET_ANSI), 0);
  EXPECT_EQ(GetBOMLength(CHARSET_UTF8), 3);
  EXPECT_EQ(GetBOMLength(CHARSET_UTF32BE), 4);
  EXPECT_EQ(GetBytesPerChar(CHARSET_UTF8), 0);
  EXPECT_EQ(GetBytesPerChar(CHARSET_UTF16BE), 2);
  EXPECT_EQ(GetBytesPerChar(CHARSET_UTF32LE), 4);
  EXPECT_EQ(GetBOM(static_cast<ECharsetType>(7)), nullptr);
  EXPECT_EQ(GetBOM(CHARSET_ANSI), nullptr);
  for (ECharsetType t : {CHARSET_UTF8, CHARSET_UTF16LE, CHARSET_UTF16BE, CHARSET_UTF32LE, CHARSET_UTF32BE}) {
    const BYTE* mark = GetBOM(t);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(ProbeCharset(mark, GetBOMLength(t)), t);  // each mark probes as its own type
  }
}

TEST(ConvertLEBE, SwapsWholeUnitsOnly) {
  BYTE wide[] = {0x00, 0x41, 0x00, 0x42};
  EXPECT_EQ(ConvertLEBE(CHARSET_UTF16BE, wide, 4), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(wide), 4), "\x41\x00\x42\x00"s);
  BYTE three[] = {1, 2, 3};
  EXPECT_EQ(ConvertLEBE(CHARSET_UTF16LE, three, 3), 0);
  EXPECT_EQ(three[0], 1);
  EXPECT_EQ(ConvertLEBE(CHARSET_UTF8, wide, 4), 0);
  EXPECT_EQ(ConvertLEBE(CHARSET_UTF16LE, wide, -2), 0);
  BYTE quad[] = {1, 2, 3, 4};
  EXPECT_EQ(ConvertLEBE(CHARSET_UTF32LE, quad, 4), 1);
  EXPECT_EQ(quad[0], 4);
  EXPECT_EQ(quad[3], 1);
  EXPECT_EQ(ConvertLEBE(CHARSET_UTF32BE, quad, 0), 1);
}

TEST(ConvertStringByCheckCT, Utf8StaysBig5IsNotTakenForUtf8) {
  CString ascii = "plain text";
  ConvertStringByCheckCT(ascii);
  EXPECT_EQ(ascii, "plain text");

  CString chinese = "台積電";  // UTF-8 arriving where the ANSI code page (UTF-8 here) is expected
  ConvertStringByCheckCT(chinese);
  EXPECT_EQ(chinese, "台積電");

  // "中A" in Big5 is A4 A4 41: its first two bytes look like the start of a UTF-8 sequence,
  // but the text is not UTF-8 and must keep its bytes.
  CString big5 = "\xA4\xA4" "A";
  ConvertStringByCheckCT(big5);
  EXPECT_EQ(big5, "\xA4\xA4" "A");

  CString longBig5 = std::string(1024, '\xA4');
  ConvertStringByCheckCT(longBig5);
  EXPECT_EQ(longBig5.GetLength(), 1024);
  EXPECT_EQ(longBig5, std::string(1024, '\xA4'));
}

}  // namespace
