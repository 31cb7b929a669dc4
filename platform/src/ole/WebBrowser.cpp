// The browser control headless: navigations through their events, the page's window, and the
// page's calls into window.external.
#include "platform/WebBrowser.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/Gdi.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

constexpr char kDocumentClass[] = "Internet Explorer_Server";
constexpr UINT kWebCompleteMessage = WM_APP + 0x3F21;  // private: a navigation's document has arrived

struct WebStoreState {
  std::mutex mutex;
  std::vector<Platform::WebNavigationRecord> log;
  IDispatch* external = nullptr;
  std::map<HWND, std::vector<UINT>> keys;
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

LRESULT DocumentWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      std::lock_guard lock(WebStore().mutex);
      WebStore().keys[hwnd].push_back(static_cast<UINT>(wParam));
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      RECT client;
      ::GetClientRect(hwnd, &client);
      ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
      if (auto* browser = DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(::GetParent(hwnd)))) {
        const std::string text = WebPageText(browser->GetHTML());
        if (!text.empty()) ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_LEFT | DT_TOP | DT_WORDBREAK);
      }
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY: {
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

// Reaches the browser's private parts for the page-side helpers below.
struct WebBrowserAccess {
  static bool Navigate(CWebBrowser2* b, const CString& url, DWORD flags) {
    return b->RunNavigation(url, flags, CString(), std::vector<BYTE>(), CString(), true);
  }
};

IMPLEMENT_DYNAMIC(CWebBrowser2, CWnd)

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(kWebCompleteMessage, OnDocumentArrived)
END_MESSAGE_MAP()

CWebBrowser2::CWebBrowser2() = default;
CWebBrowser2::~CWebBrowser2() = default;

BOOL CWebBrowser2::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  RegisterDocumentClass();
  m_hWndDocument = nullptr;
  return CWnd::Create(AfxRegisterWndClass(0), lpszWindowName ? lpszWindowName : "", dwStyle | WS_CLIPCHILDREN, rect,
                      pParentWnd, nID);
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
  if (!m_hWndDocument || !::IsWindow(m_hWndDocument)) {
    CRect client;
    GetClientRect(&client);
    m_hWndDocument = ::CreateWindowEx(0, kDocumentClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, client.Width(),
                                      client.Height(), m_hWnd, nullptr, nullptr, nullptr);
  }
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
  if (m_historyAt <= 0) return;
  if (RunNavigation(m_history[static_cast<size_t>(m_historyAt - 1)], 0, CString(), {}, CString(), false)) --m_historyAt;
}

void CWebBrowser2::GoForward() {
  if (m_historyAt + 1 >= static_cast<int>(m_history.size())) return;
  if (RunNavigation(m_history[static_cast<size_t>(m_historyAt + 1)], 0, CString(), {}, CString(), false)) ++m_historyAt;
}

void CWebBrowser2::GoHome() { Navigate("about:blank"); }
void CWebBrowser2::Refresh() {
  if (!m_url.IsEmpty()) RunNavigation(m_url, 0, CString(), {}, CString(), false);
}
void CWebBrowser2::Stop() {
  m_busy = FALSE;
  if (m_readyState == READYSTATE_LOADING) m_readyState = READYSTATE_INTERACTIVE;
}

void CWebBrowser2::SetStatusText(LPCSTR text) {
  m_statusText = text ? text : "";
  if (m_pEvents) m_pEvents->StatusTextChange(m_statusText);
}

void CWebBrowser2::LoadHTML(LPCSTR html) {
  m_html = html ? html : "";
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
  IDispatch* external = b ? b->GetExternal() : nullptr;
  if (!external || !name) return DISP_E_UNKNOWNNAME;
  std::string copy(name);
  LPOLESTR names[] = {copy.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = external->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (found < 0) return found;
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  EXCEPINFO info{};
  UINT argErr = 0;
  return external->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, &info, &argErr);
}

HRESULT WebPageGetProperty(HWND browser, LPCSTR name, VARIANT* result) {
  auto* b = DYNAMIC_DOWNCAST(CWebBrowser2, CWnd::FromHandlePermanent(browser));
  IDispatch* external = b ? b->GetExternal() : nullptr;
  if (!external || !name) return DISP_E_UNKNOWNNAME;
  std::string copy(name);
  LPOLESTR names[] = {copy.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = external->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (found < 0) return found;
  DISPPARAMS params{nullptr, nullptr, 0, 0};
  EXCEPINFO info{};
  UINT argErr = 0;
  return external->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, result, &info, &argErr);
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
