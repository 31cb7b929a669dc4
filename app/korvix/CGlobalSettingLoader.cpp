#include "CGlobalSettingLoader.h"

#include <string>

#include "CGlobalSetting.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace VeskConfig {

namespace {

CString CoreIniText(const char* path, const char* section, const char* key) {
  char buffer[512] = {};
  GetPrivateProfileString(section, key, "", buffer, sizeof buffer, path);
  return CString(buffer);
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
  return true;
}

void CGlobalSettingLoader::SetOrderReportHost(const char* address, unsigned port) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.SetOTRServerAddress(address ? address : "");
  settings.SetOTRServerPort(port);
}

}  // namespace VeskConfig
