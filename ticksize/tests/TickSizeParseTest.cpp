#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CTickSizeManager.h"
#include "TestSupport.h"
#include "VeskDataLibLog.h"

namespace {

using VeskTickSizeLib::ParseTickSizeLine;
using VeskTickSizeLib::ParseTickSizeRuleLine;
using VeskTickSizeLib::STickBand;
using VeskTickSizeLib::STickSizeTable;

struct STableLineCase {
  const char* line;
  bool ok;
  int32_t kind;
  int32_t dot;
  std::vector<STickBand> bands;
};

TEST(TickSizeTableLine, ParsesOrRefusesEachLine) {
  const STableLineCase cases[] = {
      {"STK,0,2,0:1:1000:5:5000:10:-1", true, 0, 2, {{0, 1, 0}, {1000, 5, 1}, {5000, 10, 5}, {INT_MAX, 0, 10}}},
      {"A,2,2,0:1:-1", false, -1, 0, {}},
      {"A,1,2,0:1:-1", true, 1, 2, {{0, 1, 0}, {INT_MAX, 0, 1}}},
      {"A,0,2,0:1", false, -1, 0, {}},
      {"A,0,2,0:1:-1", true, 0, 2, {{0, 1, 0}, {INT_MAX, 0, 1}}},
      {"A,0,2,0:1:-5:5:-1", false, -1, 0, {}},
      {"A,0,2,500:1:100:5:-1", false, -1, 0, {}},
      {"A,0,2,0:1:-1:5:100", false, -1, 0, {}},
      {"A,0,2,0::1:::-1", true, 0, 2, {{0, 1, 0}, {INT_MAX, 0, 1}}},
      {"A,0,2,0:1:-1,extra", true, 0, 2, {{0, 1, 0}, {INT_MAX, 0, 1}}},
      {"A,0,2,100:1:100:5:-1", true, 0, 2, {{100, 1, 0}, {100, 5, 1}, {INT_MAX, 0, 5}}},
      {"A,0,-3,0:5:-1", true, 0, -3, {{0, 5, 0}, {INT_MAX, 0, 5}}},
      {"A,0,2", false, -1, 0, {}},
      {"A,0,2,", false, -1, 0, {}},
      {"A,x,2,0:1:-1", true, 0, 2, {{0, 1, 0}, {INT_MAX, 0, 1}}},  // no digits reads as 0
      // A tick of 0 anywhere would divide by zero in a lookup: refused.
      {"A,0,2,0:0:-1", false, -1, 0, {}},
      {"A,0,2,0:1:1000:0:5000:10:-1", false, -1, 0, {}},
      {"A,1,2,0:0:-1", false, -1, 0, {}},
      // Values beyond 32 bits do not wrap into valid-looking boundaries.
      {"A,0,2,0:1:4294967396:5:-1", false, -1, 0, {}},
  };
  for (const auto& c : cases) {
    STickSizeTable table;
    table.name = "left over";
    EXPECT_EQ(ParseTickSizeLine(c.line, table), c.ok) << c.line;
    EXPECT_EQ(table.kind, c.kind) << c.line;
    EXPECT_EQ(table.dot, c.dot) << c.line;
    EXPECT_EQ(table.bands, c.bands) << c.line;
    const std::string line = c.line;
    EXPECT_EQ(table.name, c.ok ? line.substr(0, line.find(',')) : std::string()) << c.line;
  }
}

TEST(TickSizeTableLine, NameIsTheTextBeforeTheFirstComma) {
  STickSizeTable table;
  ASSERT_TRUE(ParseTickSizeLine("big board,0,2,0:1:-1", table));
  EXPECT_EQ(table.name, "big board");
}

TEST(TickSizeRuleLine, SplitsPatternAndTableName) {
  struct SCase {
    const char* line;
    bool ok;
    const char* pattern;
    const char* table;
  } cases[] = {
      {"^23,B", true, "^23", "B"},
      {"^23,B,ignored", true, "^23", "B"},
      {"^23,", false, "", ""},
      {"^23", false, "", ""},
      {",B", true, "", "B"},
      {"^[0-9]{4}$,STK", true, "^[0-9]{4}$", "STK"},
  };
  for (const auto& c : cases) {
    std::string pattern = "x", table = "y";
    EXPECT_EQ(ParseTickSizeRuleLine(c.line, pattern, table), c.ok) << c.line;
    EXPECT_EQ(pattern, c.pattern) << c.line;
    EXPECT_EQ(table, c.table) << c.line;
  }
}

}  // namespace

namespace {

class TickSizeRefusalLog : public VeskTest::TempDirTest {};

TEST_F(TickSizeRefusalLog, AZeroTickLineIsLogged) {
  const std::string path = PathIn("MDLib.log");
  VeskDataLib::SetMDLibLogPath(path.c_str());
  VeskDataLib::EnableMDLibLog(1);
  ASSERT_EQ(VeskDataLib::StartMDLibLog(), 1);
  STickSizeTable table;
  EXPECT_FALSE(ParseTickSizeLine("ZERO,0,2,0:1:1000:0:-1", table));
  EXPECT_TRUE(ParseTickSizeLine("FINE,0,2,0:1:-1", table));
  VeskDataLib::StopMDLibLog();
  VeskDataLib::EnableMDLibLog(0);
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_NE(log.find("ZERO,0,2,0:1:1000:0:-1"), std::string::npos);
  EXPECT_EQ(log.find("FINE"), std::string::npos);
}

}  // namespace
