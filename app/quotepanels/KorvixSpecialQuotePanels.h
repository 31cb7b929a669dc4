// The special-stock panels of menu group 3_1 on the special quotation kind: each shows the
// related group of kind 3 whose symbol holds its group code, with the 3_1 panels as tabs. UI
// thread, as its kind.
#pragma once

#include "CKorvixSpecialQuotationPanel.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_SPECIAL_QUOTE_PANELS(X)                                                        \
  X(CKorvix_3_1_10_Panel, CKorvixSpecialQuotationPanel, MakePanelId(3, 1, 10), SetUpSpecialList("E015")) \
  X(CKorvix_3_1_11_Panel, CKorvixSpecialQuotationPanel, MakePanelId(3, 1, 11), SetUpSpecialList("E016"))

KORVIX_SPECIAL_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)
