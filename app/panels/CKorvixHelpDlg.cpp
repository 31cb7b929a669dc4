#include "CKorvixHelpDlg.h"

#include "platform/FileSystem.h"

namespace {

const DLGTEMPLATE_TABLE kHelpDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 420, 290, "線上輔助功能", 8,
    "MS Shell Dlg", 400, 0, 1, nullptr, 0};

// Shown when the panel's page has gone between the lookup and the opening.
const char kBuiltInHelpPage[] =
    "<html><head><meta charset=\"utf-8\"><title>Login</title></head>"
    "<body style=\"background-color:#FFFFFF;margin:0\">"
    "<table style=\"width:100%;height:100%;border:2px solid\">"
    "<tr><td style=\"text-align:center;vertical-align:middle\"><h1>說明畫面</h1></td></tr>"
    "</table></body></html>";

UINT RegisterHelpDialogResources() {
  static const bool registered = (Platform::RegisterHtmlResource(CKorvixHelpDlg::IDH, kBuiltInHelpPage), true);
  (void)registered;
  return Platform::RegisterDialogTemplateOnce<CKorvixHelpDlg>(kHelpDialogTemplate);
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvixHelpDlg, CDHtmlDialog)

CKorvixHelpDlg::CKorvixHelpDlg() : CDHtmlDialog(RegisterHelpDialogResources(), 0, nullptr) {}

BOOL CKorvixHelpDlg::OnInitDialog() {
  if (!pageFile.IsEmpty() && ::GetFileAttributes(pageFile) != INVALID_FILE_ATTRIBUTES) {
    m_dwHostFlags |= kFlatScrollBars;
    m_nHtmlResID = 0;
    m_strCurrentUrl = pageFile;
  } else {
    m_strCurrentUrl.Empty();
    m_nHtmlResID = IDH;
  }
  CDHtmlDialog::OnInitDialog();
  return TRUE;
}
