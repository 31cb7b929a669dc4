// CTAIndicator_Volume: the volume pane ("成交量(VOLUME)", or "成交金額(億)" for commodities whose
// volume field carries a traded amount): a bar per history bar coloured by open against close,
// up to three moving averages of the volume, and a scale in rounded leading-digit steps. Values
// are 64 bits wide. UI thread; owned by the window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "CTAOscillatorPane.h"
#include "TAResultMapPane.h"

class CTAIndicator_Volume : public TAResultMapPane<CTAOscillatorPane, std::map<unsigned, std::vector<int64_t>>> {
 public:
  static constexpr int64_t kNoValue = INT64_MIN;

  CTAIndicator_Volume();

  int Initialize() override;
  int GetFlagPoint(long index, CPoint& point) override;
  void DrawIndicator(CDC* dc) override;
  void DrawQueryHLine(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  const std::vector<int>& GetPeriods() const { return m_vecPeriod; }
  const std::map<unsigned, std::vector<int64_t>>& GetSeries() const { return m_mapData; }
  int GetShowAvg(int line) const { return m_nShowAvg[line]; }
  void GetScale(int64_t& maximum, int64_t& minimum, int& intervals) const {
    maximum = m_nScaleMax;
    minimum = m_nScaleMin;
    intervals = m_nScaleIntervals;
  }

  // Leading-digit rounding: 34567 gives 30000 down and 40000 up; a multiple stays.
  static int64_t RoundLeadingDown(int64_t v);
  static int64_t RoundLeadingUp(int64_t v);

 private:
  long VolumeY(int64_t v) const { return GetInRectY_OverThreshold(m_nScaleMax, m_nScaleMin, v, 1); }
  // The standard text of one volume.
  CString VolumeText(int64_t v) const;
  // The short volume text where the commodity uses it; false otherwise.
  bool ShortVolumeText(CDC* dc, const CRect& box, int64_t v, CString& text, CRect& edge);
  void DrawBars(CDC* dc);
  // The average of the `n` volumes ending on record `b` (bars past the last record left out).
  int64_t AverageAt(long n, long b) const;

  std::vector<int> m_vecPeriod;
  std::vector<COLORREF> m_vecColor;
  std::vector<COLORREF> m_vecBarColor;  // rising, falling, unchanged
  // The running sums of the volumes (entry k covers records 0..k-1), kept across live ticks.
  std::vector<int64_t> m_vecVolumeSums{0};
  int m_nShowAvg[3] = {0, 0, 0};
  int64_t m_nScaleMax = 100;
  int64_t m_nScaleMin = 0;
  int m_nScaleIntervals = 3;
  int64_t m_nLargeValue = 1000000;
  int m_nShownAmountMode = 0;
  // The extremes of the slots other than the newest record's at the last whole scan.
  // The extremes of the means a whole pass wrote into slots [begin, end) of each series (all
  // before the newest record's slot), where the kernel found them on the way: the range scan then
  // reads the other slots only.
  struct SMeanExtremes {
    long begin = 0, end = 0;
    int64_t high = INT64_MIN, low = INT64_MAX;
    bool valid = false;
  };
  std::vector<SMeanExtremes> m_vecMeanExtremes;
  long m_nExtremesStart = -1;
  unsigned m_nRangeSerial = 0;
  bool m_bOthersFound = false;
  int64_t m_nOthersMax = INT64_MIN;
  int64_t m_nOthersMin = INT64_MAX;
};
