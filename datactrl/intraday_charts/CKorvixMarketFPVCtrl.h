// CKorvixMarketFPVCtrl: the index-futures chart: the listed market's index as the main curve
// with one futures contract drawn over it, the volume bars beneath, a first pane under the chart
// with both last prices, their spread, the market's order-book totals and price-status counts,
// and a second pane beside the chart with the query line's readout of both commodities.
// UI thread; a child window of its panel.
#pragma once

#include <cstdint>
#include <vector>

#include "CVeskDisplay.h"
#include "CVeskPriceVolumeChart.h"

class CVeskFieldsClass;
namespace VeskDataGroup {
class CCommonPriceVolumeData;
class CMarketEntrustData;
class CMarketPriceStatusCount;
class CMarketBidAskCommonData;
}  // namespace VeskDataGroup

class CKorvixMarketFPVCtrl : public CVeskPriceVolumeChart {
 public:
  static constexpr const char* kDefaultFutures = "FITX1";

  CKorvixMarketFPVCtrl();
  ~CKorvixMarketFPVCtrl() override;

  // Makes the commodity the appended (futures) curve; 0 when it is already shown. An unknown
  // identifier removes the appended curve.
  BOOL SetCommodityID(UINT commodityId) override;
  UINT GetCurCommodityID() const { return Item(0).dwCommodityID; }
  // The appended commodity's symbol, empty without one.
  CString GetCurSymbol() const;
  void SetFont(CFont* font);
  void SetGridTimeFont(CFont* font, long height);
  void ShowAvgPriceLine(BOOL show);
  void SetSingleColor(BOOL single);
  void SetPriceRangeScale(EnRangeScale scale) override;
  void SetQueryLineInfo(UINT index);
  void UpdateLastQueryLineInfo();

  // The four updates the other market charts take over: each touches only the cells of the
  // columns the mask names.
  void UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask, UINT commodityId,
                                   int slot);
  void UpdateMarketEntrustData(const VeskDataGroup::CMarketEntrustData* record, DWORD mask);
  void UpdateMarketPriceStatusCount(const VeskDataGroup::CMarketPriceStatusCount* record, DWORD mask);
  void UpdateMarketPredictValue(const VeskDataGroup::CMarketBidAskCommonData* record, DWORD mask);
  void SetInfoDisplay(DWORD row, DWORD column, CString text, DWORD color);
  void SetInfoDisplay2(DWORD row, DWORD column, CString text, DWORD color);

  // What the chart holds, for its panel and its tests.
  CString GetInfoCell(int row, int column) const;
  COLORREF GetInfoCellColor(int row, int column) const;
  COLORREF GetInfoCellBkColor(int row, int column) const { return m_InfoDisplay.GetFieldBkColor(row, column); }
  CString GetInfo2Cell(int row, int column) const;
  COLORREF GetInfo2CellColor(int row, int column) const;
  const CString& GetPredictValue() const { return m_strPredictValue; }
  CRect GetChartArea() const;
  CRect GetInfoRect() const { return m_rcInfo; }
  CRect GetInfo2Rect() const { return m_rcInfo2; }
  int GetPriceLevels() const { return m_nPriceLevels; }
  int GetOpenX() const { return m_nOpenX; }
  double GetXStep() const { return m_dXStep; }
  BOOL IsSingleColor() const { return m_bSingleColor; }
  // Price levels for a price rectangle this high.
  static int PriceLevelsForHeight(int height);
  // The futures-minus-index spread on the finer of the two decimal counts; `dot` receives it.
  static LONG Spread(LONG futures, LONG futuresDot, LONG index, LONG indexDot, LONG& dot);

 protected:
  BOOL SetDataSource(UINT commodityId);
  void ChangeAppendData(UINT commodityId);
  void RegisterTrigger(UINT commodityId) override;
  void RegisterFuturesTrigger(UINT commodityId);
  void UnregisterFuturesTrigger();
  void DropSubscriptions(UINT commodityId) override;
  void UpdatePassivateData(size_t index) override;
  void GetPriceVolumeData() override;
  void GetFuturesCurveData();
  BOOL GetAppendPrices(LONG minutes, CVeskBaseCurve::STickPrice& price) const;
  BOOL GetIndexPrice(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& value) const;
  BOOL IsNeedCutCloseTime() const override { return TRUE; }
  void SetTimeData(LONG first, LONG last) override { SetHalfHourTimeData(first, last); }
  void ReSetBmpDeflate() override;
  void Layout(const CRect& client, CRect& price, CRect& volume) const override;
  CFont* TimeLabelFont() override { return m_pGridTimeFont ? m_pGridTimeFont : CVeskPriceVolumeChart::TimeLabelFont(); }
  BOOL MinorTimeLines(const CRect& area) const override { return area.Width() >= 400; }
  void DrawPriceChart(CDC& dc, const CRect& price) override;
  void DrawVolumeChart(CDC& dc, const CRect& volume) override;
  void DrawQueryPriceLine(CDC& dc, const CRect& rect) override;

  void InitInfoSetting();
  void InitInfo2Setting();
  void SetFiledsColor();
  void SetFileds2Color();
  void ClearInfoSetting();
  void ClearInfo2Setting();
  void CleanAppemdInfo();
  void ShowSpread();
  void RepaintPanes();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  void SetChartColors() override;
  DECLARE_MESSAGE_MAP()

  CVeskDisplay m_InfoDisplay;
  CVeskDisplay m_Info2Display;
  CRect m_rcInfo, m_rcInfo2;
  BOOL m_bSingleColor = FALSE;
  BOOL m_bVolumeWithState = TRUE;
  BOOL m_bKeyMoving = FALSE;
  BOOL m_bInfo2Blank = FALSE;  // the mouse left the chart: the readout stays blank until new data
  int m_nLastMouseX = -1;
  DWORD m_dwLastMoveTick = 0;
  int m_nTopHeight = 36;
  CFont* m_pGridTimeFont = nullptr;
  long m_nGridTimeFontHeight = 32;
  int m_nPriceLevels = 0;
  LONG m_nIndexLastPrice = IntradayChart::kNoPrice;
  LONG m_nAppendLastPrice = IntradayChart::kNoPrice;
  CString m_strPredictValue;
  CString m_strSavedSymbol;  // per chart: each comes back on the index it showed
  CVeskFieldsClass* m_pTradePriceField = nullptr;
  CVeskFieldsClass* m_pDiffPriceField = nullptr;
  CVeskFieldsClass* m_pTradeValueField = nullptr;
};
