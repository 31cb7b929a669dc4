// CKorvixQuotationPanelEx: the intraday odd-lot quotes of one sector of the listed (8) or OTC (9)
// odd-lot market. One panel serves every sector of its market: the tabs, the drop-down and the
// keys reload its report in place; only the other market opens another panel, at the sector of
// the same name. The numbered panels 1_1_99 and 1_2_99 derive from it. UI thread; made by the
// panel registry in a pane, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>

#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixTabCtrlWnd.h"
#include "ReportPanelKindBase.h"

class CKorvixQuotationPanelEx : public ReportPanelKindBase {
  DECLARE_DYNAMIC(CKorvixQuotationPanelEx)

 public:
  enum : UINT { kInfoBarId = 0xD000, kTabId = 0xD001, kReportId = 0xD002 };
  enum : int { kListedButtonId = -1, kOtcButtonId = -2, kDropDownButtonId = -3, kTitleCellId = -4 };
  static constexpr int kDropDownRows = 15;

  void SetMarketIndexCommodity(int market);
  void LoadSectorList();
  virtual void InitReportFields();
  int FocusCommodity(uint32_t commodityId) override;
  // Loads the sector at the position of the lists (nothing for the loaded one or outside).
  void SelectSector(int position);
  void ShowSectorDropDown();

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests read.
  CKorvixQuotaReport& GetReport() { return m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  int GetMarket() const { return m_market; }
  int GetSectorIndex() const { return m_sectorIndex; }
  int GetLoadedPosition() const { return m_loadedPosition; }
  const CString& GetSectorCode() const { return m_sectorCode; }
  const CString& GetCounterpartCode() const { return m_counterpartCode; }
  const std::deque<CString>& GetSectorNames() const { return m_sectorNames; }
  int GetReloadCount() const { return m_reloads; }

 protected:
  CKorvixQuotationPanelEx();

  void SetUpOddLotMarket(int market);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void AfterBandsPlaced() override;
  void OnInitMenu(CMenu* menu) override;
  BOOL OnMenuCommand(UINT command) override;
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnTabSelected(WPARAM position, LPARAM);
  afx_msg LRESULT OnDropDownChosen(WPARAM, LPARAM position);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

 private:
  int SectorIndexFromCode(const CString& code) const;
  void BuildSectorSwitch();
  void UpdateTitle();
  void UpdateMarketButtons(int market, bool both);
  void FillSectorTabs();
  void StepSector(bool forward) override;
  void OpenKindDropDown() override;
  void SwitchMarket() override;
  // The code at the sector index, empty when the index is outside the list.
  CString CodeAtSectorIndex() const;

  CKorvixQuotaReport m_report;
  CKorvixInfoBarEx m_infoBar;
  CKorvixTabCtrlWnd m_tabCtrl;
  int m_market = 0;
  int m_sectorIndex = -1;
  int m_loadedPosition = -1;
  CString m_sectorCode;
  CString m_counterpartCode;
  ULONGLONG m_lastAltZ = 0;
  std::deque<CString> m_sectorCodes;
  std::deque<CString> m_sectorNames;
  std::deque<CString> m_dropDownNames;
  int m_reloads = 0;
};
