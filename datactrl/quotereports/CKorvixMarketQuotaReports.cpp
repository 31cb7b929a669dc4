#include "CKorvixFutureReport.h"
#include "CKorvixHKQuotaReport.h"
#include "CKorvixSHQuotaReport.h"
#include "CKorvixSZQuotaReport.h"
#include "CKorvixTFSReport.h"
#include "CKorvixTaimexReport.h"
#include "KorvixReportColumns.h"

// Each variant is its base with another row of the default-column table; `Setup` is what it does
// after the quote report's own creation, before its columns are set.
#define KORVIX_COLUMN_VARIANT_REPORT(Class, Base, Setup, Columns) \
  IMPLEMENT_DYNAMIC(Class, Base)                                  \
  BEGIN_MESSAGE_MAP(Class, Base)                                  \
  ON_WM_CREATE()                                                  \
  END_MESSAGE_MAP()                                               \
                                                                  \
  int Class::OnCreate(LPCREATESTRUCT create) {                    \
    if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;    \
    Setup;                                                        \
    SetDefaultColumns(KorvixReportColumns::Columns);              \
    return 0;                                                     \
  }

KORVIX_COLUMN_VARIANT_REPORT(CKorvixFutureReport, CKorvixQuotaReport, , eFutures)
KORVIX_COLUMN_VARIANT_REPORT(CKorvixHKQuotaReport, CKorvixBatchRegisterReport, SetEnableBatchRegister(FALSE), eHongKong)
KORVIX_COLUMN_VARIANT_REPORT(CKorvixSHQuotaReport, CKorvixQuotaReport, , eShanghai)
KORVIX_COLUMN_VARIANT_REPORT(CKorvixSZQuotaReport, CKorvixQuotaReport, , eShenzhen)
KORVIX_COLUMN_VARIANT_REPORT(CKorvixTaimexReport, CKorvixBatchRegisterReport, SetEnableBatchRegister(TRUE), eTaimex)
KORVIX_COLUMN_VARIANT_REPORT(CKorvixTFSReport, CKorvixQuotaReport, , eTFS)
#undef KORVIX_COLUMN_VARIANT_REPORT
