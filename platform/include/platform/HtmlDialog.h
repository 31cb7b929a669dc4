// A dialog whose client area is a web page: the browser control fills the dialog and opens either
// a page by its address or a local file (m_strCurrentUrl), or an HTML text the program keeps as a
// resource (registered by id with Platform::RegisterHtmlResource). The host flags describe how the
// page is framed (flat scroll bars, no 3-D border). UI thread; the dialog object owns its browser,
// which ends with the dialog's window. Beside it, what a DHTML host declares its page events with:
// the event and property numbers, the event table (DHTML event map) and its macros, and the sink
// interface that answers them.
#pragma once

#include "platform/Dialog.h"
#include "platform/WebBrowser.h"

#define DOCHOSTUIFLAG_DIALOG 0x1
#define DOCHOSTUIFLAG_NO3DBORDER 0x4
#define DOCHOSTUIFLAG_SCROLL_NO 0x8
#define DOCHOSTUIFLAG_FLAT_SCROLLBAR 0x80

// ---- DHTML events: a table of page events and the member functions they call ------------------------
// Element events by number (the DHTML_EVENT_ON... entries use them) and the page's own names.
#define DISPID_HTMLELEMENTEVENTS_ONCLICK (-600)
#define DISPID_HTMLELEMENTEVENTS_ONDBLCLICK (-601)
#define DISPID_HTMLELEMENTEVENTS_ONKEYDOWN (-602)
#define DISPID_HTMLELEMENTEVENTS_ONKEYPRESS (-603)
#define DISPID_HTMLELEMENTEVENTS_ONKEYUP (-604)
#define DISPID_HTMLELEMENTEVENTS_ONMOUSEDOWN (-605)
#define DISPID_HTMLELEMENTEVENTS_ONMOUSEMOVE (-606)
#define DISPID_HTMLELEMENTEVENTS_ONMOUSEUP (-607)
#define DISPID_HTMLELEMENTEVENTS_ONREADYSTATECHANGE (-609)
#define DISPID_HTMLELEMENTEVENTS_ONMOUSEOVER (-2147418104)
#define DISPID_HTMLELEMENTEVENTS_ONMOUSEOUT (-2147418103)
#define DISPID_HTMLELEMENTEVENTS_ONCHANGE (-2147412082)
#define DISPID_HTMLELEMENTEVENTS_ONFOCUS (-2147412098)
#define DISPID_HTMLELEMENTEVENTS_ONBLUR (-2147412097)

// Element properties by number, for the exchange and property calls that take one.
#define DISPID_A_VALUE (-2147413011)
#define DISPID_IHTMLELEMENT_INNERTEXT (-2147417085)
#define DISPID_IHTMLELEMENT_INNERHTML (-2147417086)
#define DISPID_IHTMLELEMENT_TITLE (-2147418043)
#define DISPID_IHTMLELEMENT_CLASSNAME (-2147417111)
#define DISPID_IHTMLELEMENT_ID (-2147417110)
#define DISPID_IHTMLELEMENT_TAGNAME (-2147417108)
#define DISPID_IHTMLINPUTELEMENT_CHECKED (-2147413043)
#define DISPID_IHTMLSELECTELEMENT_SELECTEDINDEX (-2147413102)

namespace Platform {
struct DHtmlName {
  DISPID id;
  LPCSTR name;
};
inline constexpr DHtmlName kDHtmlEventNames[] = {
    {DISPID_HTMLELEMENTEVENTS_ONCLICK, "click"},         {DISPID_HTMLELEMENTEVENTS_ONDBLCLICK, "dblclick"},
    {DISPID_HTMLELEMENTEVENTS_ONKEYDOWN, "keydown"},     {DISPID_HTMLELEMENTEVENTS_ONKEYPRESS, "keypress"},
    {DISPID_HTMLELEMENTEVENTS_ONKEYUP, "keyup"},         {DISPID_HTMLELEMENTEVENTS_ONMOUSEDOWN, "mousedown"},
    {DISPID_HTMLELEMENTEVENTS_ONMOUSEMOVE, "mousemove"}, {DISPID_HTMLELEMENTEVENTS_ONMOUSEUP, "mouseup"},
    {DISPID_HTMLELEMENTEVENTS_ONREADYSTATECHANGE, "readystatechange"},
    {DISPID_HTMLELEMENTEVENTS_ONMOUSEOVER, "mouseover"}, {DISPID_HTMLELEMENTEVENTS_ONMOUSEOUT, "mouseout"},
    {DISPID_HTMLELEMENTEVENTS_ONCHANGE, "change"},       {DISPID_HTMLELEMENTEVENTS_ONFOCUS, "focus"},
    {DISPID_HTMLELEMENTEVENTS_ONBLUR, "blur"},
};
inline constexpr DHtmlName kDHtmlPropertyNames[] = {
    {DISPID_A_VALUE, "value"},
    {DISPID_IHTMLELEMENT_INNERTEXT, "innerText"},
    {DISPID_IHTMLELEMENT_INNERHTML, "innerHTML"},
    {DISPID_IHTMLELEMENT_TITLE, "title"},
    {DISPID_IHTMLELEMENT_CLASSNAME, "className"},
    {DISPID_IHTMLELEMENT_ID, "id"},
    {DISPID_IHTMLELEMENT_TAGNAME, "tagName"},
    {DISPID_IHTMLINPUTELEMENT_CHECKED, "checked"},
    {DISPID_IHTMLSELECTELEMENT_SELECTEDINDEX, "selectedIndex"},
};
}  // namespace Platform

// What an event table entry names: an element by id, the elements of a class or of a tag, an
// element's own (control) events.
enum DHtmlEventMapEntryType {
  DHTMLEVENTMAPENTRY_NAME,
  DHTMLEVENTMAPENTRY_CLASS,
  DHTMLEVENTMAPENTRY_TAG,
  DHTMLEVENTMAPENTRY_ELEMENT,
  DHTMLEVENTMAPENTRY_CONTROL,
  DHTMLEVENTMAPENTRY_END
};

class CDHtmlEventSink;
// An event handler: the element the event happened on (a reference the call does not keep).
typedef HRESULT (CDHtmlEventSink::*DHEVTFUNC)(IDispatch* pdispElement);

struct DHtmlEventMapEntry {
  DHtmlEventMapEntryType nType;
  DISPID dispId;
  LPCSTR szName;
  UINT nControlID;
  DHEVTFUNC pfnEventFunc;
};

// What receives a page's events: its event table (none here) and the document they come from.
// The sink is part of its owner and lives as long as it; references to it do not own it.
class CDHtmlEventSink : public IDispatch {
 public:
  virtual const DHtmlEventMapEntry* GetDHtmlEventMap() { return nullptr; }
  // The current document as a dispatch object (a reference the caller releases).
  virtual HRESULT GetDHtmlDocument(IDispatch** pphtmlDoc) = 0;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch)) return E_NOINTERFACE;
    *ppvObject = static_cast<IDispatch*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo) *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, void**) override { return E_NOTIMPL; }
};

#define DECLARE_DHTML_EVENT_MAP() const DHtmlEventMapEntry* GetDHtmlEventMap() override;
#define BEGIN_DHTML_EVENT_MAP(theClass)                        \
  const DHtmlEventMapEntry* theClass::GetDHtmlEventMap() {     \
    typedef theClass ThisDHtmlClass;                           \
    static const DHtmlEventMapEntry entries[] = {
#define DHTML_EVENT(dispid, elemName, memberFxn) \
  {DHTMLEVENTMAPENTRY_NAME, dispid, elemName, 0, static_cast<DHEVTFUNC>(&ThisDHtmlClass::memberFxn)},
#define DHTML_EVENT_CLASS(dispid, className, memberFxn) \
  {DHTMLEVENTMAPENTRY_CLASS, dispid, className, 0, static_cast<DHEVTFUNC>(&ThisDHtmlClass::memberFxn)},
#define DHTML_EVENT_TAG(dispid, tagName, memberFxn) \
  {DHTMLEVENTMAPENTRY_TAG, dispid, tagName, 0, static_cast<DHEVTFUNC>(&ThisDHtmlClass::memberFxn)},
#define DHTML_EVENT_ELEMENT(dispid, elemName, memberFxn) \
  {DHTMLEVENTMAPENTRY_ELEMENT, dispid, elemName, 0, static_cast<DHEVTFUNC>(&ThisDHtmlClass::memberFxn)},
#define DHTML_EVENT_ONCLICK(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONCLICK, elemName, memberFxn)
#define DHTML_EVENT_ONDBLCLICK(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONDBLCLICK, elemName, memberFxn)
#define DHTML_EVENT_ONKEYPRESS(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONKEYPRESS, elemName, memberFxn)
#define DHTML_EVENT_ONKEYDOWN(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONKEYDOWN, elemName, memberFxn)
#define DHTML_EVENT_ONKEYUP(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONKEYUP, elemName, memberFxn)
#define DHTML_EVENT_ONMOUSEOVER(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONMOUSEOVER, elemName, memberFxn)
#define DHTML_EVENT_ONMOUSEOUT(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONMOUSEOUT, elemName, memberFxn)
#define DHTML_EVENT_ONCHANGE(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONCHANGE, elemName, memberFxn)
#define DHTML_EVENT_ONFOCUS(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONFOCUS, elemName, memberFxn)
#define DHTML_EVENT_ONBLUR(elemName, memberFxn) DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONBLUR, elemName, memberFxn)
#define END_DHTML_EVENT_MAP()                           \
  {DHTMLEVENTMAPENTRY_END, 0, nullptr, 0, nullptr}};    \
  return entries;                                       \
  }

// The exchanges of the common element properties.
#define DDX_DHtml_ElementValue(dx, name, var) DDX_DHtml_ElementText(dx, name, DISPID_A_VALUE, var)
#define DDX_DHtml_ElementInnerText(dx, name, var) DDX_DHtml_ElementText(dx, name, DISPID_IHTMLELEMENT_INNERTEXT, var)
#define DDX_DHtml_ElementInnerHtml(dx, name, var) DDX_DHtml_ElementText(dx, name, DISPID_IHTMLELEMENT_INNERHTML, var)

class CDHtmlDialog : public CDialog {
  DECLARE_DYNAMIC(CDHtmlDialog)
 public:
  CDHtmlDialog();
  explicit CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID = 0, CWnd* pParentWnd = nullptr);
  ~CDHtmlDialog() override;

  // Puts the browser over the client area, then opens the HTML resource when one is named,
  // else m_strCurrentUrl when it is set.
  BOOL OnInitDialog() override;

  // An absolute local path opens as a file address.
  void Navigate(LPCSTR url, DWORD flags = 0);
  // False when no HTML text is registered under the id.
  BOOL LoadFromResource(UINT nRes);
  // Null before the dialog's window exists.
  CWebBrowser2* GetBrowser() { return m_wndBrowser.GetSafeHwnd() ? &m_wndBrowser : nullptr; }
  DWORD GetHostFlags() const { return m_dwHostFlags; }

  DWORD m_dwHostFlags = DOCHOSTUIFLAG_NO3DBORDER;
  UINT m_nHtmlResID = 0;
  CString m_strCurrentUrl;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CWebBrowser2 m_wndBrowser;
};

namespace Platform {

// The program's HTML resources: the text must outlive its use (a static string); registering an
// id again replaces it.
void RegisterHtmlResource(UINT id, LPCSTR html);
// Null when none is registered.
LPCSTR FindHtmlResource(UINT id);
// The address a browser opens for a local path ("file://" and the escaped path); other texts
// come back unchanged.
CString LocalPathToUrl(LPCSTR pathOrUrl);

}  // namespace Platform
