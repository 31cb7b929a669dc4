// Readers of the two profile databases: Commodity.sdb (market rows and the rows of one market,
// held as a list until released by its token) and Group.sdb (the group file's MD5 and the rows
// of one group type). Attached to a connector for one operation on the thread that reads;
// owned by that operation; the held list goes with the reader.
#pragma once

#include <cstdint>
#include <deque>

#include "PSCCommodityProfileConnector.h"
#include "PSCProfileRecords.h"

class CVeskCommodityRepository;

namespace PSC {

class CPSCCommodityProfileReader : public CPSCCommodityProfileConnector {
 public:
  CPSCCommodityProfileReader() = default;
  ~CPSCCommodityProfileReader() override;

  // Outputs start as Date 0, OpenTime -1, CloseTime -1, ExtTime 0, Signature ""; a market
  // without a row succeeds with them. Any output may be null.
  BOOL GetMarketProfile(uint16_t marketId, LONG* date, LONG* openTime, LONG* closeTime, LONG* extTime,
                        CString* signature);
  CString GetMarketSignature(uint16_t marketId);
  CString GetDbSignature();

  // Loads the market's valid rows in OrderNo order; the token (0 on failure) releases them.
  DWORD PrepareGetCommodityProfile(uint16_t marketId);
  size_t GetCommodityProfileCount() const { return m_lstProfiles.size(); }
  // std::out_of_range past the end.
  const SCommodityProfile& GetCommodityProfileAt(size_t index) const { return m_lstProfiles.at(index); }
  BOOL ReleaseCommodityProfile(DWORD token);

 private:
  DWORD m_dwToken = 0;
  std::deque<SCommodityProfile> m_lstProfiles;
};

class CPSCCommodityGroupReader : public CPSCCommodityProfileConnector {
 public:
  CPSCCommodityGroupReader() = default;
  ~CPSCCommodityGroupReader() override = default;

  // Where type-8 rows find their commodities' names; null: the data library's own repository.
  void SetCommodityRepository(const CVeskCommodityRepository* repository) { m_pCommodities = repository; }

  CString GetDbSignature();
  CString GetGroupProfileMD5();
  // Loads the rows of one group type in OrderNo order; the token (0 on failure).
  DWORD PrepareGetCommodityGroup(int32_t type);
  size_t GetCommodityGroupCount() const { return m_lstRows.size(); }
  const SCommodityGroupRow& GetCommodityGroupAt(size_t index) const { return m_lstRows.at(index); }

 private:
  const CVeskCommodityRepository* m_pCommodities = nullptr;
  DWORD m_dwToken = 0;
  std::deque<SCommodityGroupRow> m_lstRows;
};

}  // namespace PSC
