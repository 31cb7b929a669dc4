// The AR family of the price bars, one value per page slot, ratios in hundredths of a percent:
// CTAIndicator_AR ("AR": up to three AR lines, section "AR"), CTAIndicator_ARBR ("AR/BR": AR
// and BR, the same ratio against the previous close, section "ARBR") and CTAIndicator_ARMAR
// ("AR/MAR": one AR line and up to three averages of it, section "ARMAR"). UI thread; owned by
// the window.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

// The running sums of the AR and BR windows, a vector per part so that a page's windows are
// read side by side; entry k covers bars 0..k-1. They wrap at 32 bits: a window's sum is taken as
// 32-bit arithmetic leaves it, which the difference of two wrapped sums gives. `idle` counts the
// bars without a close. Each pane keeps its own across live ticks and redoes them from the first
// record a tick changed.
struct STAARSums {
  std::vector<uint32_t> up{0}, down{0}, brUp{0}, brDown{0}, idle{0};
};

class CTAIndicator_AR : public CTAPeriodLinesPane {
 public:
  CTAIndicator_AR();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  int32_t LineValueAt(size_t line, long record) const override;

 private:
  STAARSums m_sARSums;
};

class CTAIndicator_ARBR : public CTANamedLinesPane {
 public:
  CTAIndicator_ARBR();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

  const std::map<CString, int>& GetPeriods() const { return m_mapParam; }

 protected:
  std::map<CString, int> m_mapParam;
  std::map<CString, COLORREF> m_mapColor;
  STAARSums m_sARSums;
};

class CTAIndicator_ARMAR : public CTAOscillatorPane {
 public:
  CTAIndicator_ARMAR();

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapMAR.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  int GetARPeriod() const { return m_nARPeriod; }
  const std::deque<int>& GetAveragePeriods() const { return m_deqMARPeriod; }
  const TAValueSeries& GetAR() const { return m_deqAR; }
  const std::map<unsigned, TAValueSeries>& GetAverages() const { return m_mapMAR; }

 protected:
  int m_nARPeriod = 26;
  std::deque<int> m_deqMARPeriod;
  COLORREF m_clrAR = 0;
  std::deque<COLORREF> m_deqMARColor;
  TAValueSeries m_deqAR;
  std::map<unsigned, TAValueSeries> m_mapMAR;
  STAARSums m_sARSums;
};
