// CKorvixTradingLogBase: what the stock and the futures trading logs share over the paged grid: the
// column set-up from a table, the sort state with its header marks and click cycle over arrival,
// ascending and descending order, the push, the current-row notice to the panel and the tool tip.
// The two logs keep their own rows and answer the row hooks; where they differ is data
// (STradingLogStyle). UI thread; a member of its panel; the tool tip is owned and ends with it.
#pragma once

#include <deque>

#include "CKorvixOTRSortedGrid.h"
#include "platform/Controls/CommonControls.h"

// One column of a trading log: catalogue key, width units and the field type it shows.
struct STradingLogColumn {
  const char* key;
  int width;
  int fieldType;
};

struct STradingLogStyle {
  const STradingLogColumn* columns;
  int columnCount;
  int fontBaseHeader;
  // The stock log picks a column's sort key by its field type, the futures log by its number.
  bool sortKeyByFieldType;
  // After a descending sort the futures log names its first row to the panel.
  bool descendingNoticeNamesFirstRow;
  // The stock log stores the current row's commodity as the last one and sends nothing for an
  // item just past the rows.
  bool currentRowIsLastCommodity;
};

class CKorvixTradingLogBase : public CKorvixOTRSortedGrid {
  DECLARE_DYNAMIC(CKorvixTradingLogBase)
 public:
  explicit CKorvixTradingLogBase(const STradingLogStyle& style);

  void CreateColumns();
  void SetSortField(int column, int direction);
  int GetSortField() const { return m_nSortCol; }
  int GetSorteType() const { return m_nSortDir; }
  const std::deque<CString>& GetColumnCaptions() const { return m_dqColumnName; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnLvnItemchanged(NMHDR* notify, LRESULT* result) override;

 protected:
  // ---- the rows of the log ----
  virtual int ShownCount() const = 0;
  // The shown rows become a copy of the arrival rows.
  virtual void ShowArrivalOrder() = 0;
  // A stable sort of the shown rows by the key of column-table row `key`, direction 1 or 2.
  virtual void SortShownByKey(int key, int direction) = 0;
  virtual CString OrderNoOf(int row) const = 0;
  // The tool tip over a row's cell of `column`; false where the log shows none.
  virtual bool TipTextOf(int row, int column, CString& text) const = 0;

  // Steps after the rows were replaced: re-apply the sort, count, make the end row current, repaint.
  void ApplyPushedRows();
  void SortListdata(int column, int direction);
  int FieldTypeOf(int column) const;
  // The column-table row of a field type (the long order number counts as the short one); -1 for none.
  int ColumnRowOfFieldType(int fieldType) const;
  // Draws in the level font of the font level, smaller when the text (measured in the selected
  // font) does not fit.
  void DrawFitted(CDC* dc, const CString& text, CRect rect, UINT format);
  // The order number in its colour, its change letter (if any) on the right in a box as wide as
  // `boxSample`.
  void DrawOrderNoWithLetter(CDC* dc, CRect rect, const CString& number, const CString& letter, const char* boxSample,
                             UINT format);
  void NotifyOrderNo(const CString* orderNo);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  const STradingLogStyle& m_style;
  CToolTipCtrl m_toolTip;
  CString m_strTip;
  COLORREF m_clrText = OTRLayoutColor(5);
  COLORREF m_clrPlain = OTRPaletteColor(298);
  COLORREF m_clrLetterBox = OTRPaletteColor(318);
  COLORREF m_clrOrderNo = OTRPaletteColor(310);

 private:
  void ShowUnsorted() override { ShowArrivalOrder(); }
  void TakeSortDirection(int direction) override {
    ShowArrivalOrder();
    m_nSortDir = direction;
  }
  void SortShown() override;
  void PostSortNotice();
};
