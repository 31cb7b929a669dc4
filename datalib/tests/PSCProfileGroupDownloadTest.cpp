#include <gtest/gtest.h>

#include <string>

#include "PSC/PSCCommodityProfileReader.h"
#include "PSC/PSCFetchCommodityGroup.h"
#include "PSC/PSCProfileTextParser.h"
#include "PSCProfileTestSupport.h"
#include "platform/MessageBox.h"

namespace {

using PSC::CPSCFetchCommodityGroup;
using PSCProfileTest::QueryWithPython;

TEST(PSCProfileLines, GroupLines) {
  const auto codes = PSC::MakeProfileMarketCodeMap();
  struct {
    const char* line;
    bool ok;
    int type;
    const char* country;
    uint16_t market;
    const char* name;
    const char* symbol;
    const char* members;
  } cases[] = {
      {"1,TW,(TSE)水泥類,1234,1234", true, 1, "TW", 32, "水泥類", "1234", "1234"},
      {"2, TW ,(XYZ)其他,A1,1101*1102,extra", true, 2, "TW", 0, "其他", "A1", "1101*1102"},
      {"3,HK,(TSE 無右括號,S,M", true, 3, "HK", 0, "(TSE 無右括號", "S", "M"},
      {"4,TW,　全形　名稱　, 12　3 ,", true, 4, "TW", 0, "全形名稱", "123", ""},
      {"x,TW,名稱,S,M", true, 0, "TW", 0, "名稱", "S", "M"},
      {"1, ,名稱,S,M", false},
      {"1,TW,　 ,S,M", false},
      {"1,TW,名稱,S", false},
      {"", false},
  };
  for (const auto& c : cases) {
    PSC::SCommodityGroupRow row;
    ASSERT_EQ(PSC::ParseCommodityGroupLine(c.line, codes, row), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(row.Type, c.type) << c.line;
    EXPECT_STREQ(row.CountryCode, c.country) << c.line;
    EXPECT_EQ(row.MarketId, c.market) << c.line;
    EXPECT_STREQ(row.Name, c.name) << c.line;
    EXPECT_STREQ(row.Symbol, c.symbol) << c.line;
    EXPECT_STREQ(row.CommoditySymbol, c.members) << c.line;
  }
}

TEST(PSCProfileLines, CommodityLines) {
  // 33 fields; the fields that vary per case are filled in below.
  auto line = [](const char* market, const char* symbol, const char* altered, const char* currency) {
    return std::string("77,") + market + ",5," + symbol + ", 名　稱 ,.E,2,1000," + altered +
           ",1,CID,100,110,90,5,202405,0,0,0,-3,0,次名,7,TGT,20240601,0,0,0,0,0,11," + currency + ",42";
  };
  struct {
    std::string text;
    bool ok;
    const char* symbol;
    int altered;
    const char* currency;
  } cases[] = {
      {line("16", "1234.O", "T", "TWD"), true, "U1234", 1, ""},
      {line("17", " 5678 ", "t", "USD"), true, "U5678", 1, "USD"},
      {line("32", "1234.O", "F", "TW"), true, "1234.O", 0, "-"},
      {line("32", "2330", "", ""), true, "2330", 0, "-"},
      {line("32", "2330", "F", " HKDTWD "), true, "2330", 0, "HKD"},
      {line("32", "2330", "F", "X") + ",more,fields", true, "2330", 0, "-"},
      {"1,2,3", false},
  };
  for (const auto& c : cases) {
    PSC::SCommodityProfile record;
    ASSERT_EQ(PSC::ParseCommodityProfileLine(c.text, 9, record), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_STREQ(record.Symbol, c.symbol) << c.text;
    EXPECT_EQ(record.IsAlteredTradingMethod, c.altered) << c.text;
    EXPECT_STREQ(record.Currency, c.currency) << c.text;
    EXPECT_EQ(record.OrderNo, 9);
    EXPECT_EQ(record.UniqueId, 77);
    EXPECT_STREQ(record.Name, "名稱");
    EXPECT_EQ(record.ContractSeriesValue, 202405);
    EXPECT_EQ(record.DayRemain, -3);
    EXPECT_EQ(record.StockType, 7);
    EXPECT_EQ(record.StockTradingInfo, 11);
    EXPECT_EQ(record.OfferPrice, 42);
  }
  // A line with 32 fields lacks the last field's comma before it: rejected.
  PSC::SCommodityProfile record;
  const std::string full = line("32", "2330", "F", "TWD");
  EXPECT_FALSE(PSC::ParseCommodityProfileLine(full.substr(0, full.rfind(',', full.rfind(',') - 1)), 0, record));
}

TEST(PSCProfileLines, DecimalsAndMarketInfoLines) {
  EXPECT_EQ(PSC::ParseProfileDecimal("  -12ab"), -12);
  EXPECT_EQ(PSC::ParseProfileDecimal("abc"), 0);
  EXPECT_EQ(PSC::ParseProfileDecimal("99999999999999"), INT32_MAX);
  EXPECT_EQ(PSC::ParseProfileDecimal("-99999999999999"), INT32_MIN);
  uint16_t market = 0;
  std::string entry;
  ASSERT_TRUE(PSC::ParseMarketInfoLine("32,abc,20240305,900,1330,0", market, entry));
  EXPECT_EQ(market, 32);
  EXPECT_EQ(entry, "abc,20240305,900,1330,0");
  EXPECT_FALSE(PSC::ParseMarketInfoLine("32 abc", market, entry));
  CString signature;
  LONG date = 0, open = 0, close = 0, ext = 0;
  EXPECT_EQ(PSC::ParseMarketInfoEntry(entry, signature, date, open, close, ext), PSC::EMarketEntryError::None);
  EXPECT_EQ(date, 20240305);
  EXPECT_EQ(open, 90000);
  EXPECT_EQ(close, 133000);
  EXPECT_EQ(PSC::ParseMarketInfoEntry("sig,1,451024030,0,0", signature, date, open, close, ext),
            PSC::EMarketEntryError::None);
  EXPECT_EQ(open, static_cast<int32_t>(static_cast<int64_t>(451024030) * 100));  // wraps, no overflow
  EXPECT_EQ(PSC::ParseMarketInfoEntry("sig", signature, date, open, close, ext), PSC::EMarketEntryError::Date);
  EXPECT_EQ(PSC::ParseMarketInfoEntry("sig,1,2", signature, date, open, close, ext),
            PSC::EMarketEntryError::CloseTime);
  EXPECT_EQ(PSC::ParseMarketInfoEntry("sig,1,2,3", signature, date, open, close, ext),
            PSC::EMarketEntryError::ExtTime);
}

class PSCProfileGroupDownload : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    dbPath = PathIn("Group.sdb");
    VeskTest::WriteFile(dbPath, "");
    ASSERT_TRUE(PSCProfileTest::GenerateMarket("files", PathIn("www")));
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(nullptr);
    VeskTest::TempDirTest::TearDown();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server.Port()) + "/group.txt"; }
  std::string Requests() { return VeskTest::ReadFile(PathIn("requests.log")); }

  std::string dbPath;
  LocalPythonServer server;
};

TEST_F(PSCProfileGroupDownload, ImportsWhenTheMD5DiffersOnly) {
  ASSERT_TRUE(PSCProfileTest::StartProfilePeer(server, PathIn("www"), PathIn("port"), PathIn("requests.log")));
  CPSCFetchCommodityGroup fetch(Url().c_str(), dbPath.c_str());
  CString md5;
  ASSERT_TRUE(fetch.FetchGroupInfoMD5(md5));
  EXPECT_EQ(md5.GetLength(), 32);
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  BOOL changed = FALSE;
  ASSERT_TRUE(fetch.ProcessCommodityGroup(md5, changed, FALSE));
  EXPECT_TRUE(changed);
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT ContextMD5 FROM GroupProfile"), std::string(md5.GetString()) + "\n");
  EXPECT_EQ(QueryWithPython(dbPath,
                            "SELECT Type, CountryCode, MarketId, Symbol, Name FROM CommodityGroup ORDER BY OrderNo "
                            "LIMIT 2"),
            "1|TW|32|01|水泥類\n1|TW|33|01|水泥類\n");
  EXPECT_NE(QueryWithPython(dbPath, "SELECT Date FROM GroupProfile"), "0\n");

  // Same MD5 again: no download, the flag stays as it was.
  VeskTest::WriteFile(PathIn("requests.log"), "");
  changed = FALSE;
  ASSERT_TRUE(fetch.ProcessCommodityGroup(md5, changed, FALSE));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Requests(), "");
  // Forced: downloaded again.
  ASSERT_TRUE(fetch.ProcessCommodityGroup(md5, changed, TRUE));
  EXPECT_TRUE(changed);
  EXPECT_EQ(Requests(), "/group.txt\tno-cache\tno-cache\n");
}

TEST_F(PSCProfileGroupDownload, BadFilesKeepThePreviousGroups) {
  ASSERT_TRUE(PSCProfileTest::StartProfilePeer(server, PathIn("www"), PathIn("port"), PathIn("requests.log")));
  CPSCFetchCommodityGroup fetch(Url().c_str(), dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  BOOL changed = FALSE;
  ASSERT_TRUE(fetch.ProcessCommodityGroup("FIRST", changed, FALSE));
  const std::string before = QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityGroup");

  struct {
    std::string bytes;
    bool imported;
  } cases[] = {
      {"1,TW,(TSE)無標記,01,1101\n", false},
      {std::string("\xFE\xFF\0" "1\0,\0T\0W\0,\0N\0,\0S\0,\0M\0\n", 24), true},
      {std::string("\xFF\xFE" "1\0,\0T\0W\0,\0N\0,\0S\0,\0M\0\n\0", 24), true},
  };
  for (const auto& c : cases) {
    VeskTest::WriteFile(PathIn("www/group.txt"), c.bytes);
    changed = FALSE;
    EXPECT_EQ(fetch.ProcessCommodityGroup("NEXT", changed, TRUE), c.imported ? TRUE : FALSE);
    EXPECT_EQ(changed, c.imported ? TRUE : FALSE);
    if (c.imported) {
      EXPECT_EQ(QueryWithPython(dbPath, "SELECT Type, CountryCode, Name, Symbol, CommoditySymbol FROM CommodityGroup"),
                "1|TW|N|S|M\n");
    } else {
      EXPECT_EQ(QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityGroup"), before);
      EXPECT_EQ(QueryWithPython(dbPath, "SELECT ContextMD5 FROM GroupProfile"), "FIRST\n");
    }
  }
}

TEST_F(PSCProfileGroupDownload, FailedRequests) {
  ASSERT_TRUE(PSCProfileTest::StartProfilePeer(server, PathIn("www"), PathIn("port"), PathIn("requests.log"),
                                               {"/group.txt=500"}));
  CPSCFetchCommodityGroup fetch(Url().c_str(), dbPath.c_str());
  CString md5 = "old";
  EXPECT_FALSE(fetch.FetchGroupInfoMD5(md5));
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  BOOL changed = FALSE;
  EXPECT_FALSE(fetch.ProcessCommodityGroup("X", changed, FALSE));
  EXPECT_FALSE(changed);
  EXPECT_TRUE(Platform::MessageBoxLog().empty());

  // No server at all: the MD5 request tells the user.
  CPSCFetchCommodityGroup nowhere("http://127.0.0.1:1/group.txt", dbPath.c_str());
  EXPECT_FALSE(nowhere.FetchGroupInfoMD5(md5));
  ASSERT_EQ(Platform::MessageBoxLog().size(), 1u);
  EXPECT_NE(Platform::MessageBoxLog()[0].text.Find("無法與 GroupInfo 主機建立連線"), -1);
  EXPECT_NE(Platform::MessageBoxLog()[0].text.Find("http://127.0.0.1:1/group.txt"), -1);
}

}  // namespace
