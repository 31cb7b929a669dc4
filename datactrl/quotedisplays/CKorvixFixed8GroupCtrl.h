// CKorvixFixed8GroupCtrl: the eight-group chart preset to the eight sector indices of the listed
// market (for listed stocks, the listed index and futures) or of the over-the-counter market. A
// commodity is only noted; the chart is rebuilt on a short timer, so a quick run of changes
// rebuilds it once, for the last one. UI thread; a child of the tendency composite.
#pragma once

#include "CVeskTWT8GroupCtrl.h"

class CKorvixFixed8GroupCtrl : public CVeskTWT8GroupCtrl {
  DECLARE_DYNCREATE(CKorvixFixed8GroupCtrl)
 public:
  static constexpr UINT_PTR kRebuildTimer = 2266;
  static constexpr UINT kRebuildDelay = 100;

  BOOL SetCommodityID(UINT commodityId) override;
  UINT GetPendingCommodity() const { return m_uPending; }

 protected:
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_uPending = kNoCommodity;
};
