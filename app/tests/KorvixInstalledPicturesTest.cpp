// Every picture the program's code loads from the installation's image folder is installed: the
// names are read from the sources (picture_names.py beside this test) and looked up in the
// resources the build installs next to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace {

TEST(KorvixInstalledPictures, EveryPictureTheCodeLoadsIsInstalled) {
  std::string listed;
  ASSERT_EQ(VeskTest::RunTool({"python3", VeskTest::SourceDir() + "/app/tests/picture_names.py", VeskTest::SourceDir()},
                              &listed),
            0)
      << "a rule of the name list found nothing in its file";
  std::vector<std::string> names;
  std::istringstream lines(listed);
  for (std::string name; std::getline(lines, name);)
    if (!name.empty()) names.push_back(name);
  // The tables of the layout dialog, the window's buttons and the account pages are among them.
  for (const char* expected : {"LayoutKorvix1.png", "LayoutVesk9Click.png", "TAObjectSetting.png",
                               "KLineChangeInt.png", "NewsSetting.png", "Kb01_01.bmp", "Kb02_04.bmp"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  const std::filesystem::path images = std::filesystem::path(Platform::ResourcesDir()) / "Images";
  ASSERT_TRUE(std::filesystem::is_directory(images)) << images;
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::is_regular_file(images / name)) << name << " is not installed";
}

}  // namespace
