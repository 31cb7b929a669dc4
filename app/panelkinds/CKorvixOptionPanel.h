// CKorvixOptionPanel: the T quote of one option product and contract month: the calls and puts
// around the strikes in the option report, the marked pair's five levels (or trend) above, and
// an info bar between them to choose product and month, switch between index and stock options
// and show the marked option's trading state. Numbered panels choose the market and the bar.
// UI thread; made by the panel registry through a numbered panel, saves its choices and ends
// with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "OptionProductMonths.h"
#include "CKorvixOptionCP5PV.h"
#include "CKorvixOptionReportCtrl.h"
#include "platform/Menu.h"

class CKorvixOptionPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixOptionPanel)

 public:
  enum : UINT { kReportId = 0xD000, kInfoBarId = 0xD001, kDisplayId = 0xD002 };
  enum : int { kProductBoxId = 1, kMonthBoxId = 2, kIndexButtonId = 3, kStockButtonId = 4, kPriceDisplayId = 5,
               kStatusCellId = 6 };
  static constexpr UINT_PTR kFocusTimer = 1111;

  ~CKorvixOptionPanel() override;

  int SetMarketType(int marketType);
  void BuildInfoBar(int indexOptions);
  void BuildArbitrageInfoBar();
  virtual int FocusCommodity(uint32_t commodityId);
  virtual void InitReportColumns();

  int SelectProduct(int position);
  int SelectMonth(int position);
  uint32_t FocusOption(uint32_t callId, uint32_t putId);
  void ToggleCallPutMark();
  int SwitchToFutures();

  BOOL PreTranslateMessage(MSG* msg) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixOptionReportCtrl& GetReport() { return m_report; }
  CKorvixOptionCP5PV& GetFiveLevels() { return m_fiveLevels; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetProductNames() const { return m_choice.productNames; }
  const std::deque<CString>& GetMonthNames() const { return m_choice.monthNames; }
  int GetSelectedProduct() const { return m_choice.selectedProduct; }
  int GetSelectedMonth() const { return m_choice.selectedMonth; }
  int GetMarketType() const { return m_marketType; }
  int GetIndexOptions() const { return m_indexOptions; }
  uint32_t GetFocusOptionId() const { return m_focusOptionId; }

 protected:
  CKorvixOptionPanel();

  // The numbered panel's set-up, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}

  void LoadProducts(int indexOptions);
  void LoadAllProducts();
  void LoadMonths();
  int LoadSelection();
  void SaveSelection();
  void SaveSortType();
  void SelectProductAndFirstMonth(int position);
  int HasRelatedFutures(uint32_t& commodityId);
  void RememberRelatedFutures(uint32_t commodityId);
  void MarkSideAndOpenChart(CVeskOptionReport::ECallPutMark mark);
  void RedrawInfoBar();
  const char* SelectionSection() const { return m_indexOptions ? "F6_OptionIndex" : "F6_OptionStock"; }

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
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnCallPutFocusChanged(WPARAM callId, LPARAM putId);
  afx_msg LRESULT OnReportRowDoubleClick(WPARAM callId, LPARAM putId);
  afx_msg LRESULT OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask);
  DECLARE_MESSAGE_MAP()

  CKorvixOptionCP5PV m_fiveLevels;
  CKorvixInfoBarEx m_infoBar;
  CKorvixOptionReportCtrl m_report;
  int m_marketType = 11;
  int m_indexOptions = 1;
  PanelId m_indexButtonPanel = 0x10206;
  PanelId m_stockButtonPanel = 0x20206;
  CMenu m_contextMenu;
  OptionProductMonths m_choice;
  std::map<CString, int> m_productsByOptionCode;
  std::map<CString, CString> m_optionCodesByUnderlying;
  uint32_t m_focusOptionId = 0xFFFFFFFFu;
  int m_fromSelfSelect = 0;
};
