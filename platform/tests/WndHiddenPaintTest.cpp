// What is hidden draws nothing: a window hidden itself or through an ancestor leaves the visible
// windows' pixels as they drew them, whether it draws through a DC of its own or is owed a paint,
// and whatever it owed is painted whole once it is shown. Judged on the top-level surface's pixels
// and on the paints the hidden window was sent.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

#include "FillWindowSupport.h"

namespace {

constexpr COLORREF kHiddenTop = RGB(255, 255, 255);
constexpr COLORREF kHiddenSibling = RGB(0, 0, 200);
constexpr COLORREF kHiddenOld = RGB(0, 160, 0);
constexpr COLORREF kHiddenNew = RGB(200, 0, 0);

// The paint rectangles each window was given, in order.
std::map<HWND, std::vector<RECT>>& HiddenPaints() {
  static std::map<HWND, std::vector<RECT>> paints;
  return paints;
}

void RecordHiddenPaint(HWND hwnd, const PAINTSTRUCT& ps) { HiddenPaints()[hwnd].push_back(ps.rcPaint); }

// Fills what it is asked to paint with the colour kept in its user data.
HWND HiddenFill(HWND parent, DWORD style, RECT r, COLORREF colour) {
  return CreateFillWindow(FillWindowClass<FillWindowProc<false, RecordHiddenPaint>>("HiddenPaintFill"), parent, style,
                          r, colour);
}

void FillThroughClientDc(HWND hwnd, COLORREF colour) {
  HDC dc = GetDC(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

// A top-level holding a visible sibling over its whole area and, over the sibling's middle, the
// window under test (`target`), either as a child of the top-level or as the visible child of a
// holder of that size. The target fills with kHiddenOld; the sibling with kHiddenSibling.
struct HiddenScene {
  HWND top = nullptr, sibling = nullptr, holder = nullptr, target = nullptr;
  void Build(bool inHolder) {
    top = HiddenFill(nullptr, WS_VISIBLE, RECT{0, 0, 200, 200}, kHiddenTop);
    // Made first, so it paints before the window over it.
    sibling = HiddenFill(top, WS_VISIBLE, RECT{0, 0, 200, 200}, kHiddenSibling);
    const RECT middle{50, 50, 150, 150};
    if (inHolder) {
      holder = HiddenFill(top, WS_VISIBLE, middle, kHiddenTop);
      target = HiddenFill(holder, WS_VISIBLE, RECT{0, 0, 100, 100}, kHiddenOld);
    } else {
      target = HiddenFill(top, WS_VISIBLE, middle, kHiddenOld);
    }
  }
  // The window whose hiding hides the target.
  HWND Hidden() const { return holder ? holder : target; }
  COLORREF Middle() const {
    HDC dc = GetDC(top);
    const COLORREF c = GetPixel(dc, 100, 100);
    ReleaseDC(top, dc);
    return c;
  }
};

struct HiddenCase {
  const char* name;
  bool inHolder;  // the target visible itself, its parent hidden
  // What is done to the target about its hiding (after it painted once with kHiddenOld and its colour
  // became kHiddenNew); `hide` hides it at the point the case says.
  std::function<void(HWND target, const std::function<void()>& hide)> act;
  // Shown again by SetWindowPos asking for no redraw: what was owed from while hidden is still
  // painted (nothing else is).
  bool shownWithoutRedraw;
  friend void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }
};

const HiddenCase kHiddenCases[] = {
    {"a hidden window's client DC", false,
     [](HWND target, const std::function<void()>& hide) {
       hide();
       Platform::PumpUntilIdle();  // what its hiding uncovered is drawn first
       FillThroughClientDc(target, kHiddenNew);
     },
     false},
    {"a client DC of a visible child of a hidden parent", true,
     [](HWND target, const std::function<void()>& hide) {
       hide();
       Platform::PumpUntilIdle();  // what its hiding uncovered is drawn first
       FillThroughClientDc(target, kHiddenNew);
     },
     false},
    {"a window invalidated and hidden in the same step", false,
     [](HWND target, const std::function<void()>& hide) {
       const RECT part{10, 10, 30, 30};
       InvalidateRect(target, &part, TRUE);
       hide();
     },
     false},
    {"a visible child invalidated as its parent is hidden", true,
     [](HWND target, const std::function<void()>& hide) {
       InvalidateRect(target, nullptr, TRUE);
       hide();
     },
     false},
    {"a window invalidated in part while hidden", false,
     [](HWND target, const std::function<void()>& hide) {
       hide();
       const RECT part{10, 10, 30, 30};
       InvalidateRect(target, &part, TRUE);
     },
     false},
    {"a visible child invalidated in part while its parent is hidden", true,
     [](HWND target, const std::function<void()>& hide) {
       hide();
       const RECT part{10, 10, 30, 30};
       InvalidateRect(target, &part, TRUE);
     },
     false},
    {"a window invalidated and hidden, shown with no redraw", false,
     [](HWND target, const std::function<void()>& hide) {
       const RECT part{10, 10, 30, 30};
       InvalidateRect(target, &part, TRUE);
       hide();
     },
     true},
    {"a window invalidated in part while hidden, shown with no redraw", false,
     [](HWND target, const std::function<void()>& hide) {
       hide();
       const RECT part{10, 10, 30, 30};
       InvalidateRect(target, &part, TRUE);
     },
     true},
    {"a visible child invalidated while its parent is hidden, the parent shown with no redraw", true,
     [](HWND target, const std::function<void()>& hide) {
       hide();
       InvalidateRect(target, nullptr, TRUE);
     },
     true},
};

class HiddenPaint : public ::testing::TestWithParam<HiddenCase> {
 protected:
  void TearDown() override {
    if (IsWindow(scene.top)) DestroyWindow(scene.top);
    Platform::PumpUntilIdle();
    HiddenPaints().clear();
  }
  HiddenScene scene;
};

TEST_P(HiddenPaint, DrawsNothingWhileHiddenAndPaintsWholeOnceShown) {
  const HiddenCase& c = GetParam();
  scene.Build(c.inHolder);
  Platform::PumpUntilIdle();
  ASSERT_EQ(scene.Middle(), kHiddenOld) << "the target drew over the sibling at first";
  SetWindowLongPtr(scene.target, GWLP_USERDATA, static_cast<LONG_PTR>(kHiddenNew));
  HiddenPaints().clear();

  c.act(scene.target, [&] { ShowWindow(scene.Hidden(), SW_HIDE); });
  Platform::PumpUntilIdle();
  EXPECT_TRUE(HiddenPaints()[scene.target].empty()) << c.name << ": no paint reaches it while it is hidden";
  EXPECT_EQ(scene.Middle(), kHiddenSibling) << c.name << ": the sibling shows where the hidden window was";

  if (c.shownWithoutRedraw)
    SetWindowPos(scene.Hidden(), nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  else
    ShowWindow(scene.Hidden(), SW_SHOWNA);
  Platform::PumpUntilIdle();
  EXPECT_EQ(scene.Middle(), kHiddenNew) << c.name << ": shown, it is drawn again";
  const std::vector<RECT>& shownPaints = HiddenPaints()[scene.target];
  ASSERT_EQ(shownPaints.size(), 1u) << c.name;
  const RECT& r = shownPaints[0];
  EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 100 && r.bottom == 100)
      << c.name << ": painted whole once shown, not only " << r.left << "," << r.top << "," << r.right << ","
      << r.bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenPaint, ::testing::ValuesIn(kHiddenCases),
                         [](const ::testing::TestParamInfo<HiddenCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
