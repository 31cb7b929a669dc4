#include "CKorvixMarWarrantData.h"

IMPLEMENT_DYNCREATE(CKorvixMarWarrantData, CWarrantTermsTable)

CKorvixMarWarrantData::CKorvixMarWarrantData()
    : CWarrantTermsTable(SSetup{"KorvixMarWarrantData", 30, false, false}) {}
