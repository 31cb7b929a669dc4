// The T-shaped option chain of one series: a row per strike, the calls' fields on the left, the
// strike in the middle and the puts' fields on the right. Subscribes the listed options, the
// underlying and the matching futures, flashes updated cells, marks the strikes around the
// underlying price, sorts by a field of either side, scrolls its movable columns sideways and
// reports clicks. UI thread; created and filled by the option report control, it drops its
// subscriptions, timers and field objects when its window goes.
#pragma once

#include <map>
#include <vector>

#include "VeskOptionItems.h"
#include "VeskOptionReportBase.h"
#include "VeskUngroupedFields.h"

class CScrollBar;

class CVeskOptionReport : public CVeskOptionReportBase {
  DECLARE_DYNAMIC(CVeskOptionReport)
 public:
  enum ECallPutMark { eMarkNone = 0, eMarkCall = 1, eMarkPut = 2 };
  static constexpr UINT_PTR kResortTimer = 24680;
  static constexpr UINT kResortMs = 5000;
  static constexpr enumFieldType kStrikeField = UngroupedField::OptStikePrice;
  static constexpr enumFieldType kYearMonthField = UngroupedField::OptYearMonth;
  static constexpr enumFieldType kDummyField = UngroupedField::Dummy;

  ~CVeskOptionReport() override;

  // Columns and layout.
  void SetTotalColumns(const std::vector<enumFieldType>& fields, const std::vector<int>& widths);
  void SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating);
  void SetMidleFieldType(enumFieldType field);
  void ResizeProcess(BOOL reset);
  void SetDislMode(int mode);
  int GetDislMode() const { return m_nDisplayMode; }
  void SyncFieldWidth() override;
  void ChangeHeaderColor();
  void ChangeColumnText(int column, const CString& text);
  void LeftScroll(int count);
  void RightScroll(int count);
  void BindHScroll(CScrollBar* bar) { m_pHScroll = bar; }
  BOOL GetIsFieldsAllShow(int width) const;

  // Series.
  void SetOptionGroupByContractDate(int sectorIndex, const CString& contractDate);
  void SetOptionGroupByMonth(int sectorIndex, long value);
  void SetOptionGroupByStrikePrice(int sectorIndex, long strike);
  BOOL SetTFOMarketType(int marketType);

  // Flash, sorting, selection.
  BOOL EnableUpdateHint(BOOL on);
  BOOL IsUpdateHintEnabled() const { return m_bUpdateHint; }
  void SortListdata(enumFieldType field, char side, EFieldSortType request, BOOL notify);
  void SortByField(enumFieldType field, EFieldSortType type) override;
  void SortByColumn(UINT column, EFieldSortType type) override;
  void OnTimeSortListdata(enumFieldType field) { SortListdata(field, m_sortSide, eSortAgain, FALSE); }
  enumFieldType GetSortedField() const { return m_sortField; }
  int GetSortedType() const { return m_sortState; }
  void SetAllowSort(BOOL allow) { m_bAllowSort = allow; }
  void GetOptionSelCallPutID(unsigned& call, unsigned& put, int row) const;
  unsigned GetSelectedCommodityID() const override;
  int GetCommodityRowIndex(unsigned id, BOOL& isCall) const;
  void SetSelectedID(unsigned id) { m_selectedID = id; }
  void SetCallPutMarkMode(int mode) { m_nMarkMode = mode; }
  int GetCallPutMarkMode() const { return m_nMarkMode; }
  void SetExcelMode(BOOL on) { m_bExcelMode = on; }
  void SetExcelUnit(int64_t unit) { m_nExcelUnit = unit; }
  void SetFontIsFiexed(BOOL on) { m_bFixedFont = on; }
  void SetOptionHeaderBkColor(COLORREF colour) { m_crHeaderBk = colour; }

  // Use.
  void BeginUseData();
  void DisuseData();
  void UnRegistryData() override;
  void UnRegisterFutureData();

  // Accessors.
  int GetListRowCount() const { return static_cast<int>(m_rows.size()); }
  const std::vector<TOPTITEMINFO>& GetRows() const { return m_rows; }
  int GetMainIndex() const { return m_nNearRow; }
  int GetNearBelowIndex() const { return m_nNearBelowRow; }
  int GetCurrentMoveColumnIndex() const { return m_nFirstMovable; }
  int GetMoveColumnCoount() const { return static_cast<int>(m_floating.size()); }
  std::vector<enumFieldType> GetFloatColumns() const { return m_floating; }
  const std::vector<enumFieldType>& GetTotalColumn() const { return m_total; }
  const std::vector<enumFieldType>& GetDisplayedColumns() const { return m_displayed; }
  int GetFloatColumnCount() const { return static_cast<int>(m_displayed.size()); }
  int GetCurrentMidleFieldPos() const { return m_nMiddle; }
  void SetCurrentMidleFieldPos(int position) { m_nMiddle = position; }
  unsigned GetUnderlyingID() const { return m_underlyingID; }
  unsigned GetFuturesID() const { return m_futuresID; }
  int GetStrikePriceFieldWidth() const { return m_nStrikeWidth; }
  char GetSelectedSide() const { return m_selectedSide; }

  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void DrawCursorLine(CVeskMemDC& dc, int item, CRect cellRect, CRect itemRect, CRect rowRect) override;

 protected:
  void ClickCell(int row, int column, bool activate) override { Click(row, column, !activate, activate); }
  unsigned DragCommodity(const NMLISTVIEW& list) const override;
  BOOL KeepsFont() const override { return m_bFixedFont; }
  void OnCreated() override;
  void OnDestroying() override;

  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChangedOption(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

 private:
  CString CaptionOf(int column) const;
  void RefreshCaptions();
  void UnregisterAll();
  void RegisterOption(unsigned id, bool on);
  // Adds `row` for a call and put pair (either may be missing) and registers both.
  void AddPairedRow(TOPTITEMINFO row, const std::pair<unsigned, unsigned>& callPut);
  void RegiserData_Underlying();
  void RegiserData_ListCPID();
  void RegisterFutures(unsigned option);
  void FinishLoad(bool registerRows);
  // The rows' near-price marks from a price (-1: the last underlying price).
  void SetItemBkColor(long price, BOOL notify);
  int VisibleRowOf(unsigned id) const;
  void RedrawVisibleRows();
  void RedrawRowOf(unsigned id);
  void ApplyLayoutColour(UINT row, _FIELDINDIRECT& cell) const;
  unsigned CellCommodity(UINT row, UINT column) const;
  void Click(int row, int column, bool mark, bool activate);
  void SendCellClicked(unsigned id, int column);

  std::vector<TOPTITEMINFO> m_rows;
  std::vector<TOPTITEMINFO> m_loadRows;
  std::vector<enumFieldType> m_total;
  std::vector<enumFieldType> m_floating;
  std::vector<enumFieldType> m_displayed;
  std::map<int, CString> m_captionOverrides;
  enumFieldType m_middleField = kStrikeField;
  int m_nMiddle = 0;
  int m_nFirstMovable = 0;
  int m_nDisplayMode = 0;
  int m_nStrikeWidth = 0;
  CScrollBar* m_pHScroll = nullptr;
  BOOL m_bAllowSort = FALSE;
  unsigned m_underlyingID = 0xFFFFFFFFu;
  long m_underlyingPrice = -1;
  BOOL m_bFirstTradeSeen = FALSE;
  char m_selectedSide = ' ';
  unsigned m_futuresID = 0xFFFFFFFFu;
  int m_nMarketType = 11;
  BOOL m_bExcelMode = FALSE;
  int64_t m_nExcelUnit = 1;
  int m_nMarkMode = eMarkNone;
  COLORREF m_crHeaderBk = 0xFFFFFFFFu;
  enumFieldType m_sortField = static_cast<enumFieldType>(-1);
  int m_sortState = 0;
  char m_sortSide = ' ';
  int m_nNearRow = -1;
  int m_nNearBelowRow = -1;
  BOOL m_bFixedFont = FALSE;
  DWORD m_lastKeyTick = 0;
  bool m_bKeySeen = false;
  int m_nLastTop = 0;
  CPen* m_pGridPen2 = nullptr;
};
