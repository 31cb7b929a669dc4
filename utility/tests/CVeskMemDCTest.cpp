#include "CVeskMemDC.h"

#include <gtest/gtest.h>

#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"
#include "platform/Wnd.h"

namespace {

class MemDCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_window = CreateWindowEx(0, AfxRegisterWndClass(0), "memdc", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Platform::PumpUntilIdle();
    Platform::ClearAllRecordings();
  }
  void TearDown() override { DestroyWindow(m_window); }
  HWND m_window = nullptr;
};

// A 300 x 40 bitmap in a memory context with an Arial font of the given height selected.
struct TextCanvas {
  explicit TextCanvas(int fontHeight) {
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap.CreateBitmap(300, 40, 1, 32, nullptr));
    oldBitmap = dc.SelectObject(&bitmap);
    EXPECT_TRUE(font.CreateFont(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    oldFont = dc.SelectObject(&font);
  }
  ~TextCanvas() {
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
  }
  CDC dc;
  CBitmap bitmap;
  CFont font;
  CBitmap* oldBitmap = nullptr;
  CFont* oldFont = nullptr;
};

}  // namespace

TEST_F(MemDCTest, NothingShowsUntilTheOneTransferAtTheEnd) {
  HDC windowDC = GetDC(m_window);
  CDC target;
  target.Attach(windowDC);
  target.SetBkColor(RGB(255, 255, 255));
  const RECT area{10, 20, 110, 70};  // not at the origin
  {
    CVeskMemDC memory(target, &area);
    memory.FillSolidRect(30, 30, 20, 10, RGB(0, 128, 0));
    memory.SetBkMode(TRANSPARENT);
    memory.TextOut(40, 45, "drawn");
    EXPECT_EQ(Platform::GetRecording(m_window).FindText("drawn"), nullptr);
    EXPECT_NE(target.GetPixel(35, 35), RGB(0, 128, 0));
  }
  const Platform::Recording seen = Platform::GetRecording(m_window);
  const Platform::RecordedText* text = seen.FindText("drawn");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->position.x, 40);  // the same logical place on the window
  EXPECT_EQ(text->position.y, 45);
  EXPECT_EQ(target.GetPixel(35, 35), RGB(0, 128, 0));
  EXPECT_EQ(target.GetPixel(12, 22), RGB(255, 255, 255));  // filled with the target's background
  target.Detach();
  ReleaseDC(m_window, windowDC);
}

TEST_F(MemDCTest, APrinterTargetIsDrawnOnDirectly) {
  CDC printer;
  ASSERT_TRUE(printer.CreateCompatibleDC(nullptr));
  CBitmap page;
  ASSERT_TRUE(page.CreateBitmap(50, 50, 1, 32, nullptr));
  CBitmap* old = printer.SelectObject(&page);
  printer.m_bPrinting = TRUE;
  const HDC handle = printer.m_hDC;
  {
    CVeskMemDC memory(printer, nullptr);
    EXPECT_EQ(memory.m_hDC, handle);
    memory.SetPixel(5, 5, RGB(1, 2, 3));
  }
  EXPECT_EQ(printer.m_hDC, handle);
  EXPECT_EQ(printer.GetPixel(5, 5), RGB(1, 2, 3));
  printer.SelectObject(old);
}

TEST_F(MemDCTest, DrawTextBiggerDrawsTheTailThreePointsLarger) {
  TextCanvas canvas(-12);
  CDC& dc = canvas.dc;
  CBitmap& bitmap = canvas.bitmap;
  CFont& font = canvas.font;
  const CSize headWidth = dc.GetTextExtent("1234");

  const RECT corner{299, 39, 300, 40};
  CVeskMemDC holder(dc, &corner);  // the routine draws on the context it is given, not on this one
  CVeskMemDC* none = &holder;
  RECT rect{10, 0, 290, 40};
  none->DrawText_Bigger(dc, "1,234.5", &rect, DT_LEFT | DT_SINGLELINE, 2);
  const Platform::Recording drawn = Platform::GetBitmapRecording(bitmap);
  const Platform::RecordedText* head = drawn.FindText("1234");
  const Platform::RecordedText* tail = drawn.FindText(".5");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(head->height, -12);
  EXPECT_EQ(tail->height, -16);  // 3 pt at 96 dpi = 4 px, away from zero
  EXPECT_EQ(tail->position.x, 10 + headWidth.cx);
  EXPECT_EQ(dc.GetCurrentFont()->m_hObject, font.m_hObject);  // the entry font is back

  RECT whole{10, 0, 290, 40};
  none->DrawText_Bigger(dc, "1,2", &whole, DT_LEFT | DT_SINGLELINE, 2);
  const Platform::Recording redrawn = Platform::GetBitmapRecording(bitmap);  // kept: the text points into it
  const Platform::RecordedText* once = redrawn.FindText("12");
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->height, -12);
}

TEST_F(MemDCTest, ASecondPaintShowsNothingOfTheFirst) {
  HDC windowDC = GetDC(m_window);
  CDC target;
  target.Attach(windowDC);
  target.SetBkColor(RGB(255, 255, 255));
  const RECT area{0, 0, 200, 100};
  {
    CVeskMemDC memory(target, &area);
    memory.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    memory.TextOut(50, 50, "first");
  }
  Platform::ResetRecording(m_window);
  {
    CVeskMemDC memory(target, &area);  // the same size: the off-screen bitmap is reused
    memory.TextOut(60, 60, "second");
  }
  const Platform::Recording seen = Platform::GetRecording(m_window);
  EXPECT_EQ(seen.FindText("first"), nullptr);
  EXPECT_NE(seen.FindText("second"), nullptr);
  EXPECT_EQ(target.GetPixel(5, 5), RGB(255, 255, 255));
  target.Detach();
  ReleaseDC(m_window, windowDC);
}

// Right-aligned, the tail sits at the right edge and the head just before it; centred, the
// two parts together are centred, the head first.
TEST_F(MemDCTest, DrawTextBiggerPlacesHeadAndTailByTheAlignment) {
  for (const UINT format : {UINT{DT_RIGHT}, UINT{DT_CENTER}}) {
    TextCanvas bigger(-16);
    const int tailWidth = bigger.dc.GetTextExtent(".56").cx;
    TextCanvas canvas(-12);
    const int headWidth = canvas.dc.GetTextExtent("12345").cx;
    ASSERT_GT(headWidth, 0);
    ASSERT_GT(tailWidth, 0);
    const int centredLeft = 10 + (280 - headWidth - tailWidth) / 2;
    const int headX = format == DT_RIGHT ? 290 - tailWidth - headWidth : centredLeft;
    const int tailX = format == DT_RIGHT ? 290 - tailWidth : centredLeft + headWidth;

    const RECT corner{299, 39, 300, 40};
    CVeskMemDC holder(canvas.dc, &corner);  // the routine draws on the context it is given
    RECT rect{10, 0, 290, 40};
    holder.DrawText_Bigger(canvas.dc, "12,345.56", &rect, format | DT_SINGLELINE, 3);
    const Platform::Recording drawn = Platform::GetBitmapRecording(canvas.bitmap);
    const Platform::RecordedText* head = drawn.FindText("12345");
    const Platform::RecordedText* tail = drawn.FindText(".56");
    ASSERT_NE(head, nullptr) << format;
    ASSERT_NE(tail, nullptr) << format;
    EXPECT_EQ(head->height, -12) << format;
    EXPECT_EQ(tail->height, -16) << format;
    EXPECT_EQ(head->position.x, headX) << format;
    EXPECT_EQ(tail->position.x, tailX) << format;
    EXPECT_EQ(canvas.dc.GetCurrentFont()->m_hObject, canvas.font.m_hObject) << format;
  }
}
