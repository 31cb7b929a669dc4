#include "CGlobalSetting.h"

#include <cstdlib>
#include <cstring>

#include "CUserSetting.h"

namespace VeskConfig {

CGlobalSetting& CGlobalSetting::Instance() {
  static CGlobalSetting instance;
  return instance;
}

void CGlobalSetting::ResetToStart() { *this = CGlobalSetting(); }

BOOL CGlobalSetting::SetValue(CString& member, const char* text, int length) {
  if (!text) return FALSE;
  if (length < 0) member = text;
  else member = CString(text, static_cast<int>(strnlen(text, static_cast<size_t>(length))));
  return TRUE;
}

// ---- settings with rules of their own

namespace {
// Ports, intervals and seeds: 0 means "not given" and keeps what is there.
BOOL StoreIfNotZero(unsigned& member, unsigned value) {
  if (value == 0) return FALSE;
  member = value;
  return TRUE;
}
}  // namespace

BOOL CGlobalSetting::SetLoginPercentCount(int value) {
  m_GetLoginPercentCount = value <= 0 ? 0u : static_cast<unsigned>(value);
  return TRUE;
}

BOOL CGlobalSetting::SetReconnectBaseTime(int value) { return value > 0 && StoreIfNotZero(m_GetReconnectBaseTime, static_cast<unsigned>(value)); }

BOOL CGlobalSetting::SetReconnectRandomSeed(int value) { return value > 0 && StoreIfNotZero(m_GetReconnectRandomSeed, static_cast<unsigned>(value)); }

BOOL CGlobalSetting::SetGsoapSendTimeout(int value) {
  m_GetGsoapSendTimeout = value < 0 ? 0u : static_cast<unsigned>(value);
  return TRUE;
}

BOOL CGlobalSetting::SetGsoapReceiveTimeout(int value) {
  m_GetGsoapReceiveTimeout = value < 0 ? 0u : static_cast<unsigned>(value);
  return TRUE;
}

BOOL CGlobalSetting::SetReTryStartMDLibInterval(unsigned value) {
  m_GetRetryStartMDLibInterval = value < 2000 ? 2000 : value;
  return TRUE;
}

BOOL CGlobalSetting::SetReTryStartMDLibCount(unsigned value) {
  m_GetRetryStartMDLibCount = value < 2 ? 2 : value;
  return TRUE;
}

BOOL CGlobalSetting::SetReFetchProfileCount(int value) {
  m_GetReFetchProfileCount = value < 2 ? 2 : value;
  return TRUE;
}

BOOL CGlobalSetting::SetPSCServerPort(unsigned value) { return StoreIfNotZero(m_GetPSCServerPort, value); }

BOOL CGlobalSetting::SetPSCQueryServerPort(unsigned value) { return StoreIfNotZero(m_GetPSCQueryServerPort, value); }

BOOL CGlobalSetting::SetTAServerPort(unsigned value) { return StoreIfNotZero(m_GetTAServerPort, value); }

BOOL CGlobalSetting::SetTAMaxTickNum(unsigned value) {
  if (value == 0) return FALSE;
  m_GetTAMaxTickNum = static_cast<int>(value);
  return TRUE;
}

BOOL CGlobalSetting::SetOTRServerPort(unsigned value) { return StoreIfNotZero(m_GetOTRServerPort, value); }

BOOL CGlobalSetting::SetOTRServerReconnectInterval(int value) {
  if (value <= 0) return FALSE;
  m_GetOTRServerReconnectInterval = value;
  return TRUE;
}

void CGlobalSetting::SetPushTimeoutInterval(DWORD value) { m_GetPushTimeoutInterval = value < 2100 ? 2100 : value; }

void CGlobalSetting::SetF7TimeReDrawTime(DWORD value) { m_GetF7TimeReDrawTime = value < 50 ? 250 : value; }

// ---- keyed stores and records

BOOL CGlobalSetting::GetMenuID_WARNINGSETUP(int& id) const {
  if (m_menuIdWarningSetup == -1) return FALSE;
  id = m_menuIdWarningSetup;
  return TRUE;
}

BOOL CGlobalSetting::EnableCountryData(unsigned country, BOOL enabled) {
  m_countryData[country] = enabled;
  return TRUE;
}

BOOL CGlobalSetting::IsCountryDataEnabled(unsigned country) const {
  const auto it = m_countryData.find(country);
  return it == m_countryData.end() ? DefaultDataEnabled : it->second;
}

CString CGlobalSetting::Find(const std::map<int, CString>& store, int key) {
  const auto it = store.find(key);
  return it == store.end() ? CString() : it->second;
}

void CGlobalSetting::ClearOrderKeepData() {
  m_keepSpot.clear();
  m_keepAfter.clear();
  m_keepOdd.clear();
  m_keepFuture.clear();
  m_keepOption.clear();
}

void CGlobalSetting::SaveSettingByPanel_String(const char* panel, const char* key, const char* value) {
  CString k;
  k.Format("%s_%s", panel ? panel : "", key ? key : "");
  m_panelTexts[k] = value ? value : "";
}

CString CGlobalSetting::LoadSettingByPanel_String(const char* panel, const char* key, const char* defaultValue) const {
  CString k;
  k.Format("%s_%s", panel ? panel : "", key ? key : "");
  const auto it = m_panelTexts.find(k);
  return it == m_panelTexts.end() ? CString(defaultValue) : it->second;
}

int CGlobalSetting::LoadSettingByPanel_INT(const char* panel, const char* key, int defaultValue) const {
  const CString text = LoadSettingByPanel_String(panel, key, "");
  return text.IsEmpty() ? defaultValue : std::atoi(text);
}

BOOL CGlobalSetting::SetCTIData(int line, const CTILINE& record) {
  if (line < 1 || line > 8) return FALSE;
  m_cti[line - 1] = record;
  return TRUE;
}

BOOL CGlobalSetting::GetCTIData(int line, CTILINE& record) const {
  if (line < 1 || line > 8 || m_cti[line - 1].nLine == 0) return FALSE;
  record = m_cti[line - 1];
  return TRUE;
}

void CGlobalSetting::SetKeepOTRAccountPWD(const CString& account, const CString& password) {
  m_keepOTRAccount = account;
  m_keepOTRPassword = password;
}

void CGlobalSetting::GetKeepOTRAccountPWD(CString& account, CString& password) const {
  account = m_keepOTRAccount;
  password = m_keepOTRPassword;
}

void CGlobalSetting::SetSkipConnectTick(const CString& first, const CString& second) {
  m_skipConnectTick1 = first;
  m_skipConnectTick2 = second;
}

void CGlobalSetting::GetSkipConnectTick(CString& first, CString& second) const {
  first = m_skipConnectTick1;
  second = m_skipConnectTick2;
}

BOOL CGlobalSetting::SetLastCommodityID(unsigned id, unsigned marketType) {
  m_lastCommodity = id;
  unsigned* slot = nullptr;
  if (marketType >= 1 && marketType <= 4) slot = &m_GetLastTWIndexCommodityID;
  else if (marketType >= 5 && marketType <= 9) slot = &m_lastTW;
  else if (marketType == 10) slot = &m_lastFuture;
  else if (marketType == 11) slot = &m_lastOption;
  else if (marketType == 13) slot = &m_lastFutureP;
  else if (marketType == 14) slot = &m_lastOptionP;
  else if (marketType == 17) slot = &m_lastHK;
  else if (marketType == 19) slot = &m_lastSH;
  else if (marketType == 21) slot = &m_lastSZ;
  else if (marketType == 23) slot = &m_lastINT;
  else if (marketType == 24) slot = &m_lastGFT;
  if (slot) *slot = id;
  return TRUE;
}

BOOL CGlobalSetting::SetNews(SNewsPosition& p, int group, int serial) {
  p.nGroup = group;
  p.nSerial = serial;
  return TRUE;
}

BOOL CGlobalSetting::SetNews(SNewsPosition& p, int group, int serial, int scroll, int page) {
  p.nScrollPos = scroll;
  p.nPageSize = page;
  if (serial != -1) {
    p.nGroup = group;
    p.nSerial = serial;
  }
  return TRUE;
}

BOOL CGlobalSetting::GetNews(const SNewsPosition& p, int& group, int& serial) {
  group = p.nGroup;
  serial = p.nSerial;
  return TRUE;
}

BOOL CGlobalSetting::GetNews(const SNewsPosition& p, int& group, int& serial, int& scroll, int& page) {
  GetNews(p, group, serial);
  scroll = p.nScrollPos;
  page = p.nPageSize;
  return TRUE;
}

BOOL CGlobalSetting::ResetNews(SNewsPosition& p, int group) {
  p = SNewsPosition{};
  p.nGroup = group;
  return TRUE;
}

void CGlobalSetting::SetNewsDate(int source, int date) {
  if (source == 34) m_newsDate34 = date;
  else if (source == 54) m_newsDate54 = date;
  else if (source == 96) m_newsDate96 = date;
}

int CGlobalSetting::GetNewsDate(int source) const {
  if (source == 34) return m_newsDate34;
  if (source == 54) return m_newsDate54;
  if (source == 96) return m_newsDate96;
  return -1;
}

BOOL CGlobalSetting::GetIsNeedAccCheckCodeAdjust(BOOL isFuture) const {
  return ((isFuture && GetOTRFutuMerge()) || GetOTRIsEnableCheckSum()) ? TRUE : FALSE;
}

BOOL CGlobalSetting::GetTradeErrMsg(CString& message) const {
  if (m_tradeErrMsg.IsEmpty()) return FALSE;
  message = m_tradeErrMsg;
  return TRUE;
}

void CGlobalSetting::SetIsAlarmShowHintDlg(BOOL show) { CUserSetting::Instance().SetInt(show, "AlarmIsShowHintDlg", "ALARM"); }

BOOL CGlobalSetting::GetIsAlarmShowHintDlg() const {
  return CUserSetting::Instance().GetInt("AlarmIsShowHintDlg", 0, "ALARM");
}

}  // namespace VeskConfig
