// The ranking panels: 1_9_3 to 1_9_8 and 2_1_n on the Taiwan ranking kind, 2_2_n on the Hong
// Kong kind, 2_3_n (Shanghai) and 2_4_n (Shenzhen) on the Shanghai/Shenzhen kind; each only
// fixes its rank type and title or market. UI thread, as its kind.
#pragma once

#include "CKorvixHKRankPanel.h"
#include "CKorvixRankPanel.h"
#include "CKorvixSHRankPanel.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_RANKING_PANELS(X) \
  X(CKorvix_1_9_3_Panel, CKorvixRankPanel, 0x30901, SetRankType(1, " 漲停報價 ")) \
  X(CKorvix_1_9_4_Panel, CKorvixRankPanel, 0x40901, SetRankType(2, " 跌停報價 ")) \
  X(Korvix_1_9_5_Panel, CKorvixRankPanel, 0x50901, SetRankType(40, " 盤後定價交易 ")) \
  X(CKorvix_1_9_6_Panel, CKorvixRankPanel, 0x60901, SetRankType(37, " 延收後交易行情 ")) \
  X(CKorvix_1_9_7_Panel, CKorvixRankPanel, 0x70901, SetRankType(38, " 盤中暫停交易 ")) \
  X(CKorvix_1_9_8_Panel, CKorvixRankPanel, 0x80901, SetRankType(43, " 延開交易行情 ")) \
  X(CKorvix_2_1_1_Panel, CKorvixRankPanel, 0x10102, SetRankType(3, "")) \
  X(CKorvix_2_1_2_Panel, CKorvixRankPanel, 0x20102, SetRankType(4, "")) \
  X(CKorvix_2_1_3_Panel, CKorvixRankPanel, 0x30102, SetRankType(6, "")) \
  X(CKorvix_2_1_4_Panel, CKorvixRankPanel, 0x40102, SetRankType(7, "")) \
  X(CKorvix_2_1_5_Panel, CKorvixRankPanel, 0x50102, SetRankType(22, "")) \
  X(CKorvix_2_1_6_Panel, CKorvixRankPanel, 0x60102, SetRankType(23, "")) \
  X(CKorvix_2_1_7_Panel, CKorvixRankPanel, 0x70102, SetRankType(5, "")) \
  X(CKorvix_2_1_8_Panel, CKorvixRankPanel, 0x80102, SetRankType(8, "")) \
  X(Korvix_2_1_9_Panel, CKorvixRankPanel, 0x90102, SetRankType(9, "")) \
  X(CKorvix_2_1_10_Panel, CKorvixRankPanel, 0xA0102, SetRankType(10, "")) \
  X(CKorvix_2_1_11_Panel, CKorvixRankPanel, 0xB0102, SetRankType(12, "")) \
  X(CKorvix_2_1_12_Panel, CKorvixRankPanel, 0xC0102, SetRankType(13, "")) \
  X(CKorvix_2_1_13_Panel, CKorvixRankPanel, 0xD0102, SetRankType(14, "")) \
  X(CKorvix_2_1_14_Panel, CKorvixRankPanel, 0xE0102, SetRankType(15, "")) \
  X(CKorvix_2_1_15_Panel, CKorvixRankPanel, 0xF0102, SetRankType(16, "")) \
  X(CKorvix_2_1_16_Panel, CKorvixRankPanel, 0x100102, SetRankType(17, "")) \
  X(CKorvix_2_1_17_Panel, CKorvixRankPanel, 0x110102, SetRankType(18, "")) \
  X(Korvix_2_1_18_Panel, CKorvixRankPanel, 0x120102, SetRankType(19, "")) \
  X(Korvix_2_1_19_Panel, CKorvixRankPanel, 0x130102, SetRankType(20, "")) \
  X(Korvix_2_1_20_Panel, CKorvixRankPanel, 0x140102, SetRankType(21, "")) \
  X(Korvix_2_1_21_Panel, CKorvixRankPanel, 0x150102, SetRankType(24, "")) \
  X(Korvix_2_1_22_Panel, CKorvixRankPanel, 0x160102, SetRankType(25, "")) \
  X(Korvix_2_1_23_Panel, CKorvixRankPanel, 0x170102, SetRankType(26, "")) \
  X(Korvix_2_1_24_Panel, CKorvixRankPanel, 0x180102, SetRankType(27, "")) \
  X(Korvix_2_1_25_Panel, CKorvixRankPanel, 0x190102, SetRankType(28, "")) \
  X(Korvix_2_1_26_Panel, CKorvixRankPanel, 0x1A0102, SetRankType(29, "")) \
  X(Korvix_2_1_27_Panel, CKorvixRankPanel, 0x1B0102, SetRankType(30, "")) \
  X(Korvix_2_1_28_Panel, CKorvixRankPanel, 0x1C0102, SetRankType(31, "")) \
  X(Korvix_2_1_29_Panel, CKorvixRankPanel, 0x1D0102, SetRankType(35, "")) \
  X(Korvix_2_1_30_Panel, CKorvixRankPanel, 0x1E0102, SetRankType(36, "")) \
  X(Korvix_2_1_31_Panel, CKorvixRankPanel, 0x1F0102, SetRankType(39, "")) \
  X(Korvix_2_1_32_Panel, CKorvixRankPanel, 0x200102, SetRankType(44, "")) \
  X(CKorvix_2_2_1_Panel, CKorvixHKRankPanel, 0x10202, SetRankType(3, "")) \
  X(CKorvix_2_2_2_Panel, CKorvixHKRankPanel, 0x20202, SetRankType(4, "")) \
  X(CKorvix_2_2_3_Panel, CKorvixHKRankPanel, 0x30202, SetRankType(6, "")) \
  X(CKorvix_2_2_4_Panel, CKorvixHKRankPanel, 0x40202, SetRankType(7, "")) \
  X(CKorvix_2_2_5_Panel, CKorvixHKRankPanel, 0x50202, SetRankType(22, "")) \
  X(CKorvix_2_2_6_Panel, CKorvixHKRankPanel, 0x60202, SetRankType(23, "")) \
  X(CKorvix_2_2_7_Panel, CKorvixHKRankPanel, 0x70202, SetRankType(5, "")) \
  X(CKorvix_2_2_8_Panel, CKorvixHKRankPanel, 0x80202, SetRankType(8, "")) \
  X(CKorvix_2_2_9_Panel, CKorvixHKRankPanel, 0x90202, SetRankType(20, "")) \
  X(CKorvix_2_2_10_Panel, CKorvixHKRankPanel, 0xA0202, SetRankType(21, "")) \
  X(CKorvix_2_2_11_Panel, CKorvixHKRankPanel, 0xB0202, SetRankType(24, "")) \
  X(CKorvix_2_2_12_Panel, CKorvixHKRankPanel, 0xC0202, SetRankType(25, "")) \
  X(CKorvix_2_2_13_Panel, CKorvixHKRankPanel, 0xD0202, SetRankType(33, "")) \
  X(CKorvix_2_2_14_Panel, CKorvixHKRankPanel, 0xE0202, SetRankType(34, "")) \
  X(CKorvix_2_3_1_Panel, CKorvixSHRankPanel, 0x10302, SetRankType(3, 6)) \
  X(CKorvix_2_3_2_Panel, CKorvixSHRankPanel, 0x20302, SetRankType(4, 6)) \
  X(CKorvix_2_3_3_Panel, CKorvixSHRankPanel, 0x30302, SetRankType(6, 6)) \
  X(CKorvix_2_3_4_Panel, CKorvixSHRankPanel, 0x40302, SetRankType(7, 6)) \
  X(CKorvix_2_3_5_Panel, CKorvixSHRankPanel, 0x50302, SetRankType(22, 6)) \
  X(CKorvix_2_3_6_Panel, CKorvixSHRankPanel, 0x60302, SetRankType(23, 6)) \
  X(CKorvix_2_3_7_Panel, CKorvixSHRankPanel, 0x70302, SetRankType(5, 6)) \
  X(CKorvix_2_3_8_Panel, CKorvixSHRankPanel, 0x80302, SetRankType(8, 6)) \
  X(CKorvix_2_3_9_Panel, CKorvixSHRankPanel, 0x90302, SetRankType(20, 6)) \
  X(CKorvix_2_3_10_Panel, CKorvixSHRankPanel, 0xA0302, SetRankType(21, 6)) \
  X(CKorvix_2_3_11_Panel, CKorvixSHRankPanel, 0xB0302, SetRankType(24, 6)) \
  X(CKorvix_2_3_12_Panel, CKorvixSHRankPanel, 0xC0302, SetRankType(25, 6)) \
  X(CKorvix_2_3_13_Panel, CKorvixSHRankPanel, 0xD0302, SetRankType(26, 6)) \
  X(CKorvix_2_3_14_Panel, CKorvixSHRankPanel, 0xE0302, SetRankType(27, 6)) \
  X(CKorvix_2_4_1_Panel, CKorvixSHRankPanel, 0x10402, SetRankType(3, 7)) \
  X(CKorvix_2_4_2_Panel, CKorvixSHRankPanel, 0x20402, SetRankType(4, 7)) \
  X(CKorvix_2_4_3_Panel, CKorvixSHRankPanel, 0x30402, SetRankType(6, 7)) \
  X(CKorvix_2_4_4_Panel, CKorvixSHRankPanel, 0x40402, SetRankType(7, 7)) \
  X(CKorvix_2_4_5_Panel, CKorvixSHRankPanel, 0x50402, SetRankType(22, 7)) \
  X(CKorvix_2_4_6_Panel, CKorvixSHRankPanel, 0x60402, SetRankType(23, 7)) \
  X(CKorvix_2_4_7_Panel, CKorvixSHRankPanel, 0x70402, SetRankType(5, 7)) \
  X(CKorvix_2_4_8_Panel, CKorvixSHRankPanel, 0x80402, SetRankType(8, 7)) \
  X(CKorvix_2_4_9_Panel, CKorvixSHRankPanel, 0x90402, SetRankType(20, 7)) \
  X(CKorvix_2_4_10_Panel, CKorvixSHRankPanel, 0xA0402, SetRankType(21, 7)) \
  X(CKorvix_2_4_11_Panel, CKorvixSHRankPanel, 0xB0402, SetRankType(24, 7)) \
  X(CKorvix_2_4_12_Panel, CKorvixSHRankPanel, 0xC0402, SetRankType(25, 7)) \
  X(CKorvix_2_4_13_Panel, CKorvixSHRankPanel, 0xD0402, SetRankType(26, 7)) \
  X(CKorvix_2_4_14_Panel, CKorvixSHRankPanel, 0xE0402, SetRankType(27, 7))

KORVIX_RANKING_PANELS(KORVIX_NUMBERED_PANEL)
