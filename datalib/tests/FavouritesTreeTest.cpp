#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommodityTestSupport.h"
#include "MDLibTestSupport.h"
#include "platform/CodePage.h"
#include "platform/Utf.h"
#include "services/CVeskTree.h"

namespace {

// The tree over a small market, keeping its file in a folder of its own; one window records the
// notices with the texts they carried (valid only during the send).
class FavouritesTreeTest : public CommodityFixture {
 protected:
  struct SNotice {
    UINT message;
    WPARAM kind;
    std::string first, second;
  };

  void SetUp() override {
    CommodityFixture::SetUp();
    folder = ProcessFolder("tree_");
    file = (folder / "Favorite.ini").string();
    for (const char* symbol : {"2330", "2303", "1301", "TXF"}) ids[symbol] = Add(eMarketTSE, symbol)->GetCommodityID();
    ASSERT_TRUE(window.CreateTop());
    window.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
      SNotice notice{message, wParam, "", ""};
      if (message == WM_VESK_TREE_NODE_CHANGED) {
        const char* const* pair = reinterpret_cast<const char* const*>(lParam);
        notice.first = pair[0] ? pair[0] : "(null)";
        notice.second = pair[1] ? pair[1] : "(null)";
      } else {
        notice.first = reinterpret_cast<const char*>(lParam);
      }
      notices.push_back(notice);
    };
  }
  void TearDown() override {
    window.DestroyWindow();
    std::filesystem::remove_all(folder);
    CommodityFixture::TearDown();
  }
  std::unique_ptr<CVeskTree> MakeTree(const std::string& path) {
    auto tree = std::make_unique<CVeskTree>(path.c_str(), &repository);
    tree->SetFocusNodeEnabled(1);
    EXPECT_EQ(tree->Start(), 1);
    EXPECT_EQ(tree->RegisterWindow(window.GetSafeHwnd()), 1);
    return tree;
  }
  std::vector<std::string> Keys(CVeskTree& tree) {
    std::vector<STreeLeafData> all;
    tree.GetAllLeavesByKey("/", all);
    std::vector<std::string> keys;
    for (const STreeLeafData& entry : all) keys.push_back(std::string(entry.strKey) + "@" + std::to_string(entry.nLevel));
    return keys;
  }
  std::vector<uint32_t> Leaves(CVeskTree& tree, const char* key) {
    std::vector<uint32_t> out;
    tree.GetLeavesByKey(key, out);
    return out;
  }

  std::filesystem::path folder;
  std::string file;
  std::map<std::string, uint32_t> ids;
  CRecordingWnd window;
  std::vector<SNotice> notices;
};

TEST_F(FavouritesTreeTest, KeysFindNodesAndTheWalkListsParentsBeforeChildren) {
  auto tree = MakeTree(file);
  EXPECT_EQ(tree->FindNodeByKey("/"), tree->GetRootNode());
  EXPECT_EQ(tree->FindNodeByKey(nullptr), nullptr);
  CVeskTreeNode* a = tree->InsertNodeByKey("/", "A", 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(tree->InsertNode(a, "B", 0), nullptr);
  ASSERT_NE(tree->InsertNode(nullptr, "C", 0), nullptr);
  EXPECT_EQ(tree->InsertNode(nullptr, "C", 0), nullptr);  // a sibling of that name exists
  EXPECT_EQ(tree->InsertNodeByKey("/Z/", "D", 0), nullptr);
  CVeskTreeNode* children[2] = {};
  ASSERT_EQ(a->GetChildNode(children, 2), 1);
  EXPECT_EQ(tree->FindNodeByKey("/A/B/"), children[0]);
  CString key;
  tree->GetNodeKey(children[0], key);
  EXPECT_EQ(key, "/A/B/");
  EXPECT_EQ(Keys(*tree), (std::vector<std::string>{"/@0", "/A/@1", "/A/B/@2", "/C/@1"}));
  std::vector<STreeLeafData> all;
  EXPECT_EQ(tree->GetAllLeavesByKey("/A/", all), 2);
  EXPECT_STREQ(all[0].pszSymbol, "A");
  EXPECT_EQ(all[1].nLevel, 1u);
  EXPECT_EQ(tree->RemoveNodeByKey("/", 1), 0);
  EXPECT_EQ(tree->RemoveNode(tree->GetRootNode(), 1), 0);
  EXPECT_TRUE(notices.empty());
}

TEST_F(FavouritesTreeTest, LeavesKeepOrderAndRefuseRepeats) {
  auto tree = MakeTree(file);
  CVeskTreeNode* a = tree->InsertNodeByKey("/", "A", 0);
  EXPECT_EQ(tree->InsertLeafByKey("/A/", "2330", 1), 1);
  EXPECT_EQ(tree->InsertLeafByKey("/A/", "2330", 1), 0);  // already a leaf: no notice
  EXPECT_EQ(tree->InsertLeafByKey("/A/", "9999", 1), 0);  // no such commodity
  EXPECT_EQ(tree->InsertLeafCommodityIDByKey("/A/", 0xFFFFFFFFu, 1), 0);
  EXPECT_EQ(notices.size(), 1u);
  // An index equal to the count appends; beyond it nothing changes.
  EXPECT_EQ(tree->InsertLeafCommodityIDWithIndexByKey("/A/", ids["2303"], 1, 0), 1);
  EXPECT_EQ(tree->InsertLeafCommodityIDWithIndexByKey("/A/", ids["1301"], 5, 0), 0);
  EXPECT_EQ(a->IsLeafExist(ids["1301"]), 0);
  EXPECT_EQ(tree->InsertLeafCommodityIDWithIndexByKey("/A/", ids["1301"], 0, 0), 1);
  EXPECT_EQ(Leaves(*tree, "/A/"), (std::vector<uint32_t>{ids["1301"], ids["2330"], ids["2303"]}));
  const char* symbols[4] = {};
  EXPECT_EQ(tree->GetLeafNodeSymbol(a, symbols, 4), 3);
  EXPECT_STREQ(symbols[2], "2303");
  // Removing what is not a leaf still succeeds and, when asked, notifies.
  notices.clear();
  EXPECT_EQ(tree->RemoveLeavesCommodityIDByKey("/A/", ids["TXF"], 1), 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "/A/");
  EXPECT_EQ(tree->RemoveAllLeavesByKey("/A/"), 1);  // always notifies
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(a->IsLeafExist("2330"), 0);
  EXPECT_EQ(tree->InsertLeaf(a, "2330", 0), 1);
  tree->ReplaceNodeLeaves(a, {ids["TXF"], 0xFFFFFFFFu, ids["TXF"], ids["2303"]}, 0);
  EXPECT_EQ(Leaves(*tree, "/A/"), (std::vector<uint32_t>{ids["TXF"], ids["2303"]}));
}

TEST_F(FavouritesTreeTest, RemovingANodeNotifiesPerChildAndRenamingReKeysTheSubtree) {
  auto tree = MakeTree(file);
  for (bool flag : {true, false}) {
    CVeskTreeNode* a = tree->InsertNodeByKey("/", "A", 0);
    tree->InsertNode(a, "B", 0);
    tree->InsertNode(tree->InsertNode(a, "C", 0), "D", 0);
    notices.clear();
    EXPECT_EQ(tree->RemoveNodeByKey("/A/", flag), 1);
    ASSERT_EQ(notices.size(), flag ? 3u : 2u) << flag;
    EXPECT_EQ(notices[0].first, "/A/B/");
    EXPECT_EQ(notices[1].first, "/A/C/");
    EXPECT_EQ(notices[1].second, "(null)");
    EXPECT_EQ(tree->FindNodeByKey("/A/C/D/"), nullptr);
  }
  CVeskTreeNode* a = tree->InsertNodeByKey("/", "A", 0);
  tree->InsertNode(a, "B", 0);
  notices.clear();
  EXPECT_EQ(tree->RemoveNode(a, 0), 1);
  EXPECT_TRUE(notices.empty());

  a = tree->InsertNodeByKey("/", "A", 0);
  CVeskTreeNode* b = tree->InsertNode(a, "B", 0);
  tree->InsertNode(nullptr, "E", 0);
  EXPECT_EQ(tree->UpdateNodeSymbolByKey("/A/", "E"), 0);  // a sibling has that name
  EXPECT_EQ(tree->UpdateNodeSymbolByKey("/A/", "A"), 0);
  notices.clear();
  EXPECT_EQ(tree->UpdateNodeSymbolByKey("/A/", "C"), 1);
  EXPECT_EQ(tree->FindNodeByKey("/C/B/"), b);
  EXPECT_EQ(tree->FindNodeByKey("/A/B/"), nullptr);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, 2u);
  EXPECT_EQ(notices[0].first, "/A/");
  EXPECT_EQ(notices[0].second, "/C/");
  EXPECT_EQ(Keys(*tree), (std::vector<std::string>{"/@0", "/C/@1", "/C/B/@2", "/E/@1"}));
  EXPECT_EQ(tree->UpdateNodeSymbol(b, "X"), 1);  // by node: no notice
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_NE(tree->FindNodeByKey("/C/X/"), nullptr);
}

TEST_F(FavouritesTreeTest, StopWritesTheFileAndStartRebuildsTheSameTree) {
  auto tree = MakeTree(file);
  CVeskTreeNode* a = tree->InsertNodeByKey("/", "A", 0);
  tree->InsertNode(tree->InsertNode(a, "B", 0), "Empty", 0);
  tree->InsertLeafByKey("/A/", "2330", 0);
  tree->InsertLeafByKey("/A/", "TXF", 0);
  tree->InsertLeafByKey("/A/B/", "1301", 0);
  tree->InsertLeafByKey("/", "2303", 0);
  const std::vector<std::string> before = Keys(*tree);
  ASSERT_EQ(tree->Stop(), 1);
  EXPECT_EQ(tree->FindNodeByKey("/A/"), nullptr);  // cleared once written
  const std::string text = VeskTest::ReadFile(file);
  EXPECT_NE(text.find("[Node]"), std::string::npos);
  EXPECT_NE(text.find("/A/=2330,TXF"), std::string::npos);
  ASSERT_EQ(tree->Start(), 1);
  EXPECT_EQ(Keys(*tree), before);
  EXPECT_EQ(Leaves(*tree, "/A/"), (std::vector<uint32_t>{ids["2330"], ids["TXF"]}));
  EXPECT_EQ(Leaves(*tree, "/"), (std::vector<uint32_t>{ids["2303"]}));
  EXPECT_NE(tree->FindNodeByKey("/A/B/Empty/"), nullptr);
}

// The older file lists keys in any order and may name nodes and symbols that are gone; a name
// with a comma comes back as two folders.
TEST_F(FavouritesTreeTest, ReadingAFileBuildsParentsFirstAndDropsWhatIsUnknown) {
  VeskTest::WriteFile(file,
                      "[Node]\r\n/A/B/=C\r\n/=A,X\r\n/A/=B\r\n/Q/=Z\r\n[Leaves]\r\n/A/B/C/=2330,NOPE,,1301\r\n"
                      "/nowhere/=2303\r\n");
  auto tree = MakeTree(file);
  EXPECT_EQ(Keys(*tree), (std::vector<std::string>{"/@0", "/A/@1", "/A/B/@2", "/A/B/C/@3", "/X/@1"}));
  EXPECT_EQ(Leaves(*tree, "/A/B/C/"), (std::vector<uint32_t>{ids["2330"], ids["1301"]}));
  tree->InsertNode(nullptr, "P,Q", 0);
  ASSERT_EQ(tree->Stop(), 1);
  ASSERT_EQ(tree->Start(), 1);
  EXPECT_NE(tree->FindNodeByKey("/P/"), nullptr);
  EXPECT_NE(tree->FindNodeByKey("/Q/"), nullptr);
  EXPECT_EQ(tree->FindNodeByKey("/P,Q/"), nullptr);
}

// A file that cannot be written is reported, and the tree stays in memory to be written later.
TEST_F(FavouritesTreeTest, AFailedWriteAtStopIsReportedAndKeepsTheTree) {
  std::filesystem::create_directories(folder / "blocked" / "Favorite.ini");  // a folder where the file should be
  const std::string blocked = (folder / "blocked" / "Favorite.ini").string();
  auto tree = MakeTree(blocked);
  tree->InsertNodeByKey("/", "A", 0);
  tree->InsertLeafByKey("/A/", "2330", 0);
  EXPECT_EQ(tree->Stop(), 0);
  EXPECT_EQ(tree->IsStarted(), 0);
  EXPECT_NE(tree->FindNodeByKey("/A/"), nullptr);
  ASSERT_EQ(tree->Start(), 1);
  EXPECT_EQ(Leaves(*tree, "/A/"), (std::vector<uint32_t>{ids["2330"]}));
  std::filesystem::remove_all(folder / "blocked" / "Favorite.ini");
  EXPECT_EQ(tree->Stop(), 1);
  EXPECT_NE(VeskTest::ReadFile(blocked).find("/A/=2330"), std::string::npos);
}

// A tree file of the older system (Big5) is read as such and written back in UTF-8.
TEST_F(FavouritesTreeTest, AnOlderBig5FileIsReadAndWrittenBackInUtf8) {
  VeskTest::WriteFile(file, Platform::Utf8ToBig5("[Node]\r\n/=電子,金融\r\n[Leaves]\r\n/電子/=2330\r\n"));
  auto tree = MakeTree(file);
  EXPECT_EQ(Leaves(*tree, "/電子/"), (std::vector<uint32_t>{ids["2330"]}));
  ASSERT_EQ(tree->Stop(), 1);
  const std::string written = VeskTest::ReadFile(file);
  EXPECT_TRUE(Platform::IsValidUtf8(written));
  EXPECT_NE(written.find("/電子/=2330"), std::string::npos);
}

TEST_F(FavouritesTreeTest, ADestroyedStartedTreeWritesItsFile) {
  {
    auto tree = MakeTree(file);
    tree->InsertNodeByKey("/", "Kept", 0);
  }
  EXPECT_NE(VeskTest::ReadFile(file).find("/=Kept"), std::string::npos);
}

}  // namespace
