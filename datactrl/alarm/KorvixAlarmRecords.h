// The fired price alert as the alert displays read it, the names of the condition kinds, and the
// queue of fired alerts kept in serial-number order that the pop-up's list and the strip's alert
// display both show. UI thread; each list owns its queue.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/CString.h"

class CMessageData;
class CVeskCommodity;

// Fired alerts are the message stream (1, 4) of the data library's store.
constexpr int kKorvixAlarmMsgMarket = 1;
constexpr int kKorvixAlarmMsgType = 4;

struct SCommodityAlarmData {
  int32_t nAlarmKey1 = 0;
  int32_t nAlarmKey2 = -1;
  uint32_t nCommodityID = 0xFFFFFFFFu;
  int32_t nConditionType = 0;
  CString strSymbol;
  int32_t nTradePrice = static_cast<int32_t>(0x80000001u);
  int32_t nPriceStatus = 6;
  int32_t nTickVolume = 0;
  int32_t nTotalVolume = 0;
  int32_t nVolumeStatus = 0;
  CString strDetail;
  int32_t bShareUnit = 0;
  CString strCondition;
  CString strRemark;
  CString strTriggerTime;
};

// The name of one condition kind (one bit value); empty for any other value.
const char* AlarmConditionName(int conditionType);
// Parses message `index` of the fired-alert stream; 0 when the data library cannot.
int LoadAlarmData(uint32_t index, SCommodityAlarmData& out);
// The stored message of an alert, null once it has left the store.
CMessageData* AlarmMessage(uint32_t index);

class CKorvixAlarmQueue {
 public:
  struct SElement {
    int32_t nMessageIndex = -1;
    SCommodityAlarmData data;
  };

  // Loads the stream in the store's time order; returns the number of alerts parsed.
  int Load();
  // Parses message `index` and inserts it after every older alert; 0 when it does not parse.
  int Insert(uint32_t index);
  void Clear() { m_elements.clear(); }
  int Size() const { return static_cast<int>(m_elements.size()); }
  bool Empty() const { return m_elements.empty(); }
  // The element a display row shows: row r is element r, or element size - 1 - r when descending.
  const SElement* ElementOfRow(int row, bool descending) const;
  const SElement& Back() const { return m_elements.back(); }
  // What a display row shows an alert from: its stored message and its commodity; false when
  // either is gone.
  static bool RowSources(const SElement& element, const CMessageData*& message, const CVeskCommodity*& commodity);

 private:
  std::deque<SElement> m_elements;
};
