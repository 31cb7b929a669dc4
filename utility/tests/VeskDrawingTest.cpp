#include "VeskDrawing.h"

#include <gtest/gtest.h>

#include "platform/Recording.h"

namespace {

// A white 40 x 40 bitmap in a memory DC.
class Canvas {
 public:
  Canvas() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(40, 40, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
  }
  ~Canvas() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

}  // namespace

TEST(VeskDrawing, EdgesAreDrawnOnTheRectanglesOwnCoordinates) {
  Canvas canvas;
  VeskUtility::DrawColorEdge(&canvas.dc, CRect(10, 10, 20, 20), RGB(255, 0, 0), 1, VeskUtility::EDGE_ALL);
  for (int i = 10; i < 20; ++i) {
    EXPECT_EQ(canvas.dc.GetPixel(10, i), RGB(255, 0, 0)) << i;
    EXPECT_EQ(canvas.dc.GetPixel(20, i), RGB(255, 0, 0)) << i;
    EXPECT_EQ(canvas.dc.GetPixel(i, 10), RGB(255, 0, 0)) << i;
    EXPECT_EQ(canvas.dc.GetPixel(i, 20), RGB(255, 0, 0)) << i;
  }
  EXPECT_EQ(canvas.dc.GetPixel(20, 20), RGB(255, 255, 255));
  EXPECT_EQ(canvas.dc.GetPixel(15, 15), RGB(255, 255, 255));

  Canvas other;
  VeskUtility::DrawColorEdge(&other.dc, CRect(10, 10, 20, 20), RGB(255, 0, 0), 1,
                             static_cast<VeskUtility::EDrawEdgeStyle>(11));
  EXPECT_EQ(other.dc.GetPixel(10, 15), RGB(255, 255, 255));
  VeskUtility::DrawColorEdge(&other.dc, CRect(10, 10, 20, 20), RGB(0, 0, 255), 1, VeskUtility::EDGE_LEFT_BOTTOM);
  EXPECT_EQ(other.dc.GetPixel(10, 15), RGB(0, 0, 255));
  EXPECT_EQ(other.dc.GetPixel(15, 20), RGB(0, 0, 255));
  EXPECT_EQ(other.dc.GetPixel(20, 15), RGB(255, 255, 255));
  EXPECT_EQ(other.dc.GetPixel(15, 10), RGB(255, 255, 255));
}

TEST(VeskDrawing, GradientRunsFromTheStartColourInsideTheInsets) {
  Canvas canvas;
  VeskUtility::GradientColor(&canvas.dc, CRect(0, 0, 40, 40), RGB(0, 0, 255), RGB(255, 0, 0), CRect(2, 4, 2, 4), 1);
  const COLORREF top = canvas.dc.GetPixel(20, 4), bottom = canvas.dc.GetPixel(20, 35);
  EXPECT_GT(GetRValue(top), 240);
  EXPECT_LT(GetBValue(top), 15);
  EXPECT_GT(GetBValue(bottom), 240);
  EXPECT_LT(GetRValue(bottom), 15);
  EXPECT_EQ(canvas.dc.GetPixel(20, 2), RGB(255, 255, 255));  // inset rows untouched
  EXPECT_EQ(canvas.dc.GetPixel(0, 20), RGB(255, 255, 255));
  VeskUtility::GradientColor(static_cast<CDC*>(nullptr), CRect(0, 0, 4, 4), 0, 0, CRect(0, 0, 0, 0), 0);
}

TEST(VeskDrawing, CrossImagePremultipliesTheColourBytes) {
  CImage image;
  ASSERT_TRUE(image.Create(2, 1, 32, CImage::createAlphaChannel));
  BYTE* pixel = static_cast<BYTE*>(image.GetPixelAddress(0, 0));
  pixel[0] = 200, pixel[1] = 100, pixel[2] = 50, pixel[3] = 128;
  BYTE* opaque = static_cast<BYTE*>(image.GetPixelAddress(1, 0));
  opaque[0] = 7, opaque[1] = 8, opaque[2] = 9, opaque[3] = 255;
  VeskUtility::CrossImage(image);
  pixel = static_cast<BYTE*>(image.GetPixelAddress(0, 0));
  EXPECT_EQ(pixel[0], 100);  // 200 * 128 / 255 = 100.39
  EXPECT_EQ(pixel[1], 50);
  EXPECT_EQ(pixel[2], 25);
  EXPECT_EQ(pixel[3], 128);
  opaque = static_cast<BYTE*>(image.GetPixelAddress(1, 0));
  EXPECT_EQ(opaque[0], 7);
}

TEST(VeskDrawing, TwoLinesSplitAtTheMiddle) {
  Canvas canvas;
  const RECT whole{0, 0, 40, 40};  // logical and bitmap coordinates agree
  {
    CVeskMemDC memory(canvas.dc, &whole);
    VeskUtility::DrawMultiLineString(memory, "ABC\nDEF", CRect(0, 10, 100, 30), 0, 0);
    VeskUtility::DrawMultiLineString(memory, "no line feed", CRect(0, 10, 100, 30), 0, 0);
    VeskUtility::DrawMultiLineString(memory, "\nleading", CRect(0, 10, 100, 30), 0, 0);
    const Platform::Recording drawn = Platform::GetBitmapRecording(static_cast<HBITMAP>(GetCurrentObject(memory.m_hDC, OBJ_BITMAP)));
    const Platform::RecordedText* abc = drawn.FindText("ABC");
    const Platform::RecordedText* def = drawn.FindText("DEF");
    ASSERT_NE(abc, nullptr);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(abc->bounds.bottom, 20);  // bottom-aligned in (0, 10, 100, 20)
    EXPECT_EQ(def->bounds.top, 20);     // top-aligned in (0, 20, 100, 30)
    EXPECT_EQ(drawn.TextsContaining("line").size(), 0u);
    EXPECT_EQ(drawn.TextsContaining("leading").size(), 0u);
  }
}

TEST(VeskDrawing, FontExtentMeasuresInTheGivenFont) {
  Canvas canvas;
  CFont big, small;
  big.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  small.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  CSize a(-1, -1), b(-1, -1);
  VeskUtility::GetFontExtentSize(&canvas.dc, &big, "Wide text", a);
  VeskUtility::GetFontExtentSize(&canvas.dc, &small, "Wide text", b);
  EXPECT_GT(a.cx, b.cx);
  EXPECT_GT(a.cy, b.cy);
  CSize untouched(-1, -1);
  VeskUtility::GetFontExtentSize(nullptr, &big, "x", untouched);
  EXPECT_EQ(untouched.cx, -1);
}
