// Mouse cursors: the standard shapes (IDC_*), the framework's and the libraries' own cursor
// resources mapped to the layer's shapes, SetCursor, and WM_SETCURSOR delivered as the pointer
// moves. Headless, the cursor each window last showed is recorded for tests; the display backend
// turns the shape into the system's cursor. UI thread.
#pragma once

#include "platform/Image.h"
#include "platform/WinTypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// The framework's splitter cursors (left-right and up-down).
#define AFX_IDC_HSPLITBAR 30980
#define AFX_IDC_VSPLITBAR 30981

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)

// Shared cursors of LoadCursor need no DestroyCursor (it does nothing for them).
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);  // the previous one
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR cursor);
int ShowCursor(BOOL show);  // the display count
// The module holding a resource of that name and type (cursors and icons here), else null.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

namespace Platform {

enum class CursorShape {
  kNone,  // not a cursor of this layer (an icon used as one)
  kArrow,
  kIBeam,
  kWait,
  kCross,
  kUpArrow,
  kSizeNWSE,
  kSizeNESW,
  kSizeWE,
  kSizeNS,
  kSizeAll,
  kNo,
  kHand,
  kAppStarting,
  kHelp,
  kSplitWE,  // a splitter moved left and right
  kSplitNS,  // a splitter moved up and down
  kDrag,     // dragging data
  kRotate,   // turning a drawn object about a point
};

// A library's own cursor resource id and the shape it shows.
void RegisterCursorResource(UINT id, CursorShape shape);
CursorShape CursorShapeOf(HCURSOR cursor);
// The cursor `hwnd` showed when the pointer last moved over it (null when it never did).
HCURSOR WindowCursor(HWND hwnd);
// What the display does as the pointer moves over `hwnd` (hit-test code, the mouse message):
// WM_SETCURSOR, and without an answer the class cursor (arrow, or the sizing shape at a border).
void DeliverSetCursor(HWND hwnd, UINT hitTest, UINT mouseMessage);

}  // namespace Platform
