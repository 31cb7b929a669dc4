// CKorvixOptionAnalysisBase: what the option value and option margin kinds share: the option T
// report of one regular-hours product and month under an info bar and a strip of the kind's
// own, the product and month lists, the call/put marks with their charts, paging, the context
// menu and the saved selection. A row of constants says where the two kinds differ; each kind
// adds its strip and its bar. UI thread; made through a numbered panel, ends with its window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "OptionReportPanelBase.h"

struct OptionAnalysisRow {
  const char* section;      // the user-settings section of the selection
  int defaultSelection;     // "SectorSel" and "MonthCurSel" when absent
  int stripHeight;          // pixels of the strip under the info bar
  bool chartMenuItems;      // the menu starts with the call and put chart items
  bool displaySymbolInput;  // a row's double click hands on the display symbol, else the plain symbol
  bool focusOnlyMarked;     // a new current row moves the focus only while a side is marked
};

// One column of a kind's report: its field's group and column, its width in characters.
struct OptionAnalysisColumn {
  uint32_t group, column;
  int width;
};

class CKorvixOptionAnalysisBase : public OptionReportPanelBase {
  DECLARE_DYNAMIC(CKorvixOptionAnalysisBase)

 public:
  enum : int { kTitleCellId = 200 };

  int SelectProduct(int position) override;
  int SelectMonth(int position) override;
  uint32_t FocusOption(uint32_t callId, uint32_t putId) override;

  int OnPanelKey(int code) override;

  // What tests read.
  const std::deque<int>& GetProductGroups() const { return m_productGroups; }

 protected:
  explicit CKorvixOptionAnalysisBase(const OptionAnalysisRow& row);

  void FillContextMenu(CMenu& menu) override;
  bool CurrentPair(uint32_t& callId, uint32_t& putId) const override;
  // The kind's strip window, created in OnCreate (false ends the creation).
  virtual bool CreateStrip(const CRect& rect) = 0;
  virtual CWnd& Strip() = 0;
  // What the kind adds when a product or a month was chosen.
  virtual void OnProductChosen(const CVeskCommodity* first) = 0;
  virtual void OnMonthChosen(uint32_t underlying, const CString& month) = 0;
  virtual void SaveSelection();

  // The product's underlying (0xFFFFFFFF when unknown), its historical volatility asked of the
  // history, which the report's theoretical prices stand on.
  uint32_t PrepareUnderlyingVolatility(const CVeskCommodity* first);

  void SetReportColumns(const OptionAnalysisColumn* columns, std::size_t count);
  // The products and months loaded and their lists put at the head of the info bar.
  void AddProductAndMonthLists(int productWidth, int monthWidth);

  void LoadProducts();
  void LoadMonths();
  void RedrawBarAndStrip();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnCallPutFocusChanged(WPARAM callId, LPARAM putId);
  afx_msg LRESULT OnReportRowDoubleClick(WPARAM callId, LPARAM putId);
  DECLARE_MESSAGE_MAP()

  const OptionAnalysisRow& m_row;
  std::deque<int> m_productGroups;
  uint32_t m_rowCallId = 0xFFFFFFFFu;
  uint32_t m_rowPutId = 0xFFFFFFFFu;
};
