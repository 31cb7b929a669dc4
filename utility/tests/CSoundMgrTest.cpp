#include "CSoundMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestSupport.h"
#include "platform/Sound.h"

using VeskUtility::CSoundMgr;

namespace {

class CSoundMgrTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Platform::ClearPlayedSounds();
    CSoundMgr::Instance().SetSoundFlag(0);
    CSoundMgr::Instance().SetSoundMethod(0);
  }
  // Beeps sound on their own threads: wait for the log to show `count` sounds.
  static bool WaitForSounds(size_t count) {
    for (int i = 0; i < 500 && Platform::GetPlayedSounds().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Platform::GetPlayedSounds().size() >= count;
  }
};

}  // namespace

TEST_F(CSoundMgrTest, TheFlagSwitchesEachSoundAndTheMethodPicksWavesOrBeeps) {
  CSoundMgr& sounds = CSoundMgr::Instance();
  VeskTest::WriteFile(PathIn("order.wav"), "RIFF-order");
  ASSERT_EQ(sounds.LoadWave(CSoundMgr::enSoundOrder, PathIn("order.wav").c_str()), 1);
  EXPECT_EQ(sounds.PlayMySound(CSoundMgr::enSoundOrder, 1000, 500), 0);  // flag 0: silent

  sounds.SetSoundFlag(2);
  EXPECT_EQ(sounds.PlayMySound(CSoundMgr::enSoundOrder, 1000, 500), 1);
  EXPECT_EQ(sounds.PlayMySound(CSoundMgr::enSoundTradeFail, 500, 500), 0);
  EXPECT_EQ(sounds.PlayMySound(static_cast<CSoundMgr::enSound>(3), 500, 500), 0);
  auto played = Platform::GetPlayedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].wave, "RIFF-order");

  sounds.SetSoundMethod(1);
  sounds.SetSoundFlag(7);
  EXPECT_EQ(sounds.PlayMySound(CSoundMgr::enSoundWarning, 1500, 500), 1);
  ASSERT_TRUE(WaitForSounds(2));
  played = Platform::GetPlayedSounds();
  EXPECT_EQ(played[1].kind, Platform::PlayedSound::Beep);
  EXPECT_EQ(played[1].frequency, 1500u);
  EXPECT_EQ(played[1].duration, 500u);
}

TEST_F(CSoundMgrTest, LoadingKeepsOrDropsTheEarlierBufferAsThePathDeserves) {
  CSoundMgr& sounds = CSoundMgr::Instance();
  VeskTest::WriteFile(PathIn("warn.wav"), "first");
  ASSERT_EQ(sounds.LoadWave(CSoundMgr::enSoundWarning, PathIn("warn.wav").c_str()), 1);
  EXPECT_EQ(sounds.LoadWave(3, PathIn("warn.wav").c_str()), 0);
  EXPECT_EQ(sounds.LoadWave(CSoundMgr::enSoundWarning, PathIn("missing.wav").c_str()), 0);
  EXPECT_EQ(sounds.PlayWaveSound(CSoundMgr::enSoundWarning), 1);  // the earlier buffer is still there

  VeskTest::WriteFile(PathIn("locked.wav"), "x");
  chmod(PathIn("locked.wav").c_str(), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(sounds.LoadWave(CSoundMgr::enSoundWarning, PathIn("locked.wav").c_str()), 0);
    EXPECT_EQ(sounds.PlayWaveSound(CSoundMgr::enSoundWarning), 0);  // freed by the failed open
  }
  EXPECT_EQ(sounds.PlayWaveSound(CSoundMgr::enSoundTradeFail), 0);  // never loaded
}
