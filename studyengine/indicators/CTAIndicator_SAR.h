// CTAIndicator_SAR: the stop-and-reverse pane ("停損點(SAR)", section "SAR"): the commodity's
// candles on a price scale with one stop-and-reverse price per bar marked "+". The step uses the
// previous bar's high or low as its extreme, the factor runs in whole hundredths and a reversal
// takes its price from a look-back window, so the values differ from TA-Lib's SAR on the same
// bars. UI thread; owned by the window.
#pragma once

#include <deque>
#include <vector>

#include "CTAOscillatorPane.h"

class CTAIndicator_SAR : public CTAOscillatorPane {
 public:
  CTAIndicator_SAR();
  ~CTAIndicator_SAR() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_dqSAR.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  // One price per record (0 = the first record).
  const std::vector<int32_t>& GetSARValues() const { return m_dqSAR; }
  // The acceleration factor after each record, in hundredths, by the last calculation's
  // parameters (for the tests of the steps; worked out again when asked).
  const std::vector<int>& GetFactors() const;
  int GetBF() const { return m_nBF; }
  int GetIF() const { return m_nIF; }
  int GetMF() const { return m_nMF; }
  int GetLookBack() const { return m_nPeriod; }
  // The records of the look-back window of record `i`, first and last (inclusive).
  void LookBackWindow(long i, long& first, long& last) const;

 private:
  std::deque<COLORREF> m_dqKColor;
  COLORREF m_crMark = 0;
  std::vector<int32_t> m_dqSAR;
  // Filled by GetFactors (m_bFactorsKept once it holds the last calculation's).
  mutable std::vector<int> m_dqFactor;
  mutable bool m_bFactorsKept = true;
  // The stop before truncation, the direction and the factor after the last two records (the
  // first of them m_nTailFirst, -1 none), and the factors and look-back they were computed with.
  struct SStop {
    int64_t sar = 0;
    bool rising = true;
    int af = 0;
  };
  SStop m_aTail[2];
  long m_nTailFirst = -1;
  std::vector<int> m_vecKeptParameters;
  // The range's extremes over the page's records but the newest at the last whole scan, and
  // whether the last range found a value.
  unsigned m_nStopRangeSerial = 0;
  int32_t m_nStopOthersHigh = INT32_MIN;
  int32_t m_nStopOthersLow = INT32_MAX;
  bool m_bStopOthersFound = false;
  bool m_bRangeKept = false;
  // The highs and lows of every record but the newest as the last calculation took them on the
  // way, when its page showed them all (for that page).
  struct SGathered {
    bool allShown = false;
    long start = 0;
    long end = 0;
    long count = 0;
    int32_t high = INT32_MIN;
    int32_t low = INT32_MAX;
  } m_sGathered;
  int m_nBF = 2;
  int m_nAF = 0;
  int m_nIF = 2;
  int m_nMF = 20;
  int m_nPeriod = 4;
};
