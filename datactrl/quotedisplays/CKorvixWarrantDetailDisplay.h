// CKorvixWarrantDetailDisplay: the small composites' warrant information table, the warrant terms
// table with value columns of 40 percent; it repaints as soon as it is subscribed and notes the
// target's volatility request in the panel log. UI thread; a child of its composite.
#pragma once

#include "CWarrantTermsTable.h"

class CKorvixWarrantDetailDisplay : public CWarrantTermsTable {
  DECLARE_DYNCREATE(CKorvixWarrantDetailDisplay)
 public:
  CKorvixWarrantDetailDisplay();
};
