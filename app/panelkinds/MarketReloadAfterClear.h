// The chart panels' answer to a market's data being fetched again after its clear
// (WM_KORVIX_REGET_MARKET): when the message is for the market of the commodity the panel shows,
// the data-library log records the start and the end, a notice fades over the panel for two
// seconds and the panel gives itself its commodity again while controls may register the same
// commodity once more. The technical-analysis kind, the multi-period panel and the volume-price
// chart each pass their commodity and their way of changing it. UI thread only.
#pragma once

#include <functional>

#include "platform/WinTypes.h"

class CWnd;
class CKorvixFadeMessageDlg;

namespace MarketReloadAfterClear {

constexpr UINT kNoticeMilliseconds = 2000;

// True when `commodity` exists, its market type is the one of the quote server's `marketId` and
// `extra` equals its strike-price decimals.
bool Concerns(UINT commodity, WPARAM marketId, LPARAM extra);
// Reloads when the message concerns `commodity`: the notice replaces `fade` (owned by the panel,
// deleted here first) and `showAgain` runs with re-registration allowed. False when it does not.
bool Run(CWnd& panel, UINT commodity, WPARAM marketId, LPARAM extra, CKorvixFadeMessageDlg*& fade,
         const std::function<void()>& showAgain);

}  // namespace MarketReloadAfterClear
