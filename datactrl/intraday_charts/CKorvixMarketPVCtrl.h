// CKorvixMarketPVCtrl: the intraday chart of a Taiwan market index: the chart frame with the
// market information strip above it, value bars counted in millions, limits estimated at
// ±3.5 %, the predicted value and the day's fixed high and low texts over the chart, and a
// query line that steps through each minute's ticks. UI thread; a child window of its panel.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixMarketInfoStrip.h"
#include "CVeskPriceVolumeChart.h"

class CKorvixMarketPVCtrl : public CVeskPriceVolumeChart {
 public:
  // One tick of a minute: time (packed), price and traded value.
  struct STick {
    LONG lTime;
    LONG lPrice;
    int64_t llValue;
  };
  // A merged minute with the ticks that made it.
  struct SMinuteRecord {
    LONG lTime = 0;
    LONG lOpen = IntradayChart::kNoPrice, lHigh = IntradayChart::kNoPrice, lLow = IntradayChart::kNoPrice,
         lClose = IntradayChart::kNoPrice;
    std::vector<STick> vecTick;
  };

  CKorvixMarketPVCtrl();
  ~CKorvixMarketPVCtrl() override;

  // 0 when the commodity is the one shown.
  BOOL SetCommodityID(UINT commodityId) override;
  void UnregisterTrigger() override;
  UINT GetCurCommodityID() const { return Item(0).dwCommodityID; }
  CString GetCurSymbol() const;
  void SetFont(CFont* font, long unit);
  void SetGridTimeFont(CFont* font, long height);
  void SetPriceRangeScale(EnRangeScale scale) override;
  void ShowHighLowPrice(BOOL show);
  void ShowAvgPriceLine(BOOL show);
  void ShowLogRatio(BOOL on);

  // The query line, tick by tick inside a minute.
  void MoveCursorLineHome();
  void MoveCursorLineEnd();
  void MoveCursorLineLeft();
  void MoveCursorLineRight();
  void SetQueryLineInfo(UINT slot, BOOL last);
  void UpdateLastQueryLineInfo();
  void AdjustNameFontSize(CRect rect);
  // The strip's cells write in a font whose cell fits a row of the strip.
  unsigned StripCellHeight() const;
  CFont* StripFont();

  // What the chart holds, for its panel and its tests.
  const CKorvixMarketInfoStrip& GetStrip() const { return m_strip; }
  const std::vector<SMinuteRecord>& GetMinuteRecords() const { return m_vecMinuteRecord; }
  int GetQueryTickPos() const { return m_nQueryTickPos; }
  int GetOpenX() const { return m_nOpenX; }
  double GetXStep() const { return m_dXStep; }
  CRect GetInfoRect() const { return m_rcInfo; }
  const std::vector<LONG>& GetMinuteTable() const { return m_vecMinuteTime; }
  BOOL IsShowAvgLineSetting() const { return m_bShowAvgLine; }

 protected:
  void RegisterTrigger(UINT commodityId) override;
  void DropSubscriptions(UINT commodityId) override;
  void UpdatePassivateData(size_t index) override;
  void GetPriceVolumeData() override;
  BOOL IsNeedCutCloseTime() const override { return TRUE; }
  void SetTimeData(LONG first, LONG last) override { SetHalfHourTimeData(first, last); }
  void ReSetBmpDeflate() override;
  void Layout(const CRect& client, CRect& price, CRect& volume) const override;
  void DrawBaseChart(CDC& dc, const CRect& rect) override;
  CFont* TimeLabelFont() override { return m_pGridTimeFont ? m_pGridTimeFont : CVeskPriceVolumeChart::TimeLabelFont(); }
  BOOL MinorTimeLines(const CRect& area) const override { return area.Width() >= 400; }
  void DrawPriceChart(CDC& dc, const CRect& price) override;
  void DrawVolumeChart(CDC& dc, const CRect& volume) override;

  int GetPosCount(int slot) const;
  BOOL IsSpecialTime(LONG minutes) const;
  BOOL GetPricesAndVolume(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& value) const;
  BOOL GetPricesAndVolume_Min(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& value) const;
  void PaintQueryLineInfo();
  void ShowPredictValue(CDC& dc, const CRect& band);
  void RedrawQueryLine();
  int LastDataSlot() const;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSysEventIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  void SetChartColors() override;
  DECLARE_MESSAGE_MAP()

  CKorvixMarketInfoStrip m_strip;
  CRect m_rcInfo;
  std::vector<SMinuteRecord> m_vecMinuteRecord;
  int m_nQueryTickPos = 0;
  BOOL m_bKeyMoving = FALSE;
  int m_nLastMouseX = -1;
  DWORD m_dwLastQueryMoveTick = 0;
  long m_nUnit = 36;
  CFont* m_pGridTimeFont = nullptr;
  long m_nGridTimeFontHeight = 32;
};
