// The category quotation kinds of the Hong Kong, Shanghai and Shenzhen stock markets: the quotes
// of one sector group at a time in a quote report under an info bar with the group combobox, the
// title and a "▼" drop-down of the groups. The groups are sorted into numbered lists at creation;
// the numbered panel picks a list and steps through it. The three kinds are one class made with a
// row each (market, report, layout and state names, list building). UI thread; made by the panel
// registry through a numbered panel, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "ReportPanelKindBase.h"

class CKorvixBatchRegisterReport;

// The constants in which the category kinds differ.
struct CategoryKindRow {
  int market;                 // EMarketType of the groups and of FocusCommodity
  const char* listStateKey;   // "HKGroup", "SHGroup", "SZGroup"
  const char* layoutName;     // the report's field layout
  const char* fieldOrderTitle;
  PanelId basicDataPanel;     // "基本資料" (20023)
  // Hong Kong: lists by symbol prefix, batch-register groups with the sort remembered across
  // them, and the report re-registering its rows after a page turn or a resize.
  bool hongKong;
  // Shanghai and Shenzhen: the frame's "CommodityID" is taken at creation.
  bool takesFrameCommodity;
  CKorvixQuotaReport* (*makeReport)();
};

class CKorvixCategoryQuotationPanel : public ReportPanelKindBase {
  DECLARE_DYNAMIC(CKorvixCategoryQuotationPanel)

 public:
  enum : UINT { kInfoBarId = 0xD000, kReportId = 0xD001 };
  enum : int { kComboId = -1, kDropDownButtonId = -2, kTitleCellId = -3 };
  static constexpr int kDropDownRows = 21;
  static constexpr UINT kPriorGroupCommand = 20028, kNextGroupCommand = 20029, kDropDownCommand = 20030;
  static constexpr UINT kFirstGroupCommand = 20101, kLastGroupCommand = 20299;

  // The number of groups of a list, 0 when it does not exist.
  int GetGroupCount(int listKey) const;
  // The list's names in list order (empty when it does not exist).
  std::deque<CString> GetListNames(int listKey) const;
  // Chooses the list and its group at the position without reloading the report.
  void SetCurrentGroup(int listKey, int position);
  void ShowGroup(int listKey, int position);
  void SetGroupNames(const std::deque<CString>& names);
  void UpdateGroupTitle(int position);
  void StepGroup(bool forward);
  void OpenKindDropDown() override;
  virtual void SyncCurrentGroup() = 0;
  int FocusCommodity(uint32_t commodityId) override;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests read.
  const CategoryKindRow& Row() const { return m_row; }
  CKorvixQuotaReport& GetReport() { return *m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetGroupNames() const { return m_groupNames; }
  int GetListKey() const { return m_listKey; }
  int GetGroupIndex() const { return m_groupIndex; }
  int GetSectorIndex() const { return m_sectorIndex; }
  CString GetTitleCellText() const;

 protected:
  explicit CKorvixCategoryQuotationPanel(const CategoryKindRow& row);

  void BuildGroupLists();
  void ApplyGroupReportMode(int position);
  CKorvixBatchRegisterReport* BatchReport() const;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void AfterBandsPlaced() override;
  void OnInitMenu(CMenu* menu) override;
  BOOL OnMenuCommand(UINT command) override;
  afx_msg LRESULT OnComboSelect(WPARAM id, LPARAM position);
  afx_msg LRESULT OnDropDownChosen(WPARAM id, LPARAM position);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

  const CategoryKindRow& m_row;
  CKorvixQuotaReport* m_report;  // the base holds it
  CKorvixInfoBarEx m_infoBar;
  int m_listKey = 0;
  int m_groupIndex = -1;
  CString m_panelTitle;
  std::deque<CString> m_groupNames;
  int m_sectorIndex = 0;
  std::unordered_map<uint16_t, std::deque<uint32_t>> m_groupIndexLists;
  std::unordered_map<uint16_t, std::deque<CString>> m_groupNameLists;
  uint32_t m_savedSortField = 0xFFFFFFFFu;
  int m_savedSortType = 0;
  std::deque<CString> m_batchGroupNames;
};

// The three kinds, each the category kind with its row.
class CKorvixHKQuotationPanel : public CKorvixCategoryQuotationPanel {
  DECLARE_DYNAMIC(CKorvixHKQuotationPanel)

 protected:
  CKorvixHKQuotationPanel();
};

class CKorvixSHQuotationPanel : public CKorvixCategoryQuotationPanel {
  DECLARE_DYNAMIC(CKorvixSHQuotationPanel)

 protected:
  CKorvixSHQuotationPanel();
};

class CKorvixSZQuotationPanel : public CKorvixCategoryQuotationPanel {
  DECLARE_DYNAMIC(CKorvixSZQuotationPanel)

 protected:
  CKorvixSZQuotationPanel();
};
