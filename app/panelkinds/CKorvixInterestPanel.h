// CKorvixInterestPanel: the open-interest analysis of one futures or options contract. An info
// bar with the group, month (options) and contract boxes and the title sits over the contract's
// live open-interest figures and its daily history with a skinned scroll bar; a context menu
// switches contracts, exports the history and opens the contract's charts. The numbered panel
// picks the market through one of the two Init operations. UI thread; made by the panel
// registry through a numbered panel, it saves its choices and ends with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixSkinScrollBar.h"
#include "CVeskOpenInterestDisplay.h"
#include "CVeskOpenInterestReport.h"
#include "platform/Menu.h"

class CKorvixInterestPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixInterestPanel)

 public:
  enum : UINT { kReportId = 0xD000, kInfoBarId = 0xD001 };
  enum : int { kGroupBoxId = 1, kMonthBoxId = 2, kItemBoxId = 3, kTitleCellId = 200 };
  static constexpr UINT kFirstItemCommand = 20100, kLastItemCommand = 20199;

  void InitOptionInterest(const CString& title);
  void InitFuturesInterest(const CString& title);
  int SelectGroup(int position);
  int SelectMonth(int position);
  int SelectItem(int position);
  void ShowCommodity(uint32_t commodityId);
  bool LoadInterestSettings();
  void SaveInterestSettings();
  virtual void InitReportColumns();
  void ExportReport();
  // The first line of the export: the contract the display shows, without commas.
  CString BuildExportHeader() const;

  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CVeskOpenInterestReport& GetReport() { return m_report; }
  CVeskOpenInterestDisplay& GetDisplay() { return m_display; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_scrollBar; }
  const std::deque<CString>& GetGroupNames() const { return m_groupNames; }
  const std::deque<CString>& GetMonthNames() const { return m_monthNames; }
  const std::deque<CString>& GetItemNames() const { return m_itemNames; }
  const std::deque<CString>& GetItemLongNames() const { return m_itemLongNames; }
  const std::deque<uint32_t>& GetItemIds() const { return m_itemIds; }
  int GetGroupPosition() const { return m_groupPosition; }
  int GetMonthPosition() const { return m_monthPosition; }
  int GetItemPosition() const { return m_itemPosition; }
  int GetMenuItem() const { return m_menuItem; }
  int GetMarketType() const { return m_marketType; }

 protected:
  CKorvixInterestPanel();

  // The numbered panel's Init call, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}

  void BuildGroupList(int marketType);
  void BuildMonthList();
  void BuildItemList(int groupPosition, int marketType, const CString& month);
  void InitInterest(int marketType, const char* exportTitle, const CString& title);
  // The contract at a position of the contract list, or -1.
  uint32_t ItemAt(int position) const;
  // The sector group a position of the group list stands for, or -1.
  int GroupIndexAt(int position) const;
  void RedrawInfoBar();
  void RedrawScrollBar();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnInfoBarCombo(WPARAM id, LPARAM position);
  afx_msg LRESULT OnScrollPosChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnVeskSetFont(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CKorvixInfoBarEx m_infoBar;
  CVeskOpenInterestDisplay m_display;
  CVeskOpenInterestReport m_report;
  CKorvixSkinScrollBar m_scrollBar;
  CMenu m_contextMenu;
  std::deque<CString> m_groupNames;
  std::deque<CString> m_monthNames;
  std::deque<CString> m_itemNames;
  std::deque<CString> m_itemLongNames;
  std::deque<uint32_t> m_itemIds;
  std::deque<uint32_t> m_groupCommodityIds;
  int m_groupPosition = 0;
  int m_monthPosition = 0;
  int m_itemPosition = 0;
  CString m_requestedUnderlying;
  std::map<int, int> m_groupPositionsByIndex;
  std::map<int, int> m_groupIndexesByPosition;
  int m_menuItem = 0;
  int m_marketType = 0;
  CString m_exportTitle;
};
