// The process-wide settings: every switch, server address, port, login item, trading rule,
// display option and last-used memory that more than one library needs. Filled at start-up by
// the main program's configuration loaders (the only callers of the setters marked loader),
// changed by the settings pages, read everywhere. Not synchronised: written on the UI thread,
// read afterwards. The one object lives from the first Instance() to the end of the process.
// Passwords held here never reach a file or a log from this class.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <vector>

#include "platform/CString.h"

namespace OrderType {
enum EInputType : int {};
// A balance query of a trade: two integers, two texts and one character.
struct TBalanceQryTrade {
  int nValue1 = 0;
  int nValue2 = 0;
  CString strText1;
  CString strText2;
  char chFlag = 0;
};
struct SBrokerInvest {
  CString strName;
  uint16_t nValue1 = 0;
  uint16_t nValue2 = 0;
  uint16_t nValue3 = 0;
};
}  // namespace OrderType

namespace VeskConfig {

enum EnF7ScreenMode : int {};
enum ETA_TICKNUM_MODE : int { ETA_TICKNUM_ALL = -1 };
enum ESendOrderOK_CLEAR_MODE : int {};
enum EFROMREPORT_KEEP_ORDERDATAMODE : int {};

struct SSUB_MARKET_INFO {
  CString strMarket;
  int nValue = 0;
};

// One incoming phone call of the phone-call client; line 0 marks an empty slot.
struct CTILINE {
  int nLine = 0;
  CString strText;
  int nValue = 0;
  CString strField[11];
};

// A news list's remembered position.
struct SNewsPosition {
  int nGroup = 0;
  int nSerial = -1;
  int nScrollPos = 0;
  int nPageSize = 0;
};

class CGlobalSettingLoader;
class CGlobalSettingTestLoader;

class CGlobalSetting {
 public:
  static constexpr int DefaultDataEnabled = 0;
  static CGlobalSetting& Instance();

#define VESK_ACCESS_pub public
#define VESK_ACCESS_loader private
#define TEXT(access, Set, Get)                                                   \
 public:                                                                         \
  const char* Get() const { return m_##Get; }                                    \
  VESK_ACCESS_##access : BOOL Set(const char* text, int length = -1) { return SetValue(m_##Get, text, length); }
#define TEXT_COPY(access, Set, Get)                                              \
 public:                                                                         \
  CString Get() const { return m_##Get; }                                        \
  VESK_ACCESS_##access : BOOL Set(const char* text, int length = -1) { return SetValue(m_##Get, text, length); }
#define TEXT_REF(Set, Get)                             \
 public:                                               \
  const char* Get() const { return m_##Get; }          \
  void Set(const CString& text) { m_##Get = text; }
#define TEXT_REF_COPY(Set, Get)                        \
 public:                                               \
  CString Get() const { return m_##Get; }              \
  void Set(const CString& text) { m_##Get = text; }
#define VALUE(access, SetT, GetT, Set, Get, start)     \
 public:                                               \
  GetT Get() const { return static_cast<GetT>(m_##Get); } \
  VESK_ACCESS_##access : BOOL Set(SetT value) {        \
    m_##Get = static_cast<GetT>(value);                \
    return TRUE;                                       \
  }
#define VALUE_NR(access, SetT, GetT, Set, Get, start)  \
 public:                                               \
  GetT Get() const { return static_cast<GetT>(m_##Get); } \
  VESK_ACCESS_##access : void Set(SetT value) { m_##Get = static_cast<GetT>(value); }
#define VALUE_RULE(access, SetT, GetT, Set, Get, start) \
 public:                                                \
  GetT Get() const { return m_##Get; }                  \
  VESK_ACCESS_##access : BOOL Set(SetT value);
#define VALUE_NR_RULE(access, SetT, GetT, Set, Get, start) \
 public:                                                   \
  GetT Get() const { return m_##Get; }                     \
  VESK_ACCESS_##access : void Set(SetT value);
#include "GlobalSettingRows.inc"
#undef VESK_ACCESS_pub
#undef VESK_ACCESS_loader

 public:
  // Menu command of the alert set-up: -1 until set; the getter leaves `id` alone then.
  void SetMenuID_WARNINGSETUP(int id) { m_menuIdWarningSetup = id; }
  BOOL GetMenuID_WARNINGSETUP(int& id) const;

  // Country data switches.
  BOOL EnableCountryData(unsigned country, BOOL enabled);
  BOOL IsCountryDataEnabled(unsigned country) const;

  // Order keep data by market.
  void InsertOrderKeepData_Spot(int key, const CString& text) { m_keepSpot[key] = text; }
  void InsertOrderKeepData_After(int key, const CString& text) { m_keepAfter[key] = text; }
  void InsertOrderKeepData_Odd(int key, const CString& text) { m_keepOdd[key] = text; }
  void InsertOrderKeepData_REG(int key, const CString& text) { m_keepREG[key] = text; }
  void InsertOrderKeepData_Future(int key, const CString& text) { m_keepFuture[key] = text; }
  void InsertOrderKeepData_Option(int key, const CString& text) { m_keepOption[key] = text; }
  CString GetOrderKeepData_Spot(int key) const { return Find(m_keepSpot, key); }
  CString GetOrderKeepData_After(int key) const { return Find(m_keepAfter, key); }
  CString GetOrderKeepData_Odd(int key) const { return Find(m_keepOdd, key); }
  CString GetOrderKeepData_REG(int key) const { return Find(m_keepREG, key); }
  CString GetOrderKeepData_Future(int key) const { return Find(m_keepFuture, key); }
  CString GetOrderKeepData_Option(int key) const { return Find(m_keepOption, key); }
  // Empties every store but the emerging board's.
  void ClearOrderKeepData();

  // Per-panel texts, in memory for the life of the process.
  void SaveSettingByPanel_String(const char* panel, const char* key, const char* value);
  CString LoadSettingByPanel_String(const char* panel, const char* key, const char* defaultValue) const;
  int LoadSettingByPanel_INT(const char* panel, const char* key, int defaultValue) const;

  void SetOTRSubMatket(const std::list<SSUB_MARKET_INFO>& markets) { m_subMarkets = markets; }
  void GetOTRSubMatket(std::list<SSUB_MARKET_INFO>& markets) const { markets = m_subMarkets; }

  void SetCBWarrantCommodityIDList(const std::deque<unsigned>& ids) { m_cbWarrantIds = ids; }
  void GetCBWarrantCommodityIDList(std::deque<unsigned>& ids) const { ids = m_cbWarrantIds; }
  void SetLastCommodityIDList(const std::vector<unsigned>& ids) { m_lastIds = ids; }
  void GetLastCommodityIDList(std::vector<unsigned>& ids) const { ids = m_lastIds; }
  void SetLastTWCommodityIDList(const std::vector<unsigned>& ids) { m_lastTWIds = ids; }
  void GetLastTWCommodityIDList(std::vector<unsigned>& ids) const { ids = m_lastTWIds; }

  void SetBrokerInvestDQ(const std::deque<OrderType::SBrokerInvest>& list) { m_brokerInvest = list; }
  std::deque<OrderType::SBrokerInvest> GetBrokerInvestDQ() const { return m_brokerInvest; }

  // Phone-call lines 1 to 8.
  BOOL SetCTIData(int line, const CTILINE& record);
  BOOL GetCTIData(int line, CTILINE& record) const;
  int GetOCServerCount() const { return static_cast<int>(m_ocServers.size()); }

  void SetBalanceQryTradeInfo(const OrderType::TBalanceQryTrade& info) { m_balanceQryTrade = info; }
  void GetBalanceQryTradeInfo(OrderType::TBalanceQryTrade& info) const { info = m_balanceQryTrade; }
  void SetKeepOTRAccountPWD(const CString& account, const CString& password);
  void GetKeepOTRAccountPWD(CString& account, CString& password) const;
  void SetSkipConnectTick(const CString& first, const CString& second);
  void GetSkipConnectTick(CString& first, CString& second) const;

  // The last commodity, and the last of its market's kind.
  BOOL SetLastCommodityID(unsigned id, unsigned marketType);
  unsigned GetLastCommodityID() const { return m_lastCommodity; }
  unsigned GetLastTWCommodityID() const { return m_lastTW; }
  unsigned GetLastFutureCommodityID() const { return m_lastFuture; }
  unsigned GetLastFuturePCommodityID() const { return m_lastFutureP; }
  unsigned GetLastOptionCommodityID() const { return m_lastOption; }
  unsigned GetLastOptionPCommodityID() const { return m_lastOptionP; }
  unsigned GetLastINTCommodityID() const { return m_lastINT; }
  unsigned GetLastHKCommodityID() const { return m_lastHK; }
  unsigned GetLastSHCommodityID() const { return m_lastSH; }
  unsigned GetLastSZCommodityID() const { return m_lastSZ; }
  unsigned GetLastGFTCommodityID() const { return m_lastGFT; }

  void SetLastTAPeroid(int period) { m_lastTAPeriod = period; }
  BOOL GetLastTAPeroid(int& period) const {
    period = m_lastTAPeriod;
    return TRUE;
  }
  void SetLastTADOHLShowType(int type) { m_lastTADOHLShowType = type; }
  void GetLastTADOHLShowType(int& type) const { type = m_lastTADOHLShowType; }

  // News list positions.
  BOOL SetLastTWRealNewsInfo(int group, int serial) { return SetNews(m_newsTWReal, group, serial); }
  BOOL SetLastTWRealNewsInfo(int group, int serial, int scroll, int page) { return SetNews(m_newsTWReal, group, serial, scroll, page); }
  BOOL GetLastTWRealNewsInfo(int& group, int& serial) const { return GetNews(m_newsTWReal, group, serial); }
  BOOL GetLastTWRealNewsInfo(int& group, int& serial, int& scroll, int& page) const { return GetNews(m_newsTWReal, group, serial, scroll, page); }
  BOOL ResetLastTWRealNewsInfo(int group) { return ResetNews(m_newsTWReal, group); }
  BOOL SetLastTWFinanceNewsInfo(int group, int serial) { return SetNews(m_newsTWFinance, group, serial); }
  BOOL SetLastTWFinanceNewsInfo(int group, int serial, int scroll, int page) { return SetNews(m_newsTWFinance, group, serial, scroll, page); }
  BOOL GetLastTWFinanceNewsInfo(int& group, int& serial) const { return GetNews(m_newsTWFinance, group, serial); }
  BOOL GetLastTWFinanceNewsInfo(int& group, int& serial, int& scroll, int& page) const { return GetNews(m_newsTWFinance, group, serial, scroll, page); }
  BOOL ResetLastTWFinanceNewsInfo(int group) { return ResetNews(m_newsTWFinance, group); }
  BOOL SetLastHKNewsInfo(int group, int serial) { return SetNews(m_newsHK, group, serial); }
  BOOL SetLastHKNewsInfo(int group, int serial, int scroll, int page) { return SetNews(m_newsHK, group, serial, scroll, page); }
  BOOL GetLastHKNewsInfo(int& group, int& serial) const { return GetNews(m_newsHK, group, serial); }
  BOOL GetLastHKNewsInfo(int& group, int& serial, int& scroll, int& page) const { return GetNews(m_newsHK, group, serial, scroll, page); }
  BOOL ResetLastHKNewsInfo(int group) { return ResetNews(m_newsHK, group); }

  // Clear dates of the news sources 34, 54 and 96; -1 while unset or for another source.
  void SetNewsDate(int source, int date);
  int GetNewsDate(int source) const;

  // Derived queries.
  BOOL GetIsNeedAccCheckCodeAdjust(BOOL isFuture) const;
  int GetAccountInputMaxNum(BOOL isFuture) const { return GetIsNeedAccCheckCodeAdjust(isFuture) ? 7 : 6; }
  BOOL IsEnableAPOrderTrade() const { return IsEnableStockTrade() || IsEnableFutureTrade(); }
  BOOL IsEnableAPOTR() const { return IsEnableOTRPage() || IsEnableHKOTRPage() || IsEnableFOOTRPage(); }
  BOOL GetIsOddChangeVolSendDeleteV() const { return IsEnableContinuousTradingOrder() || GetChangeType() == 0; }
  void SetTradeErrMsg(const CString& message) { m_tradeErrMsg = message; }
  BOOL GetTradeErrMsg(CString& message) const;

  // The alert hint switch, kept in the user settings (section "ALARM").
  void SetIsAlarmShowHintDlg(BOOL show);
  BOOL GetIsAlarmShowHintDlg() const;

  void Dump(CString& text) const { (void)text; }

  // Puts every value back to its start value, as a new object. For test programs that run many
  // cases in one process; the program never calls it.
  void ResetToStart();

 private:
  friend class CGlobalSettingLoader;
  // The test programs' stand-in for the program's loader (tests/support).
  friend class CGlobalSettingTestLoader;
  CGlobalSetting() = default;
  CGlobalSetting(const CGlobalSetting&) = delete;
  CGlobalSetting& operator=(const CGlobalSetting&) = delete;
  CGlobalSetting& operator=(CGlobalSetting&&) = default;

  static BOOL SetValue(CString& member, const char* text, int length);
  static CString Find(const std::map<int, CString>& store, int key);
  static BOOL SetNews(SNewsPosition& p, int group, int serial);
  static BOOL SetNews(SNewsPosition& p, int group, int serial, int scroll, int page);
  static BOOL GetNews(const SNewsPosition& p, int& group, int& serial);
  static BOOL GetNews(const SNewsPosition& p, int& group, int& serial, int& scroll, int& page);
  static BOOL ResetNews(SNewsPosition& p, int group);

#define TEXT(access, Set, Get) CString m_##Get;
#define TEXT_COPY(access, Set, Get) CString m_##Get;
#define TEXT_REF(Set, Get) CString m_##Get;
#define TEXT_REF_COPY(Set, Get) CString m_##Get;
#define VALUE(access, SetT, GetT, Set, Get, start) GetT m_##Get = static_cast<GetT>(start);
#define VALUE_NR(access, SetT, GetT, Set, Get, start) GetT m_##Get = static_cast<GetT>(start);
#define VALUE_RULE(access, SetT, GetT, Set, Get, start) GetT m_##Get = static_cast<GetT>(start);
#define VALUE_NR_RULE(access, SetT, GetT, Set, Get, start) GetT m_##Get = static_cast<GetT>(start);
#include "GlobalSettingRows.inc"

  int m_menuIdWarningSetup = -1;
  std::map<unsigned, BOOL> m_countryData;
  std::map<int, CString> m_keepSpot, m_keepAfter, m_keepOdd, m_keepREG, m_keepFuture, m_keepOption;
  std::map<CString, CString> m_panelTexts;
  std::list<SSUB_MARKET_INFO> m_subMarkets;
  std::deque<unsigned> m_cbWarrantIds;
  std::vector<unsigned> m_lastIds, m_lastTWIds;
  std::deque<OrderType::SBrokerInvest> m_brokerInvest;
  CTILINE m_cti[8];
  std::vector<CString> m_ocServers;
  OrderType::TBalanceQryTrade m_balanceQryTrade;
  CString m_keepOTRAccount, m_keepOTRPassword;
  CString m_skipConnectTick1, m_skipConnectTick2;
  unsigned m_lastCommodity = 0xFFFFFFFFu, m_lastTW = 0xFFFFFFFFu, m_lastFuture = 0xFFFFFFFFu,
           m_lastFutureP = 0xFFFFFFFFu, m_lastOption = 0xFFFFFFFFu, m_lastOptionP = 0xFFFFFFFFu,
           m_lastINT = 0xFFFFFFFFu, m_lastHK = 0xFFFFFFFFu, m_lastSH = 0xFFFFFFFFu, m_lastSZ = 0xFFFFFFFFu,
           m_lastGFT = 0xFFFFFFFFu;
  int m_lastTAPeriod = 7;
  int m_lastTADOHLShowType = 0;
  SNewsPosition m_newsTWReal, m_newsTWFinance, m_newsHK;
  int m_newsDate34 = -1, m_newsDate54 = -1, m_newsDate96 = -1;
  CString m_tradeErrMsg;
};

}  // namespace VeskConfig
