// The data library's own settings, "VeskDataSetting.ini" (section "Normal"): public defaults
// overridden by the user's private file. Keys that came from the private file are marked, and
// only those are written back to it when the object is finalised. One object, owned by the data
// holder; loaded and saved on the UI thread, its values then only read.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskDataSetting {
 public:
  CVeskDataSetting();
  ~CVeskDataSetting();
  CVeskDataSetting(const CVeskDataSetting&) = delete;
  CVeskDataSetting& operator=(const CVeskDataSetting&) = delete;

  // Loads the public then the private file of the configuration folders; always succeeds.
  int Initialize();
  // The same with explicit files (a null or missing file is skipped).
  int Initialize(const char* publicPath, const char* privatePath);
  int Start();
  int Stop();
  // Saves the marked keys to the private file (when not started), then clears the flag.
  int Finalize();
  int IsInitialized() const { return m_bInitialized; }
  int IsStarted() const { return m_bStarted; }

  double GetRiskFreeInterestRate() const { return m_dRiskFreeInterestRate; }
  int GetCommodityRankingMaxCount() const { return m_nCommodityRankingMaxCount; }
  int GetRegisterTriggerCacheTime() const { return m_nRegisterTriggerCacheTime; }
  int GetEnableFavoriteFocusNode() const { return m_nEnableFavoriteFocusNode; }
  int GetReconnectTimerInterval() const { return m_nReconnectTimerInterval; }
  int GetReconnectTimerRandomSeed() const { return m_nReconnectTimerRandomSeed; }
  int GetEnableTrimDecimalRightZero() const { return m_nEnableTrimDecimalRightZero; }
  // The largest payload a quote-server frame may announce ("PushFrameMaxBytes"); 0 or less
  // gives the default of 64 MiB.
  DWORD GetPushFrameMaxBytes() const {
    return m_nPushFrameMaxBytes > 0 ? static_cast<DWORD>(m_nPushFrameMaxBytes) : 64u * 1024 * 1024;
  }
  // How long a request line may wait for the quote server to read ("PushSendTimeout", ms); 0 or
  // less gives 5000.
  DWORD GetPushSendTimeout() const { return m_nPushSendTimeout > 0 ? static_cast<DWORD>(m_nPushSendTimeout) : 5000u; }

 private:
  void Load(const char* path, bool mark);
  BOOL Save(const char* path);

  int m_bInitialized = 0;
  int m_bStarted = 0;
  int m_bRiskFreeInterestRate = 0;
  double m_dRiskFreeInterestRate = 0.015;
  int m_bCommodityRankingMaxCount = 0;
  int m_nCommodityRankingMaxCount = 150;
  int m_bRegisterTriggerCacheTime = 0;
  int m_nRegisterTriggerCacheTime = 0;
  int m_bEnableFavoriteFocusNode = 0;
  int m_nEnableFavoriteFocusNode = 1;
  int m_bReconnectTimerInterval = 0;
  int m_nReconnectTimerInterval = 10000;
  int m_bReconnectTimerRandomSeed = 0;
  int m_nReconnectTimerRandomSeed = 5000;
  int m_bEnableTrimDecimalRightZero = 0;
  int m_nEnableTrimDecimalRightZero = 1;
  int m_bPushFrameMaxBytes = 0;
  int m_nPushFrameMaxBytes = 64 * 1024 * 1024;
  int m_bPushSendTimeout = 0;
  int m_nPushSendTimeout = 5000;
  CString m_strPrivatePath;  // where Finalize writes
};
