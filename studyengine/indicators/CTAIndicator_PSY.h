// CTAIndicator_PSY: the psychological line ("心理線(PSY)"): for up to three window lengths
// (keys "a1".."a3" of section "PSY"), the share of rising bars among the last bars of each page
// slot, in hundredths of a percent. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TAKeptExtremesPane.h"

class CTAIndicator_PSY : public TAKeptExtremesPane<CTAPeriodLinesPane> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  int32_t LineValueAt(size_t line, long record) const override;
  long CaptionLineStop() const override { return m_nPaneWidth - 100; }

 private:
  // Running counts of rising bars, kept across live ticks (entry k covers records 0..k-1).
  std::vector<int64_t> m_vecRisingCounts{0};
  // A line's value for each count of rising bars its window can hold.
  std::vector<int32_t> m_vecShares;
};
