// Drawing and text layout in a window on either display: what a paint leaves in the window's
// pixels and in its recording is what Windows draws, and on a real display the screen shows those
// very pixels. The same cases run on the headless display and on the GTK one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BackendDriver.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using BackendTest::Display;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kInk = RGB(0, 0, 0);

// What a case draws and what it then finds in the window (a DC on it to read pixels, and the
// paint's recording).
struct Case {
  const char* name;
  std::function<void(HDC)> paint;
  std::function<void(HDC, const Platform::Recording&)> check;
  std::function<void(HWND)> build = {};  // child windows the case puts in its window
};
const Case* g_painting = nullptr;
HWND g_canvas = nullptr;  // the case's window while it is checked

LRESULT CanvasProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all;
    GetClientRect(hwnd, &all);
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc, &all, white);
    DeleteObject(white);
    if (g_painting) g_painting->paint(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Each case in a window of its own, shown and painted as a user would first see it.
void RunCases(const std::vector<Case>& cases) {
  WNDCLASS wc{};
  wc.lpfnWndProc = CanvasProc;
  wc.lpszClassName = "BackendCanvas";
  RegisterClass(&wc);  // kept from an earlier case of the run
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on the " + Display().Name() + " display");
    g_painting = &c;
    HWND h = CreateWindowEx(0, "BackendCanvas", c.name, WS_POPUP | WS_VISIBLE, 100, 100, 320, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_TRUE(h);
    if (c.build) c.build(h);
    EXPECT_TRUE(Display().Shown(h)) << "the screen does not show what was painted";
    // The very picture the headless display paints.
    const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + c.name;
    EXPECT_EQ(Display().AgainstHeadless(h, name), "");
    HDC dc = GetDC(h);
    g_canvas = h;
    c.check(dc, Platform::GetRecording(h));
    g_canvas = nullptr;
    ReleaseDC(h, dc);
    DestroyWindow(h);
    Platform::PumpUntilIdle();
    g_painting = nullptr;
  }
}

void Line(HDC dc, int style, int width, COLORREF color, POINT from, POINT to) {
  HPEN pen = CreatePen(style, width, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The runs of `color` along a row from x0 to x1 (exclusive): their lengths in order.
std::vector<int> Runs(HDC dc, int y, int x0, int x1, COLORREF color) {
  std::vector<int> runs;
  int run = 0;
  for (int x = x0; x < x1; ++x) {
    if (GetPixel(dc, x, y) == color) {
      ++run;
    } else if (run) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run) runs.push_back(run);
  return runs;
}

const Platform::RecordedLine* LineAt(const Platform::Recording& rec, int y) {
  for (const auto& l : rec.lines)
    if (l.from.y == y && l.to.y == y) return &l;
  return nullptr;
}

TEST(BackendDraw, PensBrushesRasterOperationsAndClippingDrawAsWindowsDoes) {
  RunCases({
      {"pen widths",
       [](HDC dc) {
         Line(dc, PS_SOLID, 1, kRed, {10, 20}, {110, 20});
         Line(dc, PS_SOLID, 5, kBlue, {10, 50}, {110, 50});
       },
       [](HDC dc, const Platform::Recording& rec) {
         EXPECT_EQ(Runs(dc, 20, 0, 200, kRed), std::vector<int>{100});  // the end point is not drawn
         EXPECT_EQ(GetPixel(dc, 10, 20), kRed);
         EXPECT_EQ(GetPixel(dc, 60, 19), kWhite);
         EXPECT_EQ(GetPixel(dc, 60, 21), kWhite);
         for (int y = 48; y <= 52; ++y) EXPECT_EQ(GetPixel(dc, 60, y), kBlue) << y;  // centred on the line
         EXPECT_EQ(GetPixel(dc, 60, 47), kWhite);
         EXPECT_EQ(GetPixel(dc, 60, 53), kWhite);
         const auto* thin = LineAt(rec, 20);
         const auto* wide = LineAt(rec, 50);
         ASSERT_TRUE(thin && wide);
         EXPECT_EQ(thin->width, 1);
         EXPECT_EQ(thin->color, kRed);
         EXPECT_EQ(wide->width, 5);
         EXPECT_EQ(wide->color, kBlue);
       }},
      {"pen styles",
       [](HDC dc) {
         Line(dc, PS_DASH, 1, kInk, {10, 20}, {250, 20});
         Line(dc, PS_DOT, 1, kInk, {10, 40}, {250, 40});
         Line(dc, PS_NULL, 1, kInk, {10, 60}, {250, 60});
       },
       [](HDC dc, const Platform::Recording& rec) {
         const auto dashes = Runs(dc, 20, 0, 300, kInk), dots = Runs(dc, 40, 0, 300, kInk);
         ASSERT_GE(dashes.size(), 3u);
         ASSERT_GE(dots.size(), 10u);
         EXPECT_GT(dashes[0], dots[0]);  // dashes are longer than dots, with gaps between
         EXPECT_LT(static_cast<int>(dots.size()) * dots[0], 240);
         EXPECT_TRUE(Runs(dc, 60, 0, 300, kInk).empty());
         // What the user cannot see is not recorded as seen.
         EXPECT_EQ(LineAt(rec, 60), nullptr);
         EXPECT_NE(LineAt(rec, 20), nullptr);
       }},
      {"wide pen styles",
       [](HDC dc) {
         LOGBRUSH ink{BS_SOLID, kInk, 0};
         HPEN geometric = ExtCreatePen(PS_GEOMETRIC | PS_DOT, 2, &ink, 0, nullptr);
         HGDIOBJ old = SelectObject(dc, geometric);
         MoveToEx(dc, 10, 20, nullptr);
         LineTo(dc, 210, 20);
         SelectObject(dc, old);
         DeleteObject(geometric);
         Line(dc, PS_DOT, 2, kInk, {10, 50}, {210, 50});  // a wide cosmetic pen draws solid
         Line(dc, PS_DOT, 1, kInk, {10, 80}, {210, 80});
       },
       [](HDC dc, const Platform::Recording& rec) {
         const auto dots = Runs(dc, 20, 0, 300, kInk);
         EXPECT_GE(dots.size(), 20u) << "a wide dotted geometric pen keeps its gaps";
         for (int run : dots) EXPECT_LE(run, 4);
         EXPECT_EQ(Runs(dc, 50, 0, 300, kInk).size(), 1u);
         const auto *wideDots = LineAt(rec, 20), *wideSolid = LineAt(rec, 50), *thinDots = LineAt(rec, 80);
         ASSERT_TRUE(wideDots && wideSolid && thinDots);
         EXPECT_EQ(wideDots->style, PS_DOT);
         EXPECT_EQ(wideDots->width, 2);
         EXPECT_EQ(wideSolid->style, PS_SOLID);
         EXPECT_EQ(thinDots->style, PS_DOT);
       }},
      {"brushes",
       [](HDC dc) {
         HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kBlue);
         SetBkMode(dc, OPAQUE);
         SetBkColor(dc, kGreen);
         RECT r{10, 10, 90, 90};
         FillRect(dc, &r, hatch);
         SetBkMode(dc, TRANSPARENT);
         RECT t{110, 10, 190, 90};
         FillRect(dc, &t, hatch);
         DeleteObject(hatch);
         HPEN pen = CreatePen(PS_SOLID, 1, kRed);
         HGDIOBJ oldPen = SelectObject(dc, pen);
         HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
         Rectangle(dc, 210, 10, 290, 90);
         SelectObject(dc, oldBrush);
         SelectObject(dc, oldPen);
         DeleteObject(pen);
       },
       [](HDC dc, const Platform::Recording&) {
         // A hatch line every eight rows; between them the background colour, when opaque.
         int hatched = 0, background = 0;
         for (int y = 10; y < 90; ++y) {
           const COLORREF c = GetPixel(dc, 50, y);
           hatched += c == kBlue;
           background += c == kGreen;
         }
         EXPECT_EQ(hatched, 10);
         EXPECT_EQ(background, 70);
         // FillRect's hatch gaps are the background colour whatever the mode (a brush, not a pen).
         int transparentGaps = 0;
         for (int y = 10; y < 90; ++y) transparentGaps += GetPixel(dc, 150, y) == kGreen;
         EXPECT_EQ(transparentGaps, 0);
         // A hollow brush leaves the inside, the pen frames it.
         EXPECT_EQ(GetPixel(dc, 250, 50), kWhite);
         EXPECT_EQ(GetPixel(dc, 210, 50), kRed);
         EXPECT_EQ(GetPixel(dc, 289, 50), kRed);
         EXPECT_EQ(GetPixel(dc, 290, 50), kWhite);
       }},
      {"raster operations",
       [](HDC dc) {
         Fill(dc, RECT{10, 10, 110, 60}, kBlue);
         const int old = SetROP2(dc, R2_XORPEN);
         Line(dc, PS_SOLID, 1, kWhite, {10, 30}, {110, 30});
         SetROP2(dc, R2_NOT);
         Line(dc, PS_SOLID, 1, kRed, {10, 40}, {110, 40});
         SetROP2(dc, old);
         Fill(dc, RECT{150, 10, 250, 60}, kGreen);
         BitBlt(dc, 150, 10, 50, 50, nullptr, 0, 0, DSTINVERT);
         HBRUSH red = CreateSolidBrush(kRed);
         HGDIOBJ oldBrush = SelectObject(dc, red);
         PatBlt(dc, 150, 80, 50, 20, PATCOPY);
         PatBlt(dc, 150, 80, 25, 20, PATINVERT);
         SelectObject(dc, oldBrush);
         DeleteObject(red);
       },
       [](HDC dc, const Platform::Recording&) {
         EXPECT_EQ(GetPixel(dc, 50, 30), RGB(255, 255, 0));  // white xor blue
         EXPECT_EQ(GetPixel(dc, 50, 40), RGB(255, 255, 0));  // the inverse of blue, whatever the pen
         EXPECT_EQ(GetPixel(dc, 50, 20), kBlue);
         EXPECT_EQ(GetPixel(dc, 160, 20), RGB(255, 0, 255));  // inverted green
         EXPECT_EQ(GetPixel(dc, 220, 20), kGreen);
         EXPECT_EQ(GetPixel(dc, 160, 90), RGB(0, 0, 0));  // red xor red
         EXPECT_EQ(GetPixel(dc, 190, 90), kRed);
       }},
      {"clipping",
       [](HDC dc) {
         IntersectClipRect(dc, 20, 20, 120, 120);
         ExcludeClipRect(dc, 50, 50, 70, 70);
         Fill(dc, RECT{0, 0, 200, 200}, kRed);
         SelectClipRgn(dc, nullptr);
         HRGN round = CreateEllipticRgn(150, 20, 250, 120);
         SelectClipRgn(dc, round);
         DeleteObject(round);
         Fill(dc, RECT{140, 10, 260, 130}, kBlue);
         SelectClipRgn(dc, nullptr);
       },
       [](HDC dc, const Platform::Recording& rec) {
         EXPECT_EQ(GetPixel(dc, 19, 19), kWhite);
         EXPECT_EQ(GetPixel(dc, 20, 20), kRed);
         EXPECT_EQ(GetPixel(dc, 119, 119), kRed);
         EXPECT_EQ(GetPixel(dc, 120, 120), kWhite);
         EXPECT_EQ(GetPixel(dc, 60, 60), kWhite);
         EXPECT_EQ(GetPixel(dc, 200, 70), kBlue);
         EXPECT_EQ(GetPixel(dc, 152, 22), kWhite);  // outside the round
         EXPECT_EQ(GetPixel(dc, 145, 70), kWhite);
         // The recording holds the fill as far as it was seen, not as asked for.
         bool clippedFill = false;
         for (const auto& r : rec.rects)
           if (r.color == kRed) {
             clippedFill = true;
             EXPECT_GE(r.rect.left, 20);
             EXPECT_GE(r.rect.top, 20);
             EXPECT_LE(r.rect.right, 120);
             EXPECT_LE(r.rect.bottom, 120);
           }
         EXPECT_TRUE(clippedFill);
       }},
  });
}

// ---- text ---------------------------------------------------------------------------------------

HGDIOBJ UseFont(HDC dc) { return SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)); }

int WidthOf(HDC dc, const std::string& text) {
  SIZE s{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &s);
  return s.cx;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

const char kWrapped[] = "alpha beta gamma delta epsilon zeta eta theta";
constexpr int kWrapWidth = 110;

// The lines drawn, top to bottom, are the words in order, each line as full as fits.
void ExpectWrapped(HDC dc, const Platform::Recording& rec, RECT box) {
  UseFont(dc);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  std::vector<std::string> all = Words(kWrapped), joined;
  size_t word = 0;
  ASSERT_GE(rec.texts.size(), 2u);
  for (size_t i = 0; i < rec.texts.size(); ++i) {
    const auto& t = rec.texts[i];
    EXPECT_LE(WidthOf(dc, t.text), box.right - box.left) << t.text;
    EXPECT_GE(t.bounds.left, box.left) << t.text;
    EXPECT_LE(t.bounds.right, box.right) << t.text;
    EXPECT_EQ(t.position.y, box.top + static_cast<LONG>(i) * tm.tmHeight) << t.text;
    for (const auto& w : Words(t.text)) {
      ASSERT_LT(word, all.size());
      EXPECT_EQ(w, all[word++]);
    }
    if (i + 1 < rec.texts.size() && word < all.size()) {
      EXPECT_GT(WidthOf(dc, t.text + " " + all[word]), box.right - box.left) << "the next word fitted on " << t.text;
    }
  }
  EXPECT_EQ(word, all.size()) << "words were lost";
}

TEST(BackendDraw, TextWrapsMeasuresEllipsisesTabsAndAlignsAsWindowsDoes) {
  RunCases({
      {"wrap",
       [](HDC dc) {
         UseFont(dc);
         RECT box{10, 10, 10 + kWrapWidth, 190};
         DrawText(dc, kWrapped, -1, &box, DT_WORDBREAK);
       },
       [](HDC dc, const Platform::Recording& rec) { ExpectWrapped(dc, rec, RECT{10, 10, 10 + kWrapWidth, 190}); }},
      {"measured, then drawn centred in the measured box",
       [](HDC dc) {
         UseFont(dc);
         RECT box{10, 10, 10 + kWrapWidth, 10};
         DrawText(dc, kWrapped, -1, &box, DT_WORDBREAK | DT_CALCRECT);
         DrawText(dc, kWrapped, -1, &box, DT_WORDBREAK | DT_CENTER);
         // Where the box went, for the check: a fill just below it.
         Fill(dc, RECT{box.left, box.bottom, box.right, box.bottom + 2}, kRed);
       },
       [](HDC dc, const Platform::Recording& rec) {
         const Platform::RecordedRect* mark = nullptr;
         for (const auto& r : rec.rects)
           if (r.color == kRed) mark = &r;
         ASSERT_TRUE(mark);
         const RECT box{mark->rect.left, 10, mark->rect.right, mark->rect.top};
         UseFont(dc);
         TEXTMETRIC tm{};
         GetTextMetrics(dc, &tm);
         EXPECT_LE(box.right - box.left, kWrapWidth);
         EXPECT_EQ(box.bottom - box.top, static_cast<LONG>(rec.texts.size()) * tm.tmHeight);
         ExpectWrapped(dc, rec, box);
         for (const auto& t : rec.texts) {
           const LONG leftGap = t.bounds.left - box.left, rightGap = box.right - t.bounds.right;
           EXPECT_LE(std::abs(leftGap - rightGap), 1) << t.text;
         }
       }},
      {"lines ending in a blank, drawn in the box measured for them",
       [](HDC dc) {
         UseFont(dc);
         RECT box{10, 10, 310, 10};  // as wide as a tip may grow
         DrawText(dc, "2330 \n2317 ", -1, &box, DT_WORDBREAK | DT_CALCRECT);
         DrawText(dc, "2330 \n2317 ", -1, &box, DT_WORDBREAK);
         Fill(dc, RECT{box.left, box.bottom, box.right, box.bottom + 2}, kRed);
       },
       [](HDC dc, const Platform::Recording& rec) {
         // Both lines, one under the other, within the measured box: none pushed out of it.
         const auto first = rec.TextsContaining("2330");
         const auto second = rec.TextsContaining("2317");
         ASSERT_EQ(first.size(), 1u);
         ASSERT_EQ(second.size(), 1u);
         UseFont(dc);
         TEXTMETRIC tm{};
         GetTextMetrics(dc, &tm);
         const Platform::RecordedRect* mark = nullptr;
         for (const auto& r : rec.rects)
           if (r.color == kRed) mark = &r;
         ASSERT_TRUE(mark);
         EXPECT_EQ(mark->rect.top - 10, 2 * tm.tmHeight);
         EXPECT_EQ(first[0]->position.y, 10);
         EXPECT_EQ(second[0]->position.y, 10 + tm.tmHeight);
       }},
      {"end ellipsis",
       [](HDC dc) {
         UseFont(dc);
         RECT box{10, 10, 90, 40};
         DrawText(dc, "Taiwan Capitalization Weighted Index", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
       },
       [](HDC dc, const Platform::Recording& rec) {
         ASSERT_EQ(rec.texts.size(), 1u);
         const std::string shown = rec.texts[0].text;
         ASSERT_GT(shown.size(), 3u);
         EXPECT_EQ(shown.substr(shown.size() - 3), "...");
         EXPECT_EQ(std::string("Taiwan Capitalization Weighted Index").rfind(shown.substr(0, shown.size() - 3), 0), 0u);
         UseFont(dc);
         EXPECT_LE(WidthOf(dc, shown), 80);
         EXPECT_LE(rec.texts[0].bounds.right, 90);
       }},
      {"tab stops",
       [](HDC dc) {
         UseFont(dc);
         SetTextColor(dc, kInk);
         RECT box{10, 10, 310, 40};
         DrawText(dc, "a\tb", -1, &box, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
         RECT custom{10, 60, 310, 90};
         DrawText(dc, "a\tb", -1, &custom, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
       },
       [](HDC dc, const Platform::Recording&) {
         UseFont(dc);
         TEXTMETRIC tm{};
         GetTextMetrics(dc, &tm);
         // Where the ink of the part after the tab starts, on each line.
         auto inkAfterTab = [&](int top) {
           for (int x = 10 + WidthOf(dc, "a") + 1; x < 310; ++x)
             for (int y = top; y < top + tm.tmHeight; ++y)
               if (GetPixel(dc, x, y) != kWhite) return x;
           return -1;
         };
         // Eight average characters a stop by default, the given number with DT_TABSTOP.
         const int eight = 10 + 8 * tm.tmAveCharWidth, four = 10 + 4 * tm.tmAveCharWidth;
         EXPECT_NEAR(inkAfterTab(10), eight, 2);
         EXPECT_NEAR(inkAfterTab(60), four, 2);
       }},
      {"alignment",
       [](HDC dc) {
         UseFont(dc);
         RECT right{10, 10, 210, 70};
         DrawText(dc, "2330", -1, &right, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
         RECT bottom{10, 100, 210, 160};
         DrawText(dc, "2317", -1, &bottom, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
       },
       [](HDC dc, const Platform::Recording& rec) {
         const auto* r = rec.FindText("2330");
         const auto* b = rec.FindText("2317");
         ASSERT_TRUE(r && b);
         UseFont(dc);
         TEXTMETRIC tm{};
         GetTextMetrics(dc, &tm);
         EXPECT_EQ(r->bounds.right, 210);
         EXPECT_EQ(r->position.y, 10 + (60 - tm.tmHeight) / 2);
         EXPECT_EQ(b->position.y, 160 - tm.tmHeight);
         EXPECT_LE(std::abs((b->bounds.left - 10) - (210 - b->bounds.right)), 1);
       }},
  });
}

// ---- controls -----------------------------------------------------------------------------------

HWND Child(HWND parent, const char* cls, DWORD style, RECT r, int id, DWORD exStyle = 0, const char* text = "") {
  return CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

// The controls the platform draws itself, drawn alike on both displays.
TEST(BackendDraw, TheControlsThePlatformDrawsLookAlikeOnBothDisplays) {
  auto texts = [](HWND parent, int id) { return Platform::GetRecording(GetDlgItem(parent, id)); };
  auto shows = [](const Platform::Recording& rec, const char* text) { return rec.FindText(text) != nullptr; };
  RunCases({
      {"list view and header", [](HDC) {},
       [&](HDC dc, const Platform::Recording&) {
         const auto rec = texts(g_canvas, 1);
         EXPECT_TRUE(shows(rec, "2330") && shows(rec, "2317") && shows(rec, "591.00"));
       },
       [](HWND h) {
         HWND list = Child(h, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, RECT{5, 5, 315, 195}, 1);
         SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
         const char* heads[] = {"代號", "名稱", "成交"};
         for (int i = 0; i < 3; ++i) {
           LVCOLUMN column{};
           column.mask = LVCF_TEXT | LVCF_WIDTH;
           column.cx = 90;
           column.pszText = const_cast<char*>(heads[i]);
           SendMessage(list, LVM_INSERTCOLUMN, i, reinterpret_cast<LPARAM>(&column));
         }
         const char* rows[][3] = {{"2330", "台積電", "591.00"}, {"2317", "鴻海", "104.50"}, {"2454", "聯發科", "1,085"}};
         for (int r = 0; r < 3; ++r) {
           LVITEM item{};
           item.mask = LVIF_TEXT;
           item.iItem = r;
           item.pszText = const_cast<char*>(rows[r][0]);
           SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
           for (int c = 1; c < 3; ++c) {
             item.iSubItem = c;
             item.pszText = const_cast<char*>(rows[r][c]);
             SendMessage(list, LVM_SETITEMTEXT, r, reinterpret_cast<LPARAM>(&item));
           }
           item.iSubItem = 0;
         }
         LVITEM selected{};
         selected.stateMask = LVIS_SELECTED;
         selected.state = LVIS_SELECTED;
         SendMessage(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));
       }},
      {"tree, tabs, combo box, list box and scroll bar", [](HDC) {},
       [&](HDC dc, const Platform::Recording&) {
         HWND h = g_canvas;
         EXPECT_TRUE(shows(texts(h, 2), "上市") && shows(texts(h, 2), "水泥"));
         EXPECT_TRUE(shows(texts(h, 3), "走勢"));
         EXPECT_TRUE(shows(texts(h, 5), "買進"));
         // A combo box's scroll bar styles are its list's: the box itself has none beside its button.
         RECT window{}, client{};
         GetWindowRect(GetDlgItem(h, 4), &window);
         GetClientRect(GetDlgItem(h, 4), &client);
         EXPECT_EQ(client.right, window.right - window.left);
         // A bordered control has a thin line of the window-frame colour around it.
         for (const POINT corner : {POINT{5, 5}, POINT{139, 109}, POINT{5, 115}, POINT{139, 174}})
           EXPECT_EQ(GetPixel(dc, corner.x, corner.y), GetSysColor(COLOR_WINDOWFRAME)) << corner.x << "," << corner.y;
       },
       [](HWND h) {
         HWND tree = Child(h, WC_TREEVIEW, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER,
                           RECT{5, 5, 140, 110}, 2);
         TVINSERTSTRUCT insert{};
         insert.hInsertAfter = TVI_LAST;
         insert.item.mask = TVIF_TEXT;
         insert.hParent = TVI_ROOT;
         insert.item.pszText = const_cast<char*>("上市");
         auto root = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
         insert.hParent = root;
         for (const char* leaf : {"水泥", "食品"}) {
           insert.item.pszText = const_cast<char*>(leaf);
           SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert));
         }
         SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
         HWND tabs = Child(h, WC_TABCONTROL, 0, RECT{150, 5, 315, 60}, 3);
         const char* names[] = {"走勢", "技術", "明細"};
         for (int i = 0; i < 3; ++i) {
           TCITEM tab{};
           tab.mask = TCIF_TEXT;
           tab.pszText = const_cast<char*>(names[i]);
           SendMessage(tabs, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&tab));
         }
         HWND combo = Child(h, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, RECT{150, 70, 315, 200}, 4);
         for (const char* item : {"上市", "上櫃"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
         SendMessage(combo, CB_SETCURSEL, 1, 0);
         HWND box = Child(h, WC_LISTBOX, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, RECT{5, 115, 140, 175}, 5);
         for (const char* item : {"買進", "賣出", "刪單", "改量"}) SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
         SendMessage(box, LB_SETCURSEL, 0, 0);
         HWND bar = Child(h, WC_SCROLLBAR, SBS_HORZ, RECT{150, 180, 315, 196}, 6);
         SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 20, 30, 0};
         SetScrollInfo(bar, SB_CTL, &info, TRUE);
       }},
      {"edit boxes, buttons and a sunken label", [](HDC) {},
       [&](HDC, const Platform::Recording&) {
         EXPECT_TRUE(shows(texts(g_canvas, 10), "1,085"));
         EXPECT_TRUE(shows(texts(g_canvas, 12), "確定"));
       },
       [](HWND h) {
         Child(h, WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 150, 34}, 10, 0, "1,085");
         Child(h, WC_EDIT, ES_AUTOHSCROLL | ES_RIGHT, RECT{10, 45, 150, 69}, 11, WS_EX_CLIENTEDGE, "591.00");
         Child(h, WC_BUTTON, BS_PUSHBUTTON, RECT{170, 10, 250, 36}, 12, 0, "確定");
         Child(h, WC_BUTTON, BS_AUTOCHECKBOX, RECT{170, 45, 300, 65}, 13, 0, "含盤後");
         Child(h, WC_STATIC, SS_SUNKEN | SS_CENTER, RECT{10, 85, 150, 105}, 14, 0, "成交量");
         Child(h, WC_BUTTON, BS_GROUPBOX, RECT{170, 80, 310, 150}, 15, 0, "市場");
       }},
  });
}

}  // namespace
