// The user's sector groups file as the sector bars and the sector chart grid read it, the bars'
// writing, and the bars' values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SectorSettingFile.h"

namespace {

class SectorSettingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sectorsettingXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    path = (folder + "/Template/SectorSetting.ini").c_str();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& text) {
    std::filesystem::create_directories(folder + "/Template");
    std::ofstream(std::string(path.GetString()), std::ios::binary) << text;
  }
  std::string folder;
  CString path;
};

std::vector<std::string> SectorSettingSymbols(const std::vector<CString>& symbols) {
  std::vector<std::string> out;
  for (const CString& s : symbols) out.emplace_back(s.GetString());
  return out;
}

TEST_F(SectorSettingFileTest, BarsSplitAtEveryCommaAndLoadOnlyTheDefaultGroups) {
  SectorSetting::GroupMap groups;
  SectorSetting::InsertSector(groups, "g", "a,,b");
  SectorSetting::InsertSector(groups, "h", ",a,");
  SectorSetting::InsertSector(groups, "e", "");
  SectorSetting::InsertSector(groups, "g", "x");
  EXPECT_EQ(SectorSettingSymbols(groups["g"]), (std::vector<std::string>{"a", "", "b"})) << "a known name keeps its list";
  EXPECT_EQ(SectorSettingSymbols(groups["h"]), (std::vector<std::string>{"", "a"}));
  EXPECT_TRUE(groups["e"].empty());

  SectorSetting::GroupMap listed{{"old", {"^IDX11"}}}, otc;
  CString listedName = "old", otcName = "old";
  EXPECT_EQ(SectorSetting::LoadBarGroups(path, listed, otc, listedName, otcName), 0);
  EXPECT_EQ(listed.size(), 1u) << "a missing file leaves the groups";
  EXPECT_EQ(listedName, "old");

  Write("[TSE]\n電子=^IDX12,^IDX13\n金融=^IDX17\n[OTC]\n[Default]\nTSE=電子\n");
  ASSERT_EQ(SectorSetting::LoadBarGroups(path, listed, otc, listedName, otcName), 1);
  EXPECT_EQ(listedName, "電子");
  EXPECT_EQ(otcName, "群組1") << "no [Default] name";
  ASSERT_EQ(listed.size(), 1u) << "only the default group";
  EXPECT_EQ(SectorSettingSymbols(listed["電子"]), (std::vector<std::string>{"^IDX12", "^IDX13"}));
  ASSERT_EQ(otc.count("群組1"), 1u);
  EXPECT_TRUE(otc["群組1"].empty()) << "a named group absent from its section is empty";
}

TEST_F(SectorSettingFileTest, BarsWriteBothMarketsAndTheDefaultsIntoNewFolders) {
  const SectorSetting::GroupMap listed{{"電子", {"^IDX12", "", "^IDX13"}}, {"空", {}}};
  const SectorSetting::GroupMap otc{{"櫃", {"^OTCI42"}}};
  ASSERT_TRUE(SectorSetting::SaveBarGroups(path, listed, otc, "電子", "櫃"));
  SectorSetting::GroupMap readListed, readOtc;
  CString listedName, otcName;
  ASSERT_EQ(SectorSetting::LoadBarGroups(path, readListed, readOtc, listedName, otcName), 1);
  EXPECT_EQ(listedName, "電子");
  EXPECT_EQ(otcName, "櫃");
  EXPECT_EQ(SectorSettingSymbols(readListed["電子"]), (std::vector<std::string>{"^IDX12", "", "^IDX13"}));
  EXPECT_EQ(SectorSettingSymbols(readOtc["櫃"]), std::vector<std::string>{"^OTCI42"});
}

TEST_F(SectorSettingFileTest, GridTrimsSkipsTheMarketIndexAndStopsAtAnEmptyToken) {
  std::vector<CString> listed, otc;
  CString listedName, otcName;
  EXPECT_EQ(SectorSetting::LoadGridLists(path, listed, otc, listedName, otcName), 0);
  EXPECT_EQ(listedName, "群組1");
  Write("[TSE]\nA=^TSEWEI, ^IDX12,, ^IDX13\n[OTC]\nB=^OTCI42,   ,^OTCI43\n[Default]\nTSE=A\nOTC=B\n");
  ASSERT_EQ(SectorSetting::LoadGridLists(path, listed, otc, listedName, otcName), 1);
  EXPECT_EQ(SectorSettingSymbols(listed), (std::vector<std::string>{"^IDX12", "^IDX13"}));
  EXPECT_EQ(SectorSettingSymbols(otc), std::vector<std::string>{"^OTCI42"}) << "a token of blanks ends the list";
  Write("[TSE]\nA=^IDX12\n");
  ASSERT_EQ(SectorSetting::LoadGridLists(path, listed, otc, listedName, otcName), 1);
  EXPECT_EQ(listedName, "") << "a missing [Default] key names no group";
  EXPECT_TRUE(listed.empty());
}

TEST(SectorBarValues, ShareMaximumChangeSignAndShares) {
  const struct {
    long largest, maximum;
  } cases[] = {{0, 2000}, {1999, 2000}, {2000, 2000}, {4000, 4000}, {4001, 6000}, {9999, 10000}, {12000, 10000}};
  for (const auto& c : cases) EXPECT_EQ(SectorSetting::ShareChartMaximum(c.largest), c.maximum) << c.largest;
  EXPECT_EQ(SectorSetting::SignedChange(250, 4), -250);
  EXPECT_EQ(SectorSetting::SignedChange(250, 5), -250);
  EXPECT_EQ(SectorSetting::SignedChange(250, 2), 250);
  EXPECT_EQ(SectorSetting::MarketShare(123, 0), 0);
  EXPECT_EQ(SectorSetting::MarketShare(1, 3), 3333);
  EXPECT_EQ(SectorSetting::MarketShare(int64_t{3000000000}, int64_t{6000000000}), 5000) << "64-bit figures";
  EXPECT_EQ(SectorSetting::BuiltInBarGroup(1).size(), 22u);
  EXPECT_EQ(SectorSetting::BuiltInBarGroup(2).size(), 20u);
  EXPECT_STREQ(SectorSetting::BuiltInBarGroup(2).front(), "^OTCWEI");
  EXPECT_EQ(SectorSetting::BuiltInGridList(1).size(), 36u);
  EXPECT_EQ(SectorSetting::BuiltInGridList(2).size(), 24u);
}

}  // namespace
