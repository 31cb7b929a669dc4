// Framing: check bytes, frame test, assembly across reads, garbage, cut frames, the size bound,
// and the masking of password fields in quoted data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OTRFrame.h"

using namespace KorvixOTRProtocol;

namespace {

struct Collected : IOTRFrameSink {
  std::vector<std::string> frames;
  std::vector<bool> passed;
  std::vector<std::string> dropped;
  std::vector<bool> droppedTooLong;
  void OnOTRFrame(const char* f, int n, bool ok) override {
    frames.emplace_back(f, n);
    passed.push_back(ok);
  }
  void OnOTRFrameDropped(const char* p, int n, bool tooLong) override {
    dropped.emplace_back(p, n);
    droppedTooLong.push_back(tooLong);
  }
};

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

void FeedText(COTRFrameAssembler& a, const std::string& s) {
  a.Feed(reinterpret_cast<const BYTE*>(s.data()), s.size());
}

}  // namespace

TEST(OTRFrame, CheckBytes) {
  struct Case {
    std::string payload;
    int expected;
  } cases[] = {{"AB", 0x17}, {"ABC", 0x40}, {"", 0x14}, {"AA", 0x14}, {Bytes({0x41, 0x42, 0x41, 0x40}), 0x16}};
  for (const Case& c : cases)
    EXPECT_EQ(OTRCheckByte(c.payload.data(), static_cast<int>(c.payload.size())), c.expected) << c.payload;
}

TEST(OTRFrame, FrameTestAcceptsExactAndThirtyTwoBelow) {
  struct Case {
    std::string frame;
    bool ok;
  } cases[] = {
      {Bytes({1, 'A', 'B', 'C', 3, 0x40}), true},
      {Bytes({1, 'A', 'B', 'C', 3, 0x20}), true},  // 0x40 - 32
      {Bytes({1, 'A', 'B', 'C', 3, 0x41}), false},
      {Bytes({1, 3, 0x14}), false},                 // 3 bytes or fewer
      {Bytes({1, 'A', 'B', 3, 0x17}), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckOTRFrame(static_cast<int>(c.frame.size()), reinterpret_cast<const BYTE*>(c.frame.data())), c.ok);
  EXPECT_EQ(MakeOTRFrame("ABC"), Bytes({1, 'A', 'B', 'C', 3, 0x40}));
}

TEST(OTRFrame, AssemblesAcrossReadsAndSeveralPerRead) {
  Collected sink;
  COTRFrameAssembler a(&sink);
  const std::string one = MakeOTRFrame("00000001OK"), two = MakeOTRFrame("RS0\r\nline");
  FeedText(a, one + two);
  const std::string three = MakeOTRFrame("SO0\r\nABCDEFG");
  // Split at every possible pair of points.
  for (size_t i = 1; i < three.size(); ++i) {
    FeedText(a, three.substr(0, i));
    FeedText(a, three.substr(i));
  }
  ASSERT_EQ(sink.frames.size(), 2 + (three.size() - 1));
  EXPECT_EQ(sink.frames[0], one);
  EXPECT_EQ(sink.frames[1], two);
  for (size_t i = 2; i < sink.frames.size(); ++i) EXPECT_EQ(sink.frames[i], three);
  EXPECT_TRUE(sink.dropped.empty());
}

TEST(OTRFrame, GarbageBetweenFramesIsSilentAndACutFrameIsReported) {
  Collected sink;
  COTRFrameAssembler a(&sink);
  FeedText(a, "junk\x03xx" + MakeOTRFrame("A1") + "zz\x03q" + Bytes({1}) + "open" + MakeOTRFrame("B2"));
  ASSERT_EQ(sink.frames.size(), 2u);
  EXPECT_EQ(sink.frames[0], MakeOTRFrame("A1"));
  EXPECT_EQ(sink.frames[1], MakeOTRFrame("B2"));
  ASSERT_EQ(sink.dropped.size(), 1u);
  EXPECT_EQ(sink.dropped[0], "\x01open");
  EXPECT_FALSE(sink.droppedTooLong[0]);
}

TEST(OTRFrame, GarbledCheckByteIsReportedNotPassed) {
  Collected sink;
  COTRFrameAssembler a(&sink);
  std::string bad = MakeOTRFrame("XYZ");
  bad.back() = static_cast<char>(bad.back() ^ 0x55);
  FeedText(a, bad + MakeOTRFrame("OK1"));
  ASSERT_EQ(sink.frames.size(), 2u);
  EXPECT_FALSE(sink.passed[0]);
  EXPECT_TRUE(sink.passed[1]);
}

TEST(OTRFrame, PendingBytesAreBoundedAndAssemblyResumesAtTheNextStart) {
  Collected sink;
  COTRFrameAssembler a(&sink, 64);
  FeedText(a, Bytes({1}) + std::string(100, 'x'));
  EXPECT_EQ(sink.dropped.size(), 1u);
  EXPECT_TRUE(sink.droppedTooLong[0]);
  EXPECT_LE(a.PendingBytes(), 64u);
  FeedText(a, std::string(1000, 'y') + "\x03z");  // the rest of the oversized frame: ignored
  EXPECT_TRUE(sink.frames.empty());
  FeedText(a, MakeOTRFrame("fine"));
  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0], MakeOTRFrame("fine"));
}

TEST(OTRFrame, MaskingHidesEveryPasswordField) {
  // A request: sequence, code, block with passwords at 17, 43 and 62 of the block.
  std::string block = std::string("1T9A95   00123456PASSWORD1 F") + "F001000" + "00123456" + "FUTPASS123" + "007" +
                      "123456" + "NEWPASS999" + std::string(10, ' ');
  ASSERT_EQ(block.size(), 82u);
  const std::string request = "00000001SO" + block;
  const std::string masked = MaskOTRPasswords(MakeOTRFrame(request), OTRTextDirection::Sent);
  EXPECT_EQ(masked.find("PASSWORD1"), std::string::npos);
  EXPECT_EQ(masked.find("FUTPASS"), std::string::npos);
  EXPECT_EQ(masked.find("NEWPASS"), std::string::npos);
  EXPECT_NE(masked.find("00123456"), std::string::npos);
  EXPECT_EQ(masked.size(), request.size() + 3);
  // The queued text alone (no sequence number) is masked the same way.
  EXPECT_EQ(MaskOTRPasswords("SO" + block, OTRTextDirection::Sent).find("PASSWORD1"), std::string::npos);

  // Login reply: the block of line 1 and the warning accounts' passwords of the later lines.
  const std::string reply = "LO0\r\nLO" + block + "\r\nLWS019A95   654321WARNPW1   \r\n";
  const std::string maskedReply = MaskOTRPasswords(reply, OTRTextDirection::Received);
  for (const char* secret : {"PASSWORD1", "FUTPASS", "NEWPASS", "WARNPW1"})
    EXPECT_EQ(maskedReply.find(secret), std::string::npos) << secret;
  EXPECT_NE(maskedReply.find("654321"), std::string::npos);
  // Account data: the password at column 12 of line 1.
  const std::string cs = "CS0\r\nCSName        SECRETPW  rest";
  EXPECT_EQ(MaskOTRPasswords(cs, OTRTextDirection::Received).find("SECRETPW"), std::string::npos);
  // Other reports pass unchanged.
  EXPECT_EQ(MaskOTRPasswords("SO0\r\nSOabc", OTRTextDirection::Received), "SO0\r\nSOabc");
}
