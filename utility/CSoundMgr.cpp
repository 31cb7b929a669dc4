#include "CSoundMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"
#include "platform/WinApp.h"

namespace VeskUtility {

CSoundMgr& CSoundMgr::Instance() {
  static CSoundMgr manager;
  return manager;
}

CSoundMgr::CSoundMgr() = default;

CSoundMgr::~CSoundMgr() {
  for (BYTE*& wave : m_pWave) {
    std::free(wave);
    wave = nullptr;
  }
}

int CSoundMgr::LoadWave(int sound, CString path) {
  if (sound < 0 || sound > 2 || !PathFileExists(path)) return 0;
  std::free(m_pWave[sound]);
  m_pWave[sound] = nullptr;
  m_nWaveSize[sound] = 0;

  std::string bytes;
  if (Platform::ReadRegularFile(Platform::ResolvePath(path), Platform::kSoundFileBound, bytes) !=
      Platform::FileRead::kRead)
    return 0;
  BYTE* block = static_cast<BYTE*>(std::calloc(bytes.size() + 1, 1));
  if (!block) return 0;
  std::memcpy(block, bytes.data(), bytes.size());
  const size_t read = bytes.size();
  m_pWave[sound] = block;
  m_nWaveSize[sound] = read;
  return 1;
}

int CSoundMgr::PlayWaveSound(enSound sound) {
  if (sound < 0 || sound > 2 || !m_pWave[sound]) return 0;
  // The facility copies the bytes, so a later LoadWave cannot pull them from under the player.
  return Platform::PlayWaveMemory(m_pWave[sound], m_nWaveSize[sound]) ? 1 : 0;
}

int CSoundMgr::PlayMySound(enSound sound, DWORD frequency, DWORD duration) {
  if (m_nSoundFlag == 0) return 0;
  if (sound < 0 || sound > 2 || !(m_nSoundFlag & (1 << sound))) return 0;
  if (m_nSoundMethod != 0) return DoMyBeep(frequency, duration);
  return PlayWaveSound(sound);
}

int CSoundMgr::PlayBeepSound(DWORD frequency, DWORD duration) { return DoMyBeep(frequency, duration); }

int CSoundMgr::DoMyBeep(DWORD frequency, DWORD duration) {
  auto* request = new SBeepRequest{frequency, duration};
  if (!AfxBeginThread(&CSoundMgr::MyBeepFun, request)) {
    delete request;
    return 0;
  }
  return 1;
}

UINT CSoundMgr::MyBeepFun(LPVOID parameter) {
  auto* request = static_cast<SBeepRequest*>(parameter);
  try {
    Platform::SoundBeep(request->frequency, request->duration);
  } catch (...) {
  }
  delete request;
  return 0;
}

}  // namespace VeskUtility
