// The text-fit log: a line for each text drawn into a box that cannot hold it, none for texts
// that fit, are shortened to fit or scroll; the file is there as soon as the variable is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "TestSupport.h"
#include "platform/Gdi.h"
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
  std::vector<std::string> Lines() const {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), c.logged ? 1u : 0u) << c.name;
    if (!c.logged) continue;
    std::vector<std::string> fields;
    std::stringstream split(lines[0]);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u) << c.name << ": " << lines[0];
    EXPECT_EQ(fields[0], "TextFitProbe") << c.name;
    EXPECT_EQ(fields[1], twoLines ? "2330.5 2330.5" : "2330.5") << c.name;
    EXPECT_EQ(fields[2], std::to_string(c.box.right - c.box.left) + "x" + std::to_string(c.box.bottom - c.box.top))
        << c.name;
    EXPECT_EQ(fields[3], twoLines ? "48x32" : "48x16") << c.name;
  }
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
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t40x16\t48x16");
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
  EXPECT_TRUE(Lines().empty());
  DrawTextA(memory, "2330.5", -1, &narrow, DT_SINGLELINE);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TextFitProbe\t2330.5\t20x16\t48x16");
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
