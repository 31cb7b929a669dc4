// CTAIndicator_RSI: the relative strength index ("強弱指標(RSI)") of the closes, up to three lines
// with Wilder's smoothing, on a scale of at least 0 to 100 with reference lines at 20, 50 and 80.
// Parameters "a1".."a3" of section "RSI" of the pane's parameter file. UI thread; owned by the
// window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TARelativeStrength.h"

class CTAIndicator_RSI : public CTAPeriodLinesPane {
 public:
  CTAIndicator_RSI();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void DrawGrid(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  // Its series (GetSeries) hold one value per bar of the data range, entry 0 the range's first.

 protected:
  std::vector<STACaptionItem> QueryItems();
  int32_t LineValueAt(size_t line, long record) const override;
  // Brings each period's smoothed gains and losses to the records, from record `from` on.
  void ExtendAverages(size_t from);

  std::vector<long> m_vecLevels{2000, 5000, 8000};
  // Kept across live ticks for the periods below: per period each record's smoothed gain and
  // loss.
  using SGainLoss = TARelativeStrength::SGainLoss;
  std::vector<int> m_vecKeptPeriod;
  std::vector<std::vector<SGainLoss>> m_vecSmoothed;
  // The index of the highest level line (three levels: 2).
  int m_nLevelCount = 2;
};
