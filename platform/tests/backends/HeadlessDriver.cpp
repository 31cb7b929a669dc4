// The headless display: input is what the layer's input helpers post, as the display would have
// decided it (a double click's second press already a double click); the surface is the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BackendDriver.h"
#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/TestUi.h"
#include "platform/Utf.h"
#include "platform/WindowApi.h"

namespace BackendTest {
namespace {

class HeadlessDriver final : public Driver {
 public:
  const char* Name() const override { return "headless"; }
  bool Shown(HWND top) override {
    Platform::PumpUntilIdle();
    return IsWindowVisible(top) != FALSE;
  }
  void MoveTo(POINT screen) override {
    m_pointer = screen;
    Platform::SendMouseInput(WM_MOUSEMOVE, screen);
  }
  void Button(int button, bool press) override {
    const UINT down = button == 3 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    if (press) m_pressed = m_pointer, m_pressedIn = WindowFromPoint(m_pointer);
    Platform::SendMouseInput(press ? down : down + 1, m_pointer);
  }
  void SecondPress(int button) override {
    // What Windows makes of it: a double click only in the window of the first press and inside
    // the double-click rectangle centred on it.
    const bool inside = WindowFromPoint(m_pointer) == m_pressedIn && std::abs(m_pointer.x - m_pressed.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(m_pointer.y - m_pressed.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const UINT down = button == 3 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    Platform::SendMouseInput(inside ? down + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN) : down, m_pointer);
    m_pressed = m_pointer;
    m_pressedIn = WindowFromPoint(m_pointer);
  }
  void Key(UINT vk, bool down) override { Platform::SendKeyInput(vk, down); }
  void Compose(char32_t character) override {
    std::string text;
    Platform::AppendUtf8(text, character);
    Platform::CommitInputMethodText(text);
  }
  bool HoldUntilRepeated(UINT vk, const std::function<bool()>& repeated) override {
    // The keyboard's repeat: the key goes down again while it is held.
    Platform::SendKeyInput(vk, true);
    Platform::SendKeyInput(vk, true);
    return Until(repeated);
  }
  void Drag(POINT from, POINT to, const std::function<bool()>&, const std::function<bool()>&) override {
    // The drag runs on the queued input: all of it is there before it starts.
    MoveTo(from);
    Button(1, true);
    for (int i = 1; i <= 4; ++i) MoveTo(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    Button(1, false);
  }
  bool ScreenShowsSurface(HWND) override {
    Platform::PumpUntilIdle();
    return true;
  }
  std::string AgainstHeadless(HWND window, const std::string& name) override {
    const std::string path = PicturePath(name, "headless");
    return Platform::SaveWindowPng(window, path.c_str()) ? std::string() : "could not keep " + path;
  }

 private:
  POINT m_pointer{};
  POINT m_pressed{};
  HWND m_pressedIn = nullptr;
};

}  // namespace

Driver& Display() {
  static HeadlessDriver driver;
  return driver;
}

}  // namespace BackendTest
