#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "OrderPriceRule.h"

namespace {

using EPriceType = OrderPriceRule::EPriceType;
using ECheck = OrderPriceRule::ECheck;

// The steps a caller hands the rule: the exchange's bands, (from, step) in the price's units.
OrderPriceRule::StepAt BandSteps(std::vector<std::pair<int32_t, int32_t>> bands) {
  return [bands = std::move(bands)](int32_t units) {
    int32_t step = 0;
    for (const auto& [from, size] : bands)
      if (units >= from) step = size;
    return step;
  };
}
const std::vector<std::pair<int32_t, int32_t>> kStockBands = {{0, 1},        {1000, 5},     {5000, 10},
                                                             {10000, 50},   {50000, 100},  {100000, 500}};
const std::vector<std::pair<int32_t, int32_t>> kEtfBands = {{0, 1}, {5000, 5}};
const std::vector<std::pair<int32_t, int32_t>> kWarrantBands = {{0, 1},       {500, 5},     {1000, 10},
                                                               {5000, 50},   {10000, 100}, {50000, 500}};

TEST(OrderPriceRule, ReadsTheTextInTheCommoditysDecimals) {
  struct Case {
    int dot;
    const char* text;
    bool read;
    int32_t units;
  } cases[] = {
      {2, "25.35", true, 2535},        {2, " 25.35 ", true, 2535},     {2, "25", true, 2500},
      {2, "25.", true, 2500},          {2, ".5", true, 50},            {2, "025.3", true, 2530},
      {2, "0", true, 0},               {0, "17000", true, 17000},      {1, "1880.2", true, 18802},
      {3, "1.5", true, 1500},          {2, "21474836.47", true, 2147483647},
      // more decimals than the commodity carries
      {0, "17000.5", false, 0},        {2, "25.355", false, 0},        {1, "1880.25", false, 0},
      // beyond 31 bits, in the digits or once scaled
      {2, "21474836.48", false, 0},    {0, "2147483648", false, 0},    {3, "99999999", false, 0},
      // no plain decimal
      {2, "", false, 0},               {2, "   ", false, 0},           {2, ".", false, 0},
      {2, "1.2.3", false, 0},          {2, "-1", false, 0},            {2, "+1", false, 0},
      {2, "1,000", false, 0},          {2, "1e3", false, 0},           {2, "12 5", false, 0},
      {2, "abc", false, 0},            {2, "12x", false, 0},           {2, "\t12", true, 1200},
  };
  for (const Case& c : cases) {
    const OrderPriceRule rule(c.dot);
    int32_t units = -7;
    EXPECT_EQ(rule.ToUnits(c.text, units), c.read) << "'" << c.text << "' dot " << c.dot;
    EXPECT_EQ(units, c.read ? c.units : -7) << "'" << c.text << "' dot " << c.dot;
  }
}

TEST(OrderPriceRule, ValuesAndAmounts) {
  struct Case {
    const char* text;
    bool read;
    double value;
  } cases[] = {{"12.5", true, 12.5},   {" 12.50 ", true, 12.5}, {"0.001", true, 0.001}, {"600", true, 600},
               {"12x", false, -1},     {"", false, -1},         {"1.2.3", false, -1},   {"-3", false, -1}};
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(OrderPriceRule::ToValue(c.text, value), c.read) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  EXPECT_DOUBLE_EQ(OrderPriceRule(2).ToAmount(2535), 25.35);
  EXPECT_DOUBLE_EQ(OrderPriceRule(0).ToAmount(17000), 17000.0);
  EXPECT_DOUBLE_EQ(OrderPriceRule(3).ToAmount(1), 0.001);
}

TEST(OrderPriceRule, PriceTypesOfBothMarkets) {
  struct Case {
    bool future;
    char code;
    EPriceType type;
  } cases[] = {{false, '0', EPriceType::kLimit},  {false, '1', EPriceType::kLimitDown},
               {false, '5', EPriceType::kFlat},   {false, '9', EPriceType::kLimitUp},
               {false, 'M', EPriceType::kMarket}, {false, 'L', EPriceType::kUnknown},
               {false, ' ', EPriceType::kUnknown}, {true, 'L', EPriceType::kLimit},
               {true, 'M', EPriceType::kMarket},  {true, 'P', EPriceType::kRangeMarket},
               {true, '0', EPriceType::kUnknown}, {true, 'l', EPriceType::kUnknown}};
  for (const Case& c : cases) {
    const EPriceType type = c.future ? OrderPriceRule::FuturePriceType(c.code) : OrderPriceRule::StockPriceType(c.code);
    EXPECT_EQ(type, c.type) << (c.future ? "future " : "stock ") << c.code;
    EXPECT_EQ(OrderPriceRule::CarriesPrice(type), c.type == EPriceType::kLimit) << c.code;
  }
}

TEST(OrderPriceRule, StepsAcrossTheBands) {
  struct Case {
    const std::vector<std::pair<int32_t, int32_t>>* bands;
    int dot;
    const char* price;
    ECheck expected;
  } cases[] = {
      // stocks: 0.01 below 10, 0.05 below 50, 0.1 below 100, 0.5 below 500, 1 below 1000, 5 above
      {&kStockBands, 2, "9.99", ECheck::kOk},        {&kStockBands, 2, "10", ECheck::kOk},
      {&kStockBands, 2, "10.01", ECheck::kOffStep},  {&kStockBands, 2, "10.05", ECheck::kOk},
      {&kStockBands, 2, "49.95", ECheck::kOk},       {&kStockBands, 2, "49.99", ECheck::kOffStep},
      {&kStockBands, 2, "50.05", ECheck::kOffStep},  {&kStockBands, 2, "50.1", ECheck::kOk},
      {&kStockBands, 2, "99.9", ECheck::kOk},        {&kStockBands, 2, "100.1", ECheck::kOffStep},
      {&kStockBands, 2, "100.5", ECheck::kOk},       {&kStockBands, 2, "499.5", ECheck::kOk},
      {&kStockBands, 2, "500.5", ECheck::kOffStep},  {&kStockBands, 2, "501", ECheck::kOk},
      {&kStockBands, 2, "999", ECheck::kOk},         {&kStockBands, 2, "1001", ECheck::kOffStep},
      {&kStockBands, 2, "1005", ECheck::kOk},        {&kStockBands, 2, "0", ECheck::kOk},
      {&kStockBands, 2, "25.355", ECheck::kNotAPrice},
      // exchange-traded funds: 0.01 below 50, 0.05 above
      {&kEtfBands, 2, "49.99", ECheck::kOk},         {&kEtfBands, 2, "50.01", ECheck::kOffStep},
      {&kEtfBands, 2, "150.05", ECheck::kOk},
      // warrants: 0.01 below 5, 0.05 below 10, 0.1 below 50, 0.5 below 100, 1 below 500, 5 above
      {&kWarrantBands, 2, "4.99", ECheck::kOk},      {&kWarrantBands, 2, "5.01", ECheck::kOffStep},
      {&kWarrantBands, 2, "9.95", ECheck::kOk},      {&kWarrantBands, 2, "10.05", ECheck::kOffStep},
      {&kWarrantBands, 2, "99.5", ECheck::kOk},      {&kWarrantBands, 2, "100.5", ECheck::kOffStep},
      {&kWarrantBands, 2, "505", ECheck::kOk},       {&kWarrantBands, 2, "501", ECheck::kOffStep},
      // no steps: whatever the decimals carry
      {nullptr, 2, "10.01", ECheck::kOk},            {nullptr, 0, "17001", ECheck::kOk},
      {nullptr, 0, "17000.5", ECheck::kNotAPrice},
  };
  for (const Case& c : cases) {
    OrderPriceRule rule(c.dot);
    if (c.bands) rule.SetSteps(BandSteps(*c.bands));
    EXPECT_EQ(rule.Check(EPriceType::kLimit, c.price), c.expected) << c.price;
  }
}

TEST(OrderPriceRule, FuturesSteps) {
  struct Case {
    int dot;
    int32_t step;
    const char* price;
    ECheck expected;
  } cases[] = {
      // an index point; the electronics sector's 0.05; the finance sector's 0.2
      {0, 1, "17000", ECheck::kOk},      {0, 1, "17000.5", ECheck::kNotAPrice}, {2, 5, "950.05", ECheck::kOk},
      {2, 5, "950.03", ECheck::kOffStep}, {1, 2, "1880.2", ECheck::kOk},         {1, 2, "1880.1", ECheck::kOffStep},
      {1, 2, "1880.25", ECheck::kNotAPrice},
  };
  for (const Case& c : cases) {
    OrderPriceRule rule(c.dot);
    rule.SetSteps(BandSteps({{0, c.step}}));
    EXPECT_EQ(rule.Check(OrderPriceRule::FuturePriceType('L'), c.price), c.expected) << c.price;
  }
}

TEST(OrderPriceRule, TheDaysLimitsInclusive) {
  struct Case {
    int32_t floor, ceiling;
    const char* price;
    ECheck expected;
  } cases[] = {
      {54000, 66000, "540", ECheck::kOk},           {54000, 66000, "660", ECheck::kOk},
      {54000, 66000, "600", ECheck::kOk},           {54000, 66000, "539", ECheck::kOutsideLimits},
      {54000, 66000, "661", ECheck::kOutsideLimits}, {54000, 66000, "0", ECheck::kOutsideLimits},
      // off the steps and outside: the limits are judged first, as the hosts answer
      {54000, 66000, "660.5", ECheck::kOutsideLimits}, {54000, 66000, "600.5", ECheck::kOffStep},
      // a day without limits
      {0, 66000, "700", ECheck::kOk},               {54000, 0, "10", ECheck::kOk},
  };
  for (const Case& c : cases) {
    OrderPriceRule rule(2);
    rule.SetSteps(BandSteps(kStockBands));
    rule.SetLimits(c.floor, c.ceiling);
    EXPECT_EQ(rule.Check(EPriceType::kLimit, c.price), c.expected) << c.price << " in " << c.floor << "-" << c.ceiling;
  }
}

// The strip's warnings on a price: beyond the range from the reference, in percent of it, or an
// amount over the cap; a day without a reference price (the mark for no price) warns of no range.
TEST(OrderPriceRule, WarnsBeyondTheRangeOrOverTheAmount) {
  constexpr int32_t kNoReference = static_cast<int32_t>(0x80000001u);
  const struct {
    int32_t units, reference;
    int64_t shares;
    OrderPriceRule::SWarnLimits limits;
    bool warns;
  } cases[] = {
      {52500, 50000, 1000, {5, 0}, false},          // 5 % off: inside
      {52501, 50000, 1000, {5, 0}, true},           // just beyond
      {47499, 50000, 1000, {5, 0}, true},           // below as well
      {60000, 50000, 1000, {0, 0}, false},          // no range set
      {60000, 0, 1000, {5, 0}, false},              // no reference
      {60000, kNoReference, 1000, {5, 0}, false},   // the mark for no price
      {60000, 60000, 2000, {0, 1200000}, false},    // 600.00 x 2000 = the cap
      {60001, 60000, 2000, {0, 1200000}, true},     // over it
      {60000, 60000, 2000, {5, 1000000}, true},     // in range, over the amount
      {0, 50000, 1000, {5, 1}, false},              // no price typed
  };
  const OrderPriceRule rule(2);
  for (const auto& c : cases)
    EXPECT_EQ(rule.Warns(c.units, c.reference, c.shares, c.limits), c.warns)
        << c.units << " against " << c.reference << " for " << c.shares;
}

TEST(OrderPriceRule, OnlyALimitOrderCarriesAPrice) {
  OrderPriceRule rule(2);
  rule.SetSteps(BandSteps(kStockBands));
  rule.SetLimits(54000, 66000);
  for (EPriceType type : {EPriceType::kMarket, EPriceType::kRangeMarket, EPriceType::kLimitUp, EPriceType::kLimitDown,
                          EPriceType::kFlat, EPriceType::kUnknown})
    for (const char* text : {"", "abc", "700", "600.5"})
      EXPECT_EQ(rule.Check(type, text), ECheck::kOk) << static_cast<int>(type) << " '" << text << "'";
  struct Case {
    const char* text;
    ECheck expected;
  } limit[] = {{"", ECheck::kNoPrice},     {"  ", ECheck::kNoPrice},       {"abc", ECheck::kNotAPrice},
               {"-600", ECheck::kNotAPrice}, {"600.", ECheck::kOk},         {" 600 ", ECheck::kOk},
               {"1,600", ECheck::kNotAPrice}, {"600.001", ECheck::kNotAPrice}};
  for (const Case& c : limit) EXPECT_EQ(rule.Check(EPriceType::kLimit, c.text), c.expected) << "'" << c.text << "'";
}

TEST(OrderPriceRule, ReadsAPlainDecimalAlone) {
  struct Case {
    const char* text;
    bool read;
    const char* whole;
    const char* fraction;
    bool point;
  } cases[] = {{"0100", true, "0100", "", false}, {"100.5", true, "100", "5", true}, {"12.", true, "12", "", true},
               {".5", true, "", "5", true},       {"", false, "", "", false},        {".", false, "", "", false},
               {" 1", false, "", "", false},      {"1 ", false, "", "", false},      {"1.2.", false, "", "", false}};
  for (const Case& c : cases) {
    OrderPriceRule::SDecimal decimal;
    EXPECT_EQ(OrderPriceRule::ReadDecimal(c.text, decimal), c.read) << "'" << c.text << "'";
    if (!c.read) continue;
    EXPECT_EQ(decimal.whole, c.whole) << c.text;
    EXPECT_EQ(decimal.fraction, c.fraction) << c.text;
    EXPECT_EQ(decimal.point, c.point) << c.text;
  }
}

}  // namespace
