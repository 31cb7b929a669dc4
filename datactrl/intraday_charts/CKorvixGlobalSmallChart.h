// CKorvixGlobalSmallChart: the titled cell of the pages of small charts: the international small
// chart for a commodity of any market (international ones in Taiwan time, others as they
// trade), framed by a title line (name or symbol in the commodity's colours, trading date, last
// minute, scale mark) and a quote line (price, change, change percent). A click on the title
// tells the parent which commodity was chosen; pointing at it offers the chart page in a tip.
// UI thread; created, owned and deleted by its page.
#pragma once

#include "CKorvixPVSmallINTCtrl.h"
#include "CVeskDisplay.h"
#include "CVeskFieldDisplay.h"
#include "platform/Controls/CommonControls.h"

class CKorvixGlobalSmallChart : public CKorvixPVSmallINTCtrl {
  DECLARE_DYNAMIC(CKorvixGlobalSmallChart)
 public:
  CKorvixGlobalSmallChart();
  ~CKorvixGlobalSmallChart() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void UnregisterTrigger() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // The page fixes the scale (1, 1) or gives a default (0) that each commodity may change.
  void SetFixRangScale(BOOL fixed, EnRangeScale scale) { m_bFixRangeScale = fixed, m_eRangeScale = scale; }
  void SetDefaultRangScale(EnRangeScale scale) { m_eRangeScale = scale; }
  // The title shows the name (1) or the display symbol (0).
  void ChangeTitalInfo(UINT commodityId, BOOL showName);
  UINT GetCurCommodity() const { return Item(0).dwCommodityID; }

  // What the title and quote lines hold, for the page and its tests.
  CString GetTitleText(int cell) const;
  const CString& GetToolTipText() const { return m_strToolTip; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetTitleFontLevel() const { return m_nTitleFontLevel; }
  CRect GetTitleCellRect(int cell) const;

 protected:
  void ShowDataSource(UINT commodityId) override;
  void RegisterTrigger(UINT commodityId) override;
  void UpdatePassivateData(size_t index) override;
  void GetPriceVolumeData() override;
  LONG DisplayTime(LONG packed) const override;
  const VeskDataGroup::CVeskDataMergeCommonAskBidPriceVolumeData* Merge(
      const VeskDataGroup::CCommonAskBidPriceVolumeData& record, const SCurveItem& item) const override;
  void ReSetBmpDeflate() override;
  void Layout(const CRect& client, CRect& price, CRect& volume) const override;
  void DrawBaseChart(CDC& dc, const CRect& rect) override;
  void DrawPriceChart(CDC& dc, const CRect& price) override;
  void DrawVolumeChart(CDC& dc, const CRect& volume) override;
  void SetChartColors() override;
  void SetTitleInfo(UINT commodityId);
  BOOL ChangeNameOrID(CString title);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bShowName = TRUE;
  BOOL m_bFixRangeScale = FALSE;
  CToolTipCtrl m_ToolTip;
  CString m_strToolTip;
  CVeskDisplay m_TitleDisplay;
  CVeskFieldDisplay m_QuoteDisplay;
  int m_nRowHeight = 26;
  int m_nTitleFontLevel = 24;
};
