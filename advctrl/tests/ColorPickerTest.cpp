#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CColorPickerCtrl.h"
#include "TestSupport.h"
#include "platform/TestUi.h"

namespace {

class PickerParent : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
  }
};

// Python's colorsys, as r | g << 8 | b << 16 with every channel truncated.
COLORREF PythonHsv(float h, float s, float v) {
  char script[256];
  std::snprintf(script, sizeof script,
                "import colorsys;r,g,b=colorsys.hsv_to_rgb(%.6f/360.0,%.6f/100.0,%.6f/100.0);"
                "print(int(r*255)|int(g*255)<<8|int(b*255)<<16)",
                h, s, v);
  std::string out;
  EXPECT_EQ(VeskTest::RunTool({VeskTest::Python(), "-c", script}, &out), 0);
  return static_cast<COLORREF>(std::stoul(out));
}

}  // namespace

TEST(ColorWheel, HsbToRgbAgainstColorsys) {
  struct Case {
    float h, s, b;
    COLORREF expected;
  } cases[] = {
      {0, 100, 100, 0x0000FF},   {60, 100, 100, 0x00FFFF}, {120, 100, 100, 0x00FF00},
      {240, 100, 100, 0xFF0000}, {300, 100, 100, 0xFF00FF}, {77, 0, 100, 0xFFFFFF},
      {200, 100, 0, 0x000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CColorPickerCtrl::hsb2rgb(c.h, c.s, c.b), c.expected) << c.h << "," << c.s << "," << c.b;
    EXPECT_EQ(CColorPickerCtrl::hsb2rgb(c.h, c.s, c.b), PythonHsv(c.h, c.s, c.b)) << c.h;
  }
}

TEST(ColorWheel, PictureAtItsOwnSize) {
  PickerParent parent;
  ASSERT_TRUE(parent.Make());
  CColorPickerCtrl picker;
  EXPECT_EQ(picker.GetRGB(POINT{10, 10}), 0xFFFFFFFFu);  // no window yet
  ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 257, 289), &parent, 4));
  EXPECT_NE(picker.GetStyle() & SS_NOTIFY, 0u);
  EXPECT_EQ(picker.GetRGB(POINT{192, 128}), 0x0000F8u);  // half the radius to the right: red
  EXPECT_EQ(picker.GetRGB(POINT{128, 128}), 0u);         // the centre is black
  EXPECT_EQ(picker.GetRGB(POINT{0, 0}), 0xF8F8F8u);      // outside the wheel: white
  EXPECT_EQ(picker.GetRGB(POINT{128, 64}), CColorPickerCtrl::hsb2rgb(90, 100, 100) & 0xF8F8F8);
  EXPECT_EQ(picker.GetRGB(POINT{0, 270}), 0u);
  EXPECT_EQ(picker.GetRGB(POINT{255, 270}), 0xF8F8F8u);
  EXPECT_EQ(picker.GetRGB(POINT{257, 10}), 0xFFFFFFFFu);
  EXPECT_EQ(picker.GetRGB(POINT{-1, 10}), 0xFFFFFFFFu);
  EXPECT_FALSE(picker.CreateColorWheel());  // already made
}

TEST(ColorWheel, StretchedToTheControlAndKeptOnZeroSize) {
  PickerParent parent;
  ASSERT_TRUE(parent.Make());
  CColorPickerCtrl picker;
  ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 514, 578), &parent, 4));
  EXPECT_EQ(picker.GetRGB(POINT{384, 256}), 0x0000F8u);
  EXPECT_EQ(picker.GetRGB(POINT{513, 577}), 0xF8F8F8u);
  picker.MoveWindow(0, 0, 0, 0);
  EXPECT_EQ(picker.GetRGB(POINT{384, 256}), 0x0000F8u);
  picker.MoveWindow(0, 0, 257, 289);
  EXPECT_EQ(picker.GetRGB(POINT{300, 10}), 0xFFFFFFFFu);
  EXPECT_EQ(picker.GetRGB(POINT{192, 128}), 0x0000F8u);
}
