#include "CGlobalSettingLoader.h"

#include <string>

#include "CGlobalSetting.h"
#include "KorvixConstants.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace VeskConfig {

namespace {

CString CoreIniText(const char* path, const char* section, const char* key) {
  char buffer[512] = {};
  GetPrivateProfileString(section, key, "", buffer, sizeof buffer, path);
  return CString(buffer);
}

// The daily window without fast reconnects, read from the file's quote-server section. Without
// `defaults` a missing key keeps the window as it stands (the overrides of "Basic\Push.ini").
void LoadSkipConnectTicks(const char* path, bool defaults) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  CString start, end;
  settings.GetSkipConnectTick(start, end);
  if (defaults) {
    start = KorvixConstants::kSkipConnectStartDefault;
    end = KorvixConstants::kSkipConnectEndDefault;
  }
  const CString fileStart = CoreIniText(path, "PSC", "SkipConnectStartTick");
  const CString fileEnd = CoreIniText(path, "PSC", "SkipConnectEndTick");
  settings.SetSkipConnectTick(fileStart.IsEmpty() ? start : fileStart, fileEnd.IsEmpty() ? end : fileEnd);
}

}  // namespace

bool CGlobalSettingLoader::LoadCoreIni(const char* path, const char* publicConfigDir) {
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CGlobalSetting& settings = CGlobalSetting::Instance();
  const CString address = CoreIniText(path, "PSC", "ServerIP");
  const int port = static_cast<int>(GetPrivateProfileInt("PSC", "ServerPort", 0, path));
  if (address.IsEmpty() || port <= 0 || port > 65535) return false;
  settings.SetPSCServerAddress(address);
  settings.SetPSCServerPort(static_cast<unsigned>(port));
  CString groupUrl = CoreIniText(path, "PSC", "GroupInfoURL");
  if (groupUrl.IsEmpty()) groupUrl.Format("http://%s:%d/group.txt", address.GetString(), port);
  settings.SetPSCFetchGroupInfoURL(groupUrl);
  settings.SetPSCConfigDir(publicConfigDir);
  settings.SetReTryStartMDLibCount(GetPrivateProfileInt("PSC", "RetryStartCount", 2, path));
  settings.SetReTryStartMDLibInterval(GetPrivateProfileInt("PSC", "RetryStartInterval", 2000, path));
  settings.SetReconnectBaseTime(static_cast<int>(GetPrivateProfileInt("PSC", "ReconnectBaseTime", 0, path)));
  settings.SetReconnectRandomSeed(static_cast<int>(GetPrivateProfileInt("PSC", "ReconnectRandomSeed", 0, path)));
  settings.SetPushName(CoreIniText(path, "PSC", "PushName"));
  settings.SetLoginPercent(static_cast<int>(GetPrivateProfileInt("Core", "LoginPercent", 1, path)));
  // The data library's trace of every call is for finding faults, not for every start.
  settings.EnableDataLibLog(GetPrivateProfileInt("Core", "DataLibLog", 0, path) != 0);
  settings.SetPSCQueryServerAddress(CoreIniText(path, "PSC", "QueryServerIP"));
  settings.SetPSCQueryServerPort(GetPrivateProfileInt("PSC", "QueryServerPort", 0, path));
  settings.SetTAServerAddress(CoreIniText(path, "TA", "ServerIP"));
  settings.SetTAServerPort(GetPrivateProfileInt("TA", "ServerPort", 0, path));
  settings.SetPingHostDeltaTime(static_cast<int>(GetPrivateProfileInt("PSC", "PingHostDeltaTime", 0, path)));
  LoadSkipConnectTicks(path, true);
  return true;
}

bool CGlobalSettingLoader::LoadVerInfoIni(const char* path) {
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetVerInfoName(CoreIniText(path, "VerInfo", "Name"));
  settings.SetVerInfoVersion(CoreIniText(path, "VerInfo", "Version"));
  settings.SetVerInfoDate(CoreIniText(path, "VerInfo", "Date"));
  return true;
}

bool CGlobalSettingLoader::LoadPushIni(const char* path) {
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetInvestAcc(CoreIniText(path, "Parameters", "InvestAcc"));
  settings.EnableInvestReport(GetPrivateProfileInt("Parameters", "InvestReport", 0, path) != 0);
  settings.SetSmartSelStockURL(CoreIniText(path, "SmartSelStock", "SmartStockURL"));
  settings.SetSmartSelStockWord(CoreIniText(path, "SmartSelStock", "SmartStockWord"));
  settings.EnableSmartSelectStock(GetPrivateProfileInt("SmartSelStock", "EnableSmartSelectStock", 0, path) != 0);
  LoadSkipConnectTicks(path, false);
  return true;
}

bool CGlobalSettingLoader::LoadOtrIni(const char* path) {
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.EnableOTR(GetPrivateProfileInt("OTR", "Enable", 0, path) != 0);
  settings.SetOTRServerAddress(CoreIniText(path, "OTR", "ServerIP"));
  const int port = static_cast<int>(GetPrivateProfileInt("OTR", "ServerPort", 0, path));
  settings.SetOTRServerPort(port > 0 && port <= 65535 ? static_cast<unsigned>(port) : 0u);
  settings.SetOTRServerReconnectInterval(static_cast<int>(GetPrivateProfileInt("OTR", "ReconnectInterval", 0, path)));
  return true;
}

void CGlobalSettingLoader::SetLoginProgress(int shown, unsigned steps) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetLoginPercent(shown);
  settings.SetLoginPercentCount(static_cast<int>(steps));
}

void CGlobalSettingLoader::SetOrderReportHost(const char* address, unsigned port) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetOTRServerAddress(address ? address : "");
  settings.SetOTRServerPort(port);
}

}  // namespace VeskConfig
