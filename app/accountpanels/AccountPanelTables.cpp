#include "AccountPanelTables.h"

#include "AccountPanelKit.h"
#include "CCalTotalData.h"
#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRListCtrlBase.h"
#include "CVeskDisplay.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelConstantTables.h"
#include "ReportPanelSkeleton.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cmath>

namespace AccountPanelTables {

COLORREF Palette(uint32_t index) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : 0;
}

std::deque<CKorvixTitleBarEx::sMenu> FutureModeItems() {
  const KorvixTextList& modes = KorvixPanelTables::kPriceGrouping;
  return DropDownItems(modes.texts, static_cast<int>(modes.count));
}

std::deque<CKorvixTitleBarEx::sMenu> FutureSortItems(int mode) {
  if (mode == 2) return DropDownItems(KorvixPanelTables::kProductTradeGrouping);
  const KorvixTextList& sorts = KorvixPanelTables::kProductOrderSorting;
  return DropDownItems(sorts.texts, static_cast<int>(sorts.count));
}

const char* const kFutureSortWords[4] = {"委託書號", "商品+委託書號", "商品+類別+價位", "回報時間"};

std::deque<CKorvixTitleBarEx::sMenu> DropDownItems(const char* const* texts, int count) {
  std::deque<CKorvixTitleBarEx::sMenu> items;
  for (int i = 0; i < count; ++i) items.push_back({texts[i], i});
  return items;
}

std::deque<CKorvixTitleBarEx::sMenu> DropDownItems(const KorvixTextValueList& list) {
  std::deque<CKorvixTitleBarEx::sMenu> items;
  for (size_t i = 0; i < list.count; ++i) items.push_back({list.entries[i].text, list.entries[i].value});
  return items;
}

std::deque<CKorvixTitleBarEx::sMenu> CurrencyDropDownItems(int count) {
  const KorvixTextList& currencies = KorvixPanelTables::kCurrency;
  return DropDownItems(currencies.texts, std::min(count, static_cast<int>(currencies.count)));
}

const char* CurrencyMenuText(int currency) {
  static const char* const kTexts[5] = {"綜  合", "台  幣", "人民幣", "美  元", "日　圓"};
  return currency >= 0 && currency < 5 ? kTexts[currency] : "";
}

const char* FutureKindWord(int kind) {
  static const char* const kWords[4] = {"委託", "成交", "合併", "零股"};
  return kind >= 0 && kind < 4 ? kWords[kind] : "";
}

void DressButtonBar(CKorvixTitleBarEx& bar) {
  bar.SetBodyColor(Palette(177), Palette(177));
  bar.SetEdgeColor(Palette(258));
  bar.SetEdgeWidth(1);
  bar.SetTextColor(Palette(326));
  bar.SetShowRightEndText(" 資料僅供參考，正確金額請洽券商  ", 0xFFFFFFFFu);
}

std::deque<int> AddKindButtons(CKorvixTitleBarEx& bar, int firstId, int count) {
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<int> ids;
  for (int kind = 0; kind < count; ++kind) {
    if (tradeOnly && (kind == 0 || kind == 2)) continue;
    CString normal, pressed;
    normal.Format("Kb01_%02d.bmp", kind + 1);
    pressed.Format("Kb02_%02d.bmp", kind + 1);
    bar.AddBtnImage(normal, pressed, firstId + kind, 0, CString());
    ids.push_back(firstId + kind);
  }
  return ids;
}

void SetupFutureTaxStrip(CVeskDisplay& display, CFont* font) {
  struct Cell {
    int row, column;
    const char* label;
    uint32_t colour;
  };
  static const Cell kCells[] = {{0, 0, "新倉:", 306}, {0, 2, "平倉:", 318}, {0, 4, "合計:", 324},
                                {0, 6, "淨值:", 338}, {1, 4, "交易稅:", 324}, {1, 6, "手續費:", 338}};
  for (const Cell& c : kCells) {
    display.SetString(c.row, c.column, c.label);
    for (int k = 0; k < 2; ++k) display.SetFieldTextColor(c.row, c.column + k, Palette(c.colour));
    display.SetFieldDrawTextStyle(c.row, c.column, 0x26);
    display.SetFieldDrawTextStyle(c.row, c.column + 1, 0x24);
  }
  display.SetFont(font);
  // Each label column holds its label at the list font on the small screen's 1016-pixel strip.
  static const unsigned long kWidths[8] = {3, 6, 3, 6, 4, 6, 4, 6};
  display.SetPercentage(kWidths, 8);
}

const StockTotalsLayout kStockReportTotals{1, 0, 0, 1, 0, 3, 1, 9};
const StockTotalsLayout kSubAccountTotals{0, 1, 0, 1, 1, 2, -1, 8};

namespace {

void StockTotalsPair(CVeskDisplay& line, int column, const char* label, const CString& value, uint32_t labelColour,
                     uint32_t valueColour) {
  line.SetString(0, column, CString(label));
  line.SetString(0, column + 1, value);
  line.SetFieldTextColor(0, column, Palette(labelColour));
  line.SetFieldTextColor(0, column + 1, Palette(valueColour));
}

}  // namespace

void FillStockTotals(CVeskDisplay& upper, CVeskDisplay& lower, const StockTotalsLayout& layout, const StockTotals& t,
                     int kind, bool reverse, bool percentZero) {
  auto amount = [](double value) { return AccountPanelKit::Amount(value); };
  for (int column = 0; column < layout.lowerCells; ++column) lower.SetString(0, column, CString());
  (layout.reverseLine == 0 ? upper : lower).SetString(0, layout.reverseColumn, CString(reverse ? "反" : ""));
  (layout.percentLine == 0 ? upper : lower).SetString(0, layout.percentColumn, CString(percentZero ? "成" : ""));
  const int u = layout.upperFirst;
  if (kind == 0) {
    StockTotalsPair(upper, u, "現股:", amount(t.cash), 298, 298);
    StockTotalsPair(upper, u + 2, "融資:", amount(t.margin), 318, 318);
    StockTotalsPair(upper, u + 4, "融券:", amount(t.shortSale), 306, 306);
    StockTotalsPair(upper, u + 6, "合計:", amount(t.cash + t.margin + t.shortSale), 324, 324);
    return;
  }
  StockTotalsPair(upper, u, "買進:", amount(t.buy), 30, 30);
  StockTotalsPair(upper, u + 2, "賣出:", amount(t.sell), 32, 32);
  StockTotalsPair(upper, u + 4, "成交:", amount(t.buy + t.sell), 324, 324);
  const uint32_t netColour = t.sell - t.buy >= 0 ? 318 : 306;
  StockTotalsPair(upper, u + 6, "淨值:", amount(std::fabs(t.sell - t.buy)), 338, netColour);
  if (layout.orderSumColumn >= 0 && kind == 2)
    StockTotalsPair(lower, layout.orderSumColumn, "委託合計:", amount(t.cash + t.margin + t.shortSale), 338, 298);
  StockTotalsPair(lower, layout.taxColumn, "稅:", amount(t.tax), 338, 298);
  StockTotalsPair(lower, layout.taxColumn + 2, "費:", amount(t.fee), 338, 298);
  if (t.net >= 0)
    StockTotalsPair(lower, layout.taxColumn + 4, "淨收:", amount(t.net), 318, 318);
  else
    StockTotalsPair(lower, layout.taxColumn + 4, "淨付:", amount(-t.net), 306, 306);
}

void DressSubAccountTotals(CVeskDisplay& upper, CVeskDisplay& lower, CFont* font) {
  for (CVeskDisplay* row : {&upper, &lower}) {
    row->SetFiledSize(1, 8, 1);
    row->SetPercentage(kSubAccountTotalsWidths, 8);
    row->SetFont(font);
    for (unsigned long column = 0; column < 8; ++column) row->SetFieldDrawTextStyle(0, column, column % 2 ? 0x24 : 0x26);
  }
  lower.SetFieldTextColor(0, 0, RGB(255, 80, 255));
  lower.SetFieldDrawTextStyle(0, 0, 0x25);
  lower.SetFieldTextColor(0, 1, Palette(298));
  FillStockTotals(upper, lower, kSubAccountTotals, StockTotals{}, 1, false, false);
}

void FitColumnsToTexts(CVeskDisplay& display, CDC& dc, CFont* font, unsigned long rows, const unsigned long* weights,
                       unsigned long columns, int width) {
  if (columns == 0 || columns > 16 || width <= 0) return;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  int need[16] = {};
  for (unsigned long c = 0; c < columns; ++c) {
    for (unsigned long r = 0; r < rows; ++r) {
      CString text;
      display.GetString(r, c, text);
      // the cell's 1-px insets, and a pixel the shares' rounding may take
      if (!text.IsEmpty()) need[c] = std::max(need[c], static_cast<int>(dc.GetTextExtent(text).cx) + 3);
    }
  }
  if (old) dc.SelectObject(old);
  display.SetPercentageForNeeds(weights, need, columns, width);
}

const unsigned long kSubAccountTotalsWidths[8] = {2, 6, 2, 6, 2, 6, 2, 6};

void DrawTotalsLines(CDC* dc, const CRect& strip, CVeskDisplay& upper, CVeskDisplay& lower, CFont* font,
                     const unsigned long* weights, unsigned long columns) {
  for (CVeskDisplay* line : {&upper, &lower})
    FitColumnsToTexts(*line, *dc, font, 1, weights, columns, strip.Width() - 2);
  dc->FillSolidRect(strip, Palette(177));
  const CRect top(strip.left, strip.top, strip.right, strip.top + strip.Height() / 2);
  const CRect bottom(strip.left, top.bottom, strip.right, strip.bottom);
  upper.DrawDC(dc, &top);
  lower.DrawDC(dc, &bottom);
  dc->FillSolidRect(CRect(strip.left, strip.top, strip.right, strip.top + 1), ::GetSysColor(COLOR_BTNFACE));
}

int TradeOnlyKind(int kind) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) {
    if (kind == 0) kind = 1;
    if (kind == 2) kind = 3;
  }
  return kind;
}

int StepKind(int kind, int code) {
  int next = (kind + (code == 10 ? 3 : 1)) % 4;
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) {
    if (next == 0) next = code == 10 ? 3 : 1;
    if (next == 2) next = code == 10 ? 1 : 3;
  }
  return next;
}

int StepMode(int mode, int code) { return (mode + (code == 11 ? 2 : 1)) % 3; }

int StepSort(int mode, int sort, int code) {
  if (mode == 2) return sort == 2 ? 5 : 2;
  return (sort + (code == 14 ? 1 : 4)) % 5;
}

RECT DrawPageIndicator(CDC* dc, const RECT& cell, int page, int pages, bool padded, bool separator) {
  CString text;
  text.Format(padded ? " %d/%d頁 " : "%d/%d頁", page, pages);
  RECT rest = DrawPageIndicatorCell(dc, cell, text, Palette(177), Palette(306), separator);
  rest.left = std::min(cell.right, rest.left);
  return rest;
}

CRect ItemRect(const AutoLayout& layout, int id) {
  for (const AutoLayout::Item& item : layout.items)
    if (item.controlId == id) return CRect(item.left, item.top, item.right, item.bottom);
  return CRect(0, 0, 0, 0);
}

void OpenChartOfRow(CKorvixBaseView& view, uint32_t& kept, LPARAM commodityId) {
  kept = static_cast<uint32_t>(commodityId);
  if (kept != 0xFFFFFFFFu) view.OpenPanel(kChartPanel, true, nullptr);
}

void AddBarBodyBand(AutoLayout& layout, int barId, int bodyId, int bodyBottom, int bandId) {
  layout.designWidth = 100;
  layout.designHeight = 26;
  layout.AddItem(barId, CPoint(0, 0), CPoint(100, 1));
  layout.AddItem(bodyId, CPoint(0, 1), CPoint(100, bodyBottom));
  if (bandId != 0) layout.AddItem(bandId, CPoint(0, bodyBottom), CPoint(100, 26));
}

void SetThreeBands(AutoLayout& layout, int firstId, int cx, int cy, int bottomTop) {
  layout.designWidth = cx;
  layout.designHeight = cy;
  if (bottomTop < 0) bottomTop = cy - 30;
  const CPoint tl[3] = {{0, 0}, {0, 30}, {0, bottomTop}};
  const CPoint br[3] = {{cx, 30}, {cx, bottomTop}, {cx, cy}};
  for (int i = 0; i < 3; ++i) layout.SetItemRect(firstId + i, &tl[i], &br[i]);
}

void StartMessageBar(CKorvixInfoBarEx& bar, int messageCell, COLORREF back, COLORREF text) {
  bar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  bar.SetTitleBarBkColor(back, back, Palette(302));
  bar.SetIsDrawEdge(1);
  bar.AddDrawText(messageCell, 800, CString(), text, 1, CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone,
                  back);
}

void AddTitleAndAccountCells(CKorvixInfoBarEx& bar, const CString& title, int titleWidth, UINT titleFormat,
                             const char* accountLabel) {
  const COLORREF text = Palette(306), back = Palette(177);
  using Bar = CKorvixInfoBarEx;
  bar.AddDrawText(-1, titleWidth, title, text, titleFormat, Bar::eAlignCenter, Bar::eTextBkNone, back);
  bar.AddDrawText(-5, 100, "", text, 2, Bar::eAlignRight, Bar::eTextBkNone, back);
  bar.AddDrawText(-4, 95, "", text, 0, Bar::eAlignRight, Bar::eTextBkNone, back);
  bar.AddDrawText(-3, 60, accountLabel, text, 2, Bar::eAlignRight, Bar::eTextBkNone, back);
  bar.AddDrawText(-2, 120, "", text, 2, Bar::eAlignRight, Bar::eTextBkNone, back);
}

void PlaceReportAndBar(CWnd& report, CWnd& bar, const CRect& area) {
  const int width = std::max(0, area.Width() - 17);
  const int height = std::max(0, area.Height());
  report.MoveWindow(area.left, area.top, width, height, FALSE);
  bar.MoveWindow(area.left + width, area.top, std::min(17, area.Width()), height, FALSE);
}

void PlaceAndRepaintReport(CWnd& report, CWnd& bar, const CRect& area) {
  PlaceReportAndBar(report, bar, area);
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void MovePage(CKorvixOTRListCtrlBase& report, int code) {
  switch (code) {
    case 3:
      report.Kor_MoveToFirstPage();
      break;
    case 4:
      report.Kor_MoveToLastPage();
      break;
    case 5:
      report.Kor_MoveToPriorPage();
      break;
    case 6:
      report.Kor_MoveToNextPage();
      break;
    default:
      break;
  }
}

void MovePageAndBar(CKorvixOTRListCtrlBase& report, CWnd& bar, int code) {
  MovePage(report, code);
  bar.Invalidate();
}

int ScrollBarStep(CScrollBar& bar, unsigned code, int thumb, bool pageOnlyMovesThumb) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  bar.GetScrollInfo(&info, SIF_ALL);
  bool pageStep = false;
  const int pos = AccountPanelKit::ScrollPosition(code, thumb, info.nMin, info.nMax, static_cast<int>(info.nPage),
                                                   info.nPos, &pageStep);
  bar.SetScrollPos(pos, TRUE);
  bar.Invalidate();
  return pageStep && pageOnlyMovesThumb ? -1 : pos;
}

StockTotals StockTotalsOf(const KorvixOTRProtocol::TCalTotal& t) {
  return {t.OrderCashAmt, t.OrderMarginAmt, t.OrderShortAmt, t.BuyAmt, t.SellAmt, t.TaxAmt, t.FeeAmt, t.NetAmt};
}

void AppendStockChoiceMenus(CMenu& menu, const StockChoiceMenus& m, int kind, int mode, int sort, int currency) {
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 4; ++i)
    kinds.push_back({FutureKindWord(i), m.kindFirst + static_cast<UINT>(i), !tradeOnly || i == 1 || i == 3, kind == i});
  AccountPanelKit::AppendSubmenu(menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> modes;
  for (int i = 0; i < 3; ++i) modes.push_back({m.modeTexts[i], m.modeFirst + static_cast<UINT>(i), true, mode == i});
  AccountPanelKit::AppendSubmenu(menu, "顯示方式", modes);
  std::deque<AccountMenuItem> sorts;
  for (int i = 0; i < 6; ++i)
    sorts.push_back({m.sortTexts[i], m.sortFirst + static_cast<UINT>(i), true, sort == i, mode == 2 ? (i != 2 && i != 5) : i == 5});
  AccountPanelKit::AppendSubmenu(menu, "排序方式", sorts);
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < m.currencies; ++i)
    currencies.push_back({m.currencyTexts[i], m.currencyFirst + static_cast<UINT>(i), true, currency == i});
  AccountPanelKit::AppendSubmenu(menu, "切換幣別", currencies);
}

int StockChoiceOfCommand(const StockChoiceMenus& m, UINT command, int& index) {
  const UINT firsts[4] = {m.kindFirst, m.modeFirst, m.sortFirst, m.currencyFirst};
  const int counts[4] = {4, 3, 6, m.currencies};
  for (int list = 0; list < 4; ++list) {
    if (command >= firsts[list] && command < firsts[list] + static_cast<UINT>(counts[list])) {
      index = static_cast<int>(command - firsts[list]);
      return list;
    }
  }
  return -1;
}

}  // namespace AccountPanelTables
