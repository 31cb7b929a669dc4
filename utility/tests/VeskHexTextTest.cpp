#include <gtest/gtest.h>

#include <cstring>

#include "VeskHexText.h"

namespace {

using namespace VeskUtility;

TEST(BinToHex, OutputSizeDecidesTheTerminator) {
  const BYTE data[] = {0x0A, 0xFF};
  char out[6];
  std::memset(out, '#', sizeof out);
  ASSERT_TRUE(BinToHex(data, 2, out, 4, FALSE));
  EXPECT_EQ(std::string(out, 5), "0AFF#");  // exactly four: no terminator
  std::memset(out, '#', sizeof out);
  ASSERT_TRUE(BinToHex(data, 2, out, 5, TRUE));
  EXPECT_STREQ(out, "0aff");
  std::memset(out, '#', sizeof out);
  EXPECT_FALSE(BinToHex(data, 2, out, 3, FALSE));
  EXPECT_EQ(out[0], '#');  // nothing written
  EXPECT_TRUE(BinToHex(data, 0, out, 0, FALSE));
}

TEST(HexToBin, PairsAndFailures) {
  BYTE out[4] = {};
  ASSERT_TRUE(HexToBin("0aFf", 4, out, 2));
  EXPECT_EQ(out[0], 0x0A);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_FALSE(HexToBin("0g", 2, out, 4));
  std::memset(out, 0, sizeof out);
  EXPECT_FALSE(HexToBin("12x4", 4, out, 4));
  EXPECT_EQ(out[0], 0x12);  // the pair before the bad character was written
  EXPECT_FALSE(HexToBin("123", 3, out, 4));  // the unpaired last character
  std::memset(out, 0, sizeof out);
  EXPECT_FALSE(HexToBin("1234", 4, out, 1));  // too small: nothing written
  EXPECT_EQ(out[0], 0);
  EXPECT_TRUE(HexToBin("", 0, out, 0));
}

}  // namespace
