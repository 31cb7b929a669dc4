#include <gtest/gtest.h>

#include "platform/CString.h"
#include "platform/Utf.h"

TEST(CString, ExtractionClampsLikeTheClassLibrary) {
  const CString s("ABCDEF");
  EXPECT_EQ(s.Mid(2), "CDEF");
  EXPECT_EQ(s.Mid(2, 2), "CD");
  EXPECT_EQ(s.Mid(4, 10), "EF");
  EXPECT_EQ(s.Mid(10), "");
  EXPECT_EQ(s.Mid(-3, 2), "AB");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Left(99), "ABCDEF");
  EXPECT_EQ(s.Right(2), "EF");
  EXPECT_EQ(s.Right(99), "ABCDEF");
}

TEST(CString, FindAndReplace) {
  CString s("a=b=c");
  EXPECT_EQ(s.Find('='), 1);
  EXPECT_EQ(s.Find('=', 2), 3);
  EXPECT_EQ(s.Find('=', 10), -1);
  EXPECT_EQ(s.Find("b="), 2);
  EXPECT_EQ(s.ReverseFind('='), 3);
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  EXPECT_EQ(s.Replace("=", "=="), 2);
  EXPECT_EQ(s, "a==b==c");
  EXPECT_EQ(s.Remove('='), 4);
  EXPECT_EQ(s, "abc");
  s.Insert(1, "XY");
  EXPECT_EQ(s, "aXYbc");
  s.Delete(1, 2);
  EXPECT_EQ(s, "abc");
  s.Delete(2, 50);
  EXPECT_EQ(s, "ab");
}

TEST(CString, TokenizeSkipsEmptyTokensAndEndsWithMinusOne) {
  const CString s(",a,,bc,");
  int pos = 0;
  std::vector<std::string> tokens;
  for (CString t = s.Tokenize(",", pos); pos != -1; t = s.Tokenize(",", pos)) tokens.push_back(t.GetString());
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "bc"}));
}

TEST(CString, TrimFormatAndBuffer) {
  CString s("  x y \r\n");
  s.Trim();
  EXPECT_EQ(s, "x y");
  CString t("[[sec]]");
  t.Trim("[]");
  EXPECT_EQ(t, "sec");
  CString f;
  f.Format("%s=%d", "k", -12);
  EXPECT_EQ(f, "k=-12");
  const std::string big(1000, 'z');
  f.AppendFormat("%s", big.c_str());
  EXPECT_EQ(f.GetLength(), 5 + 1000);
  CString b;
  char* p = b.GetBuffer(16);
  std::snprintf(p, 16, "%s", "abc");
  b.ReleaseBuffer();
  EXPECT_EQ(b.GetLength(), 3);
  EXPECT_EQ(CString("abC").CompareNoCase("ABc"), 0);
  EXPECT_LT(CString("abc").Compare("abd"), 0);
}

TEST(CString, Utf16RoundTripAndValidation) {
  const char* text = "台積電 2330 \xF0\x9F\x98\x80";  // includes a character outside the BMP
  const CStringW w(text);
  EXPECT_EQ(w.GetLength(), 3 + 1 + 4 + 1 + 2);
  EXPECT_EQ(CString(w), text);
  EXPECT_TRUE(Platform::IsValidUtf8(text));
  EXPECT_FALSE(Platform::IsValidUtf8("\xA5\x78"));      // Big5 bytes
  EXPECT_FALSE(Platform::IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(Platform::IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(Platform::IsValidUtf8("\xE5\x8F"));      // cut short
  EXPECT_EQ(Platform::Utf8ToUtf16("\xFF" "A"), std::u16string(u"\uFFFDA"));
}
