// The DDE column list: reading "DDE.ini", finding columns by caption, composing link rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppendTestFolders.h"
#include "VeskDdeBox.h"

namespace {

class DdeBox : public AppendFolderTest {
 protected:
  void TearDown() override {
    VeskDdeBox::SetDDEFunOrders({});
    AppendFolderTest::TearDown();
  }
  static std::vector<std::string> SplitTabs(const CString& row) {
    std::vector<std::string> parts;
    std::string s = row.GetString(), cur;
    for (char c : s) {
      if (c == '\t') {
        parts.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    parts.push_back(cur);
    return parts;
  }
};

TEST_F(DdeBox, WithoutFileTheRowHoldsAll32FormulasInTableOrder) {
  VeskDdeBox::InitialDDEColumnOrders();
  const CString row = VeskDdeBox::GetNeededDDEFunByOrder("2330");
  const auto parts = SplitTabs(row);
  ASSERT_EQ(parts.size(), 32u);
  EXPECT_EQ(parts[0], "=KORVIX|Quote!'2330 StockName'");
  EXPECT_EQ(parts[1], "=KORVIX|Quote!'2330 BuyPrice'");
  EXPECT_EQ(parts[31], "=KORVIX|Quote!'2330 TradeTime'");
  EXPECT_NE(row.GetString()[row.GetLength() - 1], '\t');
}

struct DdeIniCase {
  const char* name;
  const char* ini;
  std::vector<int32_t> order;
};

class DdeBoxIni : public DdeBox, public ::testing::WithParamInterface<DdeIniCase> {};

TEST_P(DdeBoxIni, FileGivesTheColumnOrder) {
  VeskTest::WriteFile(PrivateFile("DDE.ini"), GetParam().ini);
  VeskDdeBox::SetDDEFunOrders({5});
  VeskDdeBox::InitialDDEColumnOrders();
  EXPECT_EQ(VeskDdeBox::GetDDEFunOrders(), GetParam().order);
}

std::vector<int32_t> AllColumns() {
  std::vector<int32_t> all;
  for (int32_t i = 0; i < 32; ++i) all.push_back(i);
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DdeBoxIni,
    ::testing::Values(DdeIniCase{"TwoKeys", "[DDEItem]\n01=成交價\n02=商品名稱\n", {3, 0}},
                      DdeIniCase{"PrefixAndUnknown", "[DDEItem]\n01=成交\n02=XYZ\n03=均\n", {3, 14}},
                      DdeIniCase{"EmptyValueIsColumn0", "[DDEItem]\n01=\n02=代號\n", {0, 29}},
                      DdeIniCase{"KeysInFileOrder", "[DDEItem]\n02=振幅\n01=未平倉量\n", {15, 28}},
                      DdeIniCase{"AllSkipped", "[DDEItem]\n01=XYZ\n", {}},
                      DdeIniCase{"NoKeys", "[DDEItem]\n[Stock]\nStock=2330,2317\n", AllColumns()},
                      DdeIniCase{"NoSection", "[Stock]\nStock=2330\n", AllColumns()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DdeBox, TwoColumnRow) {
  VeskDdeBox::SetDDEFunOrders({3, 0});
  EXPECT_STREQ(VeskDdeBox::GetNeededDDEFunByOrder("S").GetString(),
               "=KORVIX|Quote!'S TradePrice'\t=KORVIX|Quote!'S StockName'");
  VeskDdeBox::SetDDEFunOrders({});
  EXPECT_STREQ(VeskDdeBox::GetNeededDDEFunByOrder("S").GetString(), "");
}

TEST_F(DdeBox, StrayIndexGivesNoFormulaAndNoTrailingTab) {
  VeskDdeBox::SetDDEFunOrders({3, 40, -1});
  EXPECT_STREQ(VeskDdeBox::GetNeededDDEFunByOrder("S").GetString(), "=KORVIX|Quote!'S TradePrice'");
}

TEST_F(DdeBox, FixedNamesReplaceTheList) {
  CStringArray names;
  names.Add("old");
  VeskDdeBox::GetFixedDDEItemName(names);
  ASSERT_EQ(names.GetSize(), 32);
  EXPECT_STREQ(names[0].GetString(), "商品名稱");
  EXPECT_STREQ(names[31].GetString(), "成交時間");
}

TEST_F(DdeBox, FindByCaptionPrefix) {
  struct {
    const char* text;
    int32_t index;
  } cases[] = {{"成交", 3}, {"成交量", 4}, {"", 0}, {"XYZ", -1}, {"成交時間", 31}, {"商品名稱X", -1}};
  for (const auto& c : cases) EXPECT_EQ(VeskDdeBox::FindDDEColumnIndexByName(c.text), c.index) << c.text;
  EXPECT_EQ(VeskDdeBox::FindDDEColumnIndexByName(nullptr), -1);
}

}  // namespace
