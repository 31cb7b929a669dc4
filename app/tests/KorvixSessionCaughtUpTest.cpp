// What the peer tests' "caught up" promises, over the real session and the peer playing the day:
// a record the decoding thread cannot yet write (its lock held here) keeps the session behind,
// though every byte has been read; once it is written, caught up means the record holds what the
// peer last sent and the window watching it has had its notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KorvixPeerFrameFixture.h"
#include "MessageCountingWnd.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/TestUi.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

class SessionCaughtUp : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    PlayDaySeven();
    PeerFrameFixture::SetUp();
  }
  void TearDown() override {
    if (::IsWindow(watcher.GetSafeHwnd())) {
      VeskDataLib::UnregisterWindow(watcher.GetSafeHwnd());
      watcher.DestroyWindow();
    }
    PeerFrameFixture::TearDown();
  }
  // What the peer last sent of the first listed stock (server market 32, number 1).
  std::string FirstStockState() {
    const std::vector<std::string> answer = Control("day-state 32 1");
    return answer.empty() ? std::string() : answer[0];
  }
  static long Field(const std::string& state, const char* name) {
    const size_t at = state.find(std::string(" ") + name + "=");
    return at == std::string::npos ? -1 : std::atol(state.c_str() + at + std::char_traits<char>::length(name) + 2);
  }

  VeskTest::MessageCountingWnd<CWnd, WM_VESK_DATA_TRIGGER> watcher;
};

TEST_F(SessionCaughtUp, OnlyOnceTheRecordsReadAreDecodedAndTheWindowsTold) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu; }, 60000)) << "the day's market is loaded";
  const uint32_t id = Id("1101");
  ASSERT_TRUE(watcher.CreateEx(0, AfxRegisterWndClass(0), "watcher", 0, 0, 0, 0, 0, nullptr, nullptr));
  ASSERT_EQ(VeskDataLib::RegisterTrigger(watcher.GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData), 1);
  const auto record = [&] {
    return static_cast<const CCommonPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return record() && record()->TradePrice > 0; }, 60000));
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  const std::string paused = FirstStockState();
  ASSERT_EQ(Field(paused, "last"), record()->TradePrice) << paused << ": 1101 is the first listed stock";

  // The decoding thread waits for the record from the stock's next trade on.
  const CCommonPriceVolumeData* held = record();
  held->Lock();
  const bool resumed = Control("day-resume") == std::vector<std::string>{"ok"};
  const long volume = Field(paused, "volume");
  const bool traded = resumed && Platform::PumpUntil([&] { return Field(FirstStockState(), "volume") != volume; }, 60000);
  const bool pausedAgain = !Control("day-pause").empty();
  const bool read = pausedAgain && Platform::PumpUntil([&] { return MainSessionBytesCaughtUp(); }, 60000);
  const bool caughtUpWhileHeld = MainSessionCaughtUp();
  const int noticesWhileHeld = watcher.received;
  held->Unlock();
  ASSERT_TRUE(traded) << paused;
  ASSERT_TRUE(read);
  EXPECT_FALSE(caughtUpWhileHeld) << "every byte read, but the stock's trade not yet decoded";

  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  const std::string sent = FirstStockState();
  EXPECT_EQ(record()->TradePrice, Field(sent, "last")) << sent;
  EXPECT_EQ(record()->TradeVolume, Field(sent, "volume")) << sent;
  EXPECT_GT(watcher.received, noticesWhileHeld) << "the window is told of the trade";
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

}  // namespace
