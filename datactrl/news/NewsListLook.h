// The look the news list and the stock news list share: the colours of the list and the title
// bar's children, the title bar with its centred gradient tab, the caption after the
// show-content switch, the row cells and the thumb-drag throttle. Positions and columns stay with
// each list. UI thread.
#pragma once

#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/CString.h"

class CVeskListCtrl;
class CVeskEdit;
class CVeskLabel;
class CKorvixDrawButton;
class CDC;
class CWnd;
class CFont;

namespace NewsListLook {

constexpr int kTitleBarHeight = 30;

COLORREF PaletteColor(uint32_t entry);
// The list, caption label, search box and show-content switch in the shared colours and fonts.
void StyleChildren(CVeskListCtrl& list, CVeskEdit* search, CVeskLabel* label, CKorvixDrawButton* showSwitch);
// A title tab centred on `band` around a text `textWidth` wide (25 pixels either side), its foot
// `footInset` above the band's; the band itself when the text does not fit.
CRect CentredTitleTab(const CRect& band, int textWidth, int footInset);
// Fills the background and draws the title bar; the title tab's rectangle.
CRect PaintTitleBar(CDC& dc, const CRect& client, const CString& title, CFont* titleFont);
// "顯示新聞內容" from 2 pixels after the switch to `rightMargin` pixels before the right edge (65:
// the settings button's place, where the control has one).
void PaintSwitchCaption(CDC& dc, const CRect& client, const CRect& switchRect, int rightMargin = 65);
// One cell: row parity background (row 0 dark), the selected row left to the list with its text
// moved, the bottom line, and the text single-line and vertically centred.
void DrawCell(CDC& dc, const CRect& cell, int row, int selectedRow, const CString& text, UINT align);
// The children both lists start with: the list, the keyword box, its caption and the
// show-content switch, under the ids the lists share.
void CreateChildren(CWnd* owner, CVeskListCtrl& list, CVeskEdit*& search, CVeskLabel*& label,
                    CKorvixDrawButton*& showSwitch);
// The list's rows, cursor, selection, fixed header and the shared font.
void PrepareList(CVeskListCtrl& list);
// True when a thumb-track is to be handled now (at most one per 200 ms).
bool TakeThumbTrack(DWORD& lastTick, bool& handledOnce);
// The owner's scroll bar moves the list: a thumb drag (throttled) or drop shows its row,
// the rest goes to the list as it came.
void ScrollList(CVeskListCtrl& list, UINT code, UINT position, DWORD& lastTick, bool& handledOnce);
// A character typed while the search box has the focus goes to the box; true when it went.
bool RelaySearchChar(CVeskEdit* search, const MSG* msg);
// Key presses go to the list while it exists; true (with the list's answer) when they went.
bool RelayKeyDown(CVeskListCtrl& list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace NewsListLook
