// CKorvixNews: the news list control: a title bar (group title, group chooser, keyword box,
// show-content switch, settings button) over the headlines of one news stream, restricted to one
// group or the user's own groups and optionally to a keyword. New messages are inserted as they
// arrive; a picked row is reported to the panel, which relays it to the content view. UI thread;
// a child of its news panel; its stream registrations end with its window.
#pragma once

#include <deque>

#include "NewsListHolder.h"
#include "CKorvixListctrlFoNews.h"
#include "platform/CString.h"

class CKorvixDrawButton;

class CKorvixNews : public NewsListHolder {
  DECLARE_DYNCREATE(CKorvixNews)
 public:
  static constexpr UINT kChooserId = static_cast<UINT>(-7);
  static constexpr UINT kSettingsId = static_cast<UINT>(-8);
  static constexpr UINT_PTR kFirstDisplayTimer = 100;
  static constexpr int kTitleBarHeight = 30;
  static constexpr int kListRowUnit = 28;

  CKorvixNews();
  ~CKorvixNews() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetNewsMessageMarketAndType(int market, int type, int group, int isSelfGroup);
  void SetTitleName(const CString& title);
  const CString& GetTitleName() const { return m_strTitle; }
  void SetFirstDisplayNewsSerialNo(int serial, int flag);
  void ReSetOrderDesc(int value, int valueIsDescending);
  int IsOrderDesc() const { return m_nAscending ? 0 : 1; }
  void SetIsShowDetail(int on);
  int GetIsShowDetail() const { return m_nShowDetail; }
  void ChangeNewsIndex(int row);
  int GetClickedSerialNo() const { return m_nPickedSerial; }
  void GetChoiceBtnPos(CRect& rect);
  void LoadDefaultFields();
  void SetREALSelGroups(const std::deque<int>& groups);
  void SetFINSelGroups(const std::deque<int>& groups);
  void SetHKSelGroups(const std::deque<int>& groups);
  void ReloadSelfNews();

  CKorvixListctrlFoNews& GetList() { return m_list; }
  int GetFocusRow() const { return m_nFocusRow; }
  // The five column weights of a news market (3, 4 or 5); null for another market.
  double* GetColumnRatios(int market);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnTimer(UINT_PTR id);
  void OnSearchChange();
  LRESULT OnMsgIn(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysEvent(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 private:
  void Unregister();
  void ReloadNews(bool reset);
  int InsertNewsKey(uint32_t key);
  void ShowNewestRow();
  bool FollowsNewest(int rows);
  LRESULT CatchUpWithStore(uint32_t key);
  int FindSerialRow(int serial) const;
  void StoreScrollPosition();
  void RestoreFocusLine();
  void LayoutList(int width, int height);
  void SaveRatiosFromColumns();
  void WriteRatios();
  void ApplyColors();

  CKorvixListctrlFoNews m_list;
  CKorvixDrawButton* m_pChooser = nullptr;
  CKorvixDrawButton* m_pSettings = nullptr;
  int m_bRegistered = 0;
  int m_nRegisteredMarket = 0;
  int m_nRegisteredType = 0;
  int m_bKeyword = 0;
  CString m_strKeyword;
  int m_nAscending = 1;
  int m_nFocusRow = -1;
  // The first display's focus row waits for its timer; a headline arriving meanwhile must not
  // leave a list opened on its newest row behind.
  bool m_bFirstDisplayPending = false;
  int m_nPickedSerial = -1;
  uint32_t m_nStoreSeen = 0;  // one past the highest store key the list has taken or turned down
  CString m_strTitle;
  [[maybe_unused]] COLORREF m_crTitleTop = RGB(255, 20, 20);
  [[maybe_unused]] COLORREF m_crTitleBottom = RGB(255, 80, 80);
  int m_nShowDetail = 1;
  double m_ratios[3][5] = {{1, 1, 1, 6, 1}, {1, 1, 1, 6, 1}, {1, 1, 1, 6, 1}};
};
