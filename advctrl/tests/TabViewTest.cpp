#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CVeskModuleDefaultSetting.h"
#include "CVeskModuleMgr.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskSerializableMap.h"
#include "CVeskTabView.h"
#include "ConfigPaths.h"
#include "TestSupport.h"
#include "VeskViewMessages.h"
#include "ViewProbes.h"
#include "platform/FileSystem.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

// Outside the anonymous namespace: its runtime class is looked up by name.
class ProbeTabView : public CVeskTabView {
  DECLARE_DYNCREATE(ProbeTabView)

 public:
  void OnDraw(CDC*) override {}
  void SettingLoaded(unsigned selected) override { loadedSelections.push_back(selected); }
  std::vector<unsigned> loadedSelections;
};
IMPLEMENT_DYNCREATE(ProbeTabView, CVeskTabView)

namespace {

// A frame that answers the data-update hint query with a value of its own.
class HintFrame : public CFrameWnd {
 protected:
  LRESULT OnQueryHint(WPARAM, LPARAM) { return 23; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HintFrame, CFrameWnd)
  ON_MESSAGE(WM_VESK_QUERY_DATA_UPDATE_HINT_STATE, OnQueryHint)
END_MESSAGE_MAP()

// Right-clicks the strip and answers its view menu with `choose` (0: dismiss); returns the menu's
// items as (id, state) in menu order.
std::vector<std::pair<UINT, UINT>> OpenViewMenu(CVeskTabViewCtrlBar& strip, UINT choose) {
  std::vector<std::pair<UINT, UINT>> items;
  Platform::MenuChooser previous = Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    HMENU menu = tracking.Menu();
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      const UINT id = ::GetMenuItemID(menu, i);
      items.emplace_back(id, ::GetMenuState(menu, id, MF_BYCOMMAND));
    }
    return choose;
  });
  CRect r;
  strip.GetItemRect(0, &r);
  CPoint p = r.CenterPoint();
  strip.ClientToScreen(&p);
  Platform::SendMouseInput(WM_RBUTTONDOWN, p);
  Platform::SendMouseInput(WM_RBUTTONUP, p);
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(previous);
  return items;
}

class TabViewFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ViewProbe::Log().clear();
    VeskTest::WriteFile(PathIn("App/etc/.keep"), "");
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(host.Make(400, 300));
    view = MakeView();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    host.DestroyWindow();
    CVeskObjectSingletonPool::Instance().Finalize();
    VeskTest::TempDirTest::TearDown();
  }
  ProbeTabView* MakeView() {
    auto* made = new ProbeTabView;
    if (!made->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1)) return nullptr;
    made->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    return made;
  }
  void AppendThree(ProbeTabView* target) {
    ASSERT_TRUE(target->AppendView(RUNTIME_CLASS(ProbeViewA), "A"));
    ASSERT_TRUE(target->AppendView(RUNTIME_CLASS(ProbeViewB), "B"));
    ASSERT_TRUE(target->AppendView(RUNTIME_CLASS(ProbeViewC), "C"));
  }
  std::vector<long> TabKeys(ProbeTabView* target) {
    std::vector<long> keys;
    for (int i = 0; i < target->GetTabBar().GetItemCount(); ++i) keys.push_back(target->GetTabBar().GetItemKey(i));
    return keys;
  }
  ViewProbe* ViewOf(ProbeTabView* target, int key) {
    return static_cast<ViewProbe*>(target->GetTabBar().GetViewFormViewControl(key));
  }
  // Plug-ins of the module folder whose runtime class is one of the probe views.
  bool BuildViewPlugin(int id, const char* name, CRuntimeClass* viewClass) {
    const std::string folder = VeskConfig::GetPublicModuleDir();
    Platform::CreateFolderTree(folder.c_str());
    chmod(folder.c_str(), 0755);
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(viewClass));
    const std::string variable = "VESK_TEST_VIEW_CLASS_" + std::to_string(id);
    setenv(variable.c_str(), address, 1);
    const std::string source = PathIn("plugin" + std::to_string(id) + ".cpp");
    VeskTest::WriteFile(source, "#include <cstdint>\n#include <cstdlib>\n"
                                "extern \"C\" uint16_t GetID() { return " + std::to_string(id) + "; }\n"
                                "extern \"C\" const char* GetName() { return \"" + name + "\"; }\n"
                                "extern \"C\" const char* GetBrief() { return \"\"; }\n"
                                "extern \"C\" uint64_t GetVer() { return 1; }\n"
                                "extern \"C\" void* GetRuntimeClass() {\n"
                                "  const char* a = std::getenv(\"" + variable + "\");\n"
                                "  return a ? reinterpret_cast<void*>(std::strtoull(a, nullptr, 16)) : nullptr;\n}\n"
                                "extern \"C\" uint32_t GetRefCount() { return 0; }\n");
    return VeskTest::RunTool({"g++", "-shared", "-fPIC", "-o", folder + "/m" + std::to_string(id) + ".so", source}) == 0;
  }
  CVeskModuleMgr* ModuleMgr() {
    CVeskObjectSingletonPool::Instance().Initialize();
    return CVeskObjectSingletonPool::Instance().GetVeskModuleMgr();
  }

  CWinApp app{"AdvCtrlTabViewTest"};
  ProbeHostWnd host;
  ProbeTabView* view = nullptr;
};

}  // namespace

TEST_F(TabViewFixture, KeysNamesAndTabsAtTheBottom) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  EXPECT_EQ(TabKeys(view), (std::vector<long>{42769, 42770, 42771}));
  EXPECT_EQ(strip.GetLastItemKey(), 42771u);
  EXPECT_EQ(strip.GetViewCountFormViewControl(), 3);
  EXPECT_STREQ(strip.GetItemName(42770), "B");
  EXPECT_EQ(strip.GetItemName(42772), nullptr);
  EXPECT_EQ(strip.GetTabPos(), 1u);
  EXPECT_NE(strip.GetStyle() & TCS_BOTTOM, 0u);
  EXPECT_FALSE(view->SetTabStyle(2));
  EXPECT_EQ(strip.GetTabPos(), 1u);
  EXPECT_FALSE(view->AppendView(RUNTIME_CLASS(CVeskTabViewCtrlBar), "not a view"));
  EXPECT_FALSE(view->AppendView(nullptr, "none"));

  strip.SetCurSel(1);
  strip.MoveViewToClienRect(1);
  CRect r;
  ViewOf(view, 42770)->GetWindowRect(&r);
  strip.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(0, 0, 400, 275));
  EXPECT_TRUE(ViewOf(view, 42770)->IsWindowVisible());
  EXPECT_FALSE(ViewOf(view, 42769)->IsWindowVisible());

  AdvCtrlComm::NavigateInfo info{3, 4}, back;
  EXPECT_FALSE(strip.SetNavigateInfo(nullptr));
  EXPECT_TRUE(strip.SetNavigateInfo(&info));
  EXPECT_TRUE(strip.GetNavigateInfo(&back));
  EXPECT_EQ(back.nValue2, 4);
}

TEST_F(TabViewFixture, ViewMenuHidesAndShowsAndALoneTabIsGreyed) {
  ASSERT_TRUE(view->AppendView(RUNTIME_CLASS(ProbeViewA), "A"));
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  auto lone = OpenViewMenu(strip, 0);
  ASSERT_EQ(lone.size(), 1u);
  EXPECT_EQ(lone[0].second, static_cast<UINT>(MF_CHECKED | MF_GRAYED));

  ASSERT_TRUE(view->AppendView(RUNTIME_CLASS(ProbeViewB), "B"));
  ASSERT_TRUE(view->AppendView(RUNTIME_CLASS(ProbeViewC), "C"));
  strip.SetCurSel(2);
  OpenViewMenu(strip, 42770);  // hide B
  EXPECT_EQ(TabKeys(view), (std::vector<long>{42769, 42771}));
  EXPECT_EQ(strip.GetCurSel(), 0);
  EXPECT_EQ(strip.GetViewCountFormViewControl(), 3);
  auto menu = OpenViewMenu(strip, 42770);  // B is now unchecked, after the tabs: show it again
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[2], (std::pair<UINT, UINT>{42770, 0}));
  EXPECT_EQ(menu[0].second, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(TabKeys(view), (std::vector<long>{42769, 42771, 42770}));
  EXPECT_EQ(strip.GetCurSel(), 2);
  EXPECT_TRUE(ViewOf(view, 42770)->IsWindowVisible());
}

TEST_F(TabViewFixture, DraggingATabSwapsAndShowsTheMovedView) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  strip.SetCurSel(0);
  strip.SwapItem(0, 2);
  EXPECT_EQ(TabKeys(view), (std::vector<long>{42771, 42770, 42769}));
  EXPECT_TRUE(ViewOf(view, 42769)->IsWindowVisible());
  EXPECT_FALSE(ViewOf(view, 42771)->IsWindowVisible());
}

TEST_F(TabViewFixture, OrderAndHiddenViewsSaveAndLoad) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  ViewOf(view, 42769)->m_setting = 5;
  strip.DeleteItem(strip.GetItemIndex(42770L));
  strip.SwapItem(0, 1);
  strip.SetCurSel(1);
  ASSERT_EQ(TabKeys(view), (std::vector<long>{42771, 42769}));

  EXPECT_EQ(view->SendMessage(WM_VESK_SAVE_SETTING, 0, 0), 0);
  CVeskSerializableMap saved(0);
  ASSERT_EQ(view->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&saved)), 1);
  EXPECT_STREQ(saved.QueryString("Hide"), "42770");
  EXPECT_STREQ(saved.QueryString("Sequence"), "42771 42769");
  EXPECT_EQ(saved.QueryInteger("SelectedItem", -1), 1);
  EXPECT_TRUE(saved.IsExist("ProbeViewA"));

  ProbeTabView* fresh = MakeView();
  ASSERT_NE(fresh, nullptr);
  AppendThree(fresh);
  ASSERT_EQ(fresh->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&saved)), 1);
  EXPECT_EQ(TabKeys(fresh), (std::vector<long>{42771, 42769}));
  EXPECT_EQ(fresh->GetTabBar().GetCurSel(), 1);
  EXPECT_EQ(fresh->loadedSelections, (std::vector<unsigned>{1}));
  EXPECT_EQ(ViewOf(fresh, 42769)->m_loaded, 5);
  EXPECT_EQ(ViewOf(fresh, 42770)->m_loads, 1);  // hidden views load their settings too
  EXPECT_TRUE(ViewOf(fresh, 42769)->IsWindowVisible());

  // Missing entries leave the order alone; a selection beyond the tabs selects tab 0.
  CVeskSerializableMap sparse(0);
  sparse.AddInteger("SelectedItem", 9);
  ASSERT_EQ(fresh->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&sparse)), 1);
  EXPECT_EQ(TabKeys(fresh), (std::vector<long>{42771, 42769}));
  EXPECT_EQ(fresh->GetTabBar().GetCurSel(), 0);
}

TEST_F(TabViewFixture, ModuleEventsSkipTheSelectedViewUntilTheViewIsAChild) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  strip.SetCurSel(1);
  ::SendMessage(view->m_hWnd, WM_VESK_SEND_MODULE_EVENT, 0xFFFF, 9);
  EXPECT_EQ(ViewProbe::CountOf(ViewOf(view, 42769)->m_hWnd, WM_VESK_RECV_MODULE_EVENT), 1);
  EXPECT_EQ(ViewProbe::CountOf(ViewOf(view, 42770)->m_hWnd, WM_VESK_RECV_MODULE_EVENT), 0);
  EXPECT_EQ(ViewProbe::CountOf(ViewOf(view, 42771)->m_hWnd, WM_VESK_RECV_MODULE_EVENT), 1);

  ViewProbe::Log().clear();
  EXPECT_EQ(::SendMessage(view->m_hWnd, WM_VESK_IS_CHILD_MODULE, 0, 0), 1);
  EXPECT_TRUE(view->IsChildModule());
  // The selected view hears it first.
  ASSERT_EQ(ViewProbe::Log().size(), 3u);
  EXPECT_EQ(ViewProbe::Log()[0].view, ViewOf(view, 42770)->m_hWnd);
  ViewProbe::Log().clear();
  ::SendMessage(view->m_hWnd, WM_VESK_SEND_MODULE_EVENT, 0xFFFF, 9);
  for (int key : {42769, 42770, 42771})
    EXPECT_EQ(ViewProbe::CountOf(ViewOf(view, key)->m_hWnd, WM_VESK_RECV_MODULE_EVENT), 1) << key;

  ViewOf(view, 42770)->m_commandAnswer = 17;
  EXPECT_EQ(view->SendMessage(WM_VESK_PROCESS_COMMAND_DIALOG, 0, 0), 17);
}

TEST_F(TabViewFixture, AppendedModulesFromTheModuleSettings) {
  CVeskModuleMgr* mgr = ModuleMgr();
  ASSERT_NE(mgr, nullptr);
  CVeskModuleDefaultSetting* settings = CVeskObjectSingletonPool::Instance().GetVeskModuleDefaultSetting();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(view->QueryAppendModuldID(1201));
  EXPECT_FALSE(view->QueryAppendModuldID(1200));  // no entry
  settings->AddString(1300, "AppendModuleID", "");
  EXPECT_FALSE(view->QueryAppendModuldID(1300));
  settings->AddString(1200, "AppendModuleID", "1203,0,2101,2101,3305");
  ASSERT_TRUE(view->QueryAppendModuldID(1200));
  EXPECT_EQ(view->GetAppendModules(), (std::set<unsigned>{2101, 3305}));

  if (!BuildViewPlugin(2101, "Alpha", RUNTIME_CLASS(ProbeViewA))) GTEST_SKIP() << "no g++";
  ASSERT_TRUE(BuildViewPlugin(3305, "Beta", RUNTIME_CLASS(ProbeViewB)));
  ASSERT_TRUE(mgr->InsertModuleDirectory(VeskConfig::GetPublicModuleDir()));
  mgr->LoadModuleInfo();
  ASSERT_NE(mgr->FindModuleInfo(2101), nullptr);
  view->AppendModules();
  ASSERT_EQ(view->GetTabBar().GetItemCount(), 2);
  EXPECT_STREQ(view->GetTabBar().GetItemName(42769), "Alpha");
  EXPECT_STREQ(view->GetTabBar().GetItemName(42770), "Beta");
  EXPECT_TRUE(view->GetView(0)->IsKindOf(RUNTIME_CLASS(ProbeViewA)));

  // A group: its own id, a dummy and an unknown id are skipped.
  ASSERT_TRUE(mgr->InsertDummyModuleInfo(2100, "group", nullptr));
  ASSERT_TRUE(mgr->InsertDummyModuleInfo(2102, "placeholder", nullptr));
  ProbeTabView* grouped = MakeView();
  ASSERT_NE(grouped, nullptr);
  EXPECT_EQ(grouped->InitViews(21), 1u);
  EXPECT_EQ(grouped->InitViews(77), 0u);
  EXPECT_STREQ(grouped->GetTabBar().GetItemName(42769), "Alpha");
}

TEST_F(TabViewFixture, FontsFocusAndHintQueriesReachTheirWindows) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  strip.SetCurSel(1);
  strip.MoveViewToClienRect(1);

  CFont font;
  font.CreatePointFont(110, "Sans");
  view->SendMessage(WM_VESK_SET_SYS_FONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  ASSERT_NE(strip.GetFont(), nullptr);
  EXPECT_EQ(strip.GetFont()->GetSafeHandle(), font.GetSafeHandle());

  view->SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), ViewOf(view, 42770)->GetSafeHwnd()) << "the selected tab's view takes the focus";

  EXPECT_EQ(view->SendMessage(WM_VESK_NOTIFY_DATA_UPDATE_HINT_CHANGED, 1, 1), 0);
  EXPECT_EQ(view->SendMessage(WM_VESK_QUERY_DATA_UPDATE_HINT_STATE, 0, 0), 0) << "no parent frame";

  HintFrame frame;
  frame.m_bAutoDelete = FALSE;
  ASSERT_TRUE(frame.Create(nullptr, "hint", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
  auto* framed = new ProbeTabView;
  ASSERT_TRUE(framed->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 2));
  EXPECT_EQ(framed->SendMessage(WM_VESK_QUERY_DATA_UPDATE_HINT_STATE, 0, 0), 23);
  frame.DestroyWindow();
}

TEST_F(TabViewFixture, AClickedTabShowsAndFocusesItsViewAndOnlyTheBandIsErased) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  strip.SetCurSel(0);
  strip.MoveViewToClienRect(0);
  CRect tab;
  strip.GetItemRect(2, &tab);
  Platform::ClickClientPoint(strip.GetSafeHwnd(), tab.CenterPoint());
  EXPECT_EQ(strip.GetCurSel(), 2);
  EXPECT_TRUE(ViewOf(view, 42771)->IsWindowVisible());
  EXPECT_FALSE(ViewOf(view, 42769)->IsWindowVisible());
  EXPECT_EQ(::GetFocus(), ViewOf(view, 42771)->GetSafeHwnd());

  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&mem, 400, 300);
  CBitmap* old = mem.SelectObject(&bitmap);
  strip.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
  mem.SelectObject(old);
  const auto rec = Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
  ASSERT_EQ(rec.rects.size(), 1u);
  EXPECT_EQ(CRect(rec.rects[0].rect), CRect(0, 275, 400, 300)) << "the tabs sit at the bottom, 25 pixels";
  EXPECT_EQ(rec.rects[0].color, GetSysColor(COLOR_BTNFACE));
}

TEST_F(TabViewFixture, MessagesAreOfferedFirstToTheSelectedViewButRightClicksOnTheTabs) {
  AppendThree(view);
  CVeskTabViewCtrlBar& strip = view->GetTabBar();
  strip.SetCurSel(1);
  ViewProbe* selected = ViewOf(view, 42770);
  MSG key{view->GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(view->PreTranslateMessage(&key));
  EXPECT_EQ(selected->m_preTranslated, 1);
  EXPECT_EQ(ViewOf(view, 42769)->m_preTranslated, 0);
  selected->m_swallowKeys = TRUE;
  EXPECT_TRUE(view->PreTranslateMessage(&key)) << "the selected view took it";

  CRect tab;
  strip.GetItemRect(0, &tab);
  CPoint over = tab.CenterPoint();
  strip.ClientToScreen(&over);
  Platform::SendMouseInput(WM_MOUSEMOVE, over);
  Platform::PumpUntilIdle();
  const int before = selected->m_preTranslated;
  MSG click{strip.GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, 0, 0, {over.x, over.y}};
  EXPECT_FALSE(view->PreTranslateMessage(&click)) << "the strip's view menu gets the click";
  EXPECT_EQ(selected->m_preTranslated, before);
}

TEST_F(TabViewFixture, StaysTheFramesActiveViewWhenOneOfItsViewsIsActivated) {
  ProbeFrameWnd frame;
  ASSERT_TRUE(frame.Make(400, 300));
  auto* tabbed = new ProbeTabView;
  ASSERT_TRUE(tabbed->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, AFX_IDW_PANE_FIRST));
  AppendThree(tabbed);
  frame.SetActiveView(tabbed);
  frame.SetActiveView(ViewOf(tabbed, 42770));
  EXPECT_EQ(frame.GetActiveView(), tabbed);
  frame.DestroyWindow();
}
