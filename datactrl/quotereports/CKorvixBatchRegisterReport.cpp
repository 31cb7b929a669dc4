#include "CKorvixBatchRegisterReport.h"

#include <algorithm>

#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixBatchRegisterReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixBatchRegisterReport, CKorvixQuotaReport)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CKorvixFutureReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixFutureReport, CKorvixQuotaReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CKorvixHKQuotaReport, CKorvixBatchRegisterReport)
BEGIN_MESSAGE_MAP(CKorvixHKQuotaReport, CKorvixBatchRegisterReport)
  ON_WM_CREATE()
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

int CKorvixFutureReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetDefaultField({0x0000FFFF},
                  {0x00160000, 0x00140000, 0x00150000, 0x00170000, 0x00020000, 0x00030000, 0x00050000,
                   0x00040000, 0x00110000, 0x00030005, 0x00000003, 0x00050003, 0x00060000, 0x00070000,
                   0x00030003, 0x00040003, 0x001A0000, 0x0002FFFF, 0x0003FFFF},
                  {16}, {5, 6, 6, 5, 6, 6, 5, 6, 6, 7, 6, 6, 6, 6, 7, 7, 7, 6, 6}, 0);
  return 0;
}

int CKorvixHKQuotaReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixBatchRegisterReport::OnCreate(create) == -1) return -1;
  SetEnableBatchRegister(FALSE);
  const std::vector<enumFieldType> floating = {
      0x00140000, 0x00150000, 0x00020000, 0x00030000, 0x00040000, 0x00050000, 0x00000003, 0x00050003,
      0x00060000, 0x00070000, 0x00090000, 0x000A0000, 0x000B0000, 0x00010003, 0x000C0000, 0x000D0000,
      0x000F0000, 0x00100000, 0x00110000, 0x00120000, 0x00160000, 0x00170000, 0x00050011, 0x0002FFFF};
  SetDefaultField({0x0000FFFF}, floating, {13}, std::vector<int>(floating.size(), 6), 0);
  return 0;
}
