// Small stand-ins for a push button, check box, radio button and edit box, registered under
// their own class names, so the dialog manager is tested against controls that answer the
// messages a dialog sends (WM_GETDLGCODE, BM_*, EM_SETSEL) and notify their parent as real ones do.
#pragma once

#include <string>

#include "platform/WindowApi.h"

namespace DlgTest {

constexpr UINT kBmGetCheck = 0x00F0;
constexpr UINT kBmSetCheck = 0x00F1;
constexpr UINT kBmSetStyle = 0x00F4;
constexpr UINT kBmClick = 0x00F5;
constexpr UINT kEmSetSel = 0x00B1;
constexpr UINT kEmLimitText = 0x00C5;
constexpr DWORD kPush = 0, kDefPush = 1, kAutoCheck = 3, kAutoRadio = 9, kGroupBox = 7;

inline const char* ButtonClass() { return "DlgTestButton"; }
inline const char* EditClass() { return "DlgTestEdit"; }
inline const char* LabelClass() { return "DlgTestLabel"; }

// Registers the classes once per process.
void RegisterControls();
// What the last EM_SETSEL / EM_LIMITTEXT told an edit (-2 when nothing did).
int EditSelectionStart(HWND edit);
int EditLimit(HWND edit);

}  // namespace DlgTest
