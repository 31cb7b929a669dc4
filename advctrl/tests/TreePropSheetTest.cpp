#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTreePropSheet.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"
#include "platform/TestUi.h"

namespace {

enum : UINT { kTreePageBase = 9300, kTreePageValue = 1100 };

const DLGITEMTEMPLATEEX_TABLE kTreePageItems[] = {
    {WC_EDIT, "", kTreePageValue, 10, 10, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
};

// Page templates whose captions are the tree paths.
const char* const kTreePagePaths[] = {"格式::日期", "格式::時間", "顏色::狀態顏色", "顏色::狀態顏色::價格變色方式*", "一般"};
DLGTEMPLATE_TABLE g_treePageTemplates[5];

void RegisterTreePages() {
  for (int i = 0; i < 5; ++i) {
    g_treePageTemplates[i] = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 200, 100, kTreePagePaths[i], 9, "新細明體", 0, 0, 0,
                              kTreePageItems, 1};
    Platform::RegisterDialogTemplate(kTreePageBase + i, &g_treePageTemplates[i]);
  }
}

// A page that can refuse to be left.
class CTreeTestPage : public CPropertyPage {
 public:
  explicit CTreeTestPage(UINT id) : CPropertyPage(id) {}
  bool refuseToLeave = false;

 protected:
  BOOL OnKillActive() override { return refuseToLeave ? FALSE : CPropertyPage::OnKillActive(); }
};

class CTestTreeSheet : public CTreePropSheet {
 public:
  using CTreePropSheet::CTreePropSheet;
  using CTreePropSheet::SplitPageTreePath;
  void NextPage() { ActivateNextPage(); }
  void PreviousPage() { ActivatePreviousPage(); }
};

class TreePropSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTreePages();
    for (UINT i = 0; i < 5; ++i) pages.emplace_back(new CTreeTestPage(kTreePageBase + i));
  }
  void TearDown() override {
    if (::IsWindow(sheet.GetSafeHwnd())) sheet.DestroyWindow();
    for (auto* p : pages) delete p;
    Platform::PumpUntilIdle();
  }
  void Open(BOOL captions = TRUE, BOOL images = FALSE) {
    sheet.SetTreeViewMode(TRUE, captions, images);
    for (auto* p : pages) sheet.AddPage(p);
    ASSERT_TRUE(sheet.Create());
    Platform::PumpUntilIdle();
    tree = sheet.GetPageTreeControl();
    ASSERT_NE(tree, nullptr);
  }
  HTREEITEM Find(const char* text, HTREEITEM from = TVI_ROOT) {
    for (HTREEITEM item = from == TVI_ROOT ? tree->GetRootItem() : from; item; item = tree->GetNextSiblingItem(item)) {
      if (tree->GetItemText(item) == text) return item;
      if (HTREEITEM inner = Find(text, tree->GetChildItem(item))) return inner;
    }
    return nullptr;
  }
  std::string Outline(HTREEITEM from, int depth = 0) {
    std::string out;
    for (HTREEITEM item = from; item; item = tree->GetNextSiblingItem(item)) {
      out += std::string(static_cast<size_t>(depth), '.') + tree->GetItemText(item).GetString() + "=" +
             std::to_string(static_cast<int>(tree->GetItemData(item))) + "\n";
      out += Outline(tree->GetChildItem(item), depth + 1);
    }
    return out;
  }
  CTestTreeSheet sheet{"設定"};
  std::vector<CTreeTestPage*> pages;
  CTreeCtrl* tree = nullptr;
};

TEST(TreePropSheetPaths, SplitsAtUnescapedSeparators) {
  struct Case {
    const char* path;
    const char* item;
    const char* rest;
  } cases[] = {
      {"格式::日期", "格式", "日期"},
      {"格式", "格式", ""},
      {"::日期", "", "日期"},
      {"a\\::b", "a\\::b", ""},          // one backslash: escaped, no unescaping without a split
      {"a\\\\::b", "a\\", "b"},          // two: a separator; the item ends in one backslash
      {"a\\::b::c", "a::b", "c"},        // the escaped one is kept as "::" in the item
      {"a::b::c", "a", "b::c"},
  };
  for (const auto& c : cases) {
    CString rest(c.path);
    EXPECT_EQ(CTestTreeSheet::SplitPageTreePath(rest), c.item) << c.path;
    EXPECT_EQ(rest, c.rest) << c.path;
  }
}

TEST_F(TreePropSheetTest, PathsBuildOneNodePerLevelAndReuseThePageItems) {
  Open();
  EXPECT_EQ(Outline(tree->GetRootItem()),
            "格式=-1\n.日期=0\n.時間=1\n顏色=-1\n.狀態顏色=2\n..價格變色方式*=3\n一般=4\n");
  CTabCtrl* tab = sheet.GetTabControl();
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->IsWindowVisible());
  EXPECT_FALSE(tab->IsWindowEnabled());
  EXPECT_EQ(tree->GetDlgCtrlID(), static_cast<int>(CTreePropSheet::s_unPageTreeId));
  // The first page is current and its tree item selected.
  EXPECT_EQ(tree->GetSelectedItem(), Find("日期"));
}

TEST_F(TreePropSheetTest, SelectingItemsActivatesPagesAndANodeShowsTheEmptyMessage) {
  sheet.SetEmptyPageText("請選擇「%s」下的項目");
  Open();
  ASSERT_TRUE(tree->SelectItem(Find("時間")));
  EXPECT_EQ(sheet.GetActivePage(), pages[1]);
  EXPECT_TRUE(pages[1]->IsWindowVisible());
  EXPECT_EQ(sheet.GetPageFrame()->GetCaption(), "時間");

  ASSERT_TRUE(tree->SelectItem(Find("格式")));
  EXPECT_FALSE(pages[1]->IsWindowVisible());
  EXPECT_EQ(sheet.GetPageFrame()->GetMsgText(), "請選擇「格式」下的項目");
  EXPECT_EQ(sheet.GetPageFrame()->GetCaption(), "格式");

  // A page that refuses to be left keeps the selection where it was.
  ASSERT_TRUE(tree->SelectItem(Find("一般")));
  pages[4]->refuseToLeave = true;
  tree->SelectItem(Find("日期"));
  EXPECT_EQ(tree->GetSelectedItem(), Find("一般"));
  EXPECT_EQ(sheet.GetActivePage(), pages[4]);
  pages[4]->refuseToLeave = false;
}

// Pages made only when first shown go where the first one went, beside the tree, and the tree
// keeps taking clicks: a click on its items, one page after another, as a user switches them.
TEST_F(TreePropSheetTest, PagesMadeOnFirstDisplaySitBesideTheTreeWhichKeepsTakingClicks) {
  Open();
  ASSERT_NE(pages[0]->GetSafeHwnd(), nullptr);
  CRect first;
  pages[0]->GetWindowRect(&first);
  CRect treeRect;
  tree->GetWindowRect(&treeRect);
  EXPECT_GE(first.left, treeRect.right);
  for (const char* item : {"時間", "一般", "日期"}) {
    CRect itemRect;
    ASSERT_TRUE(tree->GetItemRect(Find(item), &itemRect, TRUE)) << item;
    POINT at = itemRect.CenterPoint();
    tree->ClientToScreen(&at);
    EXPECT_EQ(::WindowFromPoint(at), tree->GetSafeHwnd()) << "the tree under the cursor before " << item;
    ::ScreenToClient(tree->GetSafeHwnd(), &at);
    Platform::ClickClientPoint(tree->GetSafeHwnd(), at);
    ASSERT_EQ(tree->GetItemText(tree->GetSelectedItem()), item);
    CPropertyPage* shown = sheet.GetActivePage();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->IsWindowVisible()) << item;
    CRect rect;
    shown->GetWindowRect(&rect);
    EXPECT_EQ(rect, first) << item;
  }
}

TEST_F(TreePropSheetTest, NextAndPreviousWalkTheTreeAndWrap) {
  Open();
  std::vector<std::string> forward, backward;
  for (int i = 0; i < 8; ++i) {
    sheet.NextPage();
    forward.push_back(tree->GetItemText(tree->GetSelectedItem()).GetString());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"時間", "顏色", "狀態顏色", "價格變色方式*", "一般", "格式", "日期", "時間"}));
  ASSERT_TRUE(tree->SelectItem(Find("格式")));
  for (int i = 0; i < 4; ++i) {
    sheet.PreviousPage();
    backward.push_back(tree->GetItemText(tree->GetSelectedItem()).GetString());
  }
  EXPECT_EQ(backward, (std::vector<std::string>{"一般", "價格變色方式*", "狀態顏色", "顏色"}));
}

TEST_F(TreePropSheetTest, CtrlTabOnTheLastItemWrapsToTheFirst) {
  Open();
  ASSERT_TRUE(tree->SelectItem(Find("一般")));
  tree->SetFocus();
  Platform::SendKeyInput(VK_CONTROL, true);
  Platform::PumpUntilIdle();
  MSG msg{};
  msg.hwnd = tree->GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  EXPECT_TRUE(sheet.PreTranslateMessage(&msg));
  Platform::SendKeyInput(VK_CONTROL, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "格式") << "the last item wraps to the first top-level item";
  EXPECT_EQ(sheet.GetActivePage(), pages[4]) << "a node without a page leaves the page index alone";
  EXPECT_FALSE(pages[4]->IsWindowVisible());
}

TEST_F(TreePropSheetTest, WithoutPageCaptionsTheSheetIsShorterAndKeepsItsCentre) {
  CTestTreeSheet withCaptions("設定");
  std::vector<CTreeTestPage*> others;
  for (UINT i = 0; i < 5; ++i) others.push_back(new CTreeTestPage(kTreePageBase + i));
  withCaptions.SetTreeViewMode(TRUE, TRUE, FALSE);
  for (auto* p : others) withCaptions.AddPage(p);
  ASSERT_TRUE(withCaptions.Create());
  CRect tall;
  withCaptions.GetWindowRect(&tall);
  const int captionHeight = withCaptions.GetPageFrame()->GetCaptionHeight();
  withCaptions.DestroyWindow();
  for (auto* p : others) delete p;

  Open(FALSE);
  CRect shortRect;
  sheet.GetWindowRect(&shortRect);
  ASSERT_GT(captionHeight, 0);
  EXPECT_EQ(shortRect.Height(), tall.Height() - captionHeight);
  EXPECT_LE(std::abs((shortRect.top + shortRect.bottom) - (tall.top + tall.bottom)), 1);
  EXPECT_FALSE(sheet.GetPageFrame()->GetShowCaption());
}

// With tree images, inner nodes take the first default image and pages without a tab image the
// second; default images are taken only as a pair.
TEST_F(TreePropSheetTest, TreeImagesMarkNodesAndPagesWithTheDefaultImages) {
  CImageList three;
  ASSERT_TRUE(three.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
  CImageList two;
  ASSERT_TRUE(two.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
  CBitmap strip;
  ASSERT_TRUE(strip.CreateBitmap(16, 16, 1, 32, nullptr));
  for (int i = 0; i < 3; ++i) three.Add(&strip, RGB(255, 0, 255));
  for (int i = 0; i < 2; ++i) two.Add(&strip, RGB(255, 0, 255));
  EXPECT_FALSE(sheet.SetTreeDefaultImages(&three));
  ASSERT_TRUE(sheet.SetTreeDefaultImages(&two));
  Open(TRUE, TRUE);
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->GetImageList(TVSIL_NORMAL), nullptr);
  EXPECT_EQ(tree->GetImageList(TVSIL_NORMAL)->GetImageCount(), 2);
  struct Case {
    const char* item;
    int image;
  } cases[] = {{"格式", 0}, {"日期", 1}, {"顏色", 0}, {"狀態顏色", 1}, {"價格變色方式*", 1}, {"一般", 1}};
  for (const auto& c : cases) {
    HTREEITEM item = Find(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    int image = -2, selected = -2;
    tree->GetItemImage(item, image, selected);
    EXPECT_EQ(image, c.image) << c.item;
    EXPECT_EQ(selected, c.image) << c.item;
  }
}

TEST(PropPageFrameDefault, GradientColumnsRunFromLeftToRightColourInclusive) {
  CPropPageFrameDefault frame;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(20, 4, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 20, 4, RGB(255, 255, 255));
  frame.FillGradientRectH(&dc, CRect(0, 0, 10, 3), RGB(0, 0, 0), RGB(100, 200, 50));
  for (int x = 0; x <= 10; ++x)
    EXPECT_EQ(dc.GetPixel(x, 1), RGB(x * 10, x * 20, x * 5)) << x;
  EXPECT_EQ(dc.GetPixel(11, 1), RGB(255, 255, 255));
  // Nothing when the right edge lies left of the left one.
  frame.FillGradientRectH(&dc, CRect(15, 0, 12, 3), RGB(0, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(13, 1), RGB(255, 255, 255));
  dc.SelectObject(old);
}

}  // namespace
