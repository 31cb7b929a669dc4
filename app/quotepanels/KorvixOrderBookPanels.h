// The order-book statistics panels: 8_1_1 to 8_1_15 on the market order statistics kind and
// 8_2_1 to 8_2_15 on the order chart kind; each only names its category (8_2_1 sets it on every
// restore of the pane state). UI thread, as its kind.
#pragma once

#include <cstddef>

#include "CKorvixEntrustChartPanel.h"
#include "CKorvixMarketEntrustPanel.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_ORDER_BOOK_REPORT_PANELS(X)                                   \
  X(CKorvix_8_1_1_Panel, CKorvixMarketEntrustPanel, 0x10108, SetReportType("", 1))   \
  X(CKorvix_8_1_2_Panel, CKorvixMarketEntrustPanel, 0x20108, SetReportType("", 2))   \
  X(CKorvix_8_1_3_Panel, CKorvixMarketEntrustPanel, 0x30108, SetReportType("", 3))   \
  X(CKorvix_8_1_4_Panel, CKorvixMarketEntrustPanel, 0x40108, SetReportType("", 4))   \
  X(CKorvix_8_1_5_Panel, CKorvixMarketEntrustPanel, 0x50108, SetReportType("", 5))   \
  X(CKorvix_8_1_6_Panel, CKorvixMarketEntrustPanel, 0x60108, SetReportType("", 6))   \
  X(CKorvix_8_1_7_Panel, CKorvixMarketEntrustPanel, 0x70108, SetReportType("", 7))   \
  X(CKorvix_8_1_8_Panel, CKorvixMarketEntrustPanel, 0x80108, SetReportType("", 8))   \
  X(CKorvix_8_1_9_Panel, CKorvixMarketEntrustPanel, 0x90108, SetReportType("", 9))   \
  X(CKorvix_8_1_10_Panel, CKorvixMarketEntrustPanel, 0xA0108, SetReportType("", 10)) \
  X(CKorvix_8_1_11_Panel, CKorvixMarketEntrustPanel, 0xB0108, SetReportType("", 11)) \
  X(CKorvix_8_1_12_Panel, CKorvixMarketEntrustPanel, 0xC0108, SetReportType("", 12)) \
  X(CKorvix_8_1_13_Panel, CKorvixMarketEntrustPanel, 0xD0108, SetReportType("", 13)) \
  X(CKorvix_8_1_14_Panel, CKorvixMarketEntrustPanel, 0xE0108, SetReportType("", 14)) \
  X(CKorvix_8_1_15_Panel, CKorvixMarketEntrustPanel, 0xF0108, SetReportType("", 15))

#define KORVIX_ORDER_BOOK_CHART_PANELS(X)                                         \
  X(CKorvix_8_2_1_Panel, CKorvixEntrustChartPanel, 0x10208, SetOwnCategory(1, true))    \
  X(CKorvix_8_2_2_Panel, CKorvixEntrustChartPanel, 0x20208, SetOwnCategory(2, false))   \
  X(CKorvix_8_2_3_Panel, CKorvixEntrustChartPanel, 0x30208, SetOwnCategory(3, false))   \
  X(CKorvix_8_2_4_Panel, CKorvixEntrustChartPanel, 0x40208, SetOwnCategory(4, false))   \
  X(CKorvix_8_2_5_Panel, CKorvixEntrustChartPanel, 0x50208, SetOwnCategory(5, false))   \
  X(CKorvix_8_2_6_Panel, CKorvixEntrustChartPanel, 0x60208, SetOwnCategory(6, false))   \
  X(CKorvix_8_2_7_Panel, CKorvixEntrustChartPanel, 0x70208, SetOwnCategory(7, false))   \
  X(CKorvix_8_2_8_Panel, CKorvixEntrustChartPanel, 0x80208, SetOwnCategory(8, false))   \
  X(CKorvix_8_2_9_Panel, CKorvixEntrustChartPanel, 0x90208, SetOwnCategory(9, false))   \
  X(CKorvix_8_2_10_Panel, CKorvixEntrustChartPanel, 0xA0208, SetOwnCategory(10, false)) \
  X(CKorvix_8_2_11_Panel, CKorvixEntrustChartPanel, 0xB0208, SetOwnCategory(11, false)) \
  X(CKorvix_8_2_12_Panel, CKorvixEntrustChartPanel, 0xC0208, SetOwnCategory(12, false)) \
  X(CKorvix_8_2_13_Panel, CKorvixEntrustChartPanel, 0xD0208, SetOwnCategory(13, false)) \
  X(CKorvix_8_2_14_Panel, CKorvixEntrustChartPanel, 0xE0208, SetOwnCategory(14, false)) \
  X(CKorvix_8_2_15_Panel, CKorvixEntrustChartPanel, 0xF0208, SetOwnCategory(15, false))

KORVIX_ORDER_BOOK_REPORT_PANELS(KORVIX_NUMBERED_PANEL)
KORVIX_ORDER_BOOK_CHART_PANELS(KORVIX_NUMBERED_PANEL)

struct CRuntimeClass;
// The thirty panel classes, for the program's tests.
CRuntimeClass* const* GetOrderBookPanelClasses(size_t& count);
