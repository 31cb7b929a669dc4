// The text-fit log: a line for each text drawn into a box that cannot hold it, cut by the clip
// region or the window's edge, or met by another text, by a line, picture or filled shape over its
// strokes or by a child window over them;
// none for texts that fit, are shortened to fit, scroll or are drawn nowhere; the file is there
// as soon as the variable is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "TestSupport.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"
#include "platform/TextFitLog.h"
#include "platform/WindowApi.h"

namespace {

class TextFitLog : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    path = PathIn("fit.log");
    setenv("KORVIX_TEXT_FIT_LOG", path.c_str(), 1);
    Platform::ReopenTextFitLog();
    WNDCLASS probe{0, ::DefWindowProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "TextFitProbe"};
    ::RegisterClass(&probe);
    // a child that paints its background, and one that paints nothing of its own
    WNDCLASS filled{0, ::DefWindowProc, 0, 0, nullptr, nullptr, nullptr,
                    static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), nullptr, "TextFitFilled"};
    ::RegisterClass(&filled);
    window = ::CreateWindowEx(0, "TextFitProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    dc = ::GetDC(window);
    font = SurfaceDcTest::MakeFont("細明體", -16);  // digits 8 pixels, cell 16
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    ::ReleaseDC(window, dc);
    ::DestroyWindow(window);
    unsetenv("KORVIX_TEXT_FIT_LOG");
    Platform::ReopenTextFitLog();
    VeskTest::TempDirTest::TearDown();
  }
  static std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    return fields;
  }
  std::vector<std::string> Lines() const {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines of texts cut, without those of texts met: these cases draw one text in many places.
  std::vector<std::string> CutLines() const {
    std::vector<std::string> cut;
    for (const std::string& line : Lines())
      if (line.find("\tmeets\t") == std::string::npos) cut.push_back(line);
    return cut;
  }
  // A drawing and what the line it writes names over the text below it; empty: no line.
  struct MeetingCase {
    const char* name;
    std::function<void()> draw;
    std::string over;
  };
  // Each case drawn after `start` (a fresh recording and log): it writes the one line that names
  // the probe window, `below` with its ink `ink`, the case's `over` and no page, or none.
  void ExpectMeetings(const std::vector<MeetingCase>& cases, const std::string& below, const RECT& ink,
                      const std::function<void()>& start) {
    const std::string inkText = std::to_string(ink.left) + "," + std::to_string(ink.top) + "," +
                                std::to_string(ink.right) + "," + std::to_string(ink.bottom);
    for (const MeetingCase& c : cases) {
      start();
      c.draw();
      const auto lines = Lines();
      if (c.over.empty()) {
        EXPECT_TRUE(lines.empty()) << c.name << ": " << (lines.empty() ? "" : lines[0]);
        continue;
      }
      ASSERT_EQ(lines.size(), 1u) << c.name << ": " << (lines.empty() ? "" : lines[0] + " / " + lines.back());
      const auto fields = Fields(lines[0]);
      ASSERT_EQ(fields.size(), 7u) << c.name << ": " << lines[0];
      EXPECT_EQ(fields[0], "TextFitProbe") << c.name;
      EXPECT_EQ(fields[1], below) << c.name;
      EXPECT_EQ(fields[2], c.over) << c.name;
      EXPECT_EQ(fields[3], "-") << c.name;
      EXPECT_EQ(fields[4], "meets") << c.name;
      EXPECT_EQ(fields[5], inkText) << c.name;
    }
  }
  std::string path;
  HWND window{};
  HDC dc{};
  HFONT font{};
};

}  // namespace

TEST_F(TextFitLog, TheFileIsThereBeforeAnyTextIsDrawn) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good());
  EXPECT_TRUE(Lines().empty());
}

// Each way of drawing into a box, with a box that holds "2330.5" (48 x 16) and ones that do not.
TEST_F(TextFitLog, ALineForEachTextItsBoxCannotHold) {
  struct Case {
    const char* name;
    RECT box;
    UINT how;  // DrawText flags, or an ExtTextOut option with kExt
    bool logged;
  };
  constexpr UINT kExt = 0x80000000;
  const Case cases[] = {
      {"fits", {10, 10, 58, 26}, DT_SINGLELINE | DT_RIGHT | DT_VCENTER, false},
      {"a column too narrow", {10, 10, 50, 26}, DT_SINGLELINE | DT_RIGHT | DT_VCENTER, true},
      {"a row too low", {10, 10, 80, 24}, DT_SINGLELINE | DT_VCENTER, true},
      {"too narrow, not clipped", {10, 10, 50, 26}, DT_SINGLELINE | DT_NOCLIP, true},
      {"several lines too low", {10, 10, 80, 26}, DT_LEFT, true},
      {"an end ellipsis", {10, 10, 40, 26}, DT_SINGLELINE | DT_END_ELLIPSIS, false},
      {"a word ellipsis", {10, 10, 40, 26}, DT_SINGLELINE | DT_WORD_ELLIPSIS, false},
      {"a path ellipsis", {10, 10, 40, 26}, DT_SINGLELINE | DT_PATH_ELLIPSIS, false},
      {"ExtTextOut clipped, fits", {10, 10, 58, 26}, kExt | ETO_CLIPPED, false},
      {"ExtTextOut clipped", {10, 10, 50, 26}, kExt | ETO_CLIPPED, true},
      {"ExtTextOut opaque", {10, 10, 80, 20}, kExt | ETO_OPAQUE, true},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::trunc).close();
    RECT box = c.box;
    const bool twoLines = (c.how & kExt) == 0 && !(c.how & DT_SINGLELINE);
    const char* text = twoLines ? "2330.5\n2330.5" : "2330.5";
    if (c.how & kExt)
      ExtTextOutA(dc, box.left, box.top, c.how & ~kExt, &box, text, UINT(std::strlen(text)), nullptr);
    else
      DrawTextA(dc, text, -1, &box, c.how);
    const auto lines = CutLines();
    ASSERT_EQ(lines.size(), c.logged ? 1u : 0u) << c.name;
    if (!c.logged) continue;
    const auto fields = Fields(lines[0]);
    ASSERT_EQ(fields.size(), 8u) << c.name << ": " << lines[0];
    EXPECT_EQ(fields[0], "TextFitProbe") << c.name;
    EXPECT_EQ(fields[1], twoLines ? "2330.5 2330.5" : "2330.5") << c.name;
    EXPECT_EQ(fields[2], std::to_string(c.box.right - c.box.left) + "x" + std::to_string(c.box.bottom - c.box.top))
        << c.name;
    EXPECT_EQ(fields[3], twoLines ? "48x32" : "48x16") << c.name;
    EXPECT_EQ(fields[4], "-") << c.name;  // no page named
    EXPECT_EQ(fields[5], "box") << c.name;
    EXPECT_EQ(fields[6], std::to_string(c.box.left) + "," + std::to_string(c.box.top) + "," +
                             std::to_string(c.box.right) + "," + std::to_string(c.box.bottom))
        << c.name;
  }
}

// A text that its box could hold, put by the DC's alignment where it leaves the box.
TEST_F(TextFitLog, ATextAlignedOutOfItsBox) {
  RECT cell{40, 10, 110, 26};
  SetTextAlign(dc, TA_RIGHT | TA_TOP);
  ExtTextOutA(dc, 110, 10, ETO_OPAQUE, &cell, "2330.5", 6, nullptr);  // ends at the cell's right
  ExtTextOutA(dc, 70, 10, ETO_OPAQUE, &cell, "2330.5", 6, nullptr);   // starts 18 before the cell
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t70x16\t48x16\t-\tbox\t40,10,110,26\t22,10,70,26");
}

// A text drawn where the DC's clip region cuts it; one the region holds, or one drawn where the
// region is not, is no overflow.
TEST_F(TextFitLog, TheClipRegionIsTheBoxOfAPlainTextOut) {
  HRGN cell = CreateRectRgn(100, 50, 140, 66);
  SelectClipRgn(dc, cell);
  TextOutA(dc, 100, 50, "2330", 4);     // 32 x 16: fits
  TextOutA(dc, 10, 150, "2330.5", 6);   // outside the region: drawn nowhere
  TextOutA(dc, 100, 50, "2330.5", 6);   // 48 wide in 40
  SelectClipRgn(dc, nullptr);
  TextOutA(dc, 100, 50, "2330.5", 6);   // no box at all
  DeleteObject(cell);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t40x16\t48x16\t-\tclip\t100,50,140,66\t100,50,148,66");
}

// A DrawText box that holds its text, in a clip region that does not: a cell of a grid drawn past
// the clip its row was given.
TEST_F(TextFitLog, TheClipRegionCutsADrawTextWhoseBoxHoldsIt) {
  IntersectClipRect(dc, 0, 0, 120, 30);
  RECT held{10, 5, 110, 21};  // inside the clip
  DrawTextA(dc, "2330.5", -1, &held, DT_SINGLELINE | DT_RIGHT);
  RECT cut{10, 20, 150, 36};  // the text at 102..150 across, the clip's edge at 120, and its bottom at 30
  DrawTextA(dc, "2330.5", -1, &cut, DT_SINGLELINE | DT_RIGHT);
  RECT below{10, 40, 150, 56};  // wholly outside: drawn nowhere
  DrawTextA(dc, "2330.5", -1, &below, DT_SINGLELINE | DT_RIGHT);
  DrawTextA(dc, "      ", -1, &cut, DT_SINGLELINE | DT_RIGHT);  // blanks: nothing to see cut
  SelectClipRgn(dc, nullptr);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t120x30\t48x16\t-\tclip\t0,0,120,30\t102,20,150,36");
}

// The window's client area, and a parent's that does not show the whole of its child, cut a text
// that no box or clip holds; the page named on the parent is the page of the child's texts.
TEST_F(TextFitLog, TheWindowsEdgeCutsAText) {
  Platform::NameTextFitPage(window, "8_2");
  // 100 x 30 at 250 across the 300 wide parent: its right 50 are not shown
  HWND child = ::CreateWindowEx(0, "TextFitProbe", "", WS_CHILD | WS_VISIBLE, 250, 10, 100, 30, window, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  HDC childDc = ::GetDC(child);
  HGDIOBJ oldFont = SelectObject(childDc, font);
  TextOutA(childDc, 0, 0, "2330.5", 6);     // shown whole
  TextOutA(childDc, -8, 0, "2330.5", 6);    // its first digit before the left edge
  TextOutA(childDc, 30, 0, "2330.5", 6);    // past the parent's right edge, 50 across the child
  TextOutA(childDc, 0, 20, "2330.5", 6);    // its lower part below the bottom
  TextOutA(childDc, 60, 0, "2330.5", 6);    // where the parent shows nothing
  SelectObject(childDc, oldFont);
  ::ReleaseDC(child, childDc);
  ::DestroyWindow(child);
  TextOutA(dc, 290, 150, "2330.5", 6);      // the parent's own edge
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t50x30\t48x16\t8_2\twindow\t0,0,50,30\t-8,0,40,16");
  EXPECT_EQ(lines[1], "TextFitProbe\t2330.5\t50x30\t48x16\t8_2\twindow\t0,0,50,30\t30,0,78,16");
  EXPECT_EQ(lines[2], "TextFitProbe\t2330.5\t50x30\t48x16\t8_2\twindow\t0,0,50,30\t0,20,48,36");
  EXPECT_EQ(lines[3], "TextFitProbe\t2330.5\t300x200\t48x16\t8_2\twindow\t0,0,300,200\t290,150,338,166");
}

// A window that scrolls across shows the rest of a text its right edge cuts when scrolled, its
// bar shown or not: no line for that; but one for a text its bottom cuts where no bar is shown
// to scroll down by, whatever its range.
TEST_F(TextFitLog, AWindowsEdgeCutsNothingAlongTheWayItScrolls) {
  HWND list = ::CreateWindowEx(0, "TextFitProbe", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 40, window, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 299, 100, 0, 0};
  ::SetScrollInfo(list, SB_HORZ, &info, FALSE);
  ::SetScrollInfo(list, SB_VERT, &info, FALSE);
  ::SetWindowLong(list, GWL_STYLE, ::GetWindowLong(list, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL));
  RECT client;
  ::GetClientRect(list, &client);
  HDC listDc = ::GetDC(list);
  HGDIOBJ oldFont = SelectObject(listDc, font);
  TextOutA(listDc, client.right - 20, 0, "2330.5", 6);               // reached by scrolling across
  TextOutA(listDc, 0, client.bottom - 8, "2330.5", 6);               // its bottom half cut for good
  SelectObject(listDc, oldFont);
  ::ReleaseDC(list, listDc);
  ::DestroyWindow(list);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Fields(lines[0])[5], "window");
  EXPECT_EQ(Fields(lines[0])[7], "0," + std::to_string(client.bottom - 8) + ",48," + std::to_string(client.bottom + 8));
}

// A double buffer of the window's whole client area: its texts are cut where the copy to the
// window cuts them, in the window's logical units as the buffer keeps them.
TEST_F(TextFitLog, ADoubleBufferIsCutByItsWindowsEdge) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 200);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldFont = SelectObject(memory, font);
  TextOutA(memory, 10, 10, "2330.5", 6);
  TextOutA(memory, -4, 30, "10,237,426", 10);  // its leading "1" before the left edge
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t10,237,426\t300x200\t80x16\t-\twindow\t0,0,300,200\t-4,30,76,46");
}

// A double buffer made for a window's DC logs as that window; a scrolling text logs nothing.
TEST_F(TextFitLog, AMemoryDcIsTheWindowsAndScrollingTextsAreNotLogged) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 40);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldFont = SelectObject(memory, font);
  RECT narrow{0, 0, 20, 16};
  {
    Platform::ScrollingTextScope scrolling;
    DrawTextA(memory, "2330.5", -1, &narrow, DT_SINGLELINE);
  }
  EXPECT_TRUE(CutLines().empty());
  DrawTextA(memory, "2330.5", -1, &narrow, DT_SINGLELINE);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t20x16\t48x16\t-\tbox\t0,0,20,16\t0,0,48,16");
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// Unset, nothing is written anywhere.
TEST_F(TextFitLog, OffWhenTheVariableIsUnset) {
  unsetenv("KORVIX_TEXT_FIT_LOG");
  Platform::ReopenTextFitLog();
  RECT narrow{0, 0, 20, 16};
  DrawTextA(dc, "2330.5", -1, &narrow, DT_SINGLELINE);
  EXPECT_TRUE(Lines().empty());
}

namespace {

// A window whose bottom 30 pixels are outside its client area: a strip of figures drawn there
// through a DC of the whole window, as a view draws one above its status bar.
LRESULT FramedFitProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCALCSIZE) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    r->bottom -= 30;
    return 0;
  }
  return ::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

// A double buffer made for a DC of the whole window keeps the window's own units: a text in its
// frame is no text drawn nowhere (outside the client area) but one its cell or the window's edge
// cuts; so is one drawn straight through the window DC.
TEST_F(TextFitLog, AStripInTheWindowsFrameIsCutByItsCellAndTheWindowsEdge) {
  WNDCLASS framed{0, FramedFitProbeProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "FramedFitProbe"};
  ::RegisterClass(&framed);
  HWND view = ::CreateWindowEx(0, "FramedFitProbe", "", WS_CHILD | WS_VISIBLE, 20, 20, 200, 130, window, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  ::SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  RECT client;
  ::GetClientRect(view, &client);
  ASSERT_EQ(client.bottom, 100);
  const RECT strip{0, 100, 200, 130};
  HDC whole = ::GetWindowDC(view);
  HDC memory = CreateCompatibleDC(whole);
  HBITMAP bitmap = CreateCompatibleBitmap(whole, 200, 30);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldFont = SelectObject(memory, font);
  SetWindowOrgEx(memory, strip.left, strip.top, nullptr);
  RECT holds{10, 105, 60, 121};  // 50 for the 48 of "2330.5"
  DrawTextA(memory, "2330.5", -1, &holds, 0);
  RECT narrow{70, 105, 110, 121};  // 40: a cell one unit too narrow
  DrawTextA(memory, "2330.5", -1, &narrow, 0);
  SelectObject(memory, oldFont);
  BitBlt(whole, strip.left, strip.top, 200, 30, memory, strip.left, strip.top, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  HGDIOBJ oldWholeFont = SelectObject(whole, font);
  TextOutA(whole, 160, 110, "2330.5", 6);  // past the window's right edge, in its frame
  TextOutA(whole, 100, 110, "2330.5", 6);  // whole
  SelectObject(whole, oldWholeFont);
  ::ReleaseDC(view, whole);
  ::DestroyWindow(view);
  const auto lines = CutLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "FramedFitProbe\t2330.5\t40x16\t48x16\t-\tbox\t70,5,110,21\t70,5,118,21");
  EXPECT_EQ(lines[1], "FramedFitProbe\t2330.5\t200x130\t48x16\t-\twindow\t0,0,200,130\t160,110,208,126");
}

// A text whose ink comes within a pixel of an earlier text's ink, or under a line or an icon
// drawn after it, writes a line naming both; one clear by a pixel, one beside a line, one painted
// over first, and one drawn over on purpose write none.
TEST_F(TextFitLog, ALineForATextMetByAnotherOrByWhatIsDrawnOverIt) {
  // where a text's ink lies from the point it is drawn at
  auto inkAt = [&](const char* text, int x, int y) {
    Platform::ClearAllRecordings();
    TextOutA(dc, x, y, text, int(std::strlen(text)));
    const Platform::Recording drawn = Platform::GetRecording(window);
    EXPECT_EQ(drawn.texts.size(), 1u) << text;
    return drawn.texts.empty() ? RECT{} : drawn.texts[0].ink;
  };
  const RECT four = inkAt("4", 100, 50);
  const RECT value = inkAt("250.00", 0, 50);
  ASSERT_LT(four.left, four.right);
  ASSERT_LT(value.left, value.right);
  const int midX = int(four.left + four.right) / 2;
  // A shown child of the given class over the right half of the "4".
  auto childOverTheRight = [&](const char* windowClass) {
    return ::CreateWindowEx(0, windowClass, "", WS_CHILD | WS_VISIBLE, midX, 30, 30, 40, window, nullptr, nullptr,
                            nullptr);
  };
  HICON icon = LoadIconA(nullptr, IDI_WARNING);
  ASSERT_NE(icon, nullptr);
  // "250.00" drawn after "4" with its ink `gap` pixels after the ink of the "4"
  auto valueAt = [&](int gap) { TextOutA(dc, int(four.right) + gap - int(value.left), 50, "250.00", 6); };
  auto valueAfterFour = [&](int gap) {
    TextOutA(dc, 100, 50, "4", 1);
    valueAt(gap);
  };
  const std::vector<MeetingCase> cases = {
      {"two texts meeting", [&] { valueAfterFour(0); }, "250.00"},
      {"two texts run into each other", [&] { valueAfterFour(-3); }, "250.00"},
      {"a text clear by a pixel", [&] { valueAfterFour(1); }, ""},
      {"a text under an icon drawn later",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         DrawIcon(dc, int(four.right) - 2, 40, icon);
       },
       "(icon)"},
      {"a text under a frame line drawn later",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         MoveToEx(dc, int(four.right) - 1, 30, nullptr);
         LineTo(dc, int(four.right) - 1, 90);
       },
       "(line)"},
      {"a text under a slanting line",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         MoveToEx(dc, int(four.left) - 10, int(four.top) - 10, nullptr);
         LineTo(dc, int(four.right) + 10, int(four.bottom) + 10);
       },
       "(line)"},
      {"a text beside a line", 
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         MoveToEx(dc, int(four.right), 30, nullptr);
         LineTo(dc, int(four.right), 90);
         MoveToEx(dc, int(four.left) - 20, int(four.bottom), nullptr);  // along its foot
         LineTo(dc, int(four.right) + 20, int(four.bottom));
         MoveToEx(dc, int(four.left), int(four.top) - 30, nullptr);  // ending where its ink starts
         LineTo(dc, int(four.left), int(four.top));
       },
       ""},
      {"a text beside a slanting line",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         MoveToEx(dc, int(four.right) + 1, int(four.top), nullptr);
         LineTo(dc, int(four.right) + 11, int(four.bottom));
       },
       ""},
      {"a text painted over before the next",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         RECT cell{90, 40, 160, 80};
         FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         valueAt(-3);
       },
       ""},
      {"a cursor's value drawn over on purpose",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         Platform::DrawnOverScope onPurpose(Platform::DrawnOver::CursorValue);
         TextOutA(dc, 96, 52, "250.00", 6);
         DrawIcon(dc, 96, 40, icon);
       },
       ""},
      {"a row standing on the row above",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         TextOutA(dc, 100, 50 + int(four.bottom - four.top), "4", 1);
       },
       ""},
      {"a row running into the row above",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         TextOutA(dc, 100, 49 + int(four.bottom - four.top), "4", 1);
       },
       "4"},
      {"the lines of one text", [&] { RECT box{100, 50, 200, 90};
         DrawTextA(dc, "4\n4", -1, &box, DT_LEFT); }, ""},
      {"a text under part of a round mark drawn later",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         Ellipse(dc, midX, int(four.top) - 4, midX + 12, int(four.top) + 8);
       },
       "(fill)"},
      {"a text under part of a filled rectangle",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));  // its frame would be a line over it
         Rectangle(dc, midX, 30, midX + 20, 90);
         SelectObject(dc, oldPen);
       },
       "(fill)"},
      {"a text under part of a GDI+ fill",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         Gdiplus::Graphics graphics(dc);
         Gdiplus::SolidBrush red(Gdiplus::Color(255, 200, 0, 0));
         graphics.FillEllipse(&red, Gdiplus::REAL(midX), Gdiplus::REAL(four.top - 4), 12.0f, 12.0f);
       },
       "(fill)"},
      {"a text a round mark paints out whole, as a background",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         Ellipse(dc, int(four.left) - 20, int(four.top) - 20, int(four.right) + 20, int(four.bottom) + 20);
       },
       ""},
      {"a text beside a round mark: only the mark's box meets it",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         Ellipse(dc, int(four.right) - 3, int(four.bottom) - 3, int(four.right) + 17, int(four.bottom) + 17);
       },
       ""},
      {"a text under a hollow or mixed fill",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
         HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
         Ellipse(dc, midX, int(four.top) - 4, midX + 12, int(four.top) + 8);
         SelectObject(dc, old);
         SetROP2(dc, R2_XORPEN);
         Ellipse(dc, midX, int(four.top) - 4, midX + 12, int(four.top) + 8);
         SetROP2(dc, R2_COPYPEN);
         SelectObject(dc, oldPen);
       },
       ""},
      {"a text a child window covers in part",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         HWND child = childOverTheRight("TextFitFilled");
         ::UpdateWindow(child);
         ::DestroyWindow(child);
       },
       "(window TextFitFilled)"},
      {"a text drawn after the child over part of it painted",
       [&] {
         HWND child = childOverTheRight("TextFitFilled");
         ::UpdateWindow(child);
         HDC again = ::GetDC(window);
         HGDIOBJ old = SelectObject(again, font);
         SetBkMode(again, TRANSPARENT);
         TextOutA(again, 100, 50, "4", 1);
         SelectObject(again, old);
         ::ReleaseDC(window, again);
         ::DestroyWindow(child);
       },
       "(window TextFitFilled)"},
      {"a text under part of a child that paints nothing of its own",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         HWND child = childOverTheRight("TextFitProbe");
         ::InvalidateRect(child, nullptr, TRUE);
         ::UpdateWindow(child);
         ::DestroyWindow(child);
       },
       ""},
      {"a text beside a round child inside its box, under a hidden one, under a whole one",
       [&] {
         TextOutA(dc, 100, 50, "4", 1);
         HWND child = ::CreateWindowEx(0, "TextFitFilled", "", WS_CHILD, int(four.right) - 3, int(four.bottom) - 3, 20,
                                       20, window, nullptr, nullptr, nullptr);
         ::SetWindowRgn(child, ::CreateEllipticRgn(0, 0, 20, 20), FALSE);
         ::ShowWindow(child, SW_SHOWNA);
         ::UpdateWindow(child);
         HWND hidden = ::CreateWindowEx(0, "TextFitFilled", "", WS_CHILD, 90, 40, 60, 40, window, nullptr, nullptr,
                                        nullptr);
         ::InvalidateRect(hidden, nullptr, TRUE);
         ::UpdateWindow(hidden);
         HWND over = ::CreateWindowEx(0, "TextFitFilled", "", WS_CHILD | WS_VISIBLE, 90, 40, 60, 40, window, nullptr,
                                      nullptr, nullptr);  // a window over all of it shows instead of it
         ::UpdateWindow(over);
         ::DestroyWindow(over);
         ::DestroyWindow(child);
         ::DestroyWindow(hidden);
       },
       ""},
  };
  ExpectMeetings(cases, "4", four, [&] {
    Platform::ClearAllRecordings();
    std::ofstream(path, std::ios::trunc).close();
  });
  // the page the window is named for is the page of the line
  Platform::NameTextFitPage(window, "10910");
  Platform::ClearAllRecordings();
  std::ofstream(path, std::ios::trunc).close();
  valueAfterFour(0);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Fields(lines[0])[3], "10910");
}

// What meets a text is what meets the pixels its strokes cover, as found on the screen, not its
// cell nor the face's measured boxes: a frame line in the padding above a row of characters, or a
// text whose strokes end a pixel before the next one's, writes nothing.
TEST_F(TextFitLog, WhatMeetsATextIsWhatMeetsItsStrokes) {
  const RECT all{0, 0, 300, 200};
  auto blank = [&] {
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Platform::ClearAllRecordings();
    std::ofstream(path, std::ios::trunc).close();
  };
  // the pixels a text drawn alone at (x, y) covers, found on the window
  auto strokesAt = [&](const char* text, int x, int y) {
    blank();
    TextOutA(dc, x, y, text, int(std::strlen(text)));
    RECT found{300, 200, 0, 0};
    for (int py = 0; py < 200; ++py)
      for (int px = 0; px < 300; ++px)
        if ((GetPixel(dc, px, py) & 0xFFFFFF) != RGB(255, 255, 255)) {
          found.left = std::min<LONG>(found.left, px), found.right = std::max<LONG>(found.right, px + 1);
          found.top = std::min<LONG>(found.top, py), found.bottom = std::max<LONG>(found.bottom, py + 1);
        }
    return found;
  };
  SetTextColor(dc, RGB(0, 0, 0));
  const RECT first = strokesAt("委買張", 20, 60);
  const RECT second = strokesAt("成交張", 20, 60);
  ASSERT_LT(first.left, first.right);
  ASSERT_LT(second.left, second.right);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // the characters' strokes stand inside their cell with rows of nothing above them
  ASSERT_GT(first.top, 60);
  ASSERT_LE(first.bottom, 60 + metrics.tmHeight);
  auto rowAt = [&](int y) {
    TextOutA(dc, 20, 60, "委買張", int(std::strlen("委買張")));
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, 300, y);
  };
  // "成交張" drawn after "委買張" with its strokes `gap` pixels after the first's
  auto secondAfter = [&](int gap) {
    TextOutA(dc, 20, 60, "委買張", int(std::strlen("委買張")));
    TextOutA(dc, 20 + int(first.right - second.left) + gap, 60, "成交張", int(std::strlen("成交張")));
  };
  // "委買張" drawn in a buffer and copied inside a clip whose top is `clipTop`, then a line
  // along the strokes' top row, as a strip copied inside its frame and the frame drawn again
  auto copiedBelowTheLine = [&](int clipTop) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 200);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    TextOutA(memory, 20, 60, "委買張", int(std::strlen("委買張")));
    SaveDC(dc);
    IntersectClipRect(dc, 0, clipTop, 300, 200);
    BitBlt(dc, 0, 0, 300, 200, memory, 0, 0, SRCCOPY);
    RestoreDC(dc, -1);
    MoveToEx(dc, 0, int(first.top), nullptr);
    LineTo(dc, 300, int(first.top));
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
  };
  const std::vector<MeetingCase> cases = {
      {"a line over a copied text's row the copy's clip left out",
       [&] { copiedBelowTheLine(int(first.top) + 1); }, ""},
      {"a line over a copied text's row the copy showed", [&] { copiedBelowTheLine(int(first.top)); }, "(line)"},
      {"a line in the cell's padding above the strokes", [&] { rowAt(int(first.top) - 1); }, ""},
      {"a line along the strokes' top row", [&] { rowAt(int(first.top)); }, "(line)"},
      {"a line through the strokes", [&] { rowAt(int(first.top + first.bottom) / 2); }, "(line)"},
      {"a line in the cell's padding below the strokes", [&] { rowAt(int(first.bottom)); }, ""},
      {"two texts whose strokes meet", [&] { secondAfter(0); }, "成交張"},
      {"two texts whose strokes are clear by a pixel", [&] { secondAfter(1); }, ""},
  };
  ExpectMeetings(cases, "委買張", first, blank);
}
