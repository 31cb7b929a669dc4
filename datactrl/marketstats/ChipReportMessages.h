// The notices the chip reports send their hosting panel, one constant per number. The margin
// balance report numbers its notices one higher than the other reports, so both sets stand here
// side by side. 2135 is also the quote displays' WM_VESK_CHANGE_COMMODITY_ID; no chip panel
// hosts a quote display, so the two never meet.
#pragma once

#define WM_KORVIX_CHIP_DATES_READY 2135     // 0x0857: the date list changed; GetDateList reads it
#define WM_KORVIX_CHIP_VIEW_CHANGED 2136    // 0x0858: wParam 5566 after a complete answer, else 0
#define WM_KORVIX_CHIP_ROW_SELECTED 2137    // 0x0859: wParam the row's symbol text or 0, lParam the control id
#define WM_KORVIX_CHIP_ROW_ACTIVATED 2138   // 0x085A: wParam the row index
#define WM_KORVIX_CHIP_SIDE_SWITCHED 2139   // 0x085B: a search switched the side

#define WM_KORVIX_MARGIN_TOTAL_READY 2136     // 0x0858: the totals were replaced; GetTotalInfo reads them
#define WM_KORVIX_MARGIN_VIEW_CHANGED 2137    // 0x0859: as WM_KORVIX_CHIP_VIEW_CHANGED
#define WM_KORVIX_MARGIN_ROW_SELECTED 2138    // 0x085A: as WM_KORVIX_CHIP_ROW_SELECTED
#define WM_KORVIX_MARGIN_ROW_ACTIVATED 2139   // 0x085B: as WM_KORVIX_CHIP_ROW_ACTIVATED

// wParam of the view notice after a complete answer.
constexpr int kChipAnswerComplete = 5566;
