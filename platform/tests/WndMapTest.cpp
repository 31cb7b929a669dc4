// CWnd and message maps: handlers found from the derived class to its bases, commands and
// notifications, creation by class name, the window life cycle.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/Sync.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

class CNotCreatable : public CWnd {
  DECLARE_DYNAMIC(CNotCreatable)
};
IMPLEMENT_DYNAMIC(CNotCreatable, CWnd)

namespace {

const UINT kPing = WM_USER + 20;
const UINT kRegistered = RegisterWindowMessage("WndMapTest.Registered");

class CBaseTestWnd : public CWnd {
  DECLARE_DYNCREATE(CBaseTestWnd)
 public:
  std::vector<std::string> calls;
  bool postNcDestroyed = false;

 protected:
  void PostNcDestroy() override { postNcDestroyed = true; }
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    calls.push_back(std::string("create:") + (cs->lpszName ? cs->lpszName : ""));
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnTimer(UINT_PTR id) { calls.push_back("base-timer:" + std::to_string(id)); }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    calls.push_back("size:" + std::to_string(type) + ":" + std::to_string(cx) + "x" + std::to_string(cy));
  }
  afx_msg void OnDestroy() {
    calls.push_back("destroy");
    CWnd::OnDestroy();
  }
  afx_msg LRESULT OnPing(WPARAM w, LPARAM) {
    calls.push_back("base-ping");
    return static_cast<LRESULT>(w + 1);
  }
  afx_msg void OnLButtonDown(UINT flags, CPoint p) {
    calls.push_back("down:" + std::to_string(flags) + ":" + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  afx_msg void OnCommandRange(UINT id) { calls.push_back("cmd:" + std::to_string(id)); }
  afx_msg void OnItemClick(NMHDR* nm, LRESULT* result) {
    calls.push_back("notify:" + std::to_string(nm->idFrom));
    *result = 77;
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CBaseTestWnd, CWnd)

BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(kPing, OnPing)
  ON_COMMAND_RANGE(100, 109, OnCommandRange)
  ON_NOTIFY(NM_CLICK, 5, OnItemClick)
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd {
  DECLARE_DYNCREATE(CDerivedTestWnd)
 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    calls.push_back("derived-timer:" + std::to_string(id));
    CBaseTestWnd::OnTimer(id);
  }
  afx_msg LRESULT OnRegistered(WPARAM w, LPARAM l) {
    calls.push_back("registered");
    return static_cast<LRESULT>(w * 10 + static_cast<WPARAM>(l));
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CDerivedTestWnd, CBaseTestWnd)

BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
  ON_WM_TIMER()
  ON_REGISTERED_MESSAGE(kRegistered, OnRegistered)
END_MESSAGE_MAP()

// A control that handles its own click notification (reflected from the parent).
class CReflectingChild : public CWnd {
 public:
  int reflected = 0;
  BOOL handle = TRUE;

 protected:
  afx_msg void OnClickedReflect() { ++reflected; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflect)
END_MESSAGE_MAP()

CBaseTestWnd* CreateTop(CBaseTestWnd* wnd, const char* text = "panel") {
  EXPECT_TRUE(wnd->CreateEx(0, AfxRegisterWndClass(0), text, WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr));
  return wnd;
}

}  // namespace

TEST(WndMap, DerivedHandlerOverridesTheBaseAndUnmappedMessagesReachTheBase) {
  CDerivedTestWnd wnd;
  CreateTop(&wnd);
  wnd.calls.clear();
  wnd.SendMessage(WM_TIMER, 3, 0);
  EXPECT_EQ(wnd.SendMessage(kPing, 41, 0), 42);  // only the base maps it
  EXPECT_EQ(wnd.SendMessage(kRegistered, 4, 2), 42);
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived-timer:3", "base-timer:3", "base-ping", "registered"}));

  // The base class alone keeps its own handler.
  CBaseTestWnd base;
  CreateTop(&base);
  base.calls.clear();
  base.SendMessage(WM_TIMER, 3, 0);
  EXPECT_EQ(base.SendMessage(kRegistered, 4, 2), 0);  // not in its map: default handling
  EXPECT_EQ(base.calls, (std::vector<std::string>{"base-timer:3"}));
}

TEST(WndMap, HandlersGetTheClassLibraryParameters) {
  CBaseTestWnd wnd;
  CreateTop(&wnd, "grid");
  // Creation sends WM_CREATE with the window name, then the first WM_SIZE with the client size.
  ASSERT_GE(wnd.calls.size(), 2u);
  EXPECT_EQ(wnd.calls[0], "create:grid");
  EXPECT_EQ(wnd.calls[1], "size:0:200x100");
  wnd.calls.clear();
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 17));
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(104, 0), 0);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(110, 0), 0);  // outside the range: nobody
  NMHDR nm{nullptr, 5, static_cast<UINT>(NM_CLICK)};
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&nm)), 77);
  nm.idFrom = 6;
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&nm)), 0);
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"down:5:-3,17", "cmd:104", "notify:5"}));
}

TEST(WndMap, ControlNotificationsAreReflectedToTheControlFirst) {
  CBaseTestWnd parent;
  CreateTop(&parent);
  CReflectingChild child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "button", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 105));
  parent.calls.clear();
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(105, BN_CLICKED), reinterpret_cast<LPARAM>(child.GetSafeHwnd()));
  EXPECT_EQ(child.reflected, 1);
  EXPECT_TRUE(parent.calls.empty());  // the control took it
  EXPECT_EQ(parent.GetDlgItem(105), &child);
  EXPECT_EQ(child.GetDlgCtrlID(), 105);
}

TEST(WndMap, CreatesObjectsByClassName) {
  CObject* object = CRuntimeClass::CreateObject("CDerivedTestWnd");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CBaseTestWnd)));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CNotCreatable)));
  EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "CDerivedTestWnd");
  EXPECT_NE(DYNAMIC_DOWNCAST(CDerivedTestWnd, object), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CNotCreatable, object), nullptr);
  delete object;
  EXPECT_EQ(CRuntimeClass::FromName("CNotCreatable")->CreateObject(), nullptr);  // known, not creatable
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchPanel"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("cderivedtestwnd"), nullptr);  // names are exact
}

TEST(WndMap, LifeCycleDetachesAndCallsPostNcDestroy) {
  CBaseTestWnd wnd;
  CreateTop(&wnd);
  HWND hwnd = wnd.GetSafeHwnd();
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
  EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);
  wnd.calls.clear();
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"destroy"}));
  EXPECT_TRUE(wnd.postNcDestroyed);
  EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST(WndMap, SubclassingRoutesAnExistingWindowThroughTheMap) {
  HWND raw = ::CreateWindowEx(0, AfxRegisterWndClass(0), "raw", 0, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(raw);
  CDerivedTestWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(raw));
  ::SendMessage(raw, WM_TIMER, 9, 0);
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived-timer:9", "base-timer:9"}));
  // Unhandled messages still reach the original procedure (the text is kept by it).
  ::SetWindowText(raw, "renamed");
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, "renamed");
  EXPECT_EQ(wnd.UnsubclassWindow(), raw);
  wnd.calls.clear();
  ::SendMessage(raw, WM_TIMER, 9, 0);
  EXPECT_TRUE(wnd.calls.empty());
  ::DestroyWindow(raw);
}

namespace {

class CFilterWnd : public CBaseTestWnd {
 public:
  int filtered = 0;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F5) {
      ++filtered;
      return TRUE;
    }
    return FALSE;
  }
};

}  // namespace

TEST(WndMap, PreTranslateWalksFromTheTargetUpToTheMainWindow) {
  CWinApp app{"WndMapTestApp"};
  CFilterWnd main;
  CreateTop(&main);
  app.m_pMainWnd = &main;
  CBaseTestWnd child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_VISIBLE, CRect(0, 0, 10, 10), &main, 1));
  EXPECT_EQ(AfxGetMainWnd(), &main);
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(AfxGetAppName(), "WndMapTestApp");
  child.calls.clear();
  ::PostMessage(child.GetSafeHwnd(), WM_KEYDOWN, VK_F5, 1);  // filtered by the main window
  ::PostMessage(child.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.filtered, 1);
  EXPECT_EQ(child.calls, (std::vector<std::string>{"down:0:1,2"}));
  // Destroying the main window ends the message loop.
  main.DestroyWindow();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  MSG msg;
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

namespace {

class CCountingThread : public CWinThread {
  DECLARE_DYNCREATE(CCountingThread)
 public:
  static std::atomic<int> seen;
  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return 5; }

 protected:
  afx_msg void OnWork(WPARAM w, LPARAM) { seen += static_cast<int>(w); }
  DECLARE_MESSAGE_MAP()
};
std::atomic<int> CCountingThread::seen{0};
IMPLEMENT_DYNCREATE(CCountingThread, CWinThread)
BEGIN_MESSAGE_MAP(CCountingThread, CWinThread)
  ON_THREAD_MESSAGE(WM_USER + 1, OnWork)
END_MESSAGE_MAP()

}  // namespace

TEST(WndMap, UiThreadRunsItsMessageMapUntilQuit) {
  CCountingThread::seen = 0;
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CCountingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  EXPECT_TRUE(thread->PostThreadMessage(WM_USER + 1, 3, 0));
  EXPECT_TRUE(thread->PostThreadMessage(WM_USER + 1, 4, 0));
  EXPECT_TRUE(thread->PostThreadMessage(WM_QUIT, 0, 0));
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), 0u);
  EXPECT_EQ(CCountingThread::seen, 7);
  DWORD code = 0;
  GetExitCodeThread(thread->m_hThread, &code);
  EXPECT_EQ(code, 5u);
  delete thread;

  std::atomic<int> ran{0};
  CWinThread* worker = AfxBeginThread([](LPVOID p) -> UINT { static_cast<std::atomic<int>*>(p)->store(1); return 9; },
                                      &ran, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(worker, nullptr);
  worker->m_bAutoDelete = FALSE;  // before it runs: it may end at once
  worker->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(worker->m_hThread, 5000), 0u);
  EXPECT_EQ(ran, 1);
  GetExitCodeThread(worker->m_hThread, &code);
  EXPECT_EQ(code, 9u);
  delete worker;
}

namespace {

class CModalWnd : public CWnd {
 protected:
  afx_msg LRESULT OnFinish(WPARAM w, LPARAM) {
    EndModalLoop(static_cast<int>(w));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CModalWnd, CWnd)
  ON_MESSAGE(WM_USER + 40, OnFinish)
END_MESSAGE_MAP()

}  // namespace

TEST(WndMap, ModalLoopRunsUntilEndModalLoop) {
  CModalWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "modal", 0, 0, 0, 10, 10, nullptr, nullptr));
  wnd.PostMessage(WM_USER + 40, 7, 0);
  EXPECT_EQ(wnd.RunModalLoop(), 7);
}

TEST(WndMap, DialogItemNumbers) {
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  };
  const Case cases[] = {{"42", TRUE, TRUE, 42},           {" 12 ", FALSE, TRUE, 12},
                        {"-5", TRUE, TRUE, 0xFFFFFFFBu},  {"-5", FALSE, FALSE, 0},
                        {"4294967295", FALSE, TRUE, 0xFFFFFFFFu}, {"4294967296", FALSE, FALSE, 0},
                        {"2147483648", TRUE, FALSE, 0},   {"-2147483648", TRUE, TRUE, 0x80000000u},
                        {"12a", TRUE, FALSE, 0},          {"", TRUE, FALSE, 0}};
  CWnd parent, item;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "dlg", 0, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(item.Create(AfxRegisterWndClass(0), "", 0, CRect(0, 0, 10, 10), &parent, 1001));
  for (const auto& c : cases) {
    parent.SetDlgItemText(1001, c.text);
    BOOL translated = 2;
    EXPECT_EQ(parent.GetDlgItemInt(1001, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  parent.SetDlgItemInt(1001, static_cast<UINT>(-17), TRUE);
  CString text;
  parent.GetDlgItemText(1001, text);
  EXPECT_EQ(text, "-17");
}
