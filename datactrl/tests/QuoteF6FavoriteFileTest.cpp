// The futures favourites file of the user's private configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "TestSupport.h"
#include "KorvixF6FavoriteFile.h"
#include "platform/FileSystem.h"

namespace {

class F6FavoriteFileTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::MakeScratchConfig(root, "f6file"));
    for (const char* symbol : {"TXF1", "MXF1", "TEF1"}) ids.push_back(session.Add(eMarketFUT, symbol)->GetCommodityID());
    CString path;
    VeskConfig::GetPrivateTemplateFilePath(path, "MSimpleSelfSel\\F6Favorite.ini");
    file = Platform::ResolvePath(path.GetString());
  }
  void TearDown() override {
    DataCtrlTest::RemoveScratchConfig(root);
    Fixture::TearDown();
  }
  std::string Text() const { return VeskTest::ReadFile(file); }
  void Write(const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::filesystem::path root;
  std::string file;
  std::vector<UINT> ids;
};

TEST_F(F6FavoriteFileTest, AMissingFolderIsMadeAndTheFileHoldsTheListOnly) {
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(file).parent_path()));
  ASSERT_TRUE(KorvixF6FavoriteFile::Save({ids[2], 0x7FFF000A, ids[0]}));
  EXPECT_EQ(Text(), "[Self]\r\nSymbol=TEF1,TXF1\r\n") << "an unknown identifier is left out";
  std::vector<UINT> loaded;
  ASSERT_TRUE(KorvixF6FavoriteFile::Load(loaded));
  EXPECT_EQ(loaded, (std::vector<UINT>{ids[2], ids[0]}));
}

TEST_F(F6FavoriteFileTest, OtherSectionsSurviveAndUnknownSymbolsAreSkipped) {
  Write("[Other]\r\nKey=1\r\n[Self]\r\nSymbol=MXF1,NOPE,,TXF1\r\n");
  std::vector<UINT> loaded{42};
  ASSERT_TRUE(KorvixF6FavoriteFile::Load(loaded));
  EXPECT_EQ(loaded, (std::vector<UINT>{ids[1], ids[0]}));
  ASSERT_TRUE(KorvixF6FavoriteFile::Save({ids[0]}));
  const std::string text = Text();
  EXPECT_NE(text.find("[Other]\r\nKey=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Self]\r\nSymbol=TXF1\r\n"), std::string::npos);
}

TEST_F(F6FavoriteFileTest, AMissingFileOrKeyLeavesThePanelsList) {
  std::vector<UINT> loaded{42};
  EXPECT_FALSE(KorvixF6FavoriteFile::Load(loaded));
  Write("[Self]\r\nOther=1\r\n");
  EXPECT_FALSE(KorvixF6FavoriteFile::Load(loaded));
  EXPECT_EQ(loaded, std::vector<UINT>{42});
  Write("[Self]\r\nSymbol=\r\n");
  EXPECT_TRUE(KorvixF6FavoriteFile::Load(loaded));
  EXPECT_TRUE(loaded.empty()) << "an empty value is an empty list";
}

}  // namespace
