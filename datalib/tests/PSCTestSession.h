// A quote-server session for the decoder tests: server keys from a map the test fills, market
// zones and open dates kept as a session would keep them, every other request recorded. Posts
// go to a real sink when one is given, otherwise they are only recorded.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "PSC/IPSCSession.h"
#include "PSC/PSCMessageItems.h"
#include "PSC/PSCNotifyWnd.h"

class CTestPSCSession : public PSC::IPSCSession {
 public:
  struct SEvent {
    int event;
    LPARAM value;
  };

  BOOL FindCommodityByServerKey(uint32_t serverKey, uint32_t* commodityId) override {
    auto it = serverKeys.find(serverKey);
    if (it == serverKeys.end()) return FALSE;
    *commodityId = it->second;
    return TRUE;
  }
  void SetCommodityProperty(uint32_t commodityId, LONG value, ECommodityProperty property) override {
    Record("property " + std::to_string(commodityId) + " " + std::to_string(property) + "=" + std::to_string(value));
  }
  BOOL QueryMarketProfile(int marketType, int kind, LONG* value) override {
    auto it = profiles.find(marketType * 10 + kind);
    if (it == profiles.end()) return FALSE;
    *value = it->second;
    return TRUE;
  }
  void SetLastError(const char* text, HRESULT code) override {
    lastErrorText = text ? text : "";
    lastError = code;
  }
  BOOL PostEvent(int event, LPARAM value) override {
    std::lock_guard<std::mutex> guard(lock);
    events.push_back({event, value});
    return sink ? sink->PostEvent(event, value) : TRUE;
  }
  BOOL PostUserMessage(const char* text) override {
    Record(std::string("box ") + text);
    return sink ? sink->PostUserMessage(text) : TRUE;
  }
  BOOL PostPushName(const char* name, int length) override {
    pushName = CString(name, length);
    Record(std::string("pushname ") + static_cast<const char*>(pushName));
    return sink ? sink->PostPushName(name, length) : TRUE;
  }
  CString GetPushName() override { return pushName; }
  BOOL PostNotice(WPARAM, LPARAM) override { return TRUE; }
  int EnqueueMessageItem(int type, int subtype, LONG time, LONG serialNo, const char* text, int length) override {
    return items ? items->EnqueueMessageItem(type, subtype, time, serialNo, text, length) : 0;
  }
  int EnqueueNewsItem(int type, LONG serialNo, int notify, LONG time, const char* text, int length,
                      const std::vector<BYTE>& groups) override {
    return items ? items->EnqueueNewsItem(type, serialNo, notify, time, text, length, groups) : 0;
  }
  BOOL PostMessageListReset(int type, int subtype, LONG value) override {
    HWND hwnd = sink ? sink->GetSafeHwnd() : nullptr;
    return hwnd ? ::PostMessage(hwnd, PSC::CPSCNotifyWnd::kResetMessageList,
                                static_cast<WPARAM>(subtype) << 16 | static_cast<WPARAM>(type), value)
                : FALSE;
  }
  int DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) override {
    return sink ? sink->DeliverStream(stream, key, wParam, lParam) : 0;
  }
  int DeliverNewsDetail(int type, int key, const char* text, int) override {
    return sink ? sink->DeliverNewsDetail(type, key, text) : 0;
  }
  void OnLoginRefused(const char* text) override { Record(std::string("refused ") + text); }
  void OnLoginAccepted() override { Record("accepted"); }
  void SetMarketDateAndZone(uint16_t marketId, LONG marketDate, int offsetMinutes, BOOL daylight) override {
    zones[marketId] = PSC::MarketZoneDifference(offsetMinutes, daylight);
    dates[marketId] = marketDate;
  }
  void CheckProfileOpenDate(uint16_t marketId, LONG openDate) override {
    Record("opendate " + std::to_string(marketId) + " " + std::to_string(openDate));
  }
  int AsyncNotifyMarketDataUpdated(BOOL, uint16_t) override { return 1; }
  int AsyncNotifyMarketMD5Updated(uint16_t, const char*) override { return 1; }
  int ApplyMarketProfileData(uint16_t, const char*, size_t) override { return 1; }
  int GetAlarmIndexByRid(int rid) override {
    auto it = alarmByRid.find(rid);
    return it == alarmByRid.end() ? -1 : it->second;
  }
  int GetRegisterAlarmInfo(int, SAlarmCommodityInfo&) override { return 0; }
  BOOL QueryINTProfile(uint32_t commodityId, int item, int* value) override {
    auto it = exchangeOpenTimes.find(commodityId);
    if (item != 1 || it == exchangeOpenTimes.end()) return FALSE;
    *value = it->second;
    return TRUE;
  }

  void Record(const std::string& call) {
    std::lock_guard<std::mutex> guard(lock);
    calls.push_back(call);
  }
  int Count(const std::string& call) {
    std::lock_guard<std::mutex> guard(lock);
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::mutex lock;
  std::map<uint32_t, uint32_t> serverKeys;
  std::map<int, LONG> profiles;  // market type * 10 + kind
  std::map<int, int> alarmByRid;
  std::map<uint32_t, int> exchangeOpenTimes;  // commodity -> packed opening time of its exchange
  std::map<uint16_t, LONG> zones;
  std::map<uint16_t, LONG> dates;
  std::vector<SEvent> events;
  std::vector<std::string> calls;
  CString pushName;
  std::string lastErrorText;
  HRESULT lastError = 0;
  PSC::CPSCNotifyWnd* sink = nullptr;
  PSC::CPSCMessageItemQueue* items = nullptr;
};
