// CTAIndicator_PMAO: the price oscillator pane ("價格振盪指標(PMAO)", section "PMAO"): the distance
// of the short moving average of the close from the long one, in hundredths of a percent of the
// short one. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TANamedColourPane.h"

class CTAIndicator_PMAO : public TANamedColourPane<CTANamedLinesPane> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  const std::map<CString, int>& GetPeriods() const { return m_mapPeriod; }

 private:
  std::map<CString, int> m_mapPeriod;
  // The sum of the closes up to each record.
  std::vector<double> m_vecRunning;
};
