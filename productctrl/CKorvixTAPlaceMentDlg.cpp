#include "CKorvixTAPlaceMentDlg.h"

#include "platform/Controls.h"
#include "platform/Messages.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kPlacementItems[] = {
    {"Button", "確定", IDOK, 427, 318, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", "取消", IDCANCEL, 495, 318, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kPlacementTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                              0, 0, 0, 565, 339, "版面配置", 8, "MS Shell Dlg", 400, 0, 1,
                                              kPlacementItems, 2};

// Panes per layout type 0 .. 9.
const UINT kPanesOfLayout[] = {1, 2, 3, 4, 5, 5, 6, 7, 8, 9};

UINT RegisterPlacementTemplate() {
  return Platform::RegisterDialogTemplateOnce<CKorvixTAPlaceMentDlg>(kPlacementTemplate);
}

}  // namespace

CKorvixTAPlaceMentDlg::CKorvixTAPlaceMentDlg(CWnd* parent) : CDialog(RegisterPlacementTemplate(), parent) {}

UINT CKorvixTAPlaceMentDlg::GetNeedIndicatorCount(UINT& layoutType) const {
  if (layoutType < sizeof(kPanesOfLayout) / sizeof(kPanesOfLayout[0])) return kPanesOfLayout[layoutType];
  UINT panes = 0;
  ApplyDefaultLayout(panes, layoutType);
  return panes;
}

void CKorvixTAPlaceMentDlg::ApplyDefaultLayout(UINT& paneCount, UINT& layoutType) {
  paneCount = 3;
  layoutType = 2;
}
