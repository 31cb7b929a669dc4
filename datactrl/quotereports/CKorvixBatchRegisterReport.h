// CKorvixBatchRegisterReport: the quote report that subscribes only the commodities of the page
// shown, so that a report over a whole market does not hold triggers for thousands of commodities;
// it shows data only for what it subscribed and is unsortable while batch registration is on. Its
// owner re-subscribes after a page turn. CKorvixFutureReport and CKorvixHKQuotaReport are the quote
// report with futures columns and the Hong Kong report (batch registration off) stand beside it.
// UI thread.
#pragma once

#include <map>

#include "CKorvixQuotaReport.h"

class CKorvixBatchRegisterReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixBatchRegisterReport)
 public:
  CKorvixBatchRegisterReport();

  void GetQuoteMaxStrLen(CDC* dc, int column, int& maxWidth) override;
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override;
  void DoBatchRegister() override;
  void DoBatchUnRegister() override;
  void SetDisplayType(enDisplayType type) override;

  void SetEnableBatchRegister(BOOL on);
  BOOL GetEnableBatchRegister() const { return m_bBatchRegister; }
  void ReBatchRegisterScreenID();
  void SetLastFocusCommodityID(UINT id);
  void MoveToLastFocusCommodityID();
  const std::map<UINT, int>& GetBatchRegistered() const { return m_batchRegistered; }

 protected:
  DECLARE_MESSAGE_MAP()

  UINT m_lastFocus = 0xFFFFFFFF;
  std::map<UINT, int> m_batchRegistered;
  BOOL m_bBatchRegister = TRUE;
};
