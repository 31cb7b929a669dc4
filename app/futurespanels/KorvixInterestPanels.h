// The open-interest panels 6_1_4 (futures) and 6_2_6 (options) on the open-interest kind: each
// only picks its market and title once the kind is created. UI thread, as their kind.
#pragma once

#include "CKorvixInterestPanel.h"
#include "KorvixNumberedPanel.h"

#define KORVIX_INTEREST_PANELS(X)                                                                  \
  X(CKorvix_6_1_4_Panel, CKorvixInterestPanel, MakePanelId(6, 1, 4), InitFuturesInterest("《期貨》未平倉分析")) \
  X(CKorvix_6_2_6_Panel, CKorvixInterestPanel, MakePanelId(6, 2, 6), InitOptionInterest("《選擇權》未平倉分析"))

KORVIX_INTEREST_PANELS(KORVIX_NUMBERED_PANEL)
