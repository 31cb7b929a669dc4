#include <gtest/gtest.h>

#include <vector>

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

// GDI+ strokes on a DC without a clip region go through the context its GDI texts and fills
// share; drawn with GDI drawing between them they give the pixels of strokes each on a context of
// its own (what a clip region covering the whole bitmap still gives): no pen, dash, smoothing or
// transform of one draw reaches the next, and lines reaching past the bitmap stay clipped.
TEST_F(GdiPlus, StrokesBetweenGdiDrawingGiveThePixelsOfStrokesOnTheirOwnContexts) {
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  HFONT font = MakeFont("細明體", -12);
  const int width = 120, height = 80;
  auto draw = [&](HDC memory) {
    RECT all{0, 0, width, height};
    SetBkColor(memory, RGB(10, 20, 30));
    ExtTextOutA(memory, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    Gdiplus::Pen solid(Gdiplus::Color(255, 250, 200, 0), 2.0f);
    Gdiplus::Pen dashed(Gdiplus::Color(200, 0, 255, 128), 3.0f);
    dashed.SetDashStyle(Gdiplus::DashStyleDash);
    Gdiplus::Pen round(Gdiplus::Color(255, 255, 255, 255), 5.0f);
    round.SetStartCap(Gdiplus::LineCapRound);
    round.SetLineJoin(Gdiplus::LineJoinRound);
    {
      Gdiplus::Graphics g(memory);
      g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      g.DrawLine(&dashed, 5, 5, 100, 60);
      g.DrawLine(&solid, 10, 70, 60, 12);
      g.DrawLine(&solid, -20, 40, 140, 45);  // past both edges
    }
    SelectObject(memory, font);
    SetTextColor(memory, RGB(0, 255, 0));
    SetBkMode(memory, TRANSPARENT);
    TextOutA(memory, 20, 30, "2330 台積電", 11);
    {
      Gdiplus::Graphics g(memory);
      g.DrawLine(&solid, 0, 0, 119, 79);  // aliased
      g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      const Gdiplus::Point triangle[3] = {{30, 10}, {90, 20}, {50, 70}};
      g.DrawPolygon(&round, triangle, 3);
      g.ScaleTransform(2, 2);
      g.DrawLine(&solid, 5, 35, 55, 5);
      g.ResetTransform();
      g.RotateTransform(10);
      g.DrawLine(&dashed, 20, 5, 110, 5);
    }
    RECT cell{60, 50, 100, 65};
    HBRUSH brush = CreateSolidBrush(RGB(90, 0, 90));
    FillRect(memory, &cell, brush);
    DeleteObject(brush);
    {
      Gdiplus::Graphics g(memory);
      g.DrawLine(&solid, 62, 48, 98, 67);
    }
    TextOutA(memory, 64, 52, "88.5", 4);
    SelectObject(memory, GetStockObject(SYSTEM_FONT));
  };
  auto picture = [&](bool wholeClip) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    SelectObject(memory, bitmap);
    if (wholeClip) {
      HRGN clip = CreateRectRgn(0, 0, width, height);
      SelectClipRgn(memory, clip);
      DeleteObject(clip);
    }
    draw(memory);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(memory, x, y));
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
  };
  const std::vector<COLORREF> shared = picture(false), own = picture(true);
  ASSERT_EQ(shared.size(), own.size());
  int differing = 0, drawn = 0;
  for (size_t i = 0; i < shared.size(); ++i) {
    differing += shared[i] != own[i];
    drawn += own[i] != RGB(10, 20, 30);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, 1000);  // the strokes, texts and fill are there
  DeleteObject(font);
  Gdiplus::GdiplusShutdown(token);
}

// Each recorded line carries its pen's style, from a GDI pen (cosmetic and geometric) and from a
// GDI+ pen's dash style, so a dotted grid can be told from a solid one.
TEST_F(GdiPlus, RecordedLinesKeepTheirPensStyle) {
  LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  HPEN pens[] = {CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreatePen(PS_DOT, 1, RGB(0, 0, 0)),
                 ExtCreatePen(PS_GEOMETRIC | PS_DASH, 2, &brush, 0, nullptr)};
  int y = 5;
  for (HPEN pen : pens) {
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 5, y, nullptr);
    LineTo(dc, 90, y);
    SelectObject(dc, old);
    DeleteObject(pen);
    y += 10;
  }
  {
    Gdiplus::Graphics g(dc);
    Gdiplus::Pen dotted(Gdiplus::Color(255, 0, 0, 0), 1.0f);
    dotted.SetDashStyle(Gdiplus::DashStyleDot);
    g.DrawLine(&dotted, 5, 60, 90, 60);
  }
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 4u);
  EXPECT_EQ(rec.lines[0].style, PS_SOLID);
  EXPECT_EQ(rec.lines[1].style, PS_DOT);
  EXPECT_EQ(rec.lines[2].style, PS_DASH);
  EXPECT_EQ(rec.lines[3].style, PS_DOT);
}
