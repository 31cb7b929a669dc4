// What the edit and rich edit controls share: the text as UTF-8 bytes, the selection from its
// anchor to the caret, a mouse selection in progress, the UTF-8 sequence arriving one WM_CHAR
// per byte, and the answers that do not depend on the text's layout (the text itself, the
// focus notices to the parent, a lost capture).
#pragma once

#include <algorithm>
#include <string>

#include "ctl/ControlCore.h"

namespace Platform::Ctl {

class TextEntryControl : public Control {
 public:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
  int Length() const { return static_cast<int>(text_.size()); }
  int SelStart() const { return std::min(anchor_, caret_); }
  int SelEnd() const { return std::max(anchor_, caret_); }
  bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
  // The position clamped to the text and moved back to the start of its character.
  int Snap(int pos) const {
    pos = std::clamp(pos, 0, Length());
    while (pos > 0 && pos < Length() && IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(pos)])))
      --pos;
    return pos;
  }
  // A typed byte of 0x80 or more: true with the character in `done` once its sequence is whole.
  bool CollectUtf8Byte(unsigned char byte, std::string& done);
  void DropPendingUtf8() { pending_.clear(); }

  std::string text_;
  int anchor_ = 0, caret_ = 0;
  bool selecting_ = false;

 private:
  std::string pending_;
  size_t pendingWant_ = 0;
};

}  // namespace Platform::Ctl
