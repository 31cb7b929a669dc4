// CKorvixBatchRegisterPanelEx: the kind of the commodity-search panels: the commodities a search
// found in a batch-register report under an info bar, with the small trend chart and five-level
// display of the current row above it while the user wants them (Space). The search, the bar's
// texts and any extra menu items come from the numbered panel through four hooks; a panel may
// also capture typed characters itself (the phonetic search reads the keys, not the box). UI
// thread; made by the panel registry through a numbered panel, it deletes itself with its window.
#pragma once

#include <cstdint>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixBatchRegisterReport.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixSmallComposites.h"
#include "platform/Menu.h"

class CKorvixBatchRegisterPanelEx : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixBatchRegisterPanelEx)

 public:
  enum : UINT { kInfoBarId = 0xD000, kReportId = 0xD001, kSmallChartId = 0xD002, kFiveLevelId = 0xD003 };
  static constexpr UINT_PTR kSearchTimer = 1234;
  static constexpr UINT kFirstPanelCommand = 20050;
  static constexpr int kInfoBarHeight = 30;

  ~CKorvixBatchRegisterPanelEx() override;

  virtual int FocusCommodity(uint32_t commodityId);
  // The derived panel's own menu items, appended before the kind's.
  virtual void AppendPanelMenuItems(CMenu* menu) = 0;
  // Menu commands from 20050 up.
  virtual int OnPanelMenuCommand(UINT command) = 0;
  // Fills the info bar once the controls exist.
  virtual void InitSearchBar() = 0;
  // The first search, on the first tick after creation.
  virtual int RunSearch() = 0;

  void SetSearchName(const CString& name) { m_searchName = name; }

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixBatchRegisterReport& GetReport() { return m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixCompositeSmallPVChart& GetSmallChart() { return m_smallChart; }
  CKorvixCompositeSmall5W& GetFiveLevel() { return m_fiveLevel; }
  int GetDisplayType() const { return m_displayType; }
  int IsShowingSmallCharts() const { return m_showSmallChart; }
  uint32_t GetFocusCommodity() const { return m_focusCommodity; }
  const CString& GetTypedText() const { return m_typedText; }
  // The text the page cell shows now; empty without pages.
  CString PageIndicatorText() const;

 protected:
  CKorvixBatchRegisterPanelEx();

  void StepDisplayType(bool up);
  void ToggleSmallCharts();
  void ApplySmallChartLayout();
  void BuildContextMenu(CMenu* menu, int displayType);
  int HandleReportCommand(UINT command);
  void OnAddToGroup(UINT command);
  uint32_t CurrentCommodity() const;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  void OnReportActivate();
  void OnReportSelChange();
  void OnReportPageChange();
  DECLARE_MESSAGE_MAP()

  CKorvixInfoBarEx m_infoBar;
  CKorvixBatchRegisterReport m_report;
  CKorvixCompositeSmallPVChart m_smallChart;
  CKorvixCompositeSmall5W m_fiveLevel;
  uint32_t m_focusCommodity = 0xFFFFFFFFu;
  CMenu m_menu;
  int m_displayType = 0;
  int m_showSmallChart = 0;
  // Set by a derived panel: typed characters are collected in m_typedText.
  int m_captureTyping = 0;
  CString m_typedText;
  CString m_searchName;
};
