// The paging of the account report grids: a report's records shown one page at a time through a
// virtual list with only as many rows as fit, optionally in side-by-side blocks; the selected item
// and its cursor line; the panel's skin scroll bar; page and item moves; link cells (symbol and
// quantity-like) with hover underline, tool tip and the chart and order notices. Both paged grids
// own one; the extended grid's differences are switches. UI thread of its grid.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"
#include "platform/WindowApi.h"

class CDC;
class CFont;
class CPen;
class CScrollBar;
class CToolTipCtrl;
class CVeskListCtrl;

// What the engine asks of its grid (the grid's virtual hooks, answered by the report).
class IOTRPageHooks {
 public:
  virtual ~IOTRPageHooks() = default;
  virtual void PageSaveLastCommodity() = 0;
  virtual UINT PageCurrentCommodityID() = 0;
  virtual CString PageStockSymbol(int item) = 0;
  virtual double PageStockQuantity(int item, int column, int displayForm) = 0;
  virtual CString PageOrderTypeName(int item, int column) = 0;
  // Link kinds of a column.
  virtual BOOL PageIsSymbolLink(int column) = 0;
  virtual BOOL PageIsSecondSymbolLink(int column) = 0;
  virtual BOOL PageIsOrderTypeLink(int column) = 0;
  virtual BOOL PageIsQuantityLink(int column) = 0;  // quantity, margin-purchase or short-sale
  virtual CFont* PagePaintFont() = 0;
  virtual bool PageShowsGridLine() = 0;
};

// Where the extended paged grid differs from the paged grid.
struct SOTRPagingStyle {
  bool blocks = true;                   // more than one block per page, and a second link column
  bool linksAnywhereInCell = false;     // links react in the whole cell, underline the whole cell
  bool orderSelectedOnDoubleClick = false;  // 1326 carries the selected item's commodity
  bool saveOnlyOnChange = false;        // SaveLastCommodity only when the selected item changes
  bool repaintAfterSizeRecalc = true;
};

class COTRPagingEngine {
 public:
  static constexpr UINT_PTR kChartTimer = 9660;
  static constexpr UINT kNoCommodity = 0xFFFFFFFF;

  COTRPagingEngine(CVeskListCtrl& list, IOTRPageHooks& hooks, const SOTRPagingStyle& style);
  ~COTRPagingEngine();

  // ---- counts and pages ----
  void SetDMItemCount(int count);
  // For a grid that holds all its rows in the list and lets the list scroll: one page of them all,
  // the bar at the first, so that painting takes list row r for item r.
  void SetUnpagedItemCount(int count, DWORD flags);
  void SetDMPerPageBlockCount(unsigned short blocks, unsigned short columnsPerBlock);
  unsigned short GetDMPerPageBlockCount() const { return m_nBlocks; }
  unsigned short GetDMPerBlockColumnCount() const { return m_nColumnsPerBlock; }
  int GetDMTotalItemCount() const { return m_nTotal; }
  int GetDMTotalPageCount() const { return m_nTotalPages; }
  int GetDMPageItemCount() const { return m_nItemsPerPage; }
  int GetPerPageRowCount() const { return m_nRows; }
  int GetDMCurrentPageNo() const { return m_nPage; }
  int GetDMCurrentSelectItemNo() const { return m_nSelected; }
  int SetDMCurrentSelectItemNo(int item);
  void SetFocusLineInFirstItem();
  int GetCurrentPageFirstItemNo(BOOL useScrollBar) const;
  int GetDMCurrentPageFirstItemNo() const { return GetCurrentPageFirstItemNo(TRUE); }
  int LastItemOfPage() const;
  void SetCurPage(int value);
  int MovePage(int request);
  void ReArrangeReportFields();
  void SetScrollBarVPointer(CScrollBar* bar) { m_pScrollBar = bar; }
  CScrollBar* GetScrollBar() const { return m_pScrollBar; }
  void SetScrollBarPos(int total, int first, int perPage);
  int GetDataRowIndex(int listRow, int column) const;
  int GetTotalPage() const { return m_nTotalPages; }
  int GetCurPage() const;

  // ---- keyboard moves ----
  BOOL MoveToFirstPage();
  BOOL MoveToLastPage();
  BOOL MoveToPriorPage();
  BOOL MoveToNextPage();
  BOOL MoveToPriorItem();
  BOOL MoveToNextItem();

  // ---- links ----
  int m_nLinkColumn = -1;
  int m_nSecondLinkColumn = -1;
  int m_nOrderTypeColumn = -1;
  int m_nMarginPurchaseColumn = -1;
  int m_nShortSaleColumn = -1;
  int m_nQuantityColumn = -1;
  int m_nCursorFieldPos = 0;
  int m_nMouseItem = -1;
  int m_nMouseColumn = -1;
  CString m_strToolTip;
  BOOL m_bOpenSendClick = FALSE;
  CRect GetColAcceptMouseClickRect(int listRow, int column);
  void DrawMouseMoveLine(int listRow);
  CToolTipCtrl* ToolTip() const { return m_toolTip.get(); }

  // ---- window messages, forwarded by the grid ----
  void OnCreate();
  // Recalculates the layout when the rows that fit changed.
  void OnSize(int cx, int cy);
  // False when the click is swallowed (no default handling).
  bool OnLButtonDown(CPoint point);
  void OnMouseMove(CPoint point);
  void OnTimer(UINT_PTR id);
  void OnNMClick(int row, int column, CPoint point);
  void OnNMDblclk(int row, int column);
  void DrawItem(DRAWITEMSTRUCT* draw);
  void OnEraseBkgnd(CDC* dc);
  void RelayToolTip(MSG* msg);

 private:
  int PageFirstItem(int page) const;
  void ChangePage(int newPage);
  void SetSelected(int value);
  void RecalcItemPosition();
  void Repaint();
  void ScrollBarToFirst();
  void SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  bool IsQuantityLike(int column);
  bool IsAnyLink(int column);
  CRect LinkRect(int listRow, int column, bool wholeCell);

  CVeskListCtrl& m_list;
  IOTRPageHooks& m_hooks;
  SOTRPagingStyle m_style;
  std::unique_ptr<CPen> m_linePen;
  COLORREF m_crLine = 0;
  unsigned short m_nBlocks = 1;
  unsigned short m_nColumnsPerBlock = 1;
  int m_nTotal = 0;
  int m_nPage = 0;
  int m_nSelected = -1;
  int m_nTotalPages = 0;
  int m_nRows = 0;
  int m_nItemsPerPage = 1;
  CScrollBar* m_pScrollBar = nullptr;
  std::unique_ptr<CToolTipCtrl> m_toolTip;
};
