#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CImpIDispatch.h"
#include "CVeskBrowser.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// A web panel: keeps the page callback messages it receives, the texts copied during the call.
class WebPanelProbe : public CWnd {
 public:
  struct Call {
    UINT message;
    WPARAM wParam;
    std::string text;
    LPARAM lParam;
  };
  std::vector<Call> calls;
  BOOL Make(int x) {
    return CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, x, 0, 300, 200, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_VESK_WEB_ADD_STOCK && message <= WM_VESK_WEB_INIT_COMBO) {
      const bool text = message <= WM_VESK_WEB_SAVE_STOCK;
      calls.push_back({message, wParam, text ? reinterpret_cast<const char*>(lParam) : "", text ? 0 : lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

VARIANT Num(LONG v) { return COleVariant(v); }
VARIANT Text(const char* s) { return COleVariant(s); }

class BrowserHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(panel.Make(0));
    ASSERT_TRUE(browser.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &panel, 5, nullptr, FALSE, nullptr));
    browser.SetExternalHosts({"127.0.0.1"});
    auto* external = new CImpIDispatch(&panel);
    browser.SetRecvCustDisp(external);
    external->Release();  // the panel keeps no pointer: the browser holds the object
    browser.Navigate("http://127.0.0.1/quotes.html", nullptr, nullptr, nullptr, nullptr);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    browser.DestroyWindow();
    panel.DestroyWindow();
  }
  HRESULT Call(const char* name, std::vector<VARIANT> args, VARIANT* result = nullptr) {
    return Platform::WebPageCall(browser.GetSafeHwnd(), name, args, result);
  }
  CWinApp app{"AdvCtrlBrowserTest"};
  WebPanelProbe panel;
  CVeskBrowser browser;
};

}  // namespace

TEST_F(BrowserHostFixture, PageCallsBecomeMessagesToThePanel) {
  VARIANT result;
  EXPECT_EQ(Call("CB_IsOurCustomBrowser", {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, 1);
  VARIANT property;
  EXPECT_EQ(Platform::WebPageGetProperty(browser.GetSafeHwnd(), "CB_ClickStock", &property), S_OK);
  EXPECT_EQ(property.vt, VT_BOOL);
  EXPECT_EQ(Call("cb_savestock", {Num(3), Text("2330")}), DISP_E_UNKNOWNNAME);

  struct Case {
    const char* what;
    const char* name;
    std::vector<VARIANT> args;
    std::vector<WebPanelProbe::Call> expected;
  } cases[] = {
      {"save", "CB_SaveStock", {Num(3), Text("2330")}, {{WM_VESK_WEB_SAVE_STOCK, 3, "2330", 0}}},
      {"save with a whole double", "CB_SaveStock", {COleVariant(7.0), Text("1101")}, {{WM_VESK_WEB_SAVE_STOCK, 7, "1101", 0}}},
      {"change combo", "CB_ChangeCombox", {Num(5)}, {{WM_VESK_WEB_CHANGE_COMBO, 0, "", 5}}},
      {"init combo", "CB_InitializeCombox", {}, {{WM_VESK_WEB_INIT_COMBO, 0, "", 0}}},
      {"chart, last argument", "CB_ClickStockChart", {Text("x"), Text("2317")}, {{WM_VESK_WEB_STOCK_CHART, 0, "2317", 0}}},
      {"add stock", "CB_ClickAddStock", {Text("2454")}, {{WM_VESK_WEB_ADD_STOCK, 0, "2454", 0}}},
      {"click stock does nothing", "CB_ClickStock", {Text("2330")}, {}},
      {"click TA does nothing", "CB_ClickStockTA", {Text("2330")}, {}},
      {"a number where text is due", "CB_ClickAddStock", {Num(2454)}, {}},
      {"text where a number is due", "CB_SaveStock", {Text("3"), Text("2330")}, {}},
      {"a fraction is no 32-bit number", "CB_ChangeCombox", {COleVariant(1.5)}, {}},
      {"too few arguments", "CB_SaveStock", {Text("2330")}, {}},
      {"no arguments", "CB_ClickStockChart", {}, {}},
  };
  for (auto& c : cases) {
    panel.calls.clear();
    EXPECT_EQ(Call(c.name, c.args), S_OK) << c.what;
    ASSERT_EQ(panel.calls.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(panel.calls[i].message, c.expected[i].message) << c.what;
      EXPECT_EQ(panel.calls[i].wParam, c.expected[i].wParam) << c.what;
      EXPECT_EQ(panel.calls[i].text, c.expected[i].text) << c.what;
      EXPECT_EQ(panel.calls[i].lParam, c.expected[i].lParam) << c.what;
    }
  }
}

TEST_F(BrowserHostFixture, OnlyAllowedHostsReachTheCallbacks) {
  browser.Navigate("http://elsewhere.example/page.html", nullptr, nullptr, nullptr, nullptr);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Call("CB_InitializeCombox", {}), E_ACCESSDENIED);
  EXPECT_TRUE(panel.calls.empty());
  browser.Navigate("http://127.0.0.1:8080/other.html", nullptr, nullptr, nullptr, nullptr);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Call("CB_InitializeCombox", {}), S_OK);
  EXPECT_EQ(panel.calls.size(), 1u);
}

TEST_F(BrowserHostFixture, EachBrowserKeepsItsOwnCallbackObject) {
  WebPanelProbe otherPanel;
  ASSERT_TRUE(otherPanel.Make(400));
  {
    CVeskBrowser other;
    ASSERT_TRUE(other.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &otherPanel, 5, nullptr, FALSE,
                             nullptr));
    other.SetExternalHosts({"127.0.0.1"});
    auto* external = new CImpIDispatch(&otherPanel);
    other.SetRecvCustDisp(external);
    external->Release();
    other.Navigate("http://127.0.0.1/a.html", nullptr, nullptr, nullptr, nullptr);
    Platform::PumpUntilIdle();
    // A browser made later takes nothing from the first one's pages.
    EXPECT_EQ(Call("CB_ClickAddStock", {Text("1")}), S_OK);
    EXPECT_EQ(Platform::WebPageCall(other.GetSafeHwnd(), "CB_ClickAddStock", {Text("2")}), S_OK);
    ASSERT_EQ(panel.calls.size(), 1u);
    EXPECT_EQ(panel.calls[0].text, "1");
    ASSERT_EQ(otherPanel.calls.size(), 1u);
    EXPECT_EQ(otherPanel.calls[0].text, "2");
    other.DestroyWindow();
  }
  otherPanel.DestroyWindow();
  // With the second panel gone the first one's pages still call their own panel.
  EXPECT_EQ(Call("CB_ClickAddStock", {Text("3")}), S_OK);
  ASSERT_EQ(panel.calls.size(), 2u);
  EXPECT_EQ(panel.calls[1].text, "3");
}

TEST(BrowserHostObject, ReferencesAndAWindowThatIsGone) {
  auto* external = new CImpIDispatch(nullptr);
  void* self = nullptr;
  EXPECT_EQ(external->QueryInterface(IID_IDispatch, &self), S_OK);
  EXPECT_EQ(self, external);
  EXPECT_EQ(external->GetRefCount(), 2);
  IID other = IID_IDispatch;
  other.Data1 ^= 1;
  EXPECT_EQ(external->QueryInterface(other, &self), E_NOINTERFACE);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(external->GetTypeInfoCount(nullptr), E_NOTIMPL);
  // An owner that never was a window: calls are taken and nothing is sent.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(external->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(external->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(external->Release(), 1u);
  EXPECT_EQ(external->Release(), 0u);  // gone
}

TEST_F(BrowserHostFixture, KeysAndFocus) {
  CWnd edit;
  ASSERT_TRUE(edit.Create(AfxRegisterWndClass(0), "other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &panel, 9));
  edit.SetFocus();
  ASSERT_NE(browser.GetWebHwnd(), nullptr);
  EXPECT_FALSE(browser.IsFocus());
  EXPECT_TRUE(browser.SendKey(VK_DOWN));
  EXPECT_TRUE(browser.IsFocus());
  Platform::PumpUntilIdle();

  auto press = [](std::vector<UINT> keys) {
    for (UINT k : keys) {
      Platform::SendKeyInput(k, true);
      Platform::PumpUntilIdle();
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) Platform::SendKeyInput(*it, false);
    Platform::PumpUntilIdle();
  };
  press({VK_F5});
  press({VK_CONTROL, 'P'});
  press({VK_CONTROL, 'N'});
  press({VK_CONTROL, 'C'});
  const std::vector<UINT> reached = Platform::WebPageKeys(browser.GetSafeHwnd());
  EXPECT_EQ(reached, (std::vector<UINT>{VK_DOWN, VK_CONTROL, VK_CONTROL, VK_CONTROL, 'C'}));
  EXPECT_FALSE(browser.GetContextMenu());
}

TEST(BrowserHostDefaults, OnlyTheConfiguredWebServersPagesAndTheProgramsOwn) {
  CWinApp app{"AdvCtrlBrowserTest"};
  WebPanelProbe panel;
  ASSERT_TRUE(panel.Make(0));
  CVeskBrowser browser;
  ASSERT_TRUE(browser.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &panel, 5, nullptr, FALSE, nullptr));
  EXPECT_EQ(browser.GetWebHwnd(), nullptr);  // no document yet
  EXPECT_FALSE(browser.SendKey(VK_DOWN));
  EXPECT_FALSE(browser.IsFocus());
  auto* external = new CImpIDispatch(&panel);
  browser.SetRecvCustDisp(external);
  external->Release();
  // No web server is configured here, so no page from the network may call.
  browser.Navigate("http://127.0.0.1/quotes.html", nullptr, nullptr, nullptr, nullptr);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::WebPageCall(browser.GetSafeHwnd(), "CB_InitializeCombox", {}), E_ACCESSDENIED);
  browser.LoadHTML("<p>own page</p>");
  EXPECT_EQ(Platform::WebPageCall(browser.GetSafeHwnd(), "CB_InitializeCombox", {}), S_OK);
  EXPECT_EQ(panel.calls.size(), 1u);
  browser.DestroyWindow();
  panel.DestroyWindow();
}
