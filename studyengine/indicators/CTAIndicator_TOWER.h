// CTAIndicator_TOWER: the tower-line pane ("寶塔線(TOWER)", section "TOWER"): one box per bar from
// the previous close to the close, red or black by a state that turns only when a close breaks
// out of the range of the N bars before it. UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_TOWER : public CTAOscillatorPane {
 public:
  CTAIndicator_TOWER();
  ~CTAIndicator_TOWER() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_mapClose.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  int GetLookBack() const { return m_nDay; }
  const std::map<long, int>& GetStates() const { return m_mapState; }
  const std::map<long, int32_t>& GetCloses() const { return m_mapClose; }
  // "翻紅", "續紅", "翻黑", "續黑" or "-" for record `e`.
  CString GetStateWords(long e) const;
  COLORREF GetStateColour(long e) const;

 private:
  int StateOf(long e) const;

  std::vector<COLORREF> m_vecStateColor;
  std::map<long, int> m_mapState;
  std::map<long, int32_t> m_mapClose;
  // The look-back the kept states were computed with.
  int m_nStatesDay = -1;
  int m_nDay = 3;
  COLORREF m_crNeutral = 0;
};
