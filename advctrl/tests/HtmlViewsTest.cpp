#include <gtest/gtest.h>

#include <sstream>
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
    m_previous = Platform::SetWebScriptHandler([this](HWND browser, const CString& script, VARIANT* result) {
      scripts.push_back(script.GetString());
      VeskTest::WriteFile(m_script, script.GetString());
      std::string out;
      if (VeskTest::RunTool({"node", VeskTest::SourceDir() + "/advctrl/tests/data/dom_shim.js", m_state, m_script},
                            &out) != 0)
        return E_FAIL;
      // The page's calls of window.external, made as the page's listeners ran.
      const size_t calls = out.find('\x01');
      if (calls != std::string::npos) {
        const std::string tail = out.substr(calls + 1);
        out.resize(calls);
        CallExternal(browser, tail);
      }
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
  // What window.external answered the page, call by call.
  std::vector<VARIANT> answers;

 private:
  void CallExternal(HWND browser, const std::string& lines) {
    std::stringstream all(lines);
    std::string line;
    while (std::getline(all, line, '\x01')) {
      std::stringstream fields(line);
      std::string name, field;
      std::getline(fields, name, '\t');
      std::vector<VARIANT> args;
      while (std::getline(fields, field, '\t')) {
        if (field.empty()) continue;
        if (field[0] == 'n') {
          args.push_back(COleVariant(static_cast<LONG>(std::stol(field.substr(1)))));
        } else {
          std::string text;
          for (size_t i = 1; i < field.size(); ++i) {
            if (field[i] == '%' && i + 2 < field.size()) {
              text += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
              i += 2;
            } else {
              text += field[i];
            }
          }
          args.push_back(COleVariant(text.c_str()));
        }
      }
      VARIANT answer;
      VariantInit(&answer);
      Platform::WebPageCall(browser, name.c_str(), args, &answer);
      answers.push_back(answer);
    }
  }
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
  // The default flags take the page's scroll bars away; flags without "no scroll" give them back.
  EXPECT_FALSE(view->GetBrowser()->GetScrollBars());
  view->SetHostFlags(4);
  EXPECT_TRUE(view->GetBrowser()->GetScrollBars());
  view->SetHostFlags(12);
  EXPECT_FALSE(view->GetBrowser()->GetScrollBars());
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

namespace {

// A view with an event table: a button by id and the rows of a class; its handlers read the page
// through the exchange.
class DhtmlEventView : public CDHTMLView {
 public:
  CString GetDefaultURL() override { return "http://127.0.0.1/order.html"; }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_DHtml_ElementValue(pDX, "qty", qty);
    DDX_DHtml_ElementInnerText(pDX, "note", note);
  }
  HRESULT OnClickOk(IDispatch* element) {
    clicked.push_back(ElementId(element));
    IDispatch* event = nullptr;
    if (SUCCEEDED(GetEvent(&event))) {
      eventType = PropertyText(event, "type");
      event->Release();
    }
    exchanged = UpdateData(TRUE);
    return S_OK;
  }
  HRESULT OnClickRow(IDispatch* element) {
    clicked.push_back(ElementId(element));
    return S_OK;
  }
  static CString PropertyText(IDispatch* object, const char* name) {
    char* names[] = {const_cast<char*>(name)};
    DISPID id = DISPID_UNKNOWN;
    VARIANT v;
    VariantInit(&v);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ||
        FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr)))
      return "?";
    return v.bstrVal;
  }
  static std::string ElementId(IDispatch* element) { return PropertyText(element, "id").GetString(); }
  using CDHTMLView::DDX_DHtml_ElementText;  // the forms with the direction last

  long qty = 5;
  CString note = "from the view";
  std::vector<std::string> clicked;
  CString eventType;
  BOOL exchanged = FALSE;
  DECLARE_DHTML_EVENT_MAP()
};

BEGIN_DHTML_EVENT_MAP(DhtmlEventView)
  DHTML_EVENT_ONCLICK("ok", OnClickOk)
  DHTML_EVENT_CLASS(DISPID_HTMLELEMENTEVENTS_ONCLICK, "row", OnClickRow)
END_DHTML_EVENT_MAP()

class DhtmlEventFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    if (VeskTest::RunTool({"node", "-e", "0"}) != 0) GTEST_SKIP() << "no node";
    ASSERT_TRUE(host.Make(400, 300));
    // The page is there before the view opens it, so its load connects the events.
    page = std::make_unique<DhtmlPage>(Dir());
    page->Load(R"({"ok":{"tag":"BUTTON","text":"OK"},"qty":{"tag":"INPUT","value":"12"},)"
               R"("note":{"tag":"DIV","text":"hello"},"r1":{"tag":"TR","className":"row"},)"
               R"("r2":{"tag":"TR","className":"row"},"r3":{"tag":"TR","className":"other"}})");
    view = new DhtmlEventView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1));
    view->OnInitialUpdate();
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (page) host.DestroyWindow();
    page.reset();
    VeskTest::TempDirTest::TearDown();
  }
  void Click(const char* id) {
    CString script;
    script.Format("document.getElementById(\"%s\").click()", id);
    ASSERT_EQ(view->GetBrowser()->ExecScript(script), S_OK);
  }
  // What the page's own listener would send, sent by hand.
  void PageCalls(const std::vector<VARIANT>& args) {
    Platform::WebPageCall(view->GetBrowser()->GetSafeHwnd(), "korvixDHtmlEvent", args);
  }

  CWinApp app{"AdvCtrlHtmlTest"};
  ProbeHostWnd host;
  DhtmlEventView* view = nullptr;
  std::unique_ptr<DhtmlPage> page;
};

}  // namespace

TEST_F(DhtmlEventFixture, TheEventTableIsConnectedWhenThePageLoadsAndCallsItsHandlers) {
  // The load filled the page from the view.
  EXPECT_NE(page->State().find(R"("qty":{"tag":"INPUT","value":"5")"), std::string::npos) << page->State();
  EXPECT_STREQ(view->GetElementText("note"), "from the view");
  EXPECT_TRUE(view->FindSinkForObject("ok"));
  EXPECT_TRUE(view->FindSinkForObject("row"));
  EXPECT_TRUE(view->FindSinkForObject("r2"));
  EXPECT_FALSE(view->FindSinkForObject("r3"));
  EXPECT_FALSE(view->FindSinkForObject("qty"));
  IDispatch* ok = nullptr;
  IDispatch* qty = nullptr;
  ASSERT_EQ(view->GetElement("ok", &ok), S_OK);
  ASSERT_EQ(view->GetElementInterface("qty", &qty), S_OK);
  EXPECT_TRUE(view->IsSinkedElement(ok));
  EXPECT_FALSE(view->IsSinkedElement(qty));
  ok->Release();
  qty->Release();
  IDispatch* none = reinterpret_cast<IDispatch*>(1);
  EXPECT_TRUE(FAILED(view->GetElement("missing", &none)));
  EXPECT_EQ(none, nullptr);

  // The user types 30 and clicks OK: the handler reads it through the exchange.
  VARIANT typed = COleVariant("30");
  view->SetElementProperty("qty", DISPID_A_VALUE, &typed);
  Click("ok");
  EXPECT_EQ(view->clicked, (std::vector<std::string>{"ok"}));
  EXPECT_STREQ(view->eventType, "click");
  EXPECT_TRUE(view->exchanged);
  EXPECT_EQ(view->qty, 30);
  ASSERT_EQ(page->answers.size(), 1u);
  EXPECT_EQ(page->answers[0].vt, VT_BOOL);
  EXPECT_TRUE(page->answers[0].boolVal);
  Click("r2");
  Click("r3");
  EXPECT_EQ(view->clicked, (std::vector<std::string>{"ok", "r2"})) << "only the rows of the class";

  // A text that is no number: the prompt, and the page's event stops bubbling.
  typed = COleVariant("thirty");
  view->SetElementProperty("qty", DISPID_A_VALUE, &typed);
  Click("ok");
  EXPECT_FALSE(view->exchanged);
  EXPECT_EQ(view->qty, 30);
  ASSERT_FALSE(Platform::MessageBoxLog().empty());
  EXPECT_STREQ(Platform::MessageBoxLog().back().text, "請輸入整數。");
  ASSERT_EQ(page->answers.size(), 3u);
  EXPECT_FALSE(page->answers.back().boolVal);

  // A call for an element the view put no listener on runs nothing.
  view->clicked.clear();
  PageCalls({COleVariant(LONG(0)), COleVariant("qty"), COleVariant("click")});
  PageCalls({COleVariant(LONG(0)), COleVariant("ok"), COleVariant("dblclick")});
  EXPECT_TRUE(view->clicked.empty());
  EXPECT_FALSE(view->GetEvent(&none) == S_OK) << "no event outside a handler";
}

TEST_F(DhtmlEventFixture, ReadyStateAndDisconnectTakeTheListenersAway) {
  PageCalls({COleVariant(LONG(-1)), COleVariant(""), COleVariant("readystatechange"), COleVariant("loading")});
  EXPECT_FALSE(view->FindSinkForObject("ok"));
  EXPECT_EQ(page->State().find("\"listeners\":[{"), std::string::npos) << page->State();
  Click("ok");
  EXPECT_TRUE(view->clicked.empty());
  PageCalls({COleVariant(LONG(-1)), COleVariant(""), COleVariant("readystatechange"), COleVariant("complete")});
  EXPECT_TRUE(view->FindSinkForObject("ok"));
  Click("ok");
  EXPECT_EQ(view->clicked.size(), 1u);
  // Connecting twice puts no second listener on an element.
  EXPECT_EQ(view->ConnectDHtmlElementEvents(), S_OK);
  Click("ok");
  EXPECT_EQ(view->clicked.size(), 2u);
  view->DisconnectDHtmlEvents();
  Click("ok");
  EXPECT_EQ(view->clicked.size(), 2u);
  // Once the document's events are off, its ready state no longer reconnects anything.
  PageCalls({COleVariant(LONG(-1)), COleVariant(""), COleVariant("readystatechange"), COleVariant("complete")});
  EXPECT_FALSE(view->FindSinkForObject("ok"));
  // Other names of window.external stay closed while the view does not allow them.
  VARIANT answer;
  EXPECT_EQ(Platform::WebPageCall(view->GetBrowser()->GetSafeHwnd(), "Quote", {}, &answer), DISP_E_UNKNOWNNAME);
}

TEST_F(DhtmlEventFixture, NumberedPropertiesTheirExchangesAndControls) {
  CString text;
  view->DDX_DHtml_ElementText(TRUE, "note", DISPID_IHTMLELEMENT_INNERTEXT, text);
  EXPECT_STREQ(text, "from the view");
  view->DDX_DHtml_ElementText("note", DISPID_IHTMLELEMENT_INNERHTML, *std::make_unique<CString>("<b>x</b>"), FALSE);
  EXPECT_STREQ(view->GetElementHtml("note"), "<b>x</b>");
  EXPECT_STREQ(view->GetElementText("note"), "x");
  double price = 0;
  view->DDX_DHtml_ElementText(FALSE, "qty", DISPID_A_VALUE, *std::make_unique<double>(101.5));
  view->DDX_DHtml_ElementText(TRUE, "qty", DISPID_A_VALUE, price);
  EXPECT_DOUBLE_EQ(price, 101.5);
  short small = 3;
  view->DDX_DHtml_ElementText(TRUE, "qty", 0x7777, small);  // a number no table knows exchanges nothing
  EXPECT_EQ(small, 3);
  EXPECT_EQ(view->GetElementProperty("qty", 0x7777).vt, VT_EMPTY);

  // A control's property by name and by the number its dispatch hands out.
  VARIANT title = COleVariant("quote player");
  view->DDX_DHtml_AxControl(FALSE, "note", "title", title);
  IDispatch* control = nullptr;
  ASSERT_EQ(view->GetControlDispatch("note", &control), S_OK);
  char* names[] = {const_cast<char*>("title")};
  DISPID titleId = DISPID_UNKNOWN;
  ASSERT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0, &titleId), S_OK);
  EXPECT_EQ(titleId, DISPID_IHTMLELEMENT_TITLE);
  VARIANT read;
  view->DDX_DHtml_AxControl(TRUE, "note", titleId, read);
  EXPECT_STREQ(read.bstrVal, "quote player");
  VARIANT index = COleVariant(LONG(4));
  view->SetControlProperty("note", "tabIndex", &index);
  EXPECT_EQ(view->GetControlProperty(control, DISPID_IHTMLELEMENT_TITLE).bstrVal, CString("quote player"));
  EXPECT_EQ(view->GetControlProperty("note", "tabIndex").lVal, 4);
  control->Release();

  IDispatch* document = nullptr;
  ASSERT_EQ(view->GetDHtmlDocument(&document), S_OK);
  EXPECT_STREQ(DhtmlEventView::PropertyText(document, "readyState"), "complete");
  document->Release();
  CString url;
  view->GetCurrentUrl(url);
  EXPECT_STREQ(url, "http://127.0.0.1/order.html");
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
