#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "CommodityTestSupport.h"
#include "services/CVeskCommoditySearch.h"

namespace {

// The configured input type is phonetic for these searches.
class CPhoneticInputSearch : public CVeskCommoditySearch {
 public:
  using CVeskCommoditySearch::CVeskCommoditySearch;
  int inputType = 2;

 protected:
  int GetConfiguredInputType() const override { return inputType; }
};

const HWND kSearchWnd = reinterpret_cast<HWND>(0x51);

class CommoditySearchTest : public CommodityFixture {
 protected:
  void SetUp() override {
    CommodityFixture::SetUp();
    folder = ProcessFolder("search_keys_");
    std::ofstream(folder / "EnToPhon.chs") << "# keys\r\n1@ㄅ\r\nQ@ㄆ\r\nA@ㄇ\r\nbad line\r\nZ@\r\n1@ㄈ\r\nW@ㄊ\r\n";
    std::ofstream(folder / "Phone.chs") << "1,台\nQ,旁\nA,美\nW,塑\nW,台\n#,x\n";
    struct SRow {
      EMarketType type;
      const char* symbol;
      const char* name;
      const char* easy;
    };
    const SRow rows[] = {
        {eMarketTSE, "2330", "台積電", ".TSMC"}, {eMarketTSE, "2303", "聯電", ""},
        {eMarketTSE, "1301", "台 塑", ".FPC"},   {eMarketOTC, "5330", "美律", ""},
        {eMarketTSE, "2002", "中鋼", ".CSC"},    {eMarketFUT, "TXF", "台指期", ""},
        {eMarketTSE, "1303", "南亞", ""}};
    for (const SRow& row : rows) {
      groups.AddMarketGroup(row.type, "M", "M");
      CVeskCommodity* c = Add(row.type, row.symbol, row.name, nullptr, row.easy);
      ids[row.symbol] = c->GetCommodityID();
      groups.GetMarketGroup(row.type)->Add(c->GetCommodityID());
    }
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    CommodityFixture::TearDown();
  }
  // The symbols a search gives, in result order.
  std::vector<std::string> Found(CVeskCommoditySearch& search, const char* text, int filter, int exact) {
    int count = 0;
    const uint32_t* result = search.GetMatchedSymbols(kSearchWnd, text, &count, filter, 0, exact);
    return Symbols(result, count);
  }
  std::vector<std::string> Symbols(const uint32_t* result, int count) {
    std::vector<std::string> out;
    for (int i = 0; result && i < count; ++i) out.push_back(repository.FindCommodity(result[i])->GetSymbol());
    return out;
  }

  std::filesystem::path folder;
  std::map<std::string, uint32_t> ids;
};

TEST_F(CommoditySearchTest, TypedTextsFindTheirCommodities) {
  CVeskCommoditySearch search(folder.c_str(), &repository, &groups);
  ASSERT_TRUE(search.Start());
  ASSERT_EQ(search.RegisterWindow(kSearchWnd), 1);
  EXPECT_EQ(search.RegisterWindow(kSearchWnd), 0);
  struct SCase {
    const char* text;
    int filter, exact;
    std::vector<std::string> expected;
  };
  const SCase cases[] = {
      {"23", 0, 1, {"2303", "2330"}},             // exact: symbol prefix
      {"30", 0, 1, {}},                           // exact: no symbol begins so
      {"30", 0, 0, {"1301", "1303", "2303", "2330", "5330"}},  // "*30*": anywhere in a symbol
      {"33", 1, 0, {"2330", "5330"}},             // input type 0: both stock markets
      {"TX", 1, 1, {}},                           // futures not searchable under input type 0
      {"TX", 0, 1, {"TXF"}},
      {".TS", 0, 0, {"2330"}},                    // easy code
      {".C*", 0, 0, {"2002"}},
      {"台", 0, 0, {"1301", "2330", "TXF"}},      // a name prefix; spaces are stripped from names
      {"台塑", 0, 0, {"1301"}},
      {"2?0*", 0, 0, {}},                         // no symbol begins with the pattern itself: names
      {"台*電", 0, 0, {"2330"}},                  // wildcards over names
      {"*電", 0, 0, {"2330", "2303"}},            // leading wildcard: symbols, easy codes, names
      {"?", 0, 0, {}},
      {"*", 0, 0, {"1301", "1303", "2002", "2303", "2330", "5330"}},
  };
  for (const SCase& c : cases) {
    int count = -1;
    const uint32_t* result = search.GetMatchedSymbols(kSearchWnd, c.text, &count, c.filter, 0, c.exact);
    ASSERT_NE(result, nullptr) << c.text;
    EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.text;
    std::vector<std::string> got = Symbols(result, count);
    if (c.text[0] != '*' || c.text[1] == 0) std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.expected) << c.text;
  }
  int count = 7;
  EXPECT_EQ(search.GetMatchedSymbols(kSearchWnd, "", &count, 0, 0, 0), nullptr);
  EXPECT_EQ(search.GetMatchedSymbols(kSearchWnd, std::string(64, '1').c_str(), &count, 0, 0, 1), nullptr);
  EXPECT_EQ(search.GetMatchedSymbols(reinterpret_cast<HWND>(0x99), "23", &count, 0, 0, 0), nullptr);
  EXPECT_EQ(count, 7);
  ASSERT_EQ(search.SetInputMarketType(1), 1);
  EXPECT_EQ(search.GetInputMarketType(), 1);
  EXPECT_EQ(Found(search, "TX", 1, 1), std::vector<std::string>{"TXF"});
  search.SetSearchableMarketTypes({6});
  EXPECT_EQ(Found(search, "3", 1, 0), std::vector<std::string>{"5330"});
  // Stop drops the indexes and the registrations.
  search.Stop();
  EXPECT_EQ(search.GetMatchedSymbols(kSearchWnd, "23", &count, 0, 0, 1), nullptr);
  EXPECT_EQ(search.UnregisterWindow(kSearchWnd), 0);
}

// With the filter on, input type 0 keeps a warrant only for a plain text with the warrant switch
// off, and type 3 keeps warrants alone.
TEST_F(CommoditySearchTest, WarrantsByInputMarketType) {
  CVeskCommodity* warrant = Add(eMarketTSE, "03001C", "台積甲購");
  warrant->SetProperty(eCPStockType, static_cast<LONG>(9));
  groups.GetMarketGroup(eMarketTSE)->Add(warrant->GetCommodityID());
  CVeskCommoditySearch search(folder.c_str(), &repository, &groups);
  ASSERT_TRUE(search.Start());
  ASSERT_EQ(search.RegisterWindow(kSearchWnd), 1);
  struct SCase {
    int inputType;
    const char* text;
    int warrants, exact;
    std::vector<std::string> expected;
  } const cases[] = {
      {0, "030", 0, 1, {"03001C"}},
      {0, "030", 1, 1, {}},
      {0, "030", 0, 0, {}},  // "*030*" is a pattern: warrants left out
      {0, "*", 0, 0, {"1301", "1303", "2002", "2303", "2330", "5330"}},
      {3, "0", 0, 0, {"03001C"}},
      {3, "2", 0, 1, {}},
      {3, "*", 0, 0, {"03001C"}},
  };
  for (const SCase& c : cases) {
    ASSERT_EQ(search.SetInputMarketType(c.inputType), 1);
    int count = -1;
    const uint32_t* result = search.GetMatchedSymbols(kSearchWnd, c.text, &count, 1, c.warrants, c.exact);
    ASSERT_NE(result, nullptr) << c.inputType << " " << c.text;
    EXPECT_EQ(Symbols(result, count), c.expected) << c.inputType << " " << c.text << " " << c.warrants;
  }
  // Sixty-four characters: too long to walk the tree, but a pattern of their own when not exact.
  int count = -1;
  ASSERT_NE(search.GetMatchedSymbols(kSearchWnd, std::string(64, '1').c_str(), &count, 0, 0, 0), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(CommoditySearchTest, PhoneticInitialsOrderListedStocksFirst) {
  CPhoneticInputSearch search(folder.c_str(), &repository, &groups);
  search.SetInputMarketType(4);
  ASSERT_TRUE(search.Start());
  ASSERT_EQ(search.RegisterWindow(kSearchWnd), 1);
  int count = 0;
  // "ㄅ" is the key 1: 台積電, 台塑 (names sorted) first as listed stocks, then 台指期.
  EXPECT_EQ(Found(search, "ㄅ", 1, 0),
            (std::vector<std::string>{"1301", "2330", "TXF"}));
  // Two keys: the names whose second character has the initial W (塑).
  EXPECT_EQ(Found(search, "ㄅㄊ", 1, 0),
            std::vector<std::string>{"1301"});
  EXPECT_EQ(Found(search, "ㄇ", 1, 0),
            std::vector<std::string>{"5330"});
  // Four keys find nothing; an unknown symbol is no search at all.
  EXPECT_NE(search.GetMatchedSymbols(kSearchWnd, "ㄅㄅㄅㄅ", &count, 1, 0, 0), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(search.GetMatchedSymbols(kSearchWnd, "x", &count, 1, 0, 0), nullptr);
  // The filter switch off: the ordinary search.
  EXPECT_EQ(Found(search, "5330", 0, 1),
            std::vector<std::string>{"5330"});

  CString phonetic = "unchanged";
  search.GetPhoneticCode("~~", phonetic);
  EXPECT_EQ(phonetic, CString("unchanged"));
  search.GetPhoneticCode("aq", phonetic);  // the last letter with a symbol wins
  EXPECT_EQ(phonetic, CString("ㄆ"));
  search.GetPhoneticCode("1z", phonetic);  // "Z@" has no symbol; the first "1" line wins
  EXPECT_EQ(phonetic, CString("ㄅ"));
}

TEST_F(CommoditySearchTest, MissingKeyFilesLeaveThePhoneticSearchEmpty) {
  CPhoneticInputSearch search((folder / "none").c_str(), &repository, &groups);
  ASSERT_TRUE(search.Start());
  search.RegisterWindow(kSearchWnd);
  int count = 3;
  EXPECT_EQ(search.GetMatchedSymbols(kSearchWnd, "ㄅ", &count, 1, 0, 0), nullptr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Found(search, "2330", 0, 1), std::vector<std::string>{"2330"});
  search.inputType = 0;
  EXPECT_EQ(Found(search, "2330", 1, 1), std::vector<std::string>{"2330"});
}

// A whole market is indexed in slices on several threads: what is found, and in which order,
// must not depend on where the slices were cut.
TEST_F(CommoditySearchTest, AWholeMarketIsFoundAsOneSliceWouldFindIt) {
  CVeskCommodityRepository big;
  CVeskCommodityGroupRepository bigGroups;
  bigGroups.SetCommodityRepository(&big);
  CVeskCommodityGroup* market = bigGroups.AddMarketGroup(eMarketTSE, "M", "M");
  std::vector<std::string> prefixed, dotted, phonetic;
  const int count = 12300;  // more than three slices
  for (int i = 0; i < count; ++i) {
    // Added from the highest symbol down, so the index's order is not the adding order.
    char symbol[16], name[32], easy[24];
    std::snprintf(symbol, sizeof symbol, "%05d", 20000 - i);
    std::snprintf(name, sizeof name, "%s%05d", i % 1000 == 7 ? "台" : "股", i);
    if (i % 3 == 0) {
      std::snprintf(easy, sizeof easy, ".%s", symbol);
    } else {
      easy[0] = '\0';
    }
    const uint32_t id = static_cast<uint32_t>(eMarketTSE) | static_cast<uint32_t>(i + 1) << 16;
    ASSERT_TRUE(big.AddCommodity(eMarketTSE, id, symbol, name, symbol, easy, 2, nullptr));
    market->Add(id);
    if (std::strncmp(symbol, "1999", 4) == 0) prefixed.push_back(symbol);
    if (std::strncmp(symbol, "099", 3) == 0 && *easy) dotted.push_back(symbol);
    if (i % 1000 == 7) phonetic.push_back(symbol);
  }
  std::sort(prefixed.begin(), prefixed.end());
  std::sort(dotted.begin(), dotted.end());
  ASSERT_EQ(prefixed.size(), 10u);
  ASSERT_GE(phonetic.size(), 12u);

  CPhoneticInputSearch search(folder.c_str(), &big, &bigGroups);
  search.SetInputMarketType(4);
  ASSERT_TRUE(search.Start());
  ASSERT_EQ(search.RegisterWindow(kSearchWnd), 1);
  auto found = [&](const char* text, int filter, int exact) {
    int n = 0;
    const uint32_t* result = search.GetMatchedSymbols(kSearchWnd, text, &n, filter, 0, exact);
    std::vector<std::string> out;
    for (int k = 0; result && k < n; ++k) out.push_back(big.FindCommodity(result[k])->GetSymbol());
    return out;
  };
  EXPECT_EQ(found("1999", 0, 1), prefixed);
  EXPECT_EQ(found(".099", 0, 0), dotted);
  // The phonetic key of 台: names in name order, the first added (lowest number) first.
  EXPECT_EQ(found("ㄅ", 1, 0), phonetic);
  EXPECT_EQ(found("股00008", 0, 0), std::vector<std::string>{"19992"});
}

}  // namespace
