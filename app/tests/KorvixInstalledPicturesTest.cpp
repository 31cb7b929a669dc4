// Every picture the program's code loads from the installation's image folder is installed: the
// names are read from the sources (picture_names.py beside this test) and looked up in the
// resources the build installs next to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

namespace {

TEST(KorvixInstalledPictures, EveryPictureTheCodeLoadsIsInstalled) {
  std::string listed;
  ASSERT_EQ(VeskTest::RunTool({"python3", VeskTest::SourceDir() + "/app/tests/picture_names.py", VeskTest::SourceDir()},
                              &listed),
            0)
      << "a rule of the name list found nothing in its file, or a table of picture names has no rule";
  std::vector<std::string> names;
  std::istringstream lines(listed);
  for (std::string name; std::getline(lines, name);)
    if (!name.empty()) names.push_back(name);
  // The tables of the layout dialog, the window's buttons, the account pages and the futures
  // panels' switch buttons are among them.
  for (const char* expected : {"LayoutKorvix1.png", "LayoutVesk9Click.png", "TAObjectSetting.png",
                               "KLineChangeInt.png", "NewsSetting.png", "Kb01_01.bmp", "Kb02_04.bmp",
                               "Future_TFS.png", "Future_SelfClick.png"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  const std::filesystem::path images = std::filesystem::path(Platform::ResourcesDir()) / "Images";
  ASSERT_TRUE(std::filesystem::is_directory(images)) << images;
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::is_regular_file(images / name)) << name << " is not installed";
}

// The title bars' captioned buttons as installed: each frame carries its caption (the many
// anti-aliased shades of the lettering, where a flat face has one or two colours) and the
// pressed frame differs from the normal one.
TEST(KorvixInstalledPictures, TheTitleBarsCaptionedButtonsAreDrawnNotFlat) {
  const struct {
    const char* normal;
    const char* pressed;
  } buttons[] = {
      {"Market1_1.png", "Market1_2.png"},      {"Market2_1.png", "Market2_2.png"},
      {"Market3_1.png", "Market3_2.png"},      {"Market4_1.png", "Market4_2.png"},
      {"BigChart_1.png", "BigChart_2.png"},    {"SmallChart_1.png", "SmallChart_2.png"},
      {"Bid_1.png", "Bid_2.png"},              {"Ask_1.png", "Ask_2.png"},
      {"Standard.png", "Standard_Click.png"}, {"Trend.png", "Trend_Click.png"},
      {"SumTick_1.png", "SumTick_2.png"},      {"1MinTick_1.png", "1MinTick_2.png"},
      {"Future_TFS.png", "Future_TFSClick.png"}, {"Future_Stock.png", "Future_StockClick.png"},
      {"Future_Index.png", "Future_IndexClick.png"}, {"Future_Self.png", "Future_SelfClick.png"},
  };
  const std::filesystem::path images = std::filesystem::path(Platform::ResourcesDir()) / "Images";
  const auto colours = [&](const char* name) {
    std::set<COLORREF> seen;
    CImage picture;
    if (picture.Load((images / name).string().c_str()) != S_OK) return seen;
    for (int y = 0; y < picture.GetHeight(); ++y)
      for (int x = 0; x < picture.GetWidth(); ++x) seen.insert(picture.GetPixel(x, y));
    return seen;
  };
  for (const auto& button : buttons) {
    const std::set<COLORREF> normalColours = colours(button.normal);
    const std::set<COLORREF> pressedColours = colours(button.pressed);
    EXPECT_GE(normalColours.size(), 8u) << button.normal << " is a flat face";
    EXPECT_GE(pressedColours.size(), 8u) << button.pressed << " is a flat face";
    EXPECT_NE(normalColours, pressedColours) << button.normal << " and " << button.pressed << " look alike";
  }
}

}  // namespace
