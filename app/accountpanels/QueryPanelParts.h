// What the broker edition's query panels (the stock and futures order/trade queries, the balance
// query) draw the same way: the info bar with its account cell and title, the account line, the
// page indicator without padding, the layout of a bar over a report with its skin scroll bar, the
// tail of the right-click menu and its page commands. UI thread.
#pragma once

#include <deque>

#include "AutoLayout.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CDC;
class CKorvixInfoBarEx;
class CWnd;
struct AccountMenuItem;

namespace QueryPanelParts {

constexpr int kInfoBarId = 0xD000, kReportId = 0xD001, kStripId = 0xD002;  // bar, report, totals
constexpr int kAccountCell = 2;

// Two-halves body in the blue scheme, "帳號:" (cell 1, `accountLabel` width), the account line
// (cell 2, 300) and the title (cell 3, `titleWidth`, centred).
// A title width of 0 leaves the title to the panel.
void DressInfoBar(CKorvixInfoBarEx& bar, const char* accountLabel, int accountLabelWidth, unsigned labelFormat,
                  const CString& title, int titleWidth);
// "%8s %s" of the account with its check code and the entry state; empty for a blank notice.
CString AccountLine(bool blank, const CString& account, const CString& status, bool trim);
void ShowAccountLine(CKorvixInfoBarEx& bar, const CString& line);
// "%d/%d頁" in palette 306 on 177 at the cell's left with a separator; the rest of the cell.
RECT DrawPageIndicator(CDC* dc, const RECT& cell, int page, int pages, bool padded);
// The design rows of the layout: the bar over the first of 26, the report under it to row
// `reportBottom`.
void AddBarAndReport(AutoLayout& layout, int reportBottom);
// Bar 30 pixels high over the report down to `reportBottom`, the rest a strip when there is one.
void SetBarAndReport(AutoLayout& layout, int width, int height, int reportBottom);

// The commands of the right-click menu's tail: warning accounts, export, colours, the four page
// moves and back.
struct TailCommands {
  UINT warning, exportFile, colours, prior, next, first, last, back;
};
// Appends the tail: warning accounts (grayed unless logged in to the order reports), export,
// colours, prior, next, first and last page, back, with their separators.
void AppendMenuTail(std::deque<AccountMenuItem>& items, const TailCommands& c);
// The page key of a page command (3 first, 4 last, 5 prior, 6 next); 0 for any other.
int PageKeyOf(UINT command, const TailCommands& c);

}  // namespace QueryPanelParts
