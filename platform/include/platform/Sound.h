// The sound facility: in-memory wave files played without waiting, and beeps. There is no live
// audio output in this build: every sound goes to a per-process log (with a copy of the wave's
// bytes, so a caller may free or replace its buffer at once) that tests and diagnostics read.
// Any thread.
#pragma once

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

}  // namespace Platform
