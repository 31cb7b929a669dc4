#include "CKorvixHKRankQuotaReport.h"
#include "CKorvixSHRankQuotaReport.h"
#include "services/CCommodityRanking.h"

// The two rank reports that show a ranking as delivered; only their base reports differ.

#define KORVIX_DELIVERED_RANK_REPORT_BODY(Class, Base)                                                    \
  IMPLEMENT_DYNAMIC(Class, Base)                                                                          \
  BEGIN_MESSAGE_MAP(Class, Base)                                                                          \
  ON_MESSAGE(CKorvixRankingFeed::kRankingMessage, OnQueryRankIn)                                          \
  ON_WM_TIMER()                                                                                           \
  ON_WM_DESTROY()                                                                                         \
  END_MESSAGE_MAP()                                                                                       \
                                                                                                          \
  LRESULT Class::OnQueryRankIn(WPARAM, LPARAM lParam) {                                                   \
    const auto* data = reinterpret_cast<const CCommodityRankingData*>(lParam);                            \
    if (!data) return 0;                                                                                  \
    return TakeRanking(data->GetRankingMarket(), data->GetRankingData(), data->GetResult(),               \
                       data->GetContainerRankingCommodityID());                                           \
  }                                                                                                       \
                                                                                                          \
  LRESULT Class::TakeRanking(int market, int filter, HRESULT result, const std::deque<uint32_t>& ids) {   \
    if (!m_feed.Accepts(market, filter, result)) return 0;                                                \
    m_feed.Show(std::vector<UINT>(ids.begin(), ids.end()));                                               \
    return 1;                                                                                             \
  }                                                                                                       \
                                                                                                          \
  void Class::OnTimer(UINT_PTR id) {                                                                      \
    if (id == CKorvixRankingFeed::kPageTimer) m_feed.OnPageTimer();                                       \
    else Base::OnTimer(id);                                                                               \
  }                                                                                                       \
                                                                                                          \
  void Class::OnDestroy() {                                                                               \
    m_feed.UnRegisterRankingData();                                                                       \
    Base::OnDestroy();                                                                                    \
  }

KORVIX_DELIVERED_RANK_REPORT_BODY(CKorvixSHRankQuotaReport, CKorvixSHQuotaReport)
KORVIX_DELIVERED_RANK_REPORT_BODY(CKorvixHKRankQuotaReport, CKorvixHKQuotaReport)
#undef KORVIX_DELIVERED_RANK_REPORT_BODY
