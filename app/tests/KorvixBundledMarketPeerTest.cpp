// Pages over what the bundled market carries, in a frame of the program over the quote-server peer:
// the Hong Kong, Shanghai and Shenzhen category pages (1_4_1, 1_4_2, 1_5_1, 1_6_1) on their sector
// groups and members, their rankings (2_2_1, 2_3_1, 2_4_1), the own-futures page 6_1_0 on the
// built-in easy codes, the smart selection 3_7_1 answered by the day played with no control
// command, the news services' date and a stock's own headlines from the day, and the peer's control
// port answering a news serial outside 16 bits with an error line; the phonetic search over the
// installation's phonetic tables and the day's names; the market files a case starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixCategoryQuotationPanel.h"
#include "CKorvixMainFrame.h"
#include "CKorvixRankPanelBase.h"
#include "KorvixAppTestSupport.h"
#include "KorvixFuturesQuotePanels.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixSmartSelectionPanel.h"
#include "KorvixStockSearchPanels.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "CVeskCommodity.h"
#include "CommodityTradingHelper.h"
#include "KorvixNewsListPanels.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

class BundledMarketPages : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KorvixTest::PeerFrameFixture::SetUp());
    EnableRegionalPages();
  }
  static std::vector<std::string> Names(const std::deque<CString>& names) {
    std::vector<std::string> out;
    for (const CString& name : names) out.emplace_back(name.GetString());
    return out;
  }
  // A page's report painted as the user sees it: some text drawn in its rows.
  static bool Painted(CWnd& window) {
    return Platform::PumpUntil([&] { return !Platform::GetRecording(window.GetSafeHwnd()).texts.empty(); }, 30000);
  }
};

TEST_F(BundledMarketPages, TheRegionalCategoryPagesShowTheirSectorGroupsAndMembers) {
  const struct {
    const char* code;
    std::vector<std::string> groups;
    std::vector<const char*> first;
  } pages[] = {
      {"10181", {"主板金融", "主板地產", "主板全部"}, {"00011", "00012"}},
      {"10182", {"創業板科技"}, {"08011", "08012"}},
      {"10185", {"滬股金融", "滬股工業"}, {"600011", "600012"}},
      {"10186", {"深股電子", "深股消費"}, {"000011", "000012"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    ASSERT_TRUE(Type(page.code));
    auto* panel = dynamic_cast<CKorvixCategoryQuotationPanel*>(Shown());
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    EXPECT_EQ(Names(panel->GetGroupNames()), page.groups);
    std::vector<UINT> members;
    for (const char* symbol : page.first) members.push_back(Id(symbol));
    EXPECT_EQ(panel->GetReport().GetShownList(), members);
    EXPECT_TRUE(Painted(panel->GetReport()));
  }
}

TEST_F(BundledMarketPages, TheRegionalRankingsListTheirMarketsStocks) {
  const struct {
    const char* code;
    std::vector<const char*> stocks;
  } pages[] = {
      {"10241", {"00011", "00012", "00013", "08011", "08012"}},
      {"10261", {"600011", "600012", "600013"}},
      {"10281", {"000011", "000012"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    ASSERT_TRUE(Type(page.code));
    auto* panel = dynamic_cast<CKorvixRankPanelBase*>(Shown());
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    std::vector<UINT> expected;
    for (const char* symbol : page.stocks) expected.push_back(Id(symbol));
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(Platform::PumpUntil(
        [&] {
          std::vector<UINT> shown = panel->GetReport().GetShownList();
          std::sort(shown.begin(), shown.end());
          return shown == expected;
        },
        60000))
        << panel->GetReport().GetShownList().size() << " rows";
    EXPECT_TRUE(Painted(panel->GetReport()));
  }
}

TEST_F(BundledMarketPages, TheOwnFuturesPageListsTheBuiltInEasyCodesContracts) {
  ASSERT_TRUE(Type("10610"));
  auto* panel = dynamic_cast<CKorvix_6_1_0_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  std::vector<UINT> expected;
  for (const char* easy : {".0000", ".0013", ".0014", ".2300", ".2313", ".2314", ".2800", ".2813", ".2814", ".0900",
                           ".0913", ".0914"}) {
    const UINT id = VeskDataLib::QueryCommodityIDByEasyID(easy);
    ASSERT_NE(VeskDataLib::QueryCommodity(id), nullptr) << easy;
    expected.push_back(id);
  }
  EXPECT_EQ(panel->GetContracts(), expected);
  EXPECT_TRUE(Painted(panel->GetReport()));
}

// The phonetic search as installed: "Z" types ㄈ, and the day's names whose first character reads
// with ㄈ are listed, 豐聯航 among them; a second key narrows the list.
TEST_F(BundledMarketPages, ThePhoneticSearchFindsTheDaysNamesByTheirFirstSounds) {
  VeskConfig::CGlobalSetting::Instance().SetPhoneSearchStockID("", -1);
  ASSERT_TRUE(Type("10363"));
  auto* panel = dynamic_cast<CKorvix_3_6_3_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const auto names = [&] {
    std::vector<std::string> out;
    for (UINT id : panel->GetReport().GetShownList())
      if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id)) out.emplace_back(c->GetName());
    return out;
  };
  CString typed = "Z";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetSearchText(), CString("ㄈ"));
  const std::vector<std::string> first = names();
  EXPECT_NE(std::find(first.begin(), first.end(), "豐聯航"), first.end()) << first.size() << " matches";
  // Names that begin with another sound are not among them (宏 ㄏ, 聯 ㄌ, 鼎 ㄉ).
  for (const std::string& name : first)
    for (const char* other : {"宏", "聯", "鼎"}) EXPECT_NE(name.rfind(other, 0), 0u) << name;
  typed = "ZX";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetSearchText(), CString("ㄈㄌ"));
  const std::vector<std::string> second = names();
  EXPECT_NE(std::find(second.begin(), second.end(), "豐聯航"), second.end());
  EXPECT_LT(second.size(), first.size());
  EXPECT_TRUE(Painted(panel->GetReport()));
}

// The smart selection answered by the day the peer plays, with no strategy set on its control port.
class SmartSelectionOverTheDay : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    PlayDaySeven();
    KorvixTest::PeerFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    settings.EnableInvestReport(TRUE);
    settings.SetInvestGroupIndex(1);
    settings.SetInvestTabIndex(0);
    KorvixTest::RetakeQuickCodes(*frame);
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableInvestReport(FALSE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    KorvixTest::PeerFrameFixture::TearDown();
  }
};

TEST_F(SmartSelectionOverTheDay, EachStrategyListsSomeOfTheDaysStocks) {
  ASSERT_TRUE(Type("10371"));
  auto* panel = dynamic_cast<CKorvix_3_7_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().GetShownList().size() >= 3; }, 60000))
      << panel->GetReport().GetShownList().size();
  const std::vector<UINT> first = panel->GetReport().GetShownList();
  for (UINT id : first) {
    CVeskCommodity* stock = VeskDataLib::QueryCommodity(id);
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(stock->GetType() == eMarketTSE || stock->GetType() == eMarketOTC) << stock->GetSymbol();
  }
  EXPECT_TRUE(Platform::PumpUntil([&] { return !Platform::GetRecording(panel->GetReport().GetSafeHwnd()).texts.empty(); },
                                  30000));
  // Another strategy: a list of its own.
  ASSERT_EQ(panel->OnTabSelect(1, 0), 1);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return panel->GetReport().GetShownList().size() >= 3 && panel->GetReport().GetShownList() != first; }, 60000));
}

// The news of the day played: each service's date and a stock page's headlines that name the stock.
class NewsOverTheDay : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    extraPeerArgs = {"--day", "7", "--start", "10:30:00", "--speed", "60", "--side-sessions"};
    KorvixTest::PeerFrameFixture::SetUp();
  }
};

TEST_F(NewsOverTheDay, EachServiceHasTheDaysDateAndAStocksPageListsItsOwnHeadlines) {
  const uint32_t id = Id("1101");
  const CVeskCommodity* stock = VeskDataLib::QueryCommodity(id);
  ASSERT_NE(stock, nullptr);
  WORD year = 0;
  BYTE month = 0, day = 0;
  ASSERT_TRUE(CommodityHelper::CountMarketDateYMD(stock, year, month, day));
  const int date = year * 10000 + month * 100 + day;
  const auto& settings = VeskConfig::CGlobalSetting::Instance();
  for (int source : {34, 54, 96})
    EXPECT_TRUE(Platform::PumpUntil([&] { return settings.GetNewsDate(source) == date; }, 60000))
        << source << ": " << settings.GetNewsDate(source) << " for " << date;

  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, 5);
  ASSERT_TRUE(Type("11218"));
  auto* panel = dynamic_cast<CKorvix_12_5_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const auto& items = panel->GetStockNewsList().GetList().GetItems();
  ASSERT_TRUE(Platform::PumpUntil([&] { return !items.empty(); }, 60000));
  CString dateText;
  dateText.Format("%d", date);
  for (const auto& item : items) {
    EXPECT_NE(item.strTitle.Find(stock->GetName()), -1) << item.strTitle.GetString();
    EXPECT_EQ(item.strDate, dateText) << item.strTitle.GetString();
  }
}

// The control port: a news serial the record's 16 bits cannot carry is refused with an error
// line, and the port goes on answering.
TEST_F(BundledMarketPages, ANewsSerialOutsideSixteenBitsIsRefusedAndTheControlPortStays) {
  const std::vector<std::string> refused = Control("news-record 70000 1 標題");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].rfind("error", 0), 0u) << refused[0];
  EXPECT_EQ(Control("news-record 65535 1 標題").at(0), "ok");
  EXPECT_EQ(Control("news-record x 1 標題").at(0).rfind("error", 0), 0u);
  EXPECT_EQ(Control("connections").at(0), "1");
}

// The market files a case starts from are what the generator writes for the same options, copied
// from the kept ones or made anew, and other options give other files.
class KeptMarketFiles : public VeskTest::TempDirTest {
 protected:
  std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), folder).string()] = VeskTest::ReadFile(entry.path().string());
    return files;
  }
};

TEST_F(KeptMarketFiles, AreTheGeneratorsOwnForTheSameOptions) {
  const std::vector<std::vector<std::string>> optionSets = {{"--seed", "7", "--scale", "small"},
                                                            {"--seed", "7", "--scale", "small", "--sector-codes", "1"}};
  std::vector<std::map<std::string, std::string>> made;
  for (size_t i = 0; i < optionSets.size(); ++i) {
    const std::string fresh = PathIn("fresh" + std::to_string(i));
    // made anew: with no folder to keep it in
    std::vector<std::string> argv = {"env", "-u", "VESK_BUILD_DIR", "-u", "VESK_PEER_DAYS", VeskTest::Python(),
                                     VeskTest::FixturePath("quote_peer") + "/market_gen.py", "files", fresh};
    argv.insert(argv.end(), optionSets[i].begin(), optionSets[i].end());
    ASSERT_EQ(VeskTest::RunTool(argv), 0);
    made.push_back(Files(fresh));
    ASSERT_FALSE(made.back().empty());
    // the first may make the kept files, the second copies them
    for (const char* copy : {"a", "b"}) {
      const std::string folder = PathIn("case" + std::to_string(i) + copy);
      ASSERT_EQ(KorvixTest::MakeMarketFiles(folder, optionSets[i]), 0);
      EXPECT_TRUE(Files(folder) == made.back()) << i << copy;
    }
  }
  EXPECT_FALSE(made[0] == made[1]);
}

}  // namespace
