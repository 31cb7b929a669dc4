// The main frame's commands that open the support dialogs, and the order strip's notice.
#include "CKorvixDDESetDlg.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CSystemInfoDlg.h"
#include "KorvixSettingsSheet.h"

void CKorvixMainFrame::OnSystemInfo() {
  CSystemInfoDlg dialog(this);
  dialog.DoModal();
}

void CKorvixMainFrame::OpenSettingsSheet(int kind) { RunKorvixSettingsSheet(this, kind); }

BOOL CKorvixMainFrame::OnSettingsCommand(UINT id) {
  const SKorvixSettingsCommand* command = FindKorvixSettingsCommand(id);
  if (!command) return FALSE;
  OpenSettingsSheet(command->kind);
  return TRUE;
}

void CKorvixMainFrame::OnDDELink() {
  CKorvixDDESetDlg dialog(this);
  dialog.DoModal();
}

LRESULT CKorvixMainFrame::OnOrderModeChanged(WPARAM wParam, LPARAM lParam) {
  if (CKorvixExtraInfo* strip = GetExtraInfo(); strip && strip->GetOrderDisplay().GetSafeHwnd())
    strip->GetOrderDisplay().SendMessage(WM_KORVIX_ORDER_MODE_CHANGED, wParam, lParam);
  return 0;
}
