#include "CGlobalSettingLoader.h"

#include <list>
#include <string>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "KorvixConstants.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "ProtectedSettingText.h"

namespace VeskConfig {

namespace {

const char kFuturePasswordSection[] = "Trade";
const char kFuturePasswordKey[] = "FuturePASS";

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

// A switch of the installation: on with a non-zero value, off with 0, the built-in value when
// the key is missing (so an older file keeps the panels it always had).
struct FeatureRow {
  const char* key;
  void (*apply)(CGlobalSetting&, BOOL);
};

}  // namespace

// The broker's choice of panels, account pages and order entry ([Features]) and where its order
// hosts are ([Trade]). Members of the loader because several setters are the loader's alone.
void CGlobalSettingLoader::LoadBrokerSections(const char* path) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
#define KORVIX_FEATURE(key, setter) {key, [](CGlobalSetting& s, BOOL on) { s.setter(on); }}
  static const FeatureRow kFeatures[] = {
      KORVIX_FEATURE("WarrantFilter", EnableWarrantFilter),
      KORVIX_FEATURE("StockAnalysis", EnableStockAnalysis),
      KORVIX_FEATURE("AfterHoursWebPanel", EnableAfterHoursWebPanel),
      KORVIX_FEATURE("HKPanel", EnableHKPanel),
      KORVIX_FEATURE("SHPanel", EnableSHPanel),
      KORVIX_FEATURE("SZPanel", EnableSZPanel),
      KORVIX_FEATURE("GFTPanel", EnableGFTPanel),
      KORVIX_FEATURE("TWF2Panel", EnableTWF2Panel),
      KORVIX_FEATURE("REGPanel", EnableREGPanel),
      KORVIX_FEATURE("TWODDPanel", EnableTWODDPanel),
      KORVIX_FEATURE("TWRealNews", EnableTWRealNews),
      KORVIX_FEATURE("TWFinanceNews", EnableTWFinanceNews),
      KORVIX_FEATURE("StockTrade", EnableStockTrade),
      KORVIX_FEATURE("FutureTrade", EnableFutureTrade),
      KORVIX_FEATURE("REGTrade", EnableREGTrade),
      KORVIX_FEATURE("DayTradeSell", EnableDayTradeSell),
      KORVIX_FEATURE("StockBorrowShort", EnableStockBorrowShort),
      KORVIX_FEATURE("OTRPage", EnableOTRPage),
      KORVIX_FEATURE("HKOTRPage", EnableHKOTRPage),
      KORVIX_FEATURE("FOOTRPage", EnableFOOTRPage),
      KORVIX_FEATURE("TWBALPage", EnableTWBALPage),
      KORVIX_FEATURE("FutureBALPage", EnableFUBALPage),
      KORVIX_FEATURE("OPTIONBALPage", EnableOPBALPage),
      KORVIX_FEATURE("DOPTIONBALPage", EnableDOBALPage),
      KORVIX_FEATURE("HKBALPage", EnableHKBALPage),
      KORVIX_FEATURE("FOCombinPage", EnableFOCombinPage),
      KORVIX_FEATURE("QVStyle", SetIsQVStyle),
      KORVIX_FEATURE("OTRShowBalance", SetOTRIsShowBalance),
      KORVIX_FEATURE("OTRSubAccount", SetOTRSubAccount),
      KORVIX_FEATURE("OTRHideCustomerDetail", SetOTRIsHideCustomerDetail),
      KORVIX_FEATURE("OTRFutuPREORDER", SetOTRFutuPREORDER),
      KORVIX_FEATURE("FORTMC", SetEnable_FORTMC),
  };
#undef KORVIX_FEATURE
  for (const FeatureRow& row : kFeatures) {
    const CString text = CoreIniText(path, "Features", row.key);
    if (!text.IsEmpty()) row.apply(settings, atoi(text) != 0);
  }
  const auto text = [&](const char* key, BOOL (CGlobalSetting::*setter)(const char*, int)) {
    const CString value = CoreIniText(path, "Trade", key);
    if (!value.IsEmpty()) (settings.*setter)(value, value.GetLength());
  };
  const auto port = [&](const char* key, BOOL (CGlobalSetting::*setter)(int)) {
    const CString value = CoreIniText(path, "Trade", key);
    const int number = atoi(value);
    if (!value.IsEmpty() && number > 0 && number <= 65535) (settings.*setter)(number);
  };
  text("StockBrokerID", &CGlobalSetting::SetStockBrokerID);
  text("FutureBrokerID", &CGlobalSetting::SetFutureBrokerID);
  text("TradeHost", &CGlobalSetting::SetTradeHost);
  text("TradeHostBackup", &CGlobalSetting::SetTradeHostBackup);
  port("StkOrderPort", &CGlobalSetting::SetStkOrderPort);
  port("StkChangePort", &CGlobalSetting::SetStkChangePort);
  port("StkOrderPortBackup", &CGlobalSetting::SetStkOrderPortBackup);
  port("StkChangePortBackup", &CGlobalSetting::SetStkChangePortBackup);
  text("FutureTradeHostIp", &CGlobalSetting::SetFutureTradeHostIp);
  port("FutureTradeHostPort", &CGlobalSetting::SetFutureTradeHostPort);
  // The futures order host's login name and version number (its password is the user's secret,
  // see LoadFutureOrderPassword).
  text("FutureID", &CGlobalSetting::SetFutureID);
  // The introducing-broker code every futures order and query carries (BHNO); without it the
  // futures order line can send nothing.
  text("IBID", &CGlobalSetting::SetIBID);
  // How an odd-lot order's quantity is changed: the broker's change type and whether its odd lots
  // trade continuously.
  const CString changeType = CoreIniText(path, "Trade", "CHANGETYPE");
  if (!changeType.IsEmpty()) settings.SetChangeType(atoi(changeType));
  const CString continuous = CoreIniText(path, "Trade", "EnableContinuousTradingOrder");
  if (!continuous.IsEmpty()) settings.EnableContinuousTradingOrder(atoi(continuous) != 0);
  const CString futEmpNo = CoreIniText(path, "Trade", "FutEmpNo");
  if (!futEmpNo.IsEmpty()) settings.SetFutEmpNo(atoi(futEmpNo));
  // The broker, trader and register code the stock order commands carry.
  text("BrkId", &CGlobalSetting::SetBrkId);
  text("RegCode", &CGlobalSetting::SetRegCode);
  const CString empNo = CoreIniText(path, "Trade", "EmpNo");
  if (!empNo.IsEmpty()) settings.SetEmpNo(atoi(empNo));
  // The hours in which each trade type may be ordered (HHMM); without them no order could pass the
  // hours check. Regular and after-hours trading start from the market's usual hours.
  static const struct {
    const char* key;
    BOOL (CGlobalSetting::*setter)(const char*, int);
    const char* (CGlobalSetting::*getter)() const;
    const char* start;
  } kTradingHours[] = {
      {"SpotTradingTimeBegin", &CGlobalSetting::SetSpotTradingTimeBegin, &CGlobalSetting::GetTradingTimeBeginSpot, "0830"},
      {"SpotTradingTimeEnd", &CGlobalSetting::SetSpotTradingTimeEnd, &CGlobalSetting::GetTradingTimeEndSpot, "1330"},
      {"AfterHoursTradingTimeBegin", &CGlobalSetting::SetAfterHoursTradingTimeBegin,
       &CGlobalSetting::GetTradingTimeBeginAfterHours, "1340"},
      {"AfterHoursTradingTimeEnd", &CGlobalSetting::SetAfterHoursTradingTimeEnd,
       &CGlobalSetting::GetTradingTimeEndAfterHours, "1430"},
      {"OddLotTradingTimeBegin", &CGlobalSetting::SetOddLotTradingTimeBegin, &CGlobalSetting::GetTradingTimeBeginOddLot, ""},
      {"OddLotTradingTimeEnd", &CGlobalSetting::SetOddLotTradingTimeEnd, &CGlobalSetting::GetTradingTimeEndOddLot, ""},
      {"REGTradingTimeBegin", &CGlobalSetting::SetREGTradingTimeBegin, &CGlobalSetting::GetTradingTimeBeginREG, ""},
      {"REGTradingTimeEnd", &CGlobalSetting::SetREGTradingTimeEnd, &CGlobalSetting::GetTradingTimeEndREG, ""},
      {"FutureTradingTimeBegin", &CGlobalSetting::SetFutureTradingTimeBegin, &CGlobalSetting::GetTradingTimeBeginFuture, ""},
      {"FutureTradingTimeEnd", &CGlobalSetting::SetFutureTradingTimeEnd, &CGlobalSetting::GetTradingTimeEndFuture, ""},
      {"OptionTradingTimeBegin", &CGlobalSetting::SetOptionTradingTimeBegin, &CGlobalSetting::GetTradingTimeBeginOption, ""},
      {"OptionTradingTimeEnd", &CGlobalSetting::SetOptionTradingTimeEnd, &CGlobalSetting::GetTradingTimeEndOption, ""},
  };
  for (const auto& row : kTradingHours) {
    CString value = CoreIniText(path, "Trade", row.key);
    if (value.IsEmpty() && *(settings.*row.getter)() == '\0') value = row.start;
    if (!value.IsEmpty()) (settings.*row.setter)(value, value.GetLength());
  }
}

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
  LoadBrokerSections(path);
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
  settings.SetSmartSelStockAcc(CoreIniText(path, "SmartSelStock", "SmartAcc"));
  settings.EnableSmartSelectStock(GetPrivateProfileInt("SmartSelStock", "EnableSmartSelectStock", 0, path) != 0);
  settings.SetPaint5PVDeltaTime(static_cast<int>(GetPrivateProfileInt("Parameters", "Paint5PVDeltaTime", 100, path)));
  LoadSkipConnectTicks(path, false);
  // The backup of the user's settings at exit: 1 by FTP, 2 to a network folder, else none; the
  // name made of the user name with the IP (1), the MAC address (2) or both (3).
  settings.SetAutoBackType(static_cast<int>(GetPrivateProfileInt("Backup", "AutoBackType", 0, path)));
  settings.SetBackType(static_cast<int>(GetPrivateProfileInt("Backup", "BackType", 0, path)));
  settings.SetFTPHost(CoreIniText(path, "Backup", "FTPHost"));
  settings.SetFTPUSER(CoreIniText(path, "Backup", "FTPUser"));
  // The FTP password is kept protected for the user; one written in clear is replaced in the file
  // by its protected form on first reading, so that it does not stay on disk readable.
  const CString storedFtp = CoreIniText(path, "Backup", "FTPPassword");
  CString ftpPassword;
  bool ftpWasClear = false;
  if (!UnprotectSettingText(storedFtp, ftpPassword, &ftpWasClear)) ftpPassword.Empty();
  if (ftpWasClear) {
    const CString sealed = ProtectSettingText(ftpPassword);
    WritePrivateProfileString("Backup", "FTPPassword", sealed.IsEmpty() ? nullptr : sealed.GetString(), path);
  }
  settings.SetFTPPWD(ftpPassword);
  ftpPassword.Empty();
  settings.SetNetPath(CoreIniText(path, "Backup", "NetPath"));
  return true;
}

bool CGlobalSettingLoader::LoadOtrIni(const char* path) {
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
  CGlobalSetting& settings = CGlobalSetting::Instance();
  settings.EnableOTR(GetPrivateProfileInt("OTR", "Enable", 0, path) != 0);
  // What the order reports show and how their totals are summed.
  settings.SetOTRTradeOnly(GetPrivateProfileInt("OTR", "TRADE_REPORT_ONLY", 0, path) != 0);
  settings.SetOTRSummarizeSingleItem(GetPrivateProfileInt("OTR", "SUMMARIZE_SINGLE_ITEM", 1, path) != 0);
  settings.SetOTRRoundType(static_cast<int>(GetPrivateProfileInt("OTR", "RoundType", 0, path)));
  settings.SetEnable_Summary_BuySel(GetPrivateProfileInt("OTR", "Enable_Summary_BuySel", 0, path) != 0);
  settings.SetOTRServerAddress(CoreIniText(path, "OTR", "ServerIP"));
  const int port = static_cast<int>(GetPrivateProfileInt("OTR", "ServerPort", 0, path));
  settings.SetOTRServerPort(port > 0 && port <= 65535 ? static_cast<unsigned>(port) : 0u);
  settings.SetOTRServerReconnectInterval(static_cast<int>(GetPrivateProfileInt("OTR", "ReconnectInterval", 0, path)));
  // The sub-brokerage markets the reports offer: all of them first, then those configured.
  std::list<SSUB_MARKET_INFO> markets{{"綜合", -1}};
  const int count = static_cast<int>(GetPrivateProfileInt("OTR", "SUBBROKERAGE_COUNT", 0, path));
  for (int i = 0; i < count && i < 1000; ++i) {
    CString nameKey, idKey;
    nameKey.Format("SUBBROKERAGE_MARKET_TAG_%d", i);
    idKey.Format("SUBBROKERAGE_BAL_TAG_%d", i);
    SSUB_MARKET_INFO market;
    market.strMarket = CoreIniText(path, "OTR", nameKey);
    if (market.strMarket.IsEmpty()) market.strMarket = "綜合";
    market.nValue = static_cast<int>(GetPrivateProfileInt("OTR", idKey, -1, path));
    markets.push_back(market);
  }
  settings.SetOTRSubMatket(markets);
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

void CGlobalSettingLoader::SetOTRTradeOnly(bool on) { CGlobalSetting::Instance().SetOTRTradeOnly(on ? TRUE : FALSE); }

void CGlobalSettingLoader::SetOTRSubAccount(bool on) { CGlobalSetting::Instance().SetOTRSubAccount(on ? TRUE : FALSE); }

void CGlobalSettingLoader::SetEnable_FORTMC(bool on) { CGlobalSetting::Instance().SetEnable_FORTMC(on ? TRUE : FALSE); }

void CGlobalSettingLoader::SetIsQVStyle(bool on) { CGlobalSetting::Instance().SetIsQVStyle(on ? TRUE : FALSE); }

void CGlobalSettingLoader::SetOTRIsHideCustomerDetail(bool on) {
  CGlobalSetting::Instance().SetOTRIsHideCustomerDetail(on ? TRUE : FALSE);
}

void CGlobalSettingLoader::SetOTRFutuPREORDER(bool on) { CGlobalSetting::Instance().SetOTRFutuPREORDER(on ? TRUE : FALSE); }

bool CGlobalSettingLoader::SaveFutureOrderPassword(const CString& password) {
  const CString stored = ProtectSettingText(password);
  if (!password.IsEmpty() && stored.IsEmpty()) return false;
  CUserSetting& user = CUserSetting::Instance();
  user.SetString(stored, kFuturePasswordKey, kFuturePasswordSection);
  user.SaveToFile();
  CGlobalSetting::Instance().SetFuturePASS(password, password.GetLength());
  return true;
}

bool CGlobalSettingLoader::LoadFutureOrderPassword(const char* coreIniPath) {
  CGlobalSetting& settings = CGlobalSetting::Instance();
  const CString installed = coreIniPath ? CoreIniText(coreIniPath, "Trade", kFuturePasswordKey) : CString();
  // Left in clear by the installation: into the user's store, and out of the file once kept.
  if (!installed.IsEmpty() && SaveFutureOrderPassword(installed))
    WritePrivateProfileString("Trade", kFuturePasswordKey, nullptr, coreIniPath);
  CString clear;
  bool wasClear = false;
  const CString stored = CUserSetting::Instance().GetString(kFuturePasswordKey, "", kFuturePasswordSection);
  if (!UnprotectSettingText(stored, clear, &wasClear)) clear.Empty();
  // Written in clear into the user's file by hand: kept protected from now on.
  if (wasClear) SaveFutureOrderPassword(clear);
  settings.SetFuturePASS(clear, clear.GetLength());
  clear.Empty();
  return settings.GetFuturePass()[0] != '\0';
}

void CGlobalSettingLoader::SetChangeType(int type) { CGlobalSetting::Instance().SetChangeType(type); }

void CGlobalSettingLoader::SetOTRFutuMerge(bool on) { CGlobalSetting::Instance().SetOTRFutuMerge(on ? TRUE : FALSE); }

void CGlobalSettingLoader::SetStockBroker(const char* brokerId, int empNo) {
  CGlobalSetting::Instance().SetBrkId(brokerId);
  CGlobalSetting::Instance().SetEmpNo(empNo);
}

void CGlobalSettingLoader::SetFutureOrderHost(const char* address, int port) {
  CGlobalSetting::Instance().SetFutureTradeHostIp(address);
  CGlobalSetting::Instance().SetFutureTradeHostPort(port);
}

}  // namespace VeskConfig
