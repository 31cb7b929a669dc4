// The technical-analysis panels on the panel kind: 4_9_1 (Taiwan indices, the arrow keys paging
// through the shown index's market, Alt+Z stepping to the next index market) and 7_4_1 (the
// commodity handed over by the frame or the last one, paging through the last-viewed list). Both
// show their first commodity by a one-shot timer, after creation and the pane-state restore. UI
// thread; made by the panel registry, they delete themselves with their window.
#pragma once

#include "CKorvixTAPanel.h"
#include "PanelId.h"

// What both panels share: the first commodity, shown by a one-shot timer once the panel and its
// pane state are in place.
class TAPanelWithFirstCommodity : public CKorvixTAPanel {
  DECLARE_DYNAMIC(TAPanelWithFirstCommodity)

 public:
  static constexpr UINT_PTR kFirstShowTimer = 2266;

  UINT GetFirstCommodity() const { return m_firstCommodity; }

 protected:
  // The timer's tick with a first commodity.
  virtual void ShowFirstCommodity() { ChangeCommodity(m_firstCommodity); }

  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

  UINT m_firstCommodity = 0xFFFFFFFFu;
};

class CKorvix_4_9_1_Panel : public TAPanelWithFirstCommodity, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_4_9_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(4, 9, 1))


  BOOL PreTranslateMessage(MSG* msg) override;
  // Alt+Z: the first commodity of the index market after the shown index's market.
  void CycleIndexMarket();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

class CKorvix_7_TA_1_Panel : public TAPanelWithFirstCommodity, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_7_TA_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(7, 4, 1))


 protected:
  void ShowFirstCommodity() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};
