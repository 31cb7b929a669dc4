// Runs a modal dialog in a test: `user` acts once, when the dialog's loop first waits for input
// (it may pump); the dialog's result.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace KorvixTest {

// Drops the quit a frame an earlier case closed as the main window left behind: modal loops
// would end on it.
inline void DropLeftQuit() {
  MSG quit{};
  while (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// Every dialog that opens is cancelled, its caption kept.
inline void CancelDialogsKeepingCaptions(std::vector<CString>& captions) {
  Platform::SetDialogHandler([&captions](HWND hwnd) {
    char caption[64] = {};
    ::GetWindowText(hwnd, caption, sizeof caption);
    captions.push_back(caption);
    ::EndDialog(hwnd, IDCANCEL);
  });
}

// Every message box is answered OK, its text kept.
inline void AnswerMessageBoxesKeepingTexts(std::vector<CString>& texts) {
  Platform::SetMessageBoxHandler([&texts](const Platform::MessageBoxRecord& box) {
    texts.push_back(box.text);
    return IDOK;
  });
}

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
