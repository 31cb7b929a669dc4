// CKorvixSHRankQuotaReport: the Shanghai and Shenzhen rank quote report: the rows of one ranking of the data library's ranking
// service as delivered, unknown identifiers included, refreshed on every new ranking. UI thread.
#pragma once

#include <deque>

#include "CKorvixSHQuotaReport.h"
#include "KorvixRankingFeed.h"

class CKorvixSHRankQuotaReport : public CKorvixSHQuotaReport {
  DECLARE_DYNAMIC(CKorvixSHRankQuotaReport)
 public:
  void SetCommodityByMarketFilterType(int market, int filter) { m_feed.Select(market, filter); }
  int GetCurrentMarketType() const { return m_feed.GetMarket(); }
  int GetCurrentFilterType() const { return m_feed.GetFilter(); }
  void SetLastFocusCommodityID(UINT id) { m_feed.SetLastFocusCommodityID(id); }
  void SetRankFieldToFixed(enumFieldType field) { m_feed.SetRankFieldToFixed(field); }
  // A delivered ranking (what message 1245 carries).
  LRESULT TakeRanking(int market, int filter, HRESULT result, const std::deque<uint32_t>& ids);

 protected:
  afx_msg LRESULT OnQueryRankIn(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixRankingFeed m_feed{*this, true};
};
