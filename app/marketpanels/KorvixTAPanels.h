// The technical-analysis panels on the panel kind: 4_9_1 (Taiwan indices, the arrow keys paging
// through the shown index's market, Alt+Z stepping to the next index market) and 7_4_1 (the
// commodity handed over by the frame or the last one, paging through the last-viewed list). Both
// show their first commodity by a one-shot timer, after creation and the pane-state restore. UI
// thread; made by the panel registry, they delete themselves with their window.
#pragma once

#include "CKorvixTAPanel.h"
#include "PanelId.h"

class CKorvix_4_9_1_Panel : public CKorvixTAPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_4_9_1_Panel)

 public:
  static constexpr PanelId kPanelId = 0x10904;
  static constexpr UINT_PTR kFirstShowTimer = 2266;

  CKorvix_4_9_1_Panel();
  PanelId GetPanelId() const override { return kPanelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  // Alt+Z: the first commodity of the index market after the shown index's market.
  void CycleIndexMarket();
  UINT GetFirstCommodity() const { return m_firstCommodity; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_firstCommodity = 0xFFFFFFFFu;
};

class CKorvix_7_TA_1_Panel : public CKorvixTAPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_7_TA_1_Panel)

 public:
  static constexpr PanelId kPanelId = 0x10407;
  static constexpr UINT_PTR kFirstShowTimer = 2266;

  CKorvix_7_TA_1_Panel();
  PanelId GetPanelId() const override { return kPanelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }
  UINT GetFirstCommodity() const { return m_firstCommodity; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_firstCommodity = 0xFFFFFFFFu;
};
