// CKorvixMarketPVInOutCtrl: the market index's intraday chart with its trading split minute by
// minute into inner, outer and undetermined volume: the index curve, the net (outer − inner)
// bars with their 3- and 6-minute averages and the inner/outer bars, beside two strips with the
// query line's readout, the day's sums and a bar that splits the minute's volume.
// UI thread; a child window of its panel.
#pragma once

#include <cstdint>
#include <vector>

#include "CVeskBarClass.h"
#include "CVeskDisplay.h"
#include "CVeskPriceVolumeChart.h"

namespace VeskDataGroup {
class CMarketPriceVolumeHistoryData;
}

class CKorvixMarketPVInOutCtrl : public CVeskPriceVolumeChart {
 public:
  static constexpr UINT kInfoReadyTimer = 25012;

  // Extremes of a day's minute records; the net range always holds 0.
  struct SInOutExtremes {
    int64_t llMaxInOutVolume = 0;
    LONG nMaxInOutCount = 0;
    int64_t llMaxNetVolume = 0, llMinNetVolume = 0;
    LONG nMaxNetCount = 0, nMinNetCount = 0;
  };
  // Fills each record's 3- and 6-minute net averages (running sums, C division) and returns the
  // extremes, in one pass.
  static SInOutExtremes ComputeInOutSeries(std::vector<CVeskBaseBar::STickVolume>& records);

  CKorvixMarketPVInOutCtrl();
  ~CKorvixMarketPVInOutCtrl() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void UnregisterTrigger() override;
  UINT GetCurCommodityID() const { return Item(0).dwCommodityID; }
  CString GetCurSymbol() const;
  void SetDrawStyle(int style, BOOL redraw);
  int GetDrawStyle() const { return m_nDrawStyle; }
  void SetFont(CFont* font, long size);
  void SetLeftCharCount(int count);
  void SetPriceRangeScale(EnRangeScale scale) override;
  void SetQueryLineInfo(UINT slot, BOOL last);
  void UpdateLastQueryLineInfo();
  void SetInfoDisplay2(DWORD row, DWORD column, CString text, DWORD color);

  // What the chart holds, for its panel and its tests.
  CString GetInfoCell(int row, int column) const;
  CString GetInfo2Cell(int row, int column) const;
  const SInOutExtremes& GetExtremes() const { return m_extremes; }
  // Price, net (empty in style 1) and inner/outer panes of a client rectangle.
  void GetStyleRect(const CRect& client, CRect& price, CRect& net, CRect& inout) const;
  CRect GetInfoRect() const { return m_rcInfo; }
  CRect GetInfo2Rect() const { return m_rcInfo2; }
  int GetLeftMargin() const { return m_nLeftMargin; }
  int GetTopMargin() const { return m_nTopMargin; }
  int GetBottomMargin() const { return m_nBottomMargin; }
  int GetRightMargin() const { return m_nRightMargin; }
  BOOL IsInfoReady() const { return m_bInfoReady; }
  void GetSplitBar(int64_t& inner, int64_t& undetermined, int64_t& outer) const {
    inner = m_llBarInner, undetermined = m_llBarUndetermined, outer = m_llBarOuter;
  }
  // The minute's net bars were drawn over the price area (style 1) or in the net pane.
  CRect GetLastNetArea() const { return m_rcLastNet; }

 protected:
  void RegisterTrigger(UINT commodityId) override;
  void UpdatePassivateData(size_t index) override;
  void GetPriceVolumeData() override;
  BOOL IsNeedCutCloseTime() const override { return TRUE; }
  void SetTimeData(LONG first, LONG last) override;
  void ReSetBmpDeflate() override;
  // The upper strip's font: its widest caption and values fit their columns.
  CFont* FittedInfoFont();
  void Layout(const CRect& client, CRect& price, CRect& volume) const override;
  BOOL MinorTimeLines(const CRect& area) const override { return area.Width() >= 400; }
  void DrawPriceChart(CDC& dc, const CRect& price) override;
  void DrawVolumeChart(CDC& dc, const CRect& volume) override;
  void DrawQueryPriceLine(CDC& dc, const CRect& rect) override;
  BOOL GetPricesAndVolume(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& minuteInner, int64_t& minuteOuter,
                          int64_t& dayInner, int64_t& dayOuter);
  void InitInfoSetting();
  void SetFiledsColor();
  void ClearInfoSetting();
  void SetShowType_Volume(int style);
  void UpdatePredictValue(const VeskDataGroup::CMarketPriceVolumeHistoryData* record, DWORD mask);
  void RepaintCell(CVeskDisplay& display, int row, int column);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  void SetChartColors() override;
  DECLARE_MESSAGE_MAP()

  CVeskDisplay m_InfoDisplay;
  CVeskDisplay m_Info2Display;
  CVeskBarClass m_InOutBar;
  CRect m_rcInfo, m_rcInfo2, m_rcLastNet;
  int m_nDrawStyle = 0;
  BOOL m_bInfoReady = FALSE;
  long m_nFontSize = 36;
  SInOutExtremes m_extremes;
  CString m_strPredictValue;
  CString m_strSavedSymbol;
  int64_t m_llBarInner = 0, m_llBarUndetermined = 0, m_llBarOuter = 0;
  int64_t m_llLastInner = 0, m_llLastUndetermined = 0, m_llLastOuter = 0;
  LONG m_nInOutEndTime = (13 << 16) | (25 << 8) | 59;
};
