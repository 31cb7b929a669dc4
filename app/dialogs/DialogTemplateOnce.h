// The program's dialog templates are tables in code; each dialog class registers its own under
// its IDD the first time one of its dialogs is made. UI thread.
#pragma once

#include "platform/Dialog.h"

// `table` registered as the template of `Dialog` the first time; Dialog::IDD.
template <class Dialog>
UINT RegisterDialogTemplateOnce(const DLGTEMPLATE_TABLE& table) {
  static const bool registered = (Platform::RegisterDialogTemplate(Dialog::IDD, &table), true);
  (void)registered;
  return Dialog::IDD;
}
