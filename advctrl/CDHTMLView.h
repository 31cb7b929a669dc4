// CDHTMLView: a view that makes its own browser (control id 102) and offers on a view what the
// DHTML dialog offers: element access and exchange, ActiveX-style control properties, and a
// table of page events (DHTML event map) whose handlers the page's events call. Everything is
// done by page script over the web view; the page reaches the view back through its
// window.external object, which the view answers as its event sink. UI thread; made by its
// frame and deleted with its window.
#pragma once

#include <memory>
#include <vector>

#include "platform/FrameWnd.h"
#include "platform/HtmlDialog.h"

class CDHTMLView : public CView, public CDHtmlEventSink {
  DECLARE_DYNAMIC(CDHTMLView)

 public:
  CDHTMLView();
  ~CDHTMLView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  virtual CString GetDefaultURL() { return "about:blank"; }
  virtual BOOL CanAccessExternal();
  virtual BOOL IsExternalDispatchSafe() { return FALSE; }
  virtual void OnBeforeNavigate(LPCSTR url);
  virtual void OnNavigateComplete(LPCSTR url);
  virtual void OnDocumentComplete(LPCSTR url);

  CWebBrowser2* GetBrowser() { return m_wndBrowser.GetSafeHwnd() ? &m_wndBrowser : nullptr; }
  void Navigate(LPCSTR url, DWORD flags = 0, LPCSTR targetFrame = nullptr, LPCSTR headers = nullptr,
                LPVOID postData = nullptr, DWORD postLength = 0);
  BOOL LoadFromResource(LPCSTR name);
  BOOL LoadFromResource(UINT id);
  // What the view's document host reports; DOCHOSTUIFLAG_SCROLL_NO takes the page's scroll bars away.
  void SetHostFlags(DWORD flags);
  DWORD GetHostFlags() const { return m_dwHostFlags; }
  CString GetCurrentUrl() const { return m_strCurrentUrl; }
  void GetCurrentUrl(CString& url) const { url = m_strCurrentUrl; }
  void SetUseHtmlTitle(BOOL use) { m_bUseHtmlTitle = use; }
  // The object pages may reach as window.external, only while CanAccessExternal allows it.
  void SetExternalDispatch(IDispatch* external);

  // ---- elements ----
  // The element of that id as a dispatch object (its properties by name or number); a reference
  // the caller releases. *pbCollection is FALSE: an id names one element.
  HRESULT GetElement(LPCSTR id, IDispatch** ppdisp, BOOL* pbCollection = nullptr);
  // IID_IDispatch and IID_IUnknown: the element's dispatch object; other interfaces E_NOINTERFACE.
  HRESULT GetElementInterface(LPCSTR id, REFIID riid, void** ppvObj);
  template <class Q>
  HRESULT GetElementInterface(LPCSTR id, Q** ppvObj) {
    return GetElementInterface(id, IID_IDispatch, reinterpret_cast<void**>(ppvObj));
  }
  CString GetElementText(LPCSTR id);
  void SetElementText(LPCSTR id, LPCSTR text);
  CString GetElementHtml(LPCSTR id);
  void SetElementHtml(LPCSTR id, LPCSTR html);
  void SetFocusToElement(LPCSTR id);
  // A property of the element read or written by name or number (strings, numbers and booleans).
  VARIANT GetElementProperty(LPCSTR id, LPCSTR property);
  void SetElementProperty(LPCSTR id, LPCSTR property, const VARIANT& value);
  VARIANT GetElementProperty(LPCSTR id, DISPID dispid);
  void SetElementProperty(LPCSTR id, DISPID dispid, VARIANT* pVar);
  // An embedded control (an <object> element) and its properties; a control's own property
  // numbers come from its GetIDsOfNames.
  HRESULT GetControlDispatch(LPCSTR id, IDispatch** ppdisp);
  VARIANT GetControlProperty(IDispatch* control, DISPID dispid);
  VARIANT GetControlProperty(LPCSTR id, DISPID dispid);
  VARIANT GetControlProperty(LPCSTR id, LPCSTR property);
  void SetControlProperty(IDispatch* control, DISPID dispid, VARIANT* pVar);
  void SetControlProperty(LPCSTR id, DISPID dispid, VARIANT* pVar);
  void SetControlProperty(LPCSTR id, LPCSTR property, VARIANT* pVar);
  // The event being handled (properties "type" and "srcElement", the element's id); E_FAIL
  // outside a handler.
  HRESULT GetEvent(IDispatch** ppEventObj);
  // The document (properties "title", "URL", "readyState"); E_FAIL without a page.
  HRESULT GetDHtmlDocument(IDispatch** pphtmlDoc) override;

  // ---- exchange: from the page into the variable when save is TRUE, else the other way ----
  // Without a number: an input's value, any other element's text.
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, CString& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, int& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, long& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, double& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, short& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DWORD& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, float& value);
  // The property of that number (DISPID_A_VALUE, DISPID_IHTMLELEMENT_INNERTEXT, ...).
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, CString& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, int& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, long& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, double& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, short& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, DWORD& value);
  void DDX_DHtml_ElementText(BOOL save, LPCSTR id, DISPID dispid, float& value);
  // The index of the checked button among the radio buttons named `name` (-1: none checked).
  void DDX_DHtml_Radio(BOOL save, LPCSTR name, long& value);
  void DDX_DHtml_CheckBox(BOOL save, LPCSTR id, int& value);
  void DDX_DHtml_SelectValue(BOOL save, LPCSTR id, CString& value);
  void DDX_DHtml_SelectString(BOOL save, LPCSTR id, CString& value);
  void DDX_DHtml_SelectIndex(BOOL save, LPCSTR id, long& value);
  void DDX_DHtml_AxControl(BOOL save, LPCSTR id, DISPID dispid, VARIANT& value);
  void DDX_DHtml_AxControl(BOOL save, LPCSTR id, LPCSTR property, VARIANT& value);
  // The DoDataExchange forms: the direction is the exchange's (the element-text ones for every
  // type above).
  template <class T>
  void DDX_DHtml_ElementText(CDataExchange* pDX, LPCSTR id, DISPID dispid, T& value) {
    DDX_DHtml_ElementText(pDX->m_bSaveAndValidate, id, dispid, value);
  }
  void DDX_DHtml_CheckBox(CDataExchange* pDX, LPCSTR id, int& value);
  void DDX_DHtml_Radio(CDataExchange* pDX, LPCSTR name, long& value);
  void DDX_DHtml_SelectValue(CDataExchange* pDX, LPCSTR id, CString& value);
  void DDX_DHtml_SelectString(CDataExchange* pDX, LPCSTR id, CString& value);
  void DDX_DHtml_SelectIndex(CDataExchange* pDX, LPCSTR id, long& value);
  void DDX_DHtml_AxControl(CDataExchange* pDX, LPCSTR id, DISPID dispid, VARIANT& value);
  void DDX_DHtml_AxControl(CDataExchange* pDX, LPCSTR id, LPCSTR property, VARIANT& value);

  BOOL AddComboBoxValue(LPCSTR id, LPCSTR text, long n);
  long GetComboBoxIndex(LPCSTR id);
  BOOL SetComboBoxIndex(LPCSTR id, long n);
  BOOL RemoveComboBoxIndex(LPCSTR id, long n);
  long GetComboBoxSize(LPCSTR id);
  void ClearComboBox(LPCSTR id);
  void SetCtrlDisabled(LPCSTR id, BOOL disabled);

  // ---- page events ----
  // The document's events (its ready state) reach the view from now on.
  HRESULT ConnectDHtmlEvents(IUnknown* punkDoc);
  void DisconnectDHtmlEvents();
  // Every element the event table names gets its listeners (once); S_OK, or E_FAIL without a page.
  HRESULT ConnectDHtmlElementEvents(DWORD_PTR dwThunkOffset = 0);
  void DisconnectDHtmlElementEvents();
  // Whether an element of that id (or, for class and tag entries, that name) has listeners.
  BOOL FindSinkForObject(LPCSTR name);
  BOOL IsSinkedElement(IDispatch* pdispElem);
  // The document's ready state changed: "complete" connects the element events, "loading"
  // disconnects them.
  virtual void OnDocumentReadyStateChange(LPCSTR readyState);

  // The page's side: window.external. The view's own event call, then the external dispatch's
  // names while CanAccessExternal allows them.
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 protected:
  // The exchanges with the direction last.
  template <class T>
  void DDX_DHtml_ElementText(LPCSTR id, DISPID dispid, T& value, BOOL save) {
    DDX_DHtml_ElementText(save, id, dispid, value);
  }
  void DDX_DHtml_CheckBox(LPCSTR id, int& value, BOOL save);
  void DDX_DHtml_Radio(LPCSTR name, long& value, BOOL save);
  void DDX_DHtml_SelectValue(LPCSTR id, CString& value, BOOL save);
  void DDX_DHtml_SelectString(LPCSTR id, CString& value, BOOL save);
  void DDX_DHtml_SelectIndex(LPCSTR id, long& value, BOOL save);
  void DDX_DHtml_AxControl(LPCSTR id, DISPID dispid, VARIANT& value, BOOL save);
  void DDX_DHtml_AxControl(LPCSTR id, LPCSTR property, VARIANT& value, BOOL save);
  // A text that is not the variable's type: the prompt, the focus back on the element, the
  // event's bubbling cancelled, and the exchange ended (CUserException).
  [[noreturn]] virtual void OnDDXError(LPCSTR id, LPCSTR prompt, BOOL save);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  class Events;
  class PageObject;
  // An element listener in place: the table entry it calls and the element's id.
  struct SinkedElement {
    int entry;
    CString id;
  };
  // Runs script in the page; false when there is no page or the script failed.
  bool RunScript(const CString& script, VARIANT* result = nullptr);
  CString ScriptText(const CString& script);
  long ScriptNumber(const CString& script, long fallback);
  // The page name of a property number: a standard one, or one handed out by the page objects.
  CString PropertyName(DISPID dispid) const;
  DISPID PropertyId(const CString& name);
  HRESULT MakeObject(const CString& expression, const CString& elementId, IDispatch** out);
  HRESULT PageEvent(int entry, const CString& id, const CString& type, const CString& readyState, VARIANT* result);
  void ExchangeText(BOOL save, LPCSTR id, const CString& property, CString& value);
  // A whole number within [low, high] or any number; a text that is neither fails the exchange.
  void ExchangeWhole(BOOL save, LPCSTR id, const CString& property, long long& value, long long low, long long high,
                     LPCSTR prompt);
  void ExchangeReal(BOOL save, LPCSTR id, const CString& property, double& value);

  CWebBrowser2 m_wndBrowser;
  Events* m_pEvents = nullptr;
  CString m_strCurrentUrl;
  BOOL m_bUseHtmlTitle = FALSE;
  DWORD m_dwHostFlags = 12;
  IDispatch* m_pExternal = nullptr;
  // Page objects handed out keep this cell; it is emptied when the view goes.
  std::shared_ptr<CDHTMLView*> m_self;
  std::vector<CString> m_propertyNames;  // numbers handed out for names outside the standard table
  bool m_documentConnected = false;
  std::vector<SinkedElement> m_sinked;
  // The event a handler is running for.
  bool m_inEvent = false;
  CString m_eventType, m_eventElement;
  bool m_cancelBubble = false;
};
