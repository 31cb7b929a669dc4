// The sector quote panels of the listed (1_1_n) and OTC (1_2_n) markets on the quotation kind
// (each takes its sector code from its catalogue row and its market from its menu group) and the
// intraday odd-lot panels 1_1_99 and 1_2_99 on the odd-lot kind. UI thread, as their kinds.
#pragma once

#include "CKorvixQuotationPanel.h"
#include "CKorvixQuotationPanelEx.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_SECTOR_QUOTE_PANELS(X) \
  X(CKorvix_1_1_1_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 1)) \
  X(CKorvix_1_1_2_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 2)) \
  X(CKorvix_1_1_3_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 3)) \
  X(CKorvix_1_1_4_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 4)) \
  X(CKorvix_1_1_5_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 5)) \
  X(CKorvix_1_1_6_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 6)) \
  X(CKorvix_1_1_7_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 7)) \
  X(CKorvix_1_1_8_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 8)) \
  X(CKorvix_1_1_9_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 9)) \
  X(CKorvix_1_1_10_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 10)) \
  X(CKorvix_1_1_11_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 11)) \
  X(CKorvix_1_1_12_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 12)) \
  X(CKorvix_1_1_13_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 13)) \
  X(CKorvix_1_1_14_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 14)) \
  X(CKorvix_1_1_15_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 15)) \
  X(CKorvix_1_1_16_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 16)) \
  X(CKorvix_1_1_17_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 17)) \
  X(CKorvix_1_1_18_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 18)) \
  X(CKorvix_1_1_19_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 19)) \
  X(CKorvix_1_1_20_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 20)) \
  X(CKorvix_1_1_21_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 21)) \
  X(CKorvix_1_1_22_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 22)) \
  X(CKorvix_1_1_23_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 23)) \
  X(CKorvix_1_1_24_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 24)) \
  X(CKorvix_1_1_25_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 25)) \
  X(CKorvix_1_1_26_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 26)) \
  X(CKorvix_1_1_27_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 27)) \
  X(CKorvix_1_1_28_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 28)) \
  X(CKorvix_1_1_29_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 29)) \
  X(CKorvix_1_1_30_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 30)) \
  X(CKorvix_1_1_31_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 31)) \
  X(CKorvix_1_1_32_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 32)) \
  X(CKorvix_1_1_33_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 33)) \
  X(CKorvix_1_1_34_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 34)) \
  X(CKorvix_1_1_35_Panel, CKorvixQuotationPanel, MakePanelId(1, 1, 35)) \
  X(CKorvix_1_2_1_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 1)) \
  X(CKorvix_1_2_2_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 2)) \
  X(CKorvix_1_2_3_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 3)) \
  X(CKorvix_1_2_4_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 4)) \
  X(CKorvix_1_2_5_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 5)) \
  X(CKorvix_1_2_6_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 6)) \
  X(CKorvix_1_2_7_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 7)) \
  X(CKorvix_1_2_8_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 8)) \
  X(CKorvix_1_2_9_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 9)) \
  X(CKorvix_1_2_10_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 10)) \
  X(CKorvix_1_2_11_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 11)) \
  X(CKorvix_1_2_12_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 12)) \
  X(CKorvix_1_2_13_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 13)) \
  X(CKorvix_1_2_14_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 14)) \
  X(CKorvix_1_2_15_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 15)) \
  X(CKorvix_1_2_16_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 16)) \
  X(CKorvix_1_2_17_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 17)) \
  X(CKorvix_1_2_18_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 18)) \
  X(CKorvix_1_2_19_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 19)) \
  X(CKorvix_1_2_20_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 20)) \
  X(CKorvix_1_2_21_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 21)) \
  X(CKorvix_1_2_22_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 22)) \
  X(CKorvix_1_2_23_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 23)) \
  X(CKorvix_1_2_24_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 24)) \
  X(CKorvix_1_2_25_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 25)) \
  X(CKorvix_1_2_26_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 26)) \
  X(CKorvix_1_2_27_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 27)) \
  X(CKorvix_1_2_28_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 28)) \
  X(CKorvix_1_2_29_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 29)) \
  X(CKorvix_1_2_30_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 30)) \
  X(CKorvix_1_2_31_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 31)) \
  X(CKorvix_1_2_32_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 32)) \
  X(CKorvix_1_2_33_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 33)) \
  X(CKorvix_1_2_34_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 34)) \
  X(CKorvix_1_2_35_Panel, CKorvixQuotationPanel, MakePanelId(1, 2, 35))

KORVIX_SECTOR_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)

#define KORVIX_ODD_LOT_QUOTE_PANELS(X)                                                        \
  X(CKorvix_1_1_99_Panel, CKorvixQuotationPanelEx, MakePanelId(1, 1, 99), SetUpOddLotMarket(8)) \
  X(CKorvix_1_2_99_Panel, CKorvixQuotationPanelEx, MakePanelId(1, 2, 99), SetUpOddLotMarket(9))

KORVIX_ODD_LOT_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)
