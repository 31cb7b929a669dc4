// The index report panels: 5_3_1 "類股指數" (the listed, OTC or new-index groups, switched by the
// user) and 10_1_1 to 10_1_4 (international, Hong Kong, Shanghai and Shenzhen indices), one
// paged index report under a title bar each. One class; a row per panel gives what differs. UI
// thread; made by the panel registry, they delete themselves with their window.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixINTReport.h"
#include "CKorvixTitleBarEx.h"
#include "CLineFont.h"
#include "PanelId.h"
#include "platform/Menu.h"

class CKorvixIndexReportPanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixIndexReportPanel)

 public:
  enum : UINT { kTitleBarId = 0xD000, kReportId = 0xD001 };

  struct Row {
    PanelId panelId;
    const char* caption;
    int market;  // the fixed market; 5_3_1 starts from the last sector market
    int style;   // report display style; -1 keeps the report's own
    bool sectorMarkets;     // 5_3_1: three market buttons, Alt+Z
    bool skipLongSymbols;   // symbols over 12 characters are not taken
  };

  ~CKorvixIndexReportPanel() override;

  PanelId GetPanelId() const override { return m_row.panelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  virtual int SelectCommodity(uint32_t commodityId);

  // What tests read.
  CKorvixINTReport& GetReport() { return m_report; }
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  int GetMarket() const { return m_market; }
  int GetDisplayType() const { return m_displayType; }
  const std::vector<UINT>& GetCommodityList() const { return m_list; }
  CString PageIndicatorText() const;

 protected:
  explicit CKorvixIndexReportPanel(const Row& row);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void SelectSectorMarket(int button);
  void ReloadSectorList();
  void ApplySavedDisplayType();
  void SetDisplayType(int type);
  void CycleDisplayType(int step);
  void OnRowActivated();
  void OnRowSelected();
  const CVeskCommodity* CurrentCommodity() const;

  Row m_row;
  CKorvixTitleBarEx m_titleBar;
  CKorvixINTReport m_report;
  CLineFont m_lineFont;
  CMenu m_menu;
  uint32_t m_remembered = 0xFFFFFFFFu;
  int m_market;
  int m_displayType = 0;
  std::vector<UINT> m_list;
};

#define KORVIX_INDEX_REPORT_PANEL(Name)              \
  class Name : public CKorvixIndexReportPanel {      \
    DECLARE_DYNCREATE(Name)                          \
                                                     \
   public:                                           \
    static const Row kRow;                           \
    Name() : CKorvixIndexReportPanel(kRow) {}        \
  };

KORVIX_INDEX_REPORT_PANEL(CKorvix_5_3_1_Panel)
KORVIX_INDEX_REPORT_PANEL(CKorvix_10_1_1_Panel)
KORVIX_INDEX_REPORT_PANEL(CKorvix_10_1_2_Panel)
KORVIX_INDEX_REPORT_PANEL(CKorvix_10_1_3_Panel)
KORVIX_INDEX_REPORT_PANEL(CKorvix_10_1_4_Panel)

#undef KORVIX_INDEX_REPORT_PANEL
