// A top-level window standing in for a data service's client: it keeps, as a row of numbers, what
// each of the service's messages to it carried.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Wnd.h"

template <UINT Message, class Data>
class ClientMessageWnd : public CWnd {
 public:
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "client window", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == Message) {
      seen.push_back(Row(*reinterpret_cast<const Data*>(lParam)));
      if (onData) onData();
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::vector<int64_t>> seen;
  std::function<void()> onData;  // told of each message, once its row is kept

 protected:
  // What the test keeps of one message's data.
  virtual std::vector<int64_t> Row(const Data& data) const = 0;
};
