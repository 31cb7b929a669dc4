// The momentum panes of the closes: CTAIndicator_Momentum ("動量(MOMENTUM)": up to three
// momentum lines, keys "a1".."a3" of section "MTM") and CTAIndicator_MTM1 ("動量1(MTM1)": one
// momentum over the whole history and its moving average, section "MTM1"). UI thread; owned by
// the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TAKeptExtremesPane.h"
#include "TALineLanes.h"

class CTAIndicator_Momentum : public TAKeptExtremesPane<CTAPeriodLinesPane> {
 public:
  CTAIndicator_Momentum();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  int32_t LineValueAt(size_t line, long record) const override;

 private:
  // The closes the page's lines read, from `lead` records before the page on.
  std::vector<int32_t> m_vecCloses;
};

class CTAIndicator_MTM1 : public CTAOscillatorPane {
 public:
  CTAIndicator_MTM1();

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_deqMTM.empty() || m_deqAvg.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  int GetParam() const { return m_nParam; }
  int GetAvg() const { return m_nAvg; }
  // The momentum of every record, and its average per page slot.
  const TAValueSeries& GetMomentum() const { return m_deqMTM; }
  const TAValueSeries& GetAverage() const { return m_deqAvg; }

 protected:
  int m_nParam = 10;
  int m_nAvg = 10;
  COLORREF m_clrParam = 0;
  COLORREF m_clrAvg = 0;
  TAValueSeries m_deqMTM;
  TAValueSeries m_deqAvg;

 private:
  // The running sums of the momenta and counts of the missing ones, kept with m_deqMTM across
  // live ticks (entry k covers records 0..k-1), for "Param" below.
  std::vector<int64_t> m_vecMomentumSums{0}, m_vecMissingCounts{0};
  long m_nKeptParam = -1;
  TALineLanes::CPageExtremes m_sExtremes;
};
