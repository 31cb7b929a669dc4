#include "CScreenImage.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "VeskDrawing.h"
#include "platform/Monitors.h"
#include "platform/Printing.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace {

// A visible top-level window at (100, 50), 40 x 20, whose whole area shows one colour, with a
// second colour in its top-left pixel.
class ScreenImageTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    m_window = CreateWindowEx(0, AfxRegisterWndClass(0), "capture", WS_POPUP | WS_VISIBLE, 100, 50, 40, 20, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    DestroyWindow(m_window);
    Platform::SetPrintDialogChooser(nullptr);
    Platform::SetMonitorLayouts({});
    TempDirTest::TearDown();
  }
  void Paint(COLORREF whole, COLORREF corner) {
    HDC dc = GetWindowDC(m_window);
    CDC* cdc = CDC::FromHandle(dc);
    cdc->FillSolidRect(0, 0, 40, 20, whole);
    cdc->SetPixel(0, 0, corner);
    ReleaseDC(m_window, dc);
  }
  static COLORREF PixelOf(CImage& image, int x, int y) { return image.GetPixel(x, y); }
  HWND m_window = nullptr;
};

}  // namespace

TEST_F(ScreenImageTest, ColourCaptureOfAWindowAndOfTheScreen) {
  Paint(RGB(10, 120, 230), RGB(1, 2, 3));
  CScreenImage image("", 0);
  ASSERT_NE(image.CaptureWindow(m_window, 0), 0);
  ASSERT_FALSE(image.IsNull());
  EXPECT_EQ(image.GetWidth(), 40);
  EXPECT_EQ(image.GetHeight(), 20);
  EXPECT_EQ(PixelOf(image, 0, 0), RGB(1, 2, 3));
  EXPECT_EQ(PixelOf(image, 20, 10), RGB(10, 120, 230));
  EXPECT_EQ(image.CaptureWindow(reinterpret_cast<HWND>(0x7FFFFFF1), 0), 0);
  EXPECT_FALSE(image.IsNull());  // the earlier capture is kept

  ASSERT_NE(image.CaptureScreen(0, 0, 123), 0);  // width 0: the whole primary screen
  EXPECT_EQ(image.GetWidth(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(image.GetHeight(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(PixelOf(image, 100, 50), RGB(1, 2, 3));
  EXPECT_EQ(PixelOf(image, 5, 5), RGB(0, 0, 0));  // no other program's screen: black
}

TEST_F(ScreenImageTest, BlackAndWhiteInvertsThenGreys) {
  struct Case {
    BYTE window;
    BYTE grey;
  } cases[] = {{0, 255}, {1, 223}, {25, 200}, {55, 199}, {255, 0}};  // captured 255, 254, 230, 200, 0
  for (const Case& c : cases) {
    Paint(RGB(c.window, c.window, c.window), RGB(c.window, c.window, c.window));
    CScreenImage image("", 1);
    ASSERT_NE(image.CaptureWindow(m_window, 0), 0);
    EXPECT_EQ(PixelOf(image, 5, 5), RGB(c.grey, c.grey, c.grey)) << int(c.window);
  }
}

TEST_F(ScreenImageTest, RedGreenRecolouringOfATechnicalAnalysisPanel) {
  struct Case {
    COLORREF window;
    COLORREF result;
  } cases[] = {{RGB(255, 0, 0), RGB(200, 0, 0)},       {RGB(0, 0, 0), RGB(255, 255, 255)},
               {RGB(128, 128, 128), RGB(127, 127, 127)}, {RGB(0, 0, 128), RGB(127, 255, 255)},
               {RGB(0x5C, 0xFF, 0), RGB(0x51, 0xA2, 0)},  {RGB(0xFF, 0xFF, 0), RGB(0xD2, 0xD2, 0)}};
  for (const Case& c : cases) {
    Paint(c.window, c.window);
    CScreenImage image("", 2);
    image.SetIsTAPanel(1);
    ASSERT_NE(image.CaptureWindow(m_window, 0), 0);
    EXPECT_EQ(PixelOf(image, 5, 5), c.result) << std::hex << c.window;
  }
}

TEST_F(ScreenImageTest, PrintingSavesARotatedBitmapAndWritesAPdf) {
  Paint(RGB(0, 0, 0), RGB(255, 255, 255));
  const std::string bmp = PathIn("print.bmp"), pdf = PathIn("print.pdf");
  Platform::SetPrintDialogChooser([pdf] { return Platform::PrinterChoice{true, pdf, true}; });
  CScreenImage image(bmp.c_str(), 0);
  ASSERT_NE(image.CaptureWindow(m_window, 1), 0);
  EXPECT_EQ(VeskTest::ReadFile(pdf).substr(0, 4), "%PDF");
  CImage saved;
  ASSERT_EQ(saved.Load(bmp.c_str()), S_OK);
  EXPECT_EQ(saved.GetWidth(), 20);  // portrait: a quarter turn
  EXPECT_EQ(saved.GetHeight(), 40);
  EXPECT_EQ(saved.GetPixel(0, 39), RGB(255, 255, 255));  // the top-left corner went to the bottom-left
}

TEST_F(ScreenImageTest, CancelledOrNamelessPrintingSavesNothing) {
  Paint(RGB(9, 9, 9), RGB(9, 9, 9));
  const std::string bmp = PathIn("cancel.bmp");
  Platform::SetPrintDialogChooser(nullptr);
  CScreenImage cancelled(bmp.c_str(), 0);
  ASSERT_NE(cancelled.CaptureWindow(m_window, 1), 0);
  EXPECT_TRUE(VeskTest::ReadFile(bmp).empty());

  bool asked = false;
  Platform::SetPrintDialogChooser([&] {
    asked = true;
    return Platform::PrinterChoice{};
  });
  CScreenImage nameless("", 0);
  ASSERT_NE(nameless.CaptureWindow(m_window, 1), 0);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(nameless.IsNull());
}

TEST_F(ScreenImageTest, SnapshotIsAHalfSizeJpegUnderTheProductsExtension) {
  Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true, "\\\\.\\DISPLAY1", 32},
                               {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, false, "\\\\.\\DISPLAY2", 32}});
  Paint(RGB(200, 0, 0), RGB(200, 0, 0));
  CWnd* window = CWnd::FromHandle(m_window);
  const std::string jpg = PathIn("FOrder_20261216.jpg");
  VeskUtility::SaveSnapshot(m_window, window->GetDC(), jpg.c_str());
  EXPECT_TRUE(VeskTest::ReadFile(jpg).empty());
  const std::string stored = VeskTest::ReadFile(PathIn("FOrder_20261216.korvix"));
  ASSERT_GE(stored.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0xFF);  // JPEG start of image
  EXPECT_EQ(static_cast<unsigned char>(stored[1]), 0xD8);
  CImage picture;
  ASSERT_EQ(picture.Load(PathIn("FOrder_20261216.korvix").c_str()), S_OK);
  EXPECT_EQ(picture.GetWidth(), 1920);
  EXPECT_EQ(picture.GetHeight(), 540);
  // The window (100, 50, 40 x 20) shows at half its place and size: around (60, 30).
  const COLORREF shrunk = PixelOf(picture, 60, 30);
  EXPECT_GT(GetRValue(shrunk), 150);
  EXPECT_LT(GetGValue(shrunk), 60);
  EXPECT_LT(GetBValue(shrunk), 60);
}
