// The hidden window a data service's query handle answers through: the handle sends WM_USER with
// the answer's address on the UI thread and the sink hands the answer to its owner service. The
// service owns its sink and its handle and ends both in Finalize.
#pragma once

#include <memory>

#include "platform/WindowApi.h"
#include "platform/Wnd.h"

template <class Owner, class Answer>
class CServiceAnswerSink : public CWnd {
 public:
  CServiceAnswerSink(Owner* owner, const char* name) : m_pOwner(owner), m_name(name) {}
  ~CServiceAnswerSink() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  BOOL CreateSink() {
    return CreateEx(0, AfxRegisterWndClass(0), m_name, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    if (lParam) m_pOwner->OnAnswer(*reinterpret_cast<const Answer*>(lParam));
    return 0;
  }

 private:
  Owner* m_pOwner;
  const char* m_name;
};

// Makes the sink and the handle and points the handle's answers at the sink; false, with neither
// kept, when either cannot start.
template <class Sink, class Handle, class Owner>
bool MakeAnswerSinkAndHandle(Owner* owner, std::unique_ptr<Sink>& sink, std::unique_ptr<Handle>& handle) {
  sink = std::make_unique<Sink>(owner);
  if (sink->CreateSink()) {
    handle = std::make_unique<Handle>();
    handle->SetClient(sink->GetSafeHwnd(), WM_USER);
    if (handle->Initialize()) return true;
  }
  handle.reset();
  sink.reset();
  return false;
}
