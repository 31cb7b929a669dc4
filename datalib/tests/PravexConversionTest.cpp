#include <gtest/gtest.h>

#include "FavouritesListsSupport.h"

namespace {

// The older product's files: lists of (market id, system number) entries under a declared count,
// and a parameter file naming the groups in hexadecimal Big5.
class PravexConversionTest : public FavouritesListsFixture {
 protected:
  void SetUp() override {
    FavouritesListsFixture::SetUp();
    for (int i = 0; i < 260; ++i) {
      const std::string taiwan = "T" + std::to_string(1000 + i), hongKong = std::to_string(i + 1) + ".HK";
      serverKeys[32u << 16 | i] = Add(eMarketTSE, taiwan.c_str())->GetCommodityID();
      serverKeys[50u << 16 | i] = Add(eMarketHKS, hongKong.c_str())->GetCommodityID();
    }
  }
  // count entries of the market, numbered from `first`; `declared` as the header says.
  void WriteList(const std::string& folder, const std::string& file, int declared, int count, uint16_t market,
                 int first = 0) {
    std::string bytes(1022, '\0');
    bytes += static_cast<char>(declared & 0xFF);
    bytes += static_cast<char>(declared >> 8);
    for (int i = 0; i < count; ++i) {
      const uint16_t number = static_cast<uint16_t>(first + i);
      bytes += {static_cast<char>(market & 0xFF), static_cast<char>(market >> 8), static_cast<char>(number & 0xFF),
                static_cast<char>(number >> 8)};
    }
    VeskTest::WriteFile(Tpl(folder + "/" + file), bytes);
  }
  void WriteParam(const std::map<int, std::string>& names) {
    std::string text = "[Global]\r\n";
    for (const auto& [index, name] : names) {
      std::string hex;
      char digits[3];
      for (unsigned char c : Platform::Utf8ToBig5(name)) {
        snprintf(digits, sizeof digits, "%02X", c);
        hex += digits;
      }
      text += "SEL_DEFINE_NAME_" + std::to_string(index) + "=" + hex + "\r\n";
    }
    VeskTest::WriteFile(Tpl("Param.ini"), text);
  }
  std::string Joined(CVeskSelfSelectRepository& lists, const char* group) {
    std::string out;
    for (const std::string& s : Symbols(lists, group)) out += (out.empty() ? "" : ",") + s;
    return out;
  }
};

TEST_F(PravexConversionTest, WithoutTheParameterFileNothingHappens) {
  WriteList("SELSTOCK", "001", 2, 2, 32);
  auto lists = Started();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(std::filesystem::exists(Tpl("SELSTOCK/001")));
  EXPECT_EQ(Groups(*lists).front(), "自選 1");
}

TEST_F(PravexConversionTest, HongKongEntriesFillWhatTheTaiwanListLeaves) {
  WriteParam({{0, "科技"}, {1, "金融"}, {2, "傳產"}});  // no name for the fourth group
  WriteList("SELSTOCK", "001", 150, 150, 32);
  WriteList("SELHKS", "001", 80, 80, 50);
  WriteList("SELSTOCK", "SELSTOCK.002", 2, 2, 32, 200);
  WriteList("SELHKS", "SELSTOCK.010", 1, 1, 50, 7);
  auto lists = Started();
  const std::vector<std::string> groups = Groups(*lists);
  ASSERT_EQ(groups.size(), 12u);
  EXPECT_EQ(groups[0], "科技");
  EXPECT_EQ(groups[3], "自選 4");
  const std::vector<std::string> first = Symbols(*lists, "科技");
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(first[149], "T1149");
  EXPECT_EQ(first[150], "1.HK");
  EXPECT_EQ(first[199], "50.HK");
  EXPECT_EQ(Joined(*lists, "傳產"), "T1200,T1201");
  EXPECT_EQ(Joined(*lists, groups[10].c_str()), "8.HK");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "※ 匯入自選股設定( PRAVEX )\n[ 港股自選股      ] 已超過加完台股之剩餘空間 ( 80 > 50 )\n");
  EXPECT_FALSE(std::filesystem::exists(Tpl("Param.ini")));
  EXPECT_FALSE(std::filesystem::exists(Tpl("SELSTOCK")));
  EXPECT_FALSE(std::filesystem::exists(Tpl("SELHKS")));
}

TEST_F(PravexConversionTest, AFullTaiwanListLeavesNoRoomForHongKong) {
  WriteParam({});
  WriteList("SELSTOCK", "SELSTOCK.001", 250, 250, 32);
  WriteList("SELHKS", "SELSTOCK.001", 3, 3, 50);
  auto lists = Started();
  EXPECT_EQ(Symbols(*lists, "自選 2").size(), 200u);
  EXPECT_EQ(Symbols(*lists, "自選 2").back(), "T1199");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "※ 匯入自選股設定( PRAVEX )\n[ 台股自選股01 ] 已超過自選股上限 ( 250 > 200 )\n"
            "[ 港股自選股01 ] 已超過加完台股之剩餘空間 ( 3 > 0 )\n");
}

TEST_F(PravexConversionTest, WithoutWarningsTheBoxNamesTheMarketsTakenOver) {
  WriteParam({});
  WriteList("SELSTOCK", "001", 2, 2, 32);
  WriteList("SELSTOCK", "SELSTOCK.003", 1, 1, 32, 9);
  auto lists = Started();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "※ 匯入自選股設定( PRAVEX )\n           [台股]轉入成功!!");
  EXPECT_EQ(Joined(*lists, "自選 1"), "T1000,T1001");
  EXPECT_EQ(Joined(*lists, "自選 4"), "T1009");
  EXPECT_EQ(lists->GetLoadOutcome(), 0);
}

// An existing favourites file keeps its groups: the old lists go into groups that hold nothing,
// and what finds none is reported.
TEST_F(PravexConversionTest, ExistingFavouritesAreFilledNotReplaced) {
  std::map<int, std::string> values;
  for (int i = 1; i <= 10; ++i) values[i] = "2330";
  VeskTest::WriteFile(FavoritePath(), FavoriteText(values));
  WriteParam({{0, "舊一"}});
  WriteList("SELSTOCK", "001", 1, 1, 32, 0);
  WriteList("SELSTOCK", "SELSTOCK.001", 1, 1, 32, 1);
  WriteList("SELSTOCK", "SELSTOCK.002", 1, 1, 32, 2);
  auto lists = Started();
  const std::vector<std::string> groups = Groups(*lists);
  ASSERT_EQ(groups.size(), 12u);
  EXPECT_EQ(groups[0], "G1");
  EXPECT_EQ(Joined(*lists, "G1"), "2330");
  EXPECT_EQ(groups[10], "舊一");
  EXPECT_EQ(Joined(*lists, "舊一"), "T1000");
  EXPECT_EQ(Joined(*lists, groups[11].c_str()), "T1001");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("[ 自選股02 ] 沒有空的自選群組可轉入"), std::string::npos);
}

// A parameter file that cannot be deleted asks the user to delete it, once: the lists are not
// taken over again at the next start.
TEST_F(PravexConversionTest, AParameterFileThatStaysIsNotConvertedAgain) {
  WriteParam({});
  WriteList("SELSTOCK", "001", 1, 1, 32);
  {
    auto lists = Make();
    lists->paramDeletable = false;
    ASSERT_EQ(lists->Start(), 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("請手動刪除檔案 : \n", 0), 0u);
    EXPECT_EQ(lists->AppendCommodity("自選 1", ids["TXF"]), 1);
  }
  WriteList("SELSTOCK", "001", 1, 1, 32, 5);  // the lists would convert differently now
  auto again = Make();
  again->paramDeletable = false;
  ASSERT_EQ(again->Start(), 1);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Joined(*again, "自選 1"), "T1000,TXF");
}

}  // namespace
