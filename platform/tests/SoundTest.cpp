#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// A wave file built from its parts: chunks are (id, body) pairs after "RIFF" size "WAVE".
std::string SoundTestChunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  const uint32_t n = static_cast<uint32_t>(body.size());
  out += {char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
  out += body;
  if (body.size() & 1) out += '\0';
  return out;
}

std::string SoundTestFormat(unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
  const unsigned align = channels * bits / 8;
  const unsigned byteRate = rate * align;
  auto le16 = [](unsigned v) { return std::string{char(v & 0xff), char(v >> 8 & 0xff)}; };
  auto le32 = [&](unsigned v) { return le16(v & 0xffff) + le16(v >> 16); };
  return le16(tag) + le16(channels) + le32(rate) + le32(byteRate) + le16(align) + le16(bits);
}

std::string SoundTestRiff(const std::string& chunks, int claimExtra = 0) {
  const uint32_t n = static_cast<uint32_t>(chunks.size() + 4 + claimExtra);
  std::string out = "RIFF";
  out += {char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
  return out + "WAVE" + chunks;
}

class LiveSound : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::ClearPlayedSounds();
    Platform::ClearSoundProblems();
    Platform::SetLiveSound(true);
  }
  void TearDown() override {
    EXPECT_TRUE(Platform::WaitForSoundIdle(30000));
    Platform::SetLiveSound(false);
    Platform::SetSoundOutput({});
    Platform::ClearPlayedSounds();
    Platform::ClearSoundProblems();
  }
};

}  // namespace

TEST(Sound, WaveHeadersAreReadOrRefused) {
  const std::string pcm16 = "\x01\x02\x03\x04\x05\x06\x07\x08";
  struct Case {
    const char* name;
    std::string file;
    bool ok;
    unsigned channels, rate, bits;
    size_t offset, bytes;
    const char* problem;
  };
  const std::string fmt16 = SoundTestChunk("fmt ", SoundTestFormat(1, 2, 44100, 16));
  const std::string fmt8 = SoundTestChunk("fmt ", SoundTestFormat(1, 1, 8000, 8));
  const Case cases[] = {
      {"stereo 16-bit", SoundTestRiff(fmt16 + SoundTestChunk("data", pcm16)), true, 2, 44100, 16, 44, 8, ""},
      // An odd-sized chunk before the samples is padded to an even size.
      {"padded chunk first", SoundTestRiff(fmt8 + SoundTestChunk("LIST", "abc") + SoundTestChunk("data", "xyz")),
       true, 1, 8000, 8, 56, 3, ""},
      // A data chunk claiming more than the file holds plays what is there, in whole frames.
      {"data cut short", SoundTestRiff(fmt16 + SoundTestChunk("data", pcm16).substr(0, 8 + 7), 1000), true, 2,
       44100, 16, 44, 4, ""},
      {"not riff", "RIFX" + SoundTestRiff(fmt16).substr(4), false, 0, 0, 0, 0, 0, "not a RIFF wave file"},
      {"too short", "RIFF", false, 0, 0, 0, 0, 0, "not a RIFF wave file"},
      {"float samples",
       SoundTestRiff(SoundTestChunk("fmt ", SoundTestFormat(3, 1, 44100, 32)) + SoundTestChunk("data", pcm16)), false,
       0, 0, 0, 0, 0, "not integer PCM"},
      {"24-bit", SoundTestRiff(SoundTestChunk("fmt ", SoundTestFormat(1, 1, 44100, 24)) + SoundTestChunk("data", pcm16)),
       false, 0, 0, 0, 0, 0, "unsupported sample size"},
      {"six channels",
       SoundTestRiff(SoundTestChunk("fmt ", SoundTestFormat(1, 6, 44100, 16)) + SoundTestChunk("data", pcm16)), false,
       0, 0, 0, 0, 0, "unsupported channel count"},
      {"data first", SoundTestRiff(SoundTestChunk("data", pcm16) + fmt16), false, 0, 0, 0, 0, 0,
       "samples before the format chunk"},
      {"format cut short", SoundTestRiff(SoundTestChunk("fmt ", "\x01\x00\x01\x00")), false, 0, 0, 0, 0, 0,
       "format chunk cut short"},
      {"no samples", SoundTestRiff(fmt16), false, 0, 0, 0, 0, 0, "no samples"},
      {"empty samples", SoundTestRiff(fmt16 + SoundTestChunk("data", "")), false, 0, 0, 0, 0, 0, "no samples"},
      {"huge chunk size", SoundTestRiff(fmt16 + "JUNK\xff\xff\xff\xff" + SoundTestChunk("data", pcm16)), false, 0, 0, 0,
       0, 0, "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::WaveFormat format;
    std::string problem;
    ASSERT_EQ(Platform::ParseWave(c.file.data(), c.file.size(), format, &problem), c.ok) << problem;
    if (c.ok) {
      EXPECT_EQ(format.channels, c.channels);
      EXPECT_EQ(format.sampleRate, c.rate);
      EXPECT_EQ(format.bitsPerSample, c.bits);
      EXPECT_EQ(format.dataOffset, c.offset);
      EXPECT_EQ(format.dataSize, c.bytes);
    } else {
      EXPECT_EQ(problem, c.problem);
    }
  }
}

TEST_F(LiveSound, PlayingNeverWaitsForThePlayerAndBadFilesAreLogged) {
  // The player is held inside its output until the callers are done: had any of them waited
  // for the sound, it would never return.
  std::mutex held;
  std::unique_lock<std::mutex> hold(held);
  struct Heard {
    unsigned rate, channels, bits;
    std::string pcm;
  };
  std::mutex heardLock;
  std::vector<Heard> heard;
  Platform::SetSoundOutput([&](const Platform::WaveFormat& f, const char* pcm, size_t bytes) {
    std::lock_guard<std::mutex> wait(held);
    std::lock_guard<std::mutex> guard(heardLock);
    heard.push_back({f.sampleRate, f.channels, f.bitsPerSample, std::string(pcm, bytes)});
    return std::string();
  });
  const std::string good =
      SoundTestRiff(SoundTestChunk("fmt ", SoundTestFormat(1, 1, 11025, 16)) + SoundTestChunk("data", "\x10\x20\x30\x40"));
  const std::string bad =
      SoundTestRiff(SoundTestChunk("fmt ", SoundTestFormat(3, 1, 44100, 32)) + SoundTestChunk("data", "\0\0\0\0"));
  ASSERT_TRUE(Platform::PlayWaveMemory(good.data(), good.size()));
  ASSERT_TRUE(Platform::SoundBeep(880, 100));
  ASSERT_TRUE(Platform::PlayWaveMemory(bad.data(), bad.size()));
  EXPECT_EQ(Platform::GetPlayedSounds().size(), 3u);  // the log keeps every request, as headless
  EXPECT_FALSE(Platform::WaitForSoundIdle(0));
  hold.unlock();
  ASSERT_TRUE(Platform::WaitForSoundIdle(30000));

  std::lock_guard<std::mutex> guard(heardLock);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].rate, 11025u);
  EXPECT_EQ(heard[0].pcm, "\x10\x20\x30\x40");
  EXPECT_EQ(heard[1].channels, 1u);
  EXPECT_EQ(heard[1].bits, 16u);
  EXPECT_EQ(heard[1].pcm.size(), size_t(heard[1].rate) / 10 * 2);  // 100 ms of 16-bit samples
  const auto problems = Platform::GetSoundProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "wave refused: not integer PCM");
}

TEST_F(LiveSound, WithoutASoundServerAnAlertIsLoggedNotFatal) {
  // A server address where none listens, whatever the machine running the tests has.
  const char* before = std::getenv("PULSE_SERVER");
  const std::string saved = before ? before : "";
  ::setenv("PULSE_SERVER", "unix:/nonexistent-korvix-sound/native", 1);
  ASSERT_TRUE(Platform::SoundBeep(440, 20));
  ASSERT_TRUE(Platform::WaitForSoundIdle(30000));
  if (before)
    ::setenv("PULSE_SERVER", saved.c_str(), 1);
  else
    ::unsetenv("PULSE_SERVER");
  const auto problems = Platform::GetSoundProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("no sound server: ", 0), 0u) << problems[0];
}

TEST_F(LiveSound, PlaysIntoANullSinkOfARealServer) {
  std::string server;
  if (const char* path = std::getenv("PATH")) {
    std::string dirs = path;
    for (size_t at = 0; at <= dirs.size();) {
      const size_t end = std::min(dirs.find(':', at), dirs.size());
      const std::string candidate = dirs.substr(at, end - at) + "/pulseaudio";
      if (end > at && ::access(candidate.c_str(), X_OK) == 0) {
        server = candidate;
        break;
      }
      at = end + 1;
    }
  }
  if (server.empty()) GTEST_SKIP() << "no PulseAudio server installed: playing into a real null sink is not tested";

  char dirTemplate[] = "/tmp/korvix-sound-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string socket = dir + "/native";
  const std::string protocol = "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket;
  // Everything the child needs is made before fork: after it only exec is safe.
  const std::string runtime = "PULSE_RUNTIME_PATH=" + dir, state = "PULSE_STATE_PATH=" + dir, home = "HOME=" + dir;
  std::vector<std::string> args = {"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                                   "--disable-shm=yes", "--load=module-null-sink", protocol};
  std::vector<char*> argv, envp = {const_cast<char*>(runtime.c_str()), const_cast<char*>(state.c_str()),
                                   const_cast<char*>(home.c_str()), nullptr};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execve(server.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  // The server is ready once its socket exists (bounded: a broken install must not hang the run).
  struct stat st{};
  bool ready = false;
  for (int i = 0; i < 200 && !ready; ++i) {
    ready = ::stat(socket.c_str(), &st) == 0;
    if (!ready) ::usleep(50 * 1000);
  }
  const char* before = std::getenv("PULSE_SERVER");
  const std::string saved = before ? before : "";
  ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  const std::string wave = SoundTestRiff(SoundTestChunk("fmt ", SoundTestFormat(1, 1, 8000, 16)) +
                                         SoundTestChunk("data", std::string(1600, '\0')));
  if (ready) {
    ASSERT_TRUE(Platform::PlayWaveMemory(wave.data(), wave.size()));
    ASSERT_TRUE(Platform::SoundBeep(660, 50));
    EXPECT_TRUE(Platform::WaitForSoundIdle(30000));
  }
  if (before)
    ::setenv("PULSE_SERVER", saved.c_str(), 1);
  else
    ::unsetenv("PULSE_SERVER");
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(ready) << "the PulseAudio server did not start";
  EXPECT_TRUE(Platform::GetSoundProblems().empty()) << Platform::GetSoundProblems().front();
}
