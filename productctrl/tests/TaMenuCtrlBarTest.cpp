// The indicator menu bar and its trees: choosing, dragging is left to the drag service, the
// self-selected list, the in-use records and marks, the right-click menu and the folders.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CKorvixTaMenuCtrlBar.h"
#include "ProductTestSupport.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class TaMenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeTopWindow(panel, "panel", CRect(0, 0, 400, 700)));
    ASSERT_TRUE(MakeTopWindow(notify, "ta", CRect(0, 0, 10, 10), WS_POPUP));
    ASSERT_TRUE(bar.Create(0, CRect(), &panel, 5));
    bar.SetMenuListNotifyWnd(notify.m_hWnd);
    bar.MoveWindow(0, 0, 260, 600);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    bar.DestroyWindow();
    panel.DestroyWindow();
    notify.DestroyWindow();
  }
  void Click(CTaTree& tree, HTREEITEM item, UINT message) {
    CRect r;
    ASSERT_TRUE(tree.GetItemRect(item, &r, TRUE));
    SendMouseInClient(tree.m_hWnd, message, POINT{r.left + 2, r.top + r.Height() / 2});
  }
  void DoubleClick(CTaTree& tree, HTREEITEM item) {
    Click(tree, item, WM_LBUTTONDOWN);
    Click(tree, item, WM_LBUTTONUP);
    Click(tree, item, WM_LBUTTONDBLCLK);
    Click(tree, item, WM_LBUTTONUP);
  }
  CWnd panel;
  KeptNoticeWnd notify{{WM_KORVIX_TA_CHANGE_INDICATOR, WM_KORVIX_TA_CLOSE_INDICATOR_MENU}};
  CKorvixTaMenuCtrlBar bar;
};

TEST_F(TaMenuBarTest, DoubleClickingAnIndicatorAsksForItAndAGroupForNothing) {
  CTaTree& tree = bar.GetMainTree();
  HTREEITEM group = tree.GetRootItem();
  DoubleClick(tree, group);
  EXPECT_TRUE(notify.notices.empty());
  tree.Expand(group, TVE_EXPAND);
  Platform::PumpUntilIdle();
  DoubleClick(tree, bar.GetMainNode(IT_KD));
  ASSERT_EQ(notify.notices.size(), 1u);
  EXPECT_EQ(notify.notices[0].message, static_cast<UINT>(WM_KORVIX_TA_CHANGE_INDICATOR));
  EXPECT_EQ(notify.notices[0].lParam, 103);
}

TEST_F(TaMenuBarTest, SelfSelectedListKeepsCatalogueOrderAndSkipsRepeats) {
  CTaTree& main = bar.GetMainTree();
  main.SelectItem(bar.GetMainNode(IT_FUTURES_SPREAD));
  EXPECT_EQ(bar.SendMessage(WM_KORVIX_TA_INSERT_TO_SELF_SELECT), 1);
  EXPECT_EQ(bar.SendMessage(WM_KORVIX_TA_INSERT_TO_SELF_SELECT), 0) << "already in the list";
  main.SelectItem(bar.GetMainNode(IT_MARGIN_BALANCE));
  EXPECT_EQ(bar.SendMessage(WM_KORVIX_TA_INSERT_TO_SELF_SELECT), 1);
  std::deque<EIndicatorType> types;
  bar.GetSelfSelectionIndicator(types);
  EXPECT_EQ(types, (std::deque<EIndicatorType>{IT_MARGIN_BALANCE, IT_FUTURES_SPREAD}));
  CTaTree& self = bar.GetSelfSelectTree();
  self.SelectItem(bar.GetSelfSelectNode(IT_FUTURES_SPREAD));
  EXPECT_EQ(bar.SendMessage(WM_KORVIX_TA_DELETE_FROM_SELF_SELECT), 1);
  bar.GetSelfSelectionIndicator(types);
  EXPECT_EQ(types, (std::deque<EIndicatorType>{IT_MARGIN_BALANCE}));
  EXPECT_EQ(bar.GetSelfSelectNode(IT_FUTURES_SPREAD), nullptr);
}

TEST_F(TaMenuBarTest, SettingTheListInsertsInListOrderUnderTheGroups) {
  std::deque<EIndicatorType> wanted{IT_FUTURES_SPREAD, IT_OPEN_INTEREST, IT_FUTURES_SPREAD};
  bar.SetSelfSelectionIndicator(wanted);
  CTaTree& self = bar.GetSelfSelectTree();
  HTREEITEM futures = self.GetRootItem();
  for (int i = 0; i < 3; ++i) futures = self.GetNextSiblingItem(futures);
  ASSERT_EQ(self.GetItemText(futures), "期貨指標");
  HTREEITEM first = self.GetChildItem(futures);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(self.GetItemText(first), "期貨價差");
  EXPECT_EQ(self.GetItemText(self.GetNextSiblingItem(first)), "未平倉口數");
  EXPECT_EQ(self.GetNextSiblingItem(self.GetNextSiblingItem(first)), nullptr) << "the repeat was skipped";
  std::deque<EIndicatorType> types;
  bar.GetSelfSelectionIndicator(types);
  EXPECT_EQ(types, (std::deque<EIndicatorType>{IT_OPEN_INTEREST, IT_FUTURES_SPREAD}));
}

TEST_F(TaMenuBarTest, RecordsMarkWhatPanesShowAndIgnoreTypesOutsideTheCatalogue) {
  bar.RecoudIndicatorSelected(0, IT_RSI);
  bar.RecoudIndicatorSelected(1, IT_RSI);
  bar.RecoudIndicatorSelected(0, IT_MACD);
  EXPECT_FALSE(bar.GetMainTree().IsNodeInUse(bar.GetMainNode(IT_RSI))) << "unmarked though pane 1 still shows it";
  EXPECT_TRUE(bar.GetMainTree().IsNodeInUse(bar.GetMainNode(IT_MACD)));
  bar.RecoudIndicatorSelected(2, IT_TIME_AXIS);
  EXPECT_TRUE(bar.GetMainTree().IsNodeInUse(bar.GetMainNode(IT_MACD)));
  std::deque<CString> names;
  std::deque<int> flags;
  bar.GetSubMenuGroupNameDQ(0, names, flags, {});
  EXPECT_EQ(flags[4], 0) << "MACD greyed";
  EXPECT_EQ(flags[3], 1);
  // an indicator in use when added to the list is in use there too
  bar.GetMainTree().SelectItem(bar.GetMainNode(IT_MACD));
  bar.SendMessage(WM_KORVIX_TA_INSERT_TO_SELF_SELECT);
  EXPECT_TRUE(bar.GetSelfSelectTree().IsNodeInUse(bar.GetSelfSelectNode(IT_MACD)));
  bar.ClearIndicatorRecordsSelected();
  EXPECT_FALSE(bar.GetMainTree().IsNodeInUse(bar.GetMainNode(IT_MACD)));
  EXPECT_FALSE(bar.GetSelfSelectTree().IsNodeInUse(bar.GetSelfSelectNode(IT_MACD)));
  bar.ClearIndicatorRecordsSelected();
}

TEST_F(TaMenuBarTest, InUseIndicatorsAreDrawnGreyOnDarkBlue) {
  CTaTree& tree = bar.GetMainTree();
  tree.Expand(tree.GetRootItem(), TVE_EXPAND);
  bar.RecoudIndicatorSelected(0, IT_KD);
  Platform::ResetRecording(tree.m_hWnd);
  tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(tree.m_hWnd);
  const auto* kd = rec.FindText("KD");
  const auto* k = rec.FindText("K線");
  ASSERT_TRUE(kd && k);
  EXPECT_EQ(kd->color, CTaTree::kInUseText);
  EXPECT_NE(k->color, CTaTree::kInUseText);
}

TEST_F(TaMenuBarTest, GroupsTakeTheGroupColourAndOnlyARepeatedMarkRedraws) {
  // The trees read their colours once, when they are made: a bar made under known colours.
  std::unique_ptr<CKorvixTaMenuCtrlBar> made;
  {
    const ScopedPaletteColours colours{{306, RGB(250, 240, 0)}, {324, RGB(200, 210, 220)}};
    made = std::make_unique<CKorvixTaMenuCtrlBar>();
  }
  CKorvixTaMenuCtrlBar& coloured = *made;
  ASSERT_TRUE(coloured.Create(0, CRect(), &panel, 6));
  coloured.MoveWindow(0, 0, 260, 600);
  CTaTree& main = coloured.GetMainTree();
  main.Expand(main.GetRootItem(), TVE_EXPAND);
  Platform::PumpUntilIdle();
  Platform::ResetRecording(main.m_hWnd);
  coloured.RecoudIndicatorSelected(0, IT_KD);  // the node's mark is set again: the tree redraws at once
  const auto shown = Platform::GetRecording(main.m_hWnd);
  const auto* group = shown.FindText("技術指標");
  const auto* plain = shown.FindText("K線");
  ASSERT_TRUE(group && plain);
  EXPECT_EQ(group->color, RGB(250, 240, 0)) << "the group colour";
  EXPECT_EQ(plain->color, RGB(200, 210, 220)) << "the tree's text colour";
  coloured.DestroyWindow();
  // A node of the self-selected list has no mark yet: the first mark is only stored.
  std::deque<EIndicatorType> wanted{IT_RSI};
  bar.SetSelfSelectionIndicator(wanted);
  bar.SetCurBtnChoice(1);
  Platform::PumpUntilIdle();
  CTaTree& self = bar.GetSelfSelectTree();
  HTREEITEM rsi = bar.GetSelfSelectNode(IT_RSI);
  ASSERT_NE(rsi, nullptr);
  Platform::ResetRecording(self.m_hWnd);
  self.SetNodeMark(rsi, CTaTree::NODE_MARK_NONE);
  EXPECT_TRUE(Platform::GetRecording(self.m_hWnd).Empty()) << "a first mark does not redraw";
  self.SetNodeMark(rsi, CTaTree::NODE_MARK_NONE);
  EXPECT_NE(Platform::GetRecording(self.m_hWnd).FindText("強弱指標(RSI)"), nullptr) << "the same mark again redraws";
}

TEST_F(TaMenuBarTest, RightClickMenuOffersAddingInTheMainTreeAndRemovingInTheOther) {
  CTaTree& main = bar.GetMainTree();
  main.Expand(main.GetRootItem(), TVE_EXPAND);
  Platform::PumpUntilIdle();
  UINT addState = 0, removeState = 0;
  int tracked = 0;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    ++tracked;
    addState = ::GetMenuState(tracking.Menu(), CTaTree::ID_TATREE_SET_FREQUENT, MF_BYCOMMAND);
    removeState = ::GetMenuState(tracking.Menu(), CTaTree::ID_TATREE_CANCEL_FREQUENT, MF_BYCOMMAND);
    return (addState & MF_GRAYED) ? CTaTree::ID_TATREE_CANCEL_FREQUENT : CTaTree::ID_TATREE_SET_FREQUENT;
  });
  Click(main, main.GetRootItem(), WM_RBUTTONDOWN);
  Click(main, main.GetRootItem(), WM_RBUTTONUP);
  EXPECT_EQ(tracked, 0) << "a group node has no menu";
  Click(main, bar.GetMainNode(IT_KD), WM_RBUTTONDOWN);
  Click(main, bar.GetMainNode(IT_KD), WM_RBUTTONUP);
  ASSERT_EQ(tracked, 1);
  EXPECT_FALSE(addState & MF_GRAYED);
  EXPECT_TRUE(removeState & MF_GRAYED);
  EXPECT_NE(bar.GetSelfSelectNode(IT_KD), nullptr) << "set as frequently used";
  bar.SetCurBtnChoice(1);
  Platform::PumpUntilIdle();
  CTaTree& self = bar.GetSelfSelectTree();
  Click(self, bar.GetSelfSelectNode(IT_KD), WM_RBUTTONDOWN);
  ASSERT_EQ(tracked, 2);
  EXPECT_TRUE(addState & MF_GRAYED);
  EXPECT_FALSE(removeState & MF_GRAYED);
  EXPECT_EQ(bar.GetSelfSelectNode(IT_KD), nullptr) << "cancelled";
  // a command that does not belong to the tree's role sends nothing
  main.SendMessage(WM_COMMAND, CTaTree::ID_TATREE_CANCEL_FREQUENT, 0);
  self.SendMessage(WM_COMMAND, CTaTree::ID_TATREE_SET_FREQUENT, 0);
  std::deque<EIndicatorType> types;
  bar.GetSelfSelectionIndicator(types);
  EXPECT_TRUE(types.empty());
}

TEST_F(TaMenuBarTest, FoldersSwitchTreesAndTheCloseButtonTellsTheWindow) {
  EXPECT_EQ(bar.GetTreeWnd(), &bar.GetMainTree());
  EXPECT_TRUE(bar.GetButton(CKorvixTaMenuCtrlBar::kMainFolderId).GetIsChoiced());
  std::deque<EIndicatorType> wanted{IT_KD};
  bar.SetSelfSelectionIndicator(wanted);
  bar.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTaMenuCtrlBar::kSelfFolderId), 0);
  EXPECT_EQ(bar.GetSelectFolder(), 1);
  EXPECT_EQ(bar.GetTreeWnd(), &bar.GetSelfSelectTree());
  EXPECT_TRUE(bar.GetSelfSelectTree().IsWindowVisible());
  EXPECT_FALSE(bar.GetMainTree().IsWindowVisible());
  EXPECT_TRUE(bar.GetSelfSelectTree().GetItemState(bar.GetSelfSelectTree().GetRootItem(), TVIS_EXPANDED) &
              TVIS_EXPANDED);
  bar.SetCurBtnChoice(5);
  EXPECT_EQ(bar.GetSelectFolder(), 1);
  bar.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTaMenuCtrlBar::kCloseId), 0);
  bar.SendMessage(WM_COMMAND, 0xFFFF, 0);
  ASSERT_EQ(notify.notices.size(), 2u);
  EXPECT_EQ(notify.notices[0].message, static_cast<UINT>(WM_KORVIX_TA_CLOSE_INDICATOR_MENU));
}

TEST_F(TaMenuBarTest, TheCloseButtonFillsTheStripPastTheFoldersAndVanishesOnANarrowBar) {
  const struct {
    int width, closeLeft, closeWidth;
  } cases[] = {{260, 195, 260 - 5 - 2 - 195}, {203, 195, 1}, {202, 195, 0}, {150, 195, 0}};
  for (const auto& c : cases) {
    bar.MoveWindow(0, 0, c.width, 600);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect main, self, close;
    bar.GetButton(CKorvixTaMenuCtrlBar::kMainFolderId).GetBtnPos(main);
    bar.GetButton(CKorvixTaMenuCtrlBar::kSelfFolderId).GetBtnPos(self);
    bar.GetButton(CKorvixTaMenuCtrlBar::kCloseId).GetBtnPos(close);
    EXPECT_EQ(main, CRect(5, 5, 93, 27)) << c.width;
    EXPECT_EQ(self, CRect(101, 5, 193, 27)) << c.width;
    EXPECT_EQ(close.left, c.closeLeft) << c.width;
    EXPECT_EQ(close.Width(), c.closeWidth) << c.width;
  }
}

TEST_F(TaMenuBarTest, AWheelPassingTheBarScrollsTheTreeThroughTheSkinnedBar) {
  CTaTree& main = bar.GetMainTree();
  main.Expand(main.GetRootItem(), TVE_EXPAND);
  Platform::PumpUntilIdle();
  const int before = main.GetScrollPos(SB_VERT);
  // The wheel as the frame's pump meets it on its way to the tree: the bar passes it to the
  // skinned bar, which scrolls the tree a line (the tree's own wheel handling is not involved).
  CRect tree;
  main.GetWindowRect(&tree);
  MSG wheel{main.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
            MAKELPARAM(tree.CenterPoint().x, tree.CenterPoint().y), 0, {}};
  EXPECT_FALSE(bar.PreTranslateMessage(&wheel)) << "not consumed";
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.GetScrollPos(SB_VERT), before + 1) << "the skinned bar scrolled the tree a line";
}

TEST_F(TaMenuBarTest, DraggingStartsFromAnIndicatorNodeOnly) {
  CTaTree& tree = bar.GetMainTree();
  auto beginDrag = [&](HTREEITEM node) {
    NMTREEVIEW drag{};
    drag.hdr.hwndFrom = tree.m_hWnd;
    drag.hdr.idFrom = 0;
    drag.hdr.code = TVN_BEGINDRAG;
    drag.itemNew.hItem = node;
    return bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag));
  };
  tree.SelectItem(bar.GetMainNode(IT_KLINE));
  EXPECT_EQ(beginDrag(tree.GetRootItem()), 0);
  EXPECT_EQ(tree.GetSelectedItem(), bar.GetMainNode(IT_KLINE)) << "a group is not dragged";
  EXPECT_EQ(beginDrag(bar.GetMainNode(IT_FUTURES_SPREAD)), 0);
  EXPECT_EQ(tree.GetSelectedItem(), bar.GetMainNode(IT_FUTURES_SPREAD)) << "the dragged indicator becomes the selection";
}

TEST_F(TaMenuBarTest, CascadingMenuGreysTheIndicatorsInUse) {
  bar.RecoudIndicatorSelected(0, IT_KD);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 20050, "指標");
  bar.AppendIndicatorMenu(20050, &menu, 20050);
  EXPECT_TRUE(menu.GetMenuState(20153, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(20154, MF_BYCOMMAND) & MF_GRAYED);
}

}  // namespace
