// CKorvixHelpDlg: the modal dialog that shows a panel's help page, an HTML file of the
// installation, in the platform's web view; a missing file shows the program's own "說明畫面"
// page instead. UI thread; a panel constructs it on the stack, sets pageFile and runs it modally.
#pragma once

#include "platform/HtmlDialog.h"

class CKorvixHelpDlg : public CDHtmlDialog {
  DECLARE_DYNCREATE(CKorvixHelpDlg)

 public:
  enum { IDD = 187, IDH = 156 };
  // The page's host flag for flat scroll bars.
  static constexpr DWORD kFlatScrollBars = 0x80;

  CKorvixHelpDlg();

  BOOL OnInitDialog() override;

  // The full path of the page to show.
  CString pageFile;
};
