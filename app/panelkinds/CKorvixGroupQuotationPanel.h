// CKorvixGroupQuotationPanel: the quotes of one related group of the Taiwan market (a business
// group, a concept, an index's components, a sub-industry) in a quote report under an info bar
// with the title and group, a "▼" drop-down of all groups and a combo box of the same groups.
// The numbered panel chooses the group type and list; the kind does not know them. UI thread;
// made by the panel registry through a numbered panel, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>

#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "ReportPanelKindBase.h"

class CKorvixGroupQuotationPanel : public ReportPanelKindBase {
  DECLARE_DYNAMIC(CKorvixGroupQuotationPanel)

 public:
  enum : UINT { kInfoBarId = 0xD000, kReportId = 0xD001 };
  enum : int { kComboId = -1, kDropDownButtonId = -2, kTitleCellId = -3 };
  static constexpr int kDropDownRows = 26;
  static constexpr UINT kFirstGroupCommand = 20101, kLastGroupCommand = 20299;

  // The names as listed; groupIndexes[i] is the related group of entry i (empty: the position).
  void SetGroupList(const std::deque<CString>& names, int appendWord, const std::deque<int>& groupIndexes = {});
  void UpdateGroupTitle(int position);
  void SelectRelatedGroup(int position, int type);
  int FocusCommodity(uint32_t commodityId) override;
  // The drop-down of the groups below the "▼" button.
  void OpenKindDropDown() override;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests read.
  CKorvixQuotaReport& GetReport() { return m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetGroupNames() const { return m_groupNames; }
  int GetGroupIndex() const { return m_groupIndex; }
  int GetCurrentPosition() const { return m_position; }
  CString GetTitleCellText() const;

 protected:
  CKorvixGroupQuotationPanel();

  // The related group of a list position (-1 outside the list, where the report stays empty).
  int GroupOfPosition(int position) const;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  void OnInitMenu(CMenu* menu) override;
  BOOL OnMenuCommand(UINT command) override;
  afx_msg LRESULT OnComboSelect(WPARAM id, LPARAM position);
  afx_msg LRESULT OnDropDownChosen(WPARAM id, LPARAM position);
  afx_msg LRESULT OnDropDownClose(WPARAM, LPARAM);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

  CKorvixQuotaReport m_report;
  CKorvixInfoBarEx m_infoBar;
  int m_relatedType = 0;
  int m_groupIndex = -1;
  CString m_title;
  std::deque<CString> m_groupNames;
  std::deque<int> m_groupIndexes;
  int m_dropDownWidth = 190;
  int m_paramsGiven = 0;
  uint32_t m_savedCommodity = 0xFFFFFFFFu;
  int m_position = 0;
};
