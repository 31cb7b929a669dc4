// Shared by the data library's and the history feed's tests, which point the library at their peers.
#pragma once

#include "CGlobalSetting.h"

namespace VeskConfig {
// The configuration loaders' door to the private setters, as the main program uses it.
class CGlobalSettingLoader {
 public:
  static BOOL SetPSCServerAddress(const char* text) { return CGlobalSetting::Instance().SetPSCServerAddress(text); }
  static BOOL SetPSCServerPort(unsigned port) { return CGlobalSetting::Instance().SetPSCServerPort(port); }
  static BOOL SetPSCQueryServerAddress(const char* text) {
    return CGlobalSetting::Instance().SetPSCQueryServerAddress(text);
  }
  static BOOL SetPSCQueryServerPort(unsigned port) { return CGlobalSetting::Instance().SetPSCQueryServerPort(port); }
  static BOOL SetPSCFetchGroupInfoURL(const char* url) {
    return CGlobalSetting::Instance().SetPSCFetchGroupInfoURL(url);
  }
  static BOOL SetPSCConfigDir(const char* folder) { return CGlobalSetting::Instance().SetPSCConfigDir(folder); }
  static BOOL SetReFetchProfileCount(int count) { return CGlobalSetting::Instance().SetReFetchProfileCount(count); }
  static BOOL EnablePSCAllSpeed(BOOL on) { return CGlobalSetting::Instance().EnablePSCAllSpeed(on); }
  static BOOL SetCopartnershipName(const char* text) { return CGlobalSetting::Instance().SetCopartnershipName(text); }
  static BOOL SetStockBrokerID(const char* text) { return CGlobalSetting::Instance().SetStockBrokerID(text); }
  static BOOL SetDoGetDataSourceProfile(BOOL on) { return CGlobalSetting::Instance().SetDoGetDataSourceProfile(on); }
  static BOOL SetVerInfoVersion(const char* text) { return CGlobalSetting::Instance().SetVerInfoVersion(text); }
  static BOOL EnableAPResetSocket(BOOL on) { return CGlobalSetting::Instance().EnableAPResetSocket(on); }
};
}  // namespace VeskConfig
