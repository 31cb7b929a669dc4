// The process-wide player of the three alert sounds: each a wave file held in memory or a beep
// on a short-lived thread, switched per sound by a bit mask, waves or beeps chosen for all.
// Sounds go to the layer's sound facility. Made on first Instance (UI thread at start-up), lives
// to the end of the process; no lock, as its callers set it up before others play.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

class CSoundMgr {
 public:
  enum enSound { enSoundTradeFail = 0, enSoundOrder = 1, enSoundWarning = 2 };

  static CSoundMgr& Instance();

  int LoadWave(int sound, CString path);
  void SetSoundFlag(int flag) { m_nSoundFlag = flag; }
  int GetSoundFlag() const { return m_nSoundFlag; }
  void SetSoundMethod(int method) { m_nSoundMethod = method; }
  int GetSoundMethod() const { return m_nSoundMethod; }
  int PlayWaveSound(enSound sound);
  int PlayMySound(enSound sound, DWORD frequency, DWORD duration);
  int PlayBeepSound(DWORD frequency, DWORD duration);

 private:
  struct SBeepRequest {
    DWORD frequency;
    DWORD duration;
  };

  CSoundMgr();
  ~CSoundMgr();
  CSoundMgr(const CSoundMgr&) = delete;
  CSoundMgr& operator=(const CSoundMgr&) = delete;

  int DoMyBeep(DWORD frequency, DWORD duration);
  static UINT MyBeepFun(LPVOID request);

  BYTE* m_pWave[3] = {nullptr, nullptr, nullptr};
  SIZE_T m_nWaveSize[3] = {0, 0, 0};
  int m_nSoundFlag = 0;
  int m_nSoundMethod = 0;
};

}  // namespace VeskUtility
