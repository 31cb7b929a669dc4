// The one-shot query against the quote-server peer on loopback, and its reply reader over
// hand-made frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LocalPythonServer.h"
#include "PSC/PSCFrameFormat.h"
#include "PSC/PSCSyncQuery.h"
#include "SyncQueryPeerFixture.h"
#include "TestSupport.h"

namespace {

// TSE (market type 5, server market id 32), serial 7.
constexpr uint32_t kSyncQueryCommodity = 5u | (7u << 16);

int32_t SyncAnswerValue(const std::vector<BYTE>& answer, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, answer.data() + at, sizeof value);
  return value;
}

class PSCSyncQuery : public SyncQueryPeerFixture {
 protected:
  void SetUp() override {
    SyncQueryPeerFixture::SetUp();
    request.commodityId = kSyncQueryCommodity;
    request.text = "1130229";
    request.timeoutMs = 5000;
  }
  PSC::SSyncQueryRequest request;
};

TEST_F(PSCSyncQuery, AnswersLoginAndRequestLine) {
  for (const char* mode : {"answer", "together"}) {
    ASSERT_EQ(peer.Control(std::string("query ") + mode).at(0), "ok");
    target.result.assign(3, 9);
    ASSERT_EQ(PSC::RunSyncQuery(request, target), 1) << mode;
    EXPECT_EQ(target.status, S_OK) << mode;
    ASSERT_EQ(target.result.size(), 25u) << mode;
    EXPECT_EQ(target.result[0] | target.result[1] << 8, 32) << mode;
    EXPECT_EQ(target.result[2] | target.result[3] << 8, 7) << mode;
    EXPECT_EQ(SyncAnswerValue(target.result, 9), 71);
    EXPECT_EQ(SyncAnswerValue(target.result, 13), -72);
    EXPECT_EQ(SyncAnswerValue(target.result, 21), 74);
  }
  const std::vector<std::string> lines = peer.Control("requests");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "sendQUERY:29*1*" + std::to_string((32 << 16) | 7) + "*1130229");
}

// The program's peer serves side sessions too, and a one-shot query logs in as they do (no broker
// line): it is still answered at once, not left to its time-out.
TEST_F(PSCSyncQuery, AnAnswerComesAlsoFromAPeerWithSideSessions) {
  LocalPythonServer sidePeer;
  ASSERT_TRUE(sidePeer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("side.port"),
                                      {"--side-sessions"}));
  target.port = static_cast<UINT>(sidePeer.Port());
  request.timeoutMs = 20000;
  ASSERT_EQ(PSC::RunSyncQuery(request, target), 1);
  EXPECT_EQ(target.status, S_OK);
  ASSERT_EQ(target.result.size(), 25u);
  EXPECT_EQ(SyncAnswerValue(target.result, 9), 71);
}

TEST_F(PSCSyncQuery, RefusalsEmptyAnswersAndTimeOut) {
  struct SCase {
    const char* mode;
    DWORD timeoutMs;
    int returned;
    HRESULT status;
  };
  const SCase cases[] = {
      {"login80", 0, 1, PSC::kSyncQueryUnexpected},  // no wait for the answer, even without a time-out
      {"login0", 0, 1, PSC::kSyncQueryUnexpected},
      {"empty", 5000, 1, S_OK},
      {"silent", 300, 0, PSC::kSyncQueryTimedOut},
  };
  for (const SCase& c : cases) {
    ASSERT_EQ(peer.Control(std::string("query ") + c.mode).at(0), "ok");
    request.timeoutMs = c.timeoutMs;
    EXPECT_EQ(PSC::RunSyncQuery(request, target), c.returned) << c.mode;
    EXPECT_EQ(target.status, c.status) << c.mode;
    EXPECT_TRUE(target.result.empty()) << c.mode;
  }
}

TEST_F(PSCSyncQuery, BadTargetsFailBeforeConnecting) {
  const std::string before = peer.Control("connections").at(0);
  PSC::SSyncQueryRequest noMarket = request;
  noMarket.commodityId = 7u << 16;  // market type 0
  EXPECT_EQ(PSC::RunSyncQuery(noMarket, target), 0);
  EXPECT_EQ(target.status, E_INVALIDARG);
  PSC::SSyncQueryTarget noPassword = target;
  noPassword.password = "";
  EXPECT_EQ(PSC::RunSyncQuery(request, noPassword), 0);
  EXPECT_EQ(noPassword.status, E_INVALIDARG);
  PSC::SSyncQueryTarget noPort = target;
  noPort.port = 0;
  EXPECT_EQ(PSC::RunSyncQuery(request, noPort), 0);
  EXPECT_EQ(noPort.status, E_INVALIDARG);
  EXPECT_EQ(peer.Control("connections").at(0), before);
  EXPECT_EQ(PSC::CommodityIdToServerKey(kSyncQueryCommodity), (32u << 16) | 7u);
  EXPECT_EQ(PSC::CommodityIdToServerKey(25u | (7u << 16)), 0u);
}

// Frames built by hand: a login record, then an answer, arriving a byte at a time.
TEST(PSCSyncQueryReply, ReadsSplitRepliesAndRefusesUnknownChannels) {
  auto frame = [](BYTE channel, const std::vector<BYTE>& payload) {
    std::vector<BYTE> out(14);
    out[0] = channel;
    const DWORD tag = PSC::kTagRaw, length = static_cast<DWORD>(payload.size()), raw = length;
    std::memcpy(out.data() + 2, &tag, 4);
    std::memcpy(out.data() + 6, &length, 4);
    std::memcpy(out.data() + 10, &raw, 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
  };
  std::vector<BYTE> login(81, 0);
  login[0] = 1;
  std::vector<BYTE> stream = frame(16, login);
  const std::vector<BYTE> answer = frame(29, {1, 2, 3});
  stream.insert(stream.end(), answer.begin(), answer.end());
  stream.push_back(0xEE);  // a byte after the answer stays
  PSC::SSyncQueryTarget target;
  std::vector<BYTE> buffer;
  DWORD count = 0;
  int finished = 0;
  for (BYTE b : stream) {
    buffer.resize(count + 1);
    buffer[count++] = b;
    finished = PSC::DecodeSyncQueryReply(target, buffer.data(), count);
    if (finished) break;
  }
  ASSERT_EQ(finished, 1);
  EXPECT_EQ(target.status, S_OK);
  EXPECT_EQ(target.result, (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(count, 0u);

  // A stated length of almost 4 GB only sizes the first growth step.
  std::vector<BYTE> packed = frame(29, {0x78, 0x9c, 0x4b, 0x4c, 0x4a, 0x4e, 0x49, 0x4d, 0x4b, 0xcf, 0x48, 0xc4,
                                        0x41, 0x03, 0x00, 0xce, 0xc0, 0x0c, 0x91});
  const DWORD z15 = PSC::kTagZ15, huge = 0xFFFF0019u;
  std::memcpy(packed.data() + 2, &z15, 4);
  std::memcpy(packed.data() + 10, &huge, 4);
  count = static_cast<DWORD>(packed.size());
  ASSERT_EQ(PSC::DecodeSyncQueryReply(target, packed.data(), count), 1);
  EXPECT_EQ(target.status, S_OK);
  EXPECT_EQ(std::string(target.result.begin(), target.result.end()), "abcdefghabcdefghabcdefghabcdefgh");

  std::vector<BYTE> other = frame(30, {1});
  count = static_cast<DWORD>(other.size());
  EXPECT_EQ(PSC::DecodeSyncQueryReply(target, other.data(), count), 1);
  EXPECT_EQ(target.status, PSC::kSyncQueryUnexpected);
}

}  // namespace
