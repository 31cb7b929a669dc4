// Panel 4_1_1 "大盤走勢圖": the intraday chart of one Taiwan market index, chosen from the listed,
// OTC and newly compiled index lists by the title bar's buttons, Alt+Z, the menu and PgUp/PgDn.
// The index shown last is kept process-wide for the next opening and for other panels. UI
// thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixMarketPVCtrl.h"
#include "CLineFont.h"
#include "KorvixChartPanelFrame.h"
#include "PanelId.h"

struct MarketIndexList {
  struct Entry {
    CString text;
    uint32_t commodityId;
  };
  int selected = 0;
  int count = 0;
  std::vector<Entry> entries;
};

class CKorvix_4_1_1_Panel : public CKorvixChartPanelFrame {
  DECLARE_DYNCREATE(CKorvix_4_1_1_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(4, 1, 1);
  static constexpr UINT_PTR kShowLastIndexTimer = 2300;
  // Each market's menu items take a range of this many commands.
  static constexpr int kMenuEntriesPerMarket = 100;

  CKorvix_4_1_1_Panel();

  PanelId GetPanelId() const override { return kPanelId; }

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  CKorvixMarketPVCtrl& GetChart() { return m_chart; }
  int GetMarket() const { return m_market; }
  const MarketIndexList& GetList(int market) const { return m_lists[market - 1]; }

 protected:
  void AppendMenuItems(CMenu& menu) override;
  bool SwitchesMarkets() const override { return true; }
  void ShowNextMarket() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildMarketIndexLists();
  void ShowLastIndex();
  void SetChartCommodity(uint32_t commodityId);
  void PressMarketButton();
  int FindIndexPosition(int market, uint32_t commodityId) const;
  void SelectMarket(int button);
  void ShowPreviousIndex();
  void ShowNextIndex();
  void StepIndex(bool forward);
  MarketIndexList* CurrentList();

  CKorvixMarketPVCtrl m_chart;
  CLineFont m_lineFont;
  int m_market = 1;
  MarketIndexList m_lists[3];
};
