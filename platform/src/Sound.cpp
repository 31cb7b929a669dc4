#include "platform/Sound.h"

#include <mutex>

namespace Platform {
namespace {
std::mutex g_soundLock;
std::vector<PlayedSound>& Log() {
  static std::vector<PlayedSound> log;
  return log;
}
}  // namespace

bool PlayWaveMemory(const void* data, size_t size) {
  if (!data || size == 0) return false;
  std::lock_guard<std::mutex> guard(g_soundLock);
  Log().push_back({PlayedSound::Wave, std::string(static_cast<const char*>(data), size), 0, 0});
  return true;
}

bool SoundBeep(DWORD frequency, DWORD durationMs) {
  if (frequency < 37 || frequency > 32767) return false;
  std::lock_guard<std::mutex> guard(g_soundLock);
  Log().push_back({PlayedSound::Beep, std::string(), frequency, durationMs});
  return true;
}

std::vector<PlayedSound> GetPlayedSounds() {
  std::lock_guard<std::mutex> guard(g_soundLock);
  return Log();
}

void ClearPlayedSounds() {
  std::lock_guard<std::mutex> guard(g_soundLock);
  Log().clear();
}

}  // namespace Platform
