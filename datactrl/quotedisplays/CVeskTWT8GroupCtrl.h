// CVeskTWT8GroupCtrl: up to eight group indices of one Taiwan market compared as up/down bars of
// their change percent, under a one-row strip of the market index. The window is itself the bar
// chart (its second base); the data layer is drawn over a cached base layer. Groups are collected
// one by one and subscribed once the expected count is reached. UI thread; a child of its panel or
// composite, dropping every subscription when its window goes.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskBaseBar.h"
#include "CVeskFieldDisplay.h"

class CVeskTWT8GroupCtrl : public CKorvixControlWnd, public CVeskBaseBar {
  DECLARE_DYNCREATE(CVeskTWT8GroupCtrl)
 public:
  static constexpr int kMaxGroups = 8;

  CVeskTWT8GroupCtrl();
  ~CVeskTWT8GroupCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;
  BOOL SetCommodityID(UINT commodityId) override;

  void SetDataSize(int count) { m_nDataSize = count > kMaxGroups ? kMaxGroups : count; }
  void SetBarColor(COLORREF up, COLORREF down) { m_crBarUp = up, m_crBarDown = down; }
  BOOL SetMarketType(int marketType);
  int RegisterTrigger(UINT commodityId);
  int UnregisterTrigger(UINT commodityId);
  void UpdateChart();

  int SetEightGroup(const char* symbol);
  int ReSetDataGroup();
  int GetTradeDiffData();
  void DrawBaseChart(const CRect& chartArea);
  void DrawDataChart(const CRect* area);
  void DrawBarValueOnUpDownBars(CDC* dc, const CRect& rect);

  int GetDataSize() const { return m_nDataSize; }
  int GetGroupCount() const { return m_nNextSlot - 1; }
  UINT GetGroupSlot(int slot) const { return slot >= 0 && slot <= kMaxGroups ? m_groups[slot] : kNoCommodity; }
  const std::vector<CString>& GetGroupNames() const { return m_groupNames; }
  int IsReady() const { return m_nReady; }
  int GetMarketType() const { return m_nMarketType; }
  LONG GetYMax() const { return m_info.lMax; }
  LONG GetYMin() const { return m_info.lMin; }
  const std::vector<LONG>& GetBarValues() const { return m_info.vecLevels; }
  HBITMAP GetDataLayer() const { return static_cast<HBITMAP>(m_bmpDataLayer.GetSafeHandle()); }
  const CRect& GetChartArea() const { return m_rcChart; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void RedrawTitleCell(CVeskFieldDisplay::enumFieldType field);

  CLineFont m_lineFont;
  CVeskFieldDisplay m_title;
  CRect m_rcTitle;
  CRect m_rcChart;
  UINT m_groups[kMaxGroups + 1];
  int m_nStripHeight = 0;
  int m_nDataSize = 0;
  int m_nNextSlot = 1;
  int m_nMarginLeft = 0, m_nMarginTop = 0, m_nMarginRight = 0, m_nMarginBottom = 0;
  LONG m_nXLabelCount = 8;
  COLORREF m_crBarUp;
  COLORREF m_crBarDown;
  std::vector<CString> m_groupNames;
  int m_nLastGroupMarket = 0;
  CBitmap m_bmpBaseLayer;
  CBitmap m_bmpDataLayer;
  int m_nReady = 0;
  _SDataInfor m_info;
  int m_nMarketType = 0;
  UINT m_uListedIndex = kNoCommodity;
  UINT m_uOTCIndex = kNoCommodity;
};
