// Channels 31 and 34 as the session's decoders see them: change notices, a market's MD5 text or
// whole profile file (also one that compresses far better than ten to one), names that are not
// profile files, and the clear-market signals; and the day count from a market's trading date.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "PSC/PSCCommodityBuilder.h"
#include "PSC/PSCDataConverter.h"
#include "PSCTestSession.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

class CProfileSession : public CTestPSCSession {
 public:
  int AsyncNotifyMarketDataUpdated(BOOL all, uint16_t market) override {
    Record("updated " + std::to_string(all) + " " + std::to_string(market));
    return 1;
  }
  int AsyncNotifyMarketMD5Updated(uint16_t market, const char* digest) override {
    Record("md5 " + std::to_string(market) + " " + digest);
    return 1;
  }
  int ApplyMarketProfileData(uint16_t market, const char* text, size_t length) override {
    Record("data " + std::to_string(market) + " " + std::to_string(length));
    lastText.assign(text, length);
    return 1;
  }
  int AllowInvaliadDataType(int, int, const char*, const char* text) override {
    Record(std::string("invalid ") + text);
    return 1;
  }
  std::string lastText;
};

void PutInt32(Bytes& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// Channel 31 message 1: byte 0, the length of the rest, the name's length, name, content.
Bytes ProfileFile(const std::string& name, const std::string& content) {
  Bytes out{0};
  PutInt32(out, static_cast<int32_t>(1 + name.size() + content.size()));
  out.push_back(static_cast<uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

std::string Gzip(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

void Feed(CProfileSession& session, BYTE channel, BYTE type, const Bytes& payload) {
  PSC::UpdateData_(session, channel, type, static_cast<DWORD>(payload.size()), payload.data());
}

TEST(PSCSessionProfileChannels, ChangeNoticesForOneOrAllMarkets) {
  CProfileSession session;
  Feed(session, 31, 0, {0, 2, 0, 0, 0, 0xFF, 0xFF});
  Feed(session, 31, 0, {0, 2, 0, 0, 0, 32, 0});
  Feed(session, 31, 0, {0, 2, 0, 0, 0, 0xE7, 0x03});  // 999: no such market
  Feed(session, 31, 0, {0, 2, 0});
  EXPECT_EQ(session.calls, (std::vector<std::string>{"updated 1 65535", "updated 0 32", "invalid IsValidPSCMarketType",
                                                      "invalid  SIZE = 3"}));
}

TEST(PSCSessionProfileChannels, ProfileFilesByName) {
  CProfileSession session;
  Feed(session, 31, 1, ProfileFile("marketId32.md5", "ABCDEF0123"));
  Feed(session, 31, 1, ProfileFile("marketId9.md5", "ABCDEF0123"));   // market 9 has no type
  Feed(session, 31, 1, ProfileFile("profile32.md5", "ABCDEF0123"));   // not a profile file
  Feed(session, 31, 1, ProfileFile("marketId50.gz", "no gzip here"));
  const std::string text = "1,46,1,KXO10000C4,指選10000C\n";
  Feed(session, 31, 1, ProfileFile("marketId46.gz", Gzip(text)));
  Bytes cut = ProfileFile("marketId32.md5", "ABCDEF0123");
  cut.resize(cut.size() - 3);  // the content runs past the payload: ignored
  Feed(session, 31, 1, cut);
  EXPECT_EQ(session.calls, (std::vector<std::string>{"md5 32 ABCDEF0123", "invalid gzUncompress",
                                                      "data 46 " + std::to_string(text.size())}));
  EXPECT_EQ(session.lastText, text);
}

TEST(PSCSessionProfileChannels, AProfileThatCompressesBeyondTenToOneArrivesWhole) {
  CProfileSession session;
  std::string text;
  while (text.size() < 2 * 1024 * 1024) text += "1,46,1,KXO10000C4,指選10000C,.KX,1,1,F,0,KXO,0,0,0,0\n";
  const std::string packed = Gzip(text);
  ASSERT_GT(text.size(), packed.size() * 10);
  Feed(session, 31, 1, ProfileFile("marketId46.gz", packed));
  ASSERT_EQ(session.calls, (std::vector<std::string>{"data 46 " + std::to_string(text.size())}));
  EXPECT_EQ(session.lastText, text);
}

TEST(PSCSessionProfileChannels, ClearMarketSignals) {
  CProfileSession session;
  Feed(session, 34, 0, {0, 0, 0, 0, 0, 60, 0, 7, 0});   // market 60: nothing
  Feed(session, 34, 0, {0, 0, 0, 0, 0, 63, 0, 7, 0});   // foreign futures, exchange 7
  Feed(session, 34, 0, {0, 0, 0, 0, 0, 48, 0, 5, 0});   // international indices, exchange 5
  Feed(session, 34, 1, {0, 0, 0, 0, 0, 55, 0});         // after-hours futures
  Feed(session, 34, 1, {0, 0, 0, 0, 0, 32, 0});         // only logged
  ASSERT_EQ(session.events.size(), 3u);
  EXPECT_EQ(session.events[0].event, 12);
  EXPECT_EQ(session.events[0].value, 0x7003F);
  EXPECT_EQ(session.events[1].event, 13);
  EXPECT_EQ(session.events[1].value, 5);
  EXPECT_EQ(session.events[2].event, 12);
  EXPECT_EQ(static_cast<uint32_t>(session.events[2].value), 0xFFFF0000u | 55u);
}

TEST(PSCSessionProfileChannels, DaysFromTheMarketsTradingDate) {
  VeskTest::UseTaipeiTime();
  CVeskCommodityRepository commodities;
  CVeskCommodityGroupRepository groups;
  PSC::CPSCCommodityBuilder builder(commodities, groups);
  builder.SetMarketProfile(eMarketTSE, 20240305, 90000, 133000);
  EXPECT_EQ(builder.DaysFromMarketDate(eMarketTSE, 20240315), 10);
  EXPECT_EQ(builder.DaysFromMarketDate(eMarketTSE, 20240224), -10);  // across the leap day
  EXPECT_EQ(builder.DaysFromMarketDate(eMarketOTC, 20240315), 0);    // no trading date
}

}  // namespace
