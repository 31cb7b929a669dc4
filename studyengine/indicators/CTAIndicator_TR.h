// Two one-line panes of the price bars without parameters: CTAIndicator_TR ("波幅指標(TR)"), the
// true range of each bar, and CTAIndicator_TAPI ("TAPI"), the traded volume per unit of price.
// One value per page slot. UI thread; owned by the window.
#pragma once

#include <map>

#include "CTAOscillatorPane.h"
#include "TAKeptExtremesPane.h"
#include "TALineLanes.h"
#include "TAResultSeriesPane.h"

class CTAIndicator_TR : public TAKeptExtremesPane<CTANamedLinesPane> {
 public:
  CTAIndicator_TR();

  int Initialize() override;
  int Finalize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  std::map<CString, COLORREF> m_mapColor;

 private:
  // The true range of record `b` (a record after the first).
  int32_t TrueRangeAt(long b) const;
};

class CTAIndicator_TAPI : public TAResultSeriesPane<CTAOscillatorPane> {
 public:
  CTAIndicator_TAPI();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

 protected:
  COLORREF m_crLine = 0;

 private:
  TALineLanes::CPageExtremes m_sExtremes;
};
