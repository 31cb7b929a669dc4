// The display a run of the two-backend cases goes through: the headless one, where the test hands
// the layer its input as the display would, or the GTK one on an Xvfb server of the run's own,
// where the input is real X events from the XTest extension. The cases are one set and expect
// what Windows gives; a backend that gives otherwise fails them. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/WinTypes.h"

namespace BackendTest {

class Driver {
 public:
  virtual ~Driver() = default;
  virtual const char* Name() const = 0;
  // Pumps the layer (and the display's loop) until `done`; false when it never came (the bound
  // only keeps a broken case from hanging).
  bool Until(const std::function<bool()>& done);
  // Waits until the top-level window `top` stands on the display, mapped and painted.
  virtual bool Shown(HWND top) = 0;
  // The pointer moves to the screen point, a button (1 left, 3 right) goes down or up where the
  // pointer is, as a hand does it. Nothing is pumped.
  virtual void MoveTo(POINT screen) = 0;
  virtual void Button(int button, bool press) = 0;
  // The second press of a double click at the pointer, right after a click there.
  virtual void SecondPress(int button) = 0;
  // A key (virtual key code of the keyboard's key) goes down or up.
  virtual void Key(UINT vk, bool down) = 0;
  // The input method composes one character and commits it to the focus window (GTK: its own
  // input method's Ctrl+Shift+U and the code point's hex digits, typed as keys).
  virtual void Compose(char32_t character) = 0;
  // The key held down until the keyboard repeats it: `repeated` says when the window saw it.
  virtual bool HoldUntilRepeated(UINT vk, const std::function<bool()>& repeated) = 0;
  // A drag with the left button from `from` to `to` (screen points), begun by the window under
  // `from` when the pointer moves with the button held (`started` says when its drag runs); the
  // button is let go at `to` once `overTarget` says the target heard the pointer there. Returns at
  // once: the caller pumps until the drag is over.
  virtual void Drag(POINT from, POINT to, const std::function<bool()>& started,
                    const std::function<bool()>& overTarget) = 0;
  // Whether what the display shows of `top` is its surface, pixel for pixel (waits for it).
  virtual bool ScreenShowsSurface(HWND top) = 0;
  // The picture of `window` against the headless run's picture of the same case, `name`: the
  // headless display keeps its own as the reference, the GTK one compares its own with it. Empty
  // when alike or when no reference was kept; else what differs.
  virtual std::string AgainstHeadless(HWND window, const std::string& name) = 0;
};

// Where the headless run keeps its pictures of the cases (the build's folder).
std::string PicturePath(const std::string& name, const char* display);

// The run's display, set up by the run's main before the first case.
Driver& Display();

// A left click at a screen point: there, down, up.
void ClickAt(POINT screen);

}  // namespace BackendTest
