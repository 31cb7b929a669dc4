// The order price rule with its steps from the installation's own tick-size tables, and the
// bundled order hosts' transcription of those tables judging every case as the rule does: a
// table changed on one side only fails here.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DataCtrlTestSupport.h"
#include "DataHandlerDouble.h"
#include "OrderPriceRule.h"
#include "TestSupport.h"
#include "VeskTickSizeLib.h"

namespace {

namespace TS = VeskTickSizeLib;
using ECheck = OrderPriceRule::ECheck;

struct PriceCase {
  EMarketType market;
  int marketFile;  // the quote peer's market file the hosts read the commodity from
  const char* symbol;
  int dot;
  int32_t ceiling, floor;
  const char* price;
  ECheck expected;
};

const PriceCase kCases[] = {
    // a listed stock on a day with limits (540.00 to 660.00)
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "600", ECheck::kOk},
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "600.5", ECheck::kOffStep},
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "540", ECheck::kOk},
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "660", ECheck::kOk},
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "539", ECheck::kOutsideLimits},
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "660.5", ECheck::kOutsideLimits},
    {eMarketTSE, 32, "2330", 2, 66000, 54000, "600.001", ECheck::kNotAPrice},
    // a listed stock without limits, across its bands
    {eMarketTSE, 32, "1101", 2, 0, 0, "9.99", ECheck::kOk},
    {eMarketTSE, 32, "1101", 2, 0, 0, "10.01", ECheck::kOffStep},
    {eMarketTSE, 32, "1101", 2, 0, 0, "10.05", ECheck::kOk},
    {eMarketTSE, 32, "1101", 2, 0, 0, "49.99", ECheck::kOffStep},
    {eMarketTSE, 32, "1101", 2, 0, 0, "50.1", ECheck::kOk},
    {eMarketTSE, 32, "1101", 2, 0, 0, "50.15", ECheck::kOffStep},
    {eMarketTSE, 32, "1101", 2, 0, 0, "100.1", ECheck::kOffStep},
    {eMarketTSE, 32, "1101", 2, 0, 0, "100.5", ECheck::kOk},
    {eMarketTSE, 32, "1101", 2, 0, 0, "500.5", ECheck::kOffStep},
    {eMarketTSE, 32, "1101", 2, 0, 0, "501", ECheck::kOk},
    {eMarketTSE, 32, "1101", 2, 0, 0, "1001", ECheck::kOffStep},
    {eMarketTSE, 32, "1101", 2, 0, 0, "1005", ECheck::kOk},
    // a listed fund
    {eMarketTSE, 32, "0050", 2, 0, 0, "49.99", ECheck::kOk},
    {eMarketTSE, 32, "0050", 2, 0, 0, "50.01", ECheck::kOffStep},
    {eMarketTSE, 32, "0050", 2, 0, 0, "50.05", ECheck::kOk},
    // a listed warrant
    {eMarketTSE, 32, "030001", 2, 0, 0, "4.99", ECheck::kOk},
    {eMarketTSE, 32, "030001", 2, 0, 0, "5.01", ECheck::kOffStep},
    {eMarketTSE, 32, "030001", 2, 0, 0, "5.05", ECheck::kOk},
    {eMarketTSE, 32, "030001", 2, 0, 0, "10.05", ECheck::kOffStep},
    {eMarketTSE, 32, "030001", 2, 0, 0, "10.1", ECheck::kOk},
    // OTC: a stock, a warrant, and a symbol no rule of the market names (no steps)
    {eMarketOTC, 33, "6488", 2, 0, 0, "10.01", ECheck::kOffStep},
    {eMarketOTC, 33, "6488", 2, 0, 0, "10.05", ECheck::kOk},
    {eMarketOTC, 33, "700001", 2, 0, 0, "5.01", ECheck::kOffStep},
    {eMarketOTC, 33, "700001", 2, 0, 0, "5.05", ECheck::kOk},
    {eMarketOTC, 33, "070000", 2, 0, 0, "5.01", ECheck::kOk},
    // futures: an index point, the sectors' 0.05 and 0.2, a stock future's stock steps
    {eMarketFUT, 40, "TXFL6", 0, 18700, 15300, "17000", ECheck::kOk},
    {eMarketFUT, 40, "TXFL6", 0, 18700, 15300, "18700", ECheck::kOk},
    {eMarketFUT, 40, "TXFL6", 0, 18700, 15300, "18701", ECheck::kOutsideLimits},
    {eMarketFUT, 40, "TXFL6", 0, 18700, 15300, "17000.5", ECheck::kNotAPrice},
    {eMarketFUT, 40, "TEFC4", 2, 0, 0, "950.05", ECheck::kOk},
    {eMarketFUT, 40, "TEFC4", 2, 0, 0, "950.03", ECheck::kOffStep},
    {eMarketFUT, 40, "TFFC4", 1, 0, 0, "1880.2", ECheck::kOk},
    {eMarketFUT, 40, "TFFC4", 1, 0, 0, "1880.1", ECheck::kOffStep},
    {eMarketFUT, 40, "CDAFC4", 2, 0, 0, "10.01", ECheck::kOffStep},
    {eMarketFUT, 40, "CDAFC4", 2, 0, 0, "10.05", ECheck::kOk},
};

// The hosts' answer to a case, as the host names the kind of its refusal.
const char* HostKind(ECheck check) {
  switch (check) {
    case ECheck::kOk: return "None";
    case ECheck::kOutsideLimits: return "limits";
    default: return "tick";
  }
}

class OrderPriceSteps : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    session.Start();
    for (const PriceCase& c : kCases) {
      bool known = false;
      for (size_t i = 0; i < symbols.size(); ++i) known = known || symbols[i] == c.symbol;
      if (known) continue;
      symbols.push_back(c.symbol);
      ids.push_back(session.Add(c.market, c.symbol, c.dot)->GetCommodityID());
    }
    ASSERT_NO_FATAL_FAILURE(DataCtrlTest::StartTickSizes(VeskTest::SourceDir() + "/resources/etc/TickSize"));
  }
  void TearDown() override {
    DataCtrlTest::StopTickSizes();
    session.Stop();
    VeskTest::TempDirTest::TearDown();
  }
  uint32_t IdOf(const char* symbol) const {
    for (size_t i = 0; i < symbols.size(); ++i)
      if (symbols[i] == symbol) return ids[i];
    return 0;
  }
  // The rule as a caller that holds the tick-size tables makes it.
  static OrderPriceRule RuleFor(uint32_t id, const PriceCase& c) {
    OrderPriceRule rule(c.dot);
    rule.SetLimits(c.floor, c.ceiling);
    rule.SetSteps([id, dot = c.dot](int32_t units) {
      int32_t tick = 0, tickDot = 0;
      if (!TS::GetTickSizeByPrice(id, units, dot, tick, tickDot)) return 0;
      EXPECT_EQ(tickDot, dot);  // the cases keep to their tables' own decimals
      return tick;
    });
    return rule;
  }

  CDataLibSession session;
  std::vector<std::string> symbols;
  std::vector<uint32_t> ids;
};

TEST_F(OrderPriceSteps, TheRuleOnTheInstalledTables) {
  for (const PriceCase& c : kCases) {
    const OrderPriceRule rule = RuleFor(IdOf(c.symbol), c);
    EXPECT_EQ(rule.Check(OrderPriceRule::EPriceType::kLimit, c.price), c.expected) << c.symbol << " at " << c.price;
  }
}

TEST_F(OrderPriceSteps, TheHostsJudgeEveryCaseAsTheRuleDoes) {
  std::ostringstream lines[3];
  const int files[3] = {32, 33, 40};
  std::string input;
  int serial = 0;
  for (const PriceCase& c : kCases) {
    input += std::string(c.symbol) + "\t" + c.price + "\n";
    for (int f = 0; f < 3; ++f)
      if (files[f] == c.marketFile)
        lines[f] << ++serial << "," << c.marketFile << ",1," << c.symbol << ",名稱,." << c.symbol << "," << c.dot
                 << ",1,F,0,," << (c.ceiling + c.floor) / 2 << "," << c.ceiling << "," << c.floor << "\n";
  }
  for (int f = 0; f < 3; ++f) VeskTest::WriteFile(PathIn("market/marketId" + std::to_string(files[f])), lines[f].str());
  const std::string script =
      "import sys\n"
      "sys.path.insert(0, sys.argv[1])\n"
      "import exchange_rules as r\n"
      "days = r.load(sys.argv[2], r.STOCK_MARKET_FILES + r.FUTURES_MARKET_FILES)\n"
      "for line in sys.stdin:\n"
      "    symbol, price = line.rstrip('\\n').split('\\t')\n"
      "    print(r.price_refusal(days[symbol], price))\n";
  std::string output;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c", script, VeskTest::FixturePath("order_peer"), PathIn("market")}, &output,
                              input, true),
            0)
      << output;
  std::istringstream answers(output);
  std::string answer;
  for (const PriceCase& c : kCases) {
    ASSERT_TRUE(std::getline(answers, answer)) << c.symbol << " at " << c.price;
    EXPECT_EQ(answer, HostKind(c.expected)) << c.symbol << " at " << c.price;
  }
  EXPECT_FALSE(std::getline(answers, answer)) << answer;
}

}  // namespace
