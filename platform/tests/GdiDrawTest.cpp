#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "GdiTestSupport.h"
#include "platform/Image.h"

using GdiObjects = SurfaceDcTest;
using GdiDraw = SurfaceDcTest;

TEST_F(GdiObjects, ADcStartsWithStockObjectsAndSelectReturnsThePrevious) {
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, blue), red);
  EXPECT_EQ(SelectObject(dc, red), blue);
  // a bitmap goes only into a memory DC
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));  // gone
}

// Each kind of object goes to its own place in a memory DC; what is no object, or one a DC does
// not hold, is refused and leaves what is selected as it was.
TEST_F(GdiObjects, SelectObjectPutsEachKindInItsPlace) {
  HDC memory = CreateCompatibleDC(dc);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  HBITMAP gone = CreateCompatibleBitmap(dc, 4, 4);
  ASSERT_TRUE(DeleteObject(gone));
  const HGDIOBJ firstBitmap = GetCurrentObject(memory, OBJ_BITMAP);
  const struct {
    HGDIOBJ object;
    UINT type;
    HGDIOBJ previous;
  } cases[] = {
      {pen, OBJ_PEN, GetStockObject(BLACK_PEN)},
      {brush, OBJ_BRUSH, GetStockObject(WHITE_BRUSH)},
      {font, OBJ_FONT, GetStockObject(SYSTEM_FONT)},
      {bitmap, OBJ_BITMAP, firstBitmap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(SelectObject(memory, c.object), c.previous);
    EXPECT_EQ(GetCurrentObject(memory, c.type), c.object);
  }
  int notAnObject = 0;
  for (HGDIOBJ refused : {HGDIOBJ(gone), HGDIOBJ(&notAnObject), HGDIOBJ(nullptr)}) {
    SetLastError(0);
    EXPECT_EQ(SelectObject(memory, refused), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    for (const auto& c : cases) EXPECT_EQ(GetCurrentObject(memory, c.type), c.object);
  }
  for (const auto& c : cases) SelectObject(memory, c.previous);
  DeleteDC(memory);
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bitmap)}) EXPECT_TRUE(DeleteObject(o));
}

// A deleted DC's handle is refused at once, also right after it was last drawn with, on this
// thread or another, and a DC made in its place is accepted.
TEST_F(GdiObjects, ADeletedDcIsRefusedEvenRightAfterUse) {
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_NE(SetTextColor(memory, RGB(1, 2, 3)), CLR_INVALID);
  ASSERT_TRUE(DeleteDC(memory));
  SetLastError(0);
  EXPECT_EQ(SetTextColor(memory, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(DeleteDC(memory));

  HDC other = CreateCompatibleDC(dc);
  EXPECT_NE(SetTextColor(other, RGB(1, 2, 3)), CLR_INVALID);
  std::thread([other] { EXPECT_TRUE(DeleteDC(other)); }).join();
  EXPECT_EQ(SetTextColor(other, RGB(1, 2, 3)), CLR_INVALID);

  HDC again = CreateCompatibleDC(dc);  // often where a deleted one was
  EXPECT_NE(SetTextColor(again, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_TRUE(DeleteDC(again));
}

TEST_F(GdiObjects, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(dc, green);
  EXPECT_TRUE(DeleteObject(green));
  MoveToEx(dc, 0, 10, nullptr);
  LineTo(dc, 20, 10);  // still draws with it
  EXPECT_EQ(GetPixel(dc, 5, 10), RGB(0, 255, 0));
  LOGPEN lp{};
  EXPECT_EQ(GetObjectA(green, sizeof lp, &lp), 0);  // no longer usable by name
  SelectObject(dc, old);
  EXPECT_EQ(GetObjectType(green), 0u);  // freed on deselection
}

TEST_F(GdiObjects, SaveAndRestoreBringBackObjectsAndAttributes) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const int level = SaveDC(dc);
  SelectObject(dc, brush);
  SetTextColor(dc, RGB(9, 9, 9));
  SetBkMode(dc, TRANSPARENT);
  SetWindowOrgEx(dc, 5, 5, nullptr);
  IntersectClipRect(dc, 10, 10, 20, 20);
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 300);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiObjects, ClassWrappersSelectAndRestore) {
  CDC* wrapper = CDC::FromHandle(dc);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->GetSafeHdc(), dc);
  CPen pen(PS_SOLID, 1, RGB(10, 20, 30));
  CPen* old = wrapper->SelectObject(&pen);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->m_hObject, GetStockObject(BLACK_PEN));
  EXPECT_EQ(wrapper->SelectObject(old), &pen);  // the permanent wrapper comes back
  Platform::DeleteTemporaryGdiWrappers();
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "新細明體"));
  LOGFONTA lf{};
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 dpi
}

TEST_F(GdiDraw, LinesExcludeTheirEndPoint) {
  // the coloured-edge drawing of the owner-drawn controls: four lines on (10,10)-(20,20)
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(dc, pen);
  const POINT edges[4][2] = {{{10, 10}, {10, 20}}, {{20, 10}, {20, 20}}, {{10, 10}, {20, 10}}, {{10, 20}, {20, 20}}};
  for (const auto& e : edges) {
    MoveToEx(dc, e[0].x, e[0].y, nullptr);
    LineTo(dc, e[1].x, e[1].y);
  }
  for (int i = 10; i < 20; ++i) {
    EXPECT_EQ(GetPixel(dc, 10, i), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 20, i), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, i, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, i, 20), RGB(255, 0, 0));
  }
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 255, 255));
  EXPECT_EQ(Recorded().lines.size(), 4u);
  // a diagonal has one pixel per column and no antialiasing
  MoveToEx(dc, 50, 50, nullptr);
  LineTo(dc, 60, 55);
  for (int x = 50; x < 60; ++x) {
    int hits = 0;
    for (int y = 45; y < 60; ++y) {
      const COLORREF c = GetPixel(dc, x, y);
      EXPECT_TRUE(c == RGB(255, 0, 0) || c == RGB(255, 255, 255));
      hits += c == RGB(255, 0, 0);
    }
    EXPECT_EQ(hits, 1) << x;
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST_F(GdiDraw, RectangleFillsInsideAndFramesWithThePen) {
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  Rectangle(dc, 10, 10, 20, 15);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 19, 14), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 20, 14), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 11, 11), RGB(0, 128, 0));
  // without a pen the fill is one pixel smaller, as GDI has it
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 30, 30, 40, 40);
  EXPECT_EQ(GetPixel(dc, 38, 38), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(dc, 39, 39), RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST_F(GdiDraw, FillsAreRecordedAndHideWhatTheyCover) {
  HFONT font = MakeFont("細明體", -12);
  SelectObject(dc, font);
  TextOutA(dc, 12, 12, "old", 3);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  RECT r{10, 10, 60, 30};
  FillRect(dc, &r, brush);
  const auto rec = Recorded();
  EXPECT_EQ(rec.FindText("old"), nullptr);
  ASSERT_EQ(rec.rects.size(), 1u);
  EXPECT_EQ(rec.rects[0].color, RGB(0, 0, 0));
  EXPECT_EQ(rec.rects[0].rect.right, 60);
  // the system colour brush form of window classes
  RECT s{100, 100, 110, 110};
  FillRect(dc, &s, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(GetPixel(dc, 105, 105), GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteObject(brush);
}

TEST_F(GdiDraw, ClippingAndMappingModes) {
  IntersectClipRect(dc, 10, 10, 20, 20);
  HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, brush);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(dc, 19, 19), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 20), CLR_INVALID);  // outside the clip
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 255, 255));

  // the memory-DC idiom: window origin at the rectangle's corner
  SetWindowOrgEx(dc, 100, 50, nullptr);
  RECT logical{100, 50, 105, 55};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
  FillRect(dc, &logical, blue);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  RECT box{};
  SetViewportOrgEx(dc, 30, 40, nullptr);
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, -30);
  EXPECT_EQ(box.top, -40);
  DeleteObject(brush);
  DeleteObject(blue);
}

namespace {

// Draws 48 lines on `dc` whose ends lie on each side of every edge of {10, 12, 30, 40} and
// beyond a 64 x 48 bitmap, and returns them with, for each, whether each end lies in that area.
struct SEdgeLine {
  POINT a, b;
  bool aIn, bIn;
};
std::vector<SEdgeLine> DrawEdgeLines(HDC dc) {
  const RECT area{10, 12, 30, 40};
  const int xs[] = {-5, 9, 10, 11, 29, 30, 31, 70}, ys[] = {-3, 11, 12, 39, 40, 52};
  auto inside = [&](POINT p) { return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom; };
  std::vector<SEdgeLine> lines;
  int k = 0;
  for (int x : xs)
    for (int y : ys) {
      const POINT a{x, y}, b{xs[(k * 3 + 1) % 8], ys[(k * 5 + 2) % 6]};
      ++k;
      MoveToEx(dc, a.x, a.y, nullptr);
      LineTo(dc, b.x, b.y);
      lines.push_back({a, b, inside(a), inside(b)});
    }
  return lines;
}

// The recorded lines are `expected`, in order.
void ExpectRecordedLines(const std::vector<Platform::RecordedLine>& lines,
                         const std::vector<std::pair<POINT, POINT>>& expected) {
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].from.x, expected[i].first.x) << i;
    EXPECT_EQ(lines[i].from.y, expected[i].first.y) << i;
    EXPECT_EQ(lines[i].to.x, expected[i].second.x) << i;
    EXPECT_EQ(lines[i].to.y, expected[i].second.y) << i;
  }
}

}  // namespace

// A blit brings along the recorded lines that start or end inside the copied area, in their
// order, moved with it; the others stay behind, also those only passing through.
TEST_F(GdiDraw, BlitsCarryTheLinesWithAnEndInTheCopiedArea) {
  HDC from = CreateCompatibleDC(dc), to = CreateCompatibleDC(dc);
  HBITMAP source = CreateCompatibleBitmap(dc, 64, 48), target = CreateCompatibleBitmap(dc, 64, 48);
  HGDIOBJ oldSource = SelectObject(from, source), oldTarget = SelectObject(to, target);
  const RECT copied{10, 12, 30, 40};
  std::vector<std::pair<POINT, POINT>> expected;
  for (const SEdgeLine& l : DrawEdgeLines(from))
    if (l.aIn || l.bIn) expected.push_back({{l.a.x - 6, l.a.y + 3}, {l.b.x - 6, l.b.y + 3}});
  ASSERT_EQ(Platform::GetBitmapRecording(source).lines.size(), 48u);
  ASSERT_FALSE(expected.empty());
  for (DWORD rop : {SRCCOPY, SRCPAINT}) {
    SCOPED_TRACE(rop);
    RECT all{0, 0, 64, 48};
    FillRect(to, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_TRUE(BitBlt(to, copied.left - 6, copied.top + 3, copied.right - copied.left, copied.bottom - copied.top,
                       from, copied.left, copied.top, rop));
    ExpectRecordedLines(Platform::GetBitmapRecording(target).lines, expected);
  }
  SelectObject(from, oldSource);
  SelectObject(to, oldTarget);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(source);
  DeleteObject(target);
}

// An opaque fill drops from the record the lines it hides wholly, both ends inside it, and keeps
// the others in their order.
TEST_F(GdiDraw, AFillDropsTheLinesWithBothEndsInIt) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 48);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  const RECT filled{10, 12, 30, 40};
  std::vector<std::pair<POINT, POINT>> kept;
  for (const SEdgeLine& l : DrawEdgeLines(memory))
    if (!(l.aIn && l.bIn)) kept.push_back({l.a, l.b});
  // Lines wholly inside, corner to corner, along the edges and of one point.
  for (const auto& [a, b] : {std::pair<POINT, POINT>{{10, 12}, {29, 39}}, {{29, 12}, {11, 39}}, {{10, 39}, {29, 39}},
                             {{29, 13}, {29, 38}}, {{20, 20}, {20, 20}}}) {
    MoveToEx(memory, a.x, a.y, nullptr);
    LineTo(memory, b.x, b.y);
  }
  ASSERT_EQ(Platform::GetBitmapRecording(bitmap).lines.size(), 53u);
  FillRect(memory, &filled, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ExpectRecordedLines(Platform::GetBitmapRecording(bitmap).lines, kept);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST_F(GdiDraw, MemoryDcBlitLandsWhereItShouldWithItsRecording) {
  // a child window drawn at (40, 30) of its top-level's surface, double-buffered
  HWND child = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5151));
  Platform::ResetRecording(child);
  HDC window = Platform::CreateSurfaceDC(surface, child, POINT{40, 30}, RECT{40, 30, 240, 130});
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, 80, 40);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  RECT cell{0, 0, 80, 40};
  FillRect(memory, &cell, brush);
  HFONT font = MakeFont("細明體", -12);
  SelectObject(memory, font);
  SetTextColor(memory, RGB(255, 255, 0));
  SetBkMode(memory, TRANSPARENT);
  TextOutA(memory, 4, 6, "2330", 4);
  ASSERT_NE(Platform::GetBitmapRecording(bitmap).FindText("2330"), nullptr);

  ASSERT_TRUE(BitBlt(window, 10, 20, 80, 40, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(window, 10, 20), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(window, 89, 59), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(window, 90, 60), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 0, 255));  // (40 + 10, 30 + 20) on the surface
  const auto rec = Platform::GetRecording(child);
  const Platform::RecordedText* t = rec.FindText("2330");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position.x, 14);
  EXPECT_EQ(t->position.y, 26);
  EXPECT_EQ(t->color, RGB(255, 255, 0));
  ASSERT_FALSE(rec.rects.empty());
  EXPECT_EQ(rec.rects.back().rect.left, 10);
  EXPECT_EQ(rec.rects.back().rect.bottom, 60);
  EXPECT_TRUE(Recorded().Empty());  // nothing recorded for the top-level itself

  SelectObject(memory, oldBitmap);
  SelectObject(memory, GetStockObject(SYSTEM_FONT));
  DeleteObject(bitmap);
  DeleteObject(font);
  DeleteObject(brush);
  DeleteDC(memory);
  Platform::DeleteSurfaceDC(window);
}

// A window drawn into for ever between its paints (a clock, a flashing cell) keeps what it drew
// last, not all it ever drew: its recording stays bounded.
TEST_F(GdiDraw, DrawingWithoutPaintsKeepsTheNewestItemsOnly) {
  constexpr int kDrawn = 60000;
  for (int i = 0; i < kDrawn; ++i) {
    MoveToEx(dc, i % 300, i / 300, nullptr);
    LineTo(dc, i % 300 + 1, i / 300);
  }
  const auto rec = Recorded();
  EXPECT_LT(rec.lines.size(), size_t(kDrawn) / 2);
  ASSERT_FALSE(rec.lines.empty());
  EXPECT_EQ(rec.lines.back().from.x, (kDrawn - 1) % 300);
  EXPECT_EQ(rec.lines.back().from.y, (kDrawn - 1) / 300);
  EXPECT_NE(rec.lines.front().from.y, 0) << "the first lines drawn are gone";
}

TEST_F(GdiDraw, FillOverAWholeBitmapForgetsLinesAlongItsEdges) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 20);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // An outline through the exclusive corners: its lines reach past the bitmap's extent.
  MoveToEx(memory, 0, 0, nullptr);
  LineTo(memory, 100, 0);
  LineTo(memory, 100, 20);
  LineTo(memory, 0, 20);
  LineTo(memory, 0, 0);
  ASSERT_EQ(Platform::GetBitmapRecording(bitmap).lines.size(), 4u);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  RECT part{0, 0, 50, 20};
  FillRect(memory, &part, brush);
  EXPECT_FALSE(Platform::GetBitmapRecording(bitmap).lines.empty());  // part of the outline still shows
  RECT all{0, 0, 100, 20};
  FillRect(memory, &all, brush);
  const auto rec = Platform::GetBitmapRecording(bitmap);
  EXPECT_TRUE(rec.lines.empty());
  ASSERT_EQ(rec.rects.size(), 1u);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteObject(brush);
  DeleteDC(memory);
}

TEST_F(GdiDraw, DisabledStateTextIsEmbossed) {
  HFONT font = MakeFont("細明體", -12);
  HGDIOBJ oldFont = SelectObject(dc, font);
  ASSERT_TRUE(DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>("&OK"), 0, 20, 10, 0, 0,
                         DST_PREFIXTEXT | DSS_DISABLED));
  const auto rec = Recorded();
  std::vector<const Platform::RecordedText*> shown;
  for (const auto& t : rec.texts)
    if (t.text == "OK") shown.push_back(&t);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->position.x, 21);
  EXPECT_EQ(shown[0]->color, GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(shown[1]->position.x, 20);
  EXPECT_EQ(shown[1]->position.y, 10);
  EXPECT_EQ(shown[1]->color, GetSysColor(COLOR_3DSHADOW));
  EXPECT_FALSE(DrawStateA(dc, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0x0004));  // a bitmap kind: not here
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

// A colour-keyed copy from an offset in the source, inside a clip: every pixel that is not the key
// lands where the offset puts it, the key and everything outside the clip keep the destination;
// stretched, the same pixels twice as wide.
TEST_F(GdiDraw, AColourKeyedCopyHonoursTheSourceOffsetTheClipAndAStretch) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 3);
  SelectObject(memory, bitmap);
  const COLORREF key = RGB(255, 0, 255);
  const auto source = [](int x, int y) { return (x + y) % 3 == 0 ? key : RGB(10 * x, 20 * y, 90); };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixelV(memory, x, y, source(x, y));
  HRGN clip = CreateRectRgn(50, 50, 52, 52);  // the copy's last column is outside
  SelectClipRgn(dc, clip);
  ASSERT_TRUE(TransparentBlt(dc, 50, 50, 3, 2, memory, 1, 1, 3, 2, key));
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const COLORREF from = source(x + 1, y + 1);
      const COLORREF expected = x < 2 && from != key ? from : RGB(255, 255, 255);
      EXPECT_EQ(GetPixel(dc, 50 + x, 50 + y), expected) << x << "," << y;
    }
  ASSERT_TRUE(TransparentBlt(dc, 60, 60, 6, 2, memory, 1, 1, 3, 2, key));
  for (int x = 0; x < 6; ++x) {
    const COLORREF from = source(x / 2 + 1, 1);
    EXPECT_EQ(GetPixel(dc, 60 + x, 60), from != key ? from : RGB(255, 255, 255)) << x;
  }
  DeleteDC(memory);
  DeleteObject(bitmap);
}

namespace {
// A memory DC holding a bitmap compatible with `dc`, both gone with it.
struct MemoryBitmap {
  MemoryBitmap(HDC dc, int width, int height)
      : memory(CreateCompatibleDC(dc)), bitmap(CreateCompatibleBitmap(dc, width, height)) {
    old = SelectObject(memory, bitmap);
  }
  ~MemoryBitmap() {
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  HDC memory;
  HBITMAP bitmap;
  HGDIOBJ old;
};
}  // namespace

// A plain copy from an offset in the source, inside a clip: the pixels land where the offset puts
// them and everything outside the clip keeps the destination; between two 32-bit DIB sections
// the bytes come as they are, alpha included.
TEST_F(GdiDraw, APlainCopyHonoursTheSourceOffsetTheClipAndTheDibAlphaBytes) {
  MemoryBitmap plain(dc, 4, 3);
  HDC memory = plain.memory;
  const auto source = [](int x, int y) { return RGB(10 * x, 20 * y, 90); };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixelV(memory, x, y, source(x, y));
  HRGN clip = CreateRectRgn(50, 50, 52, 52);  // the copy's last column is outside
  SelectClipRgn(dc, clip);
  ASSERT_TRUE(BitBlt(dc, 50, 50, 3, 2, memory, 1, 1, SRCCOPY));
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(GetPixel(dc, 50 + x, 50 + y), x < 2 ? source(x + 1, y + 1) : RGB(255, 255, 255)) << x << "," << y;
  EXPECT_EQ(GetPixel(dc, 49, 50), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 50, 52), RGB(255, 255, 255));

  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* fromBits = nullptr;
  void* toBits = nullptr;
  HBITMAP fromDib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &fromBits, nullptr, 0);
  HBITMAP toDib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &toBits, nullptr, 0);
  ASSERT_NE(fromBits, nullptr);
  ASSERT_NE(toBits, nullptr);
  const uint32_t pixels[3] = {0x80402010u, 0x00000000u, 0xFF00FF00u};  // premultiplied
  std::memcpy(fromBits, pixels, sizeof(pixels));
  std::memset(toBits, 0x11, sizeof(pixels));
  HDC to = CreateCompatibleDC(dc);
  HDC from = CreateCompatibleDC(dc);
  SelectObject(from, fromDib);
  SelectObject(to, toDib);
  ASSERT_TRUE(BitBlt(to, 1, 0, 2, 1, from, 0, 0, SRCCOPY));
  const auto* copied = static_cast<const uint32_t*>(toBits);
  EXPECT_EQ(copied[0], 0x11111111u);
  EXPECT_EQ(copied[1], pixels[0]);
  EXPECT_EQ(copied[2], pixels[1]);
  DeleteDC(to);
  DeleteDC(from);
  DeleteObject(toDib);
  DeleteObject(fromDib);
}

// An opaque ExtTextOut without text (how rectangles are filled in solid colour) fills its
// rectangle in the background colour as far as the DC's bounds, ETO_CLIPPED and a clip region let
// it, and records the fill.
TEST_F(GdiDraw, AnOpaqueRectangleWithoutTextFillsWithinTheClipAndIsRecorded) {
  MemoryBitmap filled(dc, 20, 10);
  HDC memory = filled.memory;
  SetBkColor(memory, RGB(1, 2, 3));
  RECT all{0, 0, 20, 10};
  ASSERT_TRUE(ExtTextOutA(memory, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr));
  SetBkColor(memory, RGB(200, 0, 0));
  RECT past{15, 5, 30, 20};  // partly outside the bitmap
  ASSERT_TRUE(ExtTextOutA(memory, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &past, "", 0, nullptr));
  HRGN clip = CreateRectRgn(0, 0, 3, 10);
  SelectClipRgn(memory, clip);
  SetBkColor(memory, RGB(0, 200, 0));
  RECT left{0, 0, 6, 2};
  ASSERT_TRUE(ExtTextOutA(memory, 0, 0, ETO_OPAQUE, &left, nullptr, 0, nullptr));
  SelectClipRgn(memory, nullptr);
  DeleteObject(clip);
  const struct {
    int x, y;
    COLORREF color;
  } cases[] = {{0, 0, RGB(0, 200, 0)}, {2, 1, RGB(0, 200, 0)}, {3, 0, RGB(1, 2, 3)}, {2, 2, RGB(1, 2, 3)},
               {14, 5, RGB(1, 2, 3)}, {15, 5, RGB(200, 0, 0)}, {19, 9, RGB(200, 0, 0)}, {15, 4, RGB(1, 2, 3)}};
  for (const auto& c : cases) EXPECT_EQ(GetPixel(memory, c.x, c.y), c.color) << c.x << "," << c.y;
  const auto rec = Platform::GetBitmapRecording(filled.bitmap);
  ASSERT_EQ(rec.rects.size(), 3u);
  EXPECT_EQ(rec.rects[1].rect.left, 15);
  EXPECT_EQ(rec.rects[1].color, RGB(200, 0, 0));
  EXPECT_EQ(rec.rects[2].color, RGB(0, 200, 0));
  EXPECT_TRUE(rec.texts.empty());
}

TEST_F(GdiDraw, RasterOperationsTransparencyAndStretch) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 1);
  SelectObject(memory, bitmap);
  SetPixelV(memory, 0, 0, RGB(255, 0, 255));  // the key colour
  SetPixelV(memory, 1, 0, RGB(0, 100, 0));
  // base row: white
  TransparentBlt(dc, 10, 10, 2, 1, memory, 0, 0, 2, 1, RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 11, 10), RGB(0, 100, 0));
  // SRCINVERT twice restores; SRCAND with white keeps the source
  BitBlt(dc, 20, 10, 2, 1, memory, 0, 0, SRCAND);
  EXPECT_EQ(GetPixel(dc, 21, 10), RGB(0, 100, 0));
  BitBlt(dc, 30, 10, 2, 1, memory, 0, 0, SRCINVERT);
  EXPECT_EQ(GetPixel(dc, 31, 10), RGB(255, 155, 255));
  BitBlt(dc, 30, 10, 2, 1, memory, 0, 0, SRCINVERT);
  EXPECT_EQ(GetPixel(dc, 31, 10), RGB(255, 255, 255));
  // SRCPAINT ors the source in, unscaled and stretched alike
  SetPixelV(dc, 61, 12, RGB(10, 0, 200));
  BitBlt(dc, 60, 12, 2, 1, memory, 0, 0, SRCPAINT);
  EXPECT_EQ(GetPixel(dc, 61, 12), RGB(10, 100, 200));
  SetPixelV(dc, 72, 12, RGB(10, 0, 200));
  StretchBlt(dc, 70, 12, 4, 1, memory, 0, 0, 2, 1, SRCPAINT);
  EXPECT_EQ(GetPixel(dc, 72, 12), RGB(10, 100, 200));
  PatBlt(dc, 40, 10, 1, 1, DSTINVERT);
  EXPECT_EQ(GetPixel(dc, 40, 10), RGB(0, 0, 0));
  // stretch doubles each pixel
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 50, 10, 4, 2, memory, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(dc, 51, 11), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(dc, 52, 10), RGB(0, 100, 0));
  EXPECT_EQ(GetPixel(dc, 53, 11), RGB(0, 100, 0));
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST_F(GdiDraw, GradientFillRunsFromTheFirstVertexColour) {
  // red at the top, blue at the bottom, as the two-colour gradient helper uses it
  TRIVERTEX v[2] = {{0, 0, 0xff00, 0, 0, 0}, {10, 100, 0, 0, 0xff00, 0}};
  GRADIENT_RECT r{0, 1};
  ASSERT_TRUE(GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(GetPixel(dc, 5, 0), RGB(255, 0, 0));
  const COLORREF bottom = GetPixel(dc, 5, 99);
  EXPECT_LE(GetRValue(bottom), 3);
  EXPECT_GE(GetBValue(bottom), 252);
  const COLORREF middle = GetPixel(dc, 5, 50);
  EXPECT_NEAR(GetRValue(middle), 127, 2);
  EXPECT_NEAR(GetBValue(middle), 127, 2);
  EXPECT_EQ(GetPixel(dc, 10, 50), RGB(255, 255, 255));
}

// Every line of a ramp has exactly its own colour, c0 + (c1 - c0) * k / span per channel in the
// vertices' 16-bit units, and the ramp covers its rectangle and nothing else, also under a moved
// window origin and a clip.
int GradientLineChannel(int from, int to, int k, int span) { return ((from << 8) + ((to - from) << 8) * k / span) >> 8; }

TEST_F(GdiDraw, GradientFillGivesEachLineItsOwnColour) {
  struct Case {
    ULONG mode;
    POINT origin;
    RECT rect;  // logical
    COLORREF from, to;
  } cases[] = {{GRADIENT_FILL_RECT_V, {0, 0}, {10, 20, 40, 45}, RGB(90, 0, 200), RGB(10, 250, 30)},
               {GRADIENT_FILL_RECT_H, {0, 0}, {50, 5, 97, 12}, RGB(0, 60, 255), RGB(255, 61, 0)},
               {GRADIENT_FILL_RECT_V, {30, 10}, {40, 20, 60, 33}, RGB(150, 0, 0), RGB(0, 0, 0)},
               {GRADIENT_FILL_RECT_H, {-5, 3}, {0, 0, 9, 4}, RGB(1, 2, 3), RGB(200, 100, 50)}};
  for (const Case& c : cases) {
    RECT all{0, 0, 200, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetWindowOrgEx(dc, c.origin.x, c.origin.y, nullptr);
    TRIVERTEX v[2] = {{c.rect.left, c.rect.top, static_cast<COLOR16>(GetRValue(c.from) << 8),
                       static_cast<COLOR16>(GetGValue(c.from) << 8), static_cast<COLOR16>(GetBValue(c.from) << 8), 0},
                      {c.rect.right, c.rect.bottom, static_cast<COLOR16>(GetRValue(c.to) << 8),
                       static_cast<COLOR16>(GetGValue(c.to) << 8), static_cast<COLOR16>(GetBValue(c.to) << 8), 0}};
    GRADIENT_RECT mesh{0, 1};
    ASSERT_TRUE(GradientFill(dc, v, 2, &mesh, 1, c.mode));
    SetWindowOrgEx(dc, 0, 0, nullptr);
    const bool horizontal = c.mode == GRADIENT_FILL_RECT_H;
    const RECT device{c.rect.left - c.origin.x, c.rect.top - c.origin.y, c.rect.right - c.origin.x,
                      c.rect.bottom - c.origin.y};
    const int span = horizontal ? device.right - device.left : device.bottom - device.top;
    auto line = [&](int k) {
      auto channel = [&](int from, int to) { return GradientLineChannel(from, to, k, span); };
      return RGB(channel(GetRValue(c.from), GetRValue(c.to)), channel(GetGValue(c.from), GetGValue(c.to)),
                 channel(GetBValue(c.from), GetBValue(c.to)));
    };
    for (int y = std::max(0, static_cast<int>(device.top) - 1); y <= device.bottom; ++y) {
      for (int x = std::max(0, static_cast<int>(device.left) - 1); x <= device.right; ++x) {
        const bool inside = x >= device.left && x < device.right && y >= device.top && y < device.bottom;
        const COLORREF expected = inside ? line(horizontal ? x - device.left : y - device.top) : RGB(255, 255, 255);
        ASSERT_EQ(GetPixel(dc, x, y), expected) << "case from " << c.rect.left << "," << c.rect.top << " at " << x
                                                << "," << y;
      }
    }
  }
  // Under a clip only the clipped part changes.
  RECT all{0, 0, 200, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HRGN clip = CreateRectRgn(0, 0, 200, 30);
  SelectClipRgn(dc, clip);
  TRIVERTEX v[2] = {{0, 20, 0xff00, 0, 0, 0}, {10, 40, 0, 0, 0xff00, 0}};
  GRADIENT_RECT mesh{0, 1};
  ASSERT_TRUE(GradientFill(dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_V));
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  EXPECT_EQ(GetPixel(dc, 5, 29), RGB(GradientLineChannel(255, 0, 9, 20), 0, GradientLineChannel(0, 255, 9, 20)));
  EXPECT_EQ(GetPixel(dc, 5, 30), RGB(255, 255, 255));
}

TEST_F(GdiDraw, AlphaBlendMixesByConstantAndPixelAlpha) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bits, nullptr);
  // premultiplied half-transparent black: B, G, R, A
  static_cast<BYTE*>(bits)[0] = 0, static_cast<BYTE*>(bits)[1] = 0, static_cast<BYTE*>(bits)[2] = 0;
  static_cast<BYTE*>(bits)[3] = 128;
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, dib);
  BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, 10, 10, 1, 1, memory, 0, 0, 1, 1, perPixel);
  EXPECT_NEAR(GetRValue(GetPixel(dc, 10, 10)), 127, 1);  // white * (1 - 128/255)
  BLENDFUNCTION constant{AC_SRC_OVER, 0, 64, 0};
  AlphaBlend(dc, 20, 10, 1, 1, memory, 0, 0, 1, 1, constant);
  EXPECT_NEAR(GetRValue(GetPixel(dc, 20, 10)), 191, 1);  // 255 - 255 * 64/255
  DeleteDC(memory);
  DeleteObject(dib);
}

TEST_F(GdiDraw, RegionsAndShapes) {
  HRGN round = CreateEllipticRgn(0, 0, 20, 20);
  EXPECT_TRUE(PtInRegion(round, 10, 10));
  EXPECT_FALSE(PtInRegion(round, 0, 0));
  HRGN box = CreateRectRgn(0, 0, 10, 10);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(both, round, box, RGN_AND), COMPLEXREGION);
  RECT extent{};
  GetRgnBox(both, &extent);
  EXPECT_EQ(extent.right, 10);
  EXPECT_EQ(extent.bottom, 10);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  SelectObject(dc, brush);
  Ellipse(dc, 100, 100, 120, 120);
  EXPECT_EQ(GetPixel(dc, 110, 110), RGB(1, 1, 1));
  EXPECT_EQ(GetPixel(dc, 100, 100), RGB(255, 255, 255));
  const POINT tri[3] = {{150, 150}, {170, 150}, {160, 170}};
  Polygon(dc, tri, 3);
  EXPECT_EQ(GetPixel(dc, 160, 155), RGB(1, 1, 1));
  EXPECT_EQ(GetPixel(dc, 151, 168), RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (HGDIOBJ o : {HGDIOBJ(round), HGDIOBJ(box), HGDIOBJ(both), HGDIOBJ(brush)}) EXPECT_TRUE(DeleteObject(o));
}

// A region is given in logical units, as the points that made it: under the memory-DC idiom (the
// window origin at the drawn part's corner) it lands at that part, not the origin's distance away.
TEST_F(GdiDraw, ARegionIsPaintedWhereItsLogicalPointsLie) {
  HBRUSH brush = CreateSolidBrush(RGB(0, 120, 0));
  SetWindowOrgEx(dc, 100, 50, nullptr);
  const POINT tri[3] = {{110, 60}, {130, 60}, {120, 80}};
  HRGN triangle = CreatePolygonRgn(tri, 3, WINDING);
  EXPECT_TRUE(FillRgn(dc, triangle, brush));
  HRGN square = CreateRectRgn(150, 60, 160, 70);
  EXPECT_TRUE(FrameRgn(dc, square, brush, 1, 1));
  HRGN spot = CreateRectRgn(170, 60, 175, 65);
  EXPECT_TRUE(InvertRgn(dc, spot));
  SetWindowOrgEx(dc, 0, 0, nullptr);
  EXPECT_EQ(GetPixel(dc, 20, 15), RGB(0, 120, 0)) << "filled inside the triangle, 100 left and 50 up";
  EXPECT_EQ(GetPixel(dc, 120, 65), RGB(255, 255, 255)) << "nothing where the points lie in device units";
  EXPECT_EQ(GetPixel(dc, 50, 10), RGB(0, 120, 0)) << "the square's frame";
  EXPECT_EQ(GetPixel(dc, 55, 15), RGB(255, 255, 255)) << "the square's inside";
  EXPECT_EQ(GetPixel(dc, 72, 12), RGB(0, 0, 0)) << "white inverted";
  SetWindowOrgEx(dc, 100, 50, nullptr);
  HRGN block = CreateRectRgn(180, 60, 190, 70);
  EXPECT_TRUE(FillRgn(dc, block, brush));
  SetWindowOrgEx(dc, 0, 0, nullptr);
  bool recorded = false;
  for (const Platform::RecordedRect& r : Recorded().rects)
    recorded = recorded || (r.color == RGB(0, 120, 0) && r.rect.left == 80 && r.rect.top == 10 && r.rect.right == 90);
  EXPECT_TRUE(recorded) << "the fill recorded at its device place";
  for (HGDIOBJ o : {HGDIOBJ(triangle), HGDIOBJ(square), HGDIOBJ(spot), HGDIOBJ(block), HGDIOBJ(brush)})
    EXPECT_TRUE(DeleteObject(o));
}

TEST_F(GdiDraw, PushButtonFrameRaisedOrSunken) {
  RECT r{10, 10, 40, 30};
  ASSERT_TRUE(DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_EQ(GetPixel(dc, 25, 20), GetSysColor(COLOR_BTNFACE));
  const COLORREF raisedTopLeft = GetPixel(dc, 10, 10);
  RECT s{50, 10, 80, 30};
  ASSERT_TRUE(DrawFrameControl(dc, &s, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
  EXPECT_NE(GetPixel(dc, 50, 10), raisedTopLeft) << "sunken: the shadow at the top left";
  EXPECT_FALSE(DrawFrameControl(dc, &r, 1, 0));
}

TEST_F(GdiDraw, NonClientMetricsGiveTheMenuFont) {
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = 340;
  ASSERT_EQ(sizeof(NONCLIENTMETRICS), 340u);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  LOGFONTA gui{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
  EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, gui.lfFaceName);
  EXPECT_EQ(metrics.lfMenuFont.lfHeight, gui.lfHeight);
  EXPECT_EQ(metrics.iMenuHeight, GetSystemMetrics(SM_CYMENUSIZE));
  metrics.cbSize = 100;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 100, &metrics, 0));
  EXPECT_FALSE(SystemParametersInfo(0x0030, 0, &metrics, 0));
}
