// A window of kind `Base` that counts the `Message`s it receives and handles them as `Base` does:
// a test's count of paints, notices or triggers. UI thread.
#pragma once

#include "platform/Wnd.h"

namespace VeskTest {

template <class Base, UINT Message>
class MessageCountingWnd : public Base {
 public:
  int received = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == Message) ++received;
    return Base::WindowProc(message, wParam, lParam);
  }
};

}  // namespace VeskTest
