// CKorvixSZQuotaReport: the quote report with the Shenzhen columns (the same list as Shanghai). UI thread.
#pragma once

#include "CKorvixQuotaReport.h"

class CKorvixSZQuotaReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixSZQuotaReport)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
