#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CCommodityLinkGroup.h"
#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelper.h"
#include "PSC/PSCCommodityBuilder.h"
#include "PSC/PSCCommodityCfg.h"
#include "PSC/PSCCommodityProfileReader.h"
#include "PSC/PSCProfileRecords.h"
#include "PSC/PSCFetchCommodityProfile.h"
#include "PSC/PSCCommodityProfileWriter.h"
#include "PSC/PSCDataHandler.h"
#include "PSCProfileTestSupport.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"

namespace {

using PSC::CPSCCommodityBuilder;
using PSC::SCommodityGroupRow;
using PSC::SCommodityProfile;
using PSCProfileTest::GroupRow;

SCommodityProfile Profile(uint16_t market, uint16_t sysId, const char* symbol, const char* name = "名稱",
                          const char* easy = "") {
  SCommodityProfile p;
  p.UniqueId = market << 16 | sysId;
  p.MarketId = market;
  p.SysId = sysId;
  p.Symbol = symbol;
  p.Name = name;
  p.EasyId = easy;
  p.Dot = 2;
  return p;
}

class PSCProfileBuilder : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    // The link-group settings go to this test's private folder.
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    groups.SetCommodityRepository(&commodities);
    CommodityHelper::SetRepositories(&commodities, &groups);
    VeskTest::WriteFile(PathIn("cfg/MarketNoTrade.cfg"), "40,1345,1500\n");
    VeskTest::WriteFile(PathIn("cfg/marginFUT.cfg"), "KX*,100,80,200,,,,\n");
    VeskTest::WriteFile(PathIn("cfg/marginTFO.cfg"), "KXO*,,,50,11,12,13,14\n");
    VeskTest::WriteFile(PathIn("cfg/indexTSEI.cfg"), "0,0,IX00,x,加權,*,y\n");
    VeskTest::WriteFile(PathIn("cfg/canonicalnameINT.cfg"), "SRC,DST,換名,.DD\nGONE,,,\n");
    ASSERT_TRUE(cfg.SetFolder(PathIn("cfg").c_str()));
    ASSERT_TRUE(cfg.Load());
    builder.SetCommodityCfg(&cfg);
    builder.SetMarketProfile(eMarketTSE, 20240305, 90000, 133000);
    builder.SetMarketProfile(eMarketFUT2, 20240305, 150000, 50000);
  }
  void TearDown() override {
    CommodityHelper::SetRepositories(nullptr, nullptr);
    VeskTest::TempDirTest::TearDown();
  }
  uint32_t Insert(const SCommodityProfile& p) { return builder.InsertCommodityFromProfile(&p); }
  CVeskCommodity* Find(const char* symbol) {
    return commodities.FindCommodity(commodities.QueryCommodityIDBySymbol(symbol));
  }
  LONG Long(const char* symbol, ECommodityProperty id) {
    LONG value = -777;
    if (CVeskCommodity* c = Find(symbol)) c->GetProperty(id, &value);
    return value;
  }
  CString Text(const char* symbol, ECommodityProperty id) {
    CString value = "<none>";
    if (CVeskCommodity* c = Find(symbol)) c->GetProperty(id, &value);
    return value;
  }
  // Puts the market's built commodities into its market group, as the loading does.
  void FillMarketGroup(EMarketType type, const std::vector<uint32_t>& ids) {
    CVeskCommodityGroup* group = groups.AddMarketGroup(type, GetMarketTypeInfo(type)->szName, "市場");
    group->AddCommodityIDs(static_cast<uint32_t>(ids.size()), ids.data());
  }
  void WriteGroupDb(const std::vector<SCommodityGroupRow>& rows) {
    PSC::CPSCCommodityGroupWriter writer;
    ASSERT_TRUE(writer.Open(PathIn("Group.sdb").c_str()));
    const DWORD token = writer.GetToken();
    ASSERT_TRUE(writer.ResetDatabase());
    sqlite3_stmt* insert = writer.PrepareInsertCommodityGroup();
    for (const SCommodityGroupRow& row : rows) ASSERT_TRUE(writer.InsertCommodityGroup(row, insert));
    writer.FinalizeInsertCommodityGroup();
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    writer.Close();
  }

  CVeskCommodityRepository commodities;
  CVeskCommodityGroupRepository groups;
  PSC::CPSCCommodityCfg cfg;
  CPSCCommodityBuilder builder{commodities, groups};
};

TEST_F(PSCProfileBuilder, StockRowsLimitsNamesAndFlags) {
  struct {
    const char* symbol;
    int32_t ceiling, floor;
    LONG expectCeiling, expectFloor;
  } cases[] = {
      {"1101", 9995 * 100, 1, static_cast<LONG>(0x80000001), static_cast<LONG>(0x80000001)},
      {"1102", 9995 * 100, 2, 9995 * 100, 2},
      {"1103", 9995, 1, 9995, 1},
  };
  uint16_t sysId = 1;
  for (const auto& c : cases) {
    SCommodityProfile p = Profile(32, sysId++, c.symbol, "甲", (std::string(".E") + c.symbol).c_str());
    p.CeilingPrice = c.ceiling;
    p.FloorPrice = c.floor;
    ASSERT_NE(Insert(p), kNoCommodityID) << c.symbol;
    EXPECT_EQ(Long(c.symbol, eCPCeilingPrice), c.expectCeiling) << c.symbol;
    EXPECT_EQ(Long(c.symbol, eCPFloorPrice), c.expectFloor) << c.symbol;
  }
  SCommodityProfile odd = Profile(16, 1, "U1101", "甲", "E");
  odd.StockTradingInfo = 0b1010;
  odd.WarrantDateLine = 20240315;
  odd.SecondName = "乙";
  const uint32_t oddId = Insert(odd);
  ASSERT_EQ(oddId, (1u << 16) | eMarketTSE_ODD);
  EXPECT_STREQ(Find("U1101")->GetName(), "乙(零)");
  EXPECT_STREQ(Find("U1101")->GetEasyID(), "");  // no leading "."
  EXPECT_STREQ(Find("1101")->GetEasyID(), ".E1101");
  bool flag = true;
  Find("U1101")->GetProperty(eCPStockDayTrading, &flag);
  EXPECT_FALSE(flag);
  Find("U1101")->GetProperty(eCPStopMarginTrade, &flag);
  EXPECT_TRUE(flag);
  Find("U1101")->GetProperty(eCPStockDayTradingX, &flag);
  EXPECT_TRUE(flag);
  EXPECT_EQ(Long("U1101", eCPDayRemain), 0);  // the odd-lot market has no trading date here
  EXPECT_EQ(builder.QueryServerKeyByCommodityID(oddId), (16u << 16) | 1u);
  EXPECT_EQ(builder.QueryCommodityIDByServerKey((16u << 16) | 1u), oddId);

  // Same system number or symbol again, or no configuration: no commodity.
  EXPECT_EQ(Insert(Profile(32, 1, "9999")), kNoCommodityID);
  EXPECT_EQ(Insert(Profile(32, 50, "1101")), kNoCommodityID);
  EXPECT_EQ(Insert(Profile(99, 51, "X")), kNoCommodityID);
  builder.SetCommodityCfg(nullptr);
  EXPECT_EQ(Insert(Profile(32, 52, "1152")), kNoCommodityID);
}

// The frame decoders look server keys up on their own thread while a loading is still mapping them.
TEST_F(PSCProfileBuilder, ServerKeysAreLookedUpWhileALoadingMapsThem) {
  constexpr uint32_t kKeys = 20000;
  std::atomic<bool> done{false};
  std::atomic<uint32_t> wrong{0};
  std::thread decoder([&] {
    while (!done.load()) {
      for (uint32_t key = 1; key <= kKeys; key += 97) {
        const uint32_t id = builder.QueryCommodityIDByServerKey(key);
        if (id != kNoCommodityID && id != key * 2) wrong.fetch_add(1);
      }
    }
  });
  for (uint32_t key = 1; key <= kKeys; ++key) builder.MapCommodityServerKey(key * 2, key);
  done.store(true);
  decoder.join();
  EXPECT_EQ(wrong.load(), 0u);
  for (uint32_t key = 1; key <= kKeys; key += 97) EXPECT_EQ(builder.QueryServerKeyByCommodityID(key * 2), key);
}

TEST_F(PSCProfileBuilder, DayCountsFromTheMarketDate) {
  SCommodityProfile p = Profile(32, 1, "030001", "權證", ".W");
  p.WarrantDateLine = 20240315;
  Insert(p);
  EXPECT_EQ(Long("030001", eCPDayRemain), 10);
  EXPECT_EQ(builder.DaysFromMarketDate(eMarketTSE, 20240224), -10);
  EXPECT_EQ(builder.DaysFromMarketDate(eMarketTSE, 20241301), 0);
  EXPECT_EQ(builder.DaysFromMarketDate(eMarketOTC, 20240315), 0);
}

TEST_F(PSCProfileBuilder, CommodityLabelsPadTheirNamesByLength) {
  SCommodityProfile f = Profile(40, 1, "CAF03", "股期", ".CA03");
  f.CommId = "CAFC4";
  ASSERT_NE(Insert(f), kNoCommodityID);
  const std::deque<CString> known = {"CAF03", "NONE"}, unknown = {"NONE"};
  const struct {
    const char* name;
    const char* second;
    const std::deque<CString>* symbols;
    const char* label;
  } cases[] = {
      {"股票期貨", "", &known, "股票期貨　(CAF)"},
      {"股期", "", &known, "股　期　　 (CAF)"},  // a two-character name is spread to three first
      {"甲乙丙", "", &known, "甲乙丙　　 (CAF)"},
      {"甲乙丙丁戊己庚辛", "一二三四五六", &known, "一二三四五六 甲乙丙丁戊己庚辛(CAF)"},
      {"甲乙丙丁戊己庚", "一二三四五", &known, "一二三四五  甲乙丙丁戊己庚 (CAF)"},
      {"甲乙", "一二", &known, "一二　 甲　乙　(CAF)"},
      {"甲乙", "一二", &unknown, "甲乙"},  // the first symbol names no commodity
      {"甲乙", "", nullptr, ""},
  };
  const std::deque<CString> none;
  for (const auto& c : cases)
    EXPECT_STREQ(builder.FormatCommodityLabel(c.name, c.second, c.symbols ? *c.symbols : none), c.label) << c.label;
}

TEST_F(PSCProfileBuilder, IndexFuturesOptionsSpreadsAndForeignRows) {
  // Indices: easy identifiers by type, names from the configuration.
  Insert(Profile(31, 0, "IX00", "加權指數", "IX"));
  Insert(Profile(29, 1, "NT01", "新編", "NT"));
  EXPECT_STREQ(Find("IX00")->GetEasyID(), "");
  EXPECT_STREQ(Find("NT01")->GetEasyID(), "NT01");
  EXPECT_STREQ(Text("IX00", eCPIndexShortName), "加權");

  // Day futures: identifier text, underlying, margins.
  SCommodityProfile fut = Profile(40, 1, "KXF03", "期", ".KX03");
  fut.CommId = "KXF";
  fut.ContractSerise = "202403";
  fut.ContractSeriesValue = 5;
  fut.DayRemain = -1;
  Insert(fut);
  EXPECT_STREQ(Find("KXF03")->GetID(), "KXF");
  EXPECT_STREQ(Text("KXF03", eCPUnderlyingSymbol), "KXF0");
  EXPECT_EQ(Long("KXF03", eCPTradeMargin), 100);
  EXPECT_EQ(Long("KXF03", eCPBlanceMargin), 80);
  EXPECT_EQ(Long("KXF03", eCPDayRemain), 0);

  // Night futures: easy identifiers and the day contract.
  struct {
    const char* easy;
    const char* expected;
  } easyCases[] = {{"KX.00", ".KX00"}, {"KX00", ""}, {".KX01", ".KX01"}};
  uint16_t sysId = 10;
  for (const auto& c : easyCases) {
    SCommodityProfile night = Profile(55, sysId, (std::string("KYF0") + std::to_string(sysId) + ".T2").c_str(), "夜",
                                      c.easy);
    night.CommId = (std::string("KYF") + std::to_string(sysId)).c_str();
    ++sysId;
    ASSERT_NE(Insert(night), kNoCommodityID);
    EXPECT_STREQ(commodities.FindCommodity(commodities.QueryCommodityIDBySymbol(night.Symbol))->GetEasyID(), c.expected);
  }
  SCommodityProfile night = Profile(55, 1, "KXF03.T2", "期", "KX.13");
  night.CommId = "KXF";
  night.WarrantDateLine = 20240320;
  Insert(night);
  EXPECT_EQ(Long("KXF03.T2", eCPContractSerise), 5);
  EXPECT_STREQ(Text("KXF03.T2", eCPContractDate), "202403");
  EXPECT_STREQ(Find("KXF03.T2")->GetID(), "KXF.T2");
  EXPECT_STREQ(Find("KXF03.T2")->GetName(), "期夜");
  EXPECT_STREQ(Text("KXF03.T2", eCPUnderlyingSymbol), "KXF0.T2");
  EXPECT_EQ(Long("KXF03.T2", eCPOpenTime), 150000);
  EXPECT_EQ(Long("KXF03.T2", eCPDayRemain), 15);

  // Options: strike, call/put from the name's end, margins, product registration.
  Insert(Profile(40, 2, "KXO", "指數", ".KXO"));
  SCommodityProfile option = Profile(46, 1, "KXO18000C4", "指選18000C", ".O");
  option.CommId = "KXO";
  option.ContractSerise = "202404";
  option.DayRemain = 3;
  Insert(option);
  EXPECT_EQ(Long("KXO18000C4", eCPStrikePrice), 18000);
  EXPECT_EQ(Long("KXO18000C4", eCPCallPut), '0');
  EXPECT_EQ(Long("KXO18000C4", eCPTradeMarginA), 11);
  EXPECT_EQ(Long("KXO18000C4", eCPTradeMarginRatioB), 14);
  EXPECT_EQ(Long("KXO18000C4", eCPDayRemain), 4);
  EXPECT_EQ(builder.GetOptionsByProduct().count("KXO"), 1u);

  // Spreads: the legs by the symbol's length.
  struct {
    const char* symbol;
    const char* nearLeg;
    const char* farLeg;
  } legs[] = {{"TX0303", "TX03", "TX03"}, {"TX2233", "TX2", "TX3"}, {"TX1100", "TX1", "TX00"}, {"TXF34", "TXF3", "TXF4"}};
  sysId = 1;
  for (const auto& c : legs) {
    Insert(Profile(51, sysId++, c.symbol));
    EXPECT_STREQ(Text(c.symbol, eCPNearUnderlyingSymbol), c.nearLeg) << c.symbol;
    EXPECT_STREQ(Text(c.symbol, eCPFarUnderlyingSymbol), c.farLeg) << c.symbol;
  }

  // International: two exchanges never shown, canonical names replace the row's texts.
  SCommodityProfile intRow = Profile(48, 1, "SRC", "原名", ".S");
  EXPECT_NE(Insert(intRow), kNoCommodityID);
  EXPECT_STREQ(Find("DST")->GetName(), "換名");
  EXPECT_EQ(Insert(Profile(48, 2, "GONE")), kNoCommodityID);
  SCommodityProfile hidden = Profile(48, 3, "HID");
  hidden.StrikePriceDot = 49;
  EXPECT_EQ(Insert(hidden), kNoCommodityID);
}

// A night contract the server sent without its series takes the day contract's, and says so once.
TEST_F(PSCProfileBuilder, NightFuturesWithoutSeriesTakeTheDayContract) {
  const std::string logPath = PathIn("MDLib.log");
  struct SLogForThisTest {
    explicit SLogForThisTest(const std::string& path) {
      VeskDataLib::SetMDLibLogPath(path.c_str());
      VeskDataLib::EnableMDLibLog(1);
      VeskDataLib::StartMDLibLog();
    }
    ~SLogForThisTest() { Close(); }
    void Close() {
      VeskDataLib::StopMDLibLog();
      VeskDataLib::EnableMDLibLog(0);
    }
  } logForThisTest(logPath);
  SCommodityProfile day = Profile(40, 1, "KXF03", "期", ".KX03");
  day.CommId = "KXF";
  day.ContractSerise = "202403";
  day.ContractSeriesValue = 5;
  Insert(day);
  struct {
    const char* symbol;
    LONG dateLine;
    LONG series;
    const char* date;
  } cases[] = {
      {"KXF03.T2", 20240320, 5, "202403"},  // the day contract exists
      {"KXF04.T2", 20240420, 0, ""},        // no day contract
      {"KXF05.T2", 0, 0, ""},               // no day count: the row's own
  };
  uint16_t sysId = 1;
  for (const auto& c : cases) {
    SCommodityProfile night = Profile(55, sysId, c.symbol, "期");
    night.CommId = (std::string("KXF") + std::to_string(sysId++)).c_str();
    night.WarrantDateLine = c.dateLine;
    ASSERT_NE(Insert(night), kNoCommodityID) << c.symbol;
    EXPECT_EQ(Long(c.symbol, eCPContractSerise), c.series) << c.symbol;
    EXPECT_STREQ(Text(c.symbol, eCPContractDate), c.date) << c.symbol;
    EXPECT_EQ(Long(c.symbol, eCPWarrantDateLine), c.dateLine) << c.symbol;
  }
  logForThisTest.Close();
  const std::string log = VeskTest::ReadFile(logPath);
  EXPECT_NE(log.find(" 商品 KXF03.T2, 改參考日盤契約. ( 日: 5 夜: 0 ) "), std::string::npos) << log;
  EXPECT_EQ(log.find("改參考日盤契約"), log.rfind("改參考日盤契約")) << log;
}

TEST_F(PSCProfileBuilder, SectorRelatedAndLinkGroupsFromGroupRows) {
  std::vector<uint32_t> tse, odd, fut;
  for (const char* symbol : {"2330", "2317", "1101"}) tse.push_back(Insert(Profile(32, static_cast<uint16_t>(tse.size() + 1), symbol)));
  for (const char* symbol : {"U2330", "U2317"}) odd.push_back(Insert(Profile(16, static_cast<uint16_t>(odd.size() + 1), symbol)));
  SCommodityProfile f = Profile(40, 1, "CAF03", "股期", ".CA03");
  f.CommId = "CAFC4";
  fut.push_back(Insert(f));
  SCommodityProfile continuous = Profile(40, 2, "CAF01", "股期連續", ".CA01");
  continuous.CommId = "CAFA4";
  fut.push_back(Insert(continuous));
  FillMarketGroup(eMarketTSE, tse);
  FillMarketGroup(eMarketTSE_ODD, odd);
  FillMarketGroup(eMarketFUT, fut);

  std::vector<SCommodityGroupRow> rows = {
      GroupRow(1, "TW", 32, "24", "半導體", "2330*2317*2330*NONE"),
      GroupRow(1, "TW", 40, "9000", "股票期貨", "CAF03"),
      GroupRow(1, "TW", 40, "8999", "期貨類", "CAF03"),
      GroupRow(1, "TW", 999, "77", "無市場", "2330"),
  };
  // Kind 1 (type 2): thirteen groups by name; the stock sits in positions 3 and 12.
  for (int i = 0; i < 13; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "N%02d", 12 - i);  // stored in reverse: the build sorts by name
    rows.push_back(GroupRow(2, "TW", 32, (std::string("G") + name).c_str(), name,
                            (12 - i == 3 || 12 - i == 12) ? "2330*1101" : "1101"));
  }
  rows.push_back(GroupRow(3, "TW", 32, "R0", "集團", "2330"));
  rows.push_back(GroupRow(8, "TW", 32, "2330", "", "CAF01"));  // the futures' underlying stock
  rows.push_back(GroupRow(3, "JP", 32, "R1", "外地", "2317"));
  // Warrant issuers (type 9): named from the broker table when it knows the id, else by the id.
  rows.push_back(GroupRow(9, "TW", 32, "9A1", "", "2317*1101"));
  rows.push_back(GroupRow(9, "TW", 32, "9B2", "", "2330"));
  WriteGroupDb(rows);

  const std::map<CString, CString> brokers = {{"9A1", "甲證券"}};
  const std::map<CString, CString> previousBrokers = *VeskDataLib::SetBrokerIdTable(nullptr);
  VeskDataLib::SetBrokerIdTable(&brokers);
  VeskConfig::CCommodityLinkGroup::Instance().ResetAndLoadContent();
  const BOOL built = builder.InitializeCommodityGroup(PathIn("Group.sdb").c_str());
  VeskDataLib::SetBrokerIdTable(&previousBrokers);
  ASSERT_TRUE(built);

  // Stock sector and its odd-lot twin, duplicates and unknown members dropped.
  const CVeskCommodityGroup* sector = groups.FindSectorGroupBySymbol("24");
  ASSERT_NE(sector, nullptr);
  ASSERT_EQ(sector->GetCount(), 2u);
  EXPECT_EQ(sector->GetAt(0), tse[0]);
  EXPECT_EQ(sector->GetAt(1), tse[1]);
  const CVeskCommodityGroup* oddSector = groups.FindSectorGroupBySymbol("U24");
  ASSERT_NE(oddSector, nullptr);
  EXPECT_EQ(oddSector->GetCount(), 2u);
  EXPECT_EQ(groups.GetSectorGroup(eMarketTSE_ODD, static_cast<uint32_t>(Long("U2330", eCPSector))), oddSector);
  // The futures row above 8999 is a record; its group comes after the underlying stocks are
  // known (CAF03 -> CAF01 -> 2330). 8999 is a group at once.
  const CVeskCommodityGroup* stockFutures = groups.FindSectorGroupBySymbol("9000");
  ASSERT_NE(stockFutures, nullptr);
  ASSERT_EQ(stockFutures->GetCount(), 1u);
  EXPECT_EQ(stockFutures->GetAt(0), fut[0]);
  EXPECT_STREQ(stockFutures->GetName(), "股票期貨　(CAF)");
  EXPECT_EQ(groups.GetSectorGroup(eMarketFUT, static_cast<uint32_t>(Long("CAF03", eCPSector))), stockFutures);
  ASSERT_EQ(builder.GetStockFuturesGroupRecords().size(), 1u);
  EXPECT_STREQ(builder.GetStockFuturesGroupRecords()[0].FirstMember, "CAF03");
  EXPECT_NE(groups.FindSectorGroupBySymbol("8999"), nullptr);
  EXPECT_EQ(groups.FindSectorGroupBySymbol("77"), nullptr);

  // Related groups: the JP row is skipped; the link text orders the sort texts as text.
  EXPECT_EQ(groups.FindRelatedGroupBySymbol(2, 'T' | 'W' << 8, "R1"), nullptr);
  ASSERT_NE(groups.FindRelatedGroupBySymbol(2, 'T' | 'W' << 8, "R0"), nullptr);
  EXPECT_STREQ(VeskConfig::CCommodityLinkGroup::Instance().GetString("RelatedGroup", "", "2330"), "1_12,1_3,2_0,");
  const std::string linkFile =
      VeskTest::ReadFile(std::string(VeskConfig::GetPrivateConfigDir()) + "/CommodityLinkGroup.ini");
  EXPECT_NE(linkFile.find("[2330]"), std::string::npos) << "a section per stock, as the related-group displays read it";
  EXPECT_NE(linkFile.find("RelatedGroup=1_12,1_3,2_0,"), std::string::npos);
  EXPECT_STREQ(VeskConfig::CCommodityLinkGroup::Instance().GetString("RelatedGroup", "<none>", "2317"), "<none>");
  // The issuers are the related groups of kind 8, in row order.
  const uint32_t tw = 'T' | 'W' << 8;
  ASSERT_EQ(groups.GetRelatedGroupCount(8, tw), 2u);
  const CVeskCommodityGroup* issuer = groups.GetRelatedGroup(8, tw, 0);
  ASSERT_NE(issuer, nullptr);
  EXPECT_STREQ(issuer->GetSymbol(), "9A1");
  EXPECT_STREQ(issuer->GetName(), "甲證券");
  ASSERT_EQ(issuer->GetCount(), 2u);
  EXPECT_EQ(issuer->GetAt(0), tse[1]);
  EXPECT_EQ(issuer->GetAt(1), tse[2]);
  ASSERT_NE(groups.GetRelatedGroup(8, tw, 1), nullptr);
  EXPECT_STREQ(groups.GetRelatedGroup(8, tw, 1)->GetName(), "9B2");
  // The major indices of the two exchanges always hold identifiers 1 and 2.
  ASSERT_NE(groups.FindSectorGroupBySymbol("TSEMajorIndex"), nullptr);
  EXPECT_EQ(groups.FindSectorGroupBySymbol("TSEMajorIndex")->GetAt(0), 1u);
}

TEST_F(PSCProfileBuilder, SpreadAndOptionGroups) {
  std::vector<uint32_t> spreads;
  SCommodityProfile first = Profile(51, 1, "KX", "短");  // a two-character symbol ends the pass
  spreads.push_back(Insert(first));
  spreads.push_back(Insert(Profile(51, 2, "KXF34", "指期價差甲乙丙")));
  FillMarketGroup(eMarketTFS, spreads);
  ASSERT_TRUE(builder.InitializeSpreadGroup());
  EXPECT_EQ(groups.GetSectorGroupCount(eMarketTFS), 0u);

  std::vector<uint32_t> more = {Insert(Profile(51, 3, "MXF34", "小指期價差甲")), Insert(Profile(51, 4, "MXG45", "名"))};
  CVeskCommodityGroupRepository fresh(&commodities);
  groups.GetMarketGroup(eMarketTFS)->ClearCommodityID();
  groups.GetMarketGroup(eMarketTFS)->AddCommodityIDs(2, more.data());
  ASSERT_TRUE(builder.InitializeSpreadGroup());
  ASSERT_EQ(groups.GetSectorGroupCount(eMarketTFS), 1u);
  EXPECT_STREQ(groups.GetSectorGroup(eMarketTFS, 0)->GetName(), "小(MXF)");
  EXPECT_EQ(groups.GetSectorGroup(eMarketTFS, 0)->GetCount(), 2u);  // MXG shares "MX"
}

// The foreign-exchange market's categories: the first range rule a listed symbol meets, in the
// order of the canonical-name file; an unlisted commodity belongs to none.
TEST_F(PSCProfileBuilder, ABULACategoriesFollowTheRangeRulesInTheListedOrder) {
  VeskTest::WriteFile(PathIn("cfg3/MarketNoTrade.cfg"), "40,1345,1500\n");
  VeskTest::WriteFile(PathIn("cfg3/canonicalnameABULA.cfg"), "S3,FXB2,丙,.B2\nS1,FXA1,甲,.A1\nS2,FXC1,乙,.C1\n");
  VeskTest::WriteFile(PathIn("cfg3/sectorABULA.cfg"),
                      "G1,0,001,00A,00B,,甲類\n"
                      "G2,0,001,00A,00Z,,乙類\n"
                      "G3,1,001,00A,00Z,,丙類\n"  // not 0 in its low 16 bits: no rule
                      "G4,0,000,00A,00Z,,丁類\n");  // a mask of zeros: no rule
  PSC::CPSCCommodityCfg abula;
  ASSERT_TRUE(abula.SetFolder(PathIn("cfg3").c_str()));
  ASSERT_TRUE(abula.Load());
  builder.SetCommodityCfg(&abula);
  std::vector<uint32_t> ids;
  uint16_t sysId = 1;
  for (const char* symbol : {"ZZA9", "S1", "S2", "S3"}) ids.push_back(Insert(Profile(39, sysId++, symbol)));
  ASSERT_EQ(std::count(ids.begin(), ids.end(), kNoCommodityID), 0);
  FillMarketGroup(eMarketABULA, ids);

  ASSERT_TRUE(builder.InitializeABULASectorGroup());
  ASSERT_EQ(groups.GetSectorGroupCount(eMarketABULA), 4u);
  const CVeskCommodityGroup* first = groups.GetSectorGroup(eMarketABULA, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetSymbol(), "G1");
  EXPECT_STREQ(first->GetName(), "甲類");
  ASSERT_EQ(first->GetCount(), 2u);
  EXPECT_EQ(first->GetAt(0), ids[3]);  // FXB2 stands first in the file
  EXPECT_EQ(first->GetAt(1), ids[1]);
  const CVeskCommodityGroup* second = groups.GetSectorGroup(eMarketABULA, 1);
  ASSERT_EQ(second->GetCount(), 1u);
  EXPECT_EQ(second->GetAt(0), ids[2]);
  EXPECT_EQ(Long("FXC1", eCPSector), 1);
  EXPECT_EQ(groups.GetSectorGroup(eMarketABULA, 2)->GetCount(), 0u);
  EXPECT_EQ(groups.GetSectorGroup(eMarketABULA, 3)->GetCount(), 0u);
  EXPECT_EQ(Long("ZZA9", eCPSector), -777);  // unlisted: in no category
}

TEST_F(PSCProfileBuilder, OptionChainsMajorIndicesFullDeliveryAndLinks) {
  // Configured and unconfigured option chains of one underlying.
  VeskTest::WriteFile(PathIn("cfg2/MarketNoTrade.cfg"), "40,1345,1500\n");
  VeskTest::WriteFile(PathIn("cfg2/sectorTFO.cfg"), "S1,0,,KXO,,,臺指選擇權\n");
  PSC::CPSCCommodityCfg options;
  ASSERT_TRUE(options.SetFolder(PathIn("cfg2").c_str()));
  ASSERT_TRUE(options.Load());
  builder.SetCommodityCfg(&options);

  SCommodityProfile product = Profile(40, 1, "KXO", "指數期", ".KX00");
  product.CommId = "KXOA4";
  const uint32_t productId = Insert(product);
  SCommodityProfile near = Profile(40, 2, "KXF13", "近月", ".KX13");
  near.CommId = "KXFB4";
  const uint32_t nearId = Insert(near);
  FillMarketGroup(eMarketFUT, {productId, nearId});

  std::vector<uint32_t> tfo;
  uint16_t sysId = 1;
  for (const char* symbol : {"KXO18000C4", "KXO18000P4", "KY118000C4"}) {
    SCommodityProfile option = Profile(46, sysId++, symbol, "選", (std::string(".") + symbol).c_str());
    option.CommId = "KXO";
    tfo.push_back(Insert(option));
  }
  FillMarketGroup(eMarketTFO, tfo);

  std::vector<uint32_t> tse;
  SCommodityProfile altered = Profile(32, 1, "1101", "全額", ".1101");
  altered.IsAlteredTradingMethod = 1;
  tse.push_back(Insert(altered));
  SCommodityProfile bull = Profile(32, 2, "03001C", "牛證", ".03001C");
  bull.StockType = 9;
  tse.push_back(Insert(bull));
  FillMarketGroup(eMarketTSE, tse);
  WriteGroupDb({GroupRow(2, "TW", 32, "G1", "概念", "1101")});

  ASSERT_TRUE(builder.InitializeCommodityGroup(PathIn("Group.sdb").c_str()));

  const CVeskCommodityGroup* configured = groups.FindSectorGroupBySymbol("KXO");
  ASSERT_NE(configured, nullptr);
  EXPECT_STREQ(configured->GetName(), "臺指選擇權");
  EXPECT_EQ(configured->GetCount(), 2u);
  const CVeskCommodityGroup* other = groups.FindSectorGroupBySymbol("KY1");
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(other->GetName(), "指數期1");
  EXPECT_EQ(groups.GetSectorGroup(eMarketTFO, static_cast<uint32_t>(Long("KY118000C4", eCPSector))), other);

  // The futures' major index: per key (easy stem and product code) in byte order, slots 00 and 13.
  const CVeskCommodityGroup* major = groups.FindSectorGroupBySymbol("TAIMEXMajorIndex");
  ASSERT_NE(major, nullptr);
  ASSERT_EQ(major->GetCount(), 2u);
  EXPECT_EQ(major->GetAt(0), nearId);     // ".KX" + "KXFB4"
  EXPECT_EQ(major->GetAt(1), productId);  // ".KX" + "KXOA4"

  // Full delivery holds the altered-trading stock; the bull certificate is listed.
  const CVeskCommodityGroup* fullDelivery = groups.FindSectorGroupBySymbol("060");
  ASSERT_NE(fullDelivery, nullptr);
  ASSERT_EQ(fullDelivery->GetCount(), 1u);
  EXPECT_EQ(fullDelivery->GetAt(0), tse[0]);
  ASSERT_EQ(builder.GetCBWarrantCommodityIDList().size(), 1u);
  EXPECT_EQ(builder.GetCBWarrantCommodityIDList()[0], tse[1]);
  std::deque<unsigned> listed;
  VeskConfig::CGlobalSetting::Instance().GetCBWarrantCommodityIDList(listed);
  EXPECT_EQ(listed.size(), 1u);

  // Links: the product knows its (last) option, a continuous future is its own underlying.
  EXPECT_EQ(static_cast<uint32_t>(Long("KXO", eCPRelativeOption)), tfo[1]);
  EXPECT_EQ(static_cast<uint32_t>(Long("KXO", eCPRelativeFuture)), productId);
  EXPECT_FALSE(builder.BackfillCommodityLinks());
  EXPECT_FALSE(builder.AddUnderlyingSymbol(""));
  EXPECT_FALSE(builder.AddOptionOfProduct("NOPE", 5));
}

// The session's market-row step: each market's row into the profile table, a date or time the
// converters refuse stored as 0, the further time value as it stands.
class CMarketRowSession : public PSC::CPSCDataHandler {
 public:
  using PSC::CPSCDataHandler::InitializeAllMarketProfile;
};

TEST_F(PSCProfileBuilder, MarketRowsWithADateOrTimeOutOfRangeStoreZero) {
  const std::string path = PathIn("Commodity.sdb");
  {
    PSC::CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.ResetDatabase());
    const DWORD token = writer.GetToken();
    ASSERT_TRUE(writer.SetMarketProfile(token, "a", 32, 20241301, 90000, 133000, 7));   // month 13
    ASSERT_TRUE(writer.SetMarketProfile(token, "b", 33, 20240305, 250000, 133000, 8));  // hour 25
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    writer.Close();
  }
  CMarketRowSession session;
  ASSERT_EQ(session.InitializeAllMarketProfile(path.c_str()), 1);
  const struct {
    EMarketType type;
    LONG date, open, close, ext;
  } rows[] = {{eMarketTSE, 0, 9 << 16, 13 << 16 | 30 << 8, 7}, {eMarketOTC, 2024 << 16 | 3 << 8 | 5, 0, 13 << 16 | 30 << 8, 8}};
  for (const auto& row : rows) {
    const LONG expected[] = {row.date, row.open, row.close, row.ext};
    for (int column = 0; column < 4; ++column) {
      LONG value = -1;
      ASSERT_TRUE(session.QueryMarketProfile(row.type, column, &value));
      EXPECT_EQ(value, expected[column]) << row.type << " column " << column;
    }
  }
  EXPECT_EQ(session.InitializeAllMarketProfile(PathIn("missing/none.sdb").c_str()), 0);
}

// Stock futures above group number 8999 whose underlying resolves (CAF03 -> CAF01 -> 2330): one
// with a night twin, one without.
class PSCProfileNightGroups : public PSCProfileBuilder {
 protected:
  void Build() {
    const uint32_t stock = Insert(Profile(32, 1, "2330"));
    SCommodityProfile day = Profile(40, 1, "CAF03", "股期", ".CA03");
    day.CommId = "CAFC4";
    SCommodityProfile other = Profile(40, 3, "CAF04", "股期", ".CA04");
    other.CommId = "CAFC5";
    SCommodityProfile continuous = Profile(40, 2, "CAF01", "股期連續", ".CA01");
    continuous.CommId = "CAFA4";
    const std::vector<uint32_t> fut = {Insert(day), Insert(continuous), Insert(other)};
    night = Insert(Profile(55, 1, "CAF03.T2", "期", "CA.13"));
    FillMarketGroup(eMarketTSE, {stock});
    FillMarketGroup(eMarketFUT, fut);
    WriteGroupDb({GroupRow(1, "TW", 40, "9000", "股票期貨", "CAF03"), GroupRow(1, "TW", 40, "9001", "股期二", "CAF04"),
                  GroupRow(8, "TW", 32, "2330", "", "CAF01")});
    VeskConfig::CCommodityLinkGroup::Instance().ResetAndLoadContent();
    ASSERT_TRUE(builder.InitializeCommodityGroup(PathIn("Group.sdb").c_str()));
  }
  size_t NightGroups() {
    size_t count = 0;
    for (uint32_t i = 0; i < 8; ++i)
      if (groups.GetSectorGroup(eMarketFUT2, i)) ++count;
    return count;
  }
  uint32_t night = kNoCommodityID;
};

TEST_F(PSCProfileNightGroups, OnlyARecordWithANightTwinGetsANightGroup) {
  ASSERT_NO_FATAL_FAILURE(Build());
  ASSERT_NE(night, kNoCommodityID);
  const CVeskCommodityGroup* group = groups.GetSectorGroup(eMarketFUT2, static_cast<uint32_t>(Long("CAF03.T2", eCPSector)));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetCount(), 1u);
  EXPECT_EQ(group->GetAt(0), night);
  EXPECT_EQ(NightGroups(), 1u);  // CAF04 has no ".T2" twin
  EXPECT_NE(groups.GetSectorGroup(eMarketFUT, static_cast<uint32_t>(Long("CAF04", eCPSector))), nullptr);
}

TEST_F(PSCProfileNightGroups, NoNightGroupWhileTheNightMarketIsDenied) {
  ASSERT_EQ(VeskDataLib::SetMarketTypeDeny(eMarketFUT2, 1), 1);
  Build();
  ASSERT_EQ(VeskDataLib::SetMarketTypeDeny(eMarketFUT2, 0), 1);
  EXPECT_EQ(NightGroups(), 0u);
  EXPECT_NE(groups.GetSectorGroup(eMarketFUT, static_cast<uint32_t>(Long("CAF03", eCPSector))), nullptr);
}

TEST(PSCProfileCommodityGroupOps, AddClearAndRemoveDuplicates) {
  CVeskCommodityGroup group("名", "S");
  const uint32_t ids[] = {5, 3, 5, 0xFFFFFFFFu, 3, 7};
  EXPECT_TRUE(group.AddCommodityIDs(6, ids));
  EXPECT_TRUE(group.AddCommodityIDs(0, ids));
  ASSERT_EQ(group.GetCount(), 6u);
  group.RemoveDuplicateCommodityID();
  ASSERT_EQ(group.GetCount(), 3u);
  EXPECT_EQ(group.GetAt(0), 5u);
  EXPECT_EQ(group.GetAt(1), 3u);
  EXPECT_EQ(group.GetAt(2), 7u);
  EXPECT_EQ(group.Find(7), 2u);
  EXPECT_TRUE(group.AddCommodityIDs(1, ids + 2));
  EXPECT_EQ(group.GetCount(), 4u);
  group.ClearCommodityID();
  EXPECT_EQ(group.GetCount(), 0u);
  EXPECT_EQ(group.Find(5), 0u);
  group.RemoveDuplicateCommodityID();
  EXPECT_EQ(group.GetCount(), 0u);
}

TEST_F(PSCProfileBuilder, LoadsAGeneratedDatabaseIntoMarketGroups) {
  ASSERT_TRUE(PSCProfileTest::GenerateMarket("sdb", PathIn("db")));
  ASSERT_TRUE(builder.LoadAllMarkets(PathIn("db/Commodity.sdb").c_str()));
  ASSERT_NE(groups.GetMarketGroup(eMarketTSE), nullptr);
  EXPECT_EQ(groups.GetMarketGroup(eMarketTSE)->GetCount(), 16u);
  EXPECT_EQ(groups.GetMarketGroup(eMarketTSE_ODD)->GetCount(), 12u);
  EXPECT_NE(Find("U1101"), nullptr);
  EXPECT_NE(commodities.FindCommodity(1), nullptr);  // the main index of the exchange
  ASSERT_TRUE(builder.InitializeCommodityGroup(PathIn("db/Group.sdb").c_str()));
  EXPECT_GT(groups.GetSectorGroupCount(eMarketTSE), 1u);
  EXPECT_FALSE(builder.LoadAllMarkets(nullptr));
}

// The progress texts of a loading, and the text whose report the user cancels.
std::vector<std::string> g_loadingProgress;
std::string g_cancelAt;
int RecordLoadingProgress(int, const char* text) {
  g_loadingProgress.push_back(text ? text : "");
  return g_cancelAt.empty() || g_loadingProgress.back() != g_cancelAt;
}

// The loading of every market leaves out the denied markets and the futures-option markets whose
// data the session has not brought, names each market it builds in the progress (where the user
// can cancel), and gives up on a market it cannot read, deleting the file for the next download.
TEST_F(PSCProfileBuilder, AllMarketsLoadingFollowsDenialsSessionDataAndProgress) {
  ASSERT_TRUE(PSCProfileTest::GenerateMarket("sdb", PathIn("db")));
  const std::string db = PathIn("db/Commodity.sdb");
  g_loadingProgress.clear();
  g_cancelAt.clear();
  VeskDataLib::SetExecutingProgressCallback(RecordLoadingProgress, 0);
  VeskDataLib::SetMarketTypeDeny(eMarketOTC, 1);
  std::vector<uint16_t> asked;
  LONG tfo = -1, tfo2 = -1;
  CPSCCommodityBuilder::SSessionMarketData session;
  session.socketData = [&asked](uint16_t market) -> LONG {
    asked.push_back(market);
    return market == PSC::kMarketTFO2 ? 1 : 0;
  };
  session.tfoFlag = &tfo;
  session.tfo2Flag = &tfo2;
  const bool loaded = builder.LoadAllMarkets(db.c_str(), session);
  VeskDataLib::SetMarketTypeDeny(eMarketOTC, 0);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(asked, (std::vector<uint16_t>{PSC::kMarketTFO, PSC::kMarketTFO2}));
  EXPECT_EQ(tfo, 0);
  EXPECT_EQ(tfo2, 1);
  EXPECT_NE(groups.GetMarketGroup(eMarketTSE), nullptr);
  EXPECT_EQ(groups.GetMarketGroup(eMarketOTC), nullptr);
  EXPECT_EQ(groups.GetMarketGroup(eMarketTFO), nullptr);
  const auto shown = [](uint16_t market) {
    CString text;
    text.Format("載入%s商品基本資料", PSC::GetProfileMarketDisplayName(market));
    return std::count(g_loadingProgress.begin(), g_loadingProgress.end(), std::string(text.GetString()));
  };
  EXPECT_EQ(shown(32), 1);
  EXPECT_EQ(shown(PSC::kMarketTFO2), 1);
  EXPECT_EQ(shown(PSC::kMarketTFO), 0);
  EXPECT_EQ(shown(33), 0);  // the denied OTC market

  // A cancel at a market's report ends the loading.
  CVeskCommodityRepository otherCommodities;
  CVeskCommodityGroupRepository otherGroups;
  otherGroups.SetCommodityRepository(&otherCommodities);
  CPSCCommodityBuilder other(otherCommodities, otherGroups);
  other.SetCommodityCfg(&cfg);
  g_loadingProgress.clear();
  CString at;
  at.Format("載入%s商品基本資料", PSC::GetProfileMarketDisplayName(32));
  g_cancelAt = at.GetString();
  EXPECT_FALSE(other.LoadAllMarkets(db.c_str()));
  const char* error = nullptr;
  VeskDataLib::GetMDLibLastError(&error);
  EXPECT_STREQ(error, "主動取消");
  EXPECT_EQ(g_loadingProgress.back(), g_cancelAt);
  EXPECT_TRUE(std::filesystem::exists(db));
  g_cancelAt.clear();

  // A market whose rows cannot be read: the file goes, the next start downloads it anew.
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c", "import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\n"
                               "c.execute('DROP TABLE ' + sys.argv[2])\nc.commit()",
                               db, PSC::GetProfileTableName(32).GetString()}),
            0);
  CVeskCommodityRepository thirdCommodities;
  CVeskCommodityGroupRepository thirdGroups;
  thirdGroups.SetCommodityRepository(&thirdCommodities);
  CPSCCommodityBuilder third(thirdCommodities, thirdGroups);
  third.SetCommodityCfg(&cfg);
  EXPECT_FALSE(third.LoadAllMarkets(db.c_str()));
  EXPECT_FALSE(std::filesystem::exists(db));
  VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
}

// The whole-file loading reads the markets ahead on workers; what it builds must be what a
// market-by-market loading on one connection builds: the same commodities with the same
// properties, the same market groups in the same order, the same keys and collected maps.
TEST_F(PSCProfileBuilder, LoadingAheadBuildsWhatTheOneConnectionLoadingBuilds) {
  ASSERT_TRUE(PSCProfileTest::GenerateMarket("sdb", PathIn("db")));
  const std::string db = PathIn("db/Commodity.sdb");
  ASSERT_TRUE(builder.LoadAllMarkets(db.c_str()));

  CVeskCommodityRepository serialCommodities;
  CVeskCommodityGroupRepository serialGroups;
  serialGroups.SetCommodityRepository(&serialCommodities);
  CPSCCommodityBuilder serial(serialCommodities, serialGroups);
  serial.SetCommodityCfg(&cfg);
  serial.SetMarketProfile(eMarketTSE, 20240305, 90000, 133000);
  serial.SetMarketProfile(eMarketFUT2, 20240305, 150000, 50000);
  {
    PSC::CPSCCommodityProfileReader reader;
    ASSERT_TRUE(reader.Open(db.c_str()));
    for (uint16_t market : PSC::kProfileMarketList) serial.LoadMarketCommodities(reader, market);
    reader.Close();
    serial.ResolveUnderlyingSymbols();
  }

  ASSERT_GT(serialCommodities.GetCount(), 50u);
  EXPECT_EQ(commodities.GetCount(), serialCommodities.GetCount());
  size_t compared = 0;
  for (int type = 1; type < eMarketTypeCount; ++type) {
    const CVeskCommodityGroup* ahead = groups.GetMarketGroup(type);
    const CVeskCommodityGroup* one = serialGroups.GetMarketGroup(type);
    ASSERT_EQ(ahead == nullptr, one == nullptr) << "market type " << type;
    if (!one) continue;
    ASSERT_EQ(ahead->GetCount(), one->GetCount()) << "market type " << type;
    for (uint32_t i = 0; i < one->GetCount(); ++i) {
      ASSERT_EQ(ahead->GetAt(i), one->GetAt(i)) << "market type " << type << " row " << i;
      const uint32_t id = one->GetAt(i);
      const CVeskCommodity* a = commodities.FindCommodity(id);
      const CVeskCommodity* b = serialCommodities.FindCommodity(id);
      ASSERT_TRUE(a && b) << id;
      EXPECT_STREQ(a->GetSymbol(), b->GetSymbol());
      EXPECT_STREQ(a->GetName(), b->GetName());
      EXPECT_STREQ(a->GetID(), b->GetID());
      EXPECT_STREQ(a->GetEasyID(), b->GetEasyID());
      EXPECT_EQ(builder.QueryServerKeyByCommodityID(id), serial.QueryServerKeyByCommodityID(id));
      for (uint32_t property = 0; property <= eCPCount; ++property) {
        const auto p = static_cast<ECommodityProperty>(property);
        CString textA, textB;
        LONG longA = 0, longB = 0;
        bool flagA = false, flagB = false;
        EXPECT_EQ(a->GetProperty(p, &textA), b->GetProperty(p, &textB)) << id << " property " << property;
        EXPECT_EQ(a->GetProperty(p, &longA), b->GetProperty(p, &longB)) << id << " property " << property;
        EXPECT_EQ(a->GetProperty(p, &flagA), b->GetProperty(p, &flagB)) << id << " property " << property;
        EXPECT_STREQ(textA, textB) << id << " property " << property;
        EXPECT_EQ(longA, longB) << id << " property " << property;
        EXPECT_EQ(flagA, flagB) << id << " property " << property;
      }
      ++compared;
    }
  }
  EXPECT_EQ(compared, serialCommodities.GetCount());
  ASSERT_FALSE(serial.GetUnderlyingIds().empty());
  EXPECT_EQ(builder.GetUnderlyingIds(), serial.GetUnderlyingIds());
  EXPECT_TRUE(std::equal(builder.GetOptionsByProduct().begin(), builder.GetOptionsByProduct().end(),
                         serial.GetOptionsByProduct().begin(), serial.GetOptionsByProduct().end()));
}

}  // namespace

// The start-up waits for the MD5 answer: one that runs out with no answer (no link here) is no
// failure of its own and leaves the last error as it was; what is missing next ends the start.
class CWaitingSession : public PSC::CPSCDataHandler {
 public:
  using PSC::CPSCDataHandler::WaitStockMD5;
  using PSC::CPSCDataHandler::WaitStockMD5Reconnect;
};

TEST_F(PSCProfileBuilder, AnMD5WaitThatRunsOutIsNoFailure) {
  CWaitingSession session;
  VeskDataLib::SetMDLibLastError(0, "before");
  EXPECT_EQ(session.WaitStockMD5(50, 10), 1);
  EXPECT_EQ(session.WaitStockMD5Reconnect(), 1);
  const char* text = nullptr;
  EXPECT_EQ(VeskDataLib::GetMDLibLastError(&text), 0);
  EXPECT_STREQ(text, "before");
}
