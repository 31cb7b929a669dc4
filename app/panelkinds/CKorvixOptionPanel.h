// CKorvixOptionPanel: the T quote of one option product and contract month: the calls and puts
// around the strikes in the option report, the marked pair's five levels (or trend) above, and
// an info bar between them to choose product and month, switch between index and stock options
// and show the marked option's trading state. Numbered panels choose the market and the bar.
// UI thread; made by the panel registry through a numbered panel, saves its choices and ends
// with its window.
#pragma once

#include "CKorvixOptionCP5PV.h"
#include "OptionReportPanelBase.h"

class CKorvixOptionPanel : public OptionReportPanelBase {
  DECLARE_DYNAMIC(CKorvixOptionPanel)

 public:
  enum : UINT { kDisplayId = 0xD002 };
  enum : int { kIndexButtonId = 3, kStockButtonId = 4, kPriceDisplayId = 5, kStatusCellId = 6 };

  int SetMarketType(int marketType);
  void BuildInfoBar(int indexOptions);
  void BuildArbitrageInfoBar();
  void InitReportColumns() override;

  int SelectProduct(int position) override;
  int SelectMonth(int position) override;
  uint32_t FocusOption(uint32_t callId, uint32_t putId) override;
  int SwitchToFutures();

  BOOL PreTranslateMessage(MSG* msg) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixOptionCP5PV& GetFiveLevels() { return m_fiveLevels; }
  int GetMarketType() const { return m_marketType; }
  int GetIndexOptions() const { return m_indexOptions; }
  uint32_t GetFocusOptionId() const { return m_focusOptionId; }

 protected:
  CKorvixOptionPanel();

  uint32_t LastOption() const override;
  void FillContextMenu(CMenu& menu) override;
  bool CurrentPair(uint32_t& callId, uint32_t& putId) const override;
  void LoadProducts(int indexOptions);
  void LoadAllProducts();
  void LoadMonths();
  int LoadSelection();
  void SaveSelection();
  void SaveSortType();
  void SelectProductAndFirstMonth(int position);
  int HasRelatedFutures(uint32_t& commodityId);
  void RememberRelatedFutures(uint32_t commodityId);
  void RedrawInfoBar();
  const char* SelectionSection() const { return m_indexOptions ? "F6_OptionIndex" : "F6_OptionStock"; }

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnCallPutFocusChanged(WPARAM callId, LPARAM putId);
  afx_msg LRESULT OnReportRowDoubleClick(WPARAM callId, LPARAM putId);
  afx_msg LRESULT OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask);
  DECLARE_MESSAGE_MAP()

  CKorvixOptionCP5PV m_fiveLevels;
  int m_marketType = 11;
  int m_indexOptions = 1;
  PanelId m_indexButtonPanel = MakePanelId(6, 2, 1);
  PanelId m_stockButtonPanel = MakePanelId(6, 2, 2);
  std::map<CString, int> m_productsByOptionCode;
  std::map<CString, CString> m_optionCodesByUnderlying;
  uint32_t m_focusOptionId = 0xFFFFFFFFu;
  int m_fromSelfSelect = 0;
};
