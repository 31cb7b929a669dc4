#include <gtest/gtest.h>

#include <string>

#include "PSC/PSCCommodityCfg.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace {

using PSC::CPSCCommodityCfg;

TEST(PSCProfileCfgLines, MarginLines) {
  struct {
    const char* line;
    bool ok;
    int32_t values[7];
  } cases[] = {
      {"TX*,,100,,,,,", true, {-1, 100, -1, -1, -1, -1, -1}},
      {"TX*,1,,3,4,5,6,7", true, {1, -1, 3, 4, 5, 6, 7}},
      {"MX?,1,2,3,4,5,6,7,trailing", true, {1, 2, 3, 4, 5, 6, 7}},
      {"TE*,-5,x,3,4,5,6,", true, {-5, 0, 3, 4, 5, 6, -1}},
      {"TX*,1,2,3,4,5,6", false, {}},  // six numbers only
      {"#TX*,1,2,3,4,5,6,7", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    PSC::SMarginCfgLine line;
    ASSERT_EQ(PSC::ReadMarginCfgLine(c.line, line), c.ok) << c.line;
    if (!c.ok) continue;
    const int32_t got[7] = {line.TradeMargin, line.BalanceMargin, line.ContractMultiplier, line.MarginA,
                            line.MarginB,     line.MarginRatioA,  line.MarginRatioB};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], c.values[i]) << c.line << " field " << i + 1;
  }
}

TEST(PSCProfileCfgLines, SectorIndexAndProfileLines) {
  PSC::SSectorCfgLine sector;
  ASSERT_TRUE(PSC::ReadSectorCfgLine("TXO,0,,1,,,臺指選擇權,more", sector));
  EXPECT_STREQ(sector.Field[0], "TXO");
  EXPECT_STREQ(sector.Field[2], "");
  EXPECT_STREQ(sector.Field[6], "臺指選擇權");
  EXPECT_FALSE(PSC::ReadSectorCfgLine("#TXO,0,,1,,,x", sector));
  EXPECT_FALSE(PSC::ReadSectorCfgLine("", sector));
  EXPECT_FALSE(PSC::ReadSectorCfgLine("a,b,c,d,e,f", sector));

  PSC::SIndexCfgLine index;
  EXPECT_FALSE(PSC::ReadIndexCfgLine("1,2,TSEI00,x,加權,*", index));  // five separators
  ASSERT_TRUE(PSC::ReadIndexCfgLine("1,-2,TSEI00,x,加權,*,", index));
  EXPECT_EQ(index.Number1, -2);
  EXPECT_STREQ(index.ShortName, "加權");
  EXPECT_STREQ(index.Mark, "*");

  struct {
    const char* line;
    int twoSession, open, close, firstClose, secondOpen, date;
  } profiles[] = {
      {"NK,2130,400,,,20240305", 0, 2130, 400, 400, -1, 20240305},
      {"DJ,900,1130,1300,1600,", 1, 900, 1600, 1130, 1300, 0},
      {"HS,900,,1300,,1", 0, 900, -1, -1, 1300, 1},
  };
  for (const auto& c : profiles) {
    PSC::SProfileCfgLine line;
    ASSERT_TRUE(PSC::ReadProfileCfgLine(c.line, line)) << c.line;
    EXPECT_EQ(line.TwoSession, c.twoSession) << c.line;
    EXPECT_EQ(line.OpenTime, c.open) << c.line;
    EXPECT_EQ(line.CloseTime, c.close) << c.line;
    EXPECT_EQ(line.FirstClose, c.firstClose) << c.line;
    EXPECT_EQ(line.SecondOpen, c.secondOpen) << c.line;
    EXPECT_EQ(line.Date, c.date) << c.line;
    EXPECT_EQ(line.TimeOffset, 0);
  }
}

class PSCProfileCommodityCfg : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    folder = PathIn("psccfg");
    VeskTest::WriteFile(folder + "/MarketNoTrade.cfg", "#market,start,end\n40,1345,1500\n40,1,2\n48,500,600\n");
    VeskTest::WriteFile(folder + "/sectorTFO.cfg", "# sector\n\nTXO,0,,TXO,,,臺指選擇權\nshort,line\n");
    VeskTest::WriteFile(folder + "/marginFUT.cfg", "TX*,1,2,3,4,5,6,7\r\nMX*,,100,,,,,\n");
    VeskTest::WriteFile(folder + "/canonicalnameABULA.cfg", "SRC2,DST2,名二,.D2\nSRC1,DST1,名一,.D1\nSRC0,,,\n");
    VeskTest::WriteFile(folder + "/ProfileINT.cfg", "DJ,900,1130,1300,1600,20240305\n");
    VeskTest::WriteFile(folder + "/indexTSEI.cfg", "0,0,TSEI00,x,加權,*,y\n");
  }
  std::string folder;
};

TEST_F(PSCProfileCommodityCfg, LoadsEveryTableFromItsFiles) {
  CPSCCommodityCfg cfg;
  EXPECT_EQ(cfg.GetSectorEntryCount(46), 0u);  // not loaded yet
  ASSERT_TRUE(cfg.SetFolder(folder.c_str()));
  ASSERT_TRUE(cfg.Load());
  EXPECT_FALSE(cfg.Load());
  EXPECT_FALSE(cfg.SetFolder("elsewhere"));

  ASSERT_EQ(cfg.GetSectorEntryCount(46), 1u);
  EXPECT_STREQ(cfg.GetSectorEntries(46)[0].Field[6], "臺指選擇權");
  EXPECT_EQ(cfg.GetSectorEntries(51), nullptr);
  ASSERT_EQ(cfg.GetMarginEntryCount(40), 2u);
  EXPECT_EQ(cfg.GetMarginEntries(40)[0].MarginRatioB, 7);
  EXPECT_EQ(cfg.GetMarginEntries(40)[1].BalanceMargin, 100);
  ASSERT_EQ(cfg.GetINTProfileCount(), 1u);
  EXPECT_EQ(cfg.GetINTProfileList()[0].TwoSession, 1);
  EXPECT_EQ(cfg.GetINTProfileList()[0].CloseTime, 1600);
  ASSERT_EQ(cfg.GetIndexEntryCount(31), 1u);
  EXPECT_STREQ(cfg.GetIndexEntries(31)[0].ShortName, "加權");
  ASSERT_NE(cfg.FindCanonicalName(39, "SRC1"), nullptr);
  EXPECT_STREQ(cfg.FindCanonicalName(39, "SRC1")->Name, "名一");
  EXPECT_EQ(cfg.FindCanonicalName(39, "DST1"), nullptr);
  ASSERT_EQ(cfg.GetABULAOrderList().size(), 3u);
  EXPECT_STREQ(cfg.GetABULAOrderList()[0], "DST2");
  int32_t start = 0, end = 0;
  ASSERT_TRUE(cfg.GetMarketNoTrade(40, start, end));
  EXPECT_EQ(start, 1345);  // the first line of a market wins
  EXPECT_EQ(end, 1500);
  EXPECT_FALSE(cfg.GetMarketNoTrade(32, start, end));
  EXPECT_STREQ(cfg.GetMarketList().at(40), "FUT");

  EXPECT_TRUE(cfg.Clear());
  EXPECT_FALSE(cfg.Clear());
  EXPECT_EQ(cfg.GetMarginEntryCount(40), 0u);
}

TEST_F(PSCProfileCommodityCfg, MarketNoTradeFileIsRequiredAndFormatsAndFoldersApply) {
  CPSCCommodityCfg cfg;
  ASSERT_TRUE(cfg.SetFolder(folder.c_str()));
  ASSERT_TRUE(cfg.SetMarginFormat("m_%s.txt"));
  VeskTest::WriteFile(folder + "/m_FUT.txt", "ZZ*,9,9,9,9,9,9,9\n");
  std::remove((folder + "/indexTSEI.cfg").c_str());
  ASSERT_TRUE(cfg.Load());
  ASSERT_EQ(cfg.GetMarginEntryCount(40), 1u);
  EXPECT_STREQ(cfg.GetMarginEntries(40)[0].Symbol, "ZZ*");
  EXPECT_EQ(cfg.GetIndexEntryCount(31), 0u);

  std::remove((folder + "/MarketNoTrade.cfg").c_str());
  CPSCCommodityCfg missing;
  ASSERT_TRUE(missing.SetFolder(folder.c_str()));
  EXPECT_FALSE(missing.Load());
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(missing.GetSectorEntryCount(46), 0u);

  CPSCCommodityCfg relative;
  EXPECT_FALSE(relative.SetFolder(nullptr));
  ASSERT_TRUE(relative.SetFolder("cfg"));
  char program[4096] = {};
  GetModuleFileName(nullptr, program, sizeof program);
  std::string programFolder = program;
  programFolder = programFolder.substr(0, programFolder.rfind('/'));
  EXPECT_STREQ(relative.GetFolder(), (programFolder + "/cfg").c_str());
  ASSERT_TRUE(relative.SetFolder(""));
  EXPECT_STREQ(relative.GetFolder(), (programFolder + "/etc/psccfg").c_str());
}

}  // namespace
