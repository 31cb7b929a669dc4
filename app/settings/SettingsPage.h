// CSettingsPage: what the settings sheet's pages that write only changed values share. The page
// carries its title on the sheet's tree; leaving it sets the changed mark once its controls show
// other values than the live settings, and OK writes them only then. UI thread; made and ended with
// the sheet.
#pragma once

#include "platform/PropertySheet.h"

// The page's title on the sheet's tree.
void SetSettingsPageTitle(CPropertyPage& page, const char* title);

class CSettingsPage : public CPropertyPage {
 public:
  int IsPageChanged() const { return m_changed; }

  // The data exchange, then the comparison; FALSE keeps the page (the data did not validate).
  BOOL OnKillActive() override;
  // The shown values applied when the page was changed.
  void OnOK() override;

 protected:
  CSettingsPage(UINT templateId, const char* title);

  int m_changed = 0;

 private:
  // After the data exchange: whether the controls show other values than the live settings.
  virtual bool DiffersFromLive() = 0;
  // The shown values written to the live settings and wherever they are kept.
  virtual void ApplyChanges() = 0;
};
