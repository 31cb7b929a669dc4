// Runs a modal dialog in a test: `user` acts once, when the dialog's loop first waits for input
// (it may pump); the dialog's result.
#pragma once

#include <functional>

#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace KorvixTest {

template <class Dialog>
INT_PTR RunDialogActingOnce(Dialog& dialog, const std::function<void(Dialog&, HWND)>& user) {
  bool acted = false;
  Platform::SetDialogHandler([&](HWND hwnd) {
    if (acted) return;
    acted = true;
    user(dialog, hwnd);
  });
  const INT_PTR result = dialog.DoModal();
  Platform::SetDialogHandler(nullptr);
  return result;
}

}  // namespace KorvixTest
