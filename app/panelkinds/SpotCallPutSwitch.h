// The trend-chart kind's switch between the call and the put of one option series ('+', '-' and
// the menu's call and put items): which commodity to show instead of the one shown. UI thread only.
#pragma once

#include "platform/WinTypes.h"

namespace SpotCallPutSwitch {

constexpr UINT kNone = 0xFFFFFFFF;

// The opposite series of `commodity` when it is an option whose side is not the one wanted and
// that series is a known commodity; kNone otherwise (not an option, already the wanted side, or
// no opposite series).
UINT Target(UINT commodity, bool wantCall);

}  // namespace SpotCallPutSwitch
