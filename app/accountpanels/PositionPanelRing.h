// The ring of the account's balance and position pages that '/' walks from a position page:
// futures, single options, option combinations, sub-brokerage holdings, stock balances and round
// again. Each page counts only while both of its page switches are on. UI thread.
#pragma once

#include "PanelId.h"

class AccountPanelKit;

namespace PositionPanelRing {

constexpr PanelId kStockBalance = 131339;       // 11_1_2
constexpr PanelId kFuturePositions = 66571;     // 11_4_1
constexpr PanelId kOptionPositions = 132107;    // 11_4_2
constexpr PanelId kComboPositions = 197643;     // 11_4_3
constexpr PanelId kSubBrokerageHoldings = 263179;  // 11_4_4

// Whether a page of the ring is on (both of its switches); false for a panel outside the ring.
bool Enabled(PanelId panel);
// The first enabled page after `from` in the ring, the current one and those before it not tried;
// 0 when none is, or when `from` is not in the ring.
PanelId Next(PanelId from);
// '/' on a page of the ring: the next enabled page, if any, in the page's place, F11 retargeted to
// it; no account handed on.
void OpenNext(AccountPanelKit& kit, PanelId from);

}  // namespace PositionPanelRing
