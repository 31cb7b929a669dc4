// The directional movement family of the price bars: CTAIndicator_DMI ("趨勢指標(DMI)": +DI, -DI,
// ADX and ADXR), CTAIndicator_ADX ("平均趨勢指標(ADX)": ADX alone) and CTAIndicator_AvgTR
// ("平均波幅指標(TR)": the simple average of the true range). Every line covers the visible page,
// element k being the bar at the start position + k. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

// One bar's step of the directional movement: Wilder's smoothings of the true range and the
// moves, and the ADX after the bar. A pane keeps them across live ticks.
struct STADirectionalStep {
  double str = 0, spdm = 0, smdm = 0, adx = 0;
};
// The steps of bars 0..held-1 are current; the vector only grows.
struct STADirectionalSteps {
  std::vector<STADirectionalStep> steps;
  size_t held = 0;
};

class CTAIndicator_DMI : public CTANamedLinesPane {
 public:
  CTAIndicator_DMI();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

  int GetPeriod() const { return m_nPeriod; }

 protected:
  // The lines drawn and listed, in table order, each with the colour of its place.
  std::vector<std::pair<CString, COLORREF>> ShownLines() const;

  int m_nPeriod = 3;
  int m_bShowADX = 1;
  int m_bShowADXR = 1;
  std::vector<COLORREF> m_vecColor;
  STADirectionalSteps m_sSteps;
  int m_nKeptPeriod = -1;
};

class CTAIndicator_ADX : public CTANamedLinesPane {
 public:
  CTAIndicator_ADX();

  int Initialize() override;
  int Finalize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

  int GetPeriod() const { return m_nPeriod; }

 protected:
  // The period and the colour of the one line `name` (its section and key alike).
  void LoadLine(const char* name, unsigned colour);

  int m_nPeriod = 14;
  std::map<CString, COLORREF> m_mapColor;
  STADirectionalSteps m_sSteps;
  int m_nKeptPeriod = -1;
};

class CTAIndicator_AvgTR : public CTAIndicator_ADX {
 public:
  CTAIndicator_AvgTR();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 private:
  // Running sums of the true ranges, kept across live ticks (entry k covers bars 0..k-1).
  std::vector<int64_t> m_vecRangeSums{0};
};
