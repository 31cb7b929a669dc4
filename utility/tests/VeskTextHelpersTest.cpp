#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "VeskTextHelpers.h"

namespace {

using namespace VeskUtility;

TEST(StripSpace, HalfAndFullWidthSpaces) {
  char text[] = "A B\xE3\x80\x80" "C";  // A, space, B, ideographic space, C
  EXPECT_EQ(StripSpaceA(text, 0), 3u);
  EXPECT_STREQ(text, "ABC");

  char partial[] = "a b c d";
  EXPECT_EQ(StripSpaceA(partial, 3), 2u);  // stops at the length
  EXPECT_EQ(std::string(partial, 7), std::string("ab\0 c d", 7));

  char chinese[] = " 台 積 電 ";
  EXPECT_EQ(StripSpaceA(chinese, 0), 9u);
  EXPECT_STREQ(chinese, "台積電");

  std::string longText;
  for (int i = 0; i < 100; ++i) longText += "x ";
  EXPECT_EQ(StripSpaceA(longText.data(), 0), 100u);
  EXPECT_EQ(std::string(longText.c_str()), std::string(100, 'x'));

  char empty[] = "";
  EXPECT_EQ(StripSpaceA(empty, 0), 0u);

  WCHAR wide[] = u"A B\u3000C";
  EXPECT_EQ(StripSpaceW(wide, 0), 3u);
  EXPECT_EQ(std::u16string(wide), u"ABC");
}

TEST(IsContainChinese, AnyByteOutsidePrintableAscii) {
  EXPECT_FALSE(IsContainChineseA("Plain text 123", -1));
  EXPECT_TRUE(IsContainChineseA("tab\there", -1));
  EXPECT_TRUE(IsContainChineseA("台積電", -1));
  EXPECT_FALSE(IsContainChineseA("", -1));
  EXPECT_FALSE(IsContainChineseA("abc\xE5", 3));  // the length bounds the range
  EXPECT_TRUE(IsContainChineseW(u"ab台", -1));
  EXPECT_FALSE(IsContainChineseW(u"ab", 2));
}

bool IsAscii(const char* s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80) return false;
  return true;
}

TEST(WildcardMatch, Table) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"*", "", true},        {"*", "anything", true}, {"", "", true},          {"", "a", false},
      {"a?c", "abc", true},   {"a?c", "ac", false},    {"abc", "ABC", false},   {"a*c", "abbbc", true},
      {"a*c", "abbbd", false}, {"*b*", "abc", true},   {"*.ini", "Core.ini", true}, {"*.ini", "Core.in", false},
      {"a**", "a", true},     {"?", "台", true},        {"台?", "台積", true},     {"*積*", "台積電", true},
      {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxcyyb", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatchA(c.pattern, c.text) != FALSE, c.match) << c.pattern << " / " << c.text;
    if (IsAscii(c.pattern) && IsAscii(c.text)) {
      const std::u16string p(c.pattern, c.pattern + std::strlen(c.pattern));
      const std::u16string t(c.text, c.text + std::strlen(c.text));
      EXPECT_EQ(WildcardMatchW(p.c_str(), t.c_str()) != FALSE, c.match) << c.pattern << " / " << c.text;
    }
  }
  EXPECT_TRUE(WildcardMatchW(u"?積*", u"台積電"));
}

TEST(RegexMatch, ThePriceAndSymbolExpressions) {
  EXPECT_TRUE(RegexMatchA("^\\d*$", "123", TRUE));
  EXPECT_TRUE(RegexMatchA("^\\d*$", "", TRUE));
  EXPECT_FALSE(RegexMatchA("^\\d*$", "12a", TRUE));
  EXPECT_TRUE(RegexMatchA("\\d+", "ab12cd", TRUE));
  EXPECT_TRUE(RegexMatchA("^\\d*\\.\\d+$", "0.05", TRUE));
  EXPECT_FALSE(RegexMatchA("^\\d*\\.\\d+$", "5.", TRUE));
  EXPECT_TRUE(RegexMatchA("^TX[A-Z]", "txo", FALSE));
  EXPECT_FALSE(RegexMatchA("^TX[A-Z]", "txo", TRUE));
  EXPECT_FALSE(RegexMatchA("(", "x", TRUE));  // does not compile
  EXPECT_FALSE(RegexMatchA(nullptr, "x", TRUE));
  EXPECT_FALSE(RegexMatchA("x", nullptr, TRUE));
  EXPECT_TRUE(RegexMatchW(u"^\\d+$", u"2330", TRUE));
  EXPECT_FALSE(RegexMatchW(nullptr, u"x", TRUE));
}

TEST(CutString, PiecesAndFlags) {
  std::deque<CString> pieces{"old"};
  std::deque<int> flags{9};
  GetCutStringDQByIsChinese("A台b", pieces, flags);
  ASSERT_EQ(pieces.size(), 4u);  // appended, not emptied
  EXPECT_EQ(pieces[1], "A");
  EXPECT_EQ(pieces[2], "台");
  EXPECT_EQ(pieces[3], "b");
  EXPECT_EQ(flags, (std::deque<int>{9, 1, 0, 1}));
}

TEST(CutString, TextsBeyondTheOldBufferAreCutSafely) {
  // 200 Chinese characters are 400 bytes in Big5: only what fits 255 bytes (127 characters).
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "台";
  std::deque<CString> pieces;
  std::deque<int> flags;
  GetCutStringDQByIsChinese(CString(longText), pieces, flags);
  EXPECT_EQ(pieces.size(), 127u);
  std::deque<CString> ascii;
  GetCutStringDQByIsChinese(CString(std::string(1000, 'a')), ascii, flags);
  EXPECT_EQ(ascii.size(), 255u);
  int twoLines = -1;
  const CString broken = GetAutoMultiString(CString(longText), twoLines);
  EXPECT_EQ(twoLines, 1);
  EXPECT_EQ(broken.Find('\n'), 63 * 3);  // after character 62 of the 127 kept
}

TEST(AutoMultiString, BreaksNearTheMiddle) {
  int twoLines = -1;
  EXPECT_EQ(GetAutoMultiString("台積電子", twoLines), "台積\n電子");
  EXPECT_EQ(twoLines, 1);
  EXPECT_EQ(GetAutoMultiString("ABCDEF", twoLines), "ABCDEF");
  EXPECT_EQ(twoLines, 0);
  EXPECT_EQ(GetAutoMultiString("台積", twoLines), "台積");  // k = 0
  EXPECT_EQ(twoLines, 0);
  EXPECT_EQ(GetAutoMultiString("", twoLines), "");
  // Six characters, k = 2 lands on a single-byte one and moves back to the Chinese at 1.
  EXPECT_EQ(GetAutoMultiString("台積AB電子", twoLines), "台積\nAB電子");
  EXPECT_EQ(twoLines, 1);
}

TEST(OptionSectorName, AddAndCutTheUnderlyingSymbol) {
  CString name = "Sector";
  GetOptionSectorNameAddUndlySymbol("TXO", name);
  EXPECT_EQ(name, "TXO\xE3\x80\x80 Sector");
  GetOptionSectorNameCutUndlySymbol("TXO", name);
  EXPECT_EQ(name, " Sector");

  CString five = "N";
  GetOptionSectorNameAddUndlySymbol("ABCDE", five);
  EXPECT_EQ(five, "ABCDE  N");
  GetOptionSectorNameCutUndlySymbol("ABCDE", five);
  EXPECT_EQ(five, " N");

  CString six = "N";
  GetOptionSectorNameAddUndlySymbol("ABCDEF", six);
  EXPECT_EQ(six, "ABCDEF N");
  GetOptionSectorNameCutUndlySymbol("ABCDEF", six);
  EXPECT_EQ(six, " N");
}

TEST(IsEngNumChar, BelowHalfTheByteRange) {
  EXPECT_TRUE(GetIsEngNumChar('z'));
  EXPECT_TRUE(GetIsEngNumChar('\x7F'));
  EXPECT_FALSE(GetIsEngNumChar('\x80'));
  EXPECT_FALSE(GetIsEngNumChar('\xE5'));
}

}  // namespace
