// CObject with run-time classes (creation by class name), CCmdTarget with message maps, and
// CWnd, the class library's window object over a window handle.
//
// Message maps are static tables, one per class, each pointing to its base class's table; a
// message is looked up from the most derived class towards CCmdTarget (one virtual call per
// message, GetMessageMap, never one per handler). A map entry holds a small function that calls
// the handler by its plain name with the class library's parameters, so write the handler's
// name as it stands: ON_MESSAGE(WM_X, OnX) or ON_MESSAGE(WM_X, CMyWnd::OnX), not &CMyWnd::OnX.
//
// A CWnd lives on the thread that created its window. A permanent CWnd (made by Create, Attach
// or SubclassWindow) is found again by FromHandlePermanent; FromHandle makes a temporary wrapper
// for any other handle, owned by the layer and freed when the thread is idle.
#pragma once

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Messages.h"
#include "platform/WinTypes.h"
#include "platform/WindowApi.h"

class CArchive;
class CCmdTarget;
class CCmdUI;
class CCreateContext;
class CDataExchange;
class CDC;
class CFont;
class CFrameWnd;
class CMenu;
class CObject;
class CRgn;
class CScrollBar;
class CWnd;

#ifndef afx_msg
#define afx_msg
#endif

// ---- run-time classes ---------------------------------------------------------------------------

// One static record per class declared with DECLARE_DYNAMIC / DYNCREATE / SERIAL. Records of
// every loaded library register themselves at load, so FromName finds a class of any of them.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                          // 0xFFFF unless serialisable
  CObject* (*m_pfnCreateObject)();          // null unless dynamically creatable
  CRuntimeClass* (*m_pfnGetBaseClass)();    // null for CObject
  CRuntimeClass* m_pNextClass;              // registration list

  CObject* CreateObject() const;  // null when not creatable
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // Exact (case-sensitive) class name as written in the source.
  static CRuntimeClass* FromName(LPCSTR className);
  static CObject* CreateObject(LPCSTR className);
};

// Adds a class record to the process-wide list (the IMPLEMENT_ macros call it at load).
struct AfxClassInit {
  explicit AfxClassInit(CRuntimeClass* newClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                        \
 public:                                                   \
  static CRuntimeClass class##class_name;                  \
  static CRuntimeClass* GetThisClass();                    \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                               \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), wSchema, \
                                                 pfnNew, &base_class_name::GetThisClass, nullptr};          \
  CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }                     \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }            \
  static const AfxClassInit afx_init_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                     \
  CObject* class_name::CreateObject() { return new class_name; }             \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)               \
  CObject* class_name::CreateObject() { return new class_name; }             \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Null when the object is not of that class (or is null).
#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

// The root of the class library's objects: run-time class and serialisation hooks. Not copyable.
class CObject {
 public:
  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  BOOL IsKindOf(const CRuntimeClass* rtClass) const;
  BOOL IsSerializable() const;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}

 protected:
  CObject() = default;
};

CObject* AfxDynamicDownCast(CRuntimeClass* rtClass, CObject* object);

// ---- message maps -----------------------------------------------------------------------------------

// What a map entry's call function receives and fills.
struct AFX_MSG_CALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;       // command and notification entries: the control or command id
  void* pExtra;   // WM_NOTIFY: the LRESULT* to fill; update-UI: the CCmdUI*
  LRESULT result;
};
// Calls the handler; FALSE when an _EX handler declined so the search goes on.
typedef BOOL (*AFX_MSG_THUNK)(CCmdTarget* target, AFX_MSG_CALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message; WM_COMMAND/WM_NOTIFY (+WM_REFLECT_BASE) for command entries
  UINT nCode;     // notification code (WM_COMMAND: HIWORD(wParam); WM_NOTIFY: the low 16 bits of NMHDR::code)
  UINT nID;       // first command/control id
  UINT nLastID;   // last command/control id
  AFX_MSG_THUNK pfn;
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the number
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler (asks "is there a handler?").
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// What OnCmdMsg receives as pExtra for a WM_NOTIFY.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Marks map entries of registered messages (the number is read from the variable at look-up).
#define AFX_REGISTERED_MESSAGE_MARKER 0xC000u
// OnCmdMsg nCode for a WM_NOTIFY: MAKELONG(code, WM_NOTIFY); for a reflected one: MAKELONG(code, WM_REFLECT_BASE + WM_NOTIFY).

#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP* GetThisMessageMap();        \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                       \
    typedef theClass ThisClass;                                                           \
    typedef baseClass TheBaseClass;                                                       \
    static_assert(sizeof(ThisClass) > 0, "complete class");                               \
    static const AFX_MSGMAP_ENTRY afxMessageEntries[] = {

#define END_MESSAGE_MAP()                                                                 \
  {0, 0, 0, 0, nullptr, nullptr}};                                                        \
  static const AFX_MSGMAP afxMessageMap = {&TheBaseClass::GetThisMessageMap, &afxMessageEntries[0]}; \
  return &afxMessageMap;                                                                  \
  }

// The body of an entry's call function: `self` is the object as the map's class, `call` the message.
#define AFX_THUNK(...)                                                          \
  [](CCmdTarget* afxTarget, AFX_MSG_CALL& call) -> BOOL {                       \
    ThisClass* self = static_cast<ThisClass*>(afxTarget);                       \
    (void)self;                                                                 \
    (void)call;                                                                 \
    __VA_ARGS__                                                                 \
  }
#define AFX_MSG_ENTRY(message, ...) {static_cast<UINT>(message), 0, 0, 0, AFX_THUNK(__VA_ARGS__), nullptr},

// Helpers the entries use to turn message parameters into the class library's objects.
CDC* AfxDCFromHandle(HDC dc);           // temporary CDC wrapper
CMenu* AfxMenuFromHandle(HMENU menu);   // temporary CMenu wrapper (defined with the menus)
CWnd* AfxWndFromHandle(HWND hwnd);      // CWnd::FromHandle

// -- generic entries
#define ON_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, call.result = self->memberFxn(call.wParam, call.lParam); return TRUE;)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                       \
  {AFX_REGISTERED_MESSAGE_MARKER, 0, 0, 0,                                                     \
   AFX_THUNK(call.result = self->memberFxn(call.wParam, call.lParam); return TRUE;), &(nMessageVariable)},
// Thread messages (CWinThread maps): void handler(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, self->memberFxn(call.wParam, call.lParam); return TRUE;)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                \
  {AFX_REGISTERED_MESSAGE_MARKER, 0, 0, 0,                                                     \
   AFX_THUNK(self->memberFxn(call.wParam, call.lParam); return TRUE;), &(nMessageVariable)},

// -- commands (menus, accelerators, control notifications through WM_COMMAND)
#define AFX_CMD_ENTRY(message, code, id, lastId, ...) \
  {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), AFX_THUNK(__VA_ARGS__), nullptr},
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, self->memberFxn(); return TRUE;)
#define ON_COMMAND_EX(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return self->memberFxn(call.nID);)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, self->memberFxn(call.nID); return TRUE;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, return self->memberFxn(call.nID);)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, self->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, self->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)
#define ON_CONTROL(code, id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, code, id, id, self->memberFxn(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, code, id, idLast, self->memberFxn(call.nID); return TRUE;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// -- WM_NOTIFY: void handler(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                         \
  AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id,                                  \
                self->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), static_cast<LRESULT*>(call.pExtra)); return TRUE;)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                           \
  AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast,                              \
                self->memberFxn(call.nID, reinterpret_cast<NMHDR*>(call.lParam), static_cast<LRESULT*>(call.pExtra)); return TRUE;)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                      \
  AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id,                                  \
                return self->memberFxn(call.nID, reinterpret_cast<NMHDR*>(call.lParam), static_cast<LRESULT*>(call.pExtra));)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
  AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast,                              \
                return self->memberFxn(call.nID, reinterpret_cast<NMHDR*>(call.lParam), static_cast<LRESULT*>(call.pExtra));)

// -- reflected to the child that sent them (handled in the control's own map)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                     \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0,                   \
                self->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), static_cast<LRESULT*>(call.pExtra)); return TRUE;)
// BOOL handler: FALSE lets the parent handle it too.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                  \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0,                   \
                return self->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), static_cast<LRESULT*>(call.pExtra));)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, self->memberFxn(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, return self->memberFxn();)
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a non-null brush ends the parent's handling.
#define ON_WM_CTLCOLOR_REFLECT()                                                                      \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                      \
                call.result = reinterpret_cast<LRESULT>(self->CtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(call.wParam)), \
                                                                       static_cast<UINT>(call.nID)));        \
                return call.result != 0;)
#define ON_WM_DRAWITEM_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_HSCROLL_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, self->HScroll(LOWORD(call.wParam), HIWORD(call.wParam)); return TRUE;)
#define ON_WM_VSCROLL_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, self->VScroll(LOWORD(call.wParam), HIWORD(call.wParam)); return TRUE;)

// -- the standard window messages, with the class library's handler signatures
#define ON_WM_CREATE() \
  AFX_MSG_ENTRY(WM_CREATE, call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return TRUE;)
#define ON_WM_NCCREATE() \
  AFX_MSG_ENTRY(WM_NCCREATE, call.result = self->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return TRUE;)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, self->OnClose(); return TRUE;)
#define ON_WM_SIZE() \
  AFX_MSG_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(call.wParam), GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return TRUE;)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return TRUE;)
#define ON_WM_SIZING() \
  AFX_MSG_ENTRY(WM_SIZING, self->OnSizing(static_cast<UINT>(call.wParam), reinterpret_cast<LPRECT>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_MOVING() \
  AFX_MSG_ENTRY(WM_MOVING, self->OnMoving(static_cast<UINT>(call.wParam), reinterpret_cast<LPRECT>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, self->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, self->OnNcPaint(); return TRUE;)
#define ON_WM_ERASEBKGND() \
  AFX_MSG_ENTRY(WM_ERASEBKGND, call.result = self->OnEraseBkgnd(AfxDCFromHandle(reinterpret_cast<HDC>(call.wParam))); return TRUE;)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return TRUE;)
#define AFX_MOUSE_ENTRY(message, fn) \
  AFX_MSG_ENTRY(message, self->fn(static_cast<UINT>(call.wParam), CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); return TRUE;)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave(); return TRUE;)
#define ON_WM_NCMOUSEMOVE() AFX_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_MOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_MOUSEWHEEL()                                                                              \
  AFX_MSG_ENTRY(WM_MOUSEWHEEL,                                                                        \
                call.result = self->OnMouseWheel(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)), \
                                                 CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
                return TRUE;)
#define AFX_KEY_ENTRY(message, fn) \
  AFX_MSG_ENTRY(message, self->fn(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_DEADCHAR() AFX_KEY_ENTRY(WM_DEADCHAR, OnDeadChar)
#define ON_WM_UNICHAR() \
  AFX_MSG_ENTRY(WM_UNICHAR, self->OnUniChar(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); call.result = 0; return TRUE;)
#define ON_WM_SETFOCUS() \
  AFX_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(AfxWndFromHandle(reinterpret_cast<HWND>(call.wParam))); return TRUE;)
#define ON_WM_KILLFOCUS() \
  AFX_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(AfxWndFromHandle(reinterpret_cast<HWND>(call.wParam))); return TRUE;)
#define ON_WM_CAPTURECHANGED() \
  AFX_MSG_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(AfxWndFromHandle(reinterpret_cast<HWND>(call.lParam))); return TRUE;)
#define ON_WM_COPYDATA()                                                                              \
  AFX_MSG_ENTRY(WM_COPYDATA, call.result = self->OnCopyData(AfxWndFromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                            reinterpret_cast<COPYDATASTRUCT*>(call.lParam)); return TRUE;)
#define ON_WM_VSCROLL()                                                                               \
  AFX_MSG_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(call.wParam), HIWORD(call.wParam),                 \
                                            reinterpret_cast<CScrollBar*>(AfxWndFromHandle(reinterpret_cast<HWND>(call.lParam)))); return TRUE;)
#define ON_WM_HSCROLL()                                                                               \
  AFX_MSG_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(call.wParam), HIWORD(call.wParam),                 \
                                            reinterpret_cast<CScrollBar*>(AfxWndFromHandle(reinterpret_cast<HWND>(call.lParam)))); return TRUE;)
#define ON_WM_NCCALCSIZE()                                                                            \
  AFX_MSG_ENTRY(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(call.wParam),                     \
                                                  reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)); call.result = 0; return TRUE;)
#define ON_WM_NCHITTEST() \
  AFX_MSG_ENTRY(WM_NCHITTEST, call.result = self->OnNcHitTest(CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); return TRUE;)
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, call.result = self->OnNcActivate(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_SETCURSOR()                                                                             \
  AFX_MSG_ENTRY(WM_SETCURSOR, call.result = self->OnSetCursor(AfxWndFromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                              LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_SHOWWINDOW() \
  AFX_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_GETMINMAXINFO() \
  AFX_MSG_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); return TRUE;)
#define ON_WM_ACTIVATE()                                                                              \
  AFX_MSG_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(call.wParam), AfxWndFromHandle(reinterpret_cast<HWND>(call.lParam)), \
                                              static_cast<BOOL>(HIWORD(call.wParam))); return TRUE;)
#define ON_WM_ACTIVATEAPP() \
  AFX_MSG_ENTRY(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(call.wParam), static_cast<DWORD>(call.lParam)); return TRUE;)
#define ON_WM_MOUSEACTIVATE()                                                                         \
  AFX_MSG_ENTRY(WM_MOUSEACTIVATE, call.result = self->OnMouseActivate(AfxWndFromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                                      LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_CONTEXTMENU()                                                                           \
  AFX_MSG_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(AfxWndFromHandle(reinterpret_cast<HWND>(call.wParam)), \
                                                    CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); return TRUE;)
#define ON_WM_INITMENU() \
  AFX_MSG_ENTRY(WM_INITMENU, self->OnInitMenu(AfxMenuFromHandle(reinterpret_cast<HMENU>(call.wParam))); return TRUE;)
#define ON_WM_INITMENUPOPUP()                                                                         \
  AFX_MSG_ENTRY(WM_INITMENUPOPUP, self->OnInitMenuPopup(AfxMenuFromHandle(reinterpret_cast<HMENU>(call.wParam)), \
                                                        LOWORD(call.lParam), static_cast<BOOL>(HIWORD(call.lParam))); return TRUE;)
#define ON_WM_MEASUREITEM()                                                                           \
  AFX_MSG_ENTRY(WM_MEASUREITEM, self->OnMeasureItem(static_cast<int>(call.wParam),                    \
                                                    reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_DRAWITEM()                                                                              \
  AFX_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(call.wParam),                          \
                                              reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); call.result = TRUE; return TRUE;)
// One entry for every WM_CTLCOLORxxx; nCtlColor is CTLCOLOR_xxx.
#define ON_WM_CTLCOLOR()                                                                              \
  AFX_MSG_ENTRY(WM_CTLCOLOR, call.result = reinterpret_cast<LRESULT>(self->OnCtlColor(               \
                                 AfxDCFromHandle(reinterpret_cast<HDC>(call.wParam)),                   \
                                 AfxWndFromHandle(reinterpret_cast<HWND>(call.lParam)), static_cast<UINT>(call.nID))); \
                return TRUE;)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, call.result = self->OnGetDlgCode(); return TRUE;)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, self->OnCancelMode(); return TRUE;)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_SYSCOMMAND() \
  AFX_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)
#define ON_WM_SETTINGCHANGE() \
  AFX_MSG_ENTRY(WM_SETTINGCHANGE, self->OnSettingChange(static_cast<UINT>(call.wParam), reinterpret_cast<LPCSTR>(call.lParam)); return TRUE;)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return TRUE;)
#define ON_WM_ENTERSIZEMOVE() AFX_MSG_ENTRY(WM_ENTERSIZEMOVE, self->OnEnterSizeMove(); return TRUE;)
#define ON_WM_EXITSIZEMOVE() AFX_MSG_ENTRY(WM_EXITSIZEMOVE, self->OnExitSizeMove(); return TRUE;)
#define ON_WM_PARENTNOTIFY() \
  AFX_MSG_ENTRY(WM_PARENTNOTIFY, self->OnParentNotify(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)
#define ON_WM_STYLECHANGED() \
  AFX_MSG_ENTRY(WM_STYLECHANGED, self->OnStyleChanged(static_cast<int>(call.wParam), reinterpret_cast<STYLESTRUCT*>(call.lParam)); return TRUE;)

// ---- command target -----------------------------------------------------------------------------------

// Anything that has a message map: windows, threads, documents. Looks commands up in its map.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

  // Routes a command (nCode: the WM_COMMAND notification code, or CN_UPDATE_COMMAND_UI with
  // pExtra = CCmdUI*) or a notification (nCode: MAKELONG(code, WM_NOTIFY), pExtra = AFX_NOTIFY*)
  // to this object's map. With pHandlerInfo, only reports whether a handler exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The entry for a window message (registered messages included), searched from this class
  // towards its bases; null when none.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message);
  // Runs `entry` for this object with a prepared call; FALSE when an _EX handler declined.
  BOOL CallMessageEntry(const AFX_MSGMAP_ENTRY* entry, AFX_MSG_CALL& call);

  void BeginWaitCursor() {}
  void EndWaitCursor() {}
  void RestoreWaitCursor() {}

  // The root of the maps (the macro's declaration overrides this one).
 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---- windows -----------------------------------------------------------------------------------------

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  // An object standing for a handle it does not own (the insert-after choices, temporaries).
  explicit CWnd(HWND hwnd);
  ~CWnd() override;  // destroys a window still attached (its derived handlers no longer run)

  HWND m_hWnd = nullptr;
  // SetWindowPos's insert-after choices as window objects.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  operator HWND() const { return GetSafeHwnd(); }
  HWND GetSafeHwnd() const;  // null for a null object pointer, as callers expect
  bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
  bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

  // -- handles and objects
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Routes a window made elsewhere (a control of a template) through this object's map.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // -- creation
  // A child window (WS_CHILD is added) of pParentWnd.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // Called after the last message (WM_NCDESTROY) once the object is detached; objects that
  // own themselves `delete this` here.
  virtual void PostNcDestroy();

  // -- message handling
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A parent offers a control's notification back to the control first.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Offers the message to each window from pMsg->hwnd up to (and including) hWndStop.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
  virtual BOOL IsFrameWnd() const { return FALSE; }
  virtual void DoDataExchange(CDataExchange*) {}

  // -- dialog data, keyboard navigation and controls of dialogs (defined with the dialogs, Dialog.h)
  // Runs DoDataExchange: TRUE reads the controls into the members (validating), FALSE fills them.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  BOOL IsDialogMessage(LPMSG lpMsg);
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
  // Lays the control bars among the children with ids nIDFirst..nIDLast along the client edges
  // (WM_SIZEPARENT) and gives the child nIDLeftOver what is left (defined with the frames, FrameWnd.h).
  enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                      LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
  // -- menu bar and system menu (defined with the menus, Menu.h)
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();
  CMenu* GetSystemMenu(BOOL bRevert) const;
  // Default handling of the message being handled now (the window's previous procedure, or
  // DefWindowProc), with its original parameters.
  LRESULT Default();
  static const MSG* GetCurrentMessage();
  WNDPROC m_pfnSuper = nullptr;  // the procedure in place before SubclassWindow

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // -- tree
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  CWnd* GetTopLevelParent() const;
  CWnd* GetParentOwner() const;
  CWnd* GetTopLevelOwner() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  CWnd* GetTopWindow() const;
  CWnd* GetLastActivePopup() const;
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
  CWnd* ChildWindowFromPoint(POINT point) const;
  static CWnd* WindowFromPoint(POINT point);
  static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);
  static CWnd* FindWindowEx(HWND hwndParent, HWND hwndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
  static CWnd* GetDesktopWindow();
  // The window to own a modal box: pParent's top-level window, else the main window.
  static CWnd* GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);

  // -- state
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetForegroundWindow();
  void BringWindowToTop();
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // nFlags: SWP_ flags; when nonzero, SetWindowPos(NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|nFlags) follows.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

  // -- geometry
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
  int GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // -- painting
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void SetRedraw(BOOL bRedraw = TRUE);
  BOOL LockWindowUpdate();
  void UnlockWindowUpdate();
  CDC* GetDC();        // temporary wrapper; give it back with ReleaseDC
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(const PAINTSTRUCT* lpPaint);

  // -- text, font, icons, boxes
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);
  void SetDlgItemText(int nID, LPCSTR lpszString);
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // -- scroll bars (the window's own, or the sibling scroll bar control a derived class names)
  BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos(int nBar) const;
  void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
  int GetScrollLimit(int nBar);
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = 0);
  virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

  // -- automatic tool tips over the child windows: the pointer resting on a child for the delay
  // shows a tip whose text is asked of this window (WM_NOTIFY TTN_NEEDTEXT, idFrom the child's
  // handle, TTF_IDISHWND). OnToolHitTest chooses the tool; a text it gives must come from malloc
  // (the layer frees it). Runs from PreTranslateMessage.
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  virtual INT_PTR OnToolHitTest(CPoint point, struct TOOLINFOA* pTI) const;
  void FilterToolTipMessage(MSG* pMsg);

  // -- modal loops (dialogs, tracking): pumps the thread's messages until EndModalLoop.
  // A WM_QUIT ends the loop and is posted again for the outer loop.
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);
  int m_nModalResult = -1;
  BOOL m_bContinueModal = FALSE;

 protected:
  // Default handlers: each hands the message on to Default(). Non-virtual, as in the class
  // library: a class that names a message in its map calls its own handler.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();  // detaches the object, then PostNcDestroy
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSizing(UINT nSide, LPRECT lpRect);
  afx_msg void OnMoving(UINT nSide, LPRECT lpRect);
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseHover(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnUniChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnInitMenu(CMenu* pMenu);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnCancelMode();
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
  afx_msg void OnSysColorChange();
  afx_msg void OnEnterSizeMove();
  afx_msg void OnExitSizeMove();
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);

  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  friend class CWndPrivate;
};

// The procedure of every window routed through a CWnd: finds the permanent object and calls its WindowProc.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A window class with these attributes, registered on first use; the returned name stays
// valid for the life of the process. Same attributes, same name.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);
