// Icons and bitmaps by name from the image folders, with the default fallback.
#include <gtest/gtest.h>

#include <vector>

#include "BaseLibTestFolders.h"
#include "CKorvixIconMgr.h"
#include "CVeskBitmapMgr.h"
#include "CVeskIconMgr.h"
#include "CVeskModuleMgr.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

namespace {

// Writes a w x h picture of one colour (0xAARRGGBB) as PNG.
void WritePicture(const std::string& path, int w, int h, uint32_t argb) {
  std::vector<uint32_t> px(size_t(w) * h, argb);
  HBITMAP b = CreateBitmap(w, h, 1, 32, px.data());
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(Platform::SaveBitmapFile(b, path.c_str(), Platform::ImageFileFormat::Png));
  DeleteObject(b);
}

SIZE SizeOf(HBITMAP b) {
  BITMAP bm{};
  GetObject(b, sizeof bm, &bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

class ImageManagers : public BaseLibFolderTest {
 protected:
  void SetUp() override {
    BaseLibFolderTest::SetUp();
    // The pool lives for the whole process: forget folders and pictures of earlier tests.
    Pool().Finalize();
    Pool().GetVeskBitmapMgr()->ClearBitmapDirectory();
    Pool().GetVeskBitmapMgr()->FreeBitmap();
  }
  void TearDown() override {
    Pool().Finalize();
    Pool().GetKorvixIconMgr()->ClearIconDirectory();
    Pool().GetKorvixIconMgr()->FreeIcon();
    Pool().GetVeskIconMgr()->ClearIconDirectory();
    Pool().GetVeskIconMgr()->FreeIcon();
    Pool().GetVeskBitmapMgr()->ClearBitmapDirectory();
    BaseLibFolderTest::TearDown();
  }
  static CVeskUIObjectSingletonPool& Pool() { return CVeskUIObjectSingletonPool::Instance(); }
};

TEST_F(ImageManagers, BitmapsByNameWithDefaultFallback) {
  WritePicture(ImageDir() + "/UpArrow.png", 5, 3, 0xFFFF0000u);
  WritePicture(ImageDir() + "/unknown.png", 7, 2, 0xFF00FF00u);
  ASSERT_EQ(Pool().Initialize(), 1);
  CVeskBitmapMgr& m = *Pool().GetVeskBitmapMgr();
  EXPECT_EQ(m.GetBitmapDirectoryCount(), 1u);
  HBITMAP up = m.FindBitmap("UPARROW", 0);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(SizeOf(up).cx, 5);
  EXPECT_EQ(m.FindBitmap("uparrow", 1), up);
  EXPECT_TRUE(m.ExistBitmap("UpArrow"));
  EXPECT_FALSE(m.ExistBitmap("Missing"));
  EXPECT_FALSE(m.ExistBitmap(nullptr));
  EXPECT_EQ(m.FindBitmap("Missing", 0), nullptr);
  EXPECT_EQ(m.FindBitmap(nullptr, 0), nullptr);
  HBITMAP fallback = m.FindBitmap("Missing", 1);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback, m.GetDefaultBitmap());
  EXPECT_EQ(SizeOf(fallback).cx, 7);  // the folder's "unknown" picture
  EXPECT_EQ(m.FindBitmap(nullptr, 1), fallback);
}

TEST_F(ImageManagers, DefaultBitmapIsBuiltInWhenTheFolderHasNone) {
  ASSERT_EQ(Pool().Initialize(), 1);
  CVeskBitmapMgr& m = *Pool().GetVeskBitmapMgr();
  HBITMAP fallback = m.FindBitmap("Missing", 1);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(SizeOf(fallback).cx, 16);
  EXPECT_EQ(m.GetDefaultBitmap(), fallback);
}

TEST_F(ImageManagers, RefreshPicksUpNewFiles) {
  ASSERT_EQ(Pool().Initialize(), 1);
  CVeskBitmapMgr& m = *Pool().GetVeskBitmapMgr();
  WritePicture(ImageDir() + "/Later.png", 2, 2, 0xFF0000FFu);
  m.LoadBitmapA();  // loaded once already (an empty folder loads nothing, so this one loads)
  EXPECT_TRUE(m.ExistBitmap("later"));
  WritePicture(ImageDir() + "/Later2.png", 2, 2, 0xFF0000FFu);
  m.LoadBitmapA();
  EXPECT_FALSE(m.ExistBitmap("later2"));
  m.RefreshBitmap();
  EXPECT_TRUE(m.ExistBitmap("later2"));
  EXPECT_EQ(m.InsertBitmapDirectory(ImageDir().c_str()), 0);
  EXPECT_EQ(m.InsertBitmapDirectory(PathIn("NoSuchFolder").c_str()), 0);
}

TEST_F(ImageManagers, FirstFolderWinsAndNamesIgnoreCase) {
  VeskTest::WriteFile(PathIn("A/.keep"), "");
  VeskTest::WriteFile(PathIn("B/.keep"), "");
  WritePicture(PathIn("A/Close.png"), 16, 16, 0xFFFF0000u);
  WritePicture(PathIn("B/close.PNG"), 16, 16, 0xFF0000FFu);
  ASSERT_EQ(Pool().Initialize(), 1);
  CKorvixIconMgr& m = *Pool().GetKorvixIconMgr();
  ASSERT_EQ(m.InsertIconDirectory(PathIn("A").c_str(), ""), 1);
  ASSERT_EQ(m.InsertIconDirectory(PathIn("B").c_str(), ""), 1);
  EXPECT_EQ(m.InsertIconDirectory(PathIn("A").c_str(), ""), 0);
  m.LoadIconA();
  ASSERT_GE(m.FindIconIndex("CLOSE"), 0);
  HICON icon = m.FindIcon("CLOSE");
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  CBitmap* colour = CBitmap::FromHandle(info.hbmColor);
  std::vector<uint32_t> px(16 * 16);
  colour->GetBitmapBits(DWORD(px.size() * 4), px.data());
  EXPECT_EQ(px[8 * 16 + 8] & 0x00FFFFFFu, 0x00FF0000u);  // red: the first folder's picture
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  EXPECT_TRUE(m.ExistIcon("Close"));
  EXPECT_FALSE(m.ExistIcon("Open"));
  EXPECT_EQ(m.FindIcon(nullptr), nullptr);
}

TEST_F(ImageManagers, LoadOnceRefreshReloads) {
  WritePicture(ImageDir() + "/One.png", 16, 16, 0xFF123456u);
  ASSERT_EQ(Pool().Initialize(), 1);
  CKorvixIconMgr& m = *Pool().GetKorvixIconMgr();
  m.InsertIconDirectory(ImageDir().c_str(), "");
  m.LoadIconA();
  WritePicture(ImageDir() + "/Two.png", 16, 16, 0xFF123456u);
  m.LoadIconA();
  EXPECT_FALSE(m.ExistIcon("two"));
  m.RefreshIcon();
  EXPECT_TRUE(m.ExistIcon("two"));
  EXPECT_TRUE(m.ExistIcon("one"));
}

TEST_F(ImageManagers, DefaultIconFromTheFolderOrBuiltIn) {
  ASSERT_EQ(Pool().Initialize(), 1);
  CKorvixIconMgr& m = *Pool().GetKorvixIconMgr();
  EXPECT_NE(m.GetDefaultIcon(), nullptr);  // no folder: the built-in icon
  EXPECT_EQ(m.GetDefaultIconIndex(), -1);
  Pool().Finalize();

  WritePicture(ImageDir() + "/unknown.png", 16, 16, 0xFF00FF00u);
  ASSERT_EQ(Pool().Initialize(), 1);
  m.InsertIconDirectory(ImageDir().c_str(), "");
  m.LoadIconA();
  EXPECT_GE(m.GetDefaultIconIndex(), 0);
  EXPECT_NE(m.GetDefaultIcon(), nullptr);
  EXPECT_EQ(m.GetDefaultIconIndex(), m.FindIconIndex("unknown"));
}

TEST_F(ImageManagers, LibraryIconsFallBackToTheDefault) {
  ASSERT_EQ(Pool().Initialize(), 1);
  CVeskIconMgr& m = *Pool().GetVeskIconMgr();
  EXPECT_EQ(m.GetDefaultIconIndex(), -1);
  EXPECT_FALSE(m.ExistIcon("Close"));
  EXPECT_NE(m.GetDefaultIcon(), nullptr);
  const SIZE small = m.GetIconSize(0);
  EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
}

// A module shows the library icon named by its identifier, else the default icon.
TEST_F(ImageManagers, ModuleIconIsTheLibraryIconOfItsIdentifier) {
  VeskTest::WriteFile(PathIn("Icons/.keep"), "");
  WritePicture(PathIn("Icons/2101.png"), 16, 16, 0xFFFF0000u);
  ASSERT_EQ(Pool().Initialize(), 1);
  CVeskIconMgr& icons = *Pool().GetVeskIconMgr();
  ASSERT_EQ(icons.InsertIconDirectory(PathIn("Icons").c_str(), ""), 1);
  icons.LoadIconA();
  CVeskModuleMgr modules;
  ASSERT_TRUE(modules.InsertDummyModuleInfo(2101, "Named", nullptr));
  ASSERT_TRUE(modules.InsertDummyModuleInfo(2102, "Unnamed", nullptr));

  HICON named = modules.FindModuleInfo(2101)->GetIcon();
  ASSERT_NE(named, nullptr);
  EXPECT_NE(named, icons.GetDefaultIcon());
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(named, &info));
  std::vector<uint32_t> px(16 * 16);
  CBitmap::FromHandle(info.hbmColor)->GetBitmapBits(DWORD(px.size() * 4), px.data());
  EXPECT_EQ(px[8 * 16 + 8] & 0x00FFFFFFu, 0x00FF0000u);  // the picture "2101"
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(named);

  HICON fallback = modules.FindModuleInfo(2102)->GetIcon();
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback, icons.GetDefaultIcon());
}

TEST_F(ImageManagers, ToolbarFolderIconsGoToTheToolbarList) {
  VeskTest::WriteFile(PathIn("Icons/Toolbar/.keep"), "");
  WritePicture(PathIn("Icons/Toolbar/Quote.png"), 32, 32, 0xFF0000FFu);
  WritePicture(PathIn("Icons/Plain.png"), 16, 16, 0xFF0000FFu);
  ASSERT_EQ(Pool().Initialize(), 1);
  CVeskIconMgr& m = *Pool().GetVeskIconMgr();
  ASSERT_EQ(m.InsertIconDirectory(PathIn("Icons").c_str(), ""), 1);
  ASSERT_EQ(m.InsertIconDirectory(PathIn("Icons").c_str(), "/Toolbar"), 1);  // joined as text
  m.LoadIconA();
  EXPECT_TRUE(m.GetIsToolBarIconUse("quote"));
  EXPECT_FALSE(m.GetIsToolBarIconUse("plain"));
  EXPECT_TRUE(m.ExistIcon("Quote"));
  EXPECT_TRUE(m.ExistIcon("Plain"));
  CImageList toolbar, normal;
  ASSERT_EQ(m.CopyImageList(toolbar, 1), 1);
  ASSERT_EQ(m.CopyImageList(normal, 0), 1);
  EXPECT_EQ(toolbar.GetImageCount(), 1);
  EXPECT_EQ(normal.GetImageCount(), 1);
}

TEST_F(ImageManagers, IconTypes) {
  ASSERT_EQ(Pool().Initialize(), 1);
  CKorvixIconMgr& m = *Pool().GetKorvixIconMgr();
  const SIZE before = m.GetIconSize(0);
  EXPECT_EQ(m.SetIconType(static_cast<CKorvixIconMgr::EIconType>(3), 0), 0);
  EXPECT_EQ(m.GetIconSize(0).cx, before.cx);
  EXPECT_EQ(m.SetIconType(CKorvixIconMgr::IconTypeLarge, 1), 1);
  EXPECT_EQ(m.GetIconSize(1).cx, GetSystemMetrics(SM_CXICON));
}

TEST_F(ImageManagers, ShippedImagesIncludeTheDefaultPicture) {
  HBITMAP b = Platform::LoadBitmapFile((VeskTest::SourceDir() + "/resources/Images/unknown.png").c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SizeOf(b).cx, 16);
  DeleteObject(b);
}

}  // namespace
