// CKorvixPVSmallINTCtrl: the compact intraday chart of an international commodity for a cell of
// a quote display: the international chart (profile hours shifted into Taiwan time, the
// international merge, 1035/965 estimated limits, a redraw on every update, the commodity filter
// and the exchange clear) in the cell layout of the small chart, with its name label and empty
// picture. UI thread; a child window of its container.
#pragma once

#include "CVeskPriceVolumeINTChart.h"

class CKorvixPVSmallINTCtrl : public CVeskPriceVolumeINTChart {
  DECLARE_DYNAMIC(CKorvixPVSmallINTCtrl)
 public:
  CKorvixPVSmallINTCtrl();
  ~CKorvixPVSmallINTCtrl() override;

  void UnregisterTrigger() override;
  using CVeskPriceVolumeChart::ShowEmptyUI;
  void SetIsShowStockName(BOOL show) { m_bShowStockName = show; }
  void SetPriceRangeScale(EnRangeScale scale) override;

 protected:
  explicit CKorvixPVSmallINTCtrl(const SPolicy& policy);
  static SPolicy SmallINTPolicy();
  void RegisterTrigger(UINT commodityId) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
