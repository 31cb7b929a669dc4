// CKorvixOptionAnalysisBase: what the option value and option margin kinds share: the option T
// report of one regular-hours product and month under an info bar and a strip of the kind's
// own, the product and month lists, the call/put marks with their charts, paging, the context
// menu and the saved selection. A row of constants says where the two kinds differ; each kind
// adds its strip and its bar. UI thread; made through a numbered panel, ends with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "OptionProductMonths.h"
#include "CKorvixOptionReportCtrl.h"
#include "platform/Menu.h"

struct OptionAnalysisRow {
  const char* section;      // the user-settings section of the selection
  int defaultSelection;     // "SectorSel" and "MonthCurSel" when absent
  int stripHeight;          // pixels of the strip under the info bar
  bool chartMenuItems;      // the menu starts with the call and put chart items
  bool displaySymbolInput;  // a row's double click hands on the display symbol, else the plain symbol
  bool focusOnlyMarked;     // a new current row moves the focus only while a side is marked
};

class CKorvixOptionAnalysisBase : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixOptionAnalysisBase)

 public:
  enum : UINT { kReportId = 0xD000, kInfoBarId = 0xD001 };
  enum : int { kProductBoxId = 1, kMonthBoxId = 2, kTitleCellId = 200 };
  static constexpr UINT_PTR kFocusTimer = 1111;

  ~CKorvixOptionAnalysisBase() override;

  virtual int FocusCommodity(uint32_t commodityId);
  virtual void InitReportColumns() = 0;
  virtual int SelectProduct(int position);
  virtual int SelectMonth(int position);
  uint32_t FocusOption(uint32_t callId, uint32_t putId);
  void ToggleCallPutMark();
  void OpenOptionChart(CVeskOptionReport::ECallPutMark mark);

  BOOL PreTranslateMessage(MSG* msg) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixOptionReportCtrl& GetReport() { return m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetProductNames() const { return m_choice.productNames; }
  const std::deque<CString>& GetMonthNames() const { return m_choice.monthNames; }
  const std::deque<int>& GetProductGroups() const { return m_productGroups; }
  int GetSelectedProduct() const { return m_choice.selectedProduct; }
  int GetSelectedMonth() const { return m_choice.selectedMonth; }

 protected:
  explicit CKorvixOptionAnalysisBase(const OptionAnalysisRow& row);

  // The numbered panel's set-up, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}
  // The kind's strip window, created in OnCreate (false ends the creation).
  virtual bool CreateStrip(const CRect& rect) = 0;
  virtual CWnd& Strip() = 0;
  // What the kind adds when a product or a month was chosen.
  virtual void OnProductChosen(const CVeskCommodity* first) = 0;
  virtual void OnMonthChosen(uint32_t underlying, const CString& month) = 0;
  virtual void SaveSelection();

  void LoadProducts();
  void LoadMonths();
  void RedrawBarAndStrip();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnInfoBarCombo(WPARAM id, LPARAM position);
  afx_msg LRESULT OnCallPutFocusChanged(WPARAM callId, LPARAM putId);
  afx_msg LRESULT OnReportRowDoubleClick(WPARAM callId, LPARAM putId);
  DECLARE_MESSAGE_MAP()

  const OptionAnalysisRow& m_row;
  CKorvixInfoBarEx m_infoBar;
  CKorvixOptionReportCtrl m_report;
  std::deque<int> m_productGroups;
  uint32_t m_rowCallId = 0xFFFFFFFFu;
  uint32_t m_rowPutId = 0xFFFFFFFFu;
  CMenu m_contextMenu;
  OptionProductMonths m_choice;
};
