// The small composites: one small area of a quote panel showing the child display that suits the
// current commodity. CKorvixCompositeSmall5W shows the five-level bid/ask, or the warrant table
// for a warrant (the user may flip between the two); CKorvixCompositeSmallPVChart shows the small
// price-volume chart, its international twin, or the futures detail table. Both keep the symbol
// they show across the market data's daily clear, each instance its own. UI thread; children of
// quote panels.
#pragma once

#include "CKorvix5PVData.h"
#include "CKorvixControlWnd.h"
#include "CKorvixFuturesDetailDisplays.h"
#include "CKorvixPVSmallCtrl.h"
#include "CKorvixPVSmallINTCtrl.h"
#include "CKorvixWarrantDetailDisplay.h"
#include "CLineFont.h"

// The child switch, layout, painting and clear handling both composites share.
class CSmallCompositeWnd : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CSmallCompositeWnd)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The shown child's control identifier (0 before creation).
  int GetCurrentChildId() const { return m_nCurrentId; }
  CKorvixControlWnd* GetCurrentChild() const { return m_pCurrent; }
  const CString& GetSavedSymbol() const { return m_strSavedSymbol; }

 protected:
  CSmallCompositeWnd(const char* windowName, bool eraseFills);
  // Hides the current child and shows `child` (identifier `id`); nothing when it is shown already.
  void ShowChild(CKorvixControlWnd* child, int id);
  // Gives the current child the composite's commodity and lays out again.
  void RefreshCurrentChild();
  virtual void EmptyCurrentChildForClear() = 0;

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegisterAfterClear(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont m_font;
  CKorvixControlWnd* m_pCurrent = nullptr;
  int m_nCurrentId = 0;

 private:
  const char* m_windowName;
  bool m_bEraseFills;
  CString m_strSavedSymbol;
};

class CKorvixCompositeSmall5W : public CSmallCompositeWnd {
  DECLARE_DYNAMIC(CKorvixCompositeSmall5W)
 public:
  static constexpr int kFiveLevelId = -1;
  static constexpr int kWarrantId = -2;

  CKorvixCompositeSmall5W();
  ~CKorvixCompositeSmall5W() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void SetCtrlWndByStockType(int warrant, CString symbol);
  void ChangeCtrlWnd(int id);
  void ChangeCtrl();
  void SetCtrlFont(CFont* font);
  void ShowEmptyUI();
  int IsWarrant() const { return m_nIsWarrant; }
  const CString& GetCurrentSymbol() const { return m_strSymbol; }
  CKorvix5PVData& GetFiveLevel() { return m_fiveLevel; }
  CKorvixWarrantDetailDisplay& GetWarrantTable() { return m_warrant; }

 protected:
  void EmptyCurrentChildForClear() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CKorvix5PVData m_fiveLevel;
  CKorvixWarrantDetailDisplay m_warrant;
  int m_nIsWarrant = 0;
  CFont* m_pPanelFont = nullptr;
  CString m_strSymbol;
};

class CKorvixCompositeSmallPVChart : public CSmallCompositeWnd {
  DECLARE_DYNAMIC(CKorvixCompositeSmallPVChart)
 public:
  static constexpr int kChartId = -1;
  static constexpr int kINTChartId = -2;
  static constexpr int kFuturesId = -3;

  CKorvixCompositeSmallPVChart();
  ~CKorvixCompositeSmallPVChart() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void SetCtrlWndByMarket(int marketType);
  void ChangeCtrlWnd(int id);
  CVeskPriceVolumeChart::EnRangeScale GetDisplayRangeScale() const { return m_chart.GetDisplayRangeScale(); }
  void SetPriceRangeScale(CVeskPriceVolumeChart::EnRangeScale scale) { m_chart.SetPriceRangeScale(scale); }
  void SetIsShowStockName(int show);
  void SetCtrlFont(CFont* font);
  void ShowEmptyUI();
  CKorvixPVSmallCtrl& GetChart() { return m_chart; }
  CKorvixPVSmallINTCtrl& GetINTChart() { return m_intChart; }
  CKorvixTaimexDetailDisplay& GetFuturesTable() { return m_futures; }

 protected:
  void EmptyCurrentChildForClear() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixPVSmallCtrl m_chart;
  CKorvixPVSmallINTCtrl m_intChart;
  CKorvixTaimexDetailDisplay m_futures;
};
