#include "SettingsPage.h"

void SetSettingsPageTitle(CPropertyPage& page, const char* title) {
  page.m_strCaption = title;
  page.m_psp.pszTitle = page.m_strCaption.GetString();
  page.m_psp.dwFlags |= PSP_USETITLE;
}

CSettingsPage::CSettingsPage(UINT templateId, const char* title) : CPropertyPage(templateId) {
  SetSettingsPageTitle(*this, title);
}

BOOL CSettingsPage::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (!m_changed && DiffersFromLive()) m_changed = 1;
  return TRUE;
}

void CSettingsPage::OnOK() {
  if (m_changed) {
    ApplyChanges();
    m_changed = 0;
  }
  CPropertyPage::OnOK();
}
