#include "CKorvixWarrantDetailDisplay.h"

IMPLEMENT_DYNCREATE(CKorvixWarrantDetailDisplay, CWarrantTermsTable)

CKorvixWarrantDetailDisplay::CKorvixWarrantDetailDisplay()
    : CWarrantTermsTable(SSetup{"KorvixWarrantDetailDisplay", 40, true, true}) {}
