// The ranking feed of the rank quote reports: which ranking a report has subscribed (market and
// kind), the rows last delivered, the commodity to put the cursor back on, the 8-second page
// refresh and the pinning of the ranked column. The three rank reports hold one each and differ
// only in their base report and in what they do to a delivered list. UI thread.
#pragma once

#include <deque>
#include <vector>

#include "platform/WinTypes.h"

class CKorvixQuotaReport;

class CKorvixRankingFeed {
 public:
  static constexpr UINT kRankingMessage = 1245;
  static constexpr UINT_PTR kPageTimer = 97531;
  static constexpr UINT kPageMs = 8000;

  // recordOnRefresh: whether the page refresh records the current commodity again.
  CKorvixRankingFeed(CKorvixQuotaReport& report, bool recordOnRefresh);

  void Select(int market, int filter);
  void RegisterRankingData();
  void UnRegisterRankingData();
  int GetMarket() const { return m_nMarket; }
  int GetFilter() const { return m_nFilter; }
  void SetLastFocusCommodityID(UINT id);
  UINT GetLastFocusCommodityID() const { return m_lastFocus; }
  const std::vector<UINT>& GetRankingList() const { return m_list; }
  // The lists shown so far: a ranking delivered again alike is a delivery all the same.
  unsigned GetDeliveryCount() const { return m_nDeliveries; }

  // Whether a delivered ranking is the one subscribed and good.
  bool Accepts(int market, int filter, HRESULT result) const;
  // Shows a delivered list (already arranged by the report): the rows, the parent's frame repaint,
  // the cursor back on the remembered commodity.
  void Show(const std::vector<UINT>& list);
  void OnPageTimer();
  void SetRankFieldToFixed(uint32_t field);

 private:
  CKorvixQuotaReport& m_report;
  bool m_bRecordOnRefresh;
  int m_nMarket = 0;
  int m_nFilter = 0;
  UINT m_lastFocus = 0xFFFFFFFF;
  std::vector<UINT> m_list;
  unsigned m_nDeliveries = 0;
};
