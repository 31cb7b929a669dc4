// CKorvixSHQuotaReport: the quote report with the Shanghai columns. UI thread.
#pragma once

#include "CKorvixQuotaReport.h"

class CKorvixSHQuotaReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixSHQuotaReport)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
