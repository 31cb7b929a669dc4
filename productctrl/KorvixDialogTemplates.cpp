#include "KorvixDialogTemplates.h"

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"

namespace {

const DWORD kOrderDialogStyle = WS_POPUP | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
const DLGTEMPLATE_TABLE kOrderConfirmTemplate = {kOrderDialogStyle, WS_EX_TOPMOST | WS_EX_CLIENTEDGE, 0, 0, 187, 92, "",
                                                 8, "MS Shell Dlg", 400, 0, 1, nullptr, 0};
const DLGTEMPLATE_TABLE kOrderReplyTemplate = kOrderConfirmTemplate;
const DLGTEMPLATE_TABLE kCTIChoiceTemplate = {kOrderDialogStyle, WS_EX_TOPMOST | WS_EX_CLIENTEDGE, 0, 0, 317, 182, "",
                                              8, "MS Shell Dlg", 400, 0, 1, nullptr, 0};
const DLGITEMTEMPLATEEX_TABLE kFadeMessageItems[] = {
    {"Static", "AAA", 1000, 0, 0, 182, 11, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER | SS_CENTERIMAGE,
     WS_EX_STATICEDGE}};
const DLGTEMPLATE_TABLE kFadeMessageTemplate = {WS_POPUP | WS_SYSMENU | DS_SETFONT, 0, 0, 0, 182, 11, "", 14,
                                                "微軟正黑體", 400, 0, 136, kFadeMessageItems, 1};
const DLGTEMPLATE_TABLE kDropDownTemplate = {WS_POPUP | WS_BORDER | DS_SETFONT, WS_EX_STATICEDGE, 0, 0, 100, 100, "", 12,
                                             "Microsoft JhengHei", 0, 0, 0, nullptr, 0};
const DLGTEMPLATE_TABLE kComboDropTemplate = {WS_POPUP | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS, 0, 0, 0, 186, 93, "", 8,
                                              "MS Shell Dlg", 0, 0, 0, nullptr, 0};

}  // namespace

namespace KorvixDialogTemplates {

UINT Use(UINT id) {
  static const bool registered = [] {
    Platform::RegisterDialogTemplate(kDropDown, &kDropDownTemplate);
    Platform::RegisterDialogTemplate(kFadeMessage, &kFadeMessageTemplate);
    Platform::RegisterDialogTemplate(kComboDrop, &kComboDropTemplate);
    Platform::RegisterDialogTemplate(kOrderConfirm, &kOrderConfirmTemplate);
    Platform::RegisterDialogTemplate(kOrderReply, &kOrderReplyTemplate);
    Platform::RegisterDialogTemplate(kCTIChoice, &kCTIChoiceTemplate);
    return true;
  }();
  (void)registered;
  return id;
}

}  // namespace KorvixDialogTemplates
