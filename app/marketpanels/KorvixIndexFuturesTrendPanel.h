// Panel 4_1_2 "加權台指走勢圖": the listed market's weighted index with one index-futures contract
// of the "FITX" or "FIMTX" families laid over it. The overlay, price scale, colours and labels come
// back through the state maps of a panel switch and of the daily clear. UI thread; made by the
// panel registry, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixMarketFPVCtrl.h"
#include "CLineFont.h"
#include "KorvixChartPanelFrame.h"
#include "PanelId.h"

class CKorvix_4_1_2_Panel : public CKorvixChartPanelFrame {
  DECLARE_DYNCREATE(CKorvix_4_1_2_Panel)

 public:
  static constexpr PanelId kPanelId = MakePanelId(4, 1, 2);
  // The "切換商品" pop-up lists at most this many contracts, so no item shares a named command.
  static constexpr size_t kMaxOverlayItems = 100;

  struct OverlayEntry {
    uint32_t commodityId = 0xFFFFFFFFu;
    CString key;
    CString name;
  };

  // The chart with the state the panel keeps across a panel switch.
  class Chart : public CKorvixMarketFPVCtrl {
   public:
    size_t GetDataSourceCount() const { return GetItems().size(); }
    BOOL GetMarketIndexValue() const { return m_bValueMode; }
    void ApplyMarketIndexValue(BOOL value) { SetMarketIndexValue(value); }
    void SetQueryLineShown(BOOL shown) { m_bShowQueryLine = shown; }
  };

  CKorvix_4_1_2_Panel();

  PanelId GetPanelId() const override { return kPanelId; }

  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // What tests read.
  Chart& GetChart() { return m_chart; }
  const std::vector<OverlayEntry>& GetOverlayList() const { return m_overlays; }
  uint32_t GetRestoreTarget() const { return m_restoreTarget; }

 protected:
  void AppendMenuItems(CMenu& menu) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildOverlayList();

  Chart m_chart;
  CLineFont m_lineFont;
  std::vector<OverlayEntry> m_overlays;
  uint32_t m_restoreTarget = 0xFFFFFFFFu;
};
