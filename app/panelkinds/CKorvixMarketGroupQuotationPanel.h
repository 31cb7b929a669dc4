// The market group quotation kinds of the Hong Kong, Shanghai and Shenzhen markets: the quotes of
// one related group (an index's constituents, for instance) in a quote report under an info bar
// with the group combobox and the title. The numbered panel supplies the names, the related group
// type, the market code and the current group, and steps through the groups itself. The three
// kinds are one class made with a row each. UI thread; made by the panel registry through a
// numbered panel, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>

#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "ReportPanelKindBase.h"

// The constants in which the market group kinds differ.
struct MarketGroupKindRow {
  const char* marketWord;  // the market group word FocusCommodity accepts
  const char* layoutName;
  const char* fieldOrderTitle;
  PanelId overviewPanel;   // 20023
  CKorvixQuotaReport* (*makeReport)();
};

class CKorvixMarketGroupQuotationPanel : public ReportPanelKindBase {
  DECLARE_DYNAMIC(CKorvixMarketGroupQuotationPanel)

 public:
  enum : UINT { kInfoBarId = 0xD000, kReportId = 0xD001 };
  enum : int { kComboId = -1, kTitleCellId = -2 };
  static constexpr UINT kFirstGroupCommand = 20101, kLastGroupCommand = 20299;

  void SetGroupNames(const std::deque<CString>& names);
  // Loads the related group at the position, unchecked.
  void ShowGroup(int position, int relatedGroupType);
  void UpdateGroupTitle(int position);
  int FocusCommodity(uint32_t commodityId) override;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests read.
  const MarketGroupKindRow& Row() const { return m_row; }
  CKorvixQuotaReport& GetReport() { return *m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetGroupNames() const { return m_groupNames; }
  int GetGroupIndex() const { return m_groupIndex; }
  int GetSectorIndex() const { return m_sectorIndex; }
  CString GetTitleCellText() const;

  // Set directly by the numbered panel.
  int relatedGroupType = 0;
  uint32_t marketCode = 0;
  CString panelTitle;

 protected:
  explicit CKorvixMarketGroupQuotationPanel(const MarketGroupKindRow& row);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void OnInitMenu(CMenu* menu) override;
  BOOL OnMenuCommand(UINT command) override;
  afx_msg LRESULT OnComboSelect(WPARAM id, LPARAM position);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

  const MarketGroupKindRow& m_row;
  CKorvixQuotaReport* m_report;  // the base holds it
  CKorvixInfoBarEx m_infoBar;
  int m_groupIndex = -1;
  std::deque<CString> m_groupNames;
  int m_sectorIndex = 0;
};

class CKorvixHKSGroupQuotationPanel : public CKorvixMarketGroupQuotationPanel {
  DECLARE_DYNAMIC(CKorvixHKSGroupQuotationPanel)

 protected:
  CKorvixHKSGroupQuotationPanel();
};

class CKorvixSHSGroupQuotationPanel : public CKorvixMarketGroupQuotationPanel {
  DECLARE_DYNAMIC(CKorvixSHSGroupQuotationPanel)

 protected:
  CKorvixSHSGroupQuotationPanel();
};

class CKorvixSZSGroupQuotationPanel : public CKorvixMarketGroupQuotationPanel {
  DECLARE_DYNAMIC(CKorvixSZSGroupQuotationPanel)

 protected:
  CKorvixSZSGroupQuotationPanel();
};
