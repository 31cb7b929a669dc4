#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "TestSupport.h"
#include "platform/GdiPlus.h"
#include "platform/Image.h"
#include "platform/Utf.h"

class GdiImage : public VeskTest::TempDirTest {
 protected:
  // An 8 x 6 picture with a distinct colour per pixel.
  static COLORREF ColourAt(int x, int y) { return RGB(x * 30, y * 40, 200 - x * 10 - y * 5); }
  static void Paint(CImage& image) {
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) image.SetPixel(x, y, ColourAt(x, y));
  }
};

TEST_F(GdiImage, PngAndBmpRoundTripExactly) {
  for (const char* name : {"pic.png", "pic.bmp"}) {
    CImage image;
    ASSERT_TRUE(image.Create(8, 6, 24));
    Paint(image);
    const std::string path = PathIn(name);
    ASSERT_EQ(image.Save(path.c_str()), S_OK) << name;
    CImage back;
    ASSERT_EQ(back.Load(path.c_str()), S_OK) << name;
    ASSERT_EQ(back.GetWidth(), 8);
    ASSERT_EQ(back.GetHeight(), 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(back.GetPixel(x, y), ColourAt(x, y)) << name << " " << x << "," << y;
  }
  // the files are what their names say: checked with Python's own parsing of the headers
  std::string out;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c",
                               "import struct,sys\n"
                               "p=open(sys.argv[1],'rb').read(); b=open(sys.argv[2],'rb').read()\n"
                               "assert p[:8]==b'\\x89PNG\\r\\n\\x1a\\n'\n"
                               "print(struct.unpack('>II',p[16:24]), b[:2], struct.unpack('<ii',b[18:26]))",
                               PathIn("pic.png"), PathIn("pic.bmp")},
                              &out),
            0);
  EXPECT_EQ(out, "(8, 6) b'BM' (8, 6)\n");
}

// A file loaded again unchanged comes from its earlier decode; a rewrite, or another file put in
// its place with the same time, is decoded anew.
TEST_F(GdiImage, LoadingAgainDecodesOnlyAChangedFile) {
  namespace fs = std::filesystem;
  const std::string path = PathIn("face.png");
  const auto save = [&](const std::string& where, COLORREF colour) {
    CImage image;
    ASSERT_TRUE(image.Create(4, 3, 24));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) image.SetPixel(x, y, colour);
    ASSERT_EQ(image.Save(where.c_str()), S_OK);
  };
  const auto age = [&](const std::string& where, int seconds) {
    fs::last_write_time(where, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  // The loaded colour, and whether the load was answered from an earlier decode.
  const auto load = [&](bool* reused) {
    const uint64_t hits = Platform::DecodedPictureHits();
    CImage image;
    EXPECT_EQ(image.Load(path.c_str()), S_OK);
    *reused = Platform::DecodedPictureHits() == hits + 1;
    return image.IsNull() ? CLR_INVALID : image.GetPixel(1, 1);
  };
  bool reused = false;
  save(path, RGB(200, 0, 0));
  age(path, 60);
  EXPECT_EQ(load(&reused), RGB(200, 0, 0));
  EXPECT_FALSE(reused);
  EXPECT_EQ(load(&reused), RGB(200, 0, 0));
  EXPECT_TRUE(reused);

  save(path, RGB(0, 0, 200));
  EXPECT_EQ(load(&reused), RGB(0, 0, 200));
  EXPECT_FALSE(reused);
  // Written less than two seconds ago: not kept.
  EXPECT_EQ(load(&reused), RGB(0, 0, 200));
  EXPECT_FALSE(reused);

  age(path, 50);
  EXPECT_EQ(load(&reused), RGB(0, 0, 200));
  EXPECT_EQ(load(&reused), RGB(0, 0, 200));
  EXPECT_TRUE(reused);
  const std::string other = PathIn("other.png");
  save(other, RGB(0, 200, 0));
  fs::last_write_time(other, fs::last_write_time(path));
  fs::rename(other, path);
  EXPECT_EQ(load(&reused), RGB(0, 200, 0));
  EXPECT_FALSE(reused);
}

// The picture managers each walk the installation's whole folder at start, one after the other:
// every picture the second walk loads comes from the first walk's decode, a folder of as many
// pictures as the installation ships and more being no longer than what is kept.
TEST_F(GdiImage, AFolderLoadedAgainInTurnDecodesNoPictureTwice) {
  namespace fs = std::filesystem;
  size_t shipped = 0;
  for (const auto& entry : fs::directory_iterator(VeskTest::SourceDir() + "/resources/Images")) shipped += entry.is_regular_file();
  ASSERT_GT(shipped, 0u);
  const size_t count = shipped * 2;
  std::vector<std::string> paths;
  for (size_t i = 0; i < count; ++i) {
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    image.SetPixel(0, 0, RGB(i % 251, i / 251, 7));
    paths.push_back(PathIn("p" + std::to_string(i) + ".png"));
    ASSERT_EQ(image.Save(paths.back().c_str()), S_OK);
    fs::last_write_time(paths.back(), fs::file_time_type::clock::now() - std::chrono::seconds(60));
  }
  for (const std::string& path : paths) {
    HBITMAP bitmap = Platform::LoadBitmapFile(path.c_str());
    ASSERT_NE(bitmap, nullptr) << path;
    DeleteObject(bitmap);
  }
  const uint64_t hits = Platform::DecodedPictureHits();
  for (size_t i = 0; i < count; ++i) {
    CImage image;
    ASSERT_EQ(image.Load(paths[i].c_str()), S_OK) << paths[i];
    ASSERT_EQ(image.GetPixel(0, 0), RGB(i % 251, i / 251, 7)) << paths[i];
  }
  EXPECT_EQ(Platform::DecodedPictureHits() - hits, count);
}

TEST_F(GdiImage, JpegKeepsSizeAndApproximateColours) {
  CImage image;
  ASSERT_TRUE(image.Create(16, 16, 24));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.SetPixel(x, y, RGB(200, 40, 40));
  const std::string path = PathIn("snap.jpg");
  ASSERT_EQ(image.Save(path.c_str(), Gdiplus::ImageFormatJPEG), S_OK);
  std::string head = VeskTest::ReadFile(path).substr(0, 3);
  EXPECT_EQ(head, std::string("\xFF\xD8\xFF"));
  CImage back;
  ASSERT_EQ(back.Load(path.c_str()), S_OK);
  EXPECT_EQ(back.GetWidth(), 16);
  const COLORREF c = back.GetPixel(8, 8);
  EXPECT_NEAR(GetRValue(c), 200, 8);
  EXPECT_NEAR(GetGValue(c), 40, 8);
  EXPECT_EQ(back.Load(PathIn("missing.png").c_str()), E_FAIL);
}

TEST_F(GdiImage, GdiplusSavesWithTheEncoderAndLoadsBack) {
  Gdiplus::Bitmap bitmap(5, 3, PixelFormat32bppARGB);
  bitmap.SetPixel(4, 2, Gdiplus::Color(255, 1, 2, 3));
  bitmap.SetPixel(0, 0, Gdiplus::Color(0, 0, 0, 0));
  const std::u16string path = Platform::Utf8ToUtf16(PathIn("gp.png"));
  ASSERT_EQ(bitmap.Save(path.c_str(), &Gdiplus::ImageFormatPNG), Gdiplus::Ok);
  Gdiplus::Bitmap back(path.c_str());
  ASSERT_EQ(back.GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(back.GetWidth(), 5u);
  Gdiplus::Color c;
  back.GetPixel(4, 2, &c);
  EXPECT_EQ(c.GetValue(), 0xFF010203u);
  back.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetA(), 0);
  Gdiplus::Image missing(Platform::Utf8ToUtf16(PathIn("none.png")).c_str());
  EXPECT_EQ(missing.GetLastStatus(), Gdiplus::FileNotFound);
}

// A loaded picture's format is what its bytes are, whatever its name says, decoded anew or taken
// from an earlier decode.
TEST_F(GdiImage, ALoadedPictureKnowsItsFormatFromItsBytes) {
  namespace fs = std::filesystem;
  struct Row {
    const char* name;
    const GUID* saved;
    const GUID* expected;
  };
  const Row rows[] = {{"a.png", &Gdiplus::ImageFormatPNG, &Gdiplus::ImageFormatPNG},
                      {"b.bmp", &Gdiplus::ImageFormatBMP, &Gdiplus::ImageFormatBMP},
                      {"c.jpg", &Gdiplus::ImageFormatJPEG, &Gdiplus::ImageFormatJPEG},
                      {"d.bmp", &Gdiplus::ImageFormatPNG, &Gdiplus::ImageFormatPNG}};
  for (const Row& row : rows) {
    Gdiplus::Bitmap bitmap(3, 2, PixelFormat32bppARGB);
    bitmap.SetPixel(1, 1, Gdiplus::Color(255, 10, 20, 30));
    const std::string path = PathIn(row.name);
    ASSERT_EQ(bitmap.Save(Platform::Utf8ToUtf16(path).c_str(), row.saved), Gdiplus::Ok) << row.name;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(60));
    for (int load = 0; load < 2; ++load) {
      Gdiplus::Image image(Platform::Utf8ToUtf16(path).c_str());
      ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok) << row.name;
      EXPECT_EQ(image.GetWidth(), 3u) << row.name;
      GUID format{};
      ASSERT_EQ(image.GetRawFormat(&format), Gdiplus::Ok);
      EXPECT_EQ(std::memcmp(&format, row.expected, sizeof format), 0) << row.name << " load " << load;
    }
  }
}

TEST_F(GdiImage, IconsAndImageLists) {
  // a 4 x 4 icon file made from a PNG picture is loaded, listed and drawn with its transparency
  Gdiplus::Bitmap picture(4, 4, PixelFormat32bppARGB);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, x < 2 ? Gdiplus::Color(255, 0, 0, 255) : Gdiplus::Color(0, 0, 0, 0));
  const std::string path = PathIn("Close.png");
  ASSERT_EQ(picture.Save(Platform::Utf8ToUtf16(path).c_str(), &Gdiplus::ImageFormatPNG), Gdiplus::Ok);
  HICON icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  CImageList list;
  ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 64, 64));
  EXPECT_EQ(list.Add(icon), 0);
  EXPECT_EQ(list.GetImageCount(), 1);
  auto surface = Platform::CreateWindowSurface(20, 20);
  HDC dc = Platform::CreateSurfaceDC(surface, nullptr, POINT{0, 0}, RECT{0, 0, 20, 20});
  CDC* wrapper = CDC::FromHandle(dc);
  ASSERT_TRUE(list.Draw(wrapper, 0, POINT{5, 5}, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 8, 5), RGB(255, 255, 255));  // transparent half
  HICON copy = list.ExtractIcon(0);
  ASSERT_NE(copy, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(copy, &info));
  BITMAP bm{};
  GetObjectA(info.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_TRUE(DestroyIcon(copy));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_NE(LoadIconA(nullptr, IDI_WARNING), nullptr);
  Platform::DeleteTemporaryGdiWrappers();
  Platform::DeleteSurfaceDC(dc);
}

TEST_F(GdiImage, WindowSurfaceSavesAsPng) {
  auto surface = Platform::CreateWindowSurface(30, 10);
  HDC dc = Platform::CreateSurfaceDC(surface, nullptr, POINT{0, 0}, RECT{0, 0, 30, 10});
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  RECT r{0, 0, 5, 5};
  FillRect(dc, &r, brush);
  const std::string path = PathIn("window.png");
  RECT area{0, 0, 10, 10};
  ASSERT_TRUE(Platform::SaveSurfacePng(*surface, path.c_str(), &area));
  CImage back;
  ASSERT_EQ(back.Load(path.c_str()), S_OK);
  EXPECT_EQ(back.GetWidth(), 10);
  EXPECT_EQ(back.GetPixel(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(back.GetPixel(9, 9), RGB(255, 255, 255));
  DeleteObject(brush);
  Platform::DeleteSurfaceDC(dc);
}
