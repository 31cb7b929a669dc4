// The main frame's tool bar, menu bar and shell pages in the test's own process (no display):
// buttons made from the registry's tool-bar list and rebuilt when it changes, the owner-drawn
// drop-downs of the page groups and the system commands, the main menu page opening a group by
// its number and the announcement page showing its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMainMenu.h"
#include "CKorvixMainPanel.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "KorvixAppTestSupport.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/GdiPlus.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "platform/Utf.h"

namespace {

class KorvixMenusTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    std::filesystem::create_directories(PathIn("App/Images"));
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("T1"));
    ASSERT_NO_FATAL_FAILURE(VeskTest::PrivateConfigFile("ToolBarMenu.ini", toolBarPath));
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    session.Start();
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
    // Without the user's file the list is the built-in one.
    ASSERT_TRUE(GetPanelRegistry()->LoadToolBarMenu());
    CKorvixMainFrame::Sink sink;
    sink.newFrame = [this] { ++newFrames; };
    frame = new CKorvixMainFrame(std::move(sink));
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1000, 700), true));
    hwnd = frame->GetSafeHwnd();
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    if (::IsWindow(hwnd)) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    GetPanelRegistry()->LoadDefaultToolBar();
    session.Stop();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskTest::TempDirTest::TearDown();
  }
  PanelId PanelOf(int quickCode) const { return PanelCommandTable::Instance().FindPanelByQuickCode(quickCode); }
  // A picture file the layer reads as an icon, whatever its name says.
  void WriteIcon(const std::string& path, Gdiplus::Color color) {
    Gdiplus::Bitmap picture(16, 16, PixelFormat32bppARGB);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, color);
    ASSERT_EQ(picture.Save(Platform::Utf8ToUtf16(path).c_str(), &Gdiplus::ImageFormatPNG), Gdiplus::Ok);
  }
  std::vector<UINT> ButtonCommands() {
    std::vector<UINT> ids;
    CKorvixToolBar& bar = frame->GetToolBar();
    for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
    return ids;
  }
  void ClickButton(int index) {
    CRect r;
    frame->GetToolBar().GetItemRect(index, &r);
    frame->GetToolBar().ClientToScreen(&r);
    Platform::SendMouseInput(WM_LBUTTONDOWN, r.CenterPoint());
    Platform::SendMouseInput(WM_LBUTTONUP, r.CenterPoint());
    Platform::PumpUntilIdle();
  }
  CString BarText(int position) { return frame->GetMenuBar().GetBarCaption(position); }
  COLORREF PaletteColor(uint32_t entry) const {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  }

  CDataLibSession session;
  bool pooled = false;
  std::string toolBarPath;
  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  int newFrames = 0;
};

TEST_F(KorvixMenusTest, ToolBarHasOneButtonPerListItemWhoseCommandOpensItsPage) {
  const std::vector<ToolBarItem>& items = GetPanelRegistry()->GetToolBarItems();
  ASSERT_FALSE(items.empty());
  std::vector<UINT> expected;
  for (const ToolBarItem& item : items) expected.push_back(static_cast<UINT>(item.quickCode));
  EXPECT_EQ(ButtonCommands(), expected);
  CKorvixToolBar& bar = frame->GetToolBar();
  // A button shows the page's own name, not its whole menu path.
  EXPECT_EQ(bar.GetButtonText(0), CKorvixToolBar::CaptionOf(items[0]));
  EXPECT_EQ(bar.GetButtonText(0).Find(','), -1);
  EXPECT_FALSE(bar.GetButtonText(0).IsEmpty());
  EXPECT_EQ(CKorvixToolBar::CaptionOf(ToolBarItem{"", "", 10999}), "10999");
  EXPECT_EQ(CKorvixToolBar::CaptionOf(ToolBarItem{"報價,上市類股,水泥工業(集)", "", 10101}), "水泥工業(集)");
  // The bar stands above the pane; the captions are drawn.
  CRect barRect;
  bar.GetWindowRect(&barRect);
  EXPECT_GT(barRect.Height(), 0);
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(bar.GetSafeHwnd()).FindText(bar.GetButtonText(1).GetString()), nullptr);

  ClickButton(1);
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(items[1].quickCode));
  CRect pane;
  frame->GetPaneView()->GetWindowRect(&pane);
  EXPECT_GE(pane.top, barRect.bottom);
}

// In a frame narrower than its buttons the bar wraps: the last button is inside the bar, opens
// its page when clicked, and the pane starts below the bar's rows.
TEST_F(KorvixMenusTest, InANarrowFrameTheToolBarWrapsAndItsLastButtonStillOpensItsPage) {
  CKorvixToolBar& bar = frame->GetToolBar();
  ASSERT_GT(bar.GetCount(), 2);
  CRect first;
  bar.GetItemRect(0, &first);
  const int narrow = first.Width() * 2 + 40;
  frame->SetWindowPos(nullptr, 0, 0, narrow, 600, SWP_NOMOVE | SWP_NOZORDER);
  frame->RecalcLayout();
  Platform::PumpUntilIdle();
  CRect client, barRect;
  bar.GetClientRect(&client);
  bar.GetWindowRect(&barRect);
  const int last = bar.GetCount() - 1;
  CRect item;
  bar.GetItemRect(last, &item);
  CRect inside;
  EXPECT_TRUE(inside.IntersectRect(&item, &client) && inside == item);
  EXPECT_GT(item.top, first.top);
  ClickButton(last);
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(GetPanelRegistry()->GetToolBarItems().back().quickCode));
  CRect pane;
  frame->GetPaneView()->GetWindowRect(&pane);
  EXPECT_GE(pane.top, barRect.bottom);
}

// Each button as wide as its own caption needs: at 1024x768 and at 1280x800 the built-in bar is
// one row whose captions are whole (each as wide as the longest, ten took two rows at 1024).
TEST_F(KorvixMenusTest, TheBuiltInToolBarIsOneRowWithItsCaptionsWhole) {
  CKorvixToolBar& bar = frame->GetToolBar();
  ASSERT_GE(bar.GetCount(), 10);
  for (const CSize size : {CSize(1024, 768), CSize(1280, 800)}) {
    frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    frame->RecalcLayout();
    Platform::PumpUntilIdle();
    CClientDC dc(&bar);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    CRect first;
    bar.GetItemRect(0, &first);
    for (int i = 0; i < bar.GetCount(); ++i) {
      CRect item;
      bar.GetItemRect(i, &item);
      EXPECT_EQ(item.top, first.top) << size.cx << ": " << bar.GetButtonText(i).GetString();
      EXPECT_GT(item.Width(), dc.GetTextExtent(bar.GetButtonText(i)).cx) << bar.GetButtonText(i).GetString();
    }
    dc.SelectObject(oldFont);
  }
}

TEST_F(KorvixMenusTest, ToolBarChangedRemovesEveryButtonAndMakesTheListsAnewWithTheirIcons) {
  const size_t before = frame->GetToolBar().GetCount();
  ASSERT_GT(before, 2u);
  VeskTest::WriteFile(toolBarPath, "10101\r\n\r\n10201\r\n");
  WriteIcon(PathIn("App/Images/10201.ico"), Gdiplus::Color(255, 0, 128, 0));
  ASSERT_TRUE(GetPanelRegistry()->LoadToolBarMenu());
  // The bar keeps its buttons until it is told.
  EXPECT_EQ(static_cast<size_t>(frame->GetToolBar().GetCount()), before);

  frame->SendMessage(WM_KORVIX_TOOLBAR_CHANGED, 0, 0);
  EXPECT_EQ(ButtonCommands(), (std::vector<UINT>{10101, 10201}));
  EXPECT_EQ(frame->GetToolBar().GetButtonImage(0), -1);  // no icon file
  EXPECT_GE(frame->GetToolBar().GetButtonImage(1), 0);

  // Told again with an empty list: no button is left.
  VeskTest::WriteFile(toolBarPath, "");
  ASSERT_TRUE(GetPanelRegistry()->LoadToolBarMenu());
  frame->SendMessage(WM_KORVIX_TOOLBAR_CHANGED, 0, 0);
  EXPECT_EQ(frame->GetToolBar().GetCount(), 0);
}

TEST_F(KorvixMenusTest, TheInstallationShipsAnIconForEveryDefaultToolBarPage) {
  std::filesystem::copy(VeskTest::SourceDir() + "/resources/Images", PathIn("App/Images"),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::vector<ToolBarItem> defaults;
  GetPanelRegistry()->GetDefaultToolBarItems(defaults);
  ASSERT_FALSE(defaults.empty());
  frame->SendMessage(WM_KORVIX_TOOLBAR_CHANGED, 0, 0);
  ASSERT_EQ(static_cast<size_t>(frame->GetToolBar().GetCount()), GetPanelRegistry()->GetToolBarItems().size());
  for (int i = 0; i < frame->GetToolBar().GetCount(); ++i)
    EXPECT_GE(frame->GetToolBar().GetButtonImage(i), 0) << frame->GetToolBar().GetItemID(i);
  // The order-report pages the switches may put in the list have theirs too.
  for (const int code : {11101, 11102, 11116, 11118}) {
    CString path;
    path.Format("%s\\%d.ico", VeskConfig::GetPublicImageDir(), code);
    HICON icon = static_cast<HICON>(::LoadImage(nullptr, path, IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    EXPECT_NE(icon, nullptr) << code;
    if (icon) ::DestroyIcon(icon);
  }
}

TEST_F(KorvixMenusTest, MenuBarHasTheSystemMenuAndOneDropDownPerPageGroupWithItsPages) {
  const auto& groups = GetPanelRegistry()->GetPageGroups();
  ASSERT_GE(groups.size(), 2u);
  ASSERT_NE(::GetMenu(hwnd), nullptr);
  EXPECT_EQ(BarText(0), "系統");
  // The named groups in file order; a group none of whose pages opens under the current switches
  // (the order reports without an order-report service) has no drop-down.
  std::vector<size_t> shown;
  std::set<int> sections;
  for (size_t g = 0; g < groups.size(); ++g) {
    const int section = groups[g].firstQuickCode / 100;
    if (!sections.insert(section).second) continue;
    bool opens = false;
    for (size_t i = 0; i < GetPanelRegistry()->GetPageCount(); ++i) {
      const PanelPage* page = GetPanelRegistry()->GetPage(i);
      opens = opens || (page->quickCode / 100 == section && PanelOf(page->quickCode) != static_cast<PanelId>(-1));
    }
    if (opens) shown.push_back(g);
  }
  ASSERT_LT(shown.size(), sections.size());
  ASSERT_EQ(::GetMenuItemCount(::GetMenu(hwnd)), static_cast<int>(shown.size()) + 1);
  for (size_t s = 0; s < shown.size(); ++s) {
    const PanelPageGroup& group = groups[shown[s]];
    EXPECT_EQ(BarText(static_cast<int>(s) + 1), CKorvixMenuBar::GroupCaption(group.name, group.firstQuickCode / 100 - 100));
  }

  // The first group's pages: its sub-menus by the middle fields of the page texts, in file order.
  HMENU quotes = ::GetSubMenu(::GetMenu(hwnd), 1);
  ASSERT_NE(quotes, nullptr);
  HMENU listed = ::GetSubMenu(quotes, 0);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(::GetMenuItemID(listed, 0), 10101u);
  EXPECT_EQ(::GetMenuItemID(listed, 1), 10102u);
  EXPECT_TRUE(::GetMenuState(listed, 0, MF_BYPOSITION) & MF_OWNERDRAW);
  // A long list goes on in a new column every twenty pages.
  ASSERT_GT(::GetMenuItemCount(listed), 21);
  for (int i = 0; i < ::GetMenuItemCount(listed); ++i)
    EXPECT_EQ((::GetMenuState(listed, static_cast<UINT>(i), MF_BYPOSITION) & MF_MENUBARBREAK) != 0, i > 0 && i % 20 == 0) << i;
  // Every page item of every group is one of that group's codes.
  for (size_t s = 0; s < shown.size(); ++s) {
    const PanelPageGroup& group = groups[shown[s]];
    const UINT section = static_cast<UINT>(group.firstQuickCode / 100);
    std::vector<HMENU> pending{::GetSubMenu(::GetMenu(hwnd), static_cast<int>(s) + 1)};
    int pages = 0;
    while (!pending.empty()) {
      HMENU menu = pending.back();
      pending.pop_back();
      for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
          pending.push_back(sub);
          continue;
        }
        EXPECT_EQ(::GetMenuItemID(menu, i) / 100, section) << group.name.GetString();
        EXPECT_NE(PanelOf(static_cast<int>(::GetMenuItemID(menu, i))), static_cast<PanelId>(-1));
        ++pages;
      }
    }
    EXPECT_GT(pages, 0) << group.name.GetString();
  }
}

TEST_F(KorvixMenusTest, APageChosenInTheOwnerDrawnMenuOpensAndTheItemsAreDrawnInTheProgramsColours) {
  ASSERT_TRUE(pooled);
  std::vector<CString> groupTexts, pageTexts;
  std::vector<Platform::RecordedText> drawn;
  std::vector<Platform::RecordedRect> fills;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    groupTexts = tracking.ItemTexts(tracking.Menu());
    HMENU listed = tracking.OpenSubMenu(tracking.Menu(), 0);
    tracking.Select(listed, 1);
    pageTexts = tracking.ItemTexts(listed);
    drawn = Platform::GetRecording(tracking.Window(listed)).texts;
    fills = Platform::GetRecording(tracking.Window(listed)).rects;
    return ::GetMenuItemID(listed, 1);
  });
  EXPECT_EQ(Platform::TrackMenuBarItem(hwnd, 1), 10102u);
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(10102));

  ASSERT_FALSE(groupTexts.empty());
  EXPECT_NE(groupTexts[0].Find("上市類股"), -1);
  ASSERT_GE(pageTexts.size(), 2u);
  EXPECT_NE(pageTexts[0].Find("水泥工業(集)"), -1);
  EXPECT_NE(pageTexts[0].Find("10101"), -1);
  // The captions in the panels' text colour, the selected one on the selection bar, the codes in
  // the key colour.
  const Platform::RecordedText* plain = nullptr;
  const Platform::RecordedText* selected = nullptr;
  const Platform::RecordedText* code = nullptr;
  for (const auto& text : drawn) {
    if (!plain && text.text == "水泥工業(集)") plain = &text;
    if (!selected && text.text == "食品工業(集)") selected = &text;
    if (!code && text.text == "10101") code = &text;
  }
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(selected, nullptr);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(plain->color, PaletteColor(298));
  EXPECT_EQ(code->color, PaletteColor(180));
  EXPECT_GT(code->position.x, plain->position.x);
  EXPECT_EQ(selected->color, PaletteColor(298));
  auto barUnder = [&](const Platform::RecordedText& text) {
    COLORREF color = CLR_NONE;
    for (const auto& fill : fills)
      if (fill.rect.top <= text.bounds.top && fill.rect.bottom >= text.bounds.bottom && fill.rect.left <= text.position.x &&
          fill.rect.right > text.position.x)
        color = fill.color;  // the last fill under the text is the one seen
    return color;
  };
  EXPECT_EQ(barUnder(*selected), PaletteColor(330));
  EXPECT_EQ(barUnder(*plain), PaletteColor(177));

  // The bar itself: its captions in the same colours on the panels' background, left to right.
  frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const Platform::Recording bar = Platform::GetRecording(hwnd);
  const Platform::RecordedText* system = bar.FindText("系統");
  const Platform::RecordedText* quotes = bar.FindText(BarText(1).GetString());
  ASSERT_NE(system, nullptr);
  ASSERT_NE(quotes, nullptr);
  EXPECT_LT(system->position.x, quotes->position.x);
  EXPECT_EQ(system->color, PaletteColor(298));
  bool onBackground = false;
  for (const auto& fill : bar.rects)
    if (fill.rect.left <= quotes->position.x && fill.rect.right > quotes->position.x &&
        fill.rect.top <= quotes->bounds.top && fill.rect.bottom >= quotes->bounds.bottom)
      onBackground = fill.color == PaletteColor(177);
  EXPECT_TRUE(onBackground);
}

TEST_F(KorvixMenusTest, BeforeThePaletteIsLoadedTheMenusTakeTheSystemsMenuColour) {
  ASSERT_TRUE(pooled);
  EXPECT_EQ(CKorvixFrameMenu::BackColor(), PaletteColor(177));
  CVeskUIObjectSingletonPool::Instance().Finalize();
  pooled = false;
  EXPECT_EQ(CKorvixFrameMenu::BackColor(), ::GetSysColor(COLOR_MENU));
}

TEST_F(KorvixMenusTest, SystemMenuCommandsGoHomeBackAndToANewFrame) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  frame->SendMessage(WM_COMMAND, ID_KORVIX_HOME_PANEL, 0);
  EXPECT_EQ(frame->GetPanePanel(), 0x909u);
  EXPECT_NE(dynamic_cast<CKorvixMainPanel*>(frame->GetPaneView()), nullptr);
  frame->SendMessage(WM_COMMAND, ID_KORVIX_GO_BACK_PANEL, 0);
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(10101));
  frame->SendMessage(WM_COMMAND, ID_KORVIX_NEW_FRAME, 0);
  EXPECT_EQ(newFrames, 1);

  // Exit stays usable in the menu; a page command too.
  std::vector<UINT> states;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    for (int i = 0; i < ::GetMenuItemCount(tracking.Menu()); ++i)
      states.push_back(::GetMenuState(tracking.Menu(), static_cast<UINT>(i), MF_BYPOSITION));
    return ID_KORVIX_APP_EXIT;
  });
  EXPECT_EQ(Platform::TrackMenuBarItem(hwnd, 0), static_cast<UINT>(ID_KORVIX_APP_EXIT));
  // Home, back, new frame, clear, system information, DDE, forgetting the saved login, the eleven
  // settings commands, exit and three separators.
  ASSERT_EQ(states.size(), 22u);
  const CKorvixFrameMenu* system = frame->GetMenuBar().GetDropDown(0);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetItemCaption(0), "回主畫面");
  EXPECT_EQ(system->GetItemCaption(1), "回上一畫面\tEsc");
  EXPECT_EQ(system->GetItemCaption(3), "開新視窗\tCtrl+N");
  EXPECT_EQ(system->GetItemCaption(7), "清除記憶帳號");
  EXPECT_EQ(system->GetItemCaption(21), "結束");
  EXPECT_FALSE(states[0] & MF_GRAYED);
  EXPECT_FALSE(states[21] & MF_GRAYED);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(KorvixMenusTest, TheWindowMenusCloseItemNamesNoKeyThatDoesSomethingElse) {
  char text[64] = {};
  ASSERT_GT(::GetMenuString(::GetSystemMenu(hwnd, FALSE), SC_CLOSE, text, sizeof(text), MF_BYCOMMAND), 0);
  const std::string label = text;
  EXPECT_EQ(label.rfind("關閉", 0), 0u) << label;
  const size_t tab = label.find('\t');
  if (tab == std::string::npos) return;
  // A key named beside the item must close the frame when pressed there.
  std::vector<UINT> modifiers;
  UINT key = 0;
  std::string rest = label.substr(tab + 1);
  for (size_t plus; (plus = rest.find('+')) != std::string::npos; rest.erase(0, plus + 1)) {
    const std::string name = rest.substr(0, plus);
    modifiers.push_back(name == "Alt" ? VK_MENU : name == "Ctrl" ? VK_CONTROL : VK_SHIFT);
  }
  if (rest.size() >= 2 && rest[0] == 'F') key = static_cast<UINT>(VK_F1 + std::stoi(rest.substr(1)) - 1);
  ASSERT_NE(key, 0u) << label;
  const bool taken = modifiers.size() == 1   ? KorvixTest::PressThroughFrame(*frame, key, {modifiers[0]})
                     : modifiers.size() == 2 ? KorvixTest::PressThroughFrame(*frame, key, {modifiers[0], modifiers[1]})
                                             : KorvixTest::PressThroughFrame(*frame, key);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd)) << "\"" << label << "\" names a key that leaves the frame open (taken: " << taken
                                 << ", page " << (::IsWindow(hwnd) ? frame->GetPanePanel() : 0u) << ")";
}

TEST_F(KorvixMenusTest, MenusAreBuiltAgainWhenThePanelTableChanges) {
  HMENU before = ::GetMenu(hwnd);
  const int groups = ::GetMenuItemCount(before);
  frame->SendMessage(WM_VESK_PANEL_TABLE_CHANGED, 0, 0);
  HMENU after = ::GetMenu(hwnd);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_FALSE(::IsMenu(before));
  EXPECT_EQ(::GetMenuItemCount(after), groups);
  EXPECT_EQ(::GetMenuItemID(::GetSubMenu(::GetSubMenu(after, 1), 0), 0), 10101u);
}

TEST_F(KorvixMenusTest, MainMenuPageListsTheGroupsAndOpensTheFirstPageOfATypedNumber) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvixMainMenu::kPanelId, nullptr), 1);
  auto* page = dynamic_cast<CKorvixMainMenu*>(frame->GetPaneView());
  ASSERT_NE(page, nullptr);
  const auto& groups = GetPanelRegistry()->GetPageGroups();
  ASSERT_GE(groups.size(), 2u);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(page->GetSafeHwnd());
  const Platform::RecordedText* product = drawn.FindText("CALVENOR II");
  ASSERT_NE(product, nullptr);
  CRect client;
  page->GetClientRect(&client);
  const int middle = (product->bounds.left + product->bounds.right) / 2;
  EXPECT_NEAR(middle, client.Width() / 2, 2);
  const Platform::Recording list = Platform::GetRecording(page->GetGroupList().GetSafeHwnd());
  EXPECT_NE(list.FindText(CKorvixMainMenu::GroupLine(1, groups[0].name).GetString()), nullptr);
  EXPECT_NE(list.FindText(CKorvixMainMenu::GroupLine(2, groups[1].name).GetString()), nullptr);
  EXPECT_EQ(CKorvixMainMenu::GroupLine(2, "排行"), "2. 排行");

  // A number beyond the groups opens nothing of the page's own.
  EXPECT_FALSE(page->OpenGroup(static_cast<int>(groups.size()) + 1));
  EXPECT_FALSE(page->OpenGroup(0));
  EXPECT_EQ(frame->GetPanePanel(), CKorvixMainMenu::kPanelId);

  // The user types "2" and Enter in the page.
  for (const char c : {'2', '\r'}) {
    MSG key{page->GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}};
    page->PreTranslateMessage(&key);
  }
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(groups[1].firstQuickCode));
}

TEST_F(KorvixMenusTest, AClickedGroupLineOpensItsFirstPage) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvixMainMenu::kPanelId, nullptr), 1);
  auto* page = dynamic_cast<CKorvixMainMenu*>(frame->GetPaneView());
  ASSERT_NE(page, nullptr);
  CVeskMenuListCtrl& list = page->GetGroupList();
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  list.ClientToScreen(&row);
  Platform::SendMouseInput(WM_MOUSEMOVE, row.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONDOWN, row.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONUP, row.CenterPoint());
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(GetPanelRegistry()->GetPageGroups()[0].firstQuickCode));
}

TEST_F(KorvixMenusTest, AnnouncementPageShowsItsPictureWhenTheFileIsThere) {
  frame->SendMessage(WM_COMMAND, ID_KORVIX_HOME_PANEL, 0);
  auto* bare = dynamic_cast<CKorvixMainPanel*>(frame->GetPaneView());
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->HasPicture());

  CImage picture;
  ASSERT_TRUE(picture.Create(40, 20, 24));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, RGB(0, 0, 200));
  ASSERT_EQ(picture.Save(PathIn("App/Images/ESC.bmp").c_str()), S_OK);
  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  frame->SendMessage(WM_COMMAND, ID_KORVIX_HOME_PANEL, 0);
  auto* shown = dynamic_cast<CKorvixMainPanel*>(frame->GetPaneView());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->HasPicture());
  CRect client;
  shown->GetClientRect(&client);
  // What the page draws, drawn onto a surface of the page's size.
  auto surface = Platform::CreateWindowSurface(client.Width(), client.Height());
  HDC dc = Platform::CreateSurfaceDC(surface, nullptr, POINT{0, 0}, RECT{0, 0, client.Width(), client.Height()});
  shown->OnPrint(CDC::FromHandle(dc), nullptr);
  // The picture in the middle of the page, the background around it.
  EXPECT_EQ(::GetPixel(dc, client.Width() / 2, client.Height() / 2), RGB(0, 0, 200));
  EXPECT_EQ(::GetPixel(dc, client.Width() / 2 - 25, client.Height() / 2), PaletteColor(177));
  EXPECT_EQ(::GetPixel(dc, 2, 2), PaletteColor(177));
  Platform::DeleteTemporaryGdiWrappers();
  Platform::DeleteSurfaceDC(dc);
}

}  // namespace
