#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskTreeCtrl.h"
#include "QuietDataLibSession.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "services/CVeskTreeNode.h"

namespace {

// The tree's window: keeps the module messages the tree passes up.
class GroupTreeParent : public CWnd {
 public:
  std::vector<UINT> messages;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "groups", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 3 || message == WM_VESK_RECV_MODULE_EVENT) messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class GroupTreeFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    StartQuietDataLib();
    ASSERT_NE(VeskDataLib::GetRootNode_(), nullptr);
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, CRect(0, 0, 300, 400), &parent, 3));
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(nullptr);
    parent.DestroyWindow();
    StopQuietDataLib();
    Platform::PumpUntilIdle();
    VeskTest::TempDirTest::TearDown();
  }
  static void Group(const char* parentKey, const char* name) {
    ASSERT_NE(VeskDataLib::InsertNodeByKey(parentKey, name, 0), nullptr) << parentKey << name;
  }
  static std::vector<uint32_t> Leaves(const char* key) {
    std::vector<uint32_t> out;
    VeskDataLib::GetLeavesByKey(key, out);
    return out;
  }
  static std::vector<std::string> ChildNames(const char* key) {
    std::vector<std::string> names;
    CVeskTreeNode* node = VeskDataLib::FindTreeNodeByKey_(key);
    if (!node) return names;
    std::vector<CVeskTreeNode*> children(static_cast<size_t>(node->GetChildNodeCount()));
    const int n = node->GetChildNode(children.data(), static_cast<int>(children.size()));
    for (int i = 0; i < n; ++i) names.push_back(children[static_cast<size_t>(i)]->GetNodeSymbol());
    return names;
  }
  // Right-clicks the point (client) and answers the menu; returns the menu's (id, text) items.
  std::vector<std::pair<UINT, std::string>> Menu(CPoint client, UINT choose) {
    std::vector<std::pair<UINT, std::string>> items;
    Platform::MenuChooser previous = Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
      HMENU menu = tracking.Menu();
      for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[64] = {0};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.emplace_back(::GetMenuItemID(menu, i), text);
      }
      return choose;
    });
    tree.ClientToScreen(&client);
    Platform::SendMouseInput(WM_RBUTTONDOWN, client);
    Platform::SendMouseInput(WM_RBUTTONUP, client);
    Platform::PumpUntilIdle();
    Platform::SetMenuChooser(previous);
    return items;
  }
  CPoint PointOf(HTREEITEM item) {
    CRect r;
    tree.GetItemRect(item, &r, TRUE);
    return r.CenterPoint();
  }

  CWinApp app{"AdvCtrlGroupTreeTest"};
  GroupTreeParent parent;
  CVeskTreeCtrl tree;
};

}  // namespace

TEST_F(GroupTreeFixture, MirrorsTheDataTreeWithKeys) {
  Group("/", "B");
  Group("/", "A");
  Group("/A/", "X");
  tree.SerializeFromBaseTree();
  EXPECT_FALSE(tree.IsSerializing());
  HTREEITEM a = tree.GetRootItem();
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(tree.GetItemText(a), "A");
  EXPECT_STREQ(tree.GetItemKey(a), "/A/");
  HTREEITEM x = tree.GetChildItem(a);
  EXPECT_STREQ(tree.GetItemKey(x), "/A/X/");
  EXPECT_EQ(tree.FindTreeItem("/A/X/"), x);
  EXPECT_EQ(tree.FindTreeItem("/a/x/"), nullptr);
  EXPECT_STREQ(*reinterpret_cast<const CString*>(tree.GetItemData(x)), "/A/X/");
  EXPECT_STREQ(tree.MakeItemKey(x, "Y"), "/A/X/Y/");
  EXPECT_STREQ(tree.MakeItemKey(nullptr, "Z"), "/Z/");

  ASSERT_TRUE(tree.InsertNode(a, "W"));
  HTREEITEM w = tree.FindTreeItem("/A/W/");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(tree.GetChildItem(a), w);  // children sorted by text
  EXPECT_EQ(tree.GetSelectedItem(), w);
  EXPECT_TRUE(tree.RenameNode(w, "/A/V/"));
  EXPECT_EQ(tree.FindTreeItem("/A/V/"), w);
  EXPECT_TRUE(tree.RemoveNode(w));
  EXPECT_EQ(tree.FindTreeItem("/A/V/"), nullptr);
  EXPECT_FALSE(tree.RemoveNode(nullptr));
  EXPECT_FALSE(tree.RenameNode(w, "x"));

  // Leaves through the items' keys.
  EXPECT_TRUE(tree.InsertLeaf(x, 101, FALSE));
  EXPECT_FALSE(tree.InsertLeaf(x, 0xFFFFFFFFu, FALSE));
  EXPECT_TRUE(tree.InsertLeafByIndex(x, 102, 0, FALSE));
  EXPECT_EQ(Leaves("/A/X/"), (std::vector<uint32_t>{102, 101}));
  tree.SelectItem(x);
  std::vector<uint32_t> selected{9};
  EXPECT_TRUE(tree.GetLeaves(selected));
  EXPECT_EQ(selected, (std::vector<uint32_t>{102, 101}));
  EXPECT_TRUE(tree.RemoveLeaf(x, 102, FALSE));
  EXPECT_EQ(Leaves("/A/X/"), (std::vector<uint32_t>{101}));
}

TEST_F(GroupTreeFixture, MovingALeafByIndex) {
  Group("/", "G");
  tree.SerializeFromBaseTree();
  HTREEITEM g = tree.FindTreeItem("/G/");
  ASSERT_NE(g, nullptr);
  const std::vector<uint32_t> abcd{1, 2, 3, 4};
  struct Case {
    int from, to;
    BOOL result;
    std::vector<uint32_t> expected;
  } cases[] = {
      {0, 2, TRUE, {2, 1, 3, 4}},  {0, 4, TRUE, {2, 3, 4, 1}},  {3, 0, TRUE, {4, 1, 2, 3}},
      {1, 3, TRUE, {1, 3, 2, 4}},  {2, 2, FALSE, abcd},         {-1, 2, FALSE, abcd},
      {4, 0, FALSE, abcd},         {0, 5, FALSE, abcd},         {1, -3, FALSE, abcd},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(tree.ReplaceLeaf(g, abcd, FALSE));
    EXPECT_EQ(tree.MoveLeafByIndex(g, c.from, c.to), c.result) << c.from << "->" << c.to;
    EXPECT_EQ(Leaves("/G/"), c.expected) << c.from << "->" << c.to;
  }
}

TEST_F(GroupTreeFixture, ContextMenuAddsGroupsWithTheNextFreeName) {
  Group("/", "A");
  Group("/", "P");
  Group("/P/", "群組1");
  Group("/P/", "群組2");
  Group("/", "Q");
  Group("/Q/", "群組2");
  Group("/Q/", "群組3");
  tree.SerializeFromBaseTree();

  // Empty space: the menu of the first top-level item, which only adds.
  auto first = Menu(CPoint(150, 390), 0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (std::pair<UINT, std::string>{40001, "新增群組"}));
  EXPECT_EQ(tree.GetMenuTreeItem(), tree.GetRootItem());

  HTREEITEM p = tree.FindTreeItem("/P/");
  auto menu = Menu(PointOf(p), 40001);
  ASSERT_EQ(menu.size(), 2u);  // a group with children cannot be renamed
  EXPECT_EQ(menu[1].first, 40002u);
  EXPECT_EQ(ChildNames("/P/"), (std::vector<std::string>{"群組1", "群組2", "群組3"}));

  tree.Expand(tree.FindTreeItem("/Q/"), TVE_EXPAND);
  Menu(PointOf(tree.FindTreeItem("/Q/")), 40001);
  EXPECT_EQ(ChildNames("/Q/"), (std::vector<std::string>{"群組1", "群組2", "群組3"}));

  auto leafMenu = Menu(PointOf(tree.FindTreeItem("/Q/")), 0);
  EXPECT_EQ(leafMenu.size(), 2u);
}

TEST_F(GroupTreeFixture, DeletingAsksFirst) {
  Group("/", "A");
  Group("/", "B");
  tree.SerializeFromBaseTree();
  std::vector<Platform::MessageBoxRecord> boxes;
  int answer = IDCANCEL;
  Platform::SetMessageBoxHandler([&](const Platform::MessageBoxRecord& box) {
    boxes.push_back(box);
    return answer;
  });
  auto items = Menu(PointOf(tree.FindTreeItem("/B/")), 40002);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2], (std::pair<UINT, std::string>{40003, "重新命名群組"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_STREQ(boxes[0].text, "確定要刪除群組( B ) ? ");
  EXPECT_STREQ(boxes[0].caption, "刪除群組");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONQUESTION | MB_OKCANCEL));
  EXPECT_NE(VeskDataLib::FindTreeNodeByKey_("/B/"), nullptr);
  answer = IDOK;
  Menu(PointOf(tree.FindTreeItem("/B/")), 40002);
  EXPECT_EQ(VeskDataLib::FindTreeNodeByKey_("/B/"), nullptr);
}

TEST_F(GroupTreeFixture, LabelEditingRenamesOnlyWithAText) {
  Group("/", "A");
  Group("/", "B");
  Group("/B/", "C");
  tree.SerializeFromBaseTree();
  auto notify = [&](UINT code, HTREEITEM item, const char* text, UINT mask = TVIF_HANDLE | TVIF_TEXT) {
    NMTVDISPINFO info{};
    info.hdr.hwndFrom = tree.m_hWnd;
    info.hdr.idFrom = 3;
    info.hdr.code = code;
    info.item.mask = mask;
    info.item.hItem = item;
    info.item.pszText = const_cast<char*>(text);
    return parent.SendMessage(WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&info));
  };
  HTREEITEM a = tree.FindTreeItem("/A/");
  HTREEITEM b = tree.FindTreeItem("/B/");
  EXPECT_EQ(notify(TVN_BEGINLABELEDITA, a, nullptr), FALSE);
  EXPECT_EQ(notify(TVN_BEGINLABELEDITA, b, nullptr), TRUE);  // it has children
  EXPECT_EQ(notify(TVN_BEGINLABELEDITA, a, nullptr, 0), TRUE);
  EXPECT_EQ(notify(TVN_ENDLABELEDITA, a, ""), FALSE);
  EXPECT_EQ(notify(TVN_ENDLABELEDITA, a, nullptr), FALSE);
  EXPECT_NE(VeskDataLib::FindTreeNodeByKey_("/A/"), nullptr);
  EXPECT_EQ(notify(TVN_ENDLABELEDITA, a, "Z"), TRUE);
  EXPECT_NE(VeskDataLib::FindTreeNodeByKey_("/Z/"), nullptr);
  EXPECT_EQ(notify(TVN_ENDLABELEDITA, a, "Y"), FALSE);  // its key no longer names a node
}

TEST_F(GroupTreeFixture, ModuleEventsGoToTheParentTwice) {
  EXPECT_EQ(tree.SendMessage(WM_VESK_RECV_MODULE_EVENT, 1, 2), 1);
  EXPECT_EQ(parent.messages, (std::vector<UINT>{WM_USER + 3, WM_VESK_RECV_MODULE_EVENT}));
}
