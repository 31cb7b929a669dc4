// CKorvixSelfChartCtrl: one favourites group as pages of nine titled small charts, three rows of
// three; the panel chooses the group, pages, and toggles the titles between names and symbols.
// The last group and page are kept in the global settings. UI thread; a child of its panel, it
// owns its charts and tells the panel of every layout (WM_KORVIX_CHART_NOTIFY) and of a chosen
// commodity (WM_KORVIX_CHART_TITLE_CLICK).
#pragma once

#include <deque>
#include <vector>

#include "CKorvixSmallChartGridCtrl.h"
#include "platform/CString.h"

class CKorvixGlobalSmallChart;

class CKorvixSelfChartCtrl : public CKorvixSmallChartGridCtrl {
  DECLARE_DYNAMIC(CKorvixSelfChartCtrl)
 public:
  ~CKorvixSelfChartCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void LoadCommodity(int groupIndex);
  int GetGroupIdx() const { return m_nGroupIdx; }
  int SetGroupIdx(int groupIndex);
  // Empty for an index outside the groups (a restored index of a deleted group).
  CString GetCurGroupName() const;
  int GetTotalPage() const { return m_nTotalPage; }
  int GetCurPage() const { return m_nCurPage; }
  void SetCurPage(int page) { m_nCurPage = page; }
  int PageUp();
  int PageDown();
  int PageFirst();
  int PageLast();
  void ChangeTitleInfo(int showName, int noRelayout);

 protected:
  void SetUpChart(CKorvixGlobalSmallChart& chart) override;
  void GetSelfStocks(int groupIndex);
  void ReloadGroupNames();
  void PageCount();
  void ShowChart(int keepPage);
  void PageRange(size_t& first, size_t& last) const;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  int m_nTotalPage = 1;
  int m_nCurPage = 0;
  std::deque<CString> m_dqGroupName;
  std::vector<UINT> m_vecCommodity;
  int m_nGroupCount = 0;
  int m_nGroupIdx = 0;
};
