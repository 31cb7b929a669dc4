#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskHtmlViews.h"
#include "CVeskTabView.h"
#include "TestSupport.h"
#include "ViewProbes.h"
#include "platform/Controls.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// The dialog around an HTML control: keeps the commands and context-menu notices it receives.
class HtmlParentWnd : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  int contextMenus = 0;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.emplace_back(wParam, lParam);
    if (message == WM_CONTEXTMENU) ++contextMenus;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

const HTMLCMDMAP kHtmlTestCommands[] = {{"Refresh", 32771}, {"Quote", 32772}, {"REFRESH", 32773}, {nullptr, 0}};

class HtmlCtrlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(html.Create(CRect(10, 10, 310, 210), &parent, 40));
    html.SetCmdMap(kHtmlTestCommands);
    ASSERT_EQ(html.SetHTML("<a href=\"app:refresh\">refresh</a>"), S_OK);
    Platform::PumpUntilIdle();
    Platform::ClearWebNavigationLog();
  }
  void TearDown() override { parent.DestroyWindow(); }
  HWND BrowserWnd() { return html.GetBrowser()->GetSafeHwnd(); }
  CWinApp app{"AdvCtrlHtmlTest"};
  HtmlParentWnd parent;
  CHtmlCtrl html;
};

}  // namespace

TEST_F(HtmlCtrlFixture, AppLinksPostCommandsAndOtherLinksNavigate) {
  Platform::WebClickLink(BrowserWnd(), "app:refresh");
  Platform::PumpUntilIdle();
  // Both entries named alike (case aside) post, in table order; the page stays.
  EXPECT_EQ(parent.commands, (std::vector<std::pair<WPARAM, LPARAM>>{{32771, 0}, {32773, 0}}));
  EXPECT_EQ(html.GetBrowser()->GetHTML(), "<a href=\"app:refresh\">refresh</a>");
  ASSERT_EQ(Platform::WebNavigationLog().size(), 1u);
  EXPECT_TRUE(Platform::WebNavigationLog()[0].cancelled);

  parent.commands.clear();
  Platform::WebClickLink(BrowserWnd(), "APP:refresh");
  Platform::PumpUntilIdle();
  EXPECT_TRUE(parent.commands.empty());
  ASSERT_EQ(Platform::WebNavigationLog().size(), 2u);
  EXPECT_FALSE(Platform::WebNavigationLog()[1].cancelled);
  EXPECT_STREQ(html.GetLocationURL(), "APP:refresh");

  html.SetCmdMap(nullptr);
  Platform::WebClickLink(BrowserWnd(), "app:quote");
  Platform::PumpUntilIdle();
  EXPECT_TRUE(parent.commands.empty());
}

TEST_F(HtmlCtrlFixture, HiddenContextMenuGivesTheParentOneNotice) {
  html.SetHideContextMenu(TRUE);
  html.Navigate("http://127.0.0.1/page.html");
  Platform::PumpUntilIdle();
  const HWND document = html.GetBrowser()->GetDocumentWindow();
  ASSERT_NE(document, nullptr);
  CPoint p(50, 50);
  ::ClientToScreen(document, &p);
  Platform::ClearMenuTrackLog();
  Platform::SendMouseInput(WM_RBUTTONDOWN, p);
  Platform::SendMouseInput(WM_RBUTTONUP, p);
  Platform::PumpUntilIdle();
  EXPECT_EQ(parent.contextMenus, 1);
  EXPECT_TRUE(Platform::MenuTrackLog().empty());

  html.SetHideContextMenu(FALSE);
  Platform::SendMouseInput(WM_RBUTTONDOWN, p);
  Platform::SendMouseInput(WM_RBUTTONUP, p);
  Platform::PumpUntilIdle();
  EXPECT_EQ(parent.contextMenus, 1);
}

TEST_F(HtmlCtrlFixture, EmptyHtmlAndAStaticsPlace) {
  EXPECT_EQ(html.SetHTML(""), S_OK);
  EXPECT_EQ(html.GetBrowser()->GetHTML(), "");
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 220, 220, 280), &parent, 77));
  CHtmlCtrl fromStatic;
  EXPECT_FALSE(fromStatic.CreateFromStatic(78, &parent));
  ASSERT_TRUE(fromStatic.CreateFromStatic(77, &parent));
  CRect r;
  fromStatic.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(20, 220, 220, 280));
  EXPECT_EQ(fromStatic.GetDlgCtrlID(), 77);
  EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 77), fromStatic.m_hWnd);
  fromStatic.DestroyWindow();  // the object outlives its window
}

TEST(HtmlViews, OnlyTheBuiltInBrowserTypeExists) {
  EXPECT_FALSE(CVeskHtmlView::SetBrowserType(1));
  EXPECT_FALSE(CVeskHtmlView::SetBrowserType(2));
  EXPECT_EQ(CVeskHtmlView::GetBrowserType(), 0u);
  EXPECT_TRUE(CVeskHtmlView::SetBrowserType(0));
  EXPECT_EQ(CVeskHtmlView::GetBrowserCLSID(1), &CVeskHtmlView::CLSID_MozillaWebBrowser);
  EXPECT_EQ(CVeskHtmlView::GetBrowserCLSID(5), nullptr);
}

class HtmlTabView : public CVeskTabView {
  DECLARE_DYNCREATE(HtmlTabView)

 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(HtmlTabView, CVeskTabView)

TEST(HtmlViews, AWebPageInATabStripUsesItsNavigationRecord) {
  CWinApp app{"AdvCtrlHtmlTest"};
  ProbeHostWnd host;
  ASSERT_TRUE(host.Make(400, 300));
  auto* tabs = new HtmlTabView;
  ASSERT_TRUE(tabs->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1));
  ASSERT_TRUE(tabs->AppendView(RUNTIME_CLASS(CVeskHtmlView), "web"));
  ASSERT_TRUE(tabs->AppendView(RUNTIME_CLASS(ProbeViewA), "A"));
  ASSERT_TRUE(tabs->AppendView(RUNTIME_CLASS(ProbeViewB), "B"));
  auto* web = static_cast<CVeskHtmlView*>(tabs->GetView(0));
  tabs->GetTabBar().SetCurSel(0);
  EXPECT_TRUE(web->IsCallByTabViewCtrlBar());
  EXPECT_TRUE(web->IsCurSelItem());
  AdvCtrlComm::NavigateInfo set{7, 9}, got;
  EXPECT_FALSE(web->SetNaviInfo(nullptr));
  EXPECT_TRUE(web->SetNaviInfo(&set));
  EXPECT_TRUE(tabs->GetTabBar().GetNavigateInfo(&got));
  EXPECT_EQ(got.nValue1, 7);
  ViewProbe::Log().clear();
  web->SendGoNavToViewsExcept(web, 0, 3, 4);
  ASSERT_EQ(ViewProbe::Log().size(), 2u);
  EXPECT_EQ(ViewProbe::Log()[0].message, 7224u);
  EXPECT_EQ(ViewProbe::Log()[1].wParam, 3u);

  CVeskHtmlView* loose = new CVeskHtmlView;
  ASSERT_TRUE(loose->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 2));
  EXPECT_FALSE(loose->IsCallByTabViewCtrlBar());
  EXPECT_FALSE(loose->GetNaviInfo(&got));
  host.DestroyWindow();
}

namespace {

// Page script run by node over a small element model kept in a file (see data/dom_shim.js).
class DhtmlPage {
 public:
  explicit DhtmlPage(const std::string& dir) : m_state(dir + "/page.json"), m_script(dir + "/script.js") {
    m_previous = Platform::SetWebScriptHandler([this](HWND, const CString& script, VARIANT* result) {
      scripts.push_back(script.GetString());
      VeskTest::WriteFile(m_script, script.GetString());
      std::string out;
      if (VeskTest::RunTool({"node", VeskTest::SourceDir() + "/advctrl/tests/data/dom_shim.js", m_state, m_script},
                            &out) != 0)
        return E_FAIL;
      VariantInit(result);
      if (out.rfind("S:", 0) == 0) {
        result->vt = VT_BSTR;
        result->bstrVal = out.substr(2).c_str();
      } else if (out.rfind("N:", 0) == 0) {
        result->vt = VT_I4;
        result->lVal = std::stol(out.substr(2));
      } else if (out.rfind("B:", 0) == 0) {
        result->vt = VT_BOOL;
        result->boolVal = out[2] == '1' ? VARIANT_TRUE : VARIANT_FALSE;
      }
      return S_OK;
    });
  }
  ~DhtmlPage() { Platform::SetWebScriptHandler(m_previous); }
  void Load(const std::string& json) { VeskTest::WriteFile(m_state, json); }
  std::string State() { return VeskTest::ReadFile(m_state); }
  std::vector<std::string> scripts;

 private:
  std::string m_state, m_script;
  Platform::WebScriptHandler m_previous;
};

class DhtmlTestView : public CDHTMLView {
 public:
  CString GetDefaultURL() override { return "http://127.0.0.1/form.html"; }
};

class DhtmlFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    if (VeskTest::RunTool({"node", "-e", "0"}) != 0) GTEST_SKIP() << "no node";
    ASSERT_TRUE(host.Make(400, 300));
    view = new DhtmlTestView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1));
    view->OnInitialUpdate();
    Platform::PumpUntilIdle();
    page = std::make_unique<DhtmlPage>(Dir());
    page->Load(R"({"city":{"tag":"SELECT","options":[{"text":"台北","value":"1"},{"text":"台中","value":"2"},)"
               R"({"text":"高雄","value":"3"}],"selectedIndex":0},"note":{"tag":"DIV","text":"hello"},)"
               R"("qty":{"tag":"INPUT","value":"12"},"agree":{"tag":"INPUT","value":"","checked":true},)"
               R"("r0":{"tag":"INPUT","name":"side"},"r1":{"tag":"INPUT","name":"side","checked":true},)"
               R"("r2":{"tag":"INPUT","name":"side"}})");
  }
  void TearDown() override {
    page.reset();
    host.DestroyWindow();
    VeskTest::TempDirTest::TearDown();
  }
  // Reads the element's text into `value`; true when the exchange refuses it (CUserException).
  template <class T>
  bool ReadRefused(const char* id, T& value) {
    try {
      view->DDX_DHtml_ElementText(TRUE, id, value);
    } catch (CUserException* e) {
      e->Delete();
      return true;
    }
    return false;
  }

  CWinApp app{"AdvCtrlHtmlTest"};
  ProbeHostWnd host;
  DhtmlTestView* view = nullptr;
  std::unique_ptr<DhtmlPage> page;
};

}  // namespace

TEST_F(DhtmlFixture, TheViewMakesItsBrowserAndOpensItsPage) {
  ASSERT_NE(view->GetBrowser(), nullptr);
  EXPECT_EQ(view->GetBrowser()->GetDlgCtrlID(), 102);
  EXPECT_STREQ(view->GetCurrentUrl(), "http://127.0.0.1/form.html");
  EXPECT_EQ(view->GetHostFlags(), 12u);
  EXPECT_FALSE(view->CanAccessExternal());
}

TEST_F(DhtmlFixture, SelectElementHelpers) {
  EXPECT_EQ(view->GetComboBoxSize("city"), 3);
  EXPECT_EQ(view->GetComboBoxSize("note"), 0);  // not a select element
  EXPECT_EQ(view->GetComboBoxSize("missing"), 0);
  EXPECT_EQ(view->GetComboBoxIndex("missing"), -1);
  EXPECT_FALSE(view->SetComboBoxIndex("city", -1));
  EXPECT_TRUE(view->SetComboBoxIndex("city", 2));
  EXPECT_EQ(view->GetComboBoxIndex("city"), 2);
  CString text;
  view->DDX_DHtml_SelectString(TRUE, "city", text);
  EXPECT_STREQ(text, "高雄");
  EXPECT_TRUE(view->AddComboBoxValue("city", "新竹", 1));
  EXPECT_EQ(view->GetComboBoxSize("city"), 4);
  view->DDX_DHtml_SelectIndex(FALSE, "city", *std::make_unique<long>(1));
  view->DDX_DHtml_SelectValue(TRUE, "city", text);
  EXPECT_STREQ(text, "1");  // the new option's value is its position
  EXPECT_FALSE(view->RemoveComboBoxIndex("city", -1));
  EXPECT_TRUE(view->RemoveComboBoxIndex("city", 0));
  EXPECT_EQ(view->GetComboBoxSize("city"), 3);
  view->ClearComboBox("city");
  EXPECT_EQ(view->GetComboBoxSize("city"), 0);
  EXPECT_FALSE(view->AddComboBoxValue("note", "x", 0));
}

TEST_F(DhtmlFixture, ElementsTextsAndExchange) {
  EXPECT_STREQ(view->GetElementText("note"), "hello");
  view->SetElementText("note", "a \"quoted\" \\ text </script>");
  EXPECT_STREQ(view->GetElementText("note"), "a \"quoted\" \\ text </script>");
  // An id that tries to end the string stays an id.
  EXPECT_STREQ(view->GetElementText("note\");document.getElementById(\"qty"), "");
  int qty = 0;
  view->DDX_DHtml_ElementText(TRUE, "qty", qty);
  EXPECT_EQ(qty, 12);
  qty = 40;
  view->DDX_DHtml_ElementText(FALSE, "qty", qty);
  CString raw;
  view->DDX_DHtml_ElementText(TRUE, "qty", raw);
  EXPECT_STREQ(raw, "40");
  int agree = 0;
  view->DDX_DHtml_CheckBox(TRUE, "agree", agree);
  EXPECT_EQ(agree, 1);
  view->SetCtrlDisabled("qty", TRUE);
  EXPECT_NE(page->State().find("\"disabled\":\"disabled\""), std::string::npos);
  view->SetCtrlDisabled("qty", FALSE);
  EXPECT_EQ(page->State().find("\"disabled\""), std::string::npos);

  // A text that is no number fails the exchange.
  view->SetElementText("note", "x");
  CString bad = "twelve";
  view->DDX_DHtml_ElementText(FALSE, "qty", bad);
  EXPECT_TRUE(ReadRefused("qty", qty));
  EXPECT_EQ(qty, 40);
  ASSERT_FALSE(Platform::MessageBoxLog().empty());
  EXPECT_STREQ(Platform::MessageBoxLog().back().text, "請輸入整數。");
}

TEST_F(DhtmlFixture, RadiosPropertiesAndNarrowNumbers) {
  long side = -5;
  view->DDX_DHtml_Radio(TRUE, "side", side);
  EXPECT_EQ(side, 1);
  side = 2;
  view->DDX_DHtml_Radio(FALSE, "side", side);
  side = -5;
  view->DDX_DHtml_Radio(TRUE, "side", side);
  EXPECT_EQ(side, 2);
  view->DDX_DHtml_Radio(TRUE, "nothing", side);
  EXPECT_EQ(side, -1);

  view->SetElementProperty("note", "title", COleVariant("a \"b\""));
  VARIANT title = view->GetElementProperty("note", "title");
  EXPECT_EQ(title.vt, VT_BSTR);
  EXPECT_STREQ(title.bstrVal, "a \"b\"");
  view->SetElementProperty("note", "tabIndex", COleVariant(LONG(3)));
  VARIANT index = view->GetElementProperty("note", "tabIndex");
  EXPECT_EQ(index.vt, VT_I4);
  EXPECT_EQ(index.lVal, 3);
  EXPECT_EQ(view->GetElementProperty("missing", "title").vt, VT_EMPTY);

  CString big = "70000";
  view->DDX_DHtml_ElementText(FALSE, "qty", big);
  short narrow = 1;
  EXPECT_TRUE(ReadRefused("qty", narrow));
  DWORD wide = 0;
  view->DDX_DHtml_ElementText(TRUE, "qty", wide);
  EXPECT_EQ(wide, 70000u);
}

TEST(HtmlViews, RightClickInAPageOpensTheViewsMenu) {
  CWinApp app{"AdvCtrlHtmlTest"};
  ProbeHostWnd host;
  ASSERT_TRUE(host.Make(400, 300));
  auto* web = new CVeskHtmlView;
  ASSERT_TRUE(web->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1));
  web->Navigate("http://127.0.0.1/page.html");
  Platform::PumpUntilIdle();
  const HWND document = web->GetBrowser()->GetDocumentWindow();
  ASSERT_NE(document, nullptr);
  Platform::ClearMenuTrackLog();
  UINT offered = 0;
  Platform::MenuChooser previous = Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    offered = static_cast<UINT>(::GetMenuItemCount(tracking.Menu()));
    return 10850;
  });
  CPoint p(30, 30);
  ::ClientToScreen(document, &p);
  Platform::SendMouseInput(WM_RBUTTONDOWN, p);
  Platform::SendMouseInput(WM_RBUTTONUP, p);
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(previous);
  ASSERT_EQ(Platform::MenuTrackLog().size(), 1u);
  EXPECT_EQ(Platform::MenuTrackLog()[0].owner, web->GetSafeHwnd());
  EXPECT_EQ(web->GetRightClickedWindow(), document);
  EXPECT_EQ(offered, 0u);  // without a frame there are no system-menu commands to choose
  EXPECT_NE(web->GetPopupMenu(), nullptr);
  web->SendMessage(WM_COMMAND, 10850, 0);
  EXPECT_EQ(web->GetPopupMenu(), nullptr);  // destroyed after a choice
  host.DestroyWindow();
}
