#include "KorvixRankingFeed.h"

#include <algorithm>

#include "CKorvixQuotaReport.h"
#include "VeskDataInterface.h"

CKorvixRankingFeed::CKorvixRankingFeed(CKorvixQuotaReport& report, bool recordOnRefresh)
    : m_report(report), m_bRecordOnRefresh(recordOnRefresh) {}

void CKorvixRankingFeed::Select(int market, int filter) {
  UnRegisterRankingData();
  m_nMarket = market;
  m_nFilter = filter;
  RegisterRankingData();
}

void CKorvixRankingFeed::RegisterRankingData() {
  if (!m_report.GetSafeHwnd()) return;
  m_report.SetTimer(kPageTimer, kPageMs, nullptr);
  if (m_nMarket != 0 && m_nFilter != 0)
    VeskDataLib::RegisterCommodityRanking(m_nMarket, m_nFilter, m_report.GetSafeHwnd(), kRankingMessage);
}

void CKorvixRankingFeed::UnRegisterRankingData() {
  if (m_report.GetSafeHwnd()) m_report.KillTimer(kPageTimer);
  m_list.clear();
  if (m_nMarket != 0 && m_nFilter != 0 && m_report.GetSafeHwnd())
    VeskDataLib::UnregisterCommodityRanking(m_nMarket, m_nFilter, m_report.GetSafeHwnd(), kRankingMessage);
}

void CKorvixRankingFeed::SetLastFocusCommodityID(UINT id) {
  if (id != 0xFFFFFFFF) m_lastFocus = id;
}

bool CKorvixRankingFeed::Accepts(int market, int filter, HRESULT result) const {
  return filter == m_nFilter && market == m_nMarket && result >= 0;
}

void CKorvixRankingFeed::Show(const std::vector<UINT>& list) {
  const UINT current = m_report.GetCurrentCommodityID();
  if (current != 0xFFFFFFFF) m_lastFocus = current;
  m_list = list;
  ++m_nDeliveries;
  m_report.SetDMItemCount(static_cast<int>(m_list.size()));
  m_report.SetCommodityByList(m_list, TRUE);
  if (CWnd* parent = m_report.GetParent()) parent->SendMessage(WM_NCPAINT, 0, 0);
  if (m_lastFocus != 0xFFFFFFFF) m_report.MoveToCommodityIDPosition(m_lastFocus, TRUE);
  m_report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixRankingFeed::OnPageTimer() {
  const int page = m_report.GetDMCurrentPageNo();
  m_report.SetDMItemCount(static_cast<int>(m_list.size()));
  m_report.MoveToPageNo(page, m_bRecordOnRefresh ? 1 : 0);
  const int rows = m_report.GetItemCount();
  if (rows > 0) m_report.RedrawItems(0, rows - 1);
}

void CKorvixRankingFeed::SetRankFieldToFixed(uint32_t field) {
  std::vector<uint32_t> fixed, floating;
  std::vector<int> fixedWidths, floatWidths;
  if (!m_report.GetColumnGroup(fixed, floating, fixedWidths, floatWidths)) return;
  if (!fixed.empty() && fixed.back() == field) return;
  auto it = std::find(floating.begin(), floating.end(), field);
  if (it != floating.end()) {
    const size_t i = static_cast<size_t>(it - floating.begin());
    floating.erase(it);
    fixed.push_back(field);
    if (i < floatWidths.size()) {
      fixedWidths.push_back(floatWidths[i]);
      floatWidths.erase(floatWidths.begin() + static_cast<long>(i));
    }
  }
  m_report.SetColumnGroup(fixed, floating, fixedWidths, floatWidths, 1);
}
