#include "CKorvixBatchRegisterReport.h"

#include <algorithm>

#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixBatchRegisterReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixBatchRegisterReport, CKorvixQuotaReport)
END_MESSAGE_MAP()

CKorvixBatchRegisterReport::CKorvixBatchRegisterReport() {
  SetIsBatchReport(TRUE);
  SetIsSupportSort(FALSE);
}

void CKorvixBatchRegisterReport::SetEnableBatchRegister(BOOL on) {
  m_bBatchRegister = on;
  SetIsBatchReport(on);
  SetIsSupportSort(!on);
  DoHeaderColorBySort();
}

void CKorvixBatchRegisterReport::DoBatchRegister() {
  for (size_t i = 0; i < m_registered.size(); ++i) {
    const UINT id = m_registered[i];
    if (!VeskDataLib::QueryCommodity(id)) continue;
    if (m_bBatchRegister && IsInCurrentViewItem(id) < 0) continue;
    if (m_batchRegistered.count(id)) continue;
    RegisterGroups(id, true, false);
    m_batchRegistered.emplace(id, static_cast<int>(i));
  }
}

void CKorvixBatchRegisterReport::DoBatchUnRegister() {
  for (const auto& [id, index] : m_batchRegistered)
    if (VeskDataLib::QueryCommodity(id)) RegisterGroups(id, false, false);
  m_batchRegistered.clear();
}

void CKorvixBatchRegisterReport::ReBatchRegisterScreenID() {
  DoBatchUnRegister();
  DoBatchRegister();
}

void CKorvixBatchRegisterReport::SetLastFocusCommodityID(UINT id) {
  if (id != 0xFFFFFFFF) m_lastFocus = id;
}

void CKorvixBatchRegisterReport::MoveToLastFocusCommodityID() {
  if (m_lastFocus != 0xFFFFFFFF) MoveToCommodityIDPosition(m_lastFocus, TRUE);
}

void CKorvixBatchRegisterReport::OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) {
  if (item >= m_shown.size() || !m_batchRegistered.count(m_shown[item])) return;
  CKorvixQuotaReport::OnGetDisplayInfo(item, field, cell);
}

void CKorvixBatchRegisterReport::GetQuoteMaxStrLen(CDC* dc, int column, int& maxWidth) {
  for (const auto& [id, index] : m_batchRegistered) {
    _FIELDINDIRECT cell;
    CKorvixQuotaReport::OnGetDisplayInfo(static_cast<UINT>(index), static_cast<UINT>(column), cell);
    maxWidth = std::max(maxWidth, static_cast<int>(dc->GetTextExtent(cell.strText).cx));
  }
}

void CKorvixBatchRegisterReport::SetDisplayType(enDisplayType type) {
  CKorvixQuotaReport::SetDisplayType(type);
  DoBatchUnRegister();
  DoBatchRegister();
}
