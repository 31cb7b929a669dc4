// The option quote panels on the option quote kind: 6_2_1 index options, 6_2_2 stock options,
// 6_4_1 after-hours index options, each choosing its market and info bar once the kind is
// created, and 6_2_3, the arbitrage analysis, with its own columns and headings. UI thread, as
// their kind.
#pragma once

#include "CKorvixOptionPanel.h"
#include "KorvixNumberedPanel.h"

// 6_2_3's report: seven fields a side, headed symmetric around the strike.
class KorvixOptionArbitrageFamily : public CKorvixOptionPanel {
  DECLARE_DYNAMIC(KorvixOptionArbitrageFamily)

 public:
  void InitReportColumns() override;
};

#define KORVIX_OPTION_PANELS(X)                                                                         \
  X(CKorvix_6_2_1_Panel, CKorvixOptionPanel, 0x10206, SetMarketType(11); BuildInfoBar(1))               \
  X(CKorvix_6_2_2_Panel, CKorvixOptionPanel, 0x20206, SetMarketType(11); BuildInfoBar(0))               \
  X(CKorvix_6_4_1_Panel, CKorvixOptionPanel, 0x10406, SetMarketType(14); BuildInfoBar(1))               \
  X(CKorvix_6_2_3_Panel, KorvixOptionArbitrageFamily, 0x30206, SetMarketType(11); BuildArbitrageInfoBar())

KORVIX_OPTION_PANELS(KORVIX_NUMBERED_PANEL)
