// CKorvixMarWarrantData: the tendency composite's warrant tab, the warrant terms table with wide
// labels and value columns of 30 percent; the new texts appear at the next paint. UI thread; a
// child of the composite.
#pragma once

#include "CWarrantTermsTable.h"

class CKorvixMarWarrantData : public CWarrantTermsTable {
  DECLARE_DYNCREATE(CKorvixMarWarrantData)
 public:
  CKorvixMarWarrantData();
};
