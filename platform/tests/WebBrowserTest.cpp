// The browser control as a web panel uses it: navigations with their events, a page calling the
// panel through window.external, keys filtered on their way into the page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/TestUi.h"
#include "platform/HtmlView.h"
#include "platform/WebBrowser.h"
#include "platform/WinApp.h"

namespace {

constexpr UINT kSaveStock = 1259;

// The panel's external object: two names, one answering true, one sending the panel a message.
class CPanelExternal : public IDispatch {
 public:
  explicit CPanelExternal(HWND owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IUnknown)) {
      AddRef();
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override { return refs_ ? --refs_ : 0; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    if (std::strcmp(names[0], "CB_IsOurCustomBrowser") == 0) return ids[0] = 1, S_OK;
    if (std::strcmp(names[0], "CB_SaveStock") == 0) return ids[0] = 6, S_OK;
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id == 1 && result) {
      result->vt = VT_BOOL;
      result->boolVal = 1;
    }
    if (id == 6 && (flags & DISPATCH_METHOD) && params->cArgs >= 2) {
      // Arguments arrive last first: the text is element 0, the number the last one.
      text = params->rgvarg[0].bstrVal;
      ::SendMessage(owner_, kSaveStock, static_cast<WPARAM>(params->rgvarg[params->cArgs - 1].lVal), 0);
    }
    return S_OK;
  }
  CString text;

 private:
  HWND owner_;
  ULONG refs_ = 0;
};

class CWebPanel : public CWnd, public CWebBrowserEvents {
 public:
  std::vector<std::string> seen;
  bool refuse = false;
  CWebBrowser2 browser;

  void BeforeNavigate2(LPCSTR url, DWORD, LPCSTR, const std::vector<BYTE>&, LPCSTR, BOOL* cancel) override {
    seen.push_back(std::string("before:") + url);
    *cancel = refuse && std::strstr(url, "blocked") != nullptr;
  }
  void NavigateComplete2(LPCSTR url) override { seen.push_back(std::string("navigated:") + url); }
  void DocumentComplete(LPCSTR url) override { seen.push_back(std::string("complete:") + url); }
  void TitleChange(LPCSTR title) override { seen.push_back(std::string("title:") + title); }
  void NewWindow3(LPCSTR url, BOOL* cancel) override {
    seen.push_back(std::string("newwindow:") + url);
    *cancel = TRUE;
  }
  BOOL TranslateAccelerator(const MSG* msg) override { return msg->wParam == VK_F5; }  // no refresh by F5

 protected:
  afx_msg LRESULT OnSaveStock(WPARAM w, LPARAM) {
    seen.push_back("save:" + std::to_string(w));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWebPanel, CWnd)
  ON_MESSAGE(kSaveStock, OnSaveStock)
END_MESSAGE_MAP()

class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::ClearWebNavigationLog();
    panel.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    ASSERT_TRUE(panel.browser.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &panel, 100));
    panel.browser.SetEventSink(&panel);
  }
  void TearDown() override {
    Platform::SetWebExternal(nullptr);
    panel.DestroyWindow();
  }
  CWinApp app_{"WebTest"};
  CWebPanel panel;
};

}  // namespace

TEST_F(WebBrowserTest, NavigationReportsItsEventsAndKeepsHistory) {
  EXPECT_EQ(panel.browser.GetDocumentWindow(), nullptr) << "no document yet";
  panel.browser.Navigate("https://news.example/quote?id=2330");
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"before:https://news.example/quote?id=2330"}))
      << "the document arrives later";
  EXPECT_TRUE(panel.browser.GetBusy());
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"before:https://news.example/quote?id=2330",
                                                  "navigated:https://news.example/quote?id=2330",
                                                  "title:https://news.example/quote?id=2330",
                                                  "complete:https://news.example/quote?id=2330"}));
  EXPECT_EQ(panel.browser.GetReadyState(), READYSTATE_COMPLETE);
  EXPECT_NE(panel.browser.GetDocumentWindow(), nullptr);

  panel.refuse = true;
  panel.browser.Navigate("https://blocked.example/");
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.browser.GetLocationURL(), CString("https://news.example/quote?id=2330")) << "cancelled";
  panel.browser.Navigate("https://news.example/second");
  Platform::PumpUntilIdle();
  panel.browser.GoBack();
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.browser.GetLocationURL(), CString("https://news.example/quote?id=2330"));
  panel.browser.GoForward();
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.browser.GetLocationURL(), CString("https://news.example/second"));

  panel.seen.clear();
  Platform::WebClickLink(panel.browser, "https://ads.example/", true);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"before:https://ads.example/", "newwindow:https://ads.example/"}));
  EXPECT_EQ(panel.browser.GetLocationURL(), CString("https://news.example/second"));

  const auto log = Platform::WebNavigationLog();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_TRUE(log[1].cancelled);
  EXPECT_EQ(log[5].flags, static_cast<DWORD>(navOpenInNewWindow));
}

TEST_F(WebBrowserTest, PageScriptsCallTheExternalObject) {
  CPanelExternal external(panel);
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "CB_IsOurCustomBrowser", {}), DISP_E_UNKNOWNNAME)
      << "no external object yet";
  Platform::SetWebExternal(&external);
  VARIANT result;
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "CB_IsOurCustomBrowser", {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_TRUE(result.boolVal);
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "cb_savestock", {COleVariant(static_cast<LONG>(3)), COleVariant("2330")}),
            DISP_E_UNKNOWNNAME)
      << "names are case-sensitive";
  VARIANT three;
  three.vt = VT_I4;
  three.lVal = 3;
  VARIANT code;
  code.vt = VT_BSTR;
  code.bstrVal = "2330";
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "CB_SaveStock", {three, code}), S_OK);
  EXPECT_EQ(panel.seen.back(), "save:3");
  EXPECT_EQ(external.text, CString("2330"));
  // A browser with its own external object uses it instead of the process-wide one.
  CPanelExternal own(panel);
  panel.browser.SetExternal(&own);
  Platform::WebPageCall(panel.browser, "CB_SaveStock", {three, code});
  EXPECT_EQ(own.text, CString("2330"));
}

TEST_F(WebBrowserTest, KeysReachThePageUnlessTheHostSwallowsThem) {
  panel.browser.LoadHTML("<html><title>新聞</title><body>台積電</body></html>");
  panel.browser.Navigate("about:blank");
  Platform::PumpUntilIdle();
  HWND page = panel.browser.GetDocumentWindow();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(panel.browser.GetLocationName(), CString("新聞"));
  ::SetFocus(page);
  for (UINT key : {static_cast<UINT>(VK_F5), static_cast<UINT>('A'), static_cast<UINT>(VK_DOWN)}) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
  }
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::WebPageKeys(panel.browser), (std::vector<UINT>{'A', VK_DOWN}));
}

TEST_F(WebBrowserTest, ScriptsTheHostRunsAreAnsweredByTheTestsHandler) {
  VARIANT result;
  EXPECT_EQ(panel.browser.ExecScript("document.title", &result), E_NOTIMPL) << "no engine, no handler";
  EXPECT_EQ(result.vt, VT_EMPTY);
  std::vector<std::pair<HWND, std::string>> asked;
  auto previous = Platform::SetWebScriptHandler([&](HWND browser, const CString& script, VARIANT* out) {
    asked.emplace_back(browser, script.GetString());
    out->vt = VT_I4;
    out->lVal = 2;
    return S_OK;
  });
  EXPECT_EQ(panel.browser.ExecScript("document.getElementById('group').selectedIndex", &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 2);
  EXPECT_EQ(panel.browser.ExecScript("window.scrollTo(0, 0)"), S_OK) << "the value may be ignored";
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, panel.browser.GetSafeHwnd());
  EXPECT_EQ(asked[1].second, "window.scrollTo(0, 0)");
  Platform::SetWebScriptHandler(std::move(previous));
}

TEST_F(WebBrowserTest, OnlyAllowedHostsReachTheExternalObject) {
  CPanelExternal external(panel);
  Platform::SetWebExternal(&external);
  EXPECT_TRUE(panel.browser.ExternalAllowedFor("https://anything.example/")) << "no list: every page";
  panel.browser.SetExternalHosts({CString("news.example"), CString("127.0.0.1")});
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://news.example/quote", true},
      {"http://NEWS.example:8080/a?b#c", true},
      {"http://127.0.0.1:4711/", true},
      {"https://user@news.example/", true},
      {"https://news.example.evil.example/", false},
      {"https://evil.example/?news.example", false},
      {"https://evil.example#@news.example/", false},
      {"file:///home/news.example", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(panel.browser.ExternalAllowedFor(c.url), c.allowed) << c.url;

  VARIANT result;
  panel.browser.Navigate("https://evil.example/");
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "CB_IsOurCustomBrowser", {}, &result), E_ACCESSDENIED);
  EXPECT_EQ(Platform::WebPageGetProperty(panel.browser, "CB_IsOurCustomBrowser", &result), E_ACCESSDENIED);
  panel.browser.Navigate("https://news.example/");
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "CB_IsOurCustomBrowser", {}, &result), S_OK);
  // The program's own HTML may, wherever the control was before.
  panel.browser.Navigate("https://evil.example/");
  Platform::PumpUntilIdle();
  panel.browser.LoadHTML("<html><body>ours</body></html>");
  EXPECT_EQ(Platform::WebPageCall(panel.browser, "CB_IsOurCustomBrowser", {}, &result), S_OK);
}

namespace {

class CNewsView : public CHtmlView {
 public:
  std::vector<std::string> seen;
  void OnBeforeNavigate2(LPCSTR url, DWORD, LPCSTR, CByteArray& post, LPCSTR, BOOL* cancel) override {
    seen.push_back(std::string("before:") + url + ":" + std::to_string(post.GetSize()));
    *cancel = std::strncmp(url, "app:", 4) == 0;  // app: links are commands, not pages
  }
  void OnDocumentComplete(LPCSTR url) override { seen.push_back(std::string("complete:") + url); }
  void PostNcDestroy() override {}  // owned by the test
};

}  // namespace

TEST(HtmlViewTest, AViewNavigatesThroughItsOwnEvents) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CNewsView view;
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
  view.Navigate("https://news.example/", 0, nullptr, nullptr, const_cast<char*>("q=1"), 0);
  view.Navigate("app:refresh");
  Platform::PumpUntilIdle();
  EXPECT_EQ(view.seen, (std::vector<std::string>{"before:https://news.example/:3", "before:app:refresh:0",
                                                 "complete:https://news.example/"}));
  EXPECT_EQ(view.GetLocationURL(), CString("https://news.example/"));
  CRect r;
  view.GetBrowser()->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 300) << "the control covers the view";
  parent.DestroyWindow();
}
