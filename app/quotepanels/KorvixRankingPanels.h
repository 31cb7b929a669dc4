// The ranking panels: 1_9_3 to 1_9_8 and 2_1_n on the Taiwan ranking kind, 2_2_n on the Hong
// Kong kind, 2_3_n (Shanghai) and 2_4_n (Shenzhen) on the Shanghai/Shenzhen kind; each only
// fixes its rank type and title or market. UI thread, as its kind.
#pragma once

#include "CKorvixHKRankPanel.h"
#include "CKorvixRankPanel.h"
#include "CKorvixSHRankPanel.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_RANKING_PANELS(X) \
  X(CKorvix_1_9_3_Panel, CKorvixRankPanel, MakePanelId(1, 9, 3), SetRankType(1, " 漲停報價 ")) \
  X(CKorvix_1_9_4_Panel, CKorvixRankPanel, MakePanelId(1, 9, 4), SetRankType(2, " 跌停報價 ")) \
  X(Korvix_1_9_5_Panel, CKorvixRankPanel, MakePanelId(1, 9, 5), SetRankType(40, " 盤後定價交易 ")) \
  X(CKorvix_1_9_6_Panel, CKorvixRankPanel, MakePanelId(1, 9, 6), SetRankType(37, " 延收後交易行情 ")) \
  X(CKorvix_1_9_7_Panel, CKorvixRankPanel, MakePanelId(1, 9, 7), SetRankType(38, " 盤中暫停交易 ")) \
  X(CKorvix_1_9_8_Panel, CKorvixRankPanel, MakePanelId(1, 9, 8), SetRankType(43, " 延開交易行情 ")) \
  X(CKorvix_2_1_1_Panel, CKorvixRankPanel, MakePanelId(2, 1, 1), SetRankType(3, "")) \
  X(CKorvix_2_1_2_Panel, CKorvixRankPanel, MakePanelId(2, 1, 2), SetRankType(4, "")) \
  X(CKorvix_2_1_3_Panel, CKorvixRankPanel, MakePanelId(2, 1, 3), SetRankType(6, "")) \
  X(CKorvix_2_1_4_Panel, CKorvixRankPanel, MakePanelId(2, 1, 4), SetRankType(7, "")) \
  X(CKorvix_2_1_5_Panel, CKorvixRankPanel, MakePanelId(2, 1, 5), SetRankType(22, "")) \
  X(CKorvix_2_1_6_Panel, CKorvixRankPanel, MakePanelId(2, 1, 6), SetRankType(23, "")) \
  X(CKorvix_2_1_7_Panel, CKorvixRankPanel, MakePanelId(2, 1, 7), SetRankType(5, "")) \
  X(CKorvix_2_1_8_Panel, CKorvixRankPanel, MakePanelId(2, 1, 8), SetRankType(8, "")) \
  X(Korvix_2_1_9_Panel, CKorvixRankPanel, MakePanelId(2, 1, 9), SetRankType(9, "")) \
  X(CKorvix_2_1_10_Panel, CKorvixRankPanel, MakePanelId(2, 1, 10), SetRankType(10, "")) \
  X(CKorvix_2_1_11_Panel, CKorvixRankPanel, MakePanelId(2, 1, 11), SetRankType(12, "")) \
  X(CKorvix_2_1_12_Panel, CKorvixRankPanel, MakePanelId(2, 1, 12), SetRankType(13, "")) \
  X(CKorvix_2_1_13_Panel, CKorvixRankPanel, MakePanelId(2, 1, 13), SetRankType(14, "")) \
  X(CKorvix_2_1_14_Panel, CKorvixRankPanel, MakePanelId(2, 1, 14), SetRankType(15, "")) \
  X(CKorvix_2_1_15_Panel, CKorvixRankPanel, MakePanelId(2, 1, 15), SetRankType(16, "")) \
  X(CKorvix_2_1_16_Panel, CKorvixRankPanel, MakePanelId(2, 1, 16), SetRankType(17, "")) \
  X(CKorvix_2_1_17_Panel, CKorvixRankPanel, MakePanelId(2, 1, 17), SetRankType(18, "")) \
  X(Korvix_2_1_18_Panel, CKorvixRankPanel, MakePanelId(2, 1, 18), SetRankType(19, "")) \
  X(Korvix_2_1_19_Panel, CKorvixRankPanel, MakePanelId(2, 1, 19), SetRankType(20, "")) \
  X(Korvix_2_1_20_Panel, CKorvixRankPanel, MakePanelId(2, 1, 20), SetRankType(21, "")) \
  X(Korvix_2_1_21_Panel, CKorvixRankPanel, MakePanelId(2, 1, 21), SetRankType(24, "")) \
  X(Korvix_2_1_22_Panel, CKorvixRankPanel, MakePanelId(2, 1, 22), SetRankType(25, "")) \
  X(Korvix_2_1_23_Panel, CKorvixRankPanel, MakePanelId(2, 1, 23), SetRankType(26, "")) \
  X(Korvix_2_1_24_Panel, CKorvixRankPanel, MakePanelId(2, 1, 24), SetRankType(27, "")) \
  X(Korvix_2_1_25_Panel, CKorvixRankPanel, MakePanelId(2, 1, 25), SetRankType(28, "")) \
  X(Korvix_2_1_26_Panel, CKorvixRankPanel, MakePanelId(2, 1, 26), SetRankType(29, "")) \
  X(Korvix_2_1_27_Panel, CKorvixRankPanel, MakePanelId(2, 1, 27), SetRankType(30, "")) \
  X(Korvix_2_1_28_Panel, CKorvixRankPanel, MakePanelId(2, 1, 28), SetRankType(31, "")) \
  X(Korvix_2_1_29_Panel, CKorvixRankPanel, MakePanelId(2, 1, 29), SetRankType(35, "")) \
  X(Korvix_2_1_30_Panel, CKorvixRankPanel, MakePanelId(2, 1, 30), SetRankType(36, "")) \
  X(Korvix_2_1_31_Panel, CKorvixRankPanel, MakePanelId(2, 1, 31), SetRankType(39, "")) \
  X(Korvix_2_1_32_Panel, CKorvixRankPanel, MakePanelId(2, 1, 32), SetRankType(44, "")) \
  X(CKorvix_2_2_1_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 1), SetRankType(3, "")) \
  X(CKorvix_2_2_2_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 2), SetRankType(4, "")) \
  X(CKorvix_2_2_3_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 3), SetRankType(6, "")) \
  X(CKorvix_2_2_4_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 4), SetRankType(7, "")) \
  X(CKorvix_2_2_5_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 5), SetRankType(22, "")) \
  X(CKorvix_2_2_6_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 6), SetRankType(23, "")) \
  X(CKorvix_2_2_7_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 7), SetRankType(5, "")) \
  X(CKorvix_2_2_8_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 8), SetRankType(8, "")) \
  X(CKorvix_2_2_9_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 9), SetRankType(20, "")) \
  X(CKorvix_2_2_10_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 10), SetRankType(21, "")) \
  X(CKorvix_2_2_11_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 11), SetRankType(24, "")) \
  X(CKorvix_2_2_12_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 12), SetRankType(25, "")) \
  X(CKorvix_2_2_13_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 13), SetRankType(33, "")) \
  X(CKorvix_2_2_14_Panel, CKorvixHKRankPanel, MakePanelId(2, 2, 14), SetRankType(34, "")) \
  X(CKorvix_2_3_1_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 1), SetRankType(3, 6)) \
  X(CKorvix_2_3_2_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 2), SetRankType(4, 6)) \
  X(CKorvix_2_3_3_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 3), SetRankType(6, 6)) \
  X(CKorvix_2_3_4_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 4), SetRankType(7, 6)) \
  X(CKorvix_2_3_5_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 5), SetRankType(22, 6)) \
  X(CKorvix_2_3_6_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 6), SetRankType(23, 6)) \
  X(CKorvix_2_3_7_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 7), SetRankType(5, 6)) \
  X(CKorvix_2_3_8_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 8), SetRankType(8, 6)) \
  X(CKorvix_2_3_9_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 9), SetRankType(20, 6)) \
  X(CKorvix_2_3_10_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 10), SetRankType(21, 6)) \
  X(CKorvix_2_3_11_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 11), SetRankType(24, 6)) \
  X(CKorvix_2_3_12_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 12), SetRankType(25, 6)) \
  X(CKorvix_2_3_13_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 13), SetRankType(26, 6)) \
  X(CKorvix_2_3_14_Panel, CKorvixSHRankPanel, MakePanelId(2, 3, 14), SetRankType(27, 6)) \
  X(CKorvix_2_4_1_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 1), SetRankType(3, 7)) \
  X(CKorvix_2_4_2_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 2), SetRankType(4, 7)) \
  X(CKorvix_2_4_3_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 3), SetRankType(6, 7)) \
  X(CKorvix_2_4_4_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 4), SetRankType(7, 7)) \
  X(CKorvix_2_4_5_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 5), SetRankType(22, 7)) \
  X(CKorvix_2_4_6_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 6), SetRankType(23, 7)) \
  X(CKorvix_2_4_7_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 7), SetRankType(5, 7)) \
  X(CKorvix_2_4_8_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 8), SetRankType(8, 7)) \
  X(CKorvix_2_4_9_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 9), SetRankType(20, 7)) \
  X(CKorvix_2_4_10_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 10), SetRankType(21, 7)) \
  X(CKorvix_2_4_11_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 11), SetRankType(24, 7)) \
  X(CKorvix_2_4_12_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 12), SetRankType(25, 7)) \
  X(CKorvix_2_4_13_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 13), SetRankType(26, 7)) \
  X(CKorvix_2_4_14_Panel, CKorvixSHRankPanel, MakePanelId(2, 4, 14), SetRankType(27, 7))

KORVIX_RANKING_PANELS(KORVIX_NUMBERED_PANEL)
