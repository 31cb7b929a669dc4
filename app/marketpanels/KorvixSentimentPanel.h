// Panel 4_8_1 "大盤買賣氣": the listed or OTC index chart with the volume traded at the ask and at
// the bid in one of three display kinds; market and kind are kept in the user settings while the
// panel is away from its pane. UI thread; made by the panel registry, it deletes itself with its
// window.
#pragma once

#include <cstdint>

#include "CKorvixMarketPVInOutCtrl.h"
#include "CLineFont.h"
#include "KorvixChartPanelFrame.h"
#include "PanelId.h"

class CKorvix_4_8_1_Panel : public CKorvixChartPanelFrame {
  DECLARE_DYNCREATE(CKorvix_4_8_1_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(4, 8, 1);

  CKorvix_4_8_1_Panel();

  PanelId GetPanelId() const override { return kPanelId; }

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixMarketPVInOutCtrl& GetChart() { return m_chart; }
  int GetMarket() const { return m_market; }
  int GetDisplayKind() const { return m_displayKind; }

 protected:
  void AppendMenuItems(CMenu& menu) override;
  bool SwitchesMarkets() const override { return true; }
  void ShowNextMarket() override;

  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void SelectMarket(int button);
  void SetDisplayKind(int kind, BOOL redraw);

  CKorvixMarketPVInOutCtrl m_chart;
  CLineFont m_lineFont;
  int m_market = 1;
  int m_displayKind = 0;
  uint32_t m_listedIndex = 0xFFFFFFFFu;
  uint32_t m_otcIndex = 0xFFFFFFFFu;
};
