// CKorvixDivideSelfSelectReport: the quote report of the user's favourites, one favourites group at
// a time, stepping to the next or prior group. It follows the favourites store's notices and keeps
// the last group and commodity in the global settings. UI thread; created and owned by a panel.
#pragma once

#include <deque>
#include <vector>

#include "CKorvixQuotaReport.h"

class CKorvixDivideSelfSelectReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixDivideSelfSelectReport)
 public:
  static constexpr UINT kGroupChangedCode = 1000;

  void InitializeReportField() override;

  void SetDisplayGroup(int index, int selectFirst);
  void MoveToNextGroup();
  void MoveToPriorGroup();
  const char* GetCurGroupSymbol() const;
  int GetGroupCount() const { return m_nGroupCount; }
  int GetCurrentGroup() const { return m_nCurGroup; }
  int GetCommodityCount() const { return static_cast<int>(m_ids.size()); }
  void ReSetSelfCommodityIDs();
  void NotifyGroupChanged();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSelfSelectChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelfSelectImported(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ReadGroupNames();

  std::deque<CString> m_groups;
  std::vector<UINT> m_ids;
  int m_nGroupCount = 0;
  int m_nCurGroup = 0;
};
