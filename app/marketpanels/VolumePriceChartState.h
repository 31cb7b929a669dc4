// What the volume-price chart panel (7_1_1) tells the next panel opened from it: the commodity it
// shows with its market, the group it belongs to, the warrant, underlying and futures month the
// trend-chart kind last navigated to, written into the frame's parameter map. UI thread only.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskSerializableMap;

// The trend-chart kind's navigation state that travels to the next panel.
struct SVolumePriceChartHandOver {
  static constexpr UINT kNone = 0xFFFFFFFF;
  UINT commodity = kNone;        // the commodity shown
  UINT secondCommodity = kNone;  // the warrant last chosen in the info bar
  UINT underlying = kNone;       // the underlying last looked up for a futures commodity's options
  CString targetSymbol;          // the warrant panel's target symbol
  int warrantTypeIndex = 0;
  CString futureSymbol;          // the near or far month last opened
  int autoDisplay = 0;
};

namespace VolumePriceChartState {

// Writes the keys when the shown commodity exists and remembers it as the last commodity; does
// nothing otherwise. The kind's own keys are written by the kind.
void Write(CVeskSerializableMap& map, const SVolumePriceChartHandOver& state);
// A warrant's target symbol, replaced by the symbol of the commodity that names it when there is one.
CString ResolveTargetSymbol(UINT warrant);

}  // namespace VolumePriceChartState
