// The tables and small drawing steps the account report panels share: drop-down items, menu
// texts, kind words and titles, the kind buttons of the bottom bar, the futures tax strip, the
// stock totals lines, the page indicator and the key steps through kinds, modes and sorts. UI
// thread.
#pragma once

#include <deque>

#include "CKorvixTitleBarEx.h"
#include "AutoLayout.h"
#include "PanelId.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CDC;
class CFont;
class CScrollBar;
class CWnd;
class CVeskDisplay;
class CKorvixOTRListCtrlBase;
class CKorvixBaseView;

class CKorvixInfoBarEx;
class CMenu;
namespace KorvixOTRProtocol {
struct TCalTotal;
}

struct KorvixTextValueList;

namespace AccountPanelTables {

// Child IDs of the panels' layout: title bar, report, strip, bottom bar.
constexpr int kTitleBarId = 0xD000, kReportId = 0xD001, kStripId = 0xD002, kButtonBarId = 0xD003;
constexpr PanelId kChartPanel = 65799;  // 7_1_1, the price-volume chart a chosen row opens
// The account pages the panels switch to.
constexpr PanelId kStockReportPage = MakePanelId(11, 1, 1);
constexpr PanelId kStockBalancePage = MakePanelId(11, 1, 2);
constexpr PanelId kFutureReportPage = MakePanelId(11, 1, 4);
constexpr PanelId kSubBrokerReportPage = MakePanelId(11, 1, 7);
constexpr PanelId kCustomerFilePage = MakePanelId(11, 2, 2);

COLORREF Palette(uint32_t index);

// Title-bar drop-downs of the futures reports: the display modes, the sorts of a mode (mode 2:
// the single "商品+類別+價格"), the five currencies with U+3000 spaces.
std::deque<CKorvixTitleBarEx::sMenu> FutureModeItems();
std::deque<CKorvixTitleBarEx::sMenu> FutureSortItems(int mode);
std::deque<CKorvixTitleBarEx::sMenu> CurrencyDropDownItems(int count);
// The first `count` texts as drop-down items, numbered from 0.
std::deque<CKorvixTitleBarEx::sMenu> DropDownItems(const char* const* texts, int count);
// A choice list with values of its own as drop-down items.
std::deque<CKorvixTitleBarEx::sMenu> DropDownItems(const KorvixTextValueList& list);
// The menus' currency texts ("綜  合" with two blanks ... "日　圓"); empty outside 0-4.
const char* CurrencyMenuText(int currency);
// The futures report menus' sort items ("價位" where the drop-down says "價格").
extern const char* const kFutureSortWords[4];
// "委託", "成交", "合併", "零股"; empty outside 0-3.
const char* FutureKindWord(int kind);

// Body, edge, text colour and the right-end notice of a bottom button bar.
void DressButtonBar(CKorvixTitleBarEx& bar);
// The image buttons of display kinds 0..count-1 with IDs firstId + kind ("Kb01_%02d.bmp" and
// "Kb02_%02d.bmp", radio group 0); with trade-only on kinds 0 and 2 get none. The IDs asked for.
std::deque<int> AddKindButtons(CKorvixTitleBarEx& bar, int firstId, int count);
// The futures anchor's strip: 2 × 8 cells, labels and colours, widths 2, 6, 2, 6, 3, 6, 3, 6.
void SetupFutureTaxStrip(CVeskDisplay& display, CFont* font);

// Where the stock totals stand in the two lines of a panel.
struct StockTotalsLayout {
  int upperFirst;          // column of "買進:" / "現股:"
  int reverseLine, reverseColumn;  // "反" (line 0 upper, 1 lower)
  int percentLine, percentColumn;  // "成"
  int taxColumn;           // column of "稅:" in the lower line
  int orderSumColumn;      // "委託合計:" in the merged kind, -1 none
  int lowerCells;          // cells of the lower line
};
extern const StockTotalsLayout kStockReportTotals;     // 11_1_1
extern const StockTotalsLayout kSubAccountTotals;      // 11_1_15, 11_1_16
// The totals of a stock report for a display kind (0 orders, 1-3 trades), every amount a 64-bit
// whole number with thousands separators.
struct StockTotals {
  double cash, margin, shortSale, buy, sell, tax, fee, net;
};
void FillStockTotals(CVeskDisplay& upper, CVeskDisplay& lower, const StockTotalsLayout& layout, const StockTotals& t,
                     int kind, bool reverse, bool percentZero);
// The amounts of a stock report's sums as the totals lines show them.
StockTotals StockTotalsOf(const KorvixOTRProtocol::TCalTotal& sums);
// A stock report's totals in its two lines: its current sums, none while blank or with no currency.
template <class Report>
void FillReportTotals(CVeskDisplay& upper, CVeskDisplay& lower, const StockTotalsLayout& layout, Report& report,
                      bool blank, int currency, int kind) {
  const StockTotals totals = !blank && currency != 0 ? StockTotalsOf(report.GetCalTotalData()) : StockTotals{};
  FillStockTotals(upper, lower, layout, totals, kind, report.GetCurrentCalTypePos() != 0,
                  report.GetCurrentPercentPos() == 0);
}

// The choice submenus of the stock reports, "顯示種類", "顯示方式", "排序方式" and "切換幣別":
// each list's first command and texts. The kinds are the four kind words, trade-only leaving
// trades and odd shares; display mode 2 takes sorts 2 and 5 only, the others every sort but 5.
struct StockChoiceMenus {
  UINT kindFirst, modeFirst, sortFirst, currencyFirst;
  const char* const* modeTexts;  // three
  const char* const* sortTexts;  // six
  const char* const* currencyTexts;
  int currencies;
};
// The four submenus with the current kind, mode, sort and currency checked.
void AppendStockChoiceMenus(CMenu& menu, const StockChoiceMenus& menus, int kind, int mode, int sort, int currency);
// Which list a command of those submenus picks (0 kinds, 1 modes, 2 sorts, 3 currencies; -1 none)
// and, in `index`, its item.
int StockChoiceOfCommand(const StockChoiceMenus& menus, UINT command, int& index);
// The sub-account layout's two lines: eight cells each, labels right and amounts left, the lower
// line's first label in magenta and its second cell in palette 298; empty totals filled in.
void DressSubAccountTotals(CVeskDisplay& upper, CVeskDisplay& lower, CFont* font);
// The two totals lines in the upper and lower halves of `strip` on palette 177, under a one-pixel
// edge in the button face.
// `weights`: the lines' column shares (`columns` of them), which each line is given again for the
// strip's width with every column widened to hold its texts (FitColumnsToTexts).
void DrawTotalsLines(CDC* dc, const CRect& strip, CVeskDisplay& upper, CVeskDisplay& lower, CFont* font,
                     const unsigned long* weights, unsigned long columns);
// Gives `display` (one row per line, `width` px inside its edges) column widths from `weights`,
// widening each column to the widest text it holds in `font` (the display's) where its share is too
// narrow; the columns that keep their shares give up the difference in proportion.
void FitColumnsToTexts(CVeskDisplay& display, CDC& dc, CFont* font, unsigned long rows, const unsigned long* weights,
                       unsigned long columns, int width);
extern const unsigned long kSubAccountTotalsWidths[8];  // 11_1_15, 11_1_16

// The stock reports' display kinds (0 orders, 1 trades, 2 merged, 3 odd shares) with trade-only
// on: orders read as trades and the merged view as odd shares.
int TradeOnlyKind(int kind);
// Panel keys 10 (prior) and 12 (next) step the display kind; trade-only skips 0 and 2.
int StepKind(int kind, int code);
// Keys 11 (prior) and 13 (next) step the display mode 0-2.
int StepMode(int mode, int code);
// Keys 14 (next) and 15 (prior) step the sort: mode 2 alternates 2 and 5, the others 0-4.
int StepSort(int mode, int sort, int code);
// Those six keys handed on as the stepped kind, mode or sort; false for any other key.
template <class Kind, class Mode, class Sort>
bool StepChoiceKey(int code, int kind, int mode, int sort, Kind&& toKind, Mode&& toMode, Sort&& toSort) {
  if (code == 10 || code == 12) toKind(StepKind(kind, code));
  else if (code == 11 || code == 13) toMode(StepMode(mode, code));
  else if (code == 14 || code == 15) toSort(StepSort(mode, sort, code));
  else return false;
  return true;
}

// " %d/%d頁 " in palette 306 on 177 at the cell's left with a separator; the rest of the cell.
// Some pages draw it unpadded ("%d/%d頁") or without the separator.
RECT DrawPageIndicator(CDC* dc, const RECT& cell, int page, int pages, bool padded = true, bool separator = true);
// An item's rectangle as registered (the panels keep the design size equal to the client size).
CRect ItemRect(const AutoLayout& layout, int id);
// The design layout of a page 100 by 26: a one-unit bar at the top (item `barId`), the body
// (`bodyId`) down to `bodyBottom` and, unless `bandId` is 0, a band from there to the bottom.
void AddBarBodyBand(AutoLayout& layout, int barId, int bodyId, int bodyBottom, int bandId = 0);
// A 30-pixel bar at the top (item `firstId`), the body (firstId + 1) and the bottom band
// (firstId + 2) from `bottomTop` down (-1: the last 30 pixels) over a client of cx by cy; the
// design size follows the client.
void SetThreeBands(AutoLayout& layout, int firstId, int cx, int cy, int bottomTop = -1);
// The message bar of the order pages: two halves of `back` with an edge and one centred message cell.
void StartMessageBar(CKorvixInfoBarEx& bar, int messageCell, COLORREF back, COLORREF text);
// The right of a report page's information bar in palette 306 on 177: the title (cell -1,
// centred), then the name (-5), the entry state (-4), `accountLabel` (-3) and the account (-2).
void AddTitleAndAccountCells(CKorvixInfoBarEx& bar, const CString& title, int titleWidth, UINT titleFormat,
                             const char* accountLabel);
// The report in `area` less its right 17 pixels, its skin scroll bar in those 17.
void PlaceReportAndBar(CWnd& report, CWnd& bar, const CRect& area);
// The same, then both repainted at once, background included.
void PlaceAndRepaintReport(CWnd& report, CWnd& bar, const CRect& area);
// Panel key codes 3-6: first, last, prior, next page.
void MovePage(CKorvixOTRListCtrlBase& report, int code);
// The same for a report with a bar of its own, the bar repainted.
void MovePageAndBar(CKorvixOTRListCtrlBase& report, CWnd& bar, int code);
// Keys 11 (prior, only when there are rows) and 13 (next) move the report's selected row; false
// for another key.
template <class Report>
bool MoveRowKey(Report& report, int code) {
  if (code == 11) {
    if (report.GetDMTotalItemCount() > 0) report.Kor_MoveToPriorItem();
    return true;
  }
  if (code != 13) return false;
  report.Kor_MoveToNextItem();
  return true;
}
// A report row chosen: its commodity kept in `kept`; unless it is none (0xFFFFFFFF) the chart page
// opens on it in the view's place.
void OpenChartOfRow(CKorvixBaseView& view, uint32_t& kept, LPARAM commodityId);
// Keys 8 (Del: the percent column's next place) and 21 (=: the reverse calculation) of a report
// with totals; false for another key. The caller redraws the totals.
template <class Report>
bool SwitchTotalsKey(Report& report, int code) {
  if (code == 8)
    report.SetPriorPercentPos();
  else if (code == 21)
    report.SetCurrentCalTypePos();
  else
    return false;
  return true;
}
// Keys 11 and 13 move the report's selected row one back or on, rows or none; the bar repainted.
template <class Report>
void MoveItemAndBar(Report& report, CWnd& bar, int code) {
  if (code == 11)
    report.Kor_MoveToPriorItem();
  else
    report.Kor_MoveToNextItem();
  bar.Invalidate();
}
// Moves the bar for a scroll code; the new position, or -1 for a page step (only the thumb moves)
// when `pageOnlyMovesThumb` is set.
int ScrollBarStep(CScrollBar& bar, unsigned code, int thumb, bool pageOnlyMovesThumb);

}  // namespace AccountPanelTables
