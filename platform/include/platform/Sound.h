// The sound facility: in-memory wave files played without waiting, and beeps. Every sound goes
// to a per-process log (with a copy of the wave's bytes, so a caller may free or replace its
// buffer at once) that tests and diagnostics read. With live sound on (the display backend turns
// it on) sounds also play on the sound server from a player thread of their own; a sound that
// cannot play is logged as a problem, never fatal and never waited for. Any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace Platform {

struct PlayedSound {
  enum Kind { Wave, Beep } kind;
  std::string wave;  // the whole wave file (Wave)
  DWORD frequency;   // Hz (Beep)
  DWORD duration;    // ms (Beep)
};

// Starts a whole wave file held in memory; returns at once. False for null or empty data.
bool PlayWaveMemory(const void* data, size_t size);
// Sounds a beep of `frequency` Hz for `durationMs`. False outside 37..32767 Hz, as the system does.
bool SoundBeep(DWORD frequency, DWORD durationMs);

std::vector<PlayedSound> GetPlayedSounds();
void ClearPlayedSounds();

// The PCM layout of a wave file: which samples, and where they lie in the file.
struct WaveFormat {
  unsigned channels = 0;
  unsigned sampleRate = 0;
  unsigned bitsPerSample = 0;
  size_t dataOffset = 0;
  size_t dataSize = 0;
};
// Reads a RIFF wave header (integer PCM, 8 or 16 bits, 1 or 2 channels); false with the reason
// in `problem` for anything else or a damaged file.
bool ParseWave(const void* data, size_t size, WaveFormat& format, std::string* problem);

// Live output on or off (off by default, so headless runs stay silent).
void SetLiveSound(bool on);
// Where the player thread sends PCM: returns an empty string when played, else the problem.
// The default plays on the PulseAudio server; an empty function restores it.
using SoundOutput = std::function<std::string(const WaveFormat& format, const char* pcm, size_t bytes)>;
void SetSoundOutput(SoundOutput output);
// What could not play, one line each.
std::vector<std::string> GetSoundProblems();
void ClearSoundProblems();
// Waits until the player has nothing queued or playing; false when `timeoutMs` passed first.
bool WaitForSoundIdle(DWORD timeoutMs);

}  // namespace Platform
