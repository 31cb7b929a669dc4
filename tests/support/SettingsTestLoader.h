// The test programs' door to the settings only a loader may set. The program's own loader
// (CGlobalSettingLoader) reads them from its files and lives in the program, which no library's
// test program links; this one sets them directly, one setter (or one group the tests set
// together) a line.
#pragma once

#include "CGlobalSetting.h"

namespace VeskConfig {

class CGlobalSettingTestLoader {
 public:
  // The quote server and what the library fetches at start.
  static BOOL SetDataSource(const char* text, int length) { return Settings().SetDataSource(text, length); }
  static BOOL SetPSCServerAddress(const char* text) { return Settings().SetPSCServerAddress(text); }
  static BOOL SetPSCServerPort(unsigned port) { return Settings().SetPSCServerPort(port); }
  static BOOL SetPSCQueryServerAddress(const char* text) { return Settings().SetPSCQueryServerAddress(text); }
  static BOOL SetPSCQueryServerPort(unsigned port) { return Settings().SetPSCQueryServerPort(port); }
  static BOOL SetPSCFetchGroupInfoURL(const char* url) { return Settings().SetPSCFetchGroupInfoURL(url); }
  static BOOL SetPSCConfigDir(const char* folder) { return Settings().SetPSCConfigDir(folder); }
  static BOOL SetReTryStartMDLibInterval(unsigned ms) { return Settings().SetReTryStartMDLibInterval(ms); }
  static BOOL SetReFetchProfileCount(int count) { return Settings().SetReFetchProfileCount(count); }
  static BOOL EnablePSCAllSpeed(BOOL on) { return Settings().EnablePSCAllSpeed(on); }
  static BOOL EnableAPResetSocket(BOOL on) { return Settings().EnableAPResetSocket(on); }
  static BOOL SetDoGetDataSourceProfile(BOOL on) { return Settings().SetDoGetDataSourceProfile(on); }
  static BOOL SetGsoapSendTimeout(int seconds) { return Settings().SetGsoapSendTimeout(seconds); }
  static BOOL SetCopartnershipName(const char* text) { return Settings().SetCopartnershipName(text); }
  static BOOL SetVerInfoVersion(const char* text) { return Settings().SetVerInfoVersion(text); }
  static void SetClearTime(const char* text) { Settings().SetClearTime(text); }
  static void SetCertAddresses(const char* helper, const char* web) {
    Settings().SetCopartnershipCertURL(helper);
    Settings().SetCopartnershipWEBCertURL(web);
  }

  // Brokers and traders.
  static BOOL SetStockBrokerID(const char* text) { return Settings().SetStockBrokerID(text); }
  static void SetBrokers(const char* stock, const char* future) {
    Settings().SetStockBrokerID(stock);
    Settings().SetFutureBrokerID(future);
  }
  static void SetBrkId(const char* broker) { Settings().SetBrkId(broker); }
  static void SetEmpNo(int n) { Settings().SetEmpNo(n); }
  static void SetFutBrkId(const char* broker) { Settings().SetFutBrkId(broker); }

  // The order/trade-report host and its reports.
  static void SetOTRServer(const char* host, unsigned port) {
    Settings().SetOTRServerAddress(host);
    Settings().SetOTRServerPort(port);
  }
  static BOOL SetOTRFutuMerge(BOOL on) { return Settings().SetOTRFutuMerge(on); }
  static void SetOTRSummarizeSingleItem(BOOL on) { Settings().SetOTRSummarizeSingleItem(on); }
  static void SetOTRRoundType(int type) { Settings().SetOTRRoundType(type); }
  static void SetEnable_Summary_BuySel(BOOL on) { Settings().SetEnable_Summary_BuySel(on); }
  static void SetIsQVStyle(BOOL on) { Settings().SetIsQVStyle(on); }
  static void SetOTREnableOrderDisplay(BOOL on) { Settings().SetOTREnableOrderDisplay(on); }
  static void SetOTRDisableOrderTime(BOOL on) { Settings().SetOTRDisableOrderTime(on); }
  static void SetOTRIsEnableCheckSum(BOOL on) { Settings().SetOTRIsEnableCheckSum(on); }
  static void SetOTRFutCheckSum(BOOL on) { Settings().SetOTRFutCheckSum(on); }
  static void SetChangeType(int type) { Settings().SetChangeType(type); }

  // The order hosts and their trading hours.
  static void SetDolmarReg(BOOL on) { Settings().SetDolmarReg(on); }
  static void SetStockOrderHost(const char* host, int port) {
    Settings().SetTradeHost(host);
    Settings().SetStkOrderPort(port);
    Settings().SetStkChangePort(port);
  }
  static void SetTradeHosts(const char* host, int order, int change, const char* backup, int orderB, int changeB) {
    CGlobalSetting& s = Settings();
    s.SetTradeHost(host);
    s.SetStkOrderPort(order);
    s.SetStkChangePort(change);
    s.SetTradeHostBackup(backup);
    s.SetStkOrderPortBackup(orderB);
    s.SetStkChangePortBackup(changeB);
  }
  static void SetREGPorts(int order, int change) {
    Settings().SetREGTradeHostPort(order);
    Settings().SetREGTradeChangePort(change);
  }
  static void SetFutureLogin(const char* id, const char* pass, int empNo) {
    CGlobalSetting& s = Settings();
    s.SetFutureID(id);
    s.SetFuturePASS(pass);
    s.SetFutEmpNo(empNo);
  }
  static void SetFuturePASS(const char* password) { Settings().SetFuturePASS(password); }
  static void SetFutureOrderHost(const char* host, int port) {
    Settings().SetFutureTradeHostIp(host);
    Settings().SetFutureTradeHostPort(port);
  }
  static void SetSpotTime(const char* begin, const char* end) {
    Settings().SetSpotTradingTimeBegin(begin);
    Settings().SetSpotTradingTimeEnd(end);
  }
  static void SetFutureTradingTime(const char* begin, const char* end) {
    Settings().SetFutureTradingTimeBegin(begin);
    Settings().SetFutureTradingTimeEnd(end);
  }
  static void SetREGTime(const char* begin, const char* end) {
    Settings().SetREGTradingTimeBegin(begin);
    Settings().SetREGTradingTimeEnd(end);
  }
  static void SetTradingHours(const char* spotBegin, const char* spotEnd, const char* afterBegin, const char* afterEnd) {
    SetSpotTime(spotBegin, spotEnd);
    Settings().SetAfterHoursTradingTimeBegin(afterBegin);
    Settings().SetAfterHoursTradingTimeEnd(afterEnd);
  }

 private:
  static CGlobalSetting& Settings() { return CGlobalSetting::Instance(); }
};

}  // namespace VeskConfig
