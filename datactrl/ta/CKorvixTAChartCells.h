// The cells of the multi-period and multi-commodity technical-analysis panels: each owns one chart
// (a CKorvixTAMainWnd in mode 2 or 3) and its scroll bar, draws a frame showing the focus, passes
// the chart's notices on to the panel and offers the panel pass-through operations. The periods
// cell adds a period list, the stocks cell a price bar. UI thread; members of their panel.
#pragma once

#include <deque>

#include "CKorvixControlWnd.h"
#include "CKorvixDrawCombobox.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"

// What both cells share.
class CKorvixTAChartCell : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTAChartCell)
 public:
  static constexpr COLORREF kFrameColor = 0xB4B4B4, kFocusFrameColor = 0x00AAFF;
  static constexpr UINT kChartId = static_cast<UINT>(-1), kScrollId = static_cast<UINT>(-2),
                        kPeriodListId = static_cast<UINT>(-3), kPriceBarId = static_cast<UINT>(-4);

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override;

  CKorvixTAMainWnd* GetTaMainWnd() { return &m_chart; }
  int GetCurPeriod() const { return m_chart.GetCurPeriod(); }
  UINT ChangeCommodityID(UINT key) { return m_chart.ChangeCommodityID(key); }
  void SetPageUDCommodityList(const std::deque<UINT>& list) { m_chart.SetPageUDCommodityList(list); }
  int CheckSingleKeyPress(unsigned code) { return m_chart.CheckSingleKeyPress(code); }
  void SetAssignedIndicatorCount(int count) { m_chart.SetAssignedIndicatorCount(count); }
  void InitialPeriodSubMenu(CMenu* menu, UINT command) { m_chart.AddPeroidSubMenu(menu, command); }
  void SetFocusWnd(int focus) { m_bFocus = focus; }
  int GetFocusWnd() const { return m_bFocus; }

 protected:
  CKorvixTAChartCell(OrderType::ETAMode mode, const char* windowName, UINT clickMessage);
  // The chart and its scroll bar, made and joined; FALSE when a window could not be made.
  BOOL CreateChart();
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
  // The cell's own children beside the chart; the list's drag of the mouse.
  virtual BOOL CreateParts() = 0;
  virtual BOOL PreTranslateOwn(MSG*) { return FALSE; }
  void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);

  OrderType::ETAMode m_eMode;
  const char* m_pszWindowName;
  UINT m_uClickMessage;
  CKorvixTAMainWnd m_chart;
  CKorvixTAHScrollBarWnd m_scrollBar;
  int m_bFocus = 0;
};

class CKorvixTAPeriods : public CKorvixTAChartCell {
  DECLARE_DYNAMIC(CKorvixTAPeriods)
 public:
  CKorvixTAPeriods();

  BOOL SetCommodityID(UINT commodityId) override;
  // A period command (52 to 61); the list follows the period the chart took.
  void ChangeTAPeriod(unsigned code);
  void ChangePeroidComboSel(int index) { m_periodList.SetCurSelect(index, 0); }
  void SetTickNumLocked(BOOL locked) { m_scrollBar.SetTickNumLocked(locked); }
  int GetScrollBarPageEditNum() { return m_scrollBar.GetEditNumber(); }
  int TransMsgToCtrl(MSG* msg) { return m_periodList.TransMsgToCtrl(msg); }
  CKorvixDrawCombobox& GetPeriodList() { return m_periodList; }

  afx_msg LRESULT OnComboSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLockTickNum(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPageSize(WPARAM wParam, LPARAM lParam);

 protected:
  BOOL CreateParts() override;
  BOOL PreTranslateOwn(MSG* msg) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CRect PeriodListScreenRect() const;
  CKorvixDrawCombobox m_periodList;
};

class CKorvixTAStocks : public CKorvixTAChartCell {
  DECLARE_DYNAMIC(CKorvixTAStocks)
 public:
  CKorvixTAStocks();

  BOOL SetCommodityID(UINT commodityId) override;
  void ChangeTAPeriod(unsigned index) { m_chart.ChangePeriod(index + 1); }
  static CString GetPeriodName(int period) { return CKorvixTAMainWnd::GetPeriodName(period); }
  void SetScrollBartPointer(CKorvixTAHScrollBarWnd* scrollBar) { m_chart.SetScrollBartPointer(scrollBar); }
  void SetUserPageNum(int bars) { m_chart.SetUserPageNum(bars); }
  int TransMsgToCtrl(MSG*) { return 0; }
  CKorvixInfoBarEx& GetPriceBar() { return m_priceBar; }

  afx_msg LRESULT OnComboSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHistoryLoaded(WPARAM wParam, LPARAM lParam);

 protected:
  BOOL CreateParts() override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixInfoBarEx m_priceBar;
};
