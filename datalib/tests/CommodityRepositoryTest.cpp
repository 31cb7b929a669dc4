#include <gtest/gtest.h>

#include "CVeskCommodityRepository.h"

namespace {

constexpr uint32_t kNoCommodityId = 0xFFFFFFFFu;

class CommodityRepositoryTest : public ::testing::Test {
 protected:
  static uint32_t Id(EMarketType type, uint32_t serial) { return static_cast<uint32_t>(type) | (serial << 16); }
  BOOL Add(EMarketType type, uint32_t serial, const char* symbol, const char* name, const char* id,
           const char* easy = "") {
    return repository.AddCommodity(type, Id(type, serial), symbol, name, id, easy, 2, nullptr);
  }
  CVeskCommodityRepository repository;
};

TEST_F(CommodityRepositoryTest, LooksUpByIdentifierAndEveryText) {
  CVeskCommodity* out = nullptr;
  ASSERT_TRUE(repository.AddCommodity(eMarketTSE, Id(eMarketTSE, 1), "2330", "台積電", "2330", "TSMC", 2, &out));
  ASSERT_NE(nullptr, out);
  EXPECT_EQ(Id(eMarketTSE, 1), out->GetCommodityID());
  EXPECT_EQ(out, repository.FindCommodity(Id(eMarketTSE, 1)));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDBySymbol("2330"));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDByID("2330"));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDByEasyID("TSMC"));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDByName("台積電"));
  EXPECT_EQ(2, out->GetDot());
  EXPECT_EQ(100, out->GetDivisor());
  // An identifier outside the loaders' form goes through the other index.
  ASSERT_TRUE(repository.AddCommodity(eMarketTSE, 0x12340000u, "X1", "X1", "X1", "", 0, nullptr));
  EXPECT_NE(nullptr, repository.FindCommodity(0x12340000u));
  EXPECT_EQ(2u, repository.GetCount());
}

TEST_F(CommodityRepositoryTest, NullAndUnknownKeysFindNothing) {
  ASSERT_TRUE(Add(eMarketTSE, 1, "2330", "台積電", "2330"));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDBySymbol(nullptr));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByID(nullptr));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByEasyID(nullptr));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByName(nullptr));
  EXPECT_EQ(nullptr, repository.FindCommodity(kNoCommodityId));
  EXPECT_EQ(nullptr, repository.FindCommodity(Id(eMarketTSE, 2)));
  EXPECT_EQ(nullptr, repository.FindCommodity(Id(eMarketTSE, 60000)));
  EXPECT_FALSE(repository.IsValidCommodityID(kNoCommodityId));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDBySymbol("2330 "));
}

TEST_F(CommodityRepositoryTest, RefusalsLeaveTheRepositoryUnchanged) {
  ASSERT_TRUE(Add(eMarketTSE, 1, "ABC", "Name", "ID1", "E1"));
  EXPECT_FALSE(Add(eMarketTSE, 2, "ABC", "Other", "ID2"));             // symbol taken
  EXPECT_FALSE(Add(eMarketTSE, 1, "NEW", "Other", "ID3"));             // identifier taken
  EXPECT_FALSE(repository.AddCommodity(eMarketTSE, kNoCommodityId, "Z", "Z", "Z", "", 0, nullptr));
  EXPECT_FALSE(repository.AddCommodity(static_cast<EMarketType>(0), Id(eMarketTSE, 9), "Z", "Z", "Z", "", 0, nullptr));
  EXPECT_FALSE(repository.AddCommodity(eMarketTSE, Id(eMarketTSE, 9), "Z", nullptr, "Z", "", 0, nullptr));
  // An easy code that is taken refuses the whole commodity.
  EXPECT_FALSE(Add(eMarketTSE, 3, "DEF", "Third", "ID4", "E1"));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDBySymbol("DEF"));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByID("ID4"));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByName("Third"));
  EXPECT_EQ(nullptr, repository.FindCommodity(Id(eMarketTSE, 3)));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDByEasyID("E1"));
  EXPECT_STREQ("Name", repository.FindCommodity(Id(eMarketTSE, 1))->GetName());
  // A taken identifier text refuses other markets, but market type 24 is still entered.
  EXPECT_FALSE(Add(eMarketTSE, 4, "GHI", "Fourth", "ID1"));
  EXPECT_TRUE(Add(eMarketGFT, 5, "JKL", "Fifth", "ID1"));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDByID("ID1"));
  EXPECT_EQ(Id(eMarketGFT, 5), repository.QueryCommodityIDBySymbol("JKL"));
  EXPECT_EQ(2u, repository.GetCount());
}

TEST_F(CommodityRepositoryTest, NamesRepeatAndTheFirstHoldsTheName) {
  ASSERT_TRUE(Add(eMarketTSE, 1, "A1", "Same", "I1"));
  ASSERT_TRUE(Add(eMarketTSE, 2, "A2", "Same", "I2"));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDByName("Same"));
  EXPECT_TRUE(repository.RemoveCommodity(Id(eMarketTSE, 1)));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByName("Same"));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDBySymbol("A1"));
  EXPECT_EQ(Id(eMarketTSE, 2), repository.QueryCommodityIDBySymbol("A2"));
  EXPECT_FALSE(repository.RemoveCommodity(Id(eMarketTSE, 1)));
}

TEST_F(CommodityRepositoryTest, EmptyEasyCodeHasNoEntryAndSymbolsAreCaseSensitive) {
  ASSERT_TRUE(Add(eMarketTSE, 1, "ABC", "N1", "I1", ""));
  ASSERT_TRUE(Add(eMarketTSE, 2, "abc", "N2", "I2", ""));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByEasyID(""));
  EXPECT_EQ(Id(eMarketTSE, 1), repository.QueryCommodityIDBySymbol("ABC"));
  EXPECT_EQ(Id(eMarketTSE, 2), repository.QueryCommodityIDBySymbol("abc"));
}

TEST_F(CommodityRepositoryTest, HongKongSymbolsWithFiveDigits) {
  ASSERT_TRUE(Add(eMarketHKS, 1, "5.HK", "匯豐控股", "5.HK"));
  ASSERT_TRUE(Add(eMarketHKS, 2, "700.HK", "港晶控股", "700.HK"));
  struct {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"5.HK", Id(eMarketHKS, 1)},     {"00005.HK", Id(eMarketHKS, 1)}, {"00700.HK", Id(eMarketHKS, 2)},
      {"0005.HK", kNoCommodityId},              {"00005.hk", kNoCommodityId},             {"12345678.HK", kNoCommodityId},
      {".HK", kNoCommodityId},                  {"00006.HK", kNoCommodityId},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, repository.QueryCommodityIDBySymbol(c.text)) << c.text;
}

TEST_F(CommodityRepositoryTest, ClearDeletesEverything) {
  ASSERT_TRUE(Add(eMarketTSE, 1, "A1", "N1", "I1", "E1"));
  ASSERT_TRUE(Add(eMarketFUT, 2, "TXFA6", "N2", "I2"));
  repository.Clear();
  EXPECT_EQ(0u, repository.GetCount());
  EXPECT_EQ(nullptr, repository.FindCommodity(Id(eMarketTSE, 1)));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDBySymbol("TXFA6"));
  EXPECT_EQ(kNoCommodityId, repository.QueryCommodityIDByEasyID("E1"));
  EXPECT_TRUE(Add(eMarketTSE, 1, "A1", "N1", "I1", "E1"));
}

}  // namespace
