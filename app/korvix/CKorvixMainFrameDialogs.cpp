// The main frame's commands that open the support dialogs.
#include "CKorvixDDESetDlg.h"
#include "CKorvixMainFrame.h"
#include "CSystemInfoDlg.h"

void CKorvixMainFrame::OnSystemInfo() {
  CSystemInfoDlg dialog(this);
  dialog.DoModal();
}

void CKorvixMainFrame::OnDDELink() {
  CKorvixDDESetDlg dialog(this);
  dialog.DoModal();
}
