// Contract specifications, the futures/options fee calculator, the stock fee-rate table and
// the sort-key pieces of the order lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "KorvixOTRFee.h"
#include "KorvixOTRListTools.h"

using KorvixOTRProtocol::TCalFOFee;
using KorvixOTRProtocol::TFutureOT;

namespace {

class AcctListFee : public AcctListTest::AcctListFixture {
 protected:
  void LoadSpec(const std::string& text) {
    WriteBasic("FSPEC.INI", text);
    KorvixOTRFSpec::CKorvixOTRFSpecLoader::Reload();
  }
  static TFutureOT Trade(const char* symbol, double price, int qty, const char* symbol2 = "", double price2 = 0,
                         char kind = 'T') {
    return {.RecKind = kind, .Symbol = symbol, .Price = price, .Qty = qty, .Symbol2 = symbol2, .Price2 = price2};
  }
};

const char* kSpecText =
    "[FEE_TYPE]\nTXF=1\nMXF=1\nTEO=1\n"
    "[TXF]\nGuarantee=184000\nProcedure=50\nExchange=2\nContract=200\n"
    "[MXF]\nGuarantee=46000\nProcedure=25\nExchange=2\nContract=50\n"
    "[TEO]\nGuarantee=9000\nProcedure=30\nContract=4000\n";

TEST_F(AcctListFee, SpecificationReader) {
  KorvixOTRFSpec::CKorvixOTRFSpecLoader::Reload();  // no file yet
  auto& spec = KorvixOTRFSpec::CKorvixOTRFSpec::Instance();
  EXPECT_EQ(spec.IsLoaded(), 0);
  EXPECT_EQ(spec.QueryInteger("TXF", "Procedure", 0), 0);
  EXPECT_EQ(spec.GetKeyListCount("FEE_TYPE"), 0u);
  EXPECT_EQ(spec.QueryString("TXF", "Name", "dflt"), "dflt");
  EXPECT_TRUE(TCalFOFee().table().empty());

  LoadSpec(kSpecText);
  EXPECT_EQ(spec.IsLoaded(), 1);
  EXPECT_EQ(spec.QueryInteger("TXF", "Procedure", 0), 50);
  EXPECT_EQ(spec.QueryInteger("TEO", "Exchange", -7), -7);  // key absent: the caller's default
  EXPECT_DOUBLE_EQ(spec.QueryDouble("MXF", "Contract", 0), 50);
  EXPECT_EQ(spec.GetKeyListCount("FEE_TYPE"), 3u);

  std::string many = "[FEE_TYPE]\n";
  for (int i = 0; i < 120; ++i) many += "P" + std::to_string(i) + "=1\n";
  many += "[P99]\nProcedure=9\n[P100]\nProcedure=10\n";
  LoadSpec(many);
  EXPECT_EQ(spec.GetKeyListCount("FEE_TYPE"), 120u);
  const TCalFOFee fee;
  ASSERT_EQ(fee.table().size(), 100u);
  EXPECT_EQ(fee.table().front().Name, "P0");
  EXPECT_EQ(fee.getProcedure("P99"), 9);
  EXPECT_EQ(fee.getProcedure("P100"), 0);  // beyond the first hundred
}

TEST_F(AcctListFee, FeesAndTaxesPerRecordSequence) {
  LoadSpec(kSpecText);
  struct Case {
    const char* name;
    std::vector<TFutureOT> records;
    int fills;
    int fee;
    int tax;
  };
  const std::vector<Case> cases = {
      {"one leg, tax truncated", {Trade("TXF", 8000.5, 3)}, 1, 150, 96},
      {"an order adds nothing", {Trade("TXF", 8000.5, 3, "", 0, 'O')}, 1, 0, 0},
      {"blank second leg is one leg", {Trade("TXF", 8000.5, 3, "   ", 9000)}, 1, 150, 96},
      {"two legs", {Trade("TXF", 8000, 2, "MXF", 7000)}, 1, 150, 64 + 14},
      {"trimmed code matches", {Trade(" MXF  ", 7000, 1)}, 1, 25, 7},
      {"unknown product", {Trade("ZZZ", 7000, 5)}, 1, 0, 0},
      {"fractions truncated per record", {Trade("MXF", 7000.3, 1), Trade("MXF", 7000.3, 1)}, 1, 50, 14},
      {"filling twice doubles", {Trade("TXF", 8000.5, 3)}, 2, 300, 192},
  };
  for (const Case& c : cases) {
    TCalFOFee fee;
    for (int i = 0; i < c.fills; ++i) fee.fill(c.records);
    EXPECT_EQ(fee.getTotalFee(), c.fee) << c.name;
    EXPECT_EQ(fee.getTotalTax(), c.tax) << c.name;
    fee.clear();
    EXPECT_EQ(fee.getTotalFee() + fee.getTotalTax(), 0) << c.name;
  }
  TCalFOFee fee;
  EXPECT_EQ(fee.getGuarantee("TXF "), 184000);
  EXPECT_DOUBLE_EQ(fee.getExchange("TXF"), 0.00002);
  EXPECT_EQ(fee.getContract("MXF"), 50);
  EXPECT_EQ(fee.getProcedure("txf"), 0);
}

TEST_F(AcctListFee, StockFeeRateTable) {
  namespace KP = KorvixOTRProtocol;
  // No file: the per-key defaults, and the log says so.
  std::filesystem::remove(PathIn("App/etc/Basic/FEERATE.INI"));
  EXPECT_EQ(KP::LoadStockFeeRate(), 0);
  const KP::TStockFeeRate* table = KP::GetStockFeeRate();
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeDefRate, 0.005);
  EXPECT_DOUBLE_EQ(table->OTC.ExchangeDefRate, 0.003);
  EXPECT_DOUBLE_EQ(table->TSE.DebentureDefRate, 0.0015);
  EXPECT_DOUBLE_EQ(table->OTC.DebentureDefRate, 0.001);
  EXPECT_DOUBLE_EQ(table->TSE.MaxCreditRate, 0.6);
  EXPECT_DOUBLE_EQ(table->OTC.MaxCreditRate, 0.5);
  EXPECT_DOUBLE_EQ(table->OTC.MinLendBondSecurityRate, 0.9);
  EXPECT_DOUBLE_EQ(table->TSETaxRate[0], 0.003);
  EXPECT_DOUBLE_EQ(table->OTCTaxRate[5], 0.003);
  EXPECT_DOUBLE_EQ(table->OTCTaxRate[3], 0.001);
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeBound[0], 0);
  bool logged = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
    if (entry.is_regular_file() && VeskTest::ReadFile(entry.path().string()).find("FEERATE") != std::string::npos)
      logged = true;
  EXPECT_TRUE(logged);

  WriteBasic("FEERATE.INI",
             "[TSEdExchangeFeeRate]\n1=500,0.00002\n2=800\n3=abc,x\nRate=0.004\n"
             "[OTCdDebentureFeeRate]\n10=1.5,0.25\n"
             "[dMinLendBondSecurityRate]\nOTCRate=0.8\n"
             "[OTCdExchangeTaxRate]\nWarrant=0.002\n");
  EXPECT_EQ(KP::LoadStockFeeRate(), 1);
  EXPECT_EQ(KP::GetStockFeeRate(), table);  // one record for the process
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeBound[0], 5000000);
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeRate[0], 0.00002);
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeBound[1], 8000000);
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeRate[1], 0);
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeBound[2], 0);
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeBound[3], 0);  // missing key
  EXPECT_DOUBLE_EQ(table->TSE.ExchangeDefRate, 0.004);
  EXPECT_DOUBLE_EQ(table->OTC.DebentureBound[9], 15000);
  EXPECT_DOUBLE_EQ(table->OTC.DebentureRate[9], 0.25);
  EXPECT_DOUBLE_EQ(table->TSE.MaxCreditRate, 0.6);  // section absent
  EXPECT_DOUBLE_EQ(table->OTC.MaxCreditRate, 0.5);
  EXPECT_DOUBLE_EQ(table->OTC.MinLendBondSecurityRate, 0.8);
  EXPECT_DOUBLE_EQ(table->OTCTaxRate[3], 0.002);
  EXPECT_DOUBLE_EQ(table->TSETaxRate[3], 0.001);
}

TEST(AcctListSortPieces, RanksPaddingAndNumbers) {
  using namespace KorvixOTRLists;
  const char statuses[] = {'x', '1', '2', '6', '3', '4', '5'};
  for (size_t i = 0; i + 1 < sizeof(statuses); ++i)
    EXPECT_LT(CompareText(StatusRank(statuses[i]), StatusRank(statuses[i + 1])), 0) << statuses[i];
  EXPECT_EQ(StatusRank('6'), "25");
  EXPECT_EQ(StatusRank('0'), "0");
  EXPECT_EQ(Num8(123.456), "00123.46");
  EXPECT_EQ(Num8(1234567.5), "");
  EXPECT_EQ(Num8(0), "00000.00");
  EXPECT_EQ(Pad5("12"), "12   ");
  EXPECT_EQ(Pad5("1234567"), "12345");
  EXPECT_EQ(Pad7("TXF"), "TXF    ");
  EXPECT_LT(CompareText("AB", "ABC"), 0);
  EXPECT_GT(CompareText("\xE5", "A"), 0);  // bytes above 127 sort after ASCII
  EXPECT_LT(CompareChar('\xE5', 'A'), 0);  // characters compare as signed bytes
}

TEST(AcctListSharedPieces, CurrencyFilterAndPositionRule) {
  using namespace KorvixOTRLists;
  EXPECT_TRUE(CurrencyPasses("", "美", false));
  EXPECT_TRUE(CurrencyPasses("台", "", true));
  EXPECT_FALSE(CurrencyPasses("台", "", false));
  EXPECT_FALSE(CurrencyPasses("美", "", true));
  EXPECT_TRUE(CurrencyPasses("美", "美", false));
  EXPECT_EQ(PositionDelta('B', 'B', 3), 3);
  EXPECT_EQ(PositionDelta('B', 'S', 3), -3);
  EXPECT_EQ(PositionDelta('S', 'B', 3), -3);
  EXPECT_EQ(PositionDelta('S', 'S', 3), 3);
  struct Row {
    char side, flag;
    bool opens;
    char newSide;
    int qty;
  };
  const Row rows[] = {{'B', '0', true, 'B', 4},  {'B', '2', true, 'B', 4}, {'B', '1', true, 'S', -4},
                      {'S', '0', true, 'S', 4},  {'S', '2', true, 'S', 4}, {'S', '1', true, 'B', -4},
                      {'B', '9', false, ' ', 0}, {'X', '0', false, ' ', 0}};
  for (const Row& r : rows) {
    char side = ' ';
    int qty = 0;
    EXPECT_EQ(OpenedPosition(r.side, r.flag, 4, side, qty), r.opens) << r.side << r.flag;
    if (r.opens) {
      EXPECT_EQ(side, r.newSide);
      EXPECT_EQ(qty, r.qty);
    }
  }
}

}  // namespace
