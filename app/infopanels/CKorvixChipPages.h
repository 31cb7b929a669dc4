// The seven numbered market-information pages that host the chip reports, each a row of the page
// table on the chip panel: its panel number, report, heading and saved-state defaults. The frame
// makes them by class name from the catalogue. UI thread; each deletes itself when its window ends.
#pragma once

#include "CKorvixChipPanel.h"

#define KORVIX_CHIP_PAGE(name)   \
  class name : public CKorvixChipPanel { \
    DECLARE_DYNCREATE(name)      \
   public:                       \
    name();                      \
  };

KORVIX_CHIP_PAGE(CKorvix_9_1_6_Panel)
KORVIX_CHIP_PAGE(CKorvix_9_1_7_Panel)
KORVIX_CHIP_PAGE(CKorvix_9_1_8_Panel)
KORVIX_CHIP_PAGE(CKorvix_9_1_9_Panel)
KORVIX_CHIP_PAGE(CKorvix_9_1_10_Panel)
KORVIX_CHIP_PAGE(CKorvix_9_1_11_Panel)
KORVIX_CHIP_PAGE(CKorvix_9_1_12_Panel)

#undef KORVIX_CHIP_PAGE
