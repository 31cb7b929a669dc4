#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <string>

TEST(Sound, WavesAreKeptAsCopiesAndBeepsWithTheirValues) {
  Platform::ClearPlayedSounds();
  std::string wave = "RIFF....WAVEfmt ";
  ASSERT_TRUE(Platform::PlayWaveMemory(wave.data(), wave.size()));
  wave[0] = 'X';  // the caller may reuse its buffer at once
  ASSERT_TRUE(Platform::SoundBeep(1500, 500));
  EXPECT_FALSE(Platform::PlayWaveMemory(nullptr, 4));
  EXPECT_FALSE(Platform::PlayWaveMemory(wave.data(), 0));
  EXPECT_FALSE(Platform::SoundBeep(36, 100));     // below what a beep can sound
  EXPECT_FALSE(Platform::SoundBeep(32768, 100));  // above it

  const auto played = Platform::GetPlayedSounds();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].kind, Platform::PlayedSound::Wave);
  EXPECT_EQ(played[0].wave, "RIFF....WAVEfmt ");
  EXPECT_EQ(played[1].kind, Platform::PlayedSound::Beep);
  EXPECT_EQ(played[1].frequency, 1500u);
  EXPECT_EQ(played[1].duration, 500u);
  Platform::ClearPlayedSounds();
  EXPECT_TRUE(Platform::GetPlayedSounds().empty());
}
