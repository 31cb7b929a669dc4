#include "CKorvixHKRankQuotaReport.h"
#include "CKorvixSHRankQuotaReport.h"
#include "services/CCommodityRanking.h"

// The two rank reports that show a ranking as delivered; only their base reports differ.

IMPLEMENT_DYNAMIC(CKorvixSHRankQuotaReport, CKorvixSHQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixSHRankQuotaReport, CKorvixSHQuotaReport)
  ON_MESSAGE(CKorvixRankingFeed::kRankingMessage, OnQueryRankIn)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CKorvixSHRankQuotaReport::OnQueryRankIn(WPARAM, LPARAM lParam) {
  const auto* data = reinterpret_cast<const CCommodityRankingData*>(lParam);
  if (!data) return 0;
  return TakeRanking(data->GetRankingMarket(), data->GetRankingData(), data->GetResult(),
                     data->GetContainerRankingCommodityID());
}

LRESULT CKorvixSHRankQuotaReport::TakeRanking(int market, int filter, HRESULT result, const std::deque<uint32_t>& ids) {
  if (!m_feed.Accepts(market, filter, result)) return 0;
  m_feed.Show(std::vector<UINT>(ids.begin(), ids.end()));
  return 1;
}

void CKorvixSHRankQuotaReport::OnTimer(UINT_PTR id) {
  if (id == CKorvixRankingFeed::kPageTimer) m_feed.OnPageTimer();
  else CKorvixSHQuotaReport::OnTimer(id);
}

void CKorvixSHRankQuotaReport::OnDestroy() {
  m_feed.Unregister();
  CKorvixSHQuotaReport::OnDestroy();
}

IMPLEMENT_DYNAMIC(CKorvixHKRankQuotaReport, CKorvixHKQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixHKRankQuotaReport, CKorvixHKQuotaReport)
  ON_MESSAGE(CKorvixRankingFeed::kRankingMessage, OnQueryRankIn)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CKorvixHKRankQuotaReport::OnQueryRankIn(WPARAM, LPARAM lParam) {
  const auto* data = reinterpret_cast<const CCommodityRankingData*>(lParam);
  if (!data) return 0;
  return TakeRanking(data->GetRankingMarket(), data->GetRankingData(), data->GetResult(),
                     data->GetContainerRankingCommodityID());
}

LRESULT CKorvixHKRankQuotaReport::TakeRanking(int market, int filter, HRESULT result, const std::deque<uint32_t>& ids) {
  if (!m_feed.Accepts(market, filter, result)) return 0;
  m_feed.Show(std::vector<UINT>(ids.begin(), ids.end()));
  return 1;
}

void CKorvixHKRankQuotaReport::OnTimer(UINT_PTR id) {
  if (id == CKorvixRankingFeed::kPageTimer) m_feed.OnPageTimer();
  else CKorvixHKQuotaReport::OnTimer(id);
}

void CKorvixHKRankQuotaReport::OnDestroy() {
  m_feed.Unregister();
  CKorvixHKQuotaReport::OnDestroy();
}
