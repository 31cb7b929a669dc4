// OptionReportPanelBase: what every option T kind holds the same way: the option report under an
// info bar of product and month boxes, the product and month lists, the context menu's tracking,
// the focus put back on the last option after creation, and the state a kind keeps. Each kind
// adds its own layout, boxes and menu items. UI thread; ends with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOptionReportCtrl.h"
#include "OptionProductMonths.h"
#include "platform/Menu.h"

class OptionReportPanelBase : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(OptionReportPanelBase)

 public:
  enum : UINT { kReportId = 0xD000, kInfoBarId = 0xD001 };
  enum : int { kProductBoxId = 1, kMonthBoxId = 2 };
  static constexpr UINT_PTR kFocusTimer = 1111;

  virtual int FocusCommodity(uint32_t commodityId);
  virtual void InitReportColumns() = 0;
  virtual int SelectProduct(int position) = 0;
  virtual int SelectMonth(int position) = 0;
  // Puts the marked side's option of the pair into the input box; that option's id.
  virtual uint32_t FocusOption(uint32_t callId, uint32_t putId) = 0;
  void ToggleCallPutMark();
  void OpenOptionChart(CVeskOptionReport::ECallPutMark mark);

  BOOL PreTranslateMessage(MSG* msg) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixOptionReportCtrl& GetReport() { return m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetProductNames() const { return m_choice.productNames; }
  const std::deque<CString>& GetMonthNames() const { return m_choice.monthNames; }
  int GetSelectedProduct() const { return m_choice.selectedProduct; }
  int GetSelectedMonth() const { return m_choice.selectedMonth; }

 protected:
  OptionReportPanelBase();

  // The numbered panel's set-up, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}
  // The last option the user looked at, focused again once the report is filled.
  virtual uint32_t LastOption() const;
  // The kind's items of the context menu.
  virtual void FillContextMenu(CMenu& menu) = 0;
  // The pair of the report's current row; false with none.
  virtual bool CurrentPair(uint32_t& callId, uint32_t& putId) const = 0;
  // Selects the month box's `position` and fills the report with that month's options; false for
  // a position the box lacks (0 stands without months). `month` is empty when no month was chosen,
  // else `underlying` is what the report shows the options of.
  bool ShowMonth(int position, CString& month, UINT& underlying);

  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg LRESULT OnInfoBarCombo(WPARAM id, LPARAM position);
  DECLARE_MESSAGE_MAP()

  CKorvixInfoBarEx m_infoBar;
  CKorvixOptionReportCtrl m_report;
  CMenu m_contextMenu;
  OptionProductMonths m_choice;
};
