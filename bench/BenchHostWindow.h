// The visible popup window the benchmarks' controls are created in, as a panel holds them.
#pragma once

#include "platform/Wnd.h"

template <int Width, int Height>
class CBenchHostWindow : public CWnd {
 public:
  CBenchHostWindow() {
    CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, nullptr, nullptr);
  }
};
