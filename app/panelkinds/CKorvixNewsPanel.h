// CKorvixNewsPanel: the panel kind of the market news lists: the headlines of one news source
// and group above the content of the chosen item. The user switches the group (menu or
// drop-down), picks the groups of the own group, sorts by time, sizes the content font, hides
// the content, opens an item full-page in the news-detail panel and jumps from a stock named in
// a text to its chart. Its options live in the user settings' section "F12". UI thread; a
// numbered panel derives from it and sets the source after creation.
#pragma once

#include <deque>
#include <map>

#include "CKorvixNews.h"
#include "CKorvixNewsDetail.h"
#include "CKorvixNewsSplitPanel.h"
#include "ReportPanelSkeleton.h"
#include "platform/Menu.h"

class CKorvixNewsPanel : public CKorvixNewsSplitPanel {
  DECLARE_DYNAMIC(CKorvixNewsPanel)

 public:
  static constexpr int kSelfGroup = 999;
  static constexpr PanelId kNewsDetailPanel = MakePanelId(12, 1, 1);
  static constexpr PanelId kTrendPanel = MakePanelId(7, 1, 1);
  enum : UINT {
    kGroupCommand = 20001, kGroupCommandLast = 20100, kAscendingCommand = 20201, kDescendingCommand = 20202,
    kOwnGroupsCommand = 20203, kFontToggleCommand = 20990, kFontLargerCommand = 20991,
    kFontSmallerCommand = 20992, kDefaultColumnsCommand = 20993, kGoBackCommand = 20999
  };

  ~CKorvixNewsPanel() override;

  void SetNewsSource(int newsType, int group, int firstSerial, int keep, int newsSource);
  void LoadNewsSettings();
  void SaveNewsSettings();
  // "%d" numbers of a settings text split at ",", pieces trimmed and empty ones dropped.
  static std::deque<int> ParseGroupList(const CString& text);
  static CString JoinGroupList(const std::deque<int>& groups);

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests and the numbered panels read.
  CKorvixNews& GetNewsList() { return m_newsList; }
  CKorvixNewsDetail& GetNewsDetail() { return m_newsDetail; }
  int GetNewsSource() const { return m_newsSource; }
  int GetGroupNo() const { return m_groupNo; }
  int GetGroupIndex() const { return m_groupIndex; }
  int IsOrderDesc() const { return m_orderDesc; }
  const std::deque<int>& GetOwnGroups(int newsSource) const;
  CKorvixDropDownDlg* GetDropDown() const { return m_dropDown.Get(); }

 protected:
  CKorvixNewsPanel();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnNewsSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNewsGotoRow(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNewsCount(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowDetail(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGroupButton(WPARAM x, LPARAM y);
  afx_msg LRESULT OnGroupChosen(WPARAM, LPARAM position);
  afx_msg LRESULT OnDropDownClose(WPARAM, LPARAM lost);
  afx_msg LRESULT OnDropDownRelease(WPARAM, LPARAM);
  afx_msg LRESULT OnGroupSettings(WPARAM, LPARAM);
  afx_msg LRESULT OnNewsSymbolClick(WPARAM, LPARAM symbol);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowGroupDropDown(int x, int y);
  void ChooseGroup(int position);
  void SetTimeOrder(int descending);
  void RunOwnGroupsDialog();
  std::deque<int>* OwnGroupsOf(int newsSource);

  CKorvixNews m_newsList;
  CKorvixNewsDetail m_newsDetail;
  CMenu m_contextMenu;
  int m_orderDesc = 0;
  int m_newsSource = 0;
  int m_newsType = 2;
  int m_groupNo = 0;
  std::map<int, CString> m_groupNames;
  int m_groupIndex = 0;
  PanelDropDown m_dropDown;
  std::deque<int> m_realGroups, m_finGroups, m_hkGroups;
  int m_leaving = 0;
};
