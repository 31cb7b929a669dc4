// The order-book statistics panels: 8_1_1 to 8_1_15 on the market order statistics kind and
// 8_2_1 to 8_2_15 on the order chart kind; each only names its category (8_2_1 sets it on every
// restore of the pane state). UI thread, as its kind.
#pragma once

#include <cstddef>

#include "CKorvixEntrustChartPanel.h"
#include "CKorvixMarketEntrustPanel.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_ORDER_BOOK_REPORT_PANELS(X)                                   \
  X(CKorvix_8_1_1_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 1), SetReportType("", 1)) \
  X(CKorvix_8_1_2_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 2), SetReportType("", 2)) \
  X(CKorvix_8_1_3_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 3), SetReportType("", 3)) \
  X(CKorvix_8_1_4_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 4), SetReportType("", 4)) \
  X(CKorvix_8_1_5_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 5), SetReportType("", 5)) \
  X(CKorvix_8_1_6_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 6), SetReportType("", 6)) \
  X(CKorvix_8_1_7_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 7), SetReportType("", 7)) \
  X(CKorvix_8_1_8_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 8), SetReportType("", 8)) \
  X(CKorvix_8_1_9_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 9), SetReportType("", 9)) \
  X(CKorvix_8_1_10_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 10), SetReportType("", 10)) \
  X(CKorvix_8_1_11_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 11), SetReportType("", 11)) \
  X(CKorvix_8_1_12_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 12), SetReportType("", 12)) \
  X(CKorvix_8_1_13_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 13), SetReportType("", 13)) \
  X(CKorvix_8_1_14_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 14), SetReportType("", 14)) \
  X(CKorvix_8_1_15_Panel, CKorvixMarketEntrustPanel, MakePanelId(8, 1, 15), SetReportType("", 15))

#define KORVIX_ORDER_BOOK_CHART_PANELS(X)                                         \
  X(CKorvix_8_2_1_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 1), SetOwnCategory(1, true)) \
  X(CKorvix_8_2_2_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 2), SetOwnCategory(2, false)) \
  X(CKorvix_8_2_3_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 3), SetOwnCategory(3, false)) \
  X(CKorvix_8_2_4_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 4), SetOwnCategory(4, false)) \
  X(CKorvix_8_2_5_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 5), SetOwnCategory(5, false)) \
  X(CKorvix_8_2_6_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 6), SetOwnCategory(6, false)) \
  X(CKorvix_8_2_7_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 7), SetOwnCategory(7, false)) \
  X(CKorvix_8_2_8_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 8), SetOwnCategory(8, false)) \
  X(CKorvix_8_2_9_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 9), SetOwnCategory(9, false)) \
  X(CKorvix_8_2_10_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 10), SetOwnCategory(10, false)) \
  X(CKorvix_8_2_11_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 11), SetOwnCategory(11, false)) \
  X(CKorvix_8_2_12_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 12), SetOwnCategory(12, false)) \
  X(CKorvix_8_2_13_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 13), SetOwnCategory(13, false)) \
  X(CKorvix_8_2_14_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 14), SetOwnCategory(14, false)) \
  X(CKorvix_8_2_15_Panel, CKorvixEntrustChartPanel, MakePanelId(8, 2, 15), SetOwnCategory(15, false))

KORVIX_ORDER_BOOK_REPORT_PANELS(KORVIX_NUMBERED_PANEL)
KORVIX_ORDER_BOOK_CHART_PANELS(KORVIX_NUMBERED_PANEL)

struct CRuntimeClass;
// The thirty panel classes, for the program's tests.
CRuntimeClass* const* GetOrderBookPanelClasses(size_t& count);
