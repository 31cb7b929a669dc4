// CKorvixChipReport: the frame every chip report stands on: the requests to the data library and
// the filter on what arrives, the two one-shot timers that complete a two-day or range answer,
// the virtual list's texts and painting, the sort cycle of the header, search, selection,
// paging notices and the fitting of the cell font. A member supplies its kind and look and the
// hooks on its own rows (columns, list building, texts, colours, comparator, sides).
// UI thread; a child window of its panel, destroyed with it.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "CKorvixMultiHeaderListCtrl.h"
#include "KorvixDataCtrlMessages.h"

namespace PSC {
struct SF9MarketData;
}

class CKorvixChipReport : public CKorvixMultiHeaderListCtrl {
  DECLARE_DYNAMIC(CKorvixChipReport)
 public:
  static constexpr UINT_PTR ID_TIMER_FETCH_BY_DATE = 12345;
  static constexpr UINT_PTR ID_TIMER_FETCH_RANGE = 67890;
  // The smallest line-font level of the cells.
  static constexpr int kSmallestCellFontLevel = 16;

  // What a member is, beyond its hooks.
  struct SChipLook {
    int kind;                // EF9Data of every request
    int fontStartLevel;      // first line-font level of the fitting
    const char* sample;      // text the first column must hold
    int headerLines;         // caption lines of the header
    bool columnsOnCreate;    // members without sides build their columns at creation
    bool marginNotices;      // notices numbered as the margin balance report numbers them
    bool pageNotices;        // scrolling to another page tells the parent
    bool searchPageNotice;   // a search that changes the page tells the parent
    bool ownRequestsOnly;    // an arrival must answer one of the report's open requests
  };

  explicit CKorvixChipReport(const SChipLook& look);

  void CreateColumns();
  // The frame's market and date changers; members with other forms hide them.
  void ChangeMarket(int market);
  void ChangeDate(int market, int firstDate, int secondDate);
  void ChangeBuySellType(int side, int select);
  void ClearData();
  void SetStkNo(const CString& stock) { m_pendingStock = stock; }
  void SearchStk(CString stock);
  void SetSortEnable(int enable) { m_sortEnabled = enable != 0; }
  void SetSortMethod(int direction, int column) {
    m_sortDirection = direction;
    m_sortColumn = column;
  }
  int GetSortType() const { return m_sortDirection; }
  int GetSortColunm() const { return m_sortColumn; }
  int GetCurMarketType() const { return m_market; }
  int GetCurDate() const { return m_registeredDate; }
  int GetFirstDate() const { return m_firstDate; }
  int GetSecondDate() const { return m_secondDate; }
  int GetCurBuySellType() const { return m_side; }
  int GetdataType() const { return m_kind; }
  void GetDateList(std::deque<unsigned>& dates) const { dates = m_dates; }
  unsigned GetCurrentCommodityID() const;
  // The font of the cells, which also sets the rows' height; null is ignored.
  void SetListFont(CFont* font);
  CFont* GetListFont() const { return m_pListFont; }
  int GetFontLevel() const { return m_fontLevel; }

  // The shown rows and a cell's text, as the list asks for it.
  int GetRowCount() const { return RowCount(); }
  CString GetCellText(int row, int column) const;

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  enum ENotice { eNoticeDates, eNoticeView, eNoticeSelected, eNoticeActivated, eNoticeSide, eNoticeTotal };

  // ---- the member's hooks ----
  virtual std::deque<SColumn> Columns(int side) const = 0;
  virtual int RowCount() const = 0;
  // The row's symbol as the notices, the search and the commodity lookup take it.
  virtual CString RowSymbol(int row) const = 0;
  virtual CString CellText(int row, int fieldType) const = 0;
  virtual COLORREF CellColor(int row, int fieldType, int column) const;
  virtual bool IsCommodityCell(int fieldType) const;
  virtual UINT CellAlignment(int fieldType) const;
  // Shows a side's list (the arrival order); members without sides show their arrival-order rows.
  virtual void ShowSide(int side) = 0;
  virtual void SortRows(int fieldType, int direction) = 0;
  virtual void EmptySides() {}
  // Where a stock is in a side's list, -1 when it is not; -1 for members that never switch sides.
  virtual int FindOnSide(int /*side*/, const CString& /*stock*/) const { return -1; }
  virtual int SideCount() const { return 1; }
  virtual int SideSwitchDirection(int /*side*/) const { return 2; }
  virtual CString SelectedNoticeText(int row) const { return RowSymbol(row); }
  // The two-day answer of the frame: the record that opens it, the records that join it, the
  // exchange of the two days, and the list building once the answer is complete.
  virtual void OpenAnswer(const PSC::SF9MarketData&) {}
  virtual void JoinAnswer(const PSC::SF9MarketData&) {}
  virtual void SwapDays() {}
  virtual void ForgetEarlierDays() {}
  virtual void HandleData() {}
  // The arrival step; the frame's own is the two-day answer.
  virtual LRESULT OnArrival(int market, const PSC::SF9MarketData& block);
  virtual void OnFetchTimer();

  // ---- the frame's steps ----
  void GetLastData(int market);
  void GetDataByDate(int market, int date);
  void GetDataByRangeDate(int market, const std::deque<long>& dates);
  void SortListdata(int column, int type);
  void SortByColumn(int column, int type) { SortListdata(column, type); }
  // Sorts the shown rows by the stored column and direction without touching the header mark.
  void DoSort();
  // After a complete answer: item count, redraw, selection or the pending search.
  void ShowRows(bool searchPending);
  void SelectFirstRow();
  LRESULT Notify(ENotice notice, WPARAM wParam, LPARAM lParam);
  void RedrawVisibleRows();
  // One query of the data library, remembered as open until it is answered.
  void AskF9(int market, int kind, int date);
  void ForgetOpenRequests() { m_openRequests.clear(); }
  // Whether an arrival of that kind and date answers an open request; that request is closed.
  bool TakeOpenRequest(int kind, int date);
  void Unregister();
  // One request replacing the registration: market, kind and date become the report's; a request
  // that joins the answer under way keeps the requests still open.
  void RequestOne(int market, int kind, int date, bool joinsAnswer);
  // The end of an accepted arrival: list building, the stored sort (with the header mark, or
  // quietly), the rows shown and the parent told.
  void CompleteAnswer(bool markSort, bool searchPending, WPARAM viewParam);
  void TakeDates(const PSC::SF9MarketData& block);
  // The largest of the cells' levels in which `text` is at most `width` wide, selected into `dc`;
  // false when even the smallest is wider (the smallest is then selected).

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskF9DataIn(WPARAM market, LPARAM block);
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnGetdispinfo(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnItemchanged(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnItemActivate(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  const SChipLook m_look;
  int m_market = 0;
  int m_kind;
  int m_registeredDate = -1;
  int m_firstDate = -1;
  int m_secondDate = -1;
  bool m_firstArrival = true;
  std::deque<unsigned> m_dates;
  CString m_pendingStock;
  int m_sortColumn = -1;
  int m_sortDirection = 0;
  bool m_sortEnabled = false;
  int m_side = 0;
  int m_currentPage = -1;
  int m_fontLevel;
  CFont* m_pListFont = nullptr;
  COLORREF m_background = 0;
  COLORREF m_text = 0;
  CString m_selectedText;
  std::vector<std::pair<int, int>> m_openRequests;
};

// A palette colour (0 without a pool).
COLORREF ChipPaletteColor(unsigned entry);
COLORREF ChipLayoutColor(unsigned entry);
