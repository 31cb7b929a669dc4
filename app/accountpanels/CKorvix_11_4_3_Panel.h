// CKorvix_11_4_3_Panel "選擇權複式未平倉資料": the open option-combination positions of the
// current futures account, yesterday's or real time, with a sort and a currency per display mode,
// and below the report the two legs of the chosen combination with their live last prices. It
// follows the current futures account and leads on to the combination report and the other
// position pages. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixOTROBDReport.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"
#include "PositionChoices.h"

class CKorvix_11_4_3_Panel : public CKorvixAccountReportPanel, public IPanelIdentity, public PositionChoices {
  DECLARE_DYNCREATE(CKorvix_11_4_3_Panel)

 public:
  KORVIX_PANEL_IDENTITY(197643)
  static constexpr int kSorts = 3;
  static constexpr int kCurrencySlots = 6;

  CKorvix_11_4_3_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // kind 0 display mode, 1 sort, 2 currency (a value above 3 is "綜　合").
  void ApplyChoice(int kind, int value);
  void SetDataMode(int mode);
  void UpdateTitleColour(bool realTime);
  void SaveUserSettings() override;

  // Read-outs for the tests.
  CKorvixOTROBDReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  CVeskDisplay& Strip() { return m_Display; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg LRESULT OnProductInfo(WPARAM what, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  bool SettingsLoaded() const override { return !m_SortByData.empty(); }
  DECLARE_MESSAGE_MAP()

 private:
  CMenu m_Menu;
  CKorvixOTROBDReport m_Report;
  AccountReportOf<CKorvixOTROBDReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CVeskDisplay m_Display;
  const CString m_strTitle = "《選擇權複式未平倉資料》";
  AccountPanelKit m_kit;
};
