// The main frame's commands that open the support dialogs.
#include "CKorvixMainFrame.h"
#include "CSystemInfoDlg.h"

void CKorvixMainFrame::OnSystemInfo() {
  CSystemInfoDlg dialog(this);
  dialog.DoModal();
}
