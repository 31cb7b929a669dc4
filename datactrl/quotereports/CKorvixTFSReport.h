// CKorvixTFSReport: the TFS quote board: the quote report with the TFS columns. UI thread.
#pragma once

#include "CKorvixQuotaReport.h"

class CKorvixTFSReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixTFSReport)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
