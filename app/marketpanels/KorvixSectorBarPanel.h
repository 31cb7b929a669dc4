// Panel 5_2_1 "類股長條圖": the rise or fall and the trading of each sector of the listed or OTC
// market in two bar charts, one above the other. The panel subscribes to the market's
// commodities itself and repaints both charts at most once per 100 ms, within 100 ms of the first
// trade update that waits. UI thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixSectorBar.h"
#include "KorvixChartPanelFrame.h"
#include "PanelId.h"

class CKorvix_5_2_1_Panel : public CKorvixChartPanelFrame {
  DECLARE_DYNCREATE(CKorvix_5_2_1_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(5, 2, 1);
  enum : UINT { kRiseFallBarsId = 0xD001, kTradeBarsId = 0xD002 };

  CKorvix_5_2_1_Panel();

  PanelId GetPanelId() const override { return kPanelId; }

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;

  // What tests and the benchmark read.
  CKorvixSectorBar& GetRiseFallBars() { return m_riseFallBars; }
  CKorvixSectorBar& GetTradeBars() { return m_tradeBars; }
  int GetMarket() const { return m_market; }
  uint32_t GetSubscribedMarketIndex() const { return m_subscribedIndex; }
  const std::vector<uint32_t>& GetSubscribedIDs() const { return m_subscribedIds; }
  const CString& GetGroupNameShown() const { return m_shownGroupName; }
  int GetBarRepaintCount() const { return m_barRepaints; }

 protected:
  void AppendMenuItems(CMenu& menu) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnSectorBarClicked(WPARAM, LPARAM text);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void SelectMarket(int button);
  bool SwitchesMarkets() const override { return true; }
  void ShowNextMarket() override;
  void ApplyMarket();
  void SubscribeMarket(int market);
  void UnsubscribeMarket();
  void ShowGroupName();
  void EditSectorGroups();
  void ScheduleRepaint(UINT elapse);

  CKorvixSectorBar m_riseFallBars;
  CKorvixSectorBar m_tradeBars;
  int m_market = 1;
  CString m_listedGroupName;
  CString m_otcGroupName;
  CString m_shownGroupName;
  uint32_t m_subscribedIndex = 0xFFFFFFFFu;
  std::vector<uint32_t> m_subscribedIds;
  int m_barRepaints = 0;
  // A repaint timer runs: the changes that come meanwhile wait for it.
  bool m_repaintPending = false;
};
