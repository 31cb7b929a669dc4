// CKorvixHKQuotaReport: the Hong Kong quote report: the batch-register report with batch
// registration off (whole list subscribed, sortable) and the Hong Kong columns. UI thread.
#pragma once

#include "CKorvixBatchRegisterReport.h"

class CKorvixHKQuotaReport : public CKorvixBatchRegisterReport {
  DECLARE_DYNAMIC(CKorvixHKQuotaReport)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
