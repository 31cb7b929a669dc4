// The numbered news list panels of menu group 12: the market news lists 12_1_2 ("時報新聞"),
// 12_1_3 ("財訊新聞") and 12_1_4 ("港股新聞"), one row each (class, panel number, news market), and
// the stock news list 12_5_1 ("個股新聞"). Each becomes the last news market when it opens and
// fills its list at once, or 3 s later when it opens right after the daily clear. UI thread, as
// its kind.
#pragma once

#include "CKorvixNewsPanel.h"
#include "CKorvixNewsStockPanel.h"
#include "PanelId.h"

// The remembered (group, serial) of a news market (3, 4, 5); (0, -1) for another one.
void GetLastNewsPosition(int market, int& group, int& serial);

// A market news list: the kind with its market and the delayed first fill.
class CKorvixMarketNewsPanel : public CKorvixNewsPanel {
  DECLARE_DYNAMIC(CKorvixMarketNewsPanel)

 public:
  static constexpr UINT_PTR kFillTimer = 1234;
  static constexpr UINT kFillDelay = 3000;
  int GetMarket() const { return m_market; }
  // The remembered group and item of the market.
  void FillSource();

 protected:
  explicit CKorvixMarketNewsPanel(int market);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  int m_market;
};

#define KORVIX_MARKET_NEWS_PANELS(X)           \
  X(CKorvix_12_1_2_Panel, MakePanelId(12, 1, 2), 3) \
  X(CKorvix_12_1_3_Panel, MakePanelId(12, 1, 3), 5) \
  X(CKorvix_12_1_4_Panel, MakePanelId(12, 1, 4), 4)

#define KORVIX_MARKET_NEWS_PANEL(ClassName, Id, Market)                   \
  class ClassName : public CKorvixMarketNewsPanel, public IPanelIdentity { \
    DECLARE_DYNCREATE(ClassName)                                           \
                                                                           \
   public:                                                                 \
    static constexpr PanelId kPanelId = Id;                                \
    ClassName() : CKorvixMarketNewsPanel(Market) {}                        \
    PanelId GetPanelId() const override { return kPanelId; }               \
    IPanelIdentity* GetPanelIdentity() override { return this; }           \
    IPanelIdentity* GetIdentityObject() override { return this; }          \
  };

KORVIX_MARKET_NEWS_PANELS(KORVIX_MARKET_NEWS_PANEL)

class CKorvix_12_5_1_Panel : public CKorvixNewsStockPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_12_5_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(12, 5, 1))
  static constexpr UINT_PTR kFillTimer = 1234;
  static constexpr UINT kFillDelay = 3000;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()
};
