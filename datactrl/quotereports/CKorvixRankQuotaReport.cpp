#include "CKorvixRankQuotaReport.h"

#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "VeskDataInterface.h"
#include "VeskFieldSortRules.h"
#include "services/CCommodityRanking.h"

IMPLEMENT_DYNAMIC(CKorvixRankQuotaReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixRankQuotaReport, CKorvixQuotaReport)
  ON_MESSAGE(CKorvixRankingFeed::kRankingMessage, OnQueryRankIn)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CKorvixRankQuotaReport::OnQueryRankIn(WPARAM, LPARAM lParam) {
  const auto* data = reinterpret_cast<const CCommodityRankingData*>(lParam);
  if (!data) return 0;
  return TakeRanking(data->GetRankingMarket(), data->GetRankingData(), data->GetResult(),
                     data->GetContainerRankingCommodityID());
}

LRESULT CKorvixRankQuotaReport::TakeRanking(int market, int filter, HRESULT result,
                                            const std::deque<uint32_t>& ids) {
  if (!m_feed.Accepts(market, filter, result)) return 0;
  // A cursor still on the line where the sort-once left it goes back to the row it was on before
  // that sort, so the ranking follows that row rather than whatever the sort moved under it (a
  // warrant sorted to the top would take the page to the last one, where its rank puts it).
  if (m_sortedUnderCursor != kNoField && GetCurrentCommodityID() == m_sortedUnderCursor)
    MoveToCommodityIDPosition(m_heldBeforeSort, FALSE);
  m_sortedUnderCursor = m_heldBeforeSort = kNoField;
  std::deque<uint32_t> arranged;
  ArrangeWarrantOrderAfter(ids, arranged);
  m_feed.Show(std::vector<UINT>(arranged.begin(), arranged.end()));
  if (GetSortType() == eSortNone) {
    m_bFocusAfterSort = FALSE;
    KillTimer(kSortOnceTimer);
    SetTimer(kSortOnceTimer, kSortOnceMs, nullptr);
  }
  return 1;
}

void CKorvixRankQuotaReport::ArrangeWarrantOrderAfter(const std::deque<uint32_t>& in, std::deque<uint32_t>& out) {
  std::deque<uint32_t> warrants;
  for (uint32_t id : in) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    (CommodityHelper::IsWarrantStock(c) ? warrants : out).push_back(id);
  }
  out.insert(out.end(), warrants.begin(), warrants.end());
}

void CKorvixRankQuotaReport::SetSortOnceListdataWhenFirstIn(enumFieldType field, int type, BOOL focusAfterSort) {
  m_sortOnceField = field;
  m_nSortOnceType = type;
  m_bFocusAfterSort = focusAfterSort;
  if (GetSafeHwnd()) SetTimer(kSortOnceTimer, kSortOnceMs, nullptr);
}

void CKorvixRankQuotaReport::SortOnceData(enumFieldType field) {
  const UINT current = GetCurrentCommodityID();
  KillTimer(kSortOnceTimer);
  if (m_bBatchReport) return;
  if (field != kNoField) {
    m_sortOnceField = field;
    if (m_nSortOnceType == eSortAscending || m_nSortOnceType == eSortDescending) {
      std::vector<unsigned> ids(m_shown.begin(), m_shown.end());
      SortCommodityListByField(ids.data(), ids.data() + ids.size(), field, m_nSortOnceType == eSortAscending);
      m_shown.assign(ids.begin(), ids.end());
      m_registered = m_shown;
    }
  }
  if (m_bFocusAfterSort && current != kNoField) MoveToCommodityIDPosition(current, TRUE);
  if (!m_bFocusAfterSort && current != kNoField && GetCurrentCommodityID() != current) {
    m_heldBeforeSort = current;
    m_sortedUnderCursor = GetCurrentCommodityID();
  }
  const int top = GetTopIndex();
  const int rows = std::min(GetItemCount(), GetCountPerPage());
  if (rows > 0) RedrawItems(top, top + rows - 1);
}

void CKorvixRankQuotaReport::OnTimer(UINT_PTR id) {
  if (id == CKorvixRankingFeed::kPageTimer) m_feed.OnPageTimer();
  else if (id == kSortOnceTimer) SortOnceData(m_sortOnceField);
  else CKorvixQuotaReport::OnTimer(id);
}

void CKorvixRankQuotaReport::OnDestroy() {
  m_feed.UnRegisterRankingData();
  CKorvixQuotaReport::OnDestroy();
}
