// The program's loader of the process-wide settings: reads "Core.ini" at start-up and fills the
// settings only the loader may set. UI thread, during start-up; no state of its own.
#pragma once

#include "platform/CString.h"

namespace VeskConfig {

class CGlobalSettingLoader {
 public:
  // Reads the quote-server endpoint, its start retries, the push name, the query and
  // technical-analysis servers, the host-ping interval and the window without fast reconnects
  // ([PSC] "SkipConnectStartTick"/"SkipConnectEndTick", 08:00 to 08:30 without them) from the file; false when the file
  // cannot be read or names no usable endpoint.
  static bool LoadCoreIni(const char* path, const char* publicConfigDir);
  // The login step's share of the start-up progress: whether the welcome window shows a bar
  // ("LoginPercent" of "Core.ini", read by LoadCoreIni) and how many steps it counts.
  static void SetLoginProgress(int shown, unsigned steps);
  // "VerInfo.ini": the installation's name, version and date ([VerInfo]); false when unreadable.
  static bool LoadVerInfoIni(const char* path);
  // "Basic\Push.ini": the smart-selection page, the invest account and, where its [PSC] section
  // has them, the window without fast reconnects over that of "Core.ini"; false when unreadable.
  static bool LoadPushIni(const char* path);
  // "Basic\Otr.ini": the order/trade-report host ([OTR]); false when unreadable.
  static bool LoadOtrIni(const char* path);
  // The order/trade-report host the report client connects to.
  static void SetOrderReportHost(const char* address, unsigned port);
  // Only the trade views of the order/trade reports (no loader file names it yet).
  static void SetOTRTradeOnly(bool on);
  // The sub-account report page (the [Features] switch "OTRSubAccount").
  static void SetOTRSubAccount(bool on);
  // The margin strip's futures/options query page (the [Features] switch "FORTMC").
  static void SetEnable_FORTMC(bool on);
  // The broker edition's pages, the customer-detail hiding and the futures reservation page (the
  // [Features] switches "QVStyle", "OTRHideCustomerDetail", "OTRFutuPREORDER").
  static void SetIsQVStyle(bool on);
  static void SetOTRIsHideCustomerDetail(bool on);
  static void SetOTRFutuPREORDER(bool on);
  // The futures order host ([Trade] "FutureTradeHostIp" and "FutureTradeHostPort").
  static void SetFutureOrderHost(const char* address, int port);
  // The futures order host's password, loaded once the user's settings are: from the user's
  // protected store ([Trade] "FuturePASS" of the user settings). A password the installation left
  // in clear in "Core.ini" ([Trade] "FuturePASS") is moved into that store and taken out of the
  // file. False when no password is held afterwards.
  static bool LoadFutureOrderPassword(const char* coreIniPath);
  // Keeps the futures order password in the user's protected store (saved at once) and in the
  // settings the login reads; false, and nothing kept, when the user's key cannot be used.
  static bool SaveFutureOrderPassword(const CString& password);
  // The odd-share change type and the merged futures account.
  static void SetChangeType(int type);
  static void SetOTRFutuMerge(bool on);
  // The stock broker and trader ([Trade] "BrkId" and "EmpNo").
  static void SetStockBroker(const char* brokerId, int empNo);

 private:
  // [Features]: the broker switches by their short names ("HKPanel", "OTRPage", "StockTrade", ...,
  // 1 on, 0 off, missing keeps the built-in value); [Trade]: broker codes, order hosts and the
  // trading hours of order entry.
  static void LoadBrokerSections(const char* path);
};

}  // namespace VeskConfig
