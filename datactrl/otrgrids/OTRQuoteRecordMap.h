// The quote records that a report keeps per registered commodity, one map per report, and the
// window's subscriptions to the commodities' trade-price (group 0) and reference-price (group 3)
// notices. The record types differ per report; what every record holds is SOTRQuotePrices.
// UI thread of the report window.
#pragma once

#include <cstdint>
#include <map>

#include "platform/CString.h"

class CVeskCommodity;
class CWnd;

// A commodity's decimals and divisor, and its reference and limit prices (none until the
// reference notice).
struct SOTRQuotePrices {
  int nDot = 2;
  int nDivisor = 100;
  int nRefPrice = static_cast<int>(0x80000001u);
  int nCeiling = static_cast<int>(0x80000001u);
  int nFloor = static_cast<int>(0x80000001u);
};

namespace OTRQuoteRecords {
// The commodity of a symbol (trimmed), 0xFFFFFFFF for an unknown one.
uint32_t CommodityOfSymbol(const CString& symbol);
void Subscribe(CWnd* window, uint32_t commodityId);
void Unsubscribe(CWnd* window, uint32_t commodityId);
// Takes the reference and limit prices of a reference notice that carries the reference price
// into `prices`; the commodity, or null when the notice carries none.
CVeskCommodity* TakeReferencePrices(uint32_t commodityId, uint32_t mask, SOTRQuotePrices& prices);
}  // namespace OTRQuoteRecords

template <class Record>
class COTRQuoteRecordMap {
 public:
  // Adds a default record and subscribes `window`; nothing for an unknown symbol or one already
  // registered. True when a record was added.
  bool RegisterCommodity(CWnd* window, const CString& symbol) {
    const uint32_t id = OTRQuoteRecords::CommodityOfSymbol(symbol);
    return id != 0xFFFFFFFF && AddRecord(window, id);
  }
  // The same by commodity; false when it is already registered.
  bool AddRecord(CWnd* window, uint32_t commodityId) {
    if (!m_records.emplace(commodityId, Record()).second) return false;
    OTRQuoteRecords::Subscribe(window, commodityId);
    return true;
  }
  void UnRegisterCommodity(CWnd* window) {
    for (const auto& entry : m_records) OTRQuoteRecords::Unsubscribe(window, entry.first);
    m_records.clear();
  }
  const Record* Find(uint32_t commodityId) const {
    const auto found = m_records.find(commodityId);
    return found == m_records.end() ? nullptr : &found->second;
  }
  size_t size() const { return m_records.size(); }
  const std::map<uint32_t, Record>& Records() const { return m_records; }

 protected:
  std::map<uint32_t, Record> m_records;
};
