// Field identifiers, keys and saving strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeskFieldsClass.h"

namespace {

using F = CVeskFieldsClass;
using Types = std::vector<F::enumFieldType>;

TEST(FieldIdentifiers, MakeAndSplit) {
  EXPECT_EQ(F::MakeFieldType(VeskDataGroup::EDataGroupType(0), 2), 0x20000u);
  EXPECT_EQ(F::MakeFieldType(VeskDataGroup::EDataGroupType(0xFFFF), 27), 0x1BFFFFu);
  EXPECT_EQ(F::MakeFieldType(VeskDataGroup::EDataGroupType(1), 0x12345), 0x23450001u);  // index cut to 16 bits
  VeskDataGroup::EDataGroupType group;
  uint32_t index = 0;
  F::SplitFieldType(0x1BFFFF, group, index);
  EXPECT_EQ(uint32_t(group), 0xFFFFu);
  EXPECT_EQ(index, 27u);
}

TEST(FieldKeys, IndexToKey) {
  struct Case {
    F::enumFieldType type;
    int ok;
    const char* key;
  } cases[] = {
      {0xFFFF, 1, "UnGroupDataType.StockName"},
      {0x4FFFF, 1, "UnGroupDataType.ISINCode"},
      {0x1BFFFF, 1, "UnGroupDataType.Dummy"},
      {0x19FFFF, 1, "UnGroupDataType.ContractSerise"},
      {0x1CFFFF, 0, ""},
      {0x20000, 1, "CommonPriceVolumeData.TradePrice"},
      {0x30000, 1, "CommonPriceVolumeData.TradeVolume"},
      {0x130001, 1, "Best5AskBidPriceVolumeData.BestAskVolume5"},
      {0x2, 0, ""},         // group 2 has no record class
      {0x7FFF0000, 0, ""},  // index past the record
  };
  for (const Case& c : cases) {
    CString key("stale");
    EXPECT_EQ(F::IndexToKey(c.type, key), c.ok) << std::hex << c.type;
    EXPECT_STREQ(key.GetString(), c.key) << std::hex << c.type;
  }
}

TEST(FieldKeys, KeyToIndex) {
  struct Case {
    const char* key;
    int ok;
    F::enumFieldType type;
  } cases[] = {
      {"UnGroupDataType.ISINCode", 1, 0x4FFFF},
      {"StockName", 1, 0xFFFF},
      {"Anything.StockName", 1, 0xFFFF},
      {"UnGroupDataType.stockname", 0, 0},
      {"UnGroupDataType.StockName ", 0, 0},
      {"UnGroupDataType.OptStikePrice", 1, 0x5FFFF},
      {"CommonPriceVolumeData.TradePrice", 1, 0x20000},
      {"CommonPassivatePriceVolumeData.OpenPrice", 1, 0x50003},
      {"", 0, 0},
      {"a.b.StockName", 0, 0},  // only the text after the first point is compared
  };
  for (const Case& c : cases) {
    F::enumFieldType type = 0xDEAD;
    EXPECT_EQ(F::KeyToIndex(c.key, type), c.ok) << c.key;
    EXPECT_EQ(type, c.ok ? c.type : 0xDEADu) << c.key;
  }
  F::enumFieldType type = 7;
  EXPECT_EQ(F::KeyToIndex(nullptr, type), 0);
  EXPECT_EQ(type, 7u);
}

TEST(SavingString, Compose) {
  CString text("old");
  F::ComposeSavingString({}, text);
  EXPECT_STREQ(text.GetString(), "");
  F::ComposeSavingString({0xFFFF, 0x20000, 0x30000, 0xFFFF, 0x2, 0x1CFFFF}, text);
  EXPECT_STREQ(text.GetString(),
               "UnGroupDataType.StockName;CommonPriceVolumeData.TradePrice;CommonPriceVolumeData.TradeVolume;"
               "UnGroupDataType.StockName;");
}

// The ISIN column is kept through a save and a load (it used to be dropped on saving).
TEST(SavingString, IsinColumnSurvivesSaveAndLoad) {
  CString text;
  F::ComposeSavingString({0xFFFF, 0x4FFFF, 0x20000}, text);
  EXPECT_STREQ(text.GetString(), "UnGroupDataType.StockName;UnGroupDataType.ISINCode;CommonPriceVolumeData.TradePrice;");
  Types back;
  ASSERT_EQ(F::DisposeSavingString(text, back), 1);
  EXPECT_EQ(back, (Types{0xFFFF, 0x4FFFF, 0x20000}));
}

TEST(SavingString, Dispose) {
  struct Case {
    const char* text;
    Types types;
  } cases[] = {
      {"UnGroupDataType.StockName;NoSuch.Key;;UnGroupDataType.StockName;CommonPriceVolumeData.TradePrice",
       {0xFFFF, 0xFFFF}},
      {"", {}},
      {";;;", {}},
      {"CommonPriceVolumeData.TradePrice;CommonPriceVolumeData.TradeVolume;", {0x20000, 0x30000}},
      {" CommonPriceVolumeData.TradePrice;", {}},  // no trimming
  };
  for (const Case& c : cases) {
    Types types{1, 2, 3};
    EXPECT_EQ(F::DisposeSavingString(c.text, types), 1) << c.text;
    EXPECT_EQ(types, c.types) << c.text;
  }
  Types kept{5};
  EXPECT_EQ(F::DisposeSavingString(nullptr, kept), 0);
  EXPECT_EQ(kept, Types{5});
}

}  // namespace
