// CKorvix_11_1_6_Panel "期貨價差成交回報": the futures spread orders and trades of the current
// futures account. The template's title bar (sort and currency drop-downs), report, button bar and
// account entry, without display modes; the strip under the report shows the two legs of the
// selected spread. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "CKorvixOTRFutureDReport.h"
#include "LegReportPanel.h"
#include "PageWindowMessages.h"

class CKorvix_11_1_6_Panel : public LegReportPanel<CKorvixOTRFutureDReport>, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_6_Panel)

 public:
  KORVIX_PANEL_IDENTITY(393483)

  CKorvix_11_1_6_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  void ApplyChoice(int kind, int value, int button);
  void ChangeGroup(int group);
  int SelectGroup(int group);
  void ChangeCurrency(int currency);
  void UpdateTitleText();
  void SaveUserSettings() override;
  // part 1: prices only, 2: quantities only, else every leg cell.
  void ShowLegs(int part);

 protected:
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg LRESULT OnLegNotice(WPARAM part, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  bool SettingsLoaded() const override;
  DECLARE_MESSAGE_MAP()
};
