// Where the trend-chart (spot commodity) panel kind goes from the commodity it shows: the quote
// panel of its market or sector, the warrant panel of a warrant's target, the futures quotes of a
// near or far month, and the stock futures and options of a stock. Each panel opens in the
// kind's own pane after the kind saved its state. UI thread only.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CKorvixBaseView;

// What the kind remembers of its last navigation; the volume-price chart hands it on.
struct SSpotNavigationState {
  int warrantGroupIndex = 0;
  int warrantKind = 0;  // 1 call, 2 put, 0 other
  CString warrantSymbol;
  CString futuresMonth;
  UINT underlying = 0xFFFFFFFF;  // the underlying last looked up for a futures commodity's options
};

namespace SpotCommodityNavigation {

// Futures whose sector group symbol is at least this number have their quotes in 6_1_2.
constexpr int kStockFuturesSectorSymbol = 9000;

// The quote panel of the commodity's market: emerging 1_3_1, futures by their sector, options by
// their underlying, after-hours futures 6_3_1 and options 6_4_1, Shanghai 1_5_1, Shenzhen 1_6_1,
// warrants their target's warrant panel, odd lots 1_1_99 and 1_2_99, any other the panel of its sector.
void OpenRelatedQuotePanel(CKorvixBaseView& view, UINT commodity, SSpotNavigationState& state);
// The warrant panel (3_2_1) of a warrant whose target is known; `kind` -1 takes the warrant's own
// side. False when nothing opened.
bool OpenWarrantPanel(CKorvixBaseView& view, UINT warrant, int kind, SSpotNavigationState& state);
// The futures quotes of the commodity's near (`nearMonth`) or far month, for futures only.
void OpenNearFarMonth(CKorvixBaseView& view, UINT commodity, bool nearMonth, SSpotNavigationState& state);
// From an option to the futures quotes of its underlying (the same month's contract remembered as
// the last commodity when there is one), from a future to the options of its underlying (kept in
// `state`); nothing for other markets or an underlying that is not known.
void OpenUnderlyingQuote(CKorvixBaseView& view, UINT commodity, SSpotNavigationState& state);
// The stock futures quotes (6_1_2), the related future remembered as the last commodity when known.
void OpenStockFuturePanel(CKorvixBaseView& view, UINT commodity);
// The stock options quotes (6_2_2) for a known commodity.
void OpenStockOptionPanel(CKorvixBaseView& view, UINT commodity);

}  // namespace SpotCommodityNavigation
