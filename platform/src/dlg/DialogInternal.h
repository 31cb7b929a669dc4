// What the dialog manager keeps per dialog window and shares with CDialog, the property sheets
// and the common dialogs.
#pragma once

#include <functional>
#include <memory>

#include "platform/Dialog.h"

namespace Platform {

struct DialogState {
  HFONT font = nullptr;  // made from the template, deleted with the window
  int baseX = 1;         // dialog base units of the font, in pixels
  int baseY = 1;
  LPCDLGTEMPLATE dialogTemplate = nullptr;
  UINT defId = 0;
  HWND lastFocus = nullptr;
  bool modal = false;
  bool ended = false;
  bool closeSent = false;       // headless: the layer asked it to close once
  bool centerIfUnmoved = false;  // class-library dialogs are centred unless they placed themselves
  INT_PTR result = 0;
};

struct DialogFontInfo {
  HFONT font;
  int baseX;
  int baseY;
};

std::shared_ptr<DialogState> FindDialogState(HWND dialog);
DialogFontInfo MakeDialogFont(LPCDLGTEMPLATE t);
RECT DialogUnitsToPixels(const DialogState& state, int x, int y, int cx, int cy);
// WM_GETDLGCODE of a control, or what its class and style say when it does not answer.
UINT DialogCodeOf(HWND control);
// The dialog window with its controls (not yet initialised); `object` (may be null) becomes its CWnd.
HWND CreateDialogWindow(LPCDLGTEMPLATE t, HWND parent, DLGPROC proc, LPARAM param, CWnd* object);
// WM_INITDIALOG, placing, showing and the first focus. False when the dialog went away meanwhile.
bool InitDialogWindow(HWND hwnd, LPARAM param, bool show);

enum class ModalIdleAction { kWait, kEnd };
// Headless modal loops call this before each wait: the handler acts when nothing is queued.
ModalIdleAction DialogModalIdle(HWND dialog, int& idleCalls);
// A modal dialog's or sheet's idle turn: true when the handler ends it, its loop then told to end
// with IDCANCEL.
inline bool ModalIdleEnds(HWND dialog, int& idleCalls, int& modalResult, BOOL& continueModal) {
  if (DialogModalIdle(dialog, idleCalls) != ModalIdleAction::kEnd) return false;
  modalResult = IDCANCEL;
  continueModal = FALSE;
  return true;
}
void RunDialogModalLoop(HWND dialog, const std::function<bool()>& running, const std::function<void(INT_PTR)>& end);
void LogDialog(HWND dialog, INT_PTR result);

}  // namespace Platform
