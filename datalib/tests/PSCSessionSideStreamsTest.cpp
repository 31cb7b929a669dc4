// The library's news and warrant registrations over the running quote-server session: they keep
// the windows in the stream registry and reach the side sessions, where the first news window of
// a key subscribes and the last one leaving cancels, and every warrant registration queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PSCSessionTestSupport.h"
#include "VeskDataInterface.h"

namespace {

class PSCSessionSideStreams : public PSCSessionFixture {
 protected:
  void TearDown() override {
    first.DestroyWindow();
    second.DestroyWindow();
    PSCSessionFixture::TearDown();
  }
  // The lines the peer received that start with one of the side sessions' verbs.
  std::vector<std::string> SideLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Requests())
      if (line.rfind("addSUBSCRIBEX:43*", 0) == 0 || line.rfind("cancelSUBSCRIBEX:43*", 0) == 0 ||
          line.rfind("sendQUERY:41*", 0) == 0 || line.rfind("sendQUERY:43*6*", 0) == 0)
        lines.push_back(line);
    return lines;
  }
  CRecordingWnd first, second;
};

TEST_F(PSCSessionSideStreams, TheFirstWindowOfAKeySubscribesAndTheLastOneLeavingCancels) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_TRUE(first.CreateTop());
  ASSERT_TRUE(second.CreateTop());
  const int id = static_cast<int>(VeskDataLib::QueryCommodityIDBySymbol("1101"));
  struct SSideStep {
    int (*call)(HWND, int);
    CRecordingWnd* window;
    int result;
    const char* line;  // the line this step sends; none when null
  };
  const SSideStep steps[] = {
      {[](HWND w, int k) { return VeskDataLib::RegisterStockNews(w, k, -1); }, &first, 1, "addSUBSCRIBEX:43*1101"},
      {[](HWND w, int k) { return VeskDataLib::RegisterStockNews(w, k, -1); }, &second, 1, nullptr},
      {[](HWND w, int k) { return VeskDataLib::RegisterStockNews(w, k, -1); }, &second, 0, nullptr},
      {&VeskDataLib::UnregisterStockNews, &first, 1, nullptr},
      {&VeskDataLib::UnregisterStockNews, &first, 0, nullptr},
      {&VeskDataLib::UnregisterStockNews, &second, 1, "cancelSUBSCRIBEX:43*1101"},
      {&VeskDataLib::RegisterWarrantInfo, &first, 1, "sendQUERY:41*24*1101"},
      {&VeskDataLib::RegisterWarrantGroup, &first, 1, "sendQUERY:41*25*1101"},
      // A query, not a subscription: a second window of the commodity asks too.
      {&VeskDataLib::RegisterWarrantGroup, &second, 1, "sendQUERY:41*25*1101"},
  };
  std::vector<std::string> expected;
  for (const SSideStep& step : steps) {
    EXPECT_EQ(step.call(step.window->GetSafeHwnd(), id), step.result) << (step.line ? step.line : "");
    if (step.line) expected.push_back(step.line);
  }
  EXPECT_EQ(VeskDataLib::RegisterStockNewsContent(first.GetSafeHwnd(), "34_20260105_17"), 1);
  expected.push_back("sendQUERY:43*6*34*20260105*17");
  ASSERT_TRUE(Platform::PumpUntil([&] { return SideLines().size() >= expected.size(); }, 60000));
  std::vector<std::string> got = SideLines();
  // The two side sessions write to their own connections, so only each one's order holds.
  auto ofKind = [](std::vector<std::string> lines, const char* prefix) {
    std::vector<std::string> kept;
    for (std::string& line : lines)
      if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    return kept;
  };
  EXPECT_EQ(ofKind(got, "sendQUERY:41*"), ofKind(expected, "sendQUERY:41*"));
  got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& l) { return l.rfind("sendQUERY:41*", 0) == 0; }),
            got.end());
  expected.erase(std::remove_if(expected.begin(), expected.end(),
                                [](const std::string& l) { return l.rfind("sendQUERY:41*", 0) == 0; }),
                 expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(peer.Control("side-connections"), std::vector<std::string>{"2"});
  EXPECT_EQ(Session().GetNewsSession()->GetActiveLineCount(), 1u);  // the news text's query
  EXPECT_STREQ(Session().GetWarrantSession()->GetLastWarrantInfoLine().GetString(), "sendQUERY:41*24*1101\n");
  EXPECT_STREQ(Session().GetWarrantSession()->GetLastWarrantGroupLine().GetString(), "sendQUERY:41*25*1101\n");
  // The side logins carry the password; the log never does.
  VeskDataLib::StopMDLibLog();
  EXPECT_EQ(VeskTest::ReadFile(PathIn("MDLib.log")).find(kPassword), std::string::npos);
}

// A window destroyed without unregistering was its key's last one: the news session cancels the
// key as the window's own unregistration would, and replays nothing of it; the warrant session's
// queries were answered already, and it keeps its newest ones for a reconnect.
TEST_F(PSCSessionSideStreams, ADestroyedLastWindowCancelsItsSubscription) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_TRUE(first.CreateTop());
  ASSERT_TRUE(second.CreateTop());
  const int id = static_cast<int>(VeskDataLib::QueryCommodityIDBySymbol("1101"));
  ASSERT_EQ(VeskDataLib::RegisterStockNews(first.GetSafeHwnd(), id, -1), 1);
  ASSERT_EQ(VeskDataLib::RegisterWarrantInfo(second.GetSafeHwnd(), id), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return SideLines().size() >= 2; }, 60000));
  ASSERT_EQ(Session().GetNewsSession()->GetActiveLineCount(), 1u);

  first.DestroyWindow();
  second.DestroyWindow();
  ASSERT_TRUE(Platform::PumpUntil([&] {
    const std::vector<std::string> lines = SideLines();
    return std::find(lines.begin(), lines.end(), "cancelSUBSCRIBEX:43*1101") != lines.end();
  }, 60000));
  EXPECT_EQ(Session().GetNewsSession()->GetActiveLineCount(), 0u);
  EXPECT_STREQ(Session().GetWarrantSession()->GetLastWarrantInfoLine().GetString(), "sendQUERY:41*24*1101\n");
}

}  // namespace

namespace {

// A listed stock numbered from 32768 up (its identifier's top bit set), with warrant values of its
// own at the peer.
class PSCSessionSideStreamsOfAHighNumber : public PSCSessionSideStreams {
 protected:
  std::vector<std::string> MarketOptions() const override { return {"--sector-codes", "1"}; }
  std::vector<std::string> PeerOptions() const override { return {"--side-key", "2330:32:60000"}; }
};

// Each side stream of one commodity reaches the window registered for it, whatever the number.
TEST_F(PSCSessionSideStreamsOfAHighNumber, EachAnswerReachesTheWindowOfItsCommodity) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("2330") != 0xFFFFFFFFu; }, 60000));
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("2330");
  ASSERT_GE(id, 0x80000000u);
  const struct {
    int (*call)(HWND, int);
    UINT answer;
  } streams[] = {
      {[](HWND w, int k) { return VeskDataLib::RegisterStockNews(w, k, -1); }, WM_VESK_STOCK_NEWS},
      {&VeskDataLib::RegisterWarrantInfo, WM_VESK_WARRANT_INFO_IN},
      {&VeskDataLib::RegisterWarrantGroup, WM_VESK_WARRANT_GROUP_IN},
  };
  CRecordingWnd windows[std::size(streams)];
  for (size_t i = 0; i < std::size(streams); ++i) {
    ASSERT_TRUE(windows[i].CreateTop());
    EXPECT_EQ(streams[i].call(windows[i].GetSafeHwnd(), static_cast<int>(id)), 1) << i;
  }
  for (size_t i = 0; i < std::size(streams); ++i) {
    EXPECT_TRUE(Platform::PumpUntil([&] { return windows[i].Count(streams[i].answer) > 0; }, 60000))
        << std::hex << streams[i].answer;
    for (const CRecordingWnd::SCall& call : windows[i].calls) {
      if (call.message != streams[i].answer) continue;
      EXPECT_EQ(static_cast<uint32_t>(call.wParam), id) << std::hex << call.message;
    }
  }
  // A second window of the subscribed stock sends no line, and has the list the first one got.
  CRecordingWnd joining;
  ASSERT_TRUE(joining.CreateTop());
  EXPECT_EQ(VeskDataLib::RegisterStockNews(joining.GetSafeHwnd(), static_cast<int>(id), -1), 1);
  EXPECT_TRUE(Platform::PumpUntil([&] { return joining.Count(WM_VESK_STOCK_NEWS) > 0; }, 60000));
  EXPECT_EQ(CountRequest("addSUBSCRIBEX:43*2330"), 1);
  EXPECT_EQ(VeskDataLib::UnregisterStockNews(joining.GetSafeHwnd(), static_cast<int>(id)), 1);
  joining.DestroyWindow();
  EXPECT_EQ(VeskDataLib::UnregisterStockNews(windows[0].GetSafeHwnd(), static_cast<int>(id)), 1);
  EXPECT_TRUE(Platform::PumpUntil([&] { return CountRequest("cancelSUBSCRIBEX:43*2330") == 1; }, 60000));
  // Subscribed again after its last window left: the next window gets the list anew.
  CRecordingWnd again;
  ASSERT_TRUE(again.CreateTop());
  EXPECT_EQ(VeskDataLib::RegisterStockNews(again.GetSafeHwnd(), static_cast<int>(id), -1), 1);
  EXPECT_TRUE(Platform::PumpUntil([&] { return again.Count(WM_VESK_STOCK_NEWS) > 0; }, 60000));
  EXPECT_EQ(CountRequest("addSUBSCRIBEX:43*2330"), 2);
  again.DestroyWindow();
  for (CRecordingWnd& window : windows) window.DestroyWindow();
}

}  // namespace
