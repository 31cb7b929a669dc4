#include "platform/Sound.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace Platform {
namespace {

constexpr size_t kMaxQueuedSounds = 32;       // alerts past this while the player is behind are dropped
constexpr unsigned kBeepRate = 22050;
constexpr DWORD kLongestBeepMs = 10000;
constexpr double kSoundTwoPi = 6.283185307179586;

struct QueuedSound {
  PlayedSound::Kind kind;
  std::string wave;
  DWORD frequency;
  DWORD duration;
};

// The sound log and the player's queue. The player thread starts with the first live sound and
// lives for the process (never joined: it may sit in the sound server's write at exit).
struct SoundState {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<PlayedSound> log;
  std::vector<std::string> problems;
  std::deque<QueuedSound> queue;
  SoundOutput output;
  bool live = false;
  bool playerStarted = false;
  bool playing = false;
};

SoundState& Sounds() {
  static SoundState* state = new SoundState;  // outlives exit handlers that sound an alert
  return *state;
}

// Runs one step on the shared state under its lock; what the step returns is a copy taken inside it.
template <class Step>
auto WithSounds(Step step) {
  SoundState& s = Sounds();
  std::lock_guard guard(s.lock);
  return step(s);
}

void NoteSoundProblem(const std::string& line) {
  std::fprintf(stderr, "sound: %s\n", line.c_str());
  WithSounds([&](SoundState& s) { s.problems.push_back(line); });
}

uint32_t SoundReadLe32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
unsigned SoundReadLe16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

std::string PlayOnPulse(const WaveFormat& format, const char* pcm, size_t bytes) {
  pa_sample_spec spec{};
  spec.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  spec.channels = static_cast<uint8_t>(format.channels);
  spec.rate = format.sampleRate;
  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "Korvix", PA_STREAM_PLAYBACK, nullptr, "alert", &spec, nullptr,
                                    nullptr, &error);
  if (!stream) return std::string("no sound server: ") + pa_strerror(error);
  std::string problem;
  if (pa_simple_write(stream, pcm, bytes, &error) < 0 || pa_simple_drain(stream, &error) < 0)
    problem = std::string("playing failed: ") + pa_strerror(error);
  pa_simple_free(stream);
  return problem;
}

void PlayQueuedSound(const QueuedSound& sound, const SoundOutput& output) {
  if (sound.kind == PlayedSound::Wave) {
    WaveFormat format;
    std::string problem;
    if (!ParseWave(sound.wave.data(), sound.wave.size(), format, &problem)) {
      NoteSoundProblem("wave refused: " + problem);
      return;
    }
    problem = output(format, sound.wave.data() + format.dataOffset, format.dataSize);
    if (!problem.empty()) NoteSoundProblem(problem);
    return;
  }
  // A beep is a sine tone with a short fade at both ends, so it does not click.
  const DWORD ms = sound.duration < kLongestBeepMs ? sound.duration : kLongestBeepMs;
  const size_t samples = size_t(kBeepRate) * ms / 1000;
  std::vector<int16_t> pcm(samples);
  const size_t fade = std::min<size_t>(samples / 2, kBeepRate / 200);
  for (size_t i = 0; i < samples; ++i) {
    double level = 0.3;
    if (i < fade) level *= double(i) / double(fade);
    if (samples - i <= fade) level *= double(samples - i - 1) / double(fade);
    pcm[i] = static_cast<int16_t>(32767.0 * level * std::sin(kSoundTwoPi * sound.frequency * double(i) / kBeepRate));
  }
  if (pcm.empty()) return;
  WaveFormat format;
  format.channels = 1;
  format.sampleRate = kBeepRate;
  format.bitsPerSample = 16;
  format.dataSize = pcm.size() * sizeof(int16_t);
  const std::string problem = output(format, reinterpret_cast<const char*>(pcm.data()), format.dataSize);
  if (!problem.empty()) NoteSoundProblem(problem);
}

void RunSoundPlayer() {
  SoundState& s = Sounds();
  std::unique_lock guard(s.lock);
  for (;;) {
    s.changed.wait(guard, [&] { return !s.queue.empty(); });
    QueuedSound sound = std::move(s.queue.front());
    s.queue.pop_front();
    s.playing = true;
    SoundOutput output = s.output ? s.output : SoundOutput(&PlayOnPulse);
    guard.unlock();
    PlayQueuedSound(sound, output);
    guard.lock();
    s.playing = false;
    s.changed.notify_all();
  }
}

// Called with the lock held.
void QueueLiveSound(SoundState& s, QueuedSound sound) {
  if (!s.live) return;
  if (s.queue.size() >= kMaxQueuedSounds) {
    const std::string line = "too many sounds waiting; one dropped";
    std::fprintf(stderr, "sound: %s\n", line.c_str());
    s.problems.push_back(line);
    return;
  }
  s.queue.push_back(std::move(sound));
  if (!s.playerStarted) {
    s.playerStarted = true;
    std::thread(&RunSoundPlayer).detach();
  }
  s.changed.notify_all();
}

}  // namespace

bool ParseWave(const void* data, size_t size, WaveFormat& format, std::string* problem) {
  auto refuse = [&](const char* why) {
    if (problem) *problem = why;
    return false;
  };
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return refuse("not a RIFF wave file");
  // The RIFF size may claim more than is there; only what is there is read.
  const size_t riffEnd = std::min<size_t>(size, size_t(SoundReadLe32(bytes + 4)) + 8);
  bool haveFormat = false;
  unsigned tag = 0;
  format = WaveFormat{};
  for (size_t at = 12; at + 8 <= riffEnd;) {
    const size_t chunkSize = SoundReadLe32(bytes + at + 4);
    const size_t body = at + 8;
    if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
      if (chunkSize < 16 || body + 16 > riffEnd) return refuse("format chunk cut short");
      tag = SoundReadLe16(bytes + body);
      format.channels = SoundReadLe16(bytes + body + 2);
      format.sampleRate = SoundReadLe32(bytes + body + 4);
      format.bitsPerSample = SoundReadLe16(bytes + body + 14);
      haveFormat = true;
    } else if (std::memcmp(bytes + at, "data", 4) == 0) {
      if (!haveFormat) return refuse("samples before the format chunk");
      if (tag != 1) return refuse("not integer PCM");
      if (format.channels < 1 || format.channels > 2) return refuse("unsupported channel count");
      if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return refuse("unsupported sample size");
      if (format.sampleRate < 1000 || format.sampleRate > 192000) return refuse("unsupported sample rate");
      const size_t frame = size_t(format.channels) * format.bitsPerSample / 8;
      size_t length = std::min(chunkSize, riffEnd - body);
      length -= length % frame;
      if (length == 0) return refuse("no samples");
      format.dataOffset = body;
      format.dataSize = length;
      return true;
    }
    if (chunkSize > riffEnd - body) break;
    at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  return refuse(haveFormat ? "no samples" : "no format chunk");
}

bool PlayWaveMemory(const void* data, size_t size) {
  if (!data || size == 0) return false;
  SoundState& s = Sounds();
  std::string copy(static_cast<const char*>(data), size);
  std::lock_guard guard(s.lock);
  s.log.push_back({PlayedSound::Wave, copy, 0, 0});
  QueueLiveSound(s, {PlayedSound::Wave, std::move(copy), 0, 0});
  return true;
}

bool SoundBeep(DWORD frequency, DWORD durationMs) {
  if (frequency < 37 || frequency > 32767) return false;
  SoundState& s = Sounds();
  std::lock_guard guard(s.lock);
  s.log.push_back({PlayedSound::Beep, std::string(), frequency, durationMs});
  QueueLiveSound(s, {PlayedSound::Beep, std::string(), frequency, durationMs});
  return true;
}

std::vector<PlayedSound> GetPlayedSounds() { return WithSounds([&](SoundState& s) { return s.log; }); }

void ClearPlayedSounds() { WithSounds([&](SoundState& s) { s.log.clear(); }); }

void SetLiveSound(bool on) { WithSounds([&](SoundState& s) { s.live = on; }); }

void SetSoundOutput(SoundOutput output) { WithSounds([&](SoundState& s) { s.output = std::move(output); }); }

std::vector<std::string> GetSoundProblems() { return WithSounds([&](SoundState& s) { return s.problems; }); }

void ClearSoundProblems() { WithSounds([&](SoundState& s) { s.problems.clear(); }); }

bool WaitForSoundIdle(DWORD timeoutMs) {
  SoundState& s = Sounds();
  std::unique_lock guard(s.lock);
  return s.changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [&] { return s.queue.empty() && !s.playing; });
}

}  // namespace Platform
