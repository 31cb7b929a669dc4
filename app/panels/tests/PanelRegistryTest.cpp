#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "PanelCatalogue.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

// A panel class that lands after the catalogue: the row of 9_1_1 names it.
class CKorvix_9_1_1_Panel : public CView {
  DECLARE_DYNCREATE(CKorvix_9_1_1_Panel)
 public:
  void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CKorvix_9_1_1_Panel, CView)

namespace {

TEST(PanelIdTest, PacksAndUnpacksMenuPositions) {
  struct Case {
    unsigned x, y, z;
    PanelId id;
  };
  const Case cases[] = {{1, 1, 1, 0x10101},  {1, 1, 2, 0x20101},   {1, 1, 99, 0x630101}, {3, 1, 0, 0x103},
                        {10, 0, 1, 0x1000A}, {12, 1, 2, 0x2010C},  {11, 9, 6, 0x6090B},  {9, 9, 0, 0x909},
                        {255, 255, 65535, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(MakePanelId(c.x, c.y, c.z), c.id) << c.x << "_" << c.y << "_" << c.z;
    EXPECT_EQ(PanelIdX(c.id), c.x);
    EXPECT_EQ(PanelIdY(c.id), c.y);
    EXPECT_EQ(PanelIdZ(c.id), c.z);
  }
}

TEST(PanelRegistryTest, FirstRegistrationOfAnIdStays) {
  PanelRegistry registry;
  EXPECT_TRUE(registry.Register(0x10101, "001", "a", nullptr));
  EXPECT_FALSE(registry.Register(0x10101, "other", "b", nullptr));
  ASSERT_NE(registry.FindPanel(0x10101), nullptr);
  EXPECT_EQ(registry.FindPanel(0x10101)->code, "001");
  EXPECT_EQ(registry.FindPanel(0x20101), nullptr);
  EXPECT_EQ(registry.GetViewClass(0x20101), nullptr);
}

TEST(PanelRegistryTest, OrderLoginPanelsAreTheSixOrderRecordPages) {
  PanelRegistry registry;
  const std::vector<PanelId> expected = {0x1090B, 0x2090B, 0x3090B, 0x4090B, 0x5090B, 0x6090B};
  EXPECT_EQ(registry.GetOrderLoginPanels(), expected);
  EXPECT_TRUE(registry.IsOrderLoginPanel(0x3090B));
  EXPECT_FALSE(registry.IsOrderLoginPanel(0x1010B));
}

TEST(PanelRegistryTest, SplitsPageTexts) {
  struct Case {
    const char* text;
    bool ok;
    const char* menu;
    const char* submenu;
    const char* item;
  };
  const Case cases[] = {
      {"A,B", true, "A", "", "B"},          {"A,B,C", true, "A", "B", "C"},     {"A,B,C,D", true, "A", "B_C", "D"},
      {"A,,B", true, "A", "", "B"},         {"A,B,,C", true, "A", "B", "C"},    {",B", true, "", "", "B"},
      {"A", false, "m", "s", "i"},          {"", false, "m", "s", "i"},         {"A,B,C,D,E", true, "A", "s", "i"},
      {"A,B,", true, "A", "", "B"},
  };
  for (const Case& c : cases) {
    CString menu = "m", submenu = "s", item = "i";
    EXPECT_EQ(SplitPageText(c.text, menu, submenu, item), c.ok) << c.text;
    EXPECT_EQ(menu, c.menu) << c.text;
    EXPECT_EQ(submenu, c.submenu) << c.text;
    EXPECT_EQ(item, c.item) << c.text;
  }
}

TEST(PanelRegistryTest, CodeListHoldsThePagesOfOneSubmenuInFileOrder) {
  PanelRegistry registry;
  registry.AddPage(10302, "M,S,P2");
  registry.AddPage(10301, "M,S,P1");
  registry.AddPage(10303, "M,T,P3");
  registry.AddPage(10304, "nocomma");
  registry.BuildPageIndex();
  std::deque<PanelPageItem> list;
  ASSERT_TRUE(registry.GetCodeList(10301, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].quickCode, 10302);
  EXPECT_EQ(list[0].item, "P2");
  EXPECT_EQ(list[1].quickCode, 10301);
  ASSERT_TRUE(registry.GetCodeList(10303, list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].item, "P3");
  EXPECT_FALSE(registry.GetCodeList(10304, list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(registry.GetCodeList(10999, list));
  EXPECT_EQ(registry.GetPageText(10303), "M,T,P3");
  EXPECT_EQ(registry.GetPageText(10999), "");
  ASSERT_NE(registry.GetPage(0), nullptr);
  EXPECT_EQ(registry.GetPage(0)->quickCode, 10302);
  EXPECT_EQ(registry.GetPage(4), nullptr);
}

TEST(PanelRegistryTest, PageGroupWithoutFirstCodeIsRefused) {
  PanelRegistry registry;
  EXPECT_FALSE(registry.AddPageGroup(-1, "x"));
  EXPECT_TRUE(registry.GetPageGroups().empty());
  EXPECT_TRUE(registry.AddPageGroup(10101, "報價"));
  ASSERT_EQ(registry.GetPageGroups().size(), 1u);
  EXPECT_EQ(registry.GetPageGroups()[0].firstQuickCode, 10101);
}

TEST(PanelCatalogueTest, HoldsEveryPanelOnceWithDistinctCodes) {
  PanelRegistry& registry = PanelRegistry::Instance();
  // The catalogue is a fixed list of 373 panels, one per view class: a row more or less is a change
  // of the catalogue itself.
  EXPECT_EQ(registry.GetPanelCount(), 373u);
  std::set<std::string> codes;
  std::set<unsigned> groups;
  for (const auto& [id, row] : registry.GetPanels()) {
    EXPECT_EQ(row->id, id);
    EXPECT_TRUE(codes.insert(row->code.str()).second) << row->code.GetString();
    EXPECT_FALSE(row->title.IsEmpty());
    EXPECT_FALSE(row->className.IsEmpty());
    EXPECT_LE(PanelIdX(id), 12u) << row->code.GetString() << ": a menu group beyond F12";
    groups.insert(PanelIdX(id));
  }
  for (unsigned group = 1; group <= 12; ++group) EXPECT_TRUE(groups.count(group)) << "no panel in group " << group;
}

TEST(PanelCatalogueTest, RowsFollowTheNamingRulesAndTheirExceptions) {
  PanelRegistry& registry = PanelRegistry::Instance();
  struct Case {
    PanelId id;
    const char* code;
    const char* title;
    const char* className;
  };
  const Case cases[] = {
      {0x0, "DummyView", "DummyView", "CDummyView"},
      {0x909, "Main Panel", "公告頁", "CKorvixMainPanel"},
      {0x10101, "001", "報價畫面-水泥工業(集)", "CKorvix_1_1_1_Panel"},
      {0x10201, "102", "報價畫面-食品工業(店)", "CKorvix_1_2_1_Panel"},
      {0x230201, "190", "報價畫面-戰略新板(店)", "CKorvix_1_2_35_Panel"},
      {0x630101, "1_1_99", "報價畫面-盤中零股-(集)", "CKorvix_1_1_99_Panel"},
      {0x103, "3_1_Ex", "自選股報價", "CKorvix_3_1_Ex_Panel"},
      {0x106, "6_1_0", "自選期貨報價", "CKorvix_6_1_0_Panel"},
      {0x30104, "F4_1_3", "集中店頭合併走勢圖", "CKorvix_4_1_3_Panel"},
      {0x1010C, "NewsDetail", "新聞標題內容", "CKorvix_NewsDetail_Panel"},
      {0x50901, "1_9_5", "盤後定價交易", "Korvix_1_9_5_Panel"},
      {0x120102, "2_1_18", "賣壓沉重排行榜", "Korvix_2_1_18_Panel"},
      {0x110102, "2_1_17", "買氣強大排行榜", "CKorvix_2_1_17_Panel"},
      {0xC010B, "11_1_12", "期貨選擇權委託成交", "CKORVIX_11_1_12_Panel"},
      {0x10407, "7_4_1", "技術分析", "CKorvix_7_TA_1_Panel"},
      {0x10301, "1_3_1", "興櫃報價畫面", "CKorvix_1_3_1_Panel"},
  };
  for (const Case& c : cases) {
    const PanelRegistration* row = registry.FindPanel(c.id);
    ASSERT_NE(row, nullptr) << std::hex << c.id;
    EXPECT_EQ(row->code, c.code);
    EXPECT_EQ(row->title, c.title);
    EXPECT_EQ(row->className, c.className);
  }
  EXPECT_EQ(registry.FindPanel(MakePanelId(9, 1, 13)), nullptr);
  // No sector page carries its menu position as its code.
  for (unsigned y : {1u, 2u})
    for (unsigned z = 1; z <= 35; ++z) {
      const PanelRegistration* row = registry.FindPanel(MakePanelId(1, y, z));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->code.GetLength(), 3) << row->code.GetString();
    }
}

TEST(PanelCatalogueTest, RowWithoutItsClassOpensThePlaceholderUntilTheClassIsLoaded) {
  PanelRegistry& registry = PanelRegistry::Instance();
  const PanelId pending = MakePanelId(2, 1, 1);
  EXPECT_FALSE(registry.HasOwnViewClass(pending));
  CRuntimeClass* placeholderClass = registry.GetViewClass(pending);
  ASSERT_EQ(placeholderClass, RUNTIME_CLASS(CKorvixPanelPlaceholderView));
  std::unique_ptr<CObject> view(placeholderClass->CreateObject());
  auto* placeholder = dynamic_cast<CKorvixPanelPlaceholderView*>(view.get());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->GetPanelId(), pending);
  EXPECT_EQ(placeholder->GetPanelCode(), "2_1_1");
  EXPECT_EQ(placeholder->GetPanelTitle(), "成交量排行榜");

  // The row of 9_1_1 names a class this program has: it opens that class, not the placeholder.
  const PanelId landed = MakePanelId(9, 1, 1);
  EXPECT_TRUE(registry.HasOwnViewClass(landed));
  EXPECT_EQ(registry.GetViewClass(landed), RUNTIME_CLASS(CKorvix_9_1_1_Panel));
}

TEST(PanelCatalogueTest, PlaceholderViewShowsThePanelsCodeAndTitle) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
  CRuntimeClass* viewClass = PanelRegistry::Instance().GetViewClass(MakePanelId(1, 2, 35));
  ASSERT_EQ(viewClass, RUNTIME_CLASS(CKorvixPanelPlaceholderView));
  auto* view = static_cast<CView*>(viewClass->CreateObject());  // deletes itself with its window
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &parent, 1));
  view->Invalidate();
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(view->GetSafeHwnd());
  EXPECT_EQ(drawn.TextsContaining("190").size(), 1u);
  EXPECT_EQ(drawn.TextsContaining("報價畫面-戰略新板(店)").size(), 1u);
  parent.DestroyWindow();
}

TEST(PanelCatalogueTest, ClassRegisteringItselfForItsRowReplacesThePlaceholder) {
  PanelRegistry registry;
  ASSERT_TRUE(registry.RegisterByClassName(0x20101, "2_1_1", "成交量排行榜", "CKorvix_NotLoaded_Panel"));
  EXPECT_EQ(registry.GetViewClass(0x20101), RUNTIME_CLASS(CKorvixPanelPlaceholderView));
  // A class of another name cannot take the row.
  EXPECT_FALSE(registry.Register(0x20101, "2_1_1", "x", RUNTIME_CLASS(CKorvix_9_1_1_Panel)));
  registry.RegisterByClassName(0x10109, "9_1_1", "t", "CKorvix_9_1_1_Panel");
  EXPECT_TRUE(registry.Register(0x10109, "9_1_1", "t", RUNTIME_CLASS(CKorvix_9_1_1_Panel)));
  EXPECT_EQ(registry.GetViewClass(0x10109), RUNTIME_CLASS(CKorvix_9_1_1_Panel));
  EXPECT_FALSE(registry.Register(0x10109, "9_1_1", "t", RUNTIME_CLASS(CKorvix_9_1_1_Panel)));
}

// The tool bar reads the user's private "ToolBarMenu.ini".
class ToolBarMenuTest : public VeskTest::ConfigFolderTest {
 protected:
  void SetUp() override {
    ConfigFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseConfigFolder("T1"));
    ASSERT_NO_FATAL_FAILURE(PrivateFile("ToolBarMenu.ini", file));
    registry.AddPage(10301, "選股,自選股報價");
    registry.AddPage(10229, "排行,急漲排行榜");
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const ToolBarItem& item : registry.GetToolBarItems()) codes.push_back(item.quickCode);
    return codes;
  }
  std::string file;
  PanelRegistry registry;
};

TEST_F(ToolBarMenuTest, MissingFileGivesTheDefaultList) {
  ASSERT_TRUE(registry.LoadToolBarMenu());
  ASSERT_FALSE(registry.GetToolBarItems().empty());
  const ToolBarItem& first = registry.GetToolBarItems().front();
  EXPECT_EQ(first.quickCode, 10301);
  EXPECT_EQ(first.text, "選股,自選股報價");
  EXPECT_EQ(first.iconPath, CString(VeskConfig::GetPublicImageDir()) + "\\10301.ico");
  EXPECT_EQ(registry.GetToolBarItems().back().quickCode, 11213);
  std::vector<ToolBarItem> defaults;
  registry.GetDefaultToolBarItems(defaults);
  ASSERT_EQ(defaults.size(), registry.GetToolBarItems().size());
  EXPECT_TRUE(defaults[0].iconPath.IsEmpty());
}

TEST_F(ToolBarMenuTest, FileLinesOfFiveCharactersGiveTheItemsInOrder) {
  VeskTest::WriteFile(file, "10301\r\n\r\n  10229\t\r\n1023\r\n102290\r\n10888\r\n");
  ASSERT_TRUE(registry.LoadToolBarMenu());
  // 10888 is a page of F8's range with no text; it still makes an item.
  EXPECT_EQ(Codes(), (std::vector<int>{10301, 10229, 10888}));
  EXPECT_EQ(registry.GetToolBarItems()[2].text, "");
  EXPECT_EQ(registry.GetToolBarItems()[2].iconPath, CString(VeskConfig::GetPublicImageDir()) + "\\10888.ico");
}

TEST_F(ToolBarMenuTest, FiveCharacterLinesWithoutALeadingNumberAreNoItems) {
  // Such a line reads as code 0, which names no page; the lines around it still count.
  VeskTest::WriteFile(file, "abcde\r\n10301\r\n-----\r\n00000\r\n 10229 \r\nx1022\r\n");
  ASSERT_TRUE(registry.LoadToolBarMenu());
  EXPECT_EQ(Codes(), (std::vector<int>{10301, 10229}));
}

TEST_F(ToolBarMenuTest, EmptyFileGivesAnEmptyToolBar) {
  VeskTest::WriteFile(file, "");
  ASSERT_TRUE(registry.LoadToolBarMenu());
  EXPECT_TRUE(registry.GetToolBarItems().empty());
}

}  // namespace
