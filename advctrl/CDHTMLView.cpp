#include "CDHTMLView.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

// The view's own name on window.external, the page's listeners' way back; a number outside
// what the external dispatch hands out.
constexpr char kPageEventName[] = "korvixDHtmlEvent";
constexpr DISPID kPageEventDispid = 0x7FFFF001;
// Property numbers handed out for names outside the standard table start here.
constexpr DISPID kFirstNamedProperty = 0x10000;
constexpr DISPID kPropertyPut = -3;  // the named argument of a property put

// The property of the exchanges that name none: an input's value, any other element's text.
constexpr char kValueOrText[] = "\x01";

constexpr char kWholePrompt[] = "請輸入整數。";
constexpr char kRealPrompt[] = "請輸入數字。";
constexpr char kUnsignedPrompt[] = "請輸入正整數。";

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

CString HtmlElementExpression(LPCSTR id) { return "document.getElementById(" + HtmlScriptString(id) + ")"; }

// Script prelude: e is the element of that id, sel tells whether it is a select element.
CString HtmlElementScript(LPCSTR id, LPCSTR body) {
  CString script;
  script.Format("(function(){var e=%s;var sel=!!e&&String(e.tagName).toUpperCase()==\"SELECT\";%s})()",
                HtmlElementExpression(id).GetString(), body);
  return script;
}

// Script over the object an expression gives (o), nothing when there is none.
CString HtmlObjectScript(const CString& expression, const CString& body) {
  return "(function(){var o=" + expression + ";if(!o)return;" + body + "})()";
}

CString HtmlNumber(long n) {
  CString text;
  text.Format("%ld", n);
  return text;
}

// A value as a script literal; false when it has none (an infinity, an unconvertible kind).
bool HtmlLiteral(const VARIANT& value, CString& literal) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: literal = "null"; return true;
    case VT_BSTR: literal = HtmlScriptString(value.bstrVal); return true;
    case VT_BOOL: literal = value.boolVal ? "true" : "false"; return true;
    case VT_I4: literal = HtmlNumber(value.lVal); return true;
    case VT_R8:
      if (!std::isfinite(value.dblVal)) return false;
      literal.Format("%.17g", value.dblVal);
      return true;
    default: {
      VARIANT text;
      if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return false;
      literal = HtmlScriptString(text.bstrVal);
      return true;
    }
  }
}

// A plain value leaves the page; objects and functions do not.
constexpr char kPlainValue[] = "return typeof v==\"object\"||typeof v==\"function\"?undefined:v;";

CString HtmlVariantText(const VARIANT& v) {
  if (v.vt == VT_BSTR) return v.bstrVal;
  VARIANT text;
  if (v.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&text, &v, 0, VT_BSTR))) return text.bstrVal;
  return CString();
}

bool HtmlParseWhole(const CString& text, long long& out) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(t, &end, 10);
  if (errno || !end || *end) return false;
  out = v;
  return true;
}

}  // namespace

// ---- page objects: an element, the document or the current event, reached by script -------------

class CDHTMLView::PageObject : public IDispatch {
 public:
  PageObject(std::shared_ptr<CDHTMLView*> view, CString expression, CString elementId)
      : m_view(std::move(view)), m_expression(std::move(expression)), m_elementId(std::move(elementId)) {}
  // An event object: its values are known here, not in the page.
  PageObject(std::shared_ptr<CDHTMLView*> view, CString type, CString source, bool)
      : m_view(std::move(view)), m_event(true), m_type(std::move(type)), m_elementId(std::move(source)) {}

  const CString& ElementId() const { return m_elementId; }
  bool IsElement() const { return !m_event && !m_elementId.IsEmpty(); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch)) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    CDHTMLView* view = *m_view;
    if (!view || !names || !ids) return E_FAIL;
    for (UINT i = 0; i < count; ++i) ids[i] = view->PropertyId(names[i] ? names[i] : "");
    return S_OK;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    CDHTMLView* view = *m_view;
    if (!view) return E_FAIL;
    const CString name = view->PropertyName(id);
    if (name.IsEmpty()) return DISP_E_MEMBERNOTFOUND;
    const UINT args = params ? params->cArgs : 0;
    if (m_event) {
      if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
      if (!result) return S_OK;
      VariantInit(result);
      if (name == "type") *result = COleVariant(m_type);
      else if (name == "srcElement") *result = COleVariant(m_elementId);
      else return DISP_E_MEMBERNOTFOUND;
      return S_OK;
    }
    const CString property = HtmlScriptString(name);
    if (flags & DISPATCH_PROPERTYPUT) {
      CString literal;
      if (args < 1 || !HtmlLiteral(params->rgvarg[0], literal)) return E_INVALIDARG;
      return view->RunScript(HtmlObjectScript(m_expression, "o[" + property + "]=" + literal + ";")) ? S_OK : E_FAIL;
    }
    CString body;
    if (flags & DISPATCH_METHOD) {
      CString list;
      for (UINT i = args; i-- > 0;) {  // the arguments come last first
        CString literal;
        if (!HtmlLiteral(params->rgvarg[i], literal)) return E_INVALIDARG;
        if (!list.IsEmpty()) list += ",";
        list += literal;
      }
      body = "var f=o[" + property + "];if(typeof f!==\"function\")return;var v=f.apply(o,[" + list + "]);" +
             kPlainValue;
    } else {
      body = "var v=o[" + property + "];" + kPlainValue;
    }
    VARIANT value;
    if (!view->RunScript(HtmlObjectScript(m_expression, body), &value)) return E_FAIL;
    if (result) *result = value;
    return S_OK;
  }

 private:
  ~PageObject() = default;
  std::shared_ptr<CDHTMLView*> m_view;
  bool m_event = false;
  CString m_expression;
  CString m_type;
  CString m_elementId;
  ULONG m_refs = 1;
};

// ---- navigation events --------------------------------------------------------------------------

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

CDHTMLView::CDHTMLView() : m_self(std::make_shared<CDHTMLView*>(this)) {}

CDHTMLView::~CDHTMLView() {
  *m_self = nullptr;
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
    // The page's window.external is the view: its listeners' way back, and the external
    // dispatch only while access is allowed.
    m_wndBrowser.SetExternal(static_cast<IDispatch*>(this));
    SetHostFlags(m_dwHostFlags);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  }
  Navigate(GetDefaultURL());
}

void CDHTMLView::SetHostFlags(DWORD flags) {
  m_dwHostFlags = flags;
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.SetScrollBars((flags & DOCHOSTUIFLAG_SCROLL_NO) ? FALSE : TRUE);
}

BOOL CDHTMLView::CanAccessExternal() { return IsExternalDispatchSafe(); }

void CDHTMLView::SetExternalDispatch(IDispatch* external) {
  if (external) external->AddRef();
  if (m_pExternal) m_pExternal->Release();
  m_pExternal = external;
}

void CDHTMLView::OnBeforeNavigate(LPCSTR) {
  DisconnectDHtmlEvents();
  m_strCurrentUrl.Empty();
}

void CDHTMLView::OnNavigateComplete(LPCSTR url) {
  m_strCurrentUrl = url ? url : "";
  if (m_bUseHtmlTitle && GetSafeHwnd()) SetWindowText(m_wndBrowser.GetLocationName());
  ConnectDHtmlEvents(nullptr);
}

void CDHTMLView::OnDocumentComplete(LPCSTR) {
  ConnectDHtmlElementEvents();
  UpdateData(FALSE);
}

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
    DisconnectDHtmlEvents();
    m_wndBrowser.SetEventSink(nullptr);
    m_wndBrowser.SetExternal(nullptr);
    m_wndBrowser.DestroyWindow();
  }
  m_strCurrentUrl.Empty();
  CView::OnDestroy();
}

// ---- script -------------------------------------------------------------------------------------

bool CDHTMLView::RunScript(const CString& script, VARIANT* result) {
  if (!m_wndBrowser.GetSafeHwnd()) return false;
  VARIANT ignored;
  return SUCCEEDED(m_wndBrowser.ExecScript(script, result ? result : &ignored));
}

CString CDHTMLView::ScriptText(const CString& script) {
  VARIANT v;
  if (!RunScript(script, &v)) return CString();
  return HtmlVariantText(v);
}

long CDHTMLView::ScriptNumber(const CString& script, long fallback) {
  VARIANT v;
  if (!RunScript(script, &v)) return fallback;
  if (v.vt == VT_I4) return v.lVal;
  if (v.vt == VT_R8) return static_cast<long>(v.dblVal);
  if (v.vt == VT_BOOL) return v.boolVal ? 1 : 0;
  return fallback;
}

CString CDHTMLView::PropertyName(DISPID dispid) const {
  for (const Platform::DHtmlName& p : Platform::kDHtmlPropertyNames)
    if (p.id == dispid) return p.name;
  const DISPID at = dispid - kFirstNamedProperty;
  if (at >= 0 && at < static_cast<DISPID>(m_propertyNames.size())) return m_propertyNames[static_cast<size_t>(at)];
  return CString();
}

DISPID CDHTMLView::PropertyId(const CString& name) {
  if (name.IsEmpty()) return DISPID_UNKNOWN;
  for (const Platform::DHtmlName& p : Platform::kDHtmlPropertyNames)
    if (name == p.name) return p.id;
  for (size_t i = 0; i < m_propertyNames.size(); ++i)
    if (m_propertyNames[i] == name) return kFirstNamedProperty + static_cast<DISPID>(i);
  m_propertyNames.push_back(name);
  return kFirstNamedProperty + static_cast<DISPID>(m_propertyNames.size() - 1);
}

HRESULT CDHTMLView::MakeObject(const CString& expression, const CString& elementId, IDispatch** out) {
  if (!out) return E_POINTER;
  *out = new PageObject(m_self, expression, elementId);
  return S_OK;
}

// ---- elements -----------------------------------------------------------------------------------

HRESULT CDHTMLView::GetElement(LPCSTR id, IDispatch** ppdisp, BOOL* pbCollection) {
  if (pbCollection) *pbCollection = FALSE;
  if (!ppdisp) return E_POINTER;
  *ppdisp = nullptr;
  if (!id || !*id || ScriptNumber(HtmlElementScript(id, "return !!e;"), 0) == 0) return E_NOINTERFACE;
  return MakeObject(HtmlElementExpression(id), id, ppdisp);
}

HRESULT CDHTMLView::GetElementInterface(LPCSTR id, REFIID riid, void** ppvObj) {
  if (!ppvObj) return E_POINTER;
  *ppvObj = nullptr;
  if (!IsEqualIID(riid, IID_IDispatch) && !IsEqualIID(riid, IID_IUnknown)) return E_NOINTERFACE;
  IDispatch* element = nullptr;
  const HRESULT hr = GetElement(id, &element);
  if (SUCCEEDED(hr)) *ppvObj = element;
  return hr;
}

HRESULT CDHTMLView::GetDHtmlDocument(IDispatch** pphtmlDoc) {
  if (!pphtmlDoc) return E_POINTER;
  *pphtmlDoc = nullptr;
  if (ScriptNumber("(function(){return !!document;})()", 0) == 0) return E_FAIL;
  return MakeObject("document", CString(), pphtmlDoc);
}

HRESULT CDHTMLView::GetEvent(IDispatch** ppEventObj) {
  if (!ppEventObj) return E_POINTER;
  *ppEventObj = nullptr;
  if (!m_inEvent) return E_FAIL;
  *ppEventObj = new PageObject(m_self, m_eventType, m_eventElement, true);
  return S_OK;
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

VARIANT CDHTMLView::GetElementProperty(LPCSTR id, LPCSTR property) {
  VARIANT v;
  if (!RunScript(HtmlElementScript(id, "if(!e)return;var v=e[" + HtmlScriptString(property) + "];" + kPlainValue), &v))
    VariantInit(&v);
  return v;
}

void CDHTMLView::SetElementProperty(LPCSTR id, LPCSTR property, const VARIANT& value) {
  CString literal;
  if (!HtmlLiteral(value, literal)) return;
  RunScript(HtmlElementScript(id, "if(e)e[" + HtmlScriptString(property) + "]=" + literal + ";"));
}

VARIANT CDHTMLView::GetElementProperty(LPCSTR id, DISPID dispid) {
  const CString name = PropertyName(dispid);
  if (name.IsEmpty()) {
    VARIANT none;
    VariantInit(&none);
    return none;
  }
  return GetElementProperty(id, name.GetString());
}

void CDHTMLView::SetElementProperty(LPCSTR id, DISPID dispid, VARIANT* pVar) {
  const CString name = PropertyName(dispid);
  if (!name.IsEmpty() && pVar) SetElementProperty(id, name.GetString(), *pVar);
}

HRESULT CDHTMLView::GetControlDispatch(LPCSTR id, IDispatch** ppdisp) { return GetElement(id, ppdisp); }

VARIANT CDHTMLView::GetControlProperty(IDispatch* control, DISPID dispid) {
  VARIANT v;
  VariantInit(&v);
  if (!control) return v;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (FAILED(control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr))) VariantInit(&v);
  return v;
}

VARIANT CDHTMLView::GetControlProperty(LPCSTR id, DISPID dispid) {
  IDispatch* control = nullptr;
  VARIANT v;
  VariantInit(&v);
  if (FAILED(GetControlDispatch(id, &control))) return v;
  v = GetControlProperty(control, dispid);
  control->Release();
  return v;
}

VARIANT CDHTMLView::GetControlProperty(LPCSTR id, LPCSTR property) {
  IDispatch* control = nullptr;
  VARIANT v;
  VariantInit(&v);
  if (FAILED(GetControlDispatch(id, &control))) return v;
  char* name = const_cast<char*>(property ? property : "");
  DISPID dispid = DISPID_UNKNOWN;
  if (SUCCEEDED(control->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid))) v = GetControlProperty(control, dispid);
  control->Release();
  return v;
}

void CDHTMLView::SetControlProperty(IDispatch* control, DISPID dispid, VARIANT* pVar) {
  if (!control || !pVar) return;
  DISPID named = kPropertyPut;
  DISPPARAMS params{pVar, &named, 1, 1};
  control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

void CDHTMLView::SetControlProperty(LPCSTR id, DISPID dispid, VARIANT* pVar) {
  IDispatch* control = nullptr;
  if (FAILED(GetControlDispatch(id, &control))) return;
  SetControlProperty(control, dispid, pVar);
  control->Release();
}

void CDHTMLView::SetControlProperty(LPCSTR id, LPCSTR property, VARIANT* pVar) {
  IDispatch* control = nullptr;
  if (FAILED(GetControlDispatch(id, &control))) return;
  char* name = const_cast<char*>(property ? property : "");
  DISPID dispid = DISPID_UNKNOWN;
  if (SUCCEEDED(control->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid))) SetControlProperty(control, dispid, pVar);
  control->Release();
}

// ---- exchange -----------------------------------------------------------------------------------

void CDHTMLView::OnDDXError(LPCSTR id, LPCSTR prompt, BOOL save) {
  if (save) AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  SetFocusToElement(id);
  if (m_inEvent) m_cancelBubble = true;
  AfxThrowUserException();
}

// An empty property (a number no table knows) exchanges nothing.
void CDHTMLView::ExchangeText(BOOL save, LPCSTR id, const CString& property, CString& value) {
  if (property.IsEmpty()) return;
  if (property == kValueOrText) {
    if (save)
      value = ScriptText(
          HtmlElementScript(id, "if(!e)return \"\";return e.value!==undefined?String(e.value):String(e.innerText);"));
    else
      RunScript(HtmlElementScript(id, "if(!e)return;var t=" + HtmlScriptString(value) +
                                          ";if(e.value!==undefined)e.value=t;else e.innerText=t;"));
    return;
  }
  const CString name = HtmlScriptString(property);
  if (save)
    value = ScriptText(HtmlElementScript(id, "if(!e)return \"\";var v=e[" + name + "];return v==null?\"\":String(v);"));
  else
    RunScript(HtmlElementScript(id, "if(e)e[" + name + "]=" + HtmlScriptString(value) + ";"));
}

void CDHTMLView::ExchangeWhole(BOOL save, LPCSTR id, const CString& property, long long& value, long long low,
                               long long high, LPCSTR prompt) {
  if (property.IsEmpty()) return;
  CString text;
  if (!save) {
    text.Format("%lld", value);
    ExchangeText(FALSE, id, property, text);
    return;
  }
  ExchangeText(TRUE, id, property, text);
  long long read = 0;
  if (!HtmlParseWhole(text, read) || read < low || read > high) OnDDXError(id, prompt, TRUE);
  value = read;
}

void CDHTMLView::ExchangeReal(BOOL save, LPCSTR id, const CString& property, double& value) {
  if (property.IsEmpty()) return;
  CString text;
  if (!save) {
    text.Format("%.*g", 15, value);
    ExchangeText(FALSE, id, property, text);
    return;
  }
  ExchangeText(TRUE, id, property, text);
  text.Trim();
  char* end = nullptr;
  const double read = text.IsEmpty() ? 0 : std::strtod(text, &end);
  if (text.IsEmpty() || !end || *end) OnDDXError(id, kRealPrompt, TRUE);
  value = read;
}

namespace {
// A number type's range and prompt, so every form shares one exchange.
template <class T>
struct HtmlWholeRange;
template <>
struct HtmlWholeRange<short> {
  static constexpr long long low = SHRT_MIN, high = SHRT_MAX;
  static constexpr const char* prompt = kWholePrompt;
};
template <>
struct HtmlWholeRange<int> {
  static constexpr long long low = INT_MIN, high = INT_MAX;
  static constexpr const char* prompt = kWholePrompt;
};
template <>
struct HtmlWholeRange<long> {
  static constexpr long long low = LONG_MIN, high = LONG_MAX;
  static constexpr const char* prompt = kWholePrompt;
};
template <>
struct HtmlWholeRange<DWORD> {
  static constexpr long long low = 0, high = UINT32_MAX;
  static constexpr const char* prompt = kUnsignedPrompt;
};
}  // namespace

#define DHTML_WHOLE_EXCHANGE(Type)                                                                        \
  void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, Type& value) {              \
    long long wide = static_cast<long long>(value);                                                      \
    ExchangeWhole(save, id, PropertyName(dispid), wide, HtmlWholeRange<Type>::low, HtmlWholeRange<Type>::high, \
                  HtmlWholeRange<Type>::prompt);                                                          \
    value = static_cast<Type>(wide);                                                                      \
  }                                                                                                       \
  void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, Type& value) {                             \
    long long wide = static_cast<long long>(value);                                                      \
    ExchangeWhole(save, id, kValueOrText, wide, HtmlWholeRange<Type>::low, HtmlWholeRange<Type>::high,       \
                  HtmlWholeRange<Type>::prompt);                                                          \
    value = static_cast<Type>(wide);                                                                      \
  }
DHTML_WHOLE_EXCHANGE(short)
DHTML_WHOLE_EXCHANGE(int)
DHTML_WHOLE_EXCHANGE(long)
DHTML_WHOLE_EXCHANGE(DWORD)
#undef DHTML_WHOLE_EXCHANGE

void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, CString& value) { ExchangeText(save, id, kValueOrText, value); }
void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, CString& value) {
  ExchangeText(save, id, PropertyName(dispid), value);
}
void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, double& value) { ExchangeReal(save, id, kValueOrText, value); }
void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, double& value) {
  ExchangeReal(save, id, PropertyName(dispid), value);
}
void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, float& value) {
  double wide = value;
  ExchangeReal(save, id, kValueOrText, wide);
  value = static_cast<float>(wide);
}
void CDHTMLView::DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, float& value) {
  double wide = value;
  ExchangeReal(save, id, PropertyName(dispid), wide);
  value = static_cast<float>(wide);
}

void CDHTMLView::DDX_DHtml_Radio(BOOL save, LPCSTR name, long& value) {
  const CString list = "var r=document.getElementsByName?document.getElementsByName(" + HtmlScriptString(name) +
                       "):[];";
  if (save)
    value = ScriptNumber("(function(){" + list + "for(var i=0;i<r.length;i++)if(r[i].checked)return i;return -1;})()", -1);
  else
    RunScript("(function(){" + list + "for(var i=0;i<r.length;i++)r[i].checked=(i==" + HtmlNumber(value) + ");})()");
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

void CDHTMLView::DDX_DHtml_AxControl(BOOL save, LPCSTR id, DISPID dispid, VARIANT& value) {
  if (save)
    value = GetControlProperty(id, dispid);
  else
    SetControlProperty(id, dispid, &value);
}

void CDHTMLView::DDX_DHtml_AxControl(BOOL save, LPCSTR id, LPCSTR property, VARIANT& value) {
  if (save)
    value = GetControlProperty(id, property);
  else
    SetControlProperty(id, property, &value);
}

// The DoDataExchange forms (the exchange's direction) and the forms with the direction last.
void CDHTMLView::DDX_DHtml_AxControl(CDataExchange* pDX, LPCSTR id, DISPID dispid, VARIANT& value) {
  DDX_DHtml_AxControl(pDX->m_bSaveAndValidate, id, dispid, value);
}
void CDHTMLView::DDX_DHtml_AxControl(LPCSTR id, DISPID dispid, VARIANT& value, BOOL save) { DDX_DHtml_AxControl(save, id, dispid, value); }
void CDHTMLView::DDX_DHtml_AxControl(CDataExchange* pDX, LPCSTR id, LPCSTR property, VARIANT& value) {
  DDX_DHtml_AxControl(pDX->m_bSaveAndValidate, id, property, value);
}
void CDHTMLView::DDX_DHtml_AxControl(LPCSTR id, LPCSTR property, VARIANT& value, BOOL save) { DDX_DHtml_AxControl(save, id, property, value); }
void CDHTMLView::DDX_DHtml_CheckBox(CDataExchange* pDX, LPCSTR id, int& value) {
  DDX_DHtml_CheckBox(pDX->m_bSaveAndValidate, id, value);
}
void CDHTMLView::DDX_DHtml_CheckBox(LPCSTR id, int& value, BOOL save) { DDX_DHtml_CheckBox(save, id, value); }
void CDHTMLView::DDX_DHtml_Radio(CDataExchange* pDX, LPCSTR id, long& value) {
  DDX_DHtml_Radio(pDX->m_bSaveAndValidate, id, value);
}
void CDHTMLView::DDX_DHtml_Radio(LPCSTR id, long& value, BOOL save) { DDX_DHtml_Radio(save, id, value); }
void CDHTMLView::DDX_DHtml_SelectValue(CDataExchange* pDX, LPCSTR id, CString& value) {
  DDX_DHtml_SelectValue(pDX->m_bSaveAndValidate, id, value);
}
void CDHTMLView::DDX_DHtml_SelectValue(LPCSTR id, CString& value, BOOL save) { DDX_DHtml_SelectValue(save, id, value); }
void CDHTMLView::DDX_DHtml_SelectString(CDataExchange* pDX, LPCSTR id, CString& value) {
  DDX_DHtml_SelectString(pDX->m_bSaveAndValidate, id, value);
}
void CDHTMLView::DDX_DHtml_SelectString(LPCSTR id, CString& value, BOOL save) { DDX_DHtml_SelectString(save, id, value); }
void CDHTMLView::DDX_DHtml_SelectIndex(CDataExchange* pDX, LPCSTR id, long& value) {
  DDX_DHtml_SelectIndex(pDX->m_bSaveAndValidate, id, value);
}
void CDHTMLView::DDX_DHtml_SelectIndex(LPCSTR id, long& value, BOOL save) { DDX_DHtml_SelectIndex(save, id, value); }


// ---- select elements and the disabled state -----------------------------------------------------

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

// ---- page events --------------------------------------------------------------------------------

namespace {

LPCSTR HtmlEventName(DISPID dispid) {
  for (const Platform::DHtmlName& e : Platform::kDHtmlEventNames)
    if (e.id == dispid) return e.name;
  return nullptr;
}

// The listener calls the view back with literals only, so it stands on its own in the page.
CString HtmlListenerBody(int entry, const CString& id, LPCSTR type, const CString& readyState) {
  CString call;
  call.Format("var r=window.external.%s(%d,%s,%s,%s);", kPageEventName, entry, HtmlScriptString(id).GetString(),
              HtmlScriptString(type).GetString(), readyState.GetString());
  return call + "if(r===false&&ev){ev.cancelBubble=true;if(ev.stopPropagation)ev.stopPropagation();}";
}

}  // namespace

HRESULT CDHTMLView::ConnectDHtmlEvents(IUnknown*) {
  if (!m_wndBrowser.GetSafeHwnd()) return E_FAIL;
  const CString body = HtmlListenerBody(-1, CString(), "readystatechange", "String(document.readyState)");
  const CString script = "(function(){if(document.__korvixDHtml)return true;var f=new Function(\"ev\"," +
                         HtmlScriptString(body) +
                         ");document.__korvixDHtml=f;if(document.addEventListener)"
                         "document.addEventListener(\"readystatechange\",f,false);return true;})()";
  RunScript(script);
  m_documentConnected = true;
  return S_OK;
}

void CDHTMLView::DisconnectDHtmlEvents() {
  DisconnectDHtmlElementEvents();
  if (!m_documentConnected) return;
  m_documentConnected = false;
  RunScript("(function(){var f=document.__korvixDHtml;if(!f)return;if(document.removeEventListener)"
            "document.removeEventListener(\"readystatechange\",f,false);document.__korvixDHtml=null;})()");
}

HRESULT CDHTMLView::ConnectDHtmlElementEvents(DWORD_PTR) {
  if (!m_wndBrowser.GetSafeHwnd()) return E_FAIL;
  const DHtmlEventMapEntry* map = GetDHtmlEventMap();
  if (!map) return S_OK;
  for (int i = 0; map[i].nType != DHTMLEVENTMAPENTRY_END; ++i) {
    const LPCSTR type = HtmlEventName(map[i].dispId);
    if (!type || !map[i].szName) continue;
    std::vector<CString> ids;
    if (map[i].nType == DHTMLEVENTMAPENTRY_CLASS || map[i].nType == DHTMLEVENTMAPENTRY_TAG) {
      // Elements of a class or tag are reached by their ids; one without an id cannot be.
      const CString list = map[i].nType == DHTMLEVENTMAPENTRY_CLASS ? "getElementsByClassName" : "getElementsByTagName";
      const CString found = ScriptText("(function(){if(!document." + list + ")return \"\";var l=document." + list + "(" +
                                       HtmlScriptString(map[i].szName) +
                                       "),out=[];for(var k=0;k<l.length;k++)if(l[k].id)out.push(l[k].id);"
                                       "return out.join(\"\\n\");})()");
      int at = 0;
      for (CString one = found.Tokenize("\n", at); at >= 0; one = found.Tokenize("\n", at)) ids.push_back(one);
    } else {
      ids.push_back(map[i].szName);
    }
    for (const CString& id : ids) {
      bool already = false;
      for (const SinkedElement& s : m_sinked) already |= s.entry == i && s.id == id;
      if (already) continue;
      CString index;
      index.Format("%d", i);
      const CString script = "(function(){var e=" + HtmlElementExpression(id) +
                             ";if(!e||!e.addEventListener)return false;var s=e.__korvixDHtml||(e.__korvixDHtml={});"
                             "if(s[" + index + "])return true;var f=new Function(\"ev\"," +
                             HtmlScriptString(HtmlListenerBody(i, id, type, "\"\"")) + ");s[" + index +
                             "]=f;e.addEventListener(" + HtmlScriptString(type) + ",f,false);return true;})()";
      if (ScriptNumber(script, 0)) m_sinked.push_back({i, id});
    }
  }
  return S_OK;
}

void CDHTMLView::DisconnectDHtmlElementEvents() {
  const DHtmlEventMapEntry* map = GetDHtmlEventMap();
  for (const SinkedElement& s : m_sinked) {
    const LPCSTR type = map ? HtmlEventName(map[s.entry].dispId) : nullptr;
    if (!type) continue;
    CString index;
    index.Format("%d", s.entry);
    RunScript("(function(){var e=" + HtmlElementExpression(s.id) + ";if(!e)return;var s=e.__korvixDHtml;if(!s||!s[" +
              index + "])return;e.removeEventListener(" + HtmlScriptString(type) + ",s[" + index + "],false);delete s[" +
              index + "];})()");
  }
  m_sinked.clear();
}

BOOL CDHTMLView::FindSinkForObject(LPCSTR name) {
  const DHtmlEventMapEntry* map = GetDHtmlEventMap();
  for (const SinkedElement& s : m_sinked)
    if (s.id == name || (map && map[s.entry].szName && std::strcmp(map[s.entry].szName, name ? name : "") == 0))
      return TRUE;
  return FALSE;
}

BOOL CDHTMLView::IsSinkedElement(IDispatch* pdispElem) {
  const auto* element = dynamic_cast<const PageObject*>(pdispElem);
  if (!element || !element->IsElement()) return FALSE;
  for (const SinkedElement& s : m_sinked)
    if (s.id == element->ElementId()) return TRUE;
  return FALSE;
}

void CDHTMLView::OnDocumentReadyStateChange(LPCSTR readyState) {
  const CString state = readyState ? readyState : "";
  if (state == "complete") ConnectDHtmlElementEvents();
  else if (state == "loading") DisconnectDHtmlElementEvents();
}

HRESULT CDHTMLView::PageEvent(int entry, const CString& id, const CString& type, const CString& readyState,
                              VARIANT* result) {
  if (result) *result = COleVariant(true);
  if (entry == -1) {
    if (m_documentConnected && type == "readystatechange") OnDocumentReadyStateChange(readyState);
    return S_OK;
  }
  // Only a listener the view put in place is answered.
  bool sinked = false;
  for (const SinkedElement& s : m_sinked) sinked |= s.entry == entry && s.id == id;
  const DHtmlEventMapEntry* map = GetDHtmlEventMap();
  if (!sinked || !map) return S_OK;
  const LPCSTR expected = HtmlEventName(map[entry].dispId);
  if (!expected || type != expected || !map[entry].pfnEventFunc) return S_OK;
  IDispatch* element = nullptr;
  MakeObject(HtmlElementExpression(id), id, &element);
  const bool outer = m_inEvent;
  const CString outerType = m_eventType, outerElement = m_eventElement;
  m_inEvent = true, m_eventType = type, m_eventElement = id, m_cancelBubble = false;
  try {
    (static_cast<CDHtmlEventSink*>(this)->*map[entry].pfnEventFunc)(element);
  } catch (CUserException* e) {
    e->Delete();  // a failed exchange has told the user already
  }
  const bool cancel = m_cancelBubble;
  m_inEvent = outer, m_eventType = outerType, m_eventElement = outerElement, m_cancelBubble = false;
  element->Release();
  if (result) *result = COleVariant(!cancel);
  return S_OK;
}

HRESULT CDHTMLView::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) {
  if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
  if (rgszNames[0] && std::strcmp(rgszNames[0], kPageEventName) == 0) {
    rgDispId[0] = kPageEventDispid;
    return S_OK;
  }
  if (m_pExternal && CanAccessExternal()) return m_pExternal->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
  rgDispId[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT CDHTMLView::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  if (dispIdMember != kPageEventDispid) {
    if (m_pExternal && CanAccessExternal())
      return m_pExternal->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
    return DISP_E_MEMBERNOTFOUND;
  }
  const UINT n = pDispParams ? pDispParams->cArgs : 0;
  if (n < 3) return E_INVALIDARG;
  // The arguments come last first: entry, element id, event type, ready state.
  auto arg = [&](UINT i) -> const VARIANT& { return pDispParams->rgvarg[n - 1 - i]; };
  VARIANT number;
  if (FAILED(VariantChangeType(&number, &arg(0), 0, VT_I4))) return E_INVALIDARG;
  return PageEvent(static_cast<int>(number.lVal), HtmlVariantText(arg(1)), HtmlVariantText(arg(2)),
                   n > 3 ? HtmlVariantText(arg(3)) : CString(), pVarResult);
}
