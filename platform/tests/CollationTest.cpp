#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/CodePage.h"
#include "platform/Collation.h"
#include "platform/LastError.h"

namespace {

bool LessTraditional(const std::string& a, const std::string& b) {
  return Platform::CompareTraditionalChinese(a.c_str(), b.c_str()) < 0;
}

}  // namespace

// Stroke counts: 一 1, 二 2, 三 3, 王 4, 四 5, 李 7, 林 8, 黃 12, 龍 16. In pinyin order 二 (er)
// would come first and 一 (yi) last, so this also tells stroke order from pinyin order.
TEST(Collation, HanOrderByStrokeCount) {
  const std::vector<std::string> byStrokes{"一", "二", "三", "王", "四", "李", "林", "黃", "龍"};
  std::vector<std::string> shuffled{"龍", "四", "一", "黃", "三", "林", "王", "二", "李"};
  std::stable_sort(shuffled.begin(), shuffled.end(), LessTraditional);
  EXPECT_EQ(shuffled, byStrokes);

  // Big5's common characters are laid out by stroke count, so for characters of different
  // counts the order must also be that of their Big5 codes as the iconv program writes them.
  std::string previous;
  for (const std::string& ch : byStrokes) {
    std::string big5;
    ASSERT_EQ(VeskTest::RunTool({"iconv", "-f", "UTF-8", "-t", "BIG5"}, &big5, ch), 0);
    EXPECT_LT(previous, big5) << ch;
    previous = big5;
  }
}

TEST(Collation, NamesSortByFirstCharacterThenNext) {
  std::vector<std::string> names{"林口", "王品", "一詮", "林大", "二", "台積電", "2330", "TSMC"};
  std::stable_sort(names.begin(), names.end(), LessTraditional);
  // Digits, then Latin letters (as Windows orders them in every locale), then Han by the
  // strokes of the first character: 一 (1) 二 (2) 王 (4) 台 (5) 林 (8). 口 and 大 both have
  // 3 strokes, so the order of 林口 and 林大 is left open.
  EXPECT_EQ(names[0], "2330");
  EXPECT_EQ(names[1], "TSMC");
  EXPECT_EQ(names[2], "一詮");
  EXPECT_EQ(names[3], "二");
  EXPECT_EQ(names[4], "王品");
  EXPECT_EQ(names[5], "台積電");
  EXPECT_TRUE((names[6] == "林口" && names[7] == "林大") || (names[6] == "林大" && names[7] == "林口"));
}

TEST(Collation, CompareStringResults) {
  struct Case {
    LCID locale;
    DWORD flags;
    const char* a;
    int lengthA;
    const char* b;
    int lengthB;
    int expected;
  } cases[] = {
      {1028, 0, "一", -1, "二", -1, CSTR_LESS_THAN},
      {1028, 0, "龍", -1, "王", -1, CSTR_GREATER_THAN},
      {1028, 0, "台積電", -1, "台積電", -1, CSTR_EQUAL},
      {1028, 0, "一二", 3, "一", -1, CSTR_EQUAL},  // lengths in bytes: only 一 of the first
      {1028, 0, "abc", -1, "ABC", -1, CSTR_LESS_THAN},
      {1028, NORM_IGNORECASE, "abc", -1, "ABC", -1, CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, 0, "一", -1, "二", -1, CSTR_LESS_THAN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareStringA(c.locale, c.flags, c.a, c.lengthA, c.b, c.lengthB), c.expected) << c.a << " " << c.b;

  SetLastError(0);
  EXPECT_EQ(CompareStringA(1028, 0, nullptr, -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CompareStringA(0x0419, 0, "a", -1, "b", -1), 0);  // a locale this port does not carry
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CompareStringA(1028, 0x10, "a", -1, "b", -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(Collation, LstrcmpUsesTheUserLocale) {
  EXPECT_LT(lstrcmpA("一", "二"), 0);
  EXPECT_GT(lstrcmpA("龍", "二"), 0);
  EXPECT_EQ(lstrcmpA("台積電", "台積電"), 0);
  EXPECT_LT(lstrcmpA(nullptr, ""), 0);
  EXPECT_EQ(lstrcmpA(nullptr, nullptr), 0);
  EXPECT_NE(lstrcmpA("abc", "ABC"), 0);
  EXPECT_EQ(lstrcmpiA("abc", "ABC"), 0);
}

TEST(Collation, ConcurrentComparisons) {
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (size_t i = 0; i < failures.size(); ++i)
    threads.emplace_back([&failures, i] {
      for (int k = 0; k < 200; ++k)
        if (Platform::CompareTraditionalChinese("三", "四") >= 0 || CompareStringA(1028, NORM_IGNORECASE, "A", 1, "a", 1) != CSTR_EQUAL)
          ++failures[i];
    });
  for (auto& t : threads) t.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}
