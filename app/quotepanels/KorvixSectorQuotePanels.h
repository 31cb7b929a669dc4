// The sector quote panels of the listed (1_1_n) and OTC (1_2_n) markets on the quotation kind
// (each takes its sector code from its catalogue row and its market from its menu group) and the
// intraday odd-lot panels 1_1_99 and 1_2_99 on the odd-lot kind. UI thread, as their kinds.
#pragma once

#include "CKorvixQuotationPanel.h"
#include "CKorvixQuotationPanelEx.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_SECTOR_QUOTE_PANELS(X) \
  X(CKorvix_1_1_1_Panel, CKorvixQuotationPanel, 0x10101) \
  X(CKorvix_1_1_2_Panel, CKorvixQuotationPanel, 0x20101) \
  X(CKorvix_1_1_3_Panel, CKorvixQuotationPanel, 0x30101) \
  X(CKorvix_1_1_4_Panel, CKorvixQuotationPanel, 0x40101) \
  X(CKorvix_1_1_5_Panel, CKorvixQuotationPanel, 0x50101) \
  X(CKorvix_1_1_6_Panel, CKorvixQuotationPanel, 0x60101) \
  X(CKorvix_1_1_7_Panel, CKorvixQuotationPanel, 0x70101) \
  X(CKorvix_1_1_8_Panel, CKorvixQuotationPanel, 0x80101) \
  X(CKorvix_1_1_9_Panel, CKorvixQuotationPanel, 0x90101) \
  X(CKorvix_1_1_10_Panel, CKorvixQuotationPanel, 0xA0101) \
  X(CKorvix_1_1_11_Panel, CKorvixQuotationPanel, 0xB0101) \
  X(CKorvix_1_1_12_Panel, CKorvixQuotationPanel, 0xC0101) \
  X(CKorvix_1_1_13_Panel, CKorvixQuotationPanel, 0xD0101) \
  X(CKorvix_1_1_14_Panel, CKorvixQuotationPanel, 0xE0101) \
  X(CKorvix_1_1_15_Panel, CKorvixQuotationPanel, 0xF0101) \
  X(CKorvix_1_1_16_Panel, CKorvixQuotationPanel, 0x100101) \
  X(CKorvix_1_1_17_Panel, CKorvixQuotationPanel, 0x110101) \
  X(CKorvix_1_1_18_Panel, CKorvixQuotationPanel, 0x120101) \
  X(CKorvix_1_1_19_Panel, CKorvixQuotationPanel, 0x130101) \
  X(CKorvix_1_1_20_Panel, CKorvixQuotationPanel, 0x140101) \
  X(CKorvix_1_1_21_Panel, CKorvixQuotationPanel, 0x150101) \
  X(CKorvix_1_1_22_Panel, CKorvixQuotationPanel, 0x160101) \
  X(CKorvix_1_1_23_Panel, CKorvixQuotationPanel, 0x170101) \
  X(CKorvix_1_1_24_Panel, CKorvixQuotationPanel, 0x180101) \
  X(CKorvix_1_1_25_Panel, CKorvixQuotationPanel, 0x190101) \
  X(CKorvix_1_1_26_Panel, CKorvixQuotationPanel, 0x1A0101) \
  X(CKorvix_1_1_27_Panel, CKorvixQuotationPanel, 0x1B0101) \
  X(CKorvix_1_1_28_Panel, CKorvixQuotationPanel, 0x1C0101) \
  X(CKorvix_1_1_29_Panel, CKorvixQuotationPanel, 0x1D0101) \
  X(CKorvix_1_1_30_Panel, CKorvixQuotationPanel, 0x1E0101) \
  X(CKorvix_1_1_31_Panel, CKorvixQuotationPanel, 0x1F0101) \
  X(CKorvix_1_1_32_Panel, CKorvixQuotationPanel, 0x200101) \
  X(CKorvix_1_1_33_Panel, CKorvixQuotationPanel, 0x210101) \
  X(CKorvix_1_1_34_Panel, CKorvixQuotationPanel, 0x220101) \
  X(CKorvix_1_1_35_Panel, CKorvixQuotationPanel, 0x230101) \
  X(CKorvix_1_2_1_Panel, CKorvixQuotationPanel, 0x10201) \
  X(CKorvix_1_2_2_Panel, CKorvixQuotationPanel, 0x20201) \
  X(CKorvix_1_2_3_Panel, CKorvixQuotationPanel, 0x30201) \
  X(CKorvix_1_2_4_Panel, CKorvixQuotationPanel, 0x40201) \
  X(CKorvix_1_2_5_Panel, CKorvixQuotationPanel, 0x50201) \
  X(CKorvix_1_2_6_Panel, CKorvixQuotationPanel, 0x60201) \
  X(CKorvix_1_2_7_Panel, CKorvixQuotationPanel, 0x70201) \
  X(CKorvix_1_2_8_Panel, CKorvixQuotationPanel, 0x80201) \
  X(CKorvix_1_2_9_Panel, CKorvixQuotationPanel, 0x90201) \
  X(CKorvix_1_2_10_Panel, CKorvixQuotationPanel, 0xA0201) \
  X(CKorvix_1_2_11_Panel, CKorvixQuotationPanel, 0xB0201) \
  X(CKorvix_1_2_12_Panel, CKorvixQuotationPanel, 0xC0201) \
  X(CKorvix_1_2_13_Panel, CKorvixQuotationPanel, 0xD0201) \
  X(CKorvix_1_2_14_Panel, CKorvixQuotationPanel, 0xE0201) \
  X(CKorvix_1_2_15_Panel, CKorvixQuotationPanel, 0xF0201) \
  X(CKorvix_1_2_16_Panel, CKorvixQuotationPanel, 0x100201) \
  X(CKorvix_1_2_17_Panel, CKorvixQuotationPanel, 0x110201) \
  X(CKorvix_1_2_18_Panel, CKorvixQuotationPanel, 0x120201) \
  X(CKorvix_1_2_19_Panel, CKorvixQuotationPanel, 0x130201) \
  X(CKorvix_1_2_20_Panel, CKorvixQuotationPanel, 0x140201) \
  X(CKorvix_1_2_21_Panel, CKorvixQuotationPanel, 0x150201) \
  X(CKorvix_1_2_22_Panel, CKorvixQuotationPanel, 0x160201) \
  X(CKorvix_1_2_23_Panel, CKorvixQuotationPanel, 0x170201) \
  X(CKorvix_1_2_24_Panel, CKorvixQuotationPanel, 0x180201) \
  X(CKorvix_1_2_25_Panel, CKorvixQuotationPanel, 0x190201) \
  X(CKorvix_1_2_26_Panel, CKorvixQuotationPanel, 0x1A0201) \
  X(CKorvix_1_2_27_Panel, CKorvixQuotationPanel, 0x1B0201) \
  X(CKorvix_1_2_28_Panel, CKorvixQuotationPanel, 0x1C0201) \
  X(CKorvix_1_2_29_Panel, CKorvixQuotationPanel, 0x1D0201) \
  X(CKorvix_1_2_30_Panel, CKorvixQuotationPanel, 0x1E0201) \
  X(CKorvix_1_2_31_Panel, CKorvixQuotationPanel, 0x1F0201) \
  X(CKorvix_1_2_32_Panel, CKorvixQuotationPanel, 0x200201) \
  X(CKorvix_1_2_33_Panel, CKorvixQuotationPanel, 0x210201) \
  X(CKorvix_1_2_34_Panel, CKorvixQuotationPanel, 0x220201) \
  X(CKorvix_1_2_35_Panel, CKorvixQuotationPanel, 0x230201)

KORVIX_SECTOR_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)

#define KORVIX_ODD_LOT_QUOTE_PANELS(X)                                                        \
  X(CKorvix_1_1_99_Panel, CKorvixQuotationPanelEx, 0x630101, SetUpOddLotMarket(8)) \
  X(CKorvix_1_2_99_Panel, CKorvixQuotationPanelEx, 0x630201, SetUpOddLotMarket(9))

KORVIX_ODD_LOT_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)
