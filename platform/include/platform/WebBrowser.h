// The browser control: a child window that navigates to pages, reports the navigation events the
// panels act on (before navigate, navigate/document complete, new window, title), exposes the
// browser's properties, and lets page scripts call the host's window.external object (an
// IDispatch-style object: names to ids, then Invoke with the arguments last to first).
//
// Headless there is no page engine: navigations run at once through the same events and are
// logged; a test plays the page (Platform::WebPageCall for a script calling window.external,
// Platform::WebClickLink for a link, Platform::SetWebScriptHandler for scripts the host runs).
// With a display a real web view stands over the document window behind the same object. Texts
// are UTF-8 (BSTR is the layer's CString). UI thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Variant.h"
#include "platform/Wnd.h"

typedef LONG DISPID;
typedef DWORD LCID;
typedef char OLECHAR;
typedef OLECHAR* LPOLESTR;

#define DISPID_UNKNOWN (-1)
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#ifndef E_NOTIMPL
#define E_NOTIMPL ((HRESULT)0x80004001L)
#endif
#ifndef E_NOINTERFACE
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#endif
#ifndef E_ACCESSDENIED
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#endif
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006L)

#define READYSTATE_UNINITIALIZED 0
#define READYSTATE_LOADING 1
#define READYSTATE_LOADED 2
#define READYSTATE_INTERACTIVE 3
#define READYSTATE_COMPLETE 4

#define navOpenInNewWindow 0x1
#define navNoHistory 0x2
#define navNoReadFromCache 0x4
#define navNoWriteToCache 0x8

// Interface ids, compared by value.
typedef const IID& REFIID;
inline bool IsEqualGUID(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_NULL;

struct DISPPARAMS {
  VARIANT* rgvarg;  // the arguments, last first
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  CString bstrSource;
  CString bstrDescription;
  CString bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  void* pfnDeferredFillIn;
  HRESULT scode;
};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

// What a page script reaches as window.external.
class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
  virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, void** ppTInfo) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) = 0;
  virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                         VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
};

// The browser's events, as its host handles them.
class CWebBrowserEvents {
 public:
  virtual ~CWebBrowserEvents() = default;
  // *pCancel TRUE stops the navigation.
  virtual void BeforeNavigate2(LPCSTR, DWORD, LPCSTR, const std::vector<BYTE>&, LPCSTR, BOOL*) {}
  virtual void NavigateComplete2(LPCSTR) {}
  virtual void DocumentComplete(LPCSTR) {}
  virtual void NavigateError(LPCSTR, LONG, BOOL*) {}
  // A page asks for a new window; *pCancel TRUE refuses it.
  virtual void NewWindow3(LPCSTR, BOOL*) {}
  virtual void TitleChange(LPCSTR) {}
  virtual void StatusTextChange(LPCSTR) {}
  // A key on its way into the page: TRUE swallows it.
  virtual BOOL TranslateAccelerator(const MSG*) { return FALSE; }
};

namespace Platform {
class WebEngineView;
}

// The browser control object: a child window of its host, the page's own window inside it
// (GetDocumentWindow) once the first document has loaded. UI thread; owned by the host (a member
// of the panel), it ends with its window.
class CWebBrowser2 : public CWnd {
  DECLARE_DYNAMIC(CWebBrowser2)
 public:
  CWebBrowser2();
  ~CWebBrowser2() override;

  BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;
  void SetEventSink(CWebBrowserEvents* sink) { m_pEvents = sink; }
  // The object page scripts reach as window.external (null: the process-wide one).
  void SetExternal(IDispatch* external) { m_pExternal = external; }
  IDispatch* GetExternal() const;

  // Navigation. Flags: navOpenInNewWindow, navNoHistory, ...
  void Navigate(LPCSTR url, DWORD flags = 0, LPCSTR targetFrame = nullptr, const std::vector<BYTE>* postData = nullptr,
                LPCSTR headers = nullptr);
  void Navigate2(const VARIANT* url, const VARIANT* flags, const VARIANT* targetFrame, const VARIANT* postData,
                 const VARIANT* headers);
  void GoBack();
  void GoForward();
  void GoHome();
  void Refresh();
  void Stop();

  CString GetLocationURL() const { return m_url; }
  CString GetLocationName() const { return m_title; }
  BOOL GetBusy() const { return m_busy; }
  LONG GetReadyState() const { return m_readyState; }
  HWND GetDocumentWindow() const { return m_hWndDocument; }
  BOOL GetSilent() const { return m_bSilent; }
  void SetSilent(BOOL b) { m_bSilent = b; }
  BOOL GetOffline() const { return m_bOffline; }
  void SetOffline(BOOL b) { m_bOffline = b; }
  CString GetStatusText() const { return m_statusText; }
  void SetStatusText(LPCSTR text);
  BOOL GetRegisterAsDropTarget() const { return m_bDropTarget; }
  void SetRegisterAsDropTarget(BOOL b) { m_bDropTarget = b; }
  // Replaces the document with this HTML (no navigation events); returns once it is in place.
  // Headless the title comes from its <title>.
  void LoadHTML(LPCSTR html);
  CString GetHTML() const { return m_html; }
  // Runs script in the current document and gives its value: a string as VT_BSTR, a whole number
  // as VT_I4 (VT_R8 beyond 32 bits or with a fraction), a boolean as VT_BOOL, anything else
  // VT_EMPTY. E_FAIL when the script throws or its value cannot leave the page, E_NOTIMPL with
  // no page engine and no test handler.
  HRESULT ExecScript(LPCSTR script, VARIANT* result = nullptr);
  // The hosts whose pages may reach window.external (empty, the default: every page). Pages put
  // in by LoadHTML are the program's own and always may.
  void SetExternalHosts(const std::vector<CString>& hosts) { m_externalHosts = hosts; }
  bool ExternalAllowedFor(LPCSTR pageUrl) const;
  // Whether the page may show its own context menu (TRUE by default). Right clicks in the page
  // reach the document window as WM_RBUTTONDOWN/UP messages either way.
  void SetContextMenu(BOOL allow) { m_bContextMenu = allow; }
  BOOL GetContextMenu() const { return m_bContextMenu; }
  // The document host's "no scroll bars": pages are shown without them while this is FALSE.
  void SetScrollBars(BOOL shown);
  BOOL GetScrollBars() const { return m_bScrollBars; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnDocumentArrived(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct WebBrowserAccess;
  class EngineLink;
  void MakeDocumentWindow();
  bool RunNavigation(const CString& url, DWORD flags, const CString& target, const std::vector<BYTE>& post,
                     const CString& headers, bool addToHistory);
  void Completed(const CString& url);
  CWebBrowserEvents* m_pEvents = nullptr;
  IDispatch* m_pExternal = nullptr;
  CString m_url;
  CString m_title;
  CString m_html;
  CString m_statusText;
  BOOL m_busy = FALSE;
  LONG m_readyState = READYSTATE_UNINITIALIZED;
  HWND m_hWndDocument = nullptr;
  BOOL m_bSilent = FALSE;
  BOOL m_bOffline = FALSE;
  BOOL m_bDropTarget = TRUE;
  BOOL m_bContextMenu = TRUE;
  BOOL m_bScrollBars = TRUE;
  bool m_htmlDocument = false;  // the current document came from LoadHTML
  std::vector<CString> m_history;
  int m_historyAt = -1;
  std::vector<CString> m_externalHosts;
  std::unique_ptr<EngineLink> m_engine;  // the page engine's view, with a display
};

namespace Platform {

struct WebNavigationRecord {
  HWND browser;
  CString url;
  DWORD flags;
  CString targetFrame;
  bool cancelled;
};
std::vector<WebNavigationRecord> WebNavigationLog();
void ClearWebNavigationLog();

// The process-wide window.external object (browsers without their own).
void SetWebExternal(IDispatch* external);
IDispatch* GetWebExternal();

// A page script calling window.external.name(args...) (args in the page's order): the name is
// looked up (DISP_E_UNKNOWNNAME when unknown) and invoked as a method; *result gets its answer.
HRESULT WebPageCall(HWND browser, LPCSTR name, const std::vector<VARIANT>& args, VARIANT* result = nullptr);
// A page script reading window.external.name.
HRESULT WebPageGetProperty(HWND browser, LPCSTR name, VARIANT* result);
// Answers the scripts browsers run headless (ExecScript); returns the handler it replaces.
using WebScriptHandler = std::function<HRESULT(HWND browser, const CString& script, VARIANT* result)>;
WebScriptHandler SetWebScriptHandler(WebScriptHandler handler);
// True when a page engine shows pages (a display with the engine installed).
bool HasWebEngine();
// The user clicks a link of the page (newWindow: a link that opens a new window).
void WebClickLink(HWND browser, LPCSTR url, bool newWindow = false);
// The keys that reached the page's window (after the host's accelerator filter), in order.
std::vector<UINT> WebPageKeys(HWND browser);

}  // namespace Platform
