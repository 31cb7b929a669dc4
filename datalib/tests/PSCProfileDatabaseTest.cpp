#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "PSC/PSCCommodityProfilePrefetch.h"
#include "PSC/PSCCommodityProfileReader.h"
#include "PSC/PSCCommodityProfileWriter.h"
#include "PSCProfileTestSupport.h"

namespace {

using PSC::CPSCCommodityGroupReader;
using PSC::CPSCCommodityGroupWriter;
using PSC::CPSCCommodityProfileConnector;
using PSC::CPSCCommodityProfileReader;
using PSC::CPSCCommodityProfileWriter;
using PSC::SCommodityProfile;
using PSCProfileTest::ExecWithPython;
using PSCProfileTest::GroupRow;
using PSCProfileTest::QueryWithPython;

// The signatures as an outside tool computes them from the schema texts.
const char* kPythonSignatures = R"PY(
import hashlib
a="CREATE TABLE DbSignature ( Signature NVARCHAR NOT NULL, PRIMARY KEY ( Signature ) )"
b="CREATE TABLE ServerId ( DummyKey INTEGER NOT NULL, UniqueServerID INTEGER NOT NULL, PRIMARY KEY ( DummyKey ) )"
c="CREATE TABLE MarketProfile ( Market NVARCHAR NOT NULL, Date INTEGER NOT NULL, OpenTime INTEGER NOT NULL DEFAULT 0, CloseTime INTEGER NOT NULL DEFAULT 0, ExtTime INTEGER NOT NULL DEFAULT 0, Signature NVARCHAR NOT NULL, PRIMARY KEY ( Market ) )"
d="CREATE TABLE %s ( OrderNo INTEGER NOT NULL DEFAULT 0, UniqueId INTEGER NOT NULL, MarketId INTEGER NOT NULL, SysId INTEGER NOT NULL, Symbol NVARCHAR(128) NOT NULL, Name NVARCHAR(128) NOT NULL, EasyId NVARCHAR(128) NOT NULL, Dot INTEGER NOT NULL, TradeUnit INTEGER NOT NULL, IsAlteredTradingMethod INTEGER NOT NULL, WarningStatus INTEGER NOT NULL, CommId NVARCHAR(128) NOT NULL, RefPrice INTEGER NOT NULL, CeilingPrice INTEGER NOT NULL, FloorPrice INTEGER NOT NULL, PrevVolume INTEGER NOT NULL, ContractSerise NVARCHAR(128) NOT NULL, SettlementPrice INTEGER NOT NULL, StrikePriceDot INTEGER NOT NULL, TradingStatus INTEGER NOT NULL, DayRemain INTEGER NOT NULL, WarningStatusEx INTEGER NOT NULL, SecondName NVARCHAR(128) NOT NULL, StockType INTEGER NOT NULL, TargetSymbol NVARCHAR(128) NOT NULL, WarrantDateLine INTEGER NOT NULL, WarrantStrikePrice INTEGER NOT NULL, ExchangeRatio INTEGER NOT NULL, WarrantLimitPrice INTEGER NOT NULL, Capital INTEGER NOT NULL, WarrantBeginDate INTEGER NOT NULL, StockTradingInfo INTEGER NOT NULL, Currency NVARCHAR(128) NOT NULL, OfferPrice INTEGER NOT NULL, PRIMARY KEY ( UniqueId ) )"
g1="CREATE TABLE GroupProfile ( Date INTEGER NOT NULL, ContextMD5 NVARCHAR, PRIMARY KEY ( Date ) )"
g2="CREATE TABLE CommodityGroup ( OrderNo INTEGER NOT NULL, Type INTEGER NOT NULL, CountryCode NVARCHAR(4) NOT NULL, MarketId INTEGER NOT NULL, Symbol NVARCHAR NOT NULL, Name NVARCHAR NOT NULL, CommoditySymbol NVARCHAR NOT NULL, PRIMARY KEY ( OrderNo, Type, CountryCode, Symbol ) )"
print(hashlib.md5((a+b+c+d+"sm_strCreateCommodityProfileTableFormat"*24).encode()).hexdigest().upper())
print(hashlib.md5((a+g1+g2).encode()).hexdigest().upper())
)PY";

SCommodityProfile Row(int uniqueId, uint16_t market, const char* symbol, const char* name = "名稱",
                      const char* easy = ".E", int orderNo = 0) {
  SCommodityProfile p;
  p.OrderNo = orderNo;
  p.UniqueId = uniqueId;
  p.MarketId = market;
  p.SysId = static_cast<uint16_t>(uniqueId);
  p.Symbol = symbol;
  p.Name = name;
  p.EasyId = easy;
  p.ContractSerise = "202403";
  p.Currency = "USD";
  return p;
}

class PSCProfileDatabase : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    commodityPath = PathIn("Commodity.sdb");
    groupPath = PathIn("Group.sdb");
  }

  // Opens a plain connector and attaches the writer, resets the schema in one transaction.
  void ResetCommodityDb() {
    CPSCCommodityProfileConnector connector;
    ASSERT_TRUE(connector.Open(commodityPath.c_str()));
    CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Attach(&connector));
    const DWORD token = writer.GetToken();
    ASSERT_NE(token, 0u);
    ASSERT_TRUE(writer.ResetDatabase());
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(connector.Close());
  }

  std::string commodityPath;
  std::string groupPath;
};

TEST_F(PSCProfileDatabase, ResetBuildsTheSchemaWhoseSignatureAnOutsideToolComputes) {
  ResetCommodityDb();
  {
    CPSCCommodityProfileConnector connector;
    ASSERT_TRUE(connector.Open(groupPath.c_str()));
    CPSCCommodityGroupWriter writer;
    ASSERT_TRUE(writer.Attach(&connector));
    const DWORD token = writer.GetToken();
    ASSERT_TRUE(writer.ResetDatabase());
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    writer.Close();
    connector.Close();
  }
  std::string expected;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c", kPythonSignatures}, &expected), 0);
  EXPECT_EQ(expected, "D00930BFEBA93963BAA65B14461FFD55\n65066CA9682EEDDBCD3D41228F76AE7B\n");
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), "27\n");
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT Signature FROM DbSignature"),
            expected.substr(0, expected.find('\n') + 1));
  EXPECT_EQ(QueryWithPython(commodityPath,
                            "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('CommodityProfile_TSE_ODD',"
                            "'CommodityProfile_INDEX_HK','CommodityProfile_GFT','ServerId','MarketProfile')"),
            "5\n");
  EXPECT_EQ(QueryWithPython(groupPath, "SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), "3\n");
  EXPECT_EQ(QueryWithPython(groupPath, "SELECT Signature FROM DbSignature"), expected.substr(expected.find('\n') + 1));

  CPSCCommodityProfileReader reader;
  ASSERT_TRUE(reader.Open(commodityPath.c_str()));
  EXPECT_STREQ(reader.GetDbSignature(), "D00930BFEBA93963BAA65B14461FFD55");
}

TEST_F(PSCProfileDatabase, MarketProfileRowsAndTheirDefaults) {
  ResetCommodityDb();
  CPSCCommodityProfileWriter writer;
  ASSERT_TRUE(writer.Open(commodityPath.c_str()));

  LONG date = 7, open = 7, close = 7, ext = 7;
  CString signature = "x";
  CPSCCommodityProfileReader reader;
  ASSERT_TRUE(reader.Attach(&writer));
  // No row: success with the defaults; an unknown market: failure.
  EXPECT_TRUE(reader.GetMarketProfile(32, &date, &open, &close, &ext, &signature));
  EXPECT_EQ(date, 0);
  EXPECT_EQ(open, -1);
  EXPECT_EQ(close, -1);
  EXPECT_EQ(ext, 0);
  EXPECT_STREQ(signature, "");
  EXPECT_FALSE(reader.GetMarketProfile(99, &date, nullptr, nullptr, nullptr, nullptr));

  DWORD token = writer.GetToken();
  EXPECT_FALSE(writer.SetMarketProfileSignature(token, 32, "abc"));  // no row yet
  EXPECT_FALSE(writer.SetMarketProfileDate(token + 1, 20240305, 32));  // another token
  EXPECT_TRUE(writer.SetMarketProfileDate(token, 20240305, 32));
  EXPECT_TRUE(writer.SetMarketProfileSignature(token, 32, "abc"));
  EXPECT_TRUE(writer.SetMarketProfile(token, "sig33", 33, 20240306, 90000, 133000, 5));
  EXPECT_TRUE(writer.SetMarketProfile(token, "sig33b", 33, 20240307, 84500, 134500, 6));
  EXPECT_FALSE(writer.SetMarketProfile(token, "x", 99, 1, 1, 1, 1));
  EXPECT_FALSE(writer.EndTransaction(token + 1, TRUE));
  EXPECT_TRUE(writer.EndTransaction(token, TRUE));

  EXPECT_TRUE(reader.GetMarketProfile(32, &date, &open, &close, &ext, &signature));
  EXPECT_EQ(date, 20240305);
  EXPECT_EQ(open, 0);
  EXPECT_STREQ(signature, "abc");
  EXPECT_TRUE(reader.GetMarketProfile(33, &date, &open, &close, &ext, &signature));
  EXPECT_EQ(date, 20240307);
  EXPECT_EQ(open, 84500);
  EXPECT_EQ(close, 134500);
  EXPECT_EQ(ext, 6);
  EXPECT_STREQ(reader.GetMarketSignature(33), "sig33b");
  reader.Close();

  // A rolled-back transaction leaves the stored rows as they were.
  token = writer.GetToken();
  EXPECT_TRUE(writer.SetMarketProfile(token, "lost", 33, 1, 2, 3, 4));
  EXPECT_TRUE(writer.EndTransaction(token, FALSE));
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT Date, Signature FROM MarketProfile WHERE Market='OTC'"),
            "20240307|sig33b\n");

  // A broken MarketProfile table is recreated by the next write.
  writer.Close();
  ASSERT_TRUE(ExecWithPython(commodityPath, "DROP TABLE MarketProfile;"));
  ASSERT_TRUE(writer.Open(commodityPath.c_str()));
  token = writer.GetToken();
  EXPECT_TRUE(writer.SetMarketProfileDate(token, 20240308, 16));
  EXPECT_TRUE(writer.EndTransaction(token, TRUE));
  writer.Close();
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT Market, Date, OpenTime, Signature FROM MarketProfile"),
            "TSE_ODD|20240308|0|\n");
}

TEST_F(PSCProfileDatabase, CommodityRowsFirstUniqueIdWinsAndReadsSkipInvalidRows) {
  ResetCommodityDb();
  CPSCCommodityProfileWriter writer;
  ASSERT_TRUE(writer.Open(commodityPath.c_str()));
  ASSERT_NE(writer.PrepareInsertCommodityProfile("TSE"), nullptr);
  const DWORD token = writer.GetToken();
  ASSERT_NE(token, 0u);
  struct {
    SCommodityProfile row;
    bool returned;
  } cases[] = {
      {Row(1, 32, "1101", "甲泥", ".A", 5), true},
      {Row(1, 32, "9999", "重複", ".B", 6), false},  // same UniqueId: the first stays
      {Row(0, 32, "1102", "零號", ".C", 7), false},
      {Row(3, 32, "", "無代號", ".D", 8), false},
      {Row(4, 32, "1104", "無簡碼", "", 9), false},
      {Row(5, 32, "1105", "", ".F", 1), true},       // empty name: the symbol
      {Row(6, 33, "1106", "他市", ".G", 2), false},  // another market's id
      {Row(7, 32, "", "", ".H", 3), false},
  };
  for (auto& c : cases) EXPECT_TRUE(writer.SetCommodityProfile(token, c.row)) << c.row.Symbol.GetString();
  EXPECT_FALSE(writer.SetCommodityProfile(token + 1, Row(8, 32, "1108")));
  // The duplicate check follows the market: a UniqueId of the first market is new in the next.
  ASSERT_NE(writer.PrepareInsertCommodityProfile("OTC"), nullptr);
  EXPECT_TRUE(writer.SetCommodityProfile(token, Row(1, 33, "5201", "乙櫃", ".O", 1)));
  EXPECT_TRUE(writer.SetCommodityProfile(token, Row(1, 33, "5202", "重複", ".P", 2)));
  writer.FinalizeInsertCommodityProfile();
  ASSERT_TRUE(writer.EndTransaction(token, TRUE));
  writer.Close();
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT COUNT(*) FROM CommodityProfile_TSE"), "7\n");
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT Symbol FROM CommodityProfile_OTC"), "5201\n");
  EXPECT_EQ(QueryWithPython(commodityPath, "SELECT Symbol, DayRemain, TradeUnit FROM CommodityProfile_TSE WHERE UniqueId=1"),
            "1101|-1|1\n");

  CPSCCommodityProfileReader reader;
  ASSERT_TRUE(reader.Open(commodityPath.c_str()));
  EXPECT_EQ(reader.PrepareGetCommodityProfile(99), 0u);
  const DWORD list = reader.PrepareGetCommodityProfile(32);
  ASSERT_NE(list, 0u);
  ASSERT_EQ(reader.GetCommodityProfileCount(), 2u);
  // OrderNo order.
  EXPECT_STREQ(reader.GetCommodityProfileAt(0).Symbol, "1105");
  EXPECT_STREQ(reader.GetCommodityProfileAt(0).Name, "1105");
  EXPECT_STREQ(reader.GetCommodityProfileAt(1).Name, "甲泥");
  EXPECT_EQ(reader.GetCommodityProfileAt(1).ContractSeriesValue, 202403);
  EXPECT_STREQ(reader.GetCommodityProfileAt(1).Currency, "USD");
  EXPECT_THROW(reader.GetCommodityProfileAt(2), std::out_of_range);
  EXPECT_FALSE(reader.ReleaseCommodityProfile(list + 1));
  EXPECT_TRUE(reader.ReleaseCommodityProfile(list));
  EXPECT_EQ(reader.GetCommodityProfileCount(), 0u);
  EXPECT_FALSE(reader.ReleaseCommodityProfile(list));
  EXPECT_TRUE(reader.Close());
}

TEST_F(PSCProfileDatabase, ConnectorOwnershipAndTokens) {
  CPSCCommodityProfileConnector connector;
  EXPECT_FALSE(connector.Close());
  EXPECT_FALSE(connector.Open(nullptr));
  ASSERT_TRUE(connector.Open(commodityPath.c_str()));
  EXPECT_FALSE(connector.Open(commodityPath.c_str()));
  CPSCCommodityProfileReader reader;
  EXPECT_FALSE(reader.Attach(static_cast<CPSCCommodityProfileConnector*>(nullptr)));
  ASSERT_TRUE(reader.Attach(&connector));
  EXPECT_TRUE(reader.IsBorrowed());
  EXPECT_FALSE(reader.Attach(&connector));
  EXPECT_TRUE(reader.Close());  // forgets the borrowed handle only
  EXPECT_STREQ(reader.GetDbSignature(), "");
  EXPECT_NE(connector.GetHandle(), nullptr);

  CPSCCommodityProfileWriter writer;
  ASSERT_TRUE(writer.Attach(&connector));
  const DWORD first = writer.GetToken();
  ASSERT_TRUE(writer.EndTransaction(first, FALSE));
  const DWORD second = writer.GetToken();
  EXPECT_NE(second, 0u);
  EXPECT_NE(second, first == 0 ? 1u : 0u);
  EXPECT_NE(writer.GetHeldToken(), 0u);
  ASSERT_TRUE(writer.EndTransaction(second, FALSE));
  writer.Close();
  EXPECT_TRUE(connector.Close());
}

// Pages freed by a dropped market are given back to the file system; a file without free pages
// is left as it stands.
TEST_F(PSCProfileDatabase, CompactGivesBackFreePagesOnly) {
  CPSCCommodityProfileConnector connector;
  EXPECT_FALSE(connector.Compact());
  ASSERT_TRUE(connector.Open(commodityPath.c_str()));
  ASSERT_TRUE(connector.Execute("CREATE TABLE Filler ( Text NVARCHAR NOT NULL )"));
  ASSERT_TRUE(connector.Execute("BEGIN"));
  for (int i = 0; i < 400; ++i)
    ASSERT_TRUE(connector.Execute("INSERT INTO Filler VALUES ( hex(randomblob(500)) )"));
  ASSERT_TRUE(connector.Execute("COMMIT"));
  auto pragma = [&](const char* name) {
    return std::stoll(QueryWithPython(commodityPath, std::string("PRAGMA ") + name));
  };
  const long long fullPages = pragma("page_count");
  ASSERT_TRUE(connector.Execute("DELETE FROM Filler"));
  ASSERT_GT(pragma("freelist_count"), 0);
  EXPECT_TRUE(connector.Compact());
  EXPECT_EQ(pragma("freelist_count"), 0);
  const long long compactPages = pragma("page_count");
  EXPECT_LT(compactPages, fullPages);
  EXPECT_TRUE(connector.Compact());
  EXPECT_EQ(pragma("page_count"), compactPages);
  EXPECT_TRUE(connector.Close());
}

TEST_F(PSCProfileDatabase, GroupRowsByTypeInFileOrder) {
  CPSCCommodityGroupWriter writer;
  ASSERT_TRUE(writer.Open(groupPath.c_str()));
  const DWORD token = writer.GetToken();
  ASSERT_TRUE(writer.ResetDatabase());
  sqlite3_stmt* insert = writer.PrepareInsertCommodityGroup();
  ASSERT_NE(insert, nullptr);
  EXPECT_TRUE(writer.InsertCommodityGroup(GroupRow(1, "TW", 32, "B01", "乙類", "1101*1102"), insert));
  EXPECT_TRUE(writer.InsertCommodityGroup(GroupRow(1, "TW", 32, "A01", "甲類", "1103"), insert));
  EXPECT_TRUE(writer.InsertCommodityGroup(GroupRow(2, "TW", 32, "C01", "丙類", "1104"), insert));
  EXPECT_TRUE(writer.InsertCommodityGroup(GroupRow(1, "", 32, "D01", "無國", "1105"), insert));  // read skips it
  EXPECT_TRUE(writer.SetGroupProfile(token, 1700000000, "0123456789ABCDEF0123456789ABCDEF"));
  writer.FinalizeInsertCommodityGroup();
  ASSERT_TRUE(writer.EndTransaction(token, TRUE));
  writer.Close();

  CPSCCommodityGroupReader reader;
  ASSERT_TRUE(reader.Open(groupPath.c_str()));
  EXPECT_STREQ(reader.GetGroupProfileMD5(), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_STREQ(reader.GetDbSignature(), "65066CA9682EEDDBCD3D41228F76AE7B");
  ASSERT_NE(reader.PrepareGetCommodityGroup(1), 0u);
  ASSERT_EQ(reader.GetCommodityGroupCount(), 2u);
  EXPECT_STREQ(reader.GetCommodityGroupAt(0).Symbol, "B01");
  EXPECT_STREQ(reader.GetCommodityGroupAt(1).Name, "甲類");
  EXPECT_EQ(reader.GetCommodityGroupAt(1).MarketId, 32);
  EXPECT_STREQ(reader.GetCommodityGroupAt(0).CommoditySymbol, "1101*1102");
  EXPECT_EQ(QueryWithPython(groupPath, "SELECT Date FROM GroupProfile"), "1700000000\n");
  // The order numbers keep growing across imports of one process.
  EXPECT_EQ(QueryWithPython(groupPath, "SELECT COUNT(DISTINCT OrderNo) FROM CommodityGroup"), "4\n");
}

// The rows read ahead are the rows a reader of its own gets, market by market, whichever market
// is asked for first; what cannot be read ahead (no workers, no file, a market without a table)
// comes back empty so the caller reads it itself.
TEST_F(PSCProfileDatabase, RowsReadAheadAreTheRowsAReaderGets) {
  ResetCommodityDb();
  {
    CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Open(commodityPath.c_str()));
    const DWORD token = writer.GetToken();
    ASSERT_NE(writer.PrepareInsertCommodityProfile("TSE"), nullptr);
    for (int i = 1; i <= 300; ++i) {
      const CString symbol = CString("S") + std::to_string(i).c_str();
      ASSERT_TRUE(writer.SetCommodityProfile(token, Row(i, 32, symbol, "名", ".E", 301 - i)));
    }
    ASSERT_NE(writer.PrepareInsertCommodityProfile("OTC"), nullptr);
    ASSERT_TRUE(writer.SetCommodityProfile(token, Row(7, 33, "O7", "櫃", ".O", 1)));
    writer.FinalizeInsertCommodityProfile();
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    writer.Close();
  }
  const uint16_t markets[] = {32, 99, 33, 16};
  for (unsigned threads : {1u, 3u}) {
    PSC::CPSCCommodityProfilePrefetch ahead(commodityPath.c_str(), markets, 4, threads);
    DWORD token = 0;
    // Out of order on purpose: the OTC rows first.
    std::unique_ptr<CPSCCommodityProfileReader> otc = ahead.Take(2, token);
    ASSERT_TRUE(otc) << threads;
    ASSERT_EQ(otc->GetCommodityProfileCount(), 1u);
    EXPECT_STREQ(otc->GetCommodityProfileAt(0).Symbol, "O7");
    EXPECT_TRUE(otc->ReleaseCommodityProfile(token));

    std::unique_ptr<CPSCCommodityProfileReader> tse = ahead.Take(0, token);
    ASSERT_TRUE(tse);
    CPSCCommodityProfileReader own;
    ASSERT_TRUE(own.Open(commodityPath.c_str()));
    const DWORD ownToken = own.PrepareGetCommodityProfile(32);
    ASSERT_EQ(tse->GetCommodityProfileCount(), own.GetCommodityProfileCount());
    for (size_t i = 0; i < own.GetCommodityProfileCount(); ++i) {
      EXPECT_STREQ(tse->GetCommodityProfileAt(i).Symbol, own.GetCommodityProfileAt(i).Symbol) << i;
      EXPECT_EQ(tse->GetCommodityProfileAt(i).OrderNo, own.GetCommodityProfileAt(i).OrderNo) << i;
    }
    EXPECT_STREQ(tse->GetCommodityProfileAt(0).Symbol, "S300");  // OrderNo order
    EXPECT_TRUE(own.ReleaseCommodityProfile(ownToken));
    own.Close();
    EXPECT_TRUE(tse->ReleaseCommodityProfile(token));

    EXPECT_FALSE(ahead.Take(1, token));  // no such market
    EXPECT_EQ(token, 0u);
    std::unique_ptr<CPSCCommodityProfileReader> odd = ahead.Take(3, token);  // a table without rows
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->GetCommodityProfileCount(), 0u);
    EXPECT_FALSE(ahead.Take(2, token));  // handed over once
    EXPECT_FALSE(ahead.Take(4, token));
  }
  DWORD token = 7;
  PSC::CPSCCommodityProfilePrefetch none(commodityPath.c_str(), markets, 4, 0);
  EXPECT_FALSE(none.Take(0, token));
  EXPECT_EQ(token, 0u);
  PSC::CPSCCommodityProfilePrefetch missing(PathIn("nowhere/Commodity.sdb").c_str(), markets, 4, 2);
  EXPECT_FALSE(missing.Take(0, token));
  EXPECT_FALSE(std::filesystem::exists(PathIn("nowhere/Commodity.sdb")));
  // Ended before anything was taken: the workers stop and nothing is left behind.
  { PSC::CPSCCommodityProfilePrefetch dropped(commodityPath.c_str(), markets, 4, 2); }
}

}  // namespace
