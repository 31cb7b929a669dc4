// The five records that keep a growing list of time-stamped elements: the day's trade ticks
// (group 10), a market's minute history (11), a sector's leading-indicator history (12), a
// market's up/down counts (18) and its order-book totals (19). The quote-server worker appends
// and rewrites elements under the record lock; the user-interface thread reads them and asks for
// merged bars (GetMergeData) under pin and lock. Element arrays come from the record heap and
// grow geometrically; the merge objects are cached per key, a bounded number per record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "ElementArrayColumns.h"
#include "RecordMacros.h"

namespace VeskDataGroup {

class CVeskDataMerge;
class CVeskDataMergeCache;
class CVeskDataMergeCommonAskBidPriceVolumeData;
class CVeskDataMergeMarketPriceVolumeHistoryData;
class CVeskDataMergeMarketPriceStatusCountHistoryData;

class CPayloadWriter;
class CPayloadReader;

// Shared array handling of the five classes (not a record by itself).
class CElementArrayBase : public CBaseData {
 public:
  int32_t GetCapacity() const { return m_lCapacity; }

  // The stored form all five share: head words, then an element-bytes word (Size times the
  // stored element length), then the elements. What differs per class is data: which head word
  // is Size and how one element is laid out in the file and in memory.
  struct SArrayForm {
    int sizeWord;         // index of Size among the head words
    int32_t storedBytes;  // one element in the file
    size_t memoryBytes;   // one element in memory
    void (*writeElements)(CPayloadWriter& out, const void* elements, int32_t size);
    void (*readElements)(CPayloadReader& in, void* elements, int32_t size);
  };

 protected:
  // `head` is the class's head fields in stored order (at most 7).
  ESaveResult SaveArray(CFile* file, const SArrayForm& form, std::initializer_list<int32_t> head,
                        const void* elements) const;
  // Every size in the block is checked against the bytes it has before anything changes; a
  // damaged block or a failed allocation leaves the record and the file position as they were.
  ELoadResult LoadArray(CFile* file, const SArrayForm& form, std::initializer_list<int32_t*> head, void** elements);

  // Makes room for `count` elements of `elementBytes` each: the capacity grows to `count`
  // rounded up to a whole step of 32; FALSE leaves the block as it was.
  BOOL ReserveBlock(void** block, int32_t count, size_t elementBytes);
  void FreeBlock(void** block);
  int32_t m_lCapacity = 0;
};

// The arrays that hand out merged bars keep their mergers here, made on first use; Finalize
// drops them through EmptyMergeData.
class CMergingElementArrayBase : public CElementArrayBase {
 protected:
  CMergingElementArrayBase();
  ~CMergingElementArrayBase() override;
  CVeskDataMergeCache& MergeCache() const;
  void EmptyMergeData();

 private:
  mutable std::unique_ptr<CVeskDataMergeCache> m_pMergeCache;
};

class CCommonAskBidPriceVolumeData : public CMergingElementArrayBase {
  VESK_RECORD_DECLARE(CCommonAskBidPriceVolumeData, CommonAskBidPriceVolumeData)
  struct SElement {
    SElement() { Empty(); }
    SElement(uint32_t mask, int32_t time, int32_t bidPrice, int32_t askPrice, int32_t tradePrice, int32_t diffPrice,
             int32_t tickVolume, int32_t tradeVolume, int32_t innerVolume, int32_t outerVolume,
             int32_t nonConfirmVolume, int32_t volumeStatus, int32_t priceStatus, char ignored, int32_t subSecond);
    void Empty();
    VESK_ELEMENT_DECLARE()

    uint32_t ElementMask;
    VESK_ELEMENT_COLUMNS(VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_ELEMENT_COLUMNS)
    char TradeFlag;
  };

  // Room for `count` elements; FALSE (record unchanged) when memory runs out.
  BOOL ReserveElements(int32_t count);
  CVeskDataMergeCommonAskBidPriceVolumeData* GetMergeData(int32_t rangeStart, int32_t rangeEnd, int32_t interval,
                                                          int32_t mergeStart) const;
  CVeskDataMergeCommonAskBidPriceVolumeData* GetINTMergeData(int32_t rangeStart, int32_t rangeEnd,
                                                             int32_t interval, int32_t mergeStart) const;

  VESK_ARRAY_RECORD_COLUMNS(VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_COLUMNS)
  SElement* Element = nullptr;

 protected:
  virtual void Finalize();

 private:
  void Empty();
  CVeskDataMergeCommonAskBidPriceVolumeData* Merged(int32_t rangeStart, int32_t rangeEnd, int32_t interval,
                                                    int32_t mergeStart, int raw) const;
};

class CMarketPriceVolumeHistoryData : public CMergingElementArrayBase {
  VESK_RECORD_DECLARE(CMarketPriceVolumeHistoryData, MarketPriceVolumeHistoryData)
  struct SElement {
    SElement() { Empty(); }
    SElement(uint32_t mask, int32_t time, int32_t index, int32_t deals, int64_t tradeValue, int32_t tradeVolume,
             int32_t priceStatus, int32_t innerVolume, int32_t outerVolume, int32_t nonConfirmVolume,
             int32_t innerCount, int32_t outerCount, int32_t bidVolume, int32_t askVolume, int32_t bidOrders,
             int32_t askOrders);
    void Empty();
    VESK_ELEMENT_DECLARE()

    uint32_t ElementMask;
    VESK_ELEMENT_COLUMNS(VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_ELEMENT_COLUMNS)
  };

  // The packed time of day of the elements, joined and split as the utility library does.
  static void ByteToTime(LONG& packed, BYTE hour, BYTE minute, BYTE second);
  static void TimeToByte(LONG packed, BYTE& hour, BYTE& minute, BYTE& second);

  BOOL ReserveElements(int32_t count);
  CVeskDataMergeMarketPriceVolumeHistoryData* GetMergeData(int32_t rangeStart, int32_t rangeEnd, int32_t interval,
                                                           int32_t mergeStart) const;

  // Period values of element i (differences of the accumulated values).
  int32_t GetPeriodTradeValue(int32_t i) const;
  int32_t GetTickVolume(int32_t i) const;
  int32_t GetPeriodTradeOrders(int32_t i) const;
  int32_t GetPeriodBidVolume(int32_t i) const;
  int32_t GetPeriodAskVolume(int32_t i) const;
  int32_t GetPeriodBidOrders(int32_t i) const;
  int32_t GetPeriodAskOrders(int32_t i) const;
  int32_t GetPeriodAvgTradeVolume(int32_t i) const;
  int32_t GetPeriodAvgBidVolume(int32_t i) const;
  int32_t GetPeriodAvgAskVolume(int32_t i) const;
  // Range forms over `count` elements from `start`.
  int32_t GetPeriodTradeVolume(int32_t start, int32_t count) const;
  int32_t GetPeriodBidVolume(int32_t start, int32_t count) const;
  int32_t GetPeriodAskVolume(int32_t start, int32_t count) const;
  int32_t GetPeriodTradeOrders(int32_t start, int32_t count) const;
  int32_t GetPeriodBidOrders(int32_t start, int32_t count) const;
  int32_t GetPeriodAskOrders(int32_t start, int32_t count) const;

  VESK_ARRAY_RECORD_COLUMNS(VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_COLUMNS)
  SElement* Element = nullptr;

 protected:
  virtual void Finalize();

 private:
  void Empty();
};

class CSectorForeIndicatorHistoryData : public CElementArrayBase {
  VESK_RECORD_DECLARE(CSectorForeIndicatorHistoryData, SectorForeIndicatorHistoryData)
  struct SElement {
    SElement() { Empty(); }
    SElement(uint32_t mask, int32_t time, int32_t diffForeIndicator, int32_t foreIndicatorValue);
    void Empty();
    VESK_ELEMENT_DECLARE()

    uint32_t ElementMask;
    VESK_ELEMENT_COLUMNS(VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_ELEMENT_COLUMNS)
  };

  BOOL ReserveElements(int32_t count);
  static int IsSpecialPrice(int32_t value) { return value == kNoPrice || value == kSpecialPrice ? 1 : 0; }

  VESK_ARRAY_RECORD_COLUMNS(VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_COLUMNS)
  SElement* Element = nullptr;

 protected:
  virtual void Finalize();

 private:
  void Empty();
};

class CMarketPriceStatusCountHistoryData : public CMergingElementArrayBase {
  VESK_RECORD_DECLARE(CMarketPriceStatusCountHistoryData, MarketPriceStatusCountHistoryData)
  struct SElement {
    SElement() { Empty(); }
    SElement(uint32_t mask, int32_t time, int32_t nonDealCount, int32_t ceilingCount, int32_t risesCount,
             int32_t unChgCount, int32_t fallsCount, int32_t floorCount);
    void Empty();
    VESK_ELEMENT_DECLARE()

    uint32_t ElementMask;
    VESK_ELEMENT_COLUMNS(VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_ELEMENT_COLUMNS)
  };

  BOOL ReserveElements(int32_t count);
  CVeskDataMergeMarketPriceStatusCountHistoryData* GetMergeData(int32_t rangeStart, int32_t rangeEnd,
                                                                int32_t interval, int32_t mergeStart) const;

  SElement* Element = nullptr;
  VESK_ARRAY_RECORD_COLUMNS(VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_COLUMNS)

 protected:
  virtual void Finalize();

 private:
  void Empty();
};

class CMarketEntrustFullData : public CElementArrayBase {
  VESK_RECORD_DECLARE(CMarketEntrustFullData, MarketEntrustFullData)
  struct SElement {
    SElement() { Empty(); }
    SElement(uint32_t mask, int32_t time, int32_t bidVolume, int32_t bidOrders, int32_t askVolume, int32_t askOrders,
             int32_t tickVolume, int32_t tradeOrders, int32_t index, int32_t tradeValue, int32_t tradeVolume,
             int32_t messageFlag);
    void Empty();
    VESK_ELEMENT_DECLARE()

    uint32_t ElementMask;
    VESK_ELEMENT_COLUMNS(VESK_MARKET_ENTRUST_FULL_DATA_ELEMENT_COLUMNS)
  };

  BOOL ReserveElements(int32_t count);

  SElement* Element = nullptr;
  VESK_ARRAY_RECORD_COLUMNS(VESK_MARKET_ENTRUST_FULL_DATA_COLUMNS)

 protected:
  virtual void Finalize();

 private:
  void Empty();
};

}  // namespace VeskDataGroup
