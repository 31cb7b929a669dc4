// CKorvixSpotCommodityPanel: the trend-chart ("F7") panel kind. One commodity of any market in six
// display controls laid side by side (info strip, CDP values, price-volume chart, detail quote,
// five levels, tabbed analysis area); the kind keeps them on one commodity, turns their notices
// into navigation and keeps the user's "F7" options. Never registered itself: a numbered panel
// derives from it and places the controls. UI thread; made by the panel registry through the
// deriving panel, it deletes itself with its window.
#pragma once

#include <unordered_map>
#include <vector>

#include "CKorvix5PVData.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixCDPDisplay.h"
#include "CKorvixCompositeDetail.h"
#include "CKorvixCompositePriceVolumeChart.h"
#include "CKorvixCompositeTendencyAnalysis.h"
#include "CKorvixSpotCommodityInfo.h"
#include "CLineFont.h"
#include "SpotCommodityNavigation.h"

class CKorvixSpotCommodityPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixSpotCommodityPanel)
 public:
  static constexpr UINT kNone = 0xFFFFFFFFu;
  enum EControl : int {
    eInfoBar = 0xD000, eChart = 0xD001, eCDP = 0xD002, eDetail = 0xD004, eFiveLevels = 0xD005, eAnalysis = 0xD006
  };
  static constexpr UINT_PTR kAutoDisplayTimer = 10001;
  // The info strip's second button message, answered as the first (1310).
  static constexpr UINT kInfoSecondButton = 1263;
  // The chart's WM_COMMAND notification: its status text changed.
  static constexpr UINT kChartNotice = 1238;

  void OnDraw(CDC*) override {}
  BOOL PreTranslateMessage(MSG* msg) override;
  // A key arriving less than this after the last accepted one is ignored.
  static constexpr ULONGLONG kKeyPauseMs = 80;
  int OnPanelKey(int code) override;
  int OnInputCommand(CString* text) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  // While a link group's quote panel is being opened from here: the group for it to show.
  void SavePanelState(CVeskSerializableMap* map) override;

  // Shows a commodity in every control; an unknown one reaches the controls but leaves the
  // panel's commodity. Result 1.
  virtual int ChangeCommodity(UINT commodityId);

  void SaveSpotSettings();
  // The link group the info strip, or else the analysis area, holds: "RelatedGroup", "GroupIndex",
  // "SectorIndex" and the commodity's "CommoditySymbol", for the group quote panel.
  void SaveLinkGroupToMap(CVeskSerializableMap* map);
  void LoadSpotSettings();
  void SetGroupInfoHidden(int hidden);
  void SetSplitMode(int mode);
  void StartAutoDisplay();
  // The detail, five levels and analysis area take `font`; the info strip a font of the F7 size
  // of level 2 plus 6.
  void SetSpotFont(CFont* font);
  void SelectInfoTab(int index);
  bool IsTimePriceScreen() const;
  void ToggleCDPLines(int toggle);
  void SetShowTimeMS(int show);
  void PrevCommodity();
  void NextCommodity();
  void SwitchCallPut(bool wantCall);
  void ToggleIndexOverlay();

  // The context menu being shown (filled when it opens).
  CMenu& GetPopupMenu() { return m_popupMenu; }

  // What the deriving panel and tests read.
  UINT GetShownCommodity() const { return m_uCommodity; }
  int GetMarketType() const { return m_nMarketType; }
  int GetSplitMode() const { return m_nSplitMode; }
  int GetAutoDisplay() const { return m_bAutoDisplay; }
  // What Up and Down step through: the last-viewed list taken at creation.
  const std::vector<uint32_t>& GetUpDownList() const { return m_udList; }
  CKorvixSpotCommodityInfo& GetInfoBar() { return m_info; }
  CKorvixCompositePriceVolumeChart& GetChart() { return m_chart; }
  CKorvixCDPDisplay& GetCDP() { return m_cdp; }
  CKorvixCompositeDetail& GetDetail() { return m_detail; }
  CKorvix5PVData& GetFiveLevels() { return m_fiveLevels; }
  CKorvixCompositeTendencyAnalysis& GetAnalysis() { return m_analysis; }

 protected:
  CKorvixSpotCommodityPanel();

  // The next commodity of the up/down list after `commodityId` for key `key` (VK_UP, VK_DOWN).
  UINT StepCommodity(UINT key, UINT commodityId);
  void CopyCDPValuesToChart();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnChartNotice();
  afx_msg LRESULT OnCommodityChosen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowCommodityRequest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCDPShown(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabSwapped(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInfoButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScreenMode(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPickSource(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLinkGroupClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowGroupInfo(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCrossLine(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnStockColor(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

  void FillPopupMenu(CMenu& menu);
  // Opens the group quote panel of the group's type with the group handed over; the view may be
  // gone afterwards.
  void OpenLinkGroup(const OrderType::SCommodityLinkGroupData& group);

  CLineFont m_lineFont;
  CFont* m_pFont = nullptr;
  CMenu m_popupMenu;
  std::vector<CVeskPriceVolumeChart::SAppendItem> m_indexOverlays;  // the "大盤快速疊圖" items
  UINT m_uCommodity = kNone;
  UINT m_uWarrant = kNone;
  int m_nShowCDP = 0;
  int m_nCrossLine = 0;
  int m_nOrderDesc = 0;
  int m_nShowMS = 0;
  int m_nTWTime = 1;
  int m_nMarketType = 5;
  int m_nSplitMode = 1;
  int m_bAutoDisplay = 0;
  bool m_bOpeningLinkGroup = false;
  ULONGLONG m_lastKeyTime = 0;
  SSpotNavigationState m_navigation;
  std::unordered_map<uint32_t, int> m_udPositions;
  std::vector<uint32_t> m_udList;

  CKorvixCDPDisplay m_cdp;
  CKorvixCompositeDetail m_detail;
  CKorvixCompositePriceVolumeChart m_chart;
  CKorvix5PVData m_fiveLevels;
  CKorvixCompositeTendencyAnalysis m_analysis;
  CKorvixSpotCommodityInfo m_info;
};
