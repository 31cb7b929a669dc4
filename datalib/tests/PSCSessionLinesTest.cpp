// The request lines and login blocks as the quote server receives them: the data-group channel
// table, the market codes of the market-wide channels, the commodity lines with their refused
// keys, the query builders and both login forms.
#include <gtest/gtest.h>

#include <string>

#include "MDLibTestSupport.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDecodeSupport.h"
#include "PSC/PSCRequestLines.h"

namespace {

using PSC::kAddSubscribe;
using PSC::kCancelSubscribe;

constexpr uint32_t Key(uint32_t market, uint32_t sysNo) { return market << 16 | sysNo; }

std::string Line(BYTE channel, uint32_t key, const char* verb = kAddSubscribe) {
  CString line;
  EXPECT_TRUE(PSC::MakeSubscribeLine(line, verb, channel, key));
  return static_cast<const char*>(line);
}

TEST(PSCSessionLines, DataGroupChannelsAndLineSubscribedGroups) {
  const int expected[22] = {42, 37, 19, 42, 0, 21, 21, 24, 0, 24, 46, 32, 23, 24, 42, 42, 23, 42, 33, 50, 53, 45};
  for (int group = 0; group < 22; ++group) {
    EXPECT_EQ(PSC::GetDataGroupChannel(group), expected[group]) << group;
    EXPECT_EQ(PSC::IsLineSubscribedDataGroup(group), 1) << group;
  }
  for (int group : {-1, 22, 99}) {
    EXPECT_EQ(PSC::GetDataGroupChannel(group), 0) << group;
    EXPECT_EQ(PSC::IsLineSubscribedDataGroup(group), 0) << group;
  }
}

// A data group is subscribed on a channel that is decoded: the channel table has its converter
// and at least one message row of it is registered.
TEST(PSCSessionLines, EverySubscribedChannelIsDecoded) {
  for (int group = 0; group < 22; ++group) {
    const BYTE channel = PSC::GetDataGroupChannel(group);
    if (channel == 0) continue;
    const PSC::SPSCChannelRow* row = PSC::FindChannelRow(channel);
    ASSERT_NE(row, nullptr) << group << " " << int(channel);
    EXPECT_NE(row->pfnConverter, nullptr) << group << " " << int(channel);
    bool decoded = false;
    for (int type = 0; type < 256 && !decoded; ++type) decoded = PSC::FindWireMessageLayout(channel, type) != nullptr;
    EXPECT_TRUE(decoded) << group << " " << int(channel);
  }
}

TEST(PSCSessionLines, CommodityLinesByChannel) {
  struct SCase {
    BYTE channel;
    uint32_t key;
    const char* line;
  } cases[] = {
      {42, Key(32, 5), "addSUBSCRIBE:42*2097157\n"},
      {37, Key(32, 5), "addSUBSCRIBE:37*2097157\n"},
      {24, Key(31, 0), "addSUBSCRIBE:24*32\n"},   // a market-wide channel names the market group
      {24, Key(30, 0), "addSUBSCRIBE:24*33\n"},
      {24, Key(256, 1), "addSUBSCRIBE:24*50\n"},
      {34, Key(61, 1), "addSUBSCRIBE:34*61\n"},
      {24, Key(46, 1), "addSUBSCRIBE:24*46\n"},
      {45, Key(33, 7), "addSUBSCRIBE:45*33\n"},
      // Refused keys write nothing on the checked channels, and a plain line elsewhere.
      {24, 0, ""}, {34, Key(9, 1), ""}, {42, Key(9, 1), ""}, {45, 0, ""},
      {46, Key(9, 1), "addSUBSCRIBE:46*589825\n"}, {19, 0, "addSUBSCRIBE:19*0\n"},
  };
  for (const SCase& c : cases) EXPECT_EQ(Line(c.channel, c.key), c.line) << int(c.channel) << " " << c.key;
  EXPECT_EQ(Line(42, Key(32, 5), kCancelSubscribe), "cancelSUBSCRIBE:42*2097157\n");
}

// The foreign futures market is subscribed by symbol where the commodity is known.
class PSCSessionLinesOfKnownCommodities : public MDLibFixture {};

TEST_F(PSCSessionLinesOfKnownCommodities, BoardLinesOfForeignFuturesNameTheSymbol) {
  ASSERT_NE(Add(eMarketGFT, "CLF5"), nullptr);  // serial 1
  EXPECT_EQ(Line(42, Key(63, 1)), "addSUBSCRIBEX:42*CLF5\n");
  EXPECT_EQ(Line(42, Key(63, 1), kCancelSubscribe), "cancelSUBSCRIBEX:42*CLF5\n");
  EXPECT_EQ(Line(42, Key(63, 2)), "addSUBSCRIBE:42*4128770\n");  // not known: the number
  EXPECT_EQ(Line(37, Key(63, 1)), "addSUBSCRIBE:37*4128769\n");  // other channels: the number
}

TEST(PSCSessionLines, EntrustLinesCombineTheMarketWithTheSubKey) {
  CString line;
  PSC::MakeEntrustSubscribeLine(line, kAddSubscribe, 50, Key(32, 9), 3);
  EXPECT_STREQ(line, "addSUBSCRIBE:50*2097155\n");
  line.Empty();
  PSC::MakeEntrustSubscribeLine(line, kAddSubscribe, 53, Key(9, 9), 3);
  EXPECT_STREQ(line, "");
  PSC::MakeEntrustSubscribeLine(line, kCancelSubscribe, 42, Key(9, 9), 3);
  EXPECT_STREQ(line, "cancelSUBSCRIBE:42*589833\n");
}

TEST(PSCSessionLines, QueryBuildersNeedTheirNumbers) {
  const uint32_t numbers[2] = {1, 77};
  CString line;
  EXPECT_TRUE(PSC::MakeCDPQueryLine(line, numbers, "2330"));
  EXPECT_STREQ(line, "sendQUERY:29*1*77*2330\n");
  EXPECT_TRUE(PSC::MakeRankingQueryLine(line, numbers));
  EXPECT_STREQ(line, "sendQUERY:27*1*77\n");
  line = "kept";
  EXPECT_FALSE(PSC::MakeCDPQueryLine(line, nullptr, "x"));
  EXPECT_FALSE(PSC::MakeRankingQueryLine(line, nullptr));
  EXPECT_STREQ(line, "kept");
}

TEST(PSCSessionLines, LoginBlocksWithAndWithoutTheSpeedLine) {
  CString block;
  ASSERT_TRUE(PSC::FormatShortLoginCommand(block, "u1", "p1", FALSE));
  EXPECT_STREQ(block, "SOCKET \nUSER:u1\nPASSWORD:p1\n\n");
  ASSERT_TRUE(PSC::FormatShortLoginCommand(block, "u1", "p1", TRUE));
  EXPECT_STREQ(block, "SOCKET \nUSER:u1\nREALTIMESEND:true\nPASSWORD:p1\n\n");
  ASSERT_TRUE(PSC::FormatLoginCommand(block, "u1", "p1", "B(9A00)", "1920x1080 ( 2.1 ) ; <MAC>", TRUE));
  EXPECT_STREQ(block, "SOCKET \nUSER:u1\nREALTIMESEND:true\nPASSWORD:p1\nBROKER:B(9A00)\nREMARK:1920x1080 ( 2.1 ) ; <MAC>\n\n");
  ASSERT_TRUE(PSC::FormatLoginCommand(block, "u1", "", "", "", FALSE));
  EXPECT_STREQ(block, "SOCKET \nUSER:u1\nPASSWORD:\nBROKER:\nREMARK:\n\n");
  // A password that holds the speed line's text is not cut.
  ASSERT_TRUE(PSC::FormatShortLoginCommand(block, "u1", "a\nREALTIMESEND:true\n", FALSE));
  EXPECT_NE(std::string(block).find("PASSWORD:a\nREALTIMESEND:true\n"), std::string::npos);
  block = "kept";
  EXPECT_FALSE(PSC::FormatLoginCommand(block, nullptr, "p", "", "", TRUE));
  EXPECT_FALSE(PSC::FormatShortLoginCommand(block, "u", nullptr, TRUE));
  EXPECT_STREQ(block, "kept");
}

TEST(PSCSessionLines, MarketCodesAndNewsCategories) {
  EXPECT_EQ(PSC::MarketCodeOfMarketId(29), 32);
  EXPECT_EQ(PSC::MarketCodeOfMarketId(22), 61);
  EXPECT_EQ(PSC::MarketCodeOfMarketId(23), 60);
  EXPECT_EQ(PSC::MarketCodeOfMarketId(63), 63);
  EXPECT_EQ(PSC::MarketCodeOfMarketId(99), 0);
  EXPECT_EQ(PSC::NewsContentCategory(3), 34);
  EXPECT_EQ(PSC::NewsContentCategory(4), 96);
  EXPECT_EQ(PSC::NewsContentCategory(5), 54);
  EXPECT_EQ(PSC::NewsContentCategory(6), 0);
}

}  // namespace
