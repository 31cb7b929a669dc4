// CTAIndicator_RSI: the relative strength index ("強弱指標(RSI)") of the closes, up to three lines
// with Wilder's smoothing, on a scale of at least 0 to 100 with reference lines at 20, 50 and 80.
// Parameters "a1".."a3" of section "RSI" of the pane's parameter file. UI thread; owned by the
// window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_RSI : public CTAOscillatorPane {
 public:
  CTAIndicator_RSI();
  ~CTAIndicator_RSI() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void DrawGrid(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }
  // One queue per line, one value per bar of the data range (entry 0 the range's first bar).
  const std::map<unsigned, TAValueSeries>& GetSeries() const { return m_mapData; }

 protected:
  std::vector<STACaptionItem> QueryItems();

  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  std::map<unsigned, TAValueSeries> m_mapData;
  std::vector<long> m_vecLevels{2000, 5000, 8000};
  // Kept across live ticks for the periods below: each record's change, and per period each
  // record's smoothed gain and loss.
  struct SGainLoss {
    double up = 0, down = 0;
  };
  std::vector<int> m_vecKeptPeriod;
  std::vector<double> m_vecChange;
  std::vector<std::vector<SGainLoss>> m_vecSmoothed;
  // The index of the highest level line (three levels: 2).
  int m_nLevelCount = 2;
};
