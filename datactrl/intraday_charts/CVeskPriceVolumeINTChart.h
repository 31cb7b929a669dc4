// CVeskPriceVolumeINTChart: the intraday chart of an international commodity: the frame with the
// international profile's trading hours shifted into Taiwan time (or kept in the market's own
// time), the international merge of the ticks, estimated limits of 1035/965 thousandths and a
// redraw on every update. It shows only commodities of the international market. UI thread; a
// child window of the composite chart.
#pragma once

#include "CVeskPriceVolumeChart.h"

class CVeskPriceVolumeINTChart : public CVeskPriceVolumeChart {
  DECLARE_DYNAMIC(CVeskPriceVolumeINTChart)
 public:
  CVeskPriceVolumeINTChart();
  ~CVeskPriceVolumeINTChart() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void UnregisterTrigger() override;
  // Taiwan time (1) or the market's own time (0); the commodity is registered again.
  void SetTWTimeDisplay(BOOL taiwan);
  BOOL IsTWTime() const { return m_bTWTime; }
  // The packed time in the chosen time: shifted by the profile's offset in Taiwan time.
  LONG GetINTOffsetTime(LONG packed) const;
  // Shows an international commodity (of any market in a titled cell) other than "DINI"; 0 for
  // anything else.
  BOOL FilterCommodityID(UINT commodityId);
  BOOL SetDataSource(UINT commodityId, BOOL force);
  LONG GetINTOffsetMinutes() const { return m_nINTOffsetMinutes; }
  BOOL IsReady() const { return m_bReady; }

 protected:
  // The international chart's policy, for the charts built on this one.
  static SPolicy InternationalPolicy();
  explicit CVeskPriceVolumeINTChart(const SPolicy& policy);
  void RegisterTrigger(UINT commodityId) override;
  // The hours of an international commodity in Taiwan time; left as they are without a profile.
  void QueryINTSession(SCurveItem& item, LONG& open, LONG& close);
  // The first curve bound afresh to a commodity about to be registered; null when there is none.
  CVeskCommodity* StartRegistration(UINT commodityId);
  // The session hours, the close the volume is clamped to, and the data already held.
  void ApplySession(SCurveItem& item, LONG open, LONG close);
  void SetChartColors() override;
  LONG DisplayTime(LONG packed) const override { return GetINTOffsetTime(packed); }
  // Registers the commodity anew and shows it when the chart can.
  virtual void ShowDataSource(UINT commodityId);
  // A cell never registers its own commodity again; the full chart only when the setting allows.
  bool SameCommodityRefused(UINT commodityId) const;

  afx_msg LRESULT OnClearINTData(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
