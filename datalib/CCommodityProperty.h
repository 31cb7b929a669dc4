// The property bag of a commodity: reference values (limit prices, sector, trade unit, warrant
// and option terms, trading states...) by property identifier 1 to 65, each of one declared type.
// Written by the market-profile loaders and the status decoder on the quote-server worker thread
// while displays read it on the UI thread, so every access takes the bag's reader/writer lock.
// Entries are kept sorted by identifier and never removed. Owned by its commodity.
#pragma once

#include <cstdint>
#include <shared_mutex>
#include <vector>

#include "platform/CString.h"
#include "platform/Variant.h"
#include "platform/WinTypes.h"

enum ECommodityProperty : uint32_t {
  eCPRefPrice = 1,
  eCPCeilingPrice = 2,
  eCPFloorPrice = 3,
  eCPPrevVolume = 4,
  eCPSector = 5,
  eCPIndexShortName = 6,
  eCPIndexMark = 7,
  eCPTWWarningStatus = 8,
  eCPPauseTrade = 9,
  eCPExtendTrade = 10,
  eCPTradeUnit = 11,
  eCPAlteredTradingMethod = 12,
  eCPContractSerise = 13,
  eCPContractDate = 14,
  eCPSettlementPrice = 15,
  eCPTradeMargin = 16,
  eCPBlanceMargin = 17,
  eCPTradeContractMultiplier = 18,
  eCPStrikePrice = 19,
  eCPStrikePriceDot = 20,  // market type 23: the international exchange identifier
  eCPCallPut = 21,
  eCPCommId = 22,
  eCPUnderlyingSymbol = 23,
  eCPTradeMarginA = 24,
  eCPTradeMarginB = 25,
  eCPTradeMarginRatioA = 26,
  eCPTradeMarginRatioB = 27,
  eCPNearUnderlyingSymbol = 28,
  eCPFarUnderlyingSymbol = 29,
  eCPShortSaleFlags = 30,
  eCPHistoryVolatility = 31,
  eCPDayRemain = 32,
  eCPWarningStatusEx = 33,
  eCPSecondName = 34,
  eCPStockType = 35,
  eCPTargetSymbol = 36,
  eCPWarrantBeginDate = 37,
  eCPWarrantDateLine = 38,
  eCPWarrantStrikePrice = 39,
  eCPExchangeRatio = 40,
  eCPWarrantLimitPrice = 41,
  eCPCapital = 42,
  eCPRelativeOption = 43,
  eCPRelativeFuture = 44,
  eCPStopMarginTrade = 45,
  eCPStopShortTrade = 46,
  eCPStockDayTrading = 47,
  eCPStockDayTradingX = 48,
  eCPStopBusiness = 49,
  eCPFutureContractState = 50,
  eCPPriceControlState = 51,
  eCPDpbExpandType = 52,
  eCPDpbUpRange = 53,
  eCPDpbDNRange = 54,
  eCPDpbStatusTime = 55,
  eCPDpbExpandTime = 56,
  eCPWarrantUnderlying = 57,
  eCPAHStockSH = 58,
  eCPNewStock = 59,
  eCPNoDiffStock = 60,
  eCPCurrency = 61,
  eCPOpenTime = 62,
  eCPCloseTime = 63,
  eCPTradeDate = 64,
  eCPOfferPrice = 65,
  eCPCount = 65,
};

class CCommodityProperty {
 public:
  CCommodityProperty() = default;
  CCommodityProperty(const CCommodityProperty& other);
  CCommodityProperty& operator=(const CCommodityProperty& other);
  virtual ~CCommodityProperty();

  // The declared type of an identifier (VT_I4, VT_BSTR or VT_BOOL); VT_EMPTY outside 1 to 65.
  static VARTYPE GetPropertyVarEnum(ECommodityProperty id);

  BOOL ExistProperty(ECommodityProperty id) const;
  // Any entry, whatever its type; the value is copied when value is not null.
  BOOL GetProperty(ECommodityProperty id, VARIANT* value) const;
  // Typed getters: 1 only when the entry exists with that type. The boolean forms take bool
  // because LONG and int are one type here.
  BOOL GetProperty(ECommodityProperty id, CString* value) const;
  BOOL GetProperty(ECommodityProperty id, bool* value) const;
  BOOL GetProperty(ECommodityProperty id, LONG* value) const;
  // Value or default; pass numeric defaults as LONG (an unsigned literal is ambiguous).
  CString GetProperty(ECommodityProperty id, const char* defaultValue, int* found) const;
  bool GetProperty(ECommodityProperty id, bool defaultValue, int* found) const;
  LONG GetProperty(ECommodityProperty id, LONG defaultValue, int* found) const;
  // Several numeric entries read under one lock: values[i] is the entry of ids[i], or
  // fallbacks[i] where that entry is missing or not numeric.
  void GetLongProperties(size_t count, const ECommodityProperty* ids, const LONG* fallbacks, LONG* values) const;

  // Stored only when the identifier is 1 to 65 and the value has its declared type.
  BOOL SetProperty(ECommodityProperty id, const VARIANT& value);
  BOOL SetProperty(ECommodityProperty id, const char* value);  // null stores ""
  BOOL SetProperty(ECommodityProperty id, bool value);
  BOOL SetProperty(ECommodityProperty id, LONG value);
  // Room for this many entries, for a loader that knows how many it will set.
  void ReserveProperties(size_t count);

 private:
  struct SEntry {
    uint32_t id;
    VARIANT value;
  };
  // Position of the first entry whose identifier is not below id (id 1 to 65).
  std::vector<SEntry>::const_iterator LowerBound(uint32_t id) const;
  bool IsPresent(uint32_t id) const { return (m_nPresent[id >> 6] >> (id & 63)) & 1; }
  // The entry of id with the given type (VT_EMPTY: any type), or null. Caller holds the lock.
  const SEntry* FindEntry(uint32_t id, VARTYPE type) const;
  // Replaces or inserts the entry of id; the caller has checked its type.
  void StoreEntry(uint32_t id, VARIANT&& value);

  std::vector<SEntry> m_vEntries;
  // Bit id is set when the bag holds an entry of id: an entry's position in the sorted vector is
  // the number of set bits below its own, so a look-up needs no search.
  uint64_t m_nPresent[2] = {0, 0};
  mutable std::shared_mutex m_lock;
};
