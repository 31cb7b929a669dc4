// CKorvixTaimexReport: the Taimex quote board: batch registration kept on (only the page shown
// is subscribed, unsortable) with the Taimex columns. UI thread.
#pragma once

#include "CKorvixBatchRegisterReport.h"

class CKorvixTaimexReport : public CKorvixBatchRegisterReport {
  DECLARE_DYNAMIC(CKorvixTaimexReport)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
