// Panel 7_1_1 "量價走勢圖": one commodity's intraday price-volume chart on the left and its detail
// quote, CDP values, five levels and tendency analysis on the right, under the info strip; the
// controls are placed by the market family of the commodity shown. It starts on the commodity
// last shown (or the one the frame hands over), can rotate through the up/down list on its own,
// and tells the next panel what it showed. UI thread; made by the panel registry, it deletes
// itself with its window.
#pragma once

#include "CKorvixSpotCommodityPanel.h"
#include "PanelId.h"

class CKorvixFadeMessageDlg;

class CKorvix_7_1_1_Panel : public CKorvixSpotCommodityPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_7_1_1_Panel)
 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(7, 1, 1))

  ~CKorvix_7_1_1_Panel() override;

  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  // Skips the commodity already shown unless re-registration is allowed; re-places the controls
  // when the market family changes.
  int ChangeCommodity(UINT commodityId) override;

  int GetLayoutKind() const { return m_nLayoutKind; }

 protected:
  void LayoutByKind();
  void ChooseFirstCommodity();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnReselect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegetMarket(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nLayoutKind = -1;
  UINT m_uCurrent = kNone;
  UINT m_uPending = kNone;
  CKorvixFadeMessageDlg* m_pFade = nullptr;
};
