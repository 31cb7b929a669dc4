#include "CKorvixFutureReport.h"
#include "CKorvixHKQuotaReport.h"
#include "CKorvixSHQuotaReport.h"
#include "CKorvixSZQuotaReport.h"
#include "CKorvixTFSReport.h"
#include "CKorvixTaimexReport.h"
#include "KorvixReportColumns.h"

// Each variant is its base with another row of the default-column table.

IMPLEMENT_DYNAMIC(CKorvixFutureReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixFutureReport, CKorvixQuotaReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvixFutureReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetDefaultColumns(KorvixReportColumns::eFutures);
  return 0;
}

IMPLEMENT_DYNAMIC(CKorvixHKQuotaReport, CKorvixBatchRegisterReport)
BEGIN_MESSAGE_MAP(CKorvixHKQuotaReport, CKorvixBatchRegisterReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvixHKQuotaReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetEnableBatchRegister(FALSE);
  SetDefaultColumns(KorvixReportColumns::eHongKong);
  return 0;
}

IMPLEMENT_DYNAMIC(CKorvixSHQuotaReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixSHQuotaReport, CKorvixQuotaReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvixSHQuotaReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetDefaultColumns(KorvixReportColumns::eShanghai);
  return 0;
}

IMPLEMENT_DYNAMIC(CKorvixSZQuotaReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixSZQuotaReport, CKorvixQuotaReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvixSZQuotaReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetDefaultColumns(KorvixReportColumns::eShenzhen);
  return 0;
}

IMPLEMENT_DYNAMIC(CKorvixTaimexReport, CKorvixBatchRegisterReport)
BEGIN_MESSAGE_MAP(CKorvixTaimexReport, CKorvixBatchRegisterReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvixTaimexReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetEnableBatchRegister(TRUE);
  SetDefaultColumns(KorvixReportColumns::eTaimex);
  return 0;
}

IMPLEMENT_DYNAMIC(CKorvixTFSReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixTFSReport, CKorvixQuotaReport)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CKorvixTFSReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  SetDefaultColumns(KorvixReportColumns::eTFS);
  return 0;
}
