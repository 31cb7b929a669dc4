// A list whose every item is a small grid of text lines by one column per header item, painted
// by a column-variable display the list owns. Columns share the client width in fixed
// proportions, the header font shrinks until every caption fits and the cell font until a time
// of day fits the first column. UI thread; owned like its base list; descendants fill the items.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "CLineFont.h"
#include "CVeskColumnVariableDisplay.h"
#include "CVeskListCtrl.h"
#include "VeskReportMessages.h"


// The line-font holder bound to a window, with its two option switches fixed at compile time.
template <int UseActualSize, int DeferMeasure>
class auto_line_font : public CLineFont {
 public:
  explicit auto_line_font(CWnd* wnd) : CLineFont(wnd, UseActualSize != 0, DeferMeasure != 0) {}
};

class CVeskMultiRowListCtrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CVeskMultiRowListCtrl)
 public:
  CVeskMultiRowListCtrl();

  // Fills the item display with the item's texts and colours just before it is painted.
  virtual void PrepareDataForDisplay(int item) = 0;
  // Called once at the end of creation; descendants call SetFieldDisplay here.
  virtual void InitDisplay() = 0;

  void SetFieldDisplay(long lines, std::vector<CString>& captions, std::vector<int>& proportions);
  void ReSetColumnWidth();
  CVeskColumnVariableDisplay& GetColumnVariableDisplay() { return m_display; }
  CFont* GetHeaderFont() const { return m_pHeaderFont; }

 protected:
  void AdjustRowRect(SDrawnRow& row) override;
  void PaintRow(SDrawnRow& row) override;
  void ReSizeFieldWidthAndFont();
  void SerializeCol();
  void MeasureItem(LPMEASUREITEMSTRUCT measure);
  // The widest text each column must show whole, by column: the cell font is the largest level
  // font they all fit (a time of day in the first column unless a descendant says more).
  virtual std::vector<std::pair<int, CString>> WidestCellTexts() const { return {{0, "23:59:59"}}; }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnHdnItemchanged(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  auto_line_font<1, 1> m_lineFont;
  CFont* m_pHeaderFont = nullptr;
  CVeskColumnVariableDisplay m_display;
  BOOL m_bColumnsSerialized = FALSE;
  long m_lLines = 0;
  int m_nCellFontHeight = 0;  // the cell font's cell: a line is at least that high
  std::vector<CString> m_captions;
  std::deque<int> m_proportions;
};
