// The option panels of menu group 6 on the option kinds: 6_2_1 index options, 6_2_2 stock
// options and 6_4_1 after-hours index options choose their market and info bar; 6_2_3 (arbitrage),
// 6_2_4 (sensitivity), 6_2_5 (valuation) and 6_2_7 (margin) bring their own report columns.
// UI thread, as their kinds.
#pragma once

#include "CKorvixOptionMarginExcePanel.h"
#include "CKorvixOptionPanel.h"
#include "CKorvixOptionValuePanel.h"
#include "KorvixNumberedPanel.h"

// A column set of a panel: (data group, column index) and width per column, in column order.
struct OptionPanelColumn {
  uint32_t group, column;
  int width;
};
struct OptionPanelColumns {
  const OptionPanelColumn* columns;
  size_t count;
};
// Gives the report the set, in display mode 1.
void ApplyOptionPanelColumns(CKorvixOptionReportCtrl& report, const OptionPanelColumns& set);

// 6_2_3's report: seven fields a side, headed symmetric around the strike.
class KorvixOptionArbitrageFamily : public CKorvixOptionPanel {
  DECLARE_DYNAMIC(KorvixOptionArbitrageFamily)

 public:
  void InitReportColumns() override;
};

class KorvixOptionSensitivityFamily : public CKorvixOptionValuePanel {
  DECLARE_DYNAMIC(KorvixOptionSensitivityFamily)

 public:
  void InitReportColumns() override;
};

class KorvixOptionValuationFamily : public CKorvixOptionValuePanel {
  DECLARE_DYNAMIC(KorvixOptionValuationFamily)

 public:
  void InitReportColumns() override;
};

class KorvixOptionMarginFamily : public CKorvixOptionMarginExcePanel {
  DECLARE_DYNAMIC(KorvixOptionMarginFamily)

 public:
  void InitReportColumns() override;
};

#define KORVIX_OPTION_PANELS(X)                                                                               \
  X(CKorvix_6_2_1_Panel, CKorvixOptionPanel, MakePanelId(6, 2, 1), SetMarketType(11); BuildInfoBar(1))        \
  X(CKorvix_6_2_2_Panel, CKorvixOptionPanel, MakePanelId(6, 2, 2), SetMarketType(11); BuildInfoBar(0))        \
  X(CKorvix_6_4_1_Panel, CKorvixOptionPanel, MakePanelId(6, 4, 1), SetMarketType(14); BuildInfoBar(1))        \
  X(CKorvix_6_2_3_Panel, KorvixOptionArbitrageFamily, MakePanelId(6, 2, 3), SetMarketType(11); BuildArbitrageInfoBar()) \
  X(CKorvix_6_2_4_Panel, KorvixOptionSensitivityFamily, MakePanelId(6, 2, 4), InitInfoBar("《選擇權》敏感度分析")) \
  X(CKorvix_6_2_5_Panel, KorvixOptionValuationFamily, MakePanelId(6, 2, 5), InitInfoBar("《選擇權》評價分析")) \
  X(CKorvix_6_2_7_Panel, KorvixOptionMarginFamily, MakePanelId(6, 2, 7), InitInfoBar("《選擇權》保證金試算"))

KORVIX_OPTION_PANELS(KORVIX_NUMBERED_PANEL)
