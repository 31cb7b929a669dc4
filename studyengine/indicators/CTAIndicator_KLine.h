// CTAIndicator_KLine: the price pane ("K線"): one candlestick per bar (or a close line), six
// simple moving averages of the close, a value axis with rounded steps, the horizontal query
// line with its price tag, and the averages in the caption line and the left column. Reads its
// parameters from section "K" of the pane's parameter file. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAPriceIndicatorBase.h"
#include "TAPriceLayers.h"

class CVeskSetting;

class CTAIndicator_KLine : public CTAPriceIndicatorBase {
 public:
  static constexpr int kAverageCount = 6;
  static constexpr const char* kCloseLineName = "收價線";

  CTAIndicator_KLine();

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  int GetFlagPoint(long index, CPoint& point) override;
  void ResetParameter() override;
  void DrawIndicator(CDC* dc) override;
  void DrawQueryHLine(CDC* dc) override;
  void SetQueryHLinePos() override { m_nQueryPriceKind = (m_nQueryPriceKind + 1) % 4; }
  void DrawGrid(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void DrawName(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  // Which price the horizontal query line follows: 0 low, 1 open, 2 close, 3 high.
  int GetQueryPriceKind() const { return m_nQueryPriceKind; }
  const std::vector<int>& GetAveragePeriods() const { return m_vecPeriod; }
  const std::vector<int>& GetAverageSwitches() const { return m_vecShowAvg; }
  const std::map<int, TAValueSeries>& GetAverageValues() const { return m_mapData; }
  // The close of every record, as the close line draws them.
  const TAValueSeries* GetCloseLineValues() const {
    const auto it = m_mapCloseLine.find(kCloseLineName);
    return it == m_mapCloseLine.end() ? nullptr : &it->second;
  }
  int GetAxisStep() const { return m_nAxisStep; }
  int GetAxisValid() const { return m_bAxisValid; }
  // The overlays: Bollinger bands (0 middle, 1 upper, 2 lower), price partition, turning points.
  const std::map<int, TAValueSeries>& GetBandValues() {
    EnsureBands();
    return m_mapBandData;
  }
  int GetBandPeriod() const { return m_nBandPeriod; }
  float GetBandUpMultiplier() const { return m_fBandUp; }
  float GetBandDownMultiplier() const { return m_fBandDown; }
  const std::map<int, int>& GetPartitionBins() const { return m_mapPartition; }
  const TAPriceLayers::STurningPoints& GetTurningPoints() const { return m_sTurning; }

 protected:
  // Rounds the range to a whole number of axis lines; sets the value divisions and the step.
  void CalcAxisStep();
  void DrawCandles(CDC* dc);
  void DrawCloseLine(CDC* dc);
  void DrawAverageLines(CDC* dc);
  void DrawCaptionLine(CDC* dc);
  void DrawLeftRows(CDC* dc);
  // The colour, value and direction of average `j` on slot `q` (a slot with a value); the
  // caller gives the label.
  STACaptionItem AverageItem(int j, const TAValueSeries& series, long q) const;
  long PriceY(long value) { return GetInRectY(value, m_bDrawKeepSpace, m_bHalfLog); }
  long SlotX(double offset) const { return GetInRectX(offset); }
  // ---- overlays and marks ----
  void LoadOverlayParameters(CVeskSetting& setting);
  void CalcBands();
  // The bands of the page, found now if the page has none yet: only the modes that show them
  // need them at each calculation.
  void EnsureBands();
  void CalcTurningPoints();
  // The simple average `j` of record `r` (no value before its period or past the records).
  int32_t AverageOf(int j, long r, const std::vector<int64_t>& sums) const;
  long PeriodOf(int j) const;
  void UpdateNewestSlot();
  void CalcPartition();
  void DrawPartitionBars(CDC* dc);
  void DrawBandLines(CDC* dc);
  void AppendBandRows(std::vector<STACaptionItem>& items) const;
  void DrawDeductionMarks(CDC* dc);
  void DrawOverlayLabels(CDC* dc);

  int m_nQueryPriceKind = 2;
  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecAvgColor;
  COLORREF m_crRise = 0;
  COLORREF m_crFall = 0;
  COLORREF m_crUnChg = 0;
  std::vector<int> m_vecShowAvg;
  std::map<int, TAValueSeries> m_mapData;
  COLORREF m_crHighLabel = 0;
  COLORREF m_crLowLabel = 0;
  int m_nAxisStep = 100;
  int m_bAxisValid = 0;
  int m_nPartitionCount = 15;
  std::map<CString, TAValueSeries> m_mapCloseLine;
  std::map<CString, COLORREF> m_mapCloseColor;
  uint32_t m_argbBand[3] = {0xDC0080FFu, 0xFFFFFF00u, 0xFFFF00FFu};
  std::map<int, TAValueSeries> m_mapBandData;
  int m_nBandPeriod = 25;
  float m_fBandUp = 2.0f;
  float m_fBandDown = 2.0f;
  long m_nBandMax = 0;
  long m_nBandMin = 0x7FFFFFFF;
  std::map<int, int> m_mapPartition;
  TAPriceLayers::STurningPoints m_sTurning;
  // Where the last paint's deduction marks stand (triangle and period), for the labels drawn later.
  std::vector<CRect> m_vecDeductionBoxes;
  // The page results above were found for this page and may be updated slot by slot.
  bool m_bPageKept = false;
  SPageShape m_sKeptShape;
  // The bands above are the page's (and may be updated slot by slot).
  bool m_bBandsKept = false;
  long m_nBandMaxBefore = 0;
  long m_nBandMinBefore = 0x7FFFFFFF;
  // The page's traded-bar extremes the turning points' pass of the last whole page gave, taken
  // once by the range that follows.
  TAPriceLayers::STradedExtremes m_sTraded;
};
