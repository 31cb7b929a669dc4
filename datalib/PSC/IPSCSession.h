// What the channel decoders ask of the quote-server session, and nothing more: server-key
// look-up, the last error and the bad-data line, events, message items, stream deliveries, login
// refusal, market and profile notices and the alert index of a RID. The session implements it
// (tests implement it over a repository they fill). Called on the decoding thread only; every
// step that touches the UI thread's objects is posted or sent to the session's sink there.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "AlarmRecords.h"
#include "CCommodityProperty.h"
#include "VeskStreamRegistry.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace OrderType {
struct SStockNews;
}  // namespace OrderType

namespace PSC {

class IPSCSession {
 public:
  virtual ~IPSCSession() = default;

  // ---- commodities ----
  // TRUE with the commodity identifier of a known server key (market id << 16 | system number);
  // the identifier may be 0xFFFFFFFF for a key known without a commodity.
  virtual BOOL FindCommodityByServerKey(uint32_t serverKey, uint32_t* commodityId) = 0;
  virtual void SetCommodityProperty(uint32_t commodityId, LONG value, ECommodityProperty property) = 0;
  // The market's stored profile value (kind 0 date, 1 open, 2 close, 3 zone difference).
  virtual BOOL QueryMarketProfile(int marketType, int kind, LONG* value) = 0;

  // ---- errors ----
  // Keeps the library's last error (code and text; no text: the system's text of the code).
  virtual void SetLastError(const char* text, HRESULT code) = 0;
  // The bad-data line (" Data Invaliad %s %s ", and the TYPE1/TYPE2 line unless a type is -1);
  // 1. The default writes it to the data library's log.
  virtual int AllowInvaliadDataType(int type1, int type2, const char* function, const char* text);

  // ---- the sink (posted; FALSE when the sink is gone) ----
  // WM_USER: event number and value for the session's event step.
  virtual BOOL PostEvent(int event, LPARAM value) = 0;
  // The box of a refused login, shown on the UI thread; the decoder never waits for the user.
  virtual BOOL PostUserMessage(const char* text) = 0;
  // The push server's name, stored in the global settings on the UI thread.
  virtual BOOL PostPushName(const char* name, int length) = 0;
  // The name as last received on this thread (for log lines).
  virtual CString GetPushName() = 0;
  // The notice passed on to the main window.
  virtual BOOL PostNotice(WPARAM wParam, LPARAM lParam) = 0;

  // ---- message items (queued, drained on the UI thread) ----
  // 1 queued, 0 for a bad time or no text; a negative length measures the text.
  virtual int EnqueueMessageItem(int type, int subtype, LONG time, LONG serialNo, const char* text, int length) = 0;
  virtual int EnqueueNewsItem(int type, LONG serialNo, int notify, LONG time, const char* text, int length,
                              const std::vector<BYTE>& newsGroup) = 0;
  // The message-list reset (type and subtype 1 to 6, the value).
  virtual BOOL PostMessageListReset(int type, int subtype, LONG value) = 0;

  // ---- synchronous deliveries (sent to the sink; data valid during the call) ----
  // The number of windows that received it; 0 while the pipeline stops.
  virtual int DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) = 0;
  // A commodity's stock news: its whole list (single false) or one item the server pushed (single
  // true). The default hands the list to the stream's windows as it stands.
  virtual int DeliverStockNews(uint32_t commodityId, std::deque<OrderType::SStockNews>* list, bool single) {
    (void)single;
    return DeliverStream(eStreamStockNews, CVeskStreamRegistry::Key(commodityId), static_cast<WPARAM>(commodityId),
                         reinterpret_cast<LPARAM>(list));
  }
  // WM_VESK_NEWS_DETAIL_IN to the windows registered for (type, key); 1 when there were any.
  virtual int DeliverNewsDetail(int type, int key, const char* text, int length) = 0;

  // ---- login, markets, profiles ----
  virtual void OnLoginRefused(const char* text) = 0;
  // The server took the login: a fresh link, whatever the watchdog saw of the old one.
  virtual void OnLoginAccepted() {}
  virtual void SetMarketDateAndZone(uint16_t marketId, LONG marketDate, int offsetMinutes, BOOL daylight) = 0;
  virtual void CheckProfileOpenDate(uint16_t marketId, LONG openDate) = 0;
  virtual int AsyncNotifyMarketDataUpdated(BOOL allMarkets, uint16_t marketId) = 0;
  virtual int AsyncNotifyMarketMD5Updated(uint16_t marketId, const char* digest) = 0;
  virtual int ApplyMarketProfileData(uint16_t marketId, const char* text, size_t length) = 0;

  // ---- alerts ----
  // The alert index registered for the RID; -1 when none.
  virtual int GetAlarmIndexByRid(int rid) = 0;
  virtual int GetRegisterAlarmInfo(int alarmIndex, SAlarmCommodityInfo& alarm) = 0;

  // ---- service and news channels (defaults: the global objects, for sessions without a copy) ----
  // The news date last stored for a message kind; 0 when none.
  // An international commodity's exchange profile (item 1: its opening time); FALSE without one.
  virtual BOOL QueryINTProfile(uint32_t commodityId, int item, int* value) { return FALSE; }
  virtual LONG GetStoredNewsDate(int kind);
  // A category's news date for the global settings; a session stores it on the UI thread.
  virtual BOOL PostNewsDate(int category, LONG date);
  // The ranking query text; a session answers from a copy the UI thread keeps.
  virtual CString GetRegionPriceQueryString();
  virtual BOOL IsWarrantFilterEnabled();
  // Replaces the library's broker-name table as a whole.
  virtual void ReplaceBrokerNameTable(std::map<CString, CString>&& table);
  // A notice text for the main window; the session keeps the text alive until it is shown.
  // The default shows nothing.
  virtual BOOL PostNoticeText(const CString& text);
};

// The session the dispatch hands to the decoders (the running one); null while none runs.
void SetRunningSession(IPSCSession* session);
IPSCSession* GetRunningSession();

// The zone difference a session stores for a market: (daylight ? 420 : 480) - offset.
inline LONG MarketZoneDifference(int offsetMinutes, BOOL daylight) { return (daylight ? 420 : 480) - offsetMinutes; }

// The bad-data lines of AllowInvaliadDataType, for sessions that keep the default.
int WriteInvalidDataLines(int type1, int type2, const char* function, const char* text);

}  // namespace PSC
