// The edit controls' shared answers.
#include "ctl/TextEntry.h"

namespace Platform::Ctl {

bool TextEntryControl::CollectUtf8Byte(unsigned char byte, std::string& done) {
  if (byte >= 0xC0) {
    pending_.assign(1, static_cast<char>(byte));
    pendingWant_ = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
  } else if (!pending_.empty()) {
    pending_ += static_cast<char>(byte);
  }
  if (pending_.empty() || pending_.size() != pendingWant_) return false;
  done = pending_;
  pending_.clear();
  return true;
}

LRESULT TextEntryControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETTEXT:
      return CopyTextOut(text_, wParam, lParam);
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) selecting_ = false;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw();
      Command(message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace Platform::Ctl
