// The column machinery that both account report grid lines share: catalogue lookups, the default
// and user column sets, fit-to-width by weights, the freeze mode (fixed columns on the left, float
// columns scrolled under a bound scroll bar), header captions by position, the CSV export and the
// column saving strings. It is a member of its grid, works on that grid's list and header, and
// lives on the grid's UI thread.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "OTRColumnCatalogue.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskListCtrl;
class CScrollBar;

// One column of a column list: its catalogue key and its width in character units.
struct SOTRColumn {
  CString key;
  int unit = 1;
};

// The longest start of `text` whose Big5 form takes at most `bytes` bytes; never cuts a character.
CString OTRCutToBig5Bytes(const CString& text, size_t bytes);

// How a report marks its sorted column: "▲" (ascending) or "▼" (descending) before the caption and
// the sorted header's colour 326. Some reports rewrite every caption and colour an unsorted column
// 177; others touch only the sorted column.
struct SOTRSortMarkStyle {
  bool rewriteEveryCaption = true;
  size_t captionBytes = 47;  // Big5 bytes a written caption keeps
  bool plainBackgroundWhenUnsorted = true;
};

// The extended grid's mark: every caption rewritten (47 bytes), an unsorted column back to 177.
constexpr SOTRSortMarkStyle kOTRSortMarkEveryCaption{true, 47, true};
// The change-order reports' and trading logs' mark: only the sorted column (23 bytes), only 326.
constexpr SOTRSortMarkStyle kOTRSortMarkSortedColumnOnly{false, 23, false};

class COTRColumnModel {
 public:
  using ColumnList = std::deque<SOTRColumn>;
  // Cell text of an exported row and column index.
  using CellText = std::function<CString(int row, int column)>;

  COTRColumnModel(CVeskListCtrl& list, const SOTRCatalogue& catalogue);

  // ---- catalogue ----
  void InitColumnPair();
  void InitColumnTypePair();
  CString GetFieldName(const CString& key) const;
  CString GetFieldEName(const CString& caption) const;
  int GetOTRFieldType(const CString& key) const;
  size_t CaptionEntryCount() const { return m_captions.size(); }
  size_t TypeEntryCount() const { return m_types.size(); }

  // ---- normal mode ----
  void InitDefaultColumn(const ColumnList& columns, int blockCount);
  void SetDefaultColumn();
  void SetDefaultColumnWidth();
  void SetUserColumn(const std::deque<CString>& keys);
  void GetUserColumn(std::deque<CString>& keys) const;
  void SetUserColumnWidth(const std::deque<int>& units);
  void GetUserColumnUnit(std::deque<int>& units) const;
  void TransferOrder();
  // Stretches the columns to the client width by their weights; false when nothing could be fitted.
  bool FitToWidth();
  void ResetColumnWidth();
  int GetSubItemOTRType(int column) const;
  void GetColumnsName(std::deque<CString>& captions) const { captions = m_shownCaptions; }

  // ---- freeze mode ----
  void SetColumns(const ColumnList& fixed, const ColumnList& floats);
  void GetFixedColumns(ColumnList* out) const;
  void GetFloatColumns(ColumnList* out) const;
  void ResetHeaderData();
  void LeftScroll(int count);
  void RightScroll(int count);
  int CalcFitScrollSize(int width) const;
  void SetScrollSize(int width);
  CString GetFreezeColumnName(int position) const;
  CString GetFreezeColumnEName(int position) const;
  // Rewrites every caption without a sort sign; `freezeBk`, when given, recolours freeze-mode headers.
  void ClearColumnSortedSign(const COLORREF* freezeBk);
  // WM_HSCROLL from the bound bar; false when the list's default handling should run instead.
  bool OnHScroll(UINT code, UINT position, CScrollBar* bar);
  // The freeze mode's arrow keys; false when the key goes to the default handling.
  bool OnKeyDown(UINT key, UINT repeat);
  LRESULT OnHdnEndtrack();
  int GetHorzScrollPos() const;
  void SetHorzScrollPos(int position);

  // ---- sort mark ----
  // The caption with the mark of the sort direction (1 ascending, 2 descending, else none).
  static CString SortMarked(const CString& caption, int sortedType);
  // Marks header item `column` for the sort direction; returns the sorted column afterwards.
  int WriteSortMark(int column, int sortedType, int sortedColumn, const SOTRSortMarkStyle& style);

  // ---- export and saving strings ----
  BOOL ExportToExcel(const CString& name, const CString& title, const CellText& cell, int rows);
  CString GetExportContent(const CellText& cell, int rows) const;
  CString GetExportContent_FreezeColumn(const CellText& cell, int rows) const;
  BOOL IsDateField(int position) const;
  BOOL IsStringField(int position) const;
  CString GetColumnNameSavingString() const;
  CString GetColumnuUnitSavingString();
  static void ComposeNameSavingString(const ColumnList& columns, CString& text);
  static void ComposeUnitSavingString(const ColumnList& columns, CString& text);
  static BOOL DisposeColumnSavingString(const CString& names, const CString& units, ColumnList& columns);
  static void DisposeUserColumnUnitString(const CString& text, std::deque<int>& units);
  static void DisposeUserColumnsString(const CString& text, std::deque<CString>& keys);
  // The export's proposed name part: separators, ".." and control characters replaced.
  static CString SafeExportName(const CString& name);

  // ---- header helpers ----
  int HeaderItemCount() const;
  int OrderToIndex(int position) const;
  void WriteCaption(int column, const CString& text, size_t maxBig5Bytes = 47);
  // The list unit (pixels per character unit of the list's font) and the font holder's.
  int ListUnit() const;
  int FontHolderUnit() const;

  // The extended grid marks the sorted column again when LeftScroll brings it back: called with
  // fixed count + float index and the plain caption.
  std::function<CString(int column, const CString& caption)> decorateInserted;

  // Members the grids and their reports read directly.
  std::deque<CString> m_defaultCaptions;
  std::deque<unsigned> m_defaultUnits;
  int m_nDefaultColumnCount = -1;
  std::deque<CString> m_defaultKeys;  // the key each default column was made with
  std::deque<CString> m_shownCaptions;
  std::deque<CString> m_shownKeys;    // by column index, as m_shownCaptions
  std::deque<int> m_shownColumnMap;
  std::deque<int> m_columnWeights;
  std::deque<int> m_fitColumnLengths;
  int m_nDisplayType = 0;
  BOOL m_bRepublicYear = FALSE;
  BOOL m_bFreeze = FALSE;
  CScrollBar* m_pHScroll = nullptr;
  int m_nScrollPositionCount = 0;
  int m_nFirstFloat = 0;
  ColumnList m_fixedColumns;
  ColumnList m_floatColumns;
  unsigned short m_nBlockCount = 1;

 private:
  void DeleteAllColumns();
  void InsertCatalogueColumn(int index, const SOTRColumn& column, const CString* caption = nullptr);
  CString KeyOfPosition(int position) const;
  CString BuildContent(const CellText& cell, int rows, bool freeze) const;

  CVeskListCtrl& m_list;
  const SOTRCatalogue& m_catalogue;
  std::unordered_map<std::string, CString> m_captions;
  std::unordered_map<std::string, int> m_types;
};
