// CKorvixSpecialQuotationPanel: the special-stock lists (suspended margin trading, alerts, no
// price limits, treasury-stock buy-backs...) in a batch-registered quote report under an info
// bar and a tab strip whose tabs open the sibling panels of the same menu group. The numbered
// panels only fill its parameters (related group or list, title, tabs). UI thread; made by the
// panel registry through a numbered panel, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "CKorvixBatchRegisterReport.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixTabCtrlWnd.h"
#include "ReportPanelKindBase.h"

class CKorvixSpecialQuotationPanel : public ReportPanelKindBase {
  DECLARE_DYNAMIC(CKorvixSpecialQuotationPanel)

 public:
  enum : UINT { kInfoBarId = 0xD000, kTabId = 0xD001, kReportId = 0xD002 };
  enum : int { kDropDownButtonId = -2, kTitleCellId = -3 };
  static constexpr int kDropDownRows = 21;

  void InitTabs(const std::deque<CString>& titles);
  void SelectTab(int index);
  int FocusCommodity(uint32_t commodityId) override;
  void ShowDropDown();
  void OpenKindDropDown() override;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests read.
  CKorvixBatchRegisterReport& GetReport() { return m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  const std::deque<CString>& GetTabTitles() const { return m_tabTitles; }
  const std::vector<PanelId>& GetTabPanels() const { return m_tabPanels; }
  int GetCurrentTab() const { return m_currentTab; }
  int GetRelatedGroupIndex() const { return m_relatedIndex; }
  bool HasNoData() const { return m_noData != 0; }
  CString GetTitleCellText() const;

 protected:
  CKorvixSpecialQuotationPanel();

  // The related group of kind 3 of the market group "TW" whose symbol holds `code`; sets the
  // title, the group, the no-data flag, the market index and the tabs of the panel's menu group.
  void SetUpSpecialList(const char* code);
  void OpenTabPanel(int index);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void AfterBandsPlaced() override;
  void OnInitMenu(CMenu* menu) override;
  BOOL OnMenuCommand(UINT command) override;
  afx_msg LRESULT OnDropDownChosen(WPARAM id, LPARAM position);
  afx_msg LRESULT OnTabSelected(WPARAM index, LPARAM);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

  CKorvixBatchRegisterReport m_report;
  CKorvixInfoBarEx m_infoBar;
  CKorvixTabCtrlWnd m_tabCtrl;
  int m_relatedKind = 0;
  int m_relatedIndex = -1;
  CString m_title;
  std::deque<CString> m_tabTitles;
  std::vector<PanelId> m_tabPanels;
  int m_currentTab = 0;
  int m_relatedMode = 1;
  std::vector<UINT> m_commodityList;
  int m_noData = 0;
  int m_dropDownWidth = 190;
};
