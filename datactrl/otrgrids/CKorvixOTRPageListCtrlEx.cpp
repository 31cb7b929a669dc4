#include "CKorvixOTRPageListCtrlEx.h"

namespace {

const SOTRPagingStyle kPagedExStyle{false, true, true, true, false};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRPageListCtrlEx, CKorvixOTRListCtrlEx)

CKorvixOTRPageListCtrlEx::CKorvixOTRPageListCtrlEx() : CKorvixOTRPagedGrid(kPagedExStyle) {}

double CKorvixOTRPageListCtrlEx::GetStockQTY(int, int) { return 0; }
