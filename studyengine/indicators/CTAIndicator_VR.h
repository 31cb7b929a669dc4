// Two period-set oscillators of the price bars, one value per page slot, lines kept clear of the
// pane's top and bottom: CTAIndicator_VR ("VR", the volume ratio of rising to falling bars,
// section "VR") and CTAIndicator_WMSR ("威廉指標(WMSR)", Williams %R stored negative and shown
// without the sign, section "WMS"). UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_VR : public CTAPeriodLinesPane {
 public:
  CTAIndicator_VR();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  // The text of a value at the query line; the sign compares the values `Shown` gives.
  virtual CString QueryText(int32_t value) const;
  virtual int32_t Shown(int32_t value) const { return value; }
  int32_t LineValueAt(size_t line, long record) const override;
  void DrawLinesAndCaption(CDC* dc, const char* labelFormat);

 private:
  // Running volume sums of the rising, falling and unchanged bars, kept across live ticks (entry
  // k covers records 0..k-1).
  std::vector<int64_t> m_vecUpSums{0}, m_vecDownSums{0}, m_vecFlatSums{0};
};

class CTAIndicator_WMSR : public CTAIndicator_VR {
 public:
  CTAIndicator_WMSR();

  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  CString QueryText(int32_t value) const override;
  int32_t Shown(int32_t value) const override { return -value; }
  int32_t LineValueAt(size_t line, long record) const override;
};
