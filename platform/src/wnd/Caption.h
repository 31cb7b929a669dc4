// The caption and frame a top-level window with WS_CAPTION draws in its non-client area (the
// display shows the window undecorated): title, the minimise, maximise/restore and close
// buttons with their hover and pressed looks, and what a press, a release or a double click on
// them does. UI thread.
#pragma once

#include "platform/WindowApi.h"

namespace Platform {

// The caption's part under the screen point (HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTSYSMENU,
// HTCAPTION), or `otherwise` when the point is not on the caption band.
LRESULT CaptionHitTest(HWND hwnd, POINT screen, LRESULT otherwise);
// Draws the border and the caption band (nothing for a window without a caption or a border).
void PaintCaption(HWND hwnd);
// A child window's thin border (WS_BORDER: the window-frame colour) and its sunken client or
// static edge inside it, as the system draws them around a control.
void PaintChildBorder(HWND hwnd);
// The default handling of the mouse on the caption; true when the message was the caption's.
bool CaptionMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The pointer is over `hit` of hwnd now (WM_SETCURSOR); a button it left is drawn plain again.
void CaptionPointerAt(HWND hwnd, UINT hit);
void ForgetCaption(HWND hwnd);

}  // namespace Platform
