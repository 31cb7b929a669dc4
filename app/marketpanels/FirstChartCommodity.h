// Which commodity a chart panel shows first: the volume-price chart (7_1_1), the technical-analysis
// panel (7_4_1) and the index technical-analysis panel (4_9_1) each start from the commodity last
// shown, take one handed over by the frame, and fall back on the first commodity of a sector group.
// Also the index market that Alt+Z steps to in the index panel. UI thread only.
#pragma once

#include "platform/WinTypes.h"

class CVeskSerializableMap;

namespace FirstChartCommodity {

constexpr UINT kNone = 0xFFFFFFFF;

// 7_1_1: the last commodity, replaced by the frame's "CommodityID" when the map is not empty and
// that is not -1; when the data library does not know the result, the first listed stock of
// sector group 0. `autoDisplay` tells whether the frame asked for the automatic display.
UINT ForVolumePriceChart(const CVeskSerializableMap* frameParameters, bool& autoDisplay);
// 7_4_1: the frame's "CommodityID" when the map is not empty, else the last commodity; while none,
// the first listed stock of sector group 0.
UINT ForTAPanel(const CVeskSerializableMap* frameParameters);
// 4_9_1: the last Taiwan index shown, else the first index of the listed market's sector group 0.
UINT ForIndexTAPanel();
// The index market after `market` (TSEI to OTCI to NTWI and back to TSEI, OTCNTWI to TSEI); 0 for
// a market that is no Taiwan index market.
int NextIndexMarket(int market);

}  // namespace FirstChartCommodity
