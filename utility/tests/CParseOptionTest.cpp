#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CParseOption.h"

namespace {

using Pairs = std::vector<std::pair<char, std::string>>;

// Parses the words (after a program name) with the main program's option string.
int Parse(CParseOption& parser, std::vector<std::string> words) {
  words.insert(words.begin(), "Korvix");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  static std::vector<std::vector<std::string>> keepAlive;  // the parser may point into argv
  keepAlive.push_back(words);
  return parser.ParseOptions(static_cast<int>(words.size()), argv.data(), "c:i:t:");
}

Pairs PairsOf(const CParseOption& parser) {
  Pairs out;
  for (const auto& [letter, text] : parser.GetOptions()) out.emplace_back(letter, text.GetString());
  return out;
}

TEST(CParseOption, TheMainProgramsOptionString) {
  struct Case {
    std::vector<std::string> words;
    int result;
    Pairs pairs;
  };
  const Case cases[] = {
      {{"-c", "D:\\Cfg"}, 1, {{'c', "D:\\Cfg"}}},
      {{"-cD:\\Cfg"}, 1, {{'c', "D:\\Cfg"}}},
      {{"-x"}, 0, {{'?', ""}}},
      {{"-c"}, 0, {{'?', ""}}},
      {{"-c", "D:\\A", "-c", "D:\\B"}, 1, {{'c', "D:\\A"}, {'c', "D:\\B"}}},
      {{"file.txt", "-c", "D:\\A"}, 1, {{0, "file.txt"}, {0, "-c"}, {0, "D:\\A"}}},
      {{"--", "-c"}, 1, {{0, "-c"}}},
      {{"-"}, 1, {{0, "-"}}},
      {{"-:"}, 0, {{'?', ""}}},
      {{"-i", "1", "-t2", "op"}, 1, {{'i', "1"}, {'t', "2"}, {0, "op"}}},
      {{"-x", "-c", "P"}, 0, {{'?', ""}, {'c', "P"}}},  // parsing goes on after an illegal one
      {{}, 1, {}},
  };
  for (const Case& c : cases) {
    CParseOption parser;
    EXPECT_EQ(Parse(parser, c.words), c.result) << c.words.size();
    EXPECT_EQ(parser.IsIllegalOption(), c.result ? 0 : 1);
    EXPECT_EQ(PairsOf(parser), c.pairs);
  }
}

TEST(CParseOption, NullArgumentsChangeNothingAndParsesAppend) {
  CParseOption parser;
  EXPECT_EQ(parser.ParseOptions(2, nullptr, "c:"), 0);
  char program[] = "p";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(parser.ParseOptions(1, argv, nullptr), 0);
  EXPECT_TRUE(parser.GetOptions().empty());

  Parse(parser, {"-c", "A"});
  Parse(parser, {"-x"});
  EXPECT_EQ(PairsOf(parser), (Pairs{{'c', "A"}, {'?', ""}}));
  EXPECT_EQ(parser.IsIllegalOption(), 1);
  EXPECT_EQ(Parse(parser, {"-t", "B"}), 1);  // the flag is cleared per parse
  EXPECT_EQ(parser.GetOptions().size(), 3u);

  CParseOption copy = parser;
  EXPECT_EQ(PairsOf(copy), PairsOf(parser));
}

}  // namespace
