// CTAIndicator_KD: the stochastic oscillator ("KD") of the price bars on a fixed 0 to 100 scale
// with reference lines at 20, 50 and 80: RSV, K, D, K - D, J = 3K - 2D and 3D - 2K for every
// record. K and D are always drawn, J, 3D - 2K and RSV by switch; K - D is only captioned.
// Parameters from section "KD" of the pane's parameter file. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_KD : public CTAOscillatorPane {
 public:
  // The series names, in caption order.
  static const char* const kSeriesNames[6];

  CTAIndicator_KD();

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void DrawGrid(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  // One series per record, or an empty map.
  const std::map<CString, TAValueSeries>& GetSeries() const { return m_mapData; }
  int GetPeriod() const { return m_nPeriod; }
  int GetKSmoothing() const { return m_nK; }
  int GetDSmoothing() const { return m_nD; }

 protected:
  // The items of the caption line and the left column at the query record.
  std::vector<STACaptionItem> QueryItems();
  bool Shown(int index) const;

  int m_bShow3D2K = 0;
  int m_bShowRSV = 0;
  int m_bShowJ = 0;
  int m_nPeriod = 9;
  int m_nK = 3;
  int m_nD = 3;
  // The parameters the kept series were computed with, and the record of their first value.
  std::vector<long> m_vecKeptParameters;
  long m_nFirstKDRecord = -1;
  // The highest high and lowest low of the n - 1 records before the newest one, kept for the
  // newest record's live ticks (m_nPriorRecord: that record, or -1).
  long m_nPriorRecord = -1;
  bool m_bPriorAny = false;
  int32_t m_nPriorHigh = 0;
  int32_t m_nPriorLow = 0;
  // The extremes from each record to the end of its block of n records, for the window scan.
  std::vector<int32_t> m_vecBlockHighs, m_vecBlockLows;
  std::vector<long> m_vecLevels{2000, 5000, 8000};
  std::map<CString, TAValueSeries> m_mapData;
  COLORREF m_crSeries[6] = {};
};
