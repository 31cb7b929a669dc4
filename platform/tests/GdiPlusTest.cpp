#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "platform/GdiPlus.h"

using GdiPlus = SurfaceDcTest;

namespace {
// Pixels of a row that are neither the background nor the drawing colour.
int IntermediatePixels(HDC dc, int top, int bottom, int left, int right) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != RGB(255, 255, 255) && c != RGB(0, 0, 0)) ++count;
    }
  return count;
}
}  // namespace

TEST_F(GdiPlus, AntialiasedLineDiffersFromAliased) {
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  {
    Gdiplus::Graphics g(dc);
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1.5f);
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    g.DrawLine(&pen, 10, 10, 90, 40);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.DrawLine(&pen, 10, 110, 90, 140);
  }
  EXPECT_EQ(IntermediatePixels(dc, 0, 60, 0, 100), 0);
  EXPECT_GT(IntermediatePixels(dc, 100, 160, 0, 100), 40);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 2u);
  EXPECT_EQ(rec.lines[0].from.x, 10);
  EXPECT_EQ(rec.lines[0].to.y, 40);
  Gdiplus::GdiplusShutdown(token);
}

TEST_F(GdiPlus, FillsCoverWholePixelsAndAreRecorded) {
  Gdiplus::Graphics g(dc);
  Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 128, 255));
  g.FillRectangle(&brush, 10, 20, 30, 5);
  EXPECT_EQ(GetPixel(dc, 10, 20), RGB(0, 128, 255));
  EXPECT_EQ(GetPixel(dc, 39, 24), RGB(0, 128, 255));
  EXPECT_EQ(GetPixel(dc, 40, 24), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 39, 25), RGB(255, 255, 255));
  const auto rec = Recorded();
  ASSERT_EQ(rec.rects.size(), 1u);
  EXPECT_EQ(rec.rects[0].color, RGB(0, 128, 255));
  EXPECT_EQ(rec.rects[0].rect.right, 40);
  // half-transparent white over it
  Gdiplus::SolidBrush veil(Gdiplus::Color(128, 255, 255, 255));
  g.FillRectangle(&veil, 10, 20, 1, 1);
  EXPECT_NEAR(GetRValue(GetPixel(dc, 10, 20)), 128, 1);
}

TEST_F(GdiPlus, LinearGradientRunsFromFirstToSecondColour) {
  Gdiplus::Graphics g(dc);
  Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(0, 0, 100, 10), Gdiplus::Color(255, 255, 0, 0),
                                     Gdiplus::Color(255, 0, 0, 255), 0.0f, TRUE);
  g.FillRectangle(&brush, 0, 0, 100, 10);
  EXPECT_GT(GetRValue(GetPixel(dc, 0, 5)), 245);
  EXPECT_GT(GetBValue(GetPixel(dc, 99, 5)), 245);
  EXPECT_NEAR(GetRValue(GetPixel(dc, 50, 5)), 127, 4);
}

TEST_F(GdiPlus, StringsAreDrawnAndRecordedInTheBrushColour) {
  Gdiplus::Graphics g(dc);
  Gdiplus::Font font(u"細明體", 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  ASSERT_EQ(font.GetLastStatus(), Gdiplus::Ok);
  Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 160, 0));
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  g.DrawString(u"12.35", -1, &font, Gdiplus::RectF(0, 0, 100, 20), &format, &brush);
  const auto rec = Recorded();
  const Platform::RecordedText* t = rec.FindText("12.35");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(0, 160, 0));
  EXPECT_EQ(t->position.x, (100 - 5 * 6) / 2);  // five half-width cells of a 12-pixel em
  Gdiplus::RectF bounds;
  g.MeasureString(u"國泰", -1, &font, Gdiplus::PointF(0, 0), &bounds);
  EXPECT_FLOAT_EQ(bounds.Width, 24.0f);
  // an unknown family is reported, as the font holders check before falling back
  Gdiplus::Font unknown(u"NoSuchFamily", 10.0f);
  EXPECT_EQ(unknown.GetLastStatus(), Gdiplus::FontFamilyNotFound);
}

TEST_F(GdiPlus, PathHitTestsFollowTheOutline) {
  Gdiplus::GraphicsPath path;
  path.AddLine(0, 0, 100, 0);
  Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 3.0f);
  EXPECT_TRUE(path.IsOutlineVisible(50, 1, &pen));
  EXPECT_FALSE(path.IsOutlineVisible(50, 3, &pen));
  Gdiplus::GraphicsPath box;
  box.AddRectangle(Gdiplus::RectF(0, 0, 10, 10));
  EXPECT_TRUE(box.IsVisible(5, 5));
  EXPECT_FALSE(box.IsVisible(15, 5));
  Gdiplus::Rect r;
  box.GetBounds(&r);
  EXPECT_EQ(r.Width, 10);
}

TEST_F(GdiPlus, BitmapsKeepTheirPixelsAndPenColours) {
  Gdiplus::Bitmap bitmap(4, 4, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(255, 10, 20, 30));
  }
  Gdiplus::Color c;
  ASSERT_EQ(bitmap.GetPixel(3, 3, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetValue(), 0xFF0A141Eu);
  bitmap.SetPixel(0, 0, Gdiplus::Color(0x80FF0000u));
  bitmap.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetA(), 0x80);
  EXPECT_NEAR(c.GetR(), 255, 1);
  Gdiplus::Pen pen(Gdiplus::Color(0xFF123456u), 1.5f);
  pen.GetColor(&c);
  EXPECT_EQ(c.GetValue(), 0xFF123456u);
  pen.SetDashStyle(Gdiplus::DashStyleDash);
  EXPECT_EQ(pen.GetDashStyle(), Gdiplus::DashStyleDash);
  Gdiplus::Graphics onDc(dc);
  onDc.DrawImage(&bitmap, 100, 100);
  EXPECT_EQ(GetPixel(dc, 103, 103), RGB(10, 20, 30));
}
