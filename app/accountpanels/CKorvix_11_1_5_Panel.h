// CKorvix_11_1_5_Panel "選擇權複式成交回報": the option combination orders and trades of the current
// futures account. The template's title bar (sort and currency drop-downs), report, button bar and
// account entry, without display modes; a currency is remembered per sort; the strip under the
// report shows the two legs of the selected combination. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixOTROptionDReport.h"
#include "LegReportPanel.h"
#include "PageWindowMessages.h"

class CKorvix_11_1_5_Panel : public LegReportPanel<CKorvixOTROptionDReport>, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_5_Panel)

 public:
  KORVIX_PANEL_IDENTITY(327947)

  CKorvix_11_1_5_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // Kinds 0-2 display kind, 3 sort, 4 currency.
  void ApplyChoice(int kind, int value = 0);
  void ChangeGroup(int group);
  void UpdateTitleText();
  void SaveUserSettings() override;
  // Both legs of the report's selected row into the strip.
  void ShowLegs();

  const std::deque<int>& CurrencyBySort() const { return m_CurrencyBySort; }

 protected:
  bool SettingsLoaded() const override { return !m_CurrencyBySort.empty(); }
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg LRESULT OnLegNotice(WPARAM, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  DECLARE_MESSAGE_MAP()

 private:
  std::deque<int> m_CurrencyBySort;
};
