// CKorvixFutureReport: the quote report with the futures columns. UI thread.
#pragma once

#include "CKorvixQuotaReport.h"

class CKorvixFutureReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixFutureReport)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
