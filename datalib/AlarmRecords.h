// Price-alert records exchanged between the data library's exported alert functions and the
// quote-server side's alert service: one alert entry and one alert group. Plain values, copied
// freely; used on the UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

// One alert on one commodity, with the order block the main program carries along.
struct SAlarmCommodityInfo {
  int32_t GroupIndex = 0;
  int32_t AlarmIndex = 0;               // unique among alerts, 0..9999 when generated
  uint32_t CommodityID = 0xFFFFFFFFu;   // 0xFFFFFFFF = none
  int32_t RegistType = 0;               // EAlarmType bits
  int32_t AlarmValue = 0;               // a price is scaled by Dot decimal places
  int32_t Dot = 0;
  std::string Remark;
  int32_t IsTradable = 0;
  int32_t IsOpenOrderModule = 0;
  int32_t IsTriggered = 0;
  int32_t ResetTriggered = 0;  // update requests only: clear IsTriggered
  // Order block, kept and compared as one unit; not interpreted by the library.
  int32_t BSSide = 0;
  int32_t Volume = 0;
  int32_t Price = 0;
  int32_t OrderKind = 0;
  int32_t MarketPriceFlag = 0;
  int32_t OrderCondition = 0;
  int32_t InterestType = 0;

  bool operator==(const SAlarmCommodityInfo&) const = default;
};

// Exported for callers that size their alert lists; the alert service itself keeps no maximum
// and creates none of these.
class CVeskAlarmStock {
 public:
  uint32_t GetAlarmCommodityCount() const { return m_nAlarmCommodityCount; }
  uint32_t GetMaxAlarmCommoditySize() const { return m_nMaxAlarmCommoditySize; }

 private:
  uint32_t m_nAlarmCommodityCount = 0;
  uint32_t m_nMaxAlarmCommoditySize = 0;
};

// One alert group: the commodity of the alert that created it and its alerts in insertion order.
struct SAlarmGroupInfo {
  int32_t GroupIndex = 0;
  uint32_t CommodityID = 0xFFFFFFFFu;
  std::deque<int32_t> AlarmIndexes;

  bool operator==(const SAlarmGroupInfo&) const = default;
};

typedef std::unordered_map<int32_t, SAlarmCommodityInfo> SAlarmCommodityMap;  // by AlarmIndex
typedef std::unordered_map<int32_t, SAlarmGroupInfo> SAlarmGroupMap;          // by GroupIndex
typedef std::deque<int32_t> SAlarmGroupOrder;                                 // group indexes in display order
