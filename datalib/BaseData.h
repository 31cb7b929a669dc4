// The base of every market-data record: pin count, per-record lock, time stamp and the update
// mask of the last write. Records are written by the quote-server worker thread and read by the
// user-interface thread; both pin and lock the record around every access to its fields. A record
// is owned by its commodity's data store (CVeskDataMgr); everyone else borrows it while pinned.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CFile;

// The record time stamp under its C-library name.
typedef Platform::TimeB __timeb64;

namespace VeskDataGroup {

// The data group of a record; 22 and above is no group.
enum EDataGroupType : int32_t {
  eCommonPriceVolumeData = 0,
  eBest5AskBidPriceVolumeData = 1,
  eAskBidPriceVolumeDataEx = 2,
  eCommonPassivatePriceVolumeData = 3,
  eCommodityWarningData = 4,
  eFuturesPassivateData = 5,
  eFuturesPriceVolumeData = 6,
  eMarketEntrustData = 7,
  eMarketFundEntrustData = 8,
  eMarketPostTradeData = 9,
  eCommonAskBidPriceVolumeData = 10,
  eMarketPriceVolumeHistoryData = 11,
  eSectorForeIndicatorHistoryData = 12,
  eMarketPriceStatusCount = 13,
  eFuturesAnalyticValuationData = 14,
  eOptionAnalyticValuationData = 15,
  eSectorForeIndicatorData = 16,
  eOddLotSpecialLotData = 17,
  eMarketPriceStatusCountHistoryData = 18,
  eMarketEntrustFullData = 19,
  eMarketEntrustCommonData = 20,
  eMarketBidAskCommonData = 21,
  eDataGroupCount = 22,
};

// Price marks shared by all records.
constexpr int32_t kNoPrice = static_cast<int32_t>(0x80000001u);
constexpr int32_t kSpecialPrice = static_cast<int32_t>(0x80000002u);

class CBaseData {
 public:
  enum ESaveResult : int32_t { eSaveOK = 0, eSaveNotSupported = 1, eSaveNoFile = 2, eSaveStoreFailed = 3, eSaveNothing = 4 };
  enum ELoadResult : int32_t { eLoadOK = 0, eLoadNotSupported = 1, eLoadNoFile = 2, eLoadNoMemory = 3, eLoadDamaged = 4 };
  enum EDataTag : uint32_t { eNoTag = 0, eDataTag = 0x004C4C41u };

  CBaseData();
  virtual ~CBaseData();
  CBaseData(const CBaseData&) = delete;
  CBaseData& operator=(const CBaseData&) = delete;

  virtual ESaveResult Save(CFile* file) const;
  virtual ELoadResult Load(CFile* file);
  virtual void GetName(CString& name) const = 0;
  virtual EDataGroupType GetType() const = 0;
  virtual uint32_t GetDataMask() const = 0;
  virtual uint32_t GetDataCount() const = 0;

  int32_t IncRefCount() const { return m_lRefCount.fetch_add(1, std::memory_order_acq_rel) + 1; }
  int32_t DecRefCount() const { return m_lRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }
  int32_t GetRefCount() const { return m_lRefCount.load(std::memory_order_acquire); }

  void Lock() const { EnterCriticalSection(&m_csLock); }
  void Unlock() const { LeaveCriticalSection(&m_csLock); }

  void SetTimeStamp();
  void SetTimeStamp(const __timeb64& stamp);
  const __timeb64& GetTimeStamp() const { return m_tTimeStamp; }
  // Counts every stamp (and every Load): two writes in one millisecond still differ, so the
  // merge caches never miss a change. Read under the record lock.
  uint64_t GetChangeCount() const { return m_nChangeCount; }

  int SetUpdateMask(uint32_t mask);
  int ClearUpdateMask();
  uint8_t UpdateMaskSize() const { return static_cast<uint8_t>(m_vUpdateMask.size()); }
  int UpdateMaskEmpty() const { return m_vUpdateMask.empty() ? 1 : 0; }
  uint8_t UpdateMaskAt(unsigned index) const { return m_vUpdateMask[index]; }
  std::vector<uint8_t>::const_iterator UpdateMaskBegin() const { return m_vUpdateMask.begin(); }
  std::vector<uint8_t>::const_iterator UpdateMaskEnd() const { return m_vUpdateMask.end(); }

  // The record heap: zero-filled blocks, null when exhausted.
  static void* operator new(size_t bytes) noexcept;
  static void operator delete(void* block) noexcept;
  static void* operator new[](size_t) noexcept { return nullptr; }
  static void operator delete[](void*) noexcept {}
  static void* Alloc(size_t bytes);
  static void Free(void* block);
  static void* ReAlloc(void* block, size_t bytes);

 protected:
  // The block format shared by every record class: header, then the payload stored by "GZ  "
  // when that is shorter, else "RAW ".
  ESaveResult SaveBlock(CFile* file, const std::vector<uint8_t>& raw) const;
  // Reads one block; on success *raw holds the payload and *stamp the header's time stamp and the
  // file stands after the block. On failure the file is back where it was.
  ELoadResult LoadBlock(CFile* file, std::vector<uint8_t>* raw, __timeb64* stamp, ULONGLONG* start);
  void StampFromLoad(const __timeb64& stamp);

 private:
  mutable std::atomic<int32_t> m_lRefCount{0};
  mutable CRITICAL_SECTION m_csLock;
  __timeb64 m_tTimeStamp{};
  std::vector<uint8_t> m_vUpdateMask;
  uint64_t m_nChangeCount = 0;
};

// Field numbers and masks.
uint32_t OrderToMask(uint8_t order);
uint8_t MaskToOrder(uint32_t mask);
uint8_t MasksCount(uint32_t mask);
uint8_t MasksToOrders(uint32_t mask, uint8_t* orders, unsigned capacity, uint32_t allowed);
uint8_t MasksToOrdersFixed(uint32_t mask, uint8_t* orders, uint32_t allowed);

// Block helpers.
CBaseData::EDataTag ParseDataTag(CFile* file);
int Compress(uint32_t method, CFile* source, CFile* target);
int Uncompress(uint32_t method, CFile* source, CFile* target);

// Pins and locks a record for one scope (null records are accepted and hold nothing).
class CBaseDataLock {
 public:
  explicit CBaseDataLock(const CBaseData* record) : m_pRecord(record) {
    if (m_pRecord) {
      m_pRecord->IncRefCount();
      m_pRecord->Lock();
    }
  }
  ~CBaseDataLock() {
    if (m_pRecord) {
      m_pRecord->Unlock();
      m_pRecord->DecRefCount();
    }
  }
  CBaseDataLock(const CBaseDataLock&) = delete;
  CBaseDataLock& operator=(const CBaseDataLock&) = delete;

 private:
  const CBaseData* m_pRecord;
};

}  // namespace VeskDataGroup
