// The skeleton of the rank reports that show a ranking as delivered, unknown identifiers included,
// refreshed on every new ranking: they differ only in their base report. UI thread.
#pragma once

#include <deque>

#include "KorvixRankingFeed.h"

#define KORVIX_DELIVERED_RANK_REPORT(Class, Base)                                                 \
  class Class : public Base {                                                                     \
    DECLARE_DYNAMIC(Class)                                                                        \
   public:                                                                                        \
    void SetCommodityByMarketFilterType(int market, int filter) { m_feed.Select(market, filter); } \
    int GetCurrentMarketType() const { return m_feed.GetMarket(); }                               \
    int GetCurrentFilterType() const { return m_feed.GetFilter(); }                               \
    void SetLastFocusCommodityID(UINT id) { m_feed.SetLastFocusCommodityID(id); }                 \
    void SetRankFieldToFixed(enumFieldType field) { m_feed.SetRankFieldToFixed(field); }          \
    /* A delivered ranking (what message 1245 carries). */                                        \
    LRESULT TakeRanking(int market, int filter, HRESULT result, const std::deque<uint32_t>& ids); \
                                                                                                  \
   protected:                                                                                     \
    afx_msg LRESULT OnQueryRankIn(WPARAM wParam, LPARAM lParam);                                  \
    afx_msg void OnTimer(UINT_PTR id);                                                            \
    afx_msg void OnDestroy();                                                                     \
    DECLARE_MESSAGE_MAP()                                                                         \
                                                                                                  \
   private:                                                                                       \
    CKorvixRankingFeed m_feed{*this, true};                                                       \
  };
