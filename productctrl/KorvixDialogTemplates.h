// The library's dialog templates, registered by resource id the first time a dialog of the
// library is constructed. UI thread.
#pragma once

#include "platform/WinTypes.h"

namespace KorvixDialogTemplates {

enum : UINT {
  kDropDown = 1011,
  kFadeMessage = 1012,
  kComboDrop = 1019,
  kOrderConfirm = 1020,
  kOrderReply = 1021,
  kCTIChoice = 1022,
};
// Registers every template of the library once; returns `id` for the constructor's use.
UINT Use(UINT id);

}  // namespace KorvixDialogTemplates
