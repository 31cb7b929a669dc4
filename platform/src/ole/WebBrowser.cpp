// The browser control: navigations through their events, the page's window, and the page's
// calls into window.external. Headless the control plays pages itself; with a page engine
// installed the engine's view stands over the document window and reports through EngineLink.
#include "platform/WebBrowser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

#include "ole/WebEngine.h"
#include "platform/Gdi.h"
#include "platform/WinApp.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Reaches the browser's private parts for the document window and the page-side helpers.
struct WebBrowserAccess {
  static bool Navigate(CWebBrowser2* b, const CString& url, DWORD flags) {
    return b->RunNavigation(url, flags, CString(), std::vector<BYTE>(), CString(), true);
  }
  static void SendKey(CWebBrowser2* b, UINT vk);
  static void FocusPage(CWebBrowser2* b);
  static void SyncPage(CWebBrowser2* b);
  static void DropPage(CWebBrowser2* b, HWND document);
};

namespace {

constexpr char kDocumentClass[] = "Internet Explorer_Server";
constexpr UINT kWebCompleteMessage = WM_APP + 0x3F21;  // private: a navigation's document has arrived

struct WebStoreState {
  std::mutex mutex;
  std::vector<Platform::WebNavigationRecord> log;
  IDispatch* external = nullptr;
  std::map<HWND, std::vector<UINT>> keys;
  Platform::WebScriptHandler scripts;
  Platform::WebEngineFactory engines;
};

WebStoreState& WebStore() {
  static WebStoreState* state = new WebStoreState;
  return *state;
}

// The page's text as shown: tags dropped, entities left as they are.
std::string WebPageText(const CString& html) {
  std::string out;
  bool inTag = false;
  for (const char* p = html.GetString(); *p; ++p) {
    if (*p == '<') inTag = true;
    else if (*p == '>') inTag = false;
    else if (!inTag) out += *p;
  }
  return out;
}

CString WebPageTitle(const CString& html) {
  const std::string s = html.GetString();
  const size_t open = s.find("<title>");
  const size_t close = s.find("</title>");
  if (open == std::string::npos || close == std::string::npos || close < open) return CString();
  return CString(s.substr(open + 7, close - open - 7).c_str());
}

// window.external.name(...) or window.external.name, on the object the page reaches.
HRESULT CallWebExternal(IDispatch* external, const char* name, WORD flags, std::vector<VARIANT> pageOrderArgs,
                        VARIANT* result) {
  if (!external || !name) return DISP_E_UNKNOWNNAME;
  std::string copy(name);
  LPOLESTR names[] = {copy.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = external->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (found < 0) return found;
  std::reverse(pageOrderArgs.begin(), pageOrderArgs.end());
  DISPPARAMS params{pageOrderArgs.empty() ? nullptr : pageOrderArgs.data(), nullptr,
                    static_cast<UINT>(pageOrderArgs.size()), 0};
  EXCEPINFO info{};
  UINT argErr = 0;
  return external->Invoke(id, IID_NULL, 0, flags, &params, result, &info, &argErr);
}

CWebBrowser2* BrowserOfDocument(HWND document) {
  return DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(::GetParent(document)));
}

LRESULT DocumentWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      {
        std::lock_guard lock(WebStore().mutex);
        WebStore().keys[hwnd].push_back(static_cast<UINT>(wParam));
      }
      if (CWebBrowser2* b = BrowserOfDocument(hwnd)) WebBrowserAccess::SendKey(b, static_cast<UINT>(wParam));
      return 0;
    }
    case WM_SETFOCUS:
      if (CWebBrowser2* b = BrowserOfDocument(hwnd)) WebBrowserAccess::FocusPage(b);
      return 0;
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW:
      if (CWebBrowser2* b = BrowserOfDocument(hwnd)) WebBrowserAccess::SyncPage(b);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      RECT client;
      ::GetClientRect(hwnd, &client);
      ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
      if (CWebBrowser2* browser = BrowserOfDocument(hwnd)) {
        const std::string text = WebPageText(browser->GetHTML());
        if (!text.empty()) ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_LEFT | DT_TOP | DT_WORDBREAK);
      }
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY: {
      if (CWebBrowser2* b = BrowserOfDocument(hwnd)) WebBrowserAccess::DropPage(b, hwnd);
      std::lock_guard lock(WebStore().mutex);
      WebStore().keys.erase(hwnd);
      break;
    }
    default:
      break;
  }
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterDocumentClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DocumentWindowProc;
    wc.lpszClassName = kDocumentClass;
    ::RegisterClass(&wc);
  });
}

}  // namespace

// The control's side of a page engine view: turns the engine's reports into the control's events
// and state, and holds the view. UI thread; owned by the control, it ends with the document
// window (or the control, whichever goes first).
class CWebBrowser2::EngineLink final : public Platform::WebEngineHost {
 public:
  explicit EngineLink(CWebBrowser2* browser) : m_browser(browser) {}

  bool EngineBeforeNavigate(const std::string& url, bool newWindow) override {
    CWebBrowser2& b = *m_browser;
    if (newWindow) {
      // The host decides; no second window is opened, as headless.
      BOOL refuse = FALSE;
      if (b.m_pEvents) b.m_pEvents->NewWindow3(url.c_str(), &refuse);
      Log(url, navOpenInNewWindow, refuse != FALSE);
      return false;
    }
    if (ownNavigation) {
      // The control ran this one's events already.
      ownNavigation = false;
      return true;
    }
    BOOL cancel = FALSE;
    if (b.m_pEvents) b.m_pEvents->BeforeNavigate2(url.c_str(), 0, "", std::vector<BYTE>(), "", &cancel);
    Log(url, 0, cancel != FALSE);
    if (cancel) return false;
    b.m_busy = TRUE;
    b.m_readyState = READYSTATE_LOADING;
    return true;
  }

  void EngineNavigateComplete(const std::string& url) override {
    CWebBrowser2& b = *m_browser;
    ownNavigation = false;  // whatever the engine did with ours, the next one is the page's
    b.m_url = url.c_str();
    b.m_htmlDocument = false;
    b.m_readyState = READYSTATE_INTERACTIVE;
    if (b.m_pEvents) b.m_pEvents->NavigateComplete2(url.c_str());
  }

  void EngineDocumentComplete(const std::string& url) override {
    CWebBrowser2& b = *m_browser;
    b.m_busy = FALSE;
    b.m_readyState = READYSTATE_COMPLETE;
    if (b.m_pEvents) b.m_pEvents->DocumentComplete(url.c_str());
  }

  void EngineNavigateError(const std::string& url, LONG status) override {
    CWebBrowser2& b = *m_browser;
    ownNavigation = false;
    b.m_busy = FALSE;
    b.m_readyState = READYSTATE_COMPLETE;
    BOOL cancel = FALSE;
    if (b.m_pEvents) b.m_pEvents->NavigateError(url.c_str(), status, &cancel);
  }

  void EngineTitle(const std::string& title) override {
    CWebBrowser2& b = *m_browser;
    b.m_title = title.c_str();
    if (b.m_pEvents) b.m_pEvents->TitleChange(b.m_title);
  }

  HRESULT EngineExternalCall(const std::string& pageUrl, const std::string& name, std::vector<VARIANT>& args,
                             VARIANT* result) override {
    if (!m_browser->ExternalAllowedFor(pageUrl.c_str())) return E_ACCESSDENIED;
    return CallWebExternal(m_browser->GetExternal(), name.c_str(), DISPATCH_METHOD, args, result);
  }

  HRESULT EngineExternalGet(const std::string& pageUrl, const std::string& name, VARIANT* result) override {
    if (!m_browser->ExternalAllowedFor(pageUrl.c_str())) return E_ACCESSDENIED;
    return CallWebExternal(m_browser->GetExternal(), name.c_str(), DISPATCH_PROPERTYGET, {}, result);
  }

  bool EngineKey(MSG& msg) override {
    msg.hwnd = m_browser->m_hWndDocument;
    // The same filters a key of the message queue passes: the host's accelerators first.
    if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(&msg) != FALSE;
    return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
  }

  void EngineFocus(bool focused) override {
    const HWND document = m_browser->m_hWndDocument;
    if (!focused || !document || ::GetFocus() == document) return;
    inFocus = true;
    ::SetFocus(document);
    inFocus = false;
  }

  bool EngineMouse(UINT message, WPARAM keys, int x, int y) override {
    const HWND document = m_browser->m_hWndDocument;
    if (!document) return false;
    MSG msg{};
    msg.hwnd = document;
    msg.message = message;
    msg.wParam = keys;
    msg.lParam = MAKELPARAM(x, y);
    if (EngineKey(msg)) return true;
    ::SendMessage(document, message, keys, msg.lParam);
    return false;
  }

  bool EngineContextMenuAllowed() override { return m_browser->m_bContextMenu != FALSE; }

  void Log(const std::string& url, DWORD flags, bool cancelled) {
    std::lock_guard lock(WebStore().mutex);
    WebStore().log.push_back(
        Platform::WebNavigationRecord{m_browser->m_hWnd, CString(url.c_str()), flags, CString(), cancelled});
  }

  std::unique_ptr<Platform::WebEngineView> view;
  bool ownNavigation = false;  // the next navigation is one the control started
  bool inFocus = false;        // the page itself is taking the focus

 private:
  CWebBrowser2* m_browser;
};

void WebBrowserAccess::SendKey(CWebBrowser2* b, UINT vk) {
  if (b->m_engine && b->m_engine->view) b->m_engine->view->SendKey(vk);
}

void WebBrowserAccess::FocusPage(CWebBrowser2* b) {
  if (b->m_engine && b->m_engine->view && !b->m_engine->inFocus) b->m_engine->view->Focus();
}

void WebBrowserAccess::SyncPage(CWebBrowser2* b) {
  if (b->m_engine && b->m_engine->view) b->m_engine->view->Sync();
}

void WebBrowserAccess::DropPage(CWebBrowser2* b, HWND document) {
  if (b->m_hWndDocument == document) b->m_engine.reset();
}

IMPLEMENT_DYNAMIC(CWebBrowser2, CWnd)

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(kWebCompleteMessage, OnDocumentArrived)
END_MESSAGE_MAP()

CWebBrowser2::CWebBrowser2() = default;
CWebBrowser2::~CWebBrowser2() {
  // The engine view goes before the window does: it must not report into a half-destroyed control.
  m_engine.reset();
}

BOOL CWebBrowser2::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  RegisterDocumentClass();
  m_hWndDocument = nullptr;
  m_engine.reset();
  if (!CWnd::Create(AfxRegisterWndClass(0), lpszWindowName ? lpszWindowName : "", dwStyle | WS_CLIPCHILDREN, rect,
                    pParentWnd, nID))
    return FALSE;
  // With a page engine the page's window exists from the start: the engine shows the blank page.
  if (Platform::HasWebEngine()) MakeDocumentWindow();
  return TRUE;
}

void CWebBrowser2::MakeDocumentWindow() {
  if (m_hWndDocument && ::IsWindow(m_hWndDocument)) return;
  CRect client;
  GetClientRect(&client);
  m_hWndDocument = ::CreateWindowEx(0, kDocumentClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, client.Width(),
                                    client.Height(), m_hWnd, nullptr, nullptr, nullptr);
  if (!m_hWndDocument || !Platform::HasWebEngine()) return;
  auto link = std::make_unique<EngineLink>(this);
  link->view = Platform::CreateWebEngineView(m_hWndDocument, link.get());
  if (link->view) {
    m_engine = std::move(link);
    if (!m_bScrollBars) m_engine->view->ShowScrollBars(false);
    m_engine->view->Sync();
  }
}

void CWebBrowser2::SetScrollBars(BOOL shown) {
  m_bScrollBars = shown ? TRUE : FALSE;
  if (m_engine && m_engine->view) m_engine->view->ShowScrollBars(m_bScrollBars != FALSE);
}

bool CWebBrowser2::ExternalAllowedFor(LPCSTR pageUrl) const {
  if (m_externalHosts.empty() || m_htmlDocument) return true;
  const std::string host = Platform::WebUrlHost(pageUrl ? pageUrl : "");
  if (host.empty()) return false;
  for (const CString& allowed : m_externalHosts)
    if (Platform::WebUrlHost(std::string("http://") + allowed.GetString()) == host) return true;
  return false;
}

HRESULT CWebBrowser2::ExecScript(LPCSTR script, VARIANT* result) {
  if (result) VariantInit(result);
  if (m_engine && m_engine->view) return m_engine->view->RunScript(script ? script : "", result);
  Platform::WebScriptHandler handler;
  {
    std::lock_guard lock(WebStore().mutex);
    handler = WebStore().scripts;
  }
  if (!handler) return E_NOTIMPL;
  VARIANT ignored;
  return handler(m_hWnd, CString(script ? script : ""), result ? result : &ignored);
}

IDispatch* CWebBrowser2::GetExternal() const { return m_pExternal ? m_pExternal : Platform::GetWebExternal(); }

void CWebBrowser2::Navigate(LPCSTR url, DWORD flags, LPCSTR targetFrame, const std::vector<BYTE>* postData,
                            LPCSTR headers) {
  RunNavigation(CString(url ? url : ""), flags, CString(targetFrame ? targetFrame : ""),
                postData ? *postData : std::vector<BYTE>(), CString(headers ? headers : ""), !(flags & navNoHistory));
}

void CWebBrowser2::Navigate2(const VARIANT* url, const VARIANT* flags, const VARIANT* targetFrame, const VARIANT*,
                             const VARIANT* headers) {
  Navigate(url && url->vt == VT_BSTR ? url->bstrVal.GetString() : "",
           flags && flags->vt != VT_EMPTY ? static_cast<DWORD>(flags->lVal) : 0,
           targetFrame && targetFrame->vt == VT_BSTR ? targetFrame->bstrVal.GetString() : nullptr, nullptr,
           headers && headers->vt == VT_BSTR ? headers->bstrVal.GetString() : nullptr);
}

bool CWebBrowser2::RunNavigation(const CString& url, DWORD flags, const CString& target, const std::vector<BYTE>& post,
                                 const CString& headers, bool addToHistory) {
  BOOL cancel = FALSE;
  if (m_pEvents) m_pEvents->BeforeNavigate2(url, flags, target, post, headers, &cancel);
  {
    std::lock_guard lock(WebStore().mutex);
    WebStore().log.push_back(Platform::WebNavigationRecord{m_hWnd, url, flags, target, cancel != FALSE});
  }
  if (cancel) return false;
  if (m_engine && m_engine->view && !(flags & navOpenInNewWindow)) {
    m_busy = TRUE;
    m_readyState = READYSTATE_LOADING;
    m_engine->ownNavigation = true;
    m_engine->view->Navigate(url.GetString(), post, headers.GetString());
    return true;
  }
  m_htmlDocument = false;
  if (flags & navOpenInNewWindow) {
    // A page wanting a window of its own: the host decides; headless none is opened.
    BOOL refuse = FALSE;
    if (m_pEvents) m_pEvents->NewWindow3(url, &refuse);
    return !refuse;
  }
  m_busy = TRUE;
  m_readyState = READYSTATE_LOADING;
  m_url = url;
  if (addToHistory) {
    if (m_historyAt + 1 < static_cast<int>(m_history.size())) m_history.resize(static_cast<size_t>(m_historyAt + 1));
    m_history.push_back(url);
    m_historyAt = static_cast<int>(m_history.size()) - 1;
  }
  // The document arrives later, as a page does.
  PostMessage(kWebCompleteMessage, 0, 0);
  return true;
}

void CWebBrowser2::Completed(const CString& url) {
  if (!m_busy) return;
  MakeDocumentWindow();
  const CString title = WebPageTitle(m_html);
  m_title = title.IsEmpty() ? url : title;
  m_busy = FALSE;
  m_readyState = READYSTATE_COMPLETE;
  if (m_hWndDocument) ::InvalidateRect(m_hWndDocument, nullptr, TRUE);
  if (m_pEvents) {
    m_pEvents->NavigateComplete2(url);
    m_pEvents->TitleChange(m_title);
    m_pEvents->DocumentComplete(url);
  }
}

void CWebBrowser2::GoBack() {
  if (m_engine && m_engine->view) return m_engine->view->GoBack();
  if (m_historyAt <= 0) return;
  if (RunNavigation(m_history[static_cast<size_t>(m_historyAt - 1)], 0, CString(), {}, CString(), false)) --m_historyAt;
}

void CWebBrowser2::GoForward() {
  if (m_engine && m_engine->view) return m_engine->view->GoForward();
  if (m_historyAt + 1 >= static_cast<int>(m_history.size())) return;
  if (RunNavigation(m_history[static_cast<size_t>(m_historyAt + 1)], 0, CString(), {}, CString(), false)) ++m_historyAt;
}

void CWebBrowser2::GoHome() { Navigate("about:blank"); }
void CWebBrowser2::Refresh() {
  if (m_engine && m_engine->view) return m_engine->view->Reload();
  if (!m_url.IsEmpty()) RunNavigation(m_url, 0, CString(), {}, CString(), false);
}
void CWebBrowser2::Stop() {
  if (m_engine && m_engine->view) {
    m_engine->ownNavigation = false;
    m_engine->view->Stop();
  }
  m_busy = FALSE;
  if (m_readyState == READYSTATE_LOADING) m_readyState = READYSTATE_INTERACTIVE;
}

void CWebBrowser2::SetStatusText(LPCSTR text) {
  m_statusText = text ? text : "";
  if (m_pEvents) m_pEvents->StatusTextChange(m_statusText);
}

void CWebBrowser2::LoadHTML(LPCSTR html) {
  m_html = html ? html : "";
  m_htmlDocument = true;
  if (m_engine && m_engine->view) {
    m_engine->ownNavigation = false;
    m_engine->view->LoadHtml(m_html.GetString(), "about:blank");
    return;
  }
  const CString title = WebPageTitle(m_html);
  if (!title.IsEmpty()) m_title = title;
  if (m_hWndDocument) ::InvalidateRect(m_hWndDocument, nullptr, TRUE);
}

BOOL CWebBrowser2::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == m_hWndDocument && m_hWndDocument && pMsg->message == WM_KEYDOWN && m_pEvents &&
      m_pEvents->TranslateAccelerator(pMsg))
    return TRUE;
  return FALSE;
}

void CWebBrowser2::OnSize(UINT, int cx, int cy) {
  if (m_hWndDocument) ::MoveWindow(m_hWndDocument, 0, 0, cx, cy, TRUE);
}

LRESULT CWebBrowser2::OnDocumentArrived(WPARAM, LPARAM) {
  Completed(m_url);
  return 0;
}

namespace Platform {

std::vector<WebNavigationRecord> WebNavigationLog() {
  std::lock_guard lock(WebStore().mutex);
  return WebStore().log;
}

void ClearWebNavigationLog() {
  std::lock_guard lock(WebStore().mutex);
  WebStore().log.clear();
}

void SetWebExternal(IDispatch* external) {
  std::lock_guard lock(WebStore().mutex);
  WebStore().external = external;
}

IDispatch* GetWebExternal() {
  std::lock_guard lock(WebStore().mutex);
  return WebStore().external;
}

HRESULT WebPageCall(HWND browser, LPCSTR name, const std::vector<VARIANT>& args, VARIANT* result) {
  auto* b = DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(browser));
  if (!b) return DISP_E_UNKNOWNNAME;
  if (!b->ExternalAllowedFor(b->GetLocationURL())) return E_ACCESSDENIED;
  return CallWebExternal(b->GetExternal(), name, DISPATCH_METHOD, args, result);
}

HRESULT WebPageGetProperty(HWND browser, LPCSTR name, VARIANT* result) {
  auto* b = DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(browser));
  if (!b) return DISP_E_UNKNOWNNAME;
  if (!b->ExternalAllowedFor(b->GetLocationURL())) return E_ACCESSDENIED;
  return CallWebExternal(b->GetExternal(), name, DISPATCH_PROPERTYGET, {}, result);
}

WebScriptHandler SetWebScriptHandler(WebScriptHandler handler) {
  std::lock_guard lock(WebStore().mutex);
  std::swap(WebStore().scripts, handler);
  return handler;
}

bool HasWebEngine() {
  std::lock_guard lock(WebStore().mutex);
  return static_cast<bool>(WebStore().engines);
}

void SetWebEngineFactory(WebEngineFactory factory) {
  std::lock_guard lock(WebStore().mutex);
  WebStore().engines = std::move(factory);
}

std::unique_ptr<WebEngineView> CreateWebEngineView(HWND document, WebEngineHost* host) {
  WebEngineFactory factory;
  {
    std::lock_guard lock(WebStore().mutex);
    factory = WebStore().engines;
  }
  return factory ? factory(document, host) : nullptr;
}

std::string WebUrlHost(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::string();
  size_t start = scheme + 3;
  size_t end = url.find_first_of("/?#", start);
  if (end == std::string::npos) end = url.size();
  std::string authority = url.substr(start, end - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    host = authority.substr(0, close == std::string::npos ? authority.size() : close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

void WebClickLink(HWND browser, LPCSTR url, bool newWindow) {
  if (auto* b = DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(browser)))
    WebBrowserAccess::Navigate(b, CString(url ? url : ""), newWindow ? navOpenInNewWindow : 0);
}

std::vector<UINT> WebPageKeys(HWND browser) {
  auto* b = DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(browser));
  if (!b || !b->GetDocumentWindow()) return {};
  std::lock_guard lock(WebStore().mutex);
  auto it = WebStore().keys.find(b->GetDocumentWindow());
  return it == WebStore().keys.end() ? std::vector<UINT>() : it->second;
}

}  // namespace Platform
