#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AtlRegex.h"

using Platform::AtlRegex;

namespace {

struct Case {
  const char* pattern;
  const char* text;
  bool caseSensitive;
  bool matches;
};

bool Search(const char* pattern, const char* text, bool caseSensitive = true) {
  AtlRegex re;
  EXPECT_EQ(re.Parse(pattern, caseSensitive), AtlRegex::ParseError::Ok) << pattern;
  return re.Match(text);
}

// Each row is worked out by hand from the dialect's definition.
TEST(AtlRegex, DialectTable) {
  const Case cases[] = {
      // anchors and search
      {"^\\d*$", "123", true, true},
      {"^\\d*$", "", true, true},
      {"^\\d*$", "12a", true, false},
      {"\\d+", "ab12cd", true, true},
      {"^\\d*\\.\\d+$", "12.5", true, true},
      {"^\\d*\\.\\d+$", ".5", true, true},
      {"^\\d*\\.\\d+$", "12.", true, false},
      {"^\\d*\\.\\d+$", "1x5", true, false},  // the escaped dot is literal
      {"^a", "ba", true, false},
      {"a$", "ab", true, false},
      {"b$", "ab", true, true},
      // abbreviations
      {"^\\a+$", "aZ09", true, true},
      {"^\\a$", "_", true, false},
      {"^x\\by$", "x\ty", true, true},
      {"^x\\by$", "x y", true, true},
      {"^x\\by$", "x\ny", true, false},
      {"^\\c+$", "abcXYZ", true, true},
      {"^\\c+$", "ab1", true, false},
      {"^\\d$", "7", true, true},
      {"^\\d$", "x", true, false},
      {"^\\h+$", "09afAF", true, true},
      {"^\\h+$", "0g", true, false},
      {"^a\\nb$", "a\rb", true, true},
      {"^a\\nb$", "a\nb", true, true},
      {"^a\\nb$", "a\r\nb", true, true},
      {"^a\\nb$", "a\n\rb", true, false},
      {"^\\q$", "\"x y\"", true, true},
      {"^\\q$", "'x'", true, true},
      {"^\\q$", "\"x'", true, false},
      {"^\\w$", "Hello", true, true},
      {"^\\w$", "He1lo", true, false},
      {"^\\z$", "0042", true, true},
      {"^\\z$", "", true, false},
      // classes
      {"^[a-c]+$", "abcab", true, true},
      {"^[a-c]+$", "abd", true, false},
      {"^[^0-9]+$", "abc", true, true},
      {"^[^0-9]+$", "ab1", true, false},
      {"^[-x]+$", "-x-", true, true},
      {"^[\\]]$", "]", true, true},
      // quantifiers and alternation
      {"^ab?c$", "ac", true, true},
      {"^ab?c$", "abc", true, true},
      {"^ab?c$", "abbc", true, false},
      {"^ab+c$", "ac", true, false},
      {"^(ab)+$", "ababab", true, true},
      {"^(ab)+$", "ababa", true, false},
      {"^(cat|dog)s?$", "dogs", true, true},
      {"^(cat|dog)s?$", "cow", true, false},
      {"^a.c$", "a\nc", true, true},
      // negation: the next item must not match here, nothing is consumed
      {"^a!b", "ac", true, true},
      {"^a!b", "ab", true, false},
      {"^!\\d\\c+$", "abc", true, true},
      {"^!\\d\\c+$", "1bc", true, false},
      {"^a!b$", "a", true, true},
      // back references to numbered groups
      {"^{\\d+}-\\0$", "12-12", true, true},
      {"^{\\d+}-\\0$", "12-13", true, false},
      {"^{a}{b}\\1\\0$", "abba", true, true},
      // escapes of special characters
      {"^\\*\\+\\?\\(\\{\\|\\!\\\\$", "*+?({|!\\", true, true},
      // case-insensitive
      {"^abc$", "ABC", false, true},
      {"^abc$", "ABC", true, false},
      {"^[a-c]+$", "ABC", false, true},
      {"^{a}\\0$", "aA", false, true},
      {"^\\c+$", "XyZ", false, true},
      // empty-matching loops end instead of spinning
      {"^(a*)*b$", "aaab", true, true},
      {"^(a*)*b$", "aaac", true, false},
      {"^(a?)+$", "", true, true},
      // non-ASCII text matches by character
      {"^.$", "\xE5\x84\x84", true, true},
      {"^\xE5\x84\x84+$", "\xE5\x84\x84\xE5\x84\x84", true, true},
  };
  for (const Case& c : cases) {
    AtlRegex re;
    ASSERT_EQ(re.Parse(c.pattern, c.caseSensitive), AtlRegex::ParseError::Ok) << c.pattern;
    EXPECT_EQ(re.Match(c.text), c.matches) << "pattern " << c.pattern << " text " << c.text;
  }
}

TEST(AtlRegex, GreedyAndLazyChooseDifferentSpans) {
  AtlRegex re;
  AtlRegex::Span whole;
  std::vector<AtlRegex::Span> groups;
  ASSERT_EQ(re.Parse("{a+}{a*}"), AtlRegex::ParseError::Ok);
  ASSERT_TRUE(re.Match("xaaa", &whole, &groups));
  EXPECT_EQ(whole.begin, 1);
  EXPECT_EQ(whole.end, 4);
  EXPECT_EQ(groups[0].begin, 1);
  EXPECT_EQ(groups[0].end, 4);
  EXPECT_EQ(groups[1].begin, 4);
  EXPECT_EQ(groups[1].end, 4);

  ASSERT_EQ(re.Parse("{a+?}{a*}"), AtlRegex::ParseError::Ok);
  ASSERT_TRUE(re.Match("xaaa", &whole, &groups));
  EXPECT_EQ(groups[0].end, 2);  // lazy: one a
  EXPECT_EQ(groups[1].end, 4);

  ASSERT_EQ(re.Parse("<{.*?}>"), AtlRegex::ParseError::Ok);
  ASSERT_TRUE(re.Match("<b><i>", &whole, &groups));
  EXPECT_EQ(groups[0].begin, 1);
  EXPECT_EQ(groups[0].end, 2);
  ASSERT_EQ(re.Parse("<{.*}>"), AtlRegex::ParseError::Ok);
  ASSERT_TRUE(re.Match("<b><i>", &whole, &groups));
  EXPECT_EQ(groups[0].end, 5);

  ASSERT_EQ(re.Parse("^{a??}{a*}$"), AtlRegex::ParseError::Ok);
  ASSERT_TRUE(re.Match("aa", &whole, &groups));
  EXPECT_EQ(groups[0].end, 0);
}

TEST(AtlRegex, GroupsAreNumberedByOpeningBrace) {
  AtlRegex re;
  ASSERT_EQ(re.Parse("{{\\d+}\\.{\\d+}}|{x}"), AtlRegex::ParseError::Ok);
  EXPECT_EQ(re.GroupCount(), 4);
  std::vector<AtlRegex::Span> groups;
  ASSERT_TRUE(re.Match("p12.50", nullptr, &groups));
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].begin, 1);  // 12.50
  EXPECT_EQ(groups[0].end, 6);
  EXPECT_EQ(groups[1].begin, 1);  // 12
  EXPECT_EQ(groups[1].end, 3);
  EXPECT_EQ(groups[2].begin, 4);  // 50
  EXPECT_EQ(groups[2].end, 6);
  EXPECT_EQ(groups[3].begin, -1);  // the x branch took no part
  // Parentheses group without numbering.
  ASSERT_EQ(re.Parse("(a)(b){c}"), AtlRegex::ParseError::Ok);
  EXPECT_EQ(re.GroupCount(), 1);
}

TEST(AtlRegex, SpansCountBytesOfUtf8AndUnitsOfUtf16) {
  AtlRegex re;
  AtlRegex::Span whole;
  ASSERT_EQ(re.Parse("\\d+"), AtlRegex::ParseError::Ok);
  ASSERT_TRUE(re.Match(std::string_view("\xE5\x84\x84" "42"), &whole));
  EXPECT_EQ(whole.begin, 3);
  EXPECT_EQ(whole.end, 5);
  ASSERT_TRUE(re.Match(std::u16string_view(u"\u5104" u"42"), &whole));
  EXPECT_EQ(whole.begin, 1);
  EXPECT_EQ(whole.end, 3);
  ASSERT_EQ(re.Parse(std::u16string_view(u"^\\c\\d$"), false), AtlRegex::ParseError::Ok);
  EXPECT_TRUE(re.Match(std::u16string_view(u"A1")));
}

TEST(AtlRegex, BadExpressionsDoNotParse) {
  const std::pair<const char*, AtlRegex::ParseError> bad[] = {
      {"(ab", AtlRegex::ParseError::UnexpectedEnd},
      {"{ab", AtlRegex::ParseError::UnexpectedEnd},
      {"ab)", AtlRegex::ParseError::UnbalancedBracket},
      {"a}", AtlRegex::ParseError::UnbalancedBracket},
      {"(a}", AtlRegex::ParseError::UnbalancedBracket},
      {"[ab", AtlRegex::ParseError::UnexpectedEnd},
      {"[z-a]", AtlRegex::ParseError::BadClass},
      {"ab\\", AtlRegex::ParseError::UnexpectedEnd},
      {"*a", AtlRegex::ParseError::NothingToRepeat},
      {"a**", AtlRegex::ParseError::NothingToRepeat},
      {"a!", AtlRegex::ParseError::NothingToRepeat},
      {"{a}\\1", AtlRegex::ParseError::BadBackReference},
  };
  for (const auto& [pattern, error] : bad) {
    AtlRegex re;
    EXPECT_EQ(re.Parse(pattern), error) << pattern;
    EXPECT_FALSE(re.IsParsed());
    EXPECT_FALSE(re.Match("anything"));
  }
  std::string deep(5000, '(');
  AtlRegex re;
  EXPECT_EQ(re.Parse(deep), AtlRegex::ParseError::TooDeep);
}

TEST(AtlRegex, HostileExpressionStopsAtTheStepBudget) {
  AtlRegex re;
  ASSERT_EQ(re.Parse("^(a|a)*b$"), AtlRegex::ParseError::Ok);
  re.SetStepLimit(100000);
  EXPECT_FALSE(re.Match(std::string(40, 'a')));
  EXPECT_TRUE(re.StepLimitHit());
  // A short text still gets its true answer under the same budget.
  EXPECT_TRUE(re.Match("aab"));
  EXPECT_FALSE(re.StepLimitHit());
  EXPECT_FALSE(Search("^(\\w)+\\d", std::string(30, 'a').c_str()));  // default budget, terminates
}

}  // namespace
