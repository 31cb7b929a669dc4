// CKorvixQuotationPanel: the sector quotation kind of the listed and OTC markets: a title bar
// with the market and sector, a tab strip of the market's sectors and the sector's quote report.
// Choosing another sector or the other market opens that sector's numbered panel in the same
// pane. The numbered sector panels derive from it and only name themselves; the kind reads their
// market and sector code from the panel catalogue. UI thread; made by the panel registry in a
// pane, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>

#include "CKorvixQuotaReport.h"
#include "CKorvixTabCtrlWnd.h"
#include "CKorvixTitleBarEx.h"
#include "ReportPanelKindBase.h"

class CKorvixQuotationPanel : public ReportPanelKindBase {
  DECLARE_DYNAMIC(CKorvixQuotationPanel)

 public:
  enum : UINT { kTitleBarId = 0xD000, kTabId = 0xD001, kReportId = 0xD002 };
  static constexpr int kSectorDropDownRows = 15;

  void SetSector(int market, const CString& sectorCode);
  void UpdateTitle(const CString& sectorCode, int market);
  int FocusCommodity(uint32_t commodityId) override;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests and the frame read.
  CKorvixQuotaReport& GetReport() { return m_report; }
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  int GetMarket() const { return m_market; }
  int GetSectorIndex() const { return m_sectorIndex; }
  const CString& GetSectorCode() const { return m_sectorCode; }
  const CString& GetCounterpartCode() const { return m_counterpartCode; }
  int GetCurrentTab() const { return m_currentTab; }
  const std::deque<CString>& GetSectorNames() const { return m_sectorNames; }
  const CString& GetTitleText() const { return m_titleText; }

 protected:
  CKorvixQuotationPanel();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void ApplyBands() override;
  void AfterBandsPlaced() override;
  afx_msg void OnNcPaint();
  void OnInitMenu(CMenu* menu) override;
  BOOL OnMenuCommand(UINT command) override;
  afx_msg LRESULT OnTabSelected(WPARAM position, LPARAM);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnSectorChosen(WPARAM, LPARAM position);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildSectorSwitch();
  void FillSectorTabs();
  void LoadReport();
  void OpenSectorPanel(const CString& code);
  void StepSector(bool forward) override;
  void OpenKindDropDown() override;
  void SwitchMarket() override;

  CKorvixQuotaReport m_report;
  CKorvixTitleBarEx m_titleBar;
  CKorvixTabCtrlWnd m_tabCtrl;
  int m_market = 0;
  int m_sectorIndex = -1;
  CString m_sectorCode;
  int m_wholeMarket = 0;
  std::deque<CString> m_sectorCodes;
  std::deque<CString> m_sectorNames;
  int m_currentTab = -1;
  CString m_counterpartCode;
  CString m_titleText;
  ULONGLONG m_lastAltZ = 0;
  // Until the frame's first paint draws the whole status bar, drawing parts of it is wasted.
  bool m_framePainted = false;
};
