#include <gtest/gtest.h>

#include "TypedInputHelpers.h"

namespace {

TEST(TypedInputHelpersTest, NormalizesTypedMarketSymbols) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"600000.SH", "600000.SH"}, {"1.SZ", "000001.SZ"},     {"00700.HK", "700.HK"},  {"2330", "2330"},
      {"12.SH", "000012.SH"},     {"1234567.SH", "1234567.SH"}, {"0700.HK", "0700.HK"}, {"ABCDE.HK", "ABCDE.HK"},
      {"A0700.HK", "0.HK"},       {"x.sh", "x.sh"},           {".SH", "000000.SH"},    {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeMarketSymbol(c.typed), c.expected) << c.typed;
}

TEST(TypedInputHelpersTest, ReadsTypedPanelPositions) {
  struct Case {
    const char* typed;
    bool ok;
    PanelId expected;
  };
  const Case cases[] = {
      {"@111", true, 0x10101},  {"@1235", true, 0x230201}, {"@31", true, 0x103},     {"@12999", true, 0xE70201},
      {"@1", false, 0},         {"@1234567", false, 0},    {"@314159", false, 0},    {"111", false, 0},
      {"", false, 0},           {"@", false, 0},
  };
  for (const Case& c : cases) {
    PanelId panel = 0xABCD;
    EXPECT_EQ(ParseTypedPanelPosition(c.typed, panel), c.ok) << c.typed;
    EXPECT_EQ(panel, c.ok ? c.expected : 0xABCDu) << c.typed;
  }
}

}  // namespace
