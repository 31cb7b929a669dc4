// CKorvixRankQuotaReport: the Taiwan rank quote report: the rows of one ranking of the data
// library's ranking service in rank order, warrants behind the other commodities, refreshed on
// every new ranking and optionally sorted once by a column a second after each arrival. UI thread.
#pragma once

#include <deque>

#include "CKorvixQuotaReport.h"
#include "KorvixRankingFeed.h"

class CKorvixRankQuotaReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixRankQuotaReport)
 public:
  static constexpr UINT_PTR kSortOnceTimer = 12345;
  static constexpr UINT kSortOnceMs = 1000;

  void SetCommodityByMarketFilterType(int market, int filter) { m_feed.Select(market, filter); }
  int GetCurrentMarketType() const { return m_feed.GetMarket(); }
  int GetCurrentFilterType() const { return m_feed.GetFilter(); }
  // The rows as last delivered, warrants last.
  const std::vector<UINT>& GetRankingList() const { return m_feed.GetRankingList(); }
  unsigned GetRankingDeliveryCount() const { return m_feed.GetDeliveryCount(); }
  void SetLastFocusCommodityID(UINT id) { m_feed.SetLastFocusCommodityID(id); }
  void SetRankFieldToFixed(enumFieldType field) { m_feed.SetRankFieldToFixed(field); }
  void SetSortOnceListdataWhenFirstIn(enumFieldType field, int type, BOOL focusAfterSort);
  void SortOnceData(enumFieldType field);
  // A cursor moved after a sort-once is the user's: the next ranking follows the row it is on.
  void NotifyItemNoChange(int& itemNo, int newItemNo) override {
    if (itemNo != newItemNo) m_sortedUnderCursor = kNoField;
    CKorvixQuotaReport::NotifyItemNoChange(itemNo, newItemNo);
  }
  // A delivered ranking (what message 1245 carries).
  LRESULT TakeRanking(int market, int filter, HRESULT result, const std::deque<uint32_t>& ids);

 protected:
  afx_msg LRESULT OnQueryRankIn(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  static void ArrangeWarrantOrderAfter(const std::deque<uint32_t>& in, std::deque<uint32_t>& out);

  CKorvixRankingFeed m_feed{*this, false};
  enumFieldType m_sortOnceField = kNoField;
  int m_nSortOnceType = 0;
  BOOL m_bFocusAfterSort = FALSE;
  // The row under the cursor before and after the last sort-once that left the cursor on its line.
  UINT m_heldBeforeSort = kNoField;
  UINT m_sortedUnderCursor = kNoField;
};
