#include "CVeskDataSetting.h"

#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "StartedFlag.h"
#include "platform/FileSystem.h"

namespace {

constexpr const char* kSection = "Normal";
constexpr const char* kFileName = "VeskDataSetting.ini";

struct SIntKey {
  const char* key;
  int CVeskDataSetting::*mark;
  int CVeskDataSetting::*value;
};

}  // namespace

CVeskDataSetting::CVeskDataSetting() = default;

CVeskDataSetting::~CVeskDataSetting() {
  if (m_bInitialized && !m_bStarted) Finalize();
}

int CVeskDataSetting::Initialize() {
  CString publicPath, privatePath;
  VeskConfig::GetPublicConfigFilePath(publicPath, kFileName);
  VeskConfig::GetPrivateConfigFilePath(privatePath, kFileName);
  return Initialize(publicPath.IsEmpty() ? nullptr : publicPath.GetString(),
                    privatePath.IsEmpty() ? nullptr : privatePath.GetString());
}

int CVeskDataSetting::Initialize(const char* publicPath, const char* privatePath) {
  if (m_bInitialized) return 0;
  if (publicPath) Load(publicPath, false);
  if (privatePath) Load(privatePath, true);
  m_strPrivatePath = privatePath ? privatePath : "";
  m_bInitialized = 1;
  return 1;
}

int CVeskDataSetting::Start() { return m_bInitialized ? RaiseStartedFlag(m_bStarted) : 0; }

int CVeskDataSetting::Stop() { return LowerStartedFlag(m_bStarted); }

int CVeskDataSetting::Finalize() {
  if (!m_bInitialized) return 0;
  if (!m_bStarted && !m_strPrivatePath.IsEmpty()) Save(m_strPrivatePath);
  m_bInitialized = 0;
  return 1;
}

void CVeskDataSetting::Load(const char* path, bool mark) {
  if (!PathFileExists(path)) return;
  CVeskSetting file(0);
  if (!file.LoadFile(path)) return;
  if (file.IsExist(kSection, "RiskFreeInterestRate")) {
    m_dRiskFreeInterestRate = file.QueryDouble(kSection, "RiskFreeInterestRate", m_dRiskFreeInterestRate);
    if (mark) m_bRiskFreeInterestRate = 1;
  }
  static const SIntKey kKeys[] = {
      {"CommodityRankingMaxCount", &CVeskDataSetting::m_bCommodityRankingMaxCount,
       &CVeskDataSetting::m_nCommodityRankingMaxCount},
      {"RegisterTriggerCacheTime", &CVeskDataSetting::m_bRegisterTriggerCacheTime,
       &CVeskDataSetting::m_nRegisterTriggerCacheTime},
      {"EnableFavoriteFocusNode", &CVeskDataSetting::m_bEnableFavoriteFocusNode,
       &CVeskDataSetting::m_nEnableFavoriteFocusNode},
      {"ReconnectTimerInterval", &CVeskDataSetting::m_bReconnectTimerInterval,
       &CVeskDataSetting::m_nReconnectTimerInterval},
      {"ReconnectTimerRandomSeed", &CVeskDataSetting::m_bReconnectTimerRandomSeed,
       &CVeskDataSetting::m_nReconnectTimerRandomSeed},
      {"EnableTrimDecimalRightZero", &CVeskDataSetting::m_bEnableTrimDecimalRightZero,
       &CVeskDataSetting::m_nEnableTrimDecimalRightZero},
      {"PushFrameMaxBytes", &CVeskDataSetting::m_bPushFrameMaxBytes, &CVeskDataSetting::m_nPushFrameMaxBytes},
      {"PushSendTimeout", &CVeskDataSetting::m_bPushSendTimeout, &CVeskDataSetting::m_nPushSendTimeout},
  };
  for (const SIntKey& row : kKeys) {
    if (!file.IsExist(kSection, row.key)) continue;
    this->*row.value = file.QueryInteger(kSection, row.key, this->*row.value);
    if (mark) this->*row.mark = 1;
  }
}

BOOL CVeskDataSetting::Save(const char* path) {
  CVeskSetting file(0);
  bool any = false;
  file.AddSection(kSection);
  if (m_bRiskFreeInterestRate) {
    file.AddDouble(kSection, "RiskFreeInterestRate", m_dRiskFreeInterestRate);
    m_bRiskFreeInterestRate = 0;
    any = true;
  }
  struct SRow {
    const char* key;
    int* mark;
    int value;
  } rows[] = {
      {"CommodityRankingMaxCount", &m_bCommodityRankingMaxCount, m_nCommodityRankingMaxCount},
      {"RegisterTriggerCacheTime", &m_bRegisterTriggerCacheTime, m_nRegisterTriggerCacheTime},
      {"EnableFavoriteFocusNode", &m_bEnableFavoriteFocusNode, m_nEnableFavoriteFocusNode},
      {"ReconnectTimerInterval", &m_bReconnectTimerInterval, m_nReconnectTimerInterval},
      {"ReconnectTimerRandomSeed", &m_bReconnectTimerRandomSeed, m_nReconnectTimerRandomSeed},
      {"EnableTrimDecimalRightZero", &m_bEnableTrimDecimalRightZero, m_nEnableTrimDecimalRightZero},
      {"PushFrameMaxBytes", &m_bPushFrameMaxBytes, m_nPushFrameMaxBytes},
      {"PushSendTimeout", &m_bPushSendTimeout, m_nPushSendTimeout},
  };
  for (SRow& row : rows) {
    if (!*row.mark) continue;
    file.AddInteger(kSection, row.key, row.value);
    *row.mark = 0;
    any = true;
  }
  return any ? file.SaveFile(path) : TRUE;
}
