#include "CVeskHtmlViews.h"

#include <cstdio>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "CVeskTabViewCtrlBar.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

// A text as a quoted script string: quotes, backslashes and control characters escaped, so page
// ids and texts never become script of their own.
CString HtmlScriptString(LPCSTR text) {
  CString out = "\"";
  for (const char* p = text ? text : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += "\"";
  return out;
}

// Script prelude: e is the element of that id, sel tells whether it is a select element.
CString HtmlElementScript(LPCSTR id, LPCSTR body) {
  CString script;
  script.Format("(function(){var e=document.getElementById(%s);"
                "var sel=!!e&&String(e.tagName).toUpperCase()==\"SELECT\";%s})()",
                HtmlScriptString(id).GetString(), body);
  return script;
}

CString HtmlNumber(long n) {
  CString text;
  text.Format("%ld", n);
  return text;
}

bool HtmlViewIsTabBar(CWnd* parent) { return parent && parent->IsKindOf(RUNTIME_CLASS(CVeskTabViewCtrlBar)); }

}  // namespace

// ---- HTML child control --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CHtmlCtrl, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlCtrl, CHtmlView)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CHtmlCtrl::Create(const RECT& rc, CWnd* pParent, UINT nID, DWORD dwStyle, CCreateContext* pContext) {
  return CHtmlView::Create(nullptr, nullptr, dwStyle, rc, pParent, nID, pContext);
}

BOOL CHtmlCtrl::CreateFromStatic(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  CWnd* placeholder = pParent->GetDlgItem(static_cast<int>(nID));
  if (!placeholder) return FALSE;
  CRect r;
  placeholder->GetWindowRect(&r);
  pParent->ScreenToClient(&r);
  placeholder->DestroyWindow();
  return Create(r, pParent, nID, WS_CHILD | WS_VISIBLE);
}

HRESULT CHtmlCtrl::SetHTML(LPCSTR text) {
  if (!m_wndBrowser.GetSafeHwnd()) return E_FAIL;
  m_wndBrowser.LoadHTML(text ? text : "");
  return S_OK;
}

void CHtmlCtrl::OnAppCmd(LPCSTR word) {
  if (!m_pCmdMap || !word) return;
  CWnd* parent = GetParent();
  for (const HTMLCMDMAP* entry = m_pCmdMap; entry->name; ++entry)
    if (strcasecmp(entry->name, word) == 0 && parent)
      parent->PostMessage(WM_COMMAND, entry->nID, 0);
}

void CHtmlCtrl::OnBeforeNavigate2(LPCSTR lpszURL, DWORD, LPCSTR, CByteArray&, LPCSTR, BOOL* pbCancel) {
  if (lpszURL && std::strncmp(lpszURL, "app:", 4) == 0) {
    OnAppCmd(lpszURL + 4);
    if (pbCancel) *pbCancel = TRUE;
  }
}

BOOL CHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  if (m_bHideMenu) {
    switch (pMsg->message) {
      case WM_CONTEXTMENU:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK: {
        char className[64] = {0};
        ::GetClassName(pMsg->hwnd, className, sizeof className);
        if (std::strcmp(className, "Internet Explorer_Server") == 0) {
          if (pMsg->message == WM_RBUTTONUP)
            if (CWnd* parent = GetParent()) parent->SendMessage(WM_CONTEXTMENU, pMsg->wParam, pMsg->lParam);
          return TRUE;
        }
        break;
      }
      default: break;
    }
  }
  return CHtmlView::PreTranslateMessage(pMsg);
}

void CHtmlCtrl::OnDestroy() { CWnd::OnDestroy(); }

void CHtmlCtrl::OnSize(UINT nType, int cx, int cy) { CHtmlView::OnSize(nType, cx, cy); }

int CHtmlCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // The window's own answer: a click does not make the control its frame's active view.
  return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// ---- tab page HTML view --------------------------------------------------------------------

const GUID CVeskHtmlView::CLSID_MozillaWebBrowser = {
    0x1339B54C, 0x3453, 0x11D2, {0x93, 0xB9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};

namespace {
const GUID kHtmlWebBrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
}  // namespace

const GUID* CVeskHtmlView::sm_lpCLSID = &kHtmlWebBrowserClsid;
UINT CVeskHtmlView::sm_nBrowserType = 0;

IMPLEMENT_DYNCREATE(CVeskHtmlView, CHtmlView)

BEGIN_MESSAGE_MAP(CVeskHtmlView, CHtmlView)
  ON_WM_INITMENU()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_RANGE(10000, 11000, OnCheckPopupMenu)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CVeskHtmlView::~CVeskHtmlView() { m_popup.DestroyVeskPopupMenu(); }

const GUID* CVeskHtmlView::GetBrowserCLSID(UINT type) {
  if (type == 0) return &kHtmlWebBrowserClsid;
  if (type == 1) return &CLSID_MozillaWebBrowser;
  return nullptr;
}

BOOL CVeskHtmlView::IsWebBrowserInstalled(UINT type) {
  // The platform's browser is the only control there is; the alternative one never is.
  return type == 0 ? TRUE : FALSE;
}

BOOL CVeskHtmlView::SetBrowserType(UINT type) {
  if (!IsWebBrowserInstalled(type)) return FALSE;
  sm_lpCLSID = GetBrowserCLSID(type);
  sm_nBrowserType = type;
  return TRUE;
}

BOOL CVeskHtmlView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CHtmlView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CVeskHtmlView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN && pMsg->hwnd && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    m_hRightClicked = pMsg->hwnd;
    SendMessage(WM_RBUTTONDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CHtmlView::PreTranslateMessage(pMsg);
}

BOOL CVeskHtmlView::IsCallByTabViewCtrlBar() const { return HtmlViewIsTabBar(GetParent()) ? TRUE : FALSE; }

BOOL CVeskHtmlView::IsCurSelItem() const {
  CWnd* parent = GetParent();
  if (!HtmlViewIsTabBar(parent)) return FALSE;
  auto* bar = static_cast<CVeskTabViewCtrlBar*>(parent);
  return bar->GetView(bar->GetCurSel()) == this ? TRUE : FALSE;
}

void CVeskHtmlView::SendGoNavToViewsExcept(const CView* except, UINT, UINT wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (HtmlViewIsTabBar(parent))
    static_cast<CVeskTabViewCtrlBar*>(parent)->SendMessageToViewsExcept(except, WM_VESK_GO_NAV, wParam, lParam);
}

BOOL CVeskHtmlView::SetNaviInfo(AdvCtrlComm::NavigateInfo* info) {
  CWnd* parent = GetParent();
  if (!info || !HtmlViewIsTabBar(parent)) return FALSE;
  return static_cast<CVeskTabViewCtrlBar*>(parent)->SetNavigateInfo(info);
}

BOOL CVeskHtmlView::GetNaviInfo(AdvCtrlComm::NavigateInfo* info) {
  CWnd* parent = GetParent();
  if (!info || !HtmlViewIsTabBar(parent)) return FALSE;
  return static_cast<CVeskTabViewCtrlBar*>(parent)->GetNavigateInfo(info);
}

void CVeskHtmlView::OnRButtonDown(UINT nFlags, CPoint point) {
  m_popup.DestroyVeskPopupMenu();
  m_popup.CreatePopupMenu();
  CPoint cursor;
  ::GetCursorPos(&cursor);
  m_popup.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
  CHtmlView::OnRButtonDown(nFlags, point);
}

void CVeskHtmlView::OnInitMenu(CMenu* pMenu) {
  if (m_popup.GetSafeHmenu()) m_popup.LoadFrameMenu(GetParentFrame());
  CHtmlView::OnInitMenu(pMenu);
}

void CVeskHtmlView::OnCheckPopupMenu(UINT nID) {
  if (nID >= 10800 && nID <= 10900 && m_hRightClicked && ::IsWindow(m_hRightClicked))
    CWnd::FromHandle(m_hRightClicked)->OnCmdMsg(nID, 0, nullptr, nullptr);
  m_popup.DestroyVeskPopupMenu();
}

void CVeskHtmlView::OnSize(UINT nType, int cx, int cy) { CHtmlView::OnSize(nType, cx, cy); }

// ---- DHTML view ----------------------------------------------------------------------------

class CDHTMLView::Events : public CWebBrowserEvents {
 public:
  explicit Events(CDHTMLView* view) : m_view(view) {}
  void BeforeNavigate2(LPCSTR url, DWORD, LPCSTR, const std::vector<BYTE>&, LPCSTR, BOOL*) override {
    m_view->OnBeforeNavigate(url);
  }
  void NavigateComplete2(LPCSTR url) override { m_view->OnNavigateComplete(url); }
  void DocumentComplete(LPCSTR url) override {
    if (url && std::strcmp(url, "about:blank") != 0) m_view->OnDocumentComplete(url);
  }
  void TitleChange(LPCSTR title) override {
    if (m_view->m_bUseHtmlTitle && m_view->GetSafeHwnd()) m_view->SetWindowText(title ? title : "");
  }

 private:
  CDHTMLView* m_view;
};

IMPLEMENT_DYNAMIC(CDHTMLView, CView)

BEGIN_MESSAGE_MAP(CDHTMLView, CView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDHTMLView::~CDHTMLView() {
  SetExternalDispatch(nullptr);
  delete m_pEvents;
}

void CDHTMLView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  if (!m_wndBrowser.GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    if (!m_pEvents) m_pEvents = new Events(this);
    if (!m_wndBrowser.Create(nullptr, WS_CHILD | WS_VISIBLE, client, this, 102)) {
      DestroyWindow();
      return;
    }
    m_wndBrowser.SetEventSink(m_pEvents);
    m_wndBrowser.SetExternal(CanAccessExternal() ? m_pExternal : nullptr);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  }
  Navigate(GetDefaultURL());
}

BOOL CDHTMLView::CanAccessExternal() { return IsExternalDispatchSafe(); }

void CDHTMLView::SetExternalDispatch(IDispatch* external) {
  if (external) external->AddRef();
  if (m_pExternal) m_pExternal->Release();
  m_pExternal = external;
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.SetExternal(CanAccessExternal() ? m_pExternal : nullptr);
}

void CDHTMLView::OnBeforeNavigate(LPCSTR) { m_strCurrentUrl.Empty(); }

void CDHTMLView::OnNavigateComplete(LPCSTR url) {
  m_strCurrentUrl = url ? url : "";
  if (m_bUseHtmlTitle && GetSafeHwnd()) SetWindowText(m_wndBrowser.GetLocationName());
}

void CDHTMLView::OnDocumentComplete(LPCSTR) {}

void CDHTMLView::Navigate(LPCSTR url, DWORD flags, LPCSTR targetFrame, LPCSTR headers, LPVOID postData,
                          DWORD postLength) {
  if (!m_wndBrowser.GetSafeHwnd()) return;
  std::vector<BYTE> post;
  if (postData) {
    const auto* bytes = static_cast<const BYTE*>(postData);
    const size_t n = postLength ? postLength : std::strlen(static_cast<const char*>(postData));
    post.assign(bytes, bytes + n);
  }
  m_wndBrowser.Navigate(url, flags, targetFrame, post.empty() ? nullptr : &post, headers);
}

BOOL CDHTMLView::LoadFromResource(LPCSTR name) {
  char module[1024] = {0};
  if (!::GetModuleFileName(nullptr, module, sizeof module)) return FALSE;
  CString url;
  url.Format("res://%s/%s", module, name ? name : "");
  Navigate(url);
  return TRUE;
}

BOOL CDHTMLView::LoadFromResource(UINT id) {
  char module[1024] = {0};
  if (!::GetModuleFileName(nullptr, module, sizeof module)) return FALSE;
  CString url;
  url.Format("res://%s/%d", module, static_cast<int>(id));
  Navigate(url);
  return TRUE;
}

void CDHTMLView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.MoveWindow(0, 0, cx, cy, TRUE);
}

void CDHTMLView::OnDestroy() {
  if (m_wndBrowser.GetSafeHwnd()) {
    m_wndBrowser.SetEventSink(nullptr);
    m_wndBrowser.DestroyWindow();
  }
  m_strCurrentUrl.Empty();
  CView::OnDestroy();
}

bool CDHTMLView::RunScript(const CString& script, VARIANT* result) {
  if (!m_wndBrowser.GetSafeHwnd()) return false;
  VARIANT ignored;
  return SUCCEEDED(m_wndBrowser.ExecScript(script, result ? result : &ignored));
}

CString CDHTMLView::ScriptText(const CString& script) {
  VARIANT v;
  if (!RunScript(script, &v)) return CString();
  if (v.vt == VT_BSTR) return v.bstrVal;
  VARIANT text;
  if (v.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&text, &v, 0, VT_BSTR))) return text.bstrVal;
  return CString();
}

long CDHTMLView::ScriptNumber(const CString& script, long fallback) {
  VARIANT v;
  if (!RunScript(script, &v)) return fallback;
  if (v.vt == VT_I4) return v.lVal;
  if (v.vt == VT_R8) return static_cast<long>(v.dblVal);
  if (v.vt == VT_BOOL) return v.boolVal ? 1 : 0;
  return fallback;
}

CString CDHTMLView::GetElementText(LPCSTR id) {
  return ScriptText(HtmlElementScript(id, "return e?String(e.innerText):\"\";"));
}

void CDHTMLView::SetElementText(LPCSTR id, LPCSTR text) {
  RunScript(HtmlElementScript(id, "if(e)e.innerText=" + HtmlScriptString(text) + ";"));
}

CString CDHTMLView::GetElementHtml(LPCSTR id) {
  return ScriptText(HtmlElementScript(id, "return e?String(e.innerHTML):\"\";"));
}

void CDHTMLView::SetElementHtml(LPCSTR id, LPCSTR html) {
  RunScript(HtmlElementScript(id, "if(e)e.innerHTML=" + HtmlScriptString(html) + ";"));
}

void CDHTMLView::SetFocusToElement(LPCSTR id) { RunScript(HtmlElementScript(id, "if(e&&e.focus)e.focus();")); }

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, CString& value) {
  if (save)
    value = ScriptText(HtmlElementScript(id, "if(!e)return \"\";return e.value!==undefined?String(e.value):String(e.innerText);"));
  else
    RunScript(HtmlElementScript(id, "if(!e)return;var t=" + HtmlScriptString(value) +
                                        ";if(e.value!==undefined)e.value=t;else e.innerText=t;"));
}

namespace {

// The standard prompts of a failed exchange.
[[noreturn]] void HtmlExchangeFailed(CDHTMLView* view, LPCSTR id, LPCSTR prompt) {
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  view->SetFocusToElement(id);
  AfxThrowUserException();
}

bool HtmlParseLong(const CString& text, long& out) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(t, &end, 10);
  if (errno || !end || *end) return false;
  out = v;
  return true;
}

// A narrower number exchanged in its long form; a saved value outside [low, high] is refused
// with the prompt.
template <class T>
void HtmlExchangeNarrowed(CDHTMLView* view, BOOL save, LPCSTR id, T& value, long low, long high, LPCSTR prompt) {
  long wide = static_cast<long>(value);
  view->DDX_DHtml_ElementText(save, id, wide);
  if (!save) return;
  if (wide < low || wide > high) HtmlExchangeFailed(view, id, prompt);
  value = static_cast<T>(wide);
}

}  // namespace

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, long& value) {
  CString text;
  if (!save) {
    text.Format("%ld", value);
    DDX_DHtml_ElementText(FALSE, id, text);
    return;
  }
  DDX_DHtml_ElementText(TRUE, id, text);
  if (!HtmlParseLong(text, value)) HtmlExchangeFailed(this, id, "請輸入整數。");
}

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, int& value) {
  HtmlExchangeNarrowed(this, save, id, value, INT32_MIN, INT32_MAX, "請輸入整數。");
}

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, double& value) {
  CString text;
  if (!save) {
    text.Format("%.*g", 15, value);
    DDX_DHtml_ElementText(FALSE, id, text);
    return;
  }
  DDX_DHtml_ElementText(TRUE, id, text);
  text.Trim();
  char* end = nullptr;
  const double v = text.IsEmpty() ? 0 : std::strtod(text, &end);
  if (text.IsEmpty() || !end || *end) HtmlExchangeFailed(this, id, "請輸入數字。");
  value = v;
}

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, short& value) {
  HtmlExchangeNarrowed(this, save, id, value, INT16_MIN, INT16_MAX, "請輸入整數。");
}

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, DWORD& value) {
  HtmlExchangeNarrowed(this, save, id, value, 0, static_cast<long>(UINT32_MAX), "請輸入正整數。");
}

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, float& value) {
  double wide = value;
  DDX_DHtml_ElementText(save, id, wide);
  if (save) value = static_cast<float>(wide);
}

void CDHTMLView::DDX_DHtml_Radio(BOOL save, LPCSTR name, long& value) {
  const CString list = "var r=document.getElementsByName?document.getElementsByName(" + HtmlScriptString(name) +
                       "):[];";
  if (save)
    value = ScriptNumber("(function(){" + list + "for(var i=0;i<r.length;i++)if(r[i].checked)return i;return -1;})()", -1);
  else
    RunScript("(function(){" + list + "for(var i=0;i<r.length;i++)r[i].checked=(i==" + HtmlNumber(value) + ");})()");
}

VARIANT CDHTMLView::GetElementProperty(LPCSTR id, LPCSTR property) {
  VARIANT v;
  if (!RunScript(HtmlElementScript(id, "if(!e)return;var v=e[" + HtmlScriptString(property) +
                                           "];return typeof v==\"object\"||typeof v==\"function\"?undefined:v;"),
                 &v))
    VariantInit(&v);
  return v;
}

void CDHTMLView::SetElementProperty(LPCSTR id, LPCSTR property, const VARIANT& value) {
  CString literal;
  switch (value.vt) {
    case VT_BSTR: literal = HtmlScriptString(value.bstrVal); break;
    case VT_BOOL: literal = value.boolVal ? "true" : "false"; break;
    case VT_I4: literal = HtmlNumber(value.lVal); break;
    case VT_R8:
      if (!std::isfinite(value.dblVal)) return;
      literal.Format("%.17g", value.dblVal);
      break;
    default: {
      VARIANT text;
      if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return;
      literal = HtmlScriptString(text.bstrVal);
    }
  }
  RunScript(HtmlElementScript(id, "if(e)e[" + HtmlScriptString(property) + "]=" + literal + ";"));
}

void CDHTMLView::DDX_DHtml_CheckBox(BOOL save, LPCSTR id, int& value) {
  if (save)
    value = static_cast<int>(ScriptNumber(HtmlElementScript(id, "return e&&e.checked?1:0;"), 0));
  else
    RunScript(HtmlElementScript(id, value ? "if(e)e.checked=true;" : "if(e)e.checked=false;"));
}

void CDHTMLView::DDX_DHtml_SelectValue(BOOL save, LPCSTR id, CString& value) {
  if (save)
    value = ScriptText(HtmlElementScript(id, "return sel?String(e.value):\"\";"));
  else
    RunScript(HtmlElementScript(id, "if(sel)e.value=" + HtmlScriptString(value) + ";"));
}

void CDHTMLView::DDX_DHtml_SelectString(BOOL save, LPCSTR id, CString& value) {
  if (save) {
    value = ScriptText(HtmlElementScript(
        id, "if(!sel||e.selectedIndex<0)return \"\";return String(e.options[e.selectedIndex].text);"));
  } else {
    RunScript(HtmlElementScript(id, "if(!sel)return;var t=" + HtmlScriptString(value) +
                                        ";for(var i=0;i<e.options.length;i++)if(e.options[i].text==t){"
                                        "e.selectedIndex=i;break;}"));
  }
}

void CDHTMLView::DDX_DHtml_SelectIndex(BOOL save, LPCSTR id, long& value) {
  if (save)
    value = ScriptNumber(HtmlElementScript(id, "return sel?e.selectedIndex:-1;"), -1);
  else
    SetComboBoxIndex(id, value);
}

BOOL CDHTMLView::AddComboBoxValue(LPCSTR id, LPCSTR text, long n) {
  const CString body = "if(!sel||typeof Option!==\"function\")return false;var o=new Option(" + HtmlScriptString(text) +
                       "," + HtmlNumber(n) + ",false,false);e.add(o," + HtmlNumber(n) + ");return true;";
  return ScriptNumber(HtmlElementScript(id, body), 0) ? TRUE : FALSE;
}

long CDHTMLView::GetComboBoxIndex(LPCSTR id) {
  return ScriptNumber(HtmlElementScript(id, "return sel?e.selectedIndex:-1;"), -1);
}

BOOL CDHTMLView::SetComboBoxIndex(LPCSTR id, long n) {
  if (n < 0) return FALSE;
  const CString body =
      "if(!sel)return false;e.selectedIndex=" + HtmlNumber(n) + ";return e.selectedIndex==" + HtmlNumber(n) + ";";
  return ScriptNumber(HtmlElementScript(id, body), 0) ? TRUE : FALSE;
}

BOOL CDHTMLView::RemoveComboBoxIndex(LPCSTR id, long n) {
  if (n < 0) return FALSE;
  return ScriptNumber(HtmlElementScript(id, "if(!sel)return false;e.remove(" + HtmlNumber(n) + ");return true;"), 0)
             ? TRUE
             : FALSE;
}

long CDHTMLView::GetComboBoxSize(LPCSTR id) {
  return ScriptNumber(HtmlElementScript(id, "return sel?e.options.length:0;"), 0);
}

void CDHTMLView::ClearComboBox(LPCSTR id) {
  RunScript(HtmlElementScript(id, "if(!sel)return;for(var n=e.options.length;n>0;n--)e.remove(0);"));
}

void CDHTMLView::SetCtrlDisabled(LPCSTR id, BOOL disabled) {
  RunScript(HtmlElementScript(id, disabled ? "if(e)e.setAttribute(\"disabled\",\"disabled\",1);"
                                           : "if(e)e.removeAttribute(\"disabled\",1);"));
}
