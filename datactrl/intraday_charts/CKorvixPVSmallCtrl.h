// CKorvixPVSmallCtrl: the compact intraday chart of one commodity for a cell of a quote display:
// the chart frame with the price part over five ninths of the height, a name label at the top,
// limits estimated at ±3.5 % and the frame's throttled redraw, without query line, appended
// commodities, CDP lines, average line or tooltip. UI thread; a child window of its container,
// which drives it through SetCommodityID and ShowEmptyUI.
#pragma once

#include "CVeskPriceVolumeChart.h"

class CKorvixPVSmallCtrl : public CVeskPriceVolumeChart {
 public:
  CKorvixPVSmallCtrl();
  ~CKorvixPVSmallCtrl() override;

  // 0 when the commodity is the one shown; 0xFFFFFFFF only drops the subscriptions.
  BOOL SetCommodityID(UINT commodityId) override;
  void UnregisterTrigger() override;
  using CVeskPriceVolumeChart::ShowEmptyUI;
  // Stored and kept for the next small chart created, even when unchanged.
  void SetPriceRangeScale(EnRangeScale scale) override;
  void ShowLogRatio(BOOL on);
  // Takes effect at the next commodity registered.
  void SetIsShowStockName(BOOL show) { m_bShowStockName = show; }

 protected:
  void RegisterTrigger(UINT commodityId) override;
  void SetLeftCharsByMarket();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
