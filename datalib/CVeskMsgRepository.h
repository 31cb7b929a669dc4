// The news and message items of the quote server in memory: 36 buckets by message kind and
// message type (1 to 6 each), each with its messages in arrival order, their time and
// serial-number orders, the news-group index and the user's own groups; and the parsing of alert
// and tick-volume message titles. Owned by the data holder; UI thread only (the message
// decoder's flush adds, the news lists read), so no lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "CMessageData.h"
#include "platform/CString.h"

class CVeskCommodityRepository;

// An alert message (type 4) taken apart.
struct SAlarmMessageData {
  int32_t nFirst = 0;
  int32_t nSecond = -1;
  int32_t nReserved = static_cast<int32_t>(0x80000000u);
  int32_t nCommodityID = -1;
  int32_t nThird = 0;
  CString strSymbol;
  int32_t nPrice = static_cast<int32_t>(0x80000001u);
  int32_t nPriceStatus = 6;
  int32_t nTickVolume = 0;
  int32_t nVolume = 0;
  int32_t nMarketTrend = 0;
  CString strDetail;
  int32_t nDecimalTickVolume = 0;
  CString strFourth;
  CString strFifth;
  CString strTime;
};

// A tick-volume message (type 6): value 1, an unfilled int, values 3, 2, 4, 5, 6 and 7.
struct STickVolumeData {
  int32_t nValues[8] = {-1, 0, 0, 0, 0, 0, 0, 0};
};

class CVeskMsgRepository {
 public:
  static constexpr int kSelfGroups = 999;
  static uint32_t BucketKey(int kind, int type) {
    return static_cast<uint32_t>(type) << 16 | (static_cast<uint32_t>(kind) & 0xFFFF);
  }

  CVeskMsgRepository() = default;
  ~CVeskMsgRepository();
  CVeskMsgRepository(const CVeskMsgRepository&) = delete;
  CVeskMsgRepository& operator=(const CVeskMsgRepository&) = delete;

  int Initialize();
  int Start();
  int Stop();
  int Finalize();
  int IsInitialized() const { return m_bInitialized; }
  int IsStarted() const { return m_bStarted; }
  // For the symbol look-up of alert messages.
  void SetCommodityRepository(const CVeskCommodityRepository* repository) { m_pCommodities = repository; }

  // The arrival index of a copy of the message; -1 for no bucket or no message.
  int AddMessage(int kind, int type, const CMessageData* message);
  void SetNewsGroup(int kind, int type, uint32_t index, const std::vector<BYTE>& groups);
  void AddToGroups(int kind, int type, LONG serialNo, uint32_t index, const std::vector<BYTE>& groups);
  int InsertToSelfGroup(int kind, int type, int group);
  int DeleteToSelfGroup(int kind, int type, int group);
  int GetSelfGroupList(int kind, int type, std::vector<int>& out) const;
  // 0 for no bucket.
  int ClearBucket(int kind, int type);
  int HasSerialNo(int kind, int type, LONG serialNo) const;
  BOOL HasBucket(int kind, int type) const { return m_buckets.count(BucketKey(kind, type)) ? TRUE : FALSE; }

  // ---- queries of the exported message functions ----
  uint32_t GetCount(int kind, int type) const;
  CMessageData* GetMessage(int kind, int type, uint32_t index) const;
  // The time (bySerial false) or serial-number order; null for no bucket.
  const std::vector<uint32_t>* GetOrder(int kind, int type, bool bySerial) const;
  CMessageData* GetMessageBySerialNo(int kind, int type, LONG serialNo, uint32_t* timePosition) const;
  // Serial number to arrival index of the group, or of every self group for 999; false for no bucket.
  bool GetGroupMap(int kind, int type, int group, std::map<LONG, uint32_t>& out) const;

  int GetAlarmData(int kind, int type, uint32_t index, SAlarmMessageData& out) const;
  int GetTickVolumeByPSC(int kind, uint32_t index, STickVolumeData& out) const;

 private:
  struct SBucket {
    std::vector<std::unique_ptr<CMessageData>> messages;
    std::vector<uint32_t> timeOrder;
    std::vector<uint32_t> serialOrder;
    std::map<int, std::map<LONG, uint32_t>> groups;
    std::set<int> selfGroups;
  };
  SBucket* Find(int kind, int type);
  const SBucket* Find(int kind, int type) const;
  int ParseAlarm(const CMessageData& message, SAlarmMessageData& out) const;

  int m_bInitialized = 0;
  int m_bStarted = 0;
  const CVeskCommodityRepository* m_pCommodities = nullptr;
  std::map<uint32_t, SBucket> m_buckets;
};
