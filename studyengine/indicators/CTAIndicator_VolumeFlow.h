// The volume-flow panes of the price bars: the on-balance volume with up to two averages
// (CTAIndicator_OBV, "能量潮(OBV)"), and the one-line panes of CTAFlowLinePane - the positive
// and negative volume indices (CTAIndicator_PVI, CTAIndicator_NVI), the running count of rising
// against falling bars (CTAIndicator_OBP) and the money flow index (CTAIndicator_MFI). The OBV
// running total and its averages are kept in 64 bits. UI thread; owned by the window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "CTAValue64Pane.h"
#include "TANamedColourPane.h"
#include "TAPaneRow.h"
#include "TAResultMapPane.h"

// One line under one name; the row tells which line and where its values sit.
class CTAFlowLinePane
    : public TANamedColourPane<TAResultMapPane<CTAOscillatorPane, std::map<CString, TAValueSeries>>> {
 public:
  enum EFlowKind { FK_PVI, FK_NVI, FK_OBP, FK_MFI };


  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  // The line, or an empty series; PVI, NVI and OBP hold one value per bar, MFI one per slot.
  const TAValueSeries& GetSeries() const;
  COLORREF GetLineColor() const;
  int GetPeriod() const { return m_nPeriod; }

 protected:
  explicit CTAFlowLinePane(EFlowKind kind);

  int m_nPeriod = 14;  // MFI only

 private:
  void CalcVolumeIndex();
  void CalcOBP();
  void CalcMFI();
  // The money flow index of the window ending at record `b` (a page slot's record).
  int32_t MoneyFlowIndexAt(long b) const;
  // Whether the values are indexed by bar (else by page slot).
  bool ByBar() const { return m_eKind != FK_MFI; }

  EFlowKind m_eKind;
  // Each record's money flow on the side its typical price moved (up: above the record
  // before), 0 on the other; MFI only.
  std::vector<double> m_vecUpFlow;
  std::vector<double> m_vecDownFlow;
};

using CTAIndicator_PVI = TAPaneRow<CTAFlowLinePane, CTAFlowLinePane::FK_PVI>;
using CTAIndicator_NVI = TAPaneRow<CTAFlowLinePane, CTAFlowLinePane::FK_NVI>;
using CTAIndicator_OBP = TAPaneRow<CTAFlowLinePane, CTAFlowLinePane::FK_OBP>;
using CTAIndicator_MFI = TAPaneRow<CTAFlowLinePane, CTAFlowLinePane::FK_MFI>;

class CTAIndicator_OBV : public TAResultMapPane<CTAValue64Pane, std::map<unsigned, std::vector<int64_t>>> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }
  // Line k, one value per page slot: line 0 the OBV, the others its averages.
  const std::map<unsigned, std::vector<int64_t>>& GetSeries() const { return m_mapData; }

 private:
  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  // Each record's running total and the prefix sums of the totals (entry k covers records
  // 0..k-1), kept across live ticks.
  std::vector<int64_t> m_vecTotal;
  std::vector<int64_t> m_vecTotalSums{0};
};
