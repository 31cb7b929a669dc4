// The waiting page of the daily clear: the catalogue's shell row opens it, and it shows the
// installation's clear picture when there is one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CKorvixClearPanel.h"
#include "ConfigPaths.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"

namespace {

class ClearPanelTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr));
  }
  void TearDown() override {
    parent.DestroyWindow();
    Platform::PumpUntilIdle();
    TempDirTest::TearDown();
  }
  // The page as the frame makes it from the catalogue's row.
  CKorvixClearPanel* OpenPage() {
    CRuntimeClass* viewClass = PanelRegistry::Instance().GetViewClass(CKorvixClearPanel::RegisteredPanelId());
    if (viewClass != RUNTIME_CLASS(CKorvixClearPanel)) return nullptr;
    auto* page = static_cast<CKorvixClearPanel*>(viewClass->CreateObject());  // deletes itself with its window
    if (!page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1)) return nullptr;
    page->Invalidate();
    Platform::PumpUntilIdle();
    return page;
  }
  COLORREF PixelAt(CWnd* window, int x, int y) {
    CClientDC dc(window);
    return dc.GetPixel(x, y);
  }

  CWnd parent;
};

TEST_F(ClearPanelTest, TheShellRowOpensThePageWhichShowsThePictureStretchedWhenPresent) {
  EXPECT_EQ(CKorvixClearPanel::RegisteredPanelId(), 0x509u);
  CKorvixClearPanel* bare = OpenPage();
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->HasPicture());
  EXPECT_EQ(PixelAt(bare, 150, 100), RGB(0, 0, 0));
  bare->DestroyWindow();

  // A small green picture covers the whole page.
  std::filesystem::create_directories(PathIn("App/Images"));
  std::vector<uint32_t> pixels(8 * 4, 0xFF00C000u);
  CBitmap picture;
  ASSERT_TRUE(picture.CreateBitmap(8, 4, 1, 32, pixels.data()));
  ASSERT_TRUE(Platform::SaveBitmapFile(picture, PathIn("App/Images/APClear.bmp").c_str(), Platform::ImageFileFormat::Bmp));
  CKorvixClearPanel* shown = OpenPage();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->HasPicture());
  for (const POINT& at : {POINT{2, 2}, POINT{150, 100}, POINT{297, 197}})
    EXPECT_EQ(PixelAt(shown, at.x, at.y), RGB(0, 0xC0, 0)) << at.x << "," << at.y;
}

}  // namespace
