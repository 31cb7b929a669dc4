// Frames as a user meets them: a view with bars around it, commands from the tool bar and the
// menu bar reaching the view first, the idle update of buttons, menu items and panes, bars docked
// in rows and dragged between sides, a form view worked with the keyboard.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "DlgTestControls.h"
#include <filesystem>
#include <unistd.h>

#include "platform/CommonDialogs.h"
#include "platform/FrameWnd.h"
#include "platform/Printing.h"
#include "platform/Gdi.h"
#include "platform/Image.h"
#include "platform/WindowSurface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

enum : UINT { kCmdBuy = 500, kCmdSell = 501, kCmdNoHandler = 502, kCmdFrameOnly = 503, kPaneClock = 600 };
enum : UINT { kMenuMain = 9300, kFormTemplate = 9301, kFormEdit = 1200, kFormEdit2 = 1201 };

std::vector<std::string> g_seen;

class CQuoteView : public CView {
  DECLARE_DYNCREATE(CQuoteView)
 public:
  bool sellChecked = true;
  // What the clock pane's update handler does beyond its text (nothing when unset).
  std::optional<bool> clockEnabled;
  std::optional<int> clockCheck;

 protected:
  void OnDraw(CDC* pDC) override { pDC->TextOut(4, 4, "報價"); }
  void OnInitialUpdate() override { g_seen.push_back("view:initial"); }
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
    g_seen.push_back(std::string(activate ? "view:activate" : "view:deactivate"));
    CView::OnActivateView(activate, activated, deactivated);
  }
  afx_msg void OnBuy() { g_seen.push_back("view:buy"); }
  afx_msg void OnUpdateSell(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(sellChecked ? 1 : 0);
  }
  afx_msg void OnSell() { g_seen.push_back("view:sell"); }
  afx_msg void OnUpdateClock(CCmdUI* ui) {
    ui->SetText("13:30:00");
    if (clockEnabled) ui->Enable(*clockEnabled ? TRUE : FALSE);
    if (clockCheck) ui->SetCheck(*clockCheck);
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CQuoteView, CView)
BEGIN_MESSAGE_MAP(CQuoteView, CView)
  ON_COMMAND(kCmdBuy, OnBuy)
  ON_COMMAND(kCmdSell, OnSell)
  ON_UPDATE_COMMAND_UI(kCmdSell, OnUpdateSell)
  ON_UPDATE_COMMAND_UI(kPaneClock, OnUpdateClock)
END_MESSAGE_MAP()

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame() { m_bAutoDelete = FALSE; }
  CStatusBar m_status;
  CToolBar m_tools;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    static const UINT panes[] = {ID_SEPARATOR, kPaneClock};
    m_status.Create(this);
    m_status.SetIndicators(panes, 2);
    m_tools.Create(this);
    static const UINT buttons[] = {kCmdBuy, kCmdSell, ID_SEPARATOR, kCmdNoHandler, kCmdFrameOnly};
    m_tools.SetButtons(buttons, 5);
    m_tools.SetButtonText(0, "買進");
    m_tools.SetButtonText(1, "賣出");
    m_tools.SetButtonText(3, "無");
    m_tools.SetButtonText(4, "框架");
    m_tools.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_tools, AFX_IDW_DOCKBAR_TOP);
    return 0;
  }
  afx_msg void OnFrameOnly() { g_seen.push_back("frame:only"); }
  afx_msg void OnBuyFrame() { g_seen.push_back("frame:buy"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(kCmdFrameOnly, OnFrameOnly)
  ON_COMMAND(kCmdBuy, OnBuyFrame)
END_MESSAGE_MAP()

const Platform::MenuTemplateItem kMainMenu[] = {
    {0, MF_POPUP, 0, "交易(&T)"},
    {1, MF_STRING, kCmdBuy, "買進(&B)"},
    {1, MF_STRING, kCmdSell, "賣出(&S)"},
    {1, MF_STRING, kCmdNoHandler, "無處理"},
    {0, MF_POPUP, 0, "說明(&H)"},
    {1, MF_STRING, kCmdFrameOnly, "關於"},
};

class FrameTest : public ::testing::Test {
 protected:
  // What the frame shows after a whole redraw, its menu bar included.
  Platform::Recording RedrawnFrame() {
    frame_.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(frame_.GetSafeHwnd());
  }
  void SetUp() override {
    g_seen.clear();
    Platform::RegisterMenuTemplate(kMenuMain, kMainMenu, static_cast<int>(std::size(kMainMenu)));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CQuoteView);
    ASSERT_TRUE(frame_.Create(nullptr, "Korvix", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600), nullptr,
                              reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(kMenuMain)), 0, &context));
    app_.m_pMainWnd = &frame_;
    frame_.InitialUpdateFrame(nullptr, TRUE);
    Platform::PumpUntilIdle();
    view_ = static_cast<CQuoteView*>(frame_.GetActiveView());
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    app_.m_pMainWnd = nullptr;
    frame_.DestroyWindow();
    Platform::PumpUntilIdle();
  }
  void ClickTool(int index) {
    CRect r;
    frame_.m_tools.GetItemRect(index, &r);
    frame_.m_tools.ClientToScreen(&r);
    Platform::SendMouseInput(WM_LBUTTONDOWN, r.CenterPoint());
    Platform::SendMouseInput(WM_LBUTTONUP, r.CenterPoint());
    Platform::PumpUntilIdle();
  }
  // The middle of a text the frame drew itself (the menu bar), on the screen.
  POINT MiddleOnScreen(const Platform::RecordedText* t) {
    CRect window;
    frame_.GetWindowRect(&window);
    return POINT{window.left + (t->bounds.left + t->bounds.right) / 2, window.top + (t->bounds.top + t->bounds.bottom) / 2};
  }
  void ClickText(const Platform::RecordedText* t) {
    const POINT at = MiddleOnScreen(t);
    Platform::SendMouseInput(WM_LBUTTONDOWN, at);
    Platform::SendMouseInput(WM_LBUTTONUP, at);
    Platform::PumpUntilIdle();
  }
  CWinApp app_{"FrameTest"};
  CMainFrame frame_;
  CQuoteView* view_ = nullptr;
};

CRect ChildRect(CWnd& parent, CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

}  // namespace

TEST_F(FrameTest, TheViewFillsWhatTheBarsLeave) {
  ASSERT_NE(view_, nullptr);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"view:initial", "view:activate"}));
  const CRect status = ChildRect(frame_, frame_.m_status);
  const CRect top = ChildRect(frame_, *frame_.GetDlgItem(AFX_IDW_DOCKBAR_TOP));
  const CRect view = ChildRect(frame_, *view_);
  EXPECT_EQ(status.bottom, 600 - GetSystemMetrics(SM_CYMENU)) << "the menu bar takes its row above the client area";
  EXPECT_EQ(status.Width(), 1000);
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.Width(), 1000);
  EXPECT_GT(top.Height(), 0) << "the docked tool bar gives the top dock bar its height";
  EXPECT_EQ(view, CRect(0, top.bottom, 1000, status.top));
  // The tool bar sits in its dock bar's first row, overlapping its edge by the border.
  const CRect tools = ChildRect(*frame_.GetDlgItem(AFX_IDW_DOCKBAR_TOP), frame_.m_tools);
  EXPECT_EQ(tools.TopLeft(), CPoint(-2, -2));
  // What the user sees: the tool bar's captions and the view's text.
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(frame_.m_tools.GetSafeHwnd()).FindText("買進"), nullptr);
  EXPECT_NE(Platform::GetRecording(view_->GetSafeHwnd()).FindText("報價"), nullptr);
}

TEST_F(FrameTest, ToolBarCommandsReachTheViewBeforeTheFrame) {
  g_seen.clear();
  ClickTool(0);  // the view and the frame both handle it: the view wins
  ClickTool(4);  // only the frame does
  EXPECT_EQ(g_seen, (std::vector<std::string>{"view:buy", "frame:only"}));
}

TEST_F(FrameTest, IdleUpdateSetsButtonsAndPanes) {
  frame_.m_status.SetPaneInfo(1, kPaneClock, SBPS_NORMAL, 120);
  app_.OnIdle(0);
  struct Case {
    int index;
    UINT style;
  } cases[] = {
      {0, TBBS_BUTTON},                     // a handler, no update handler: enabled
      {1, TBBS_CHECKBOX | TBBS_CHECKED},    // its update handler checks it
      {3, TBBS_DISABLED},                   // nobody handles it: disabled
      {4, TBBS_BUTTON},
  };
  for (const auto& c : cases) EXPECT_EQ(frame_.m_tools.GetButtonStyle(c.index), c.style) << c.index;
  EXPECT_EQ(frame_.m_status.GetPaneText(1), CString("13:30:00"));
  // A disabled button sends nothing.
  g_seen.clear();
  ClickTool(3);
  EXPECT_TRUE(g_seen.empty());
  view_->sellChecked = false;
  app_.OnIdle(0);
  EXPECT_EQ(frame_.m_tools.GetButtonStyle(1) & TBBS_CHECKED, 0u);
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(frame_.m_status.GetSafeHwnd());
  EXPECT_NE(rec.FindText("13:30:00"), nullptr);
}

TEST_F(FrameTest, IdleUpdateGreysAndRaisesAStatusPane) {
  frame_.m_status.SetPaneInfo(1, kPaneClock, SBPS_NORMAL, 120);
  view_->clockEnabled = false;
  view_->clockCheck = 1;
  app_.OnIdle(0);
  EXPECT_EQ(frame_.m_status.GetPaneStyle(1), static_cast<UINT>(SBPS_DISABLED | SBPS_POPOUT));
  view_->clockEnabled = true;
  view_->clockCheck = 0;
  app_.OnIdle(0);
  EXPECT_EQ(frame_.m_status.GetPaneStyle(1), static_cast<UINT>(SBPS_NORMAL));
}

TEST_F(FrameTest, ToolBarControlTakesItsButtonsAnewWithPictures) {
  CToolBarCtrl& ctrl = frame_.m_tools.GetToolBarCtrl();
  ASSERT_EQ(ctrl.GetButtonCount(), 5);
  while (ctrl.GetButtonCount() > 0) ASSERT_TRUE(ctrl.DeleteButton(0));
  EXPECT_FALSE(ctrl.DeleteButton(0));

  // A red 16 x 15 picture for the first button; the second has none.
  std::vector<uint32_t> red(16 * 15, 0xFFFF0000u);
  HBITMAP picture = ::CreateBitmap(16, 15, 1, 32, red.data());
  CImageList images;
  ASSERT_TRUE(images.Create(16, 15, ILC_COLOR32, 1, 1));
  ASSERT_EQ(ImageList_Add(images, picture, nullptr), 0);
  ::DeleteObject(picture);
  EXPECT_EQ(ctrl.SetImageList(&images), nullptr);
  ASSERT_TRUE(ctrl.SetButtonSize(CSize(60, 40)));
  ASSERT_TRUE(ctrl.SetBitmapSize(CSize(16, 15)));
  const TBBUTTON buttons[] = {
      {0, static_cast<int>(kCmdFrameOnly), TBSTATE_ENABLED, BTNS_BUTTON, 0, reinterpret_cast<INT_PTR>("甲頁")},
      {0, 0, 0, BTNS_SEP, 0, -1},
      {I_IMAGENONE, static_cast<int>(kCmdBuy), TBSTATE_ENABLED, BTNS_BUTTON, 0, reinterpret_cast<INT_PTR>("乙頁")},
  };
  ASSERT_TRUE(ctrl.AddButtons(3, buttons));
  EXPECT_FALSE(ctrl.InsertButton(9, &buttons[0]));
  ASSERT_EQ(ctrl.GetButtonCount(), 3);
  EXPECT_EQ(ctrl.CommandToIndex(kCmdBuy), 2);
  TBBUTTON back{};
  ASSERT_TRUE(ctrl.GetButton(0, &back));
  EXPECT_EQ(back.idCommand, static_cast<int>(kCmdFrameOnly));
  EXPECT_EQ(back.iBitmap, 0);
  EXPECT_TRUE(back.fsState & TBSTATE_ENABLED);
  EXPECT_STREQ(reinterpret_cast<LPCSTR>(back.iString), "甲頁");
  ASSERT_TRUE(ctrl.GetButton(1, &back));
  EXPECT_EQ(back.fsStyle, BTNS_SEP);
  frame_.RecalcLayout();
  Platform::PumpUntilIdle();

  // The captions are drawn, the picture above the first one only.
  frame_.m_tools.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto recording = Platform::GetRecording(frame_.m_tools.GetSafeHwnd());
  EXPECT_NE(recording.FindText("甲頁"), nullptr);
  EXPECT_NE(recording.FindText("乙頁"), nullptr);
  CRect first, second;
  ASSERT_TRUE(ctrl.GetItemRect(0, &first));
  ASSERT_TRUE(ctrl.GetItemRect(2, &second));
  EXPECT_EQ(first.Width(), 60);
  auto surface = Platform::CreateWindowSurface(400, 60);
  HDC dc = Platform::CreateSurfaceDC(surface, nullptr, POINT{0, 0}, RECT{0, 0, 400, 60});
  frame_.m_tools.DoPaint(CDC::FromHandle(dc));
  EXPECT_EQ(::GetPixel(dc, first.CenterPoint().x, first.top + 8), RGB(255, 0, 0));
  EXPECT_NE(::GetPixel(dc, second.CenterPoint().x, second.top + 8), RGB(255, 0, 0));
  Platform::DeleteTemporaryGdiWrappers();
  Platform::DeleteSurfaceDC(dc);

  // The new buttons send their commands.
  g_seen.clear();
  ClickTool(0);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"frame:only"}));
  ctrl.SetImageList(nullptr);
}

// A menu bar whose items its menu object measures and draws: a fixed width and red captions.
class CRedBarMenu : public CMenu {
 public:
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
    measure->itemWidth = 70;
    measure->itemHeight = 10;
  }
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    CDC* dc = CDC::FromHandle(draw->hDC);
    dc->SetTextColor(RGB(255, 0, 0));
    const char* text = reinterpret_cast<const char*>(draw->itemData);
    dc->DrawText(text, static_cast<int>(strlen(text)), &draw->rcItem, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
};

TEST_F(FrameTest, OwnerDrawnMenuBarItemsAreMeasuredAndDrawnByTheirMenuOnItsBackground) {
  CRedBarMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  CMenu trade, help;
  trade.CreatePopupMenu();
  trade.AppendMenu(MF_STRING, kCmdFrameOnly, "框架");
  help.CreatePopupMenu();
  help.AppendMenu(MF_STRING, kCmdBuy, "買進");
  ASSERT_TRUE(bar.AppendMenu(MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(trade.Detach()), "自繪一"));
  ASSERT_TRUE(bar.AppendMenu(MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(help.Detach()), "自繪二"));
  CBrush green(RGB(0, 90, 0));
  MENUINFO info{sizeof(MENUINFO), MIM_BACKGROUND | MIM_APPLYTOSUBMENUS, 0, 0, static_cast<HBRUSH>(green.GetSafeHandle()), 0, 0};
  ASSERT_TRUE(bar.SetMenuInfo(&info));
  MENUINFO back{sizeof(MENUINFO), MIM_BACKGROUND, 0, 0, nullptr, 0, 0};
  ASSERT_TRUE(::GetMenuInfo(::GetSubMenu(bar, 1), &back));
  EXPECT_EQ(back.hbrBack, static_cast<HBRUSH>(green.GetSafeHandle()));
  EXPECT_FALSE(::SetMenuInfo(nullptr, &info));

  HMENU before = ::GetMenu(frame_);
  ::SetMenu(frame_, bar);
  const auto recording = RedrawnFrame();
  const auto* first = recording.FindText("自繪一");
  const auto* second = recording.FindText("自繪二");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->color, RGB(255, 0, 0));
  // Each item is as wide as its menu measured it.
  EXPECT_EQ((second->bounds.left + second->bounds.right) / 2 - (first->bounds.left + first->bounds.right) / 2, 70);
  bool rowFilled = false;
  for (const auto& fill : recording.rects)
    rowFilled = rowFilled || (fill.color == RGB(0, 90, 0) && fill.rect.top <= first->bounds.top && fill.rect.bottom >= first->bounds.bottom);
  EXPECT_TRUE(rowFilled);

  // A click on the second item opens its drop-down, on the same background.
  HMENU opened = nullptr;
  COLORREF popupBack = CLR_NONE;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    opened = t.Menu();
    const auto drawn = Platform::GetRecording(t.Window(t.Menu()));
    if (!drawn.rects.empty()) popupBack = drawn.rects.front().color;
    return kCmdFrameOnly;
  });
  ClickText(second);
  Platform::SetMenuChooser(nullptr);
  EXPECT_EQ(opened, ::GetSubMenu(bar, 1));
  EXPECT_EQ(popupBack, RGB(0, 90, 0));
  ::SetMenu(frame_, before);
}

TEST_F(FrameTest, TheMenuBarIsDrawnAndOpensWhereItIsClicked) {
  const auto recording = RedrawnFrame();
  const auto* trade = recording.FindText("交易(T)");
  const auto* help = recording.FindText("說明(H)");
  ASSERT_NE(trade, nullptr);
  ASSERT_NE(help, nullptr);
  EXPECT_LT(trade->position.x, help->position.x);
  HMENU opened = nullptr;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    opened = t.Menu();
    return kCmdFrameOnly;
  });
  g_seen.clear();
  ClickText(help);
  EXPECT_EQ(opened, GetSubMenu(GetMenu(frame_), 1));
  EXPECT_EQ(g_seen, (std::vector<std::string>{"frame:only"}));
  // Taking the menu away gives its row back to the client area and the bars move down with it.
  CRect before;
  frame_.GetClientRect(&before);
  HMENU bar = GetMenu(frame_);
  frame_.SetMenu(nullptr);
  CRect after;
  frame_.GetClientRect(&after);
  EXPECT_EQ(after.Height(), before.Height() + GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(ChildRect(frame_, frame_.m_status).bottom, after.bottom);
  ::SetMenu(frame_, bar);
}

namespace {

// Feeds the pointer one message at a time from inside the menu's loop (each step when the loop
// dispatches WM_APP, so what the previous step opened is on screen). A step names a point or the
// text of an item of an open menu.
class CBarPointerScript : public CWnd {
 public:
  struct Step {
    UINT message;
    POINT at;
    const char* item;
  };
  std::vector<Step> steps;
  size_t next = 0;

 protected:
  afx_msg LRESULT OnStep(WPARAM, LPARAM) {
    if (next >= steps.size()) return 0;
    Step step = steps[next++];
    if (step.item)
      for (HWND w : Platform::FindWindows("#32768", nullptr)) {
        const auto rec = Platform::GetRecording(w);
        if (const auto* t = rec.FindText(step.item)) {
          step.at = POINT{(t->bounds.left + t->bounds.right) / 2, (t->bounds.top + t->bounds.bottom) / 2};
          ::ClientToScreen(w, &step.at);
        }
      }
    Platform::SendMouseInput(step.message, step.at);
    PostMessage(WM_APP);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarPointerScript, CWnd)
  ON_MESSAGE(WM_APP, OnStep)
END_MESSAGE_MAP()

void BarKeys(std::initializer_list<UINT> keys) {
  for (UINT key : keys) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
  }
}

}  // namespace

TEST_F(FrameTest, TheMenuBarIsWalkedWithTheKeysAndThePointer) {
  struct Case {
    const char* what;
    std::initializer_list<UINT> keys;
    std::vector<std::string> seen;
  } cases[] = {
      {"Alt alone, Enter: the first item of the first menu", {VK_MENU, VK_RETURN}, {"view:buy"}},
      {"Alt alone, Right to the next menu, Enter", {VK_MENU, VK_RIGHT, VK_RETURN}, {"frame:only"}},
      {"F10, Left wraps to the last menu", {VK_F10, VK_LEFT, VK_RETURN}, {"frame:only"}},
      {"F10, Down, Enter", {VK_F10, VK_DOWN, VK_RETURN}, {"view:sell"}},
      {"F10 and a mnemonic", {VK_F10, 'S'}, {"view:sell"}},
      {"F10, Escape: nothing", {VK_F10, VK_ESCAPE, VK_RETURN}, {}},
  };
  for (const auto& c : cases) {
    g_seen.clear();
    BarKeys(c.keys);
    Platform::PumpUntilIdle();
    EXPECT_EQ(g_seen, c.seen) << c.what;
    EXPECT_TRUE(Platform::FindWindows("#32768", nullptr).empty()) << c.what;
  }
  // Alt with another key between opens nothing.
  g_seen.clear();
  Platform::SendKeyInput(VK_MENU, true);
  BarKeys({VK_SHIFT});
  Platform::SendKeyInput(VK_MENU, false);
  BarKeys({VK_RETURN});
  Platform::PumpUntilIdle();
  EXPECT_TRUE(g_seen.empty());
  EXPECT_TRUE(Platform::MenuTrackLog().empty() || Platform::MenuTrackLog().back().answer != kCmdBuy);

  // The pointer: pressed on the first bar item, dragged along the bar to the second, down into
  // its menu and released on the item.
  const auto recording = RedrawnFrame();
  const auto* trade = recording.FindText("交易(T)");
  const auto* help = recording.FindText("說明(H)");
  ASSERT_NE(trade, nullptr);
  ASSERT_NE(help, nullptr);
  auto middle = [this](const Platform::RecordedText* t) { return MiddleOnScreen(t); };
  CBarPointerScript script;
  ASSERT_TRUE(script.CreateEx(0, AfxRegisterWndClass(0), "script", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  script.steps = {{WM_MOUSEMOVE, middle(help), nullptr}, {WM_MOUSEMOVE, {}, "關於"}, {WM_LBUTTONUP, {}, "關於"}};
  std::vector<HMENU> opened;
  Platform::ClearMenuTrackLog();
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    opened.push_back(t.Menu());
    script.PostMessage(WM_APP);
    return 0;
  });
  g_seen.clear();
  Platform::SendMouseInput(WM_LBUTTONDOWN, middle(trade));
  Platform::PumpUntilIdle();
  EXPECT_EQ(opened, (std::vector<HMENU>{GetSubMenu(GetMenu(frame_), 0)})) << "one tracking for the whole drag";
  EXPECT_EQ(g_seen, (std::vector<std::string>{"frame:only"}));
  ASSERT_EQ(Platform::MenuTrackLog().size(), 1u);
  EXPECT_EQ(Platform::MenuTrackLog()[0].menu, GetSubMenu(GetMenu(frame_), 1));
  EXPECT_EQ(script.next, script.steps.size());
  Platform::SendMouseInput(WM_LBUTTONUP, middle(trade));
  Platform::PumpUntilIdle();

  // A click on the open bar item closes its menu again.
  Platform::SetMenuChooser(nullptr);
  Platform::ClearMenuTrackLog();
  script.steps = {{WM_LBUTTONUP, middle(trade), nullptr}, {WM_LBUTTONDOWN, middle(trade), nullptr},
                  {WM_LBUTTONUP, {}, "買進(&B)"}};
  script.next = 0;
  script.PostMessage(WM_APP);
  g_seen.clear();
  Platform::SendMouseInput(WM_LBUTTONDOWN, middle(trade));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(g_seen.empty());
  ASSERT_EQ(Platform::MenuTrackLog().size(), 1u);
  EXPECT_EQ(Platform::MenuTrackLog()[0].answer, 0u);
  script.DestroyWindow();
}

TEST_F(FrameTest, AltAndAMnemonicOpenTheMenuBarWithItemStatesUpdated) {
  UINT sellState = 0, noHandlerState = 0;
  HMENU opened = nullptr;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    opened = t.Menu();
    sellState = GetMenuState(t.Menu(), kCmdSell, MF_BYCOMMAND);
    noHandlerState = GetMenuState(t.Menu(), kCmdNoHandler, MF_BYCOMMAND);
    return kCmdSell;
  });
  g_seen.clear();
  Platform::SendKeyInput(VK_MENU, true);
  Platform::SendKeyInput('T', true);
  Platform::SendKeyInput('T', false);
  Platform::SendKeyInput(VK_MENU, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(opened, GetSubMenu(GetMenu(frame_), 0));
  EXPECT_TRUE(sellState & MF_CHECKED);
  EXPECT_TRUE(noHandlerState & MF_GRAYED) << "a command nobody handles is greyed";
  EXPECT_EQ(g_seen, (std::vector<std::string>{"view:sell"}));

  // F10, then the mnemonic of an item in the open menu.
  UINT pressed = 0;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    pressed = t.PressKey(t.Menu(), 'b');
    return pressed;
  });
  g_seen.clear();
  Platform::SendKeyInput(VK_F10, true);
  Platform::SendKeyInput(VK_F10, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(pressed, static_cast<UINT>(kCmdBuy));
  EXPECT_EQ(g_seen, (std::vector<std::string>{"view:buy"}));
}

namespace {

// A bar of a fixed size, as the sizing bars of the control kit are in a row.
class CFixedBar : public CControlBar {
 public:
  explicit CFixedBar(CSize size) : size_(size) {}
  using CControlBar::Create;
  BOOL Create(CWnd* parent, UINT id) {
    m_dwStyle = CBRS_TOP;
    return CWnd::CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  }
  CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? size_ : CSize(size_.cy, size_.cx); }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

 private:
  CSize size_;
};

}  // namespace

TEST_F(FrameTest, BarsDockInRowsAndMoveBetweenSides) {
  CFixedBar a(CSize(300, 28)), b(CSize(200, 28));
  ASSERT_TRUE(a.Create(&frame_, 0xE880));
  ASSERT_TRUE(b.Create(&frame_, 0xE881));
  a.EnableDocking(CBRS_ALIGN_ANY);
  b.EnableDocking(CBRS_ALIGN_ANY);
  auto* top = DYNAMIC_DOWNCAST(CDockBar, CWnd::FromHandlePermanent(frame_.GetDlgItem(AFX_IDW_DOCKBAR_TOP)->GetSafeHwnd()));
  ASSERT_NE(top, nullptr);
  frame_.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
  frame_.RecalcLayout();
  // Docking b over a's row puts it in that row, after a.
  CRect aRect;
  a.GetWindowRect(&aRect);
  CRect drop(aRect.right + 10, aRect.top + 2, aRect.right + 210, aRect.top + 30);
  frame_.DockControlBar(&b, top, &drop);
  frame_.RecalcLayout();
  ASSERT_EQ(top->m_arrBars.GetSize(), 6);  // null, tools, null, a, b, null
  EXPECT_EQ(top->FindBar(&b), top->FindBar(&a) + 1);
  EXPECT_EQ(top->m_arrBars[top->FindBar(&b) + 1], nullptr);
  const CRect ra = ChildRect(*top, a), rb = ChildRect(*top, b);
  EXPECT_EQ(ra.top, rb.top) << "one row";
  EXPECT_GE(rb.left, ra.right - 2) << "b after a, overlapping by at most the border";

  // Dragged by the mouse to the left edge, a docks on the left side.
  CRect frameRect;
  frame_.GetWindowRect(&frameRect);
  a.GetWindowRect(&aRect);
  const CPoint grip(aRect.left + 5, aRect.top + 5);
  Platform::SendMouseInput(WM_LBUTTONDOWN, grip);
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(frameRect.left + 3, frameRect.top + 300));
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(frameRect.left + 3, frameRect.top + 300));
  Platform::PumpUntilIdle();
  EXPECT_EQ(a.GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(top->FindBar(&a), -1);
  EXPECT_TRUE(a.GetBarStyle() & CBRS_ALIGN_LEFT);
  CRect view = ChildRect(frame_, *view_);
  EXPECT_GT(view.left, 0) << "the view makes room for the left side";

  // Let go over the middle of the frame: it stays where it was.
  a.GetWindowRect(&aRect);
  Platform::SendMouseInput(WM_LBUTTONDOWN, CPoint(aRect.left + 5, aRect.top + 5));
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(frameRect.left + 500, frameRect.top + 300));
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(frameRect.left + 500, frameRect.top + 300));
  Platform::PumpUntilIdle();
  EXPECT_EQ(a.GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
  a.DestroyWindow();
  b.DestroyWindow();
  EXPECT_EQ(top->FindBar(&b), -1) << "a destroyed bar leaves its dock bar";
}

namespace {

const DLGITEMTEMPLATEEX_TABLE kFrameFormItems[] = {
    {DlgTest::EditClass(), "", kFormEdit, 10, 10, 80, 12, WS_VISIBLE | WS_TABSTOP, 0},
    {DlgTest::EditClass(), "", kFormEdit2, 10, 30, 80, 12, WS_VISIBLE | WS_TABSTOP, 0},
};
const DLGTEMPLATE_TABLE kFormTemplateTable = {WS_CHILD | DS_SETFONT, 0, 0, 0, 200, 100, nullptr, 9, "新細明體",
                                              0, 0, 0, kFrameFormItems, 2};

class CFrameOrderForm : public CFormView {
  DECLARE_DYNCREATE(CFrameOrderForm)
 public:
  CFrameOrderForm() : CFormView(kFormTemplate) {}
  CString m_symbol = "2330";

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kFormEdit, m_symbol); }
};
IMPLEMENT_DYNCREATE(CFrameOrderForm, CFormView)


// A frame on `rect` whose view is the order form (its template and controls registered first),
// shown as a program shows its first frame (the main window of `app` when given); it deletes
// itself when destroyed. Its form, or null.
CFrameOrderForm* OpenFormFrame(CFrameWnd*& frame, const char* title, const CRect& rect, CWinApp* app = nullptr) {
  DlgTest::RegisterControls();
  Platform::RegisterDialogTemplate(kFormTemplate, &kFormTemplateTable);
  frame = new CFrameWnd;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CFrameOrderForm);
  if (!frame->Create(nullptr, title, WS_POPUP | WS_VISIBLE, rect, nullptr, nullptr, 0, &context)) return nullptr;
  if (app) app->m_pMainWnd = frame;
  frame->InitialUpdateFrame(nullptr, TRUE);
  return DYNAMIC_DOWNCAST(CFrameOrderForm, frame->GetActiveView());
}

}  // namespace

TEST(FrameFormTest, AFormViewShowsItsTemplateAndTabsBetweenItsControls) {
  CWinApp app{"FrameTest"};
  CFrameWnd* frame = nullptr;
  auto* form = OpenFormFrame(frame, "form", CRect(0, 0, 500, 300), &app);
  ASSERT_NE(form, nullptr);
  CString text;
  form->GetDlgItemText(kFormEdit, text);
  EXPECT_EQ(text, CString("2330")) << "filled at the initial update";
  CRect r;
  form->GetClientRect(&r);
  EXPECT_EQ(r.Width(), 500);
  form->GetDlgItem(kFormEdit)->SetFocus();
  Platform::SendKeyInput(VK_TAB, true);
  Platform::SendKeyInput(VK_TAB, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(kFormEdit2));
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
}

namespace {

// A bar that notes what the dock bar's layout tells it, as the sizing bars negotiate their row.
class CProbeBar : public CControlBar {
 public:
  std::vector<int> lengths;
  std::vector<DWORD> modes;
  std::vector<LONG> roomWidths;
  using CControlBar::Create;
  BOOL Create(CWnd* parent, UINT id) {
    m_dwStyle = CBRS_TOP;
    return CWnd::CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  }
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override {
    lengths.push_back(nLength);
    modes.push_back(nMode);
    roomWidths.push_back(m_pDockBar ? m_pDockBar->m_rectLayout.Width() : -1);
    return CSize(200, 28);
  }
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(200, 28); }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

}  // namespace

TEST_F(FrameTest, DockedBarsAreAskedForTheirSizeWithTheRoomOfTheirSide) {
  CProbeBar bar;
  ASSERT_TRUE(bar.Create(&frame_, 0xE890));
  bar.EnableDocking(CBRS_ALIGN_TOP);
  frame_.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  bar.lengths.clear(), bar.modes.clear(), bar.roomWidths.clear();
  frame_.RecalcLayout();
  ASSERT_FALSE(bar.lengths.empty());
  EXPECT_EQ(bar.lengths.back(), -1);
  EXPECT_EQ(bar.modes.back(), static_cast<DWORD>(LM_HORZ | LM_HORZDOCK));
  EXPECT_EQ(bar.roomWidths.back(), 1000) << "the dock bar's layout rectangle spans the frame's client width";
  // A layout asked for while idle happens at the next idle update.
  bar.lengths.clear();
  frame_.DelayRecalcLayout();
  EXPECT_TRUE(bar.lengths.empty());
  app_.OnIdle(0);
  EXPECT_FALSE(bar.lengths.empty());
  EXPECT_EQ(frame_.m_nIdleFlags & (CFrameWnd::idleLayout | CFrameWnd::idleNotify), 0u);
  bar.DestroyWindow();
}

namespace {

// A view that prints two pages of its own.
class CPrintingView : public CView {
 public:
  std::vector<UINT> printedPages;
  UINT pages = 2;

 protected:
  void OnDraw(CDC* pDC) override { pDC->TextOut(10, 10, "報表"); }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(pages);
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printedPages.push_back(pInfo->m_nCurPage);
    CView::OnPrint(pDC, pInfo);
  }
};

}  // namespace

TEST(FramePrintTest, FilePrintRunsThePagesIntoTheChosenFile) {
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("frameprint-" + std::to_string(::getpid()) + ".pdf")).string();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  auto* view = new CPrintingView;  // deletes itself with its window
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, AFX_IDW_PANE_FIRST));
  Platform::SetPrintDialogChooser(nullptr);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_TRUE(view->printedPages.empty()) << "the print box was cancelled";
  Platform::SetPrintDialogChooser([&] { return Platform::PrinterChoice{true, pdf, true}; });
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(view->printedPages, (std::vector<UINT>{1, 2}));
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  Platform::SetPrintDialogChooser(nullptr);
  parent.DestroyWindow();
  std::filesystem::remove(pdf);
}

TEST(FrameFormTest, AFormLargerThanItsViewScrolls) {
  CWinApp app{"FrameTest"};
  CFrameWnd* frame = nullptr;
  auto* form = OpenFormFrame(frame, "form", CRect(0, 0, 120, 60));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->GetStyle() & WS_VSCROLL);
  EXPECT_TRUE(form->GetStyle() & WS_HSCROLL);
  CRect before;
  form->GetDlgItem(kFormEdit2)->GetWindowRect(&before);
  form->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  const int moved = form->GetScrollPosition().y;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(form->GetScrollPos(SB_VERT), moved);
  CRect after;
  form->GetDlgItem(kFormEdit2)->GetWindowRect(&after);
  EXPECT_EQ(after.top, before.top - moved) << "the controls move up with the form";
  form->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  CRect client;
  form->GetClientRect(&client);
  EXPECT_EQ(form->GetScrollPosition().y, form->GetTotalSize().cy - client.Height()) << "no further than the end";
  // Made large enough, the form needs no bars.
  frame->MoveWindow(0, 0, 900, 700);
  EXPECT_FALSE(form->GetStyle() & (WS_VSCROLL | WS_HSCROLL));
  EXPECT_EQ(form->GetScrollPosition(), CPoint(0, 0));
  frame->DestroyWindow();
}

TEST(FrameFormTest, ResizeParentToFitGivesTheViewItsTotalSize) {
  CWinApp app{"FrameTest"};
  CFrameWnd* frame = nullptr;
  auto* form = OpenFormFrame(frame, "fit", CRect(0, 0, 120, 60));
  ASSERT_NE(form, nullptr);
  const CSize total = form->GetTotalSize();
  ASSERT_GT(total.cx, 120);
  form->ResizeParentToFit(TRUE);
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 120) << "shrink only: a larger form leaves the frame alone";
  form->ResizeParentToFit(FALSE);
  form->GetClientRect(&r);
  EXPECT_EQ(r.Width(), total.cx);
  EXPECT_EQ(r.Height(), total.cy);
  frame->DestroyWindow();
}

TEST(FrameDefaultPlaceTest, AFrameMadeWithTheDefaultRectangleGetsTheDefaultPlaceAndSize) {
  CWinApp app{"FrameTest"};
  CFrameWnd* frame = new CFrameWnd;  // deletes itself
  ASSERT_TRUE(frame->Create(nullptr, "default", WS_POPUP));
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(0, 0, 800, 600));
  frame->DestroyWindow();
}

namespace {

// A frame whose tool bar sits along its top on its own (not docked), as the program's does.
class CWrapBarFrame : public CFrameWnd {
 public:
  explicit CWrapBarFrame(DWORD barStyle) : m_barStyle(barStyle) { m_bAutoDelete = FALSE; }
  CToolBar m_bar;
  UINT m_last = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    m_bar.Create(this, WS_CHILD | WS_VISIBLE | m_barStyle, AFX_IDW_TOOLBAR);
    m_bar.GetToolBarCtrl().SetButtonSize(CSize(60, 30));
    std::vector<UINT> ids;
    for (UINT id = 41001; id <= 41012; ++id) ids.push_back(id);
    m_bar.SetButtons(ids.data(), static_cast<int>(ids.size()));
    return 0;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) >= 41001 && LOWORD(wParam) <= 41012) {
      m_last = LOWORD(wParam);
      return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()

 private:
  DWORD m_barStyle;
};

BEGIN_MESSAGE_MAP(CWrapBarFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

// A dynamic bar in a frame too narrow for its buttons wraps them in rows, every button inside the
// bar and answering a click; widened again it is one row. A bar that is not dynamic stays one row.
TEST(FrameToolBarWrapTest, ADynamicBarWrapsItsButtonsInANarrowFrame) {
  CWinApp app{"FrameTest"};
  for (const bool dynamic : {true, false}) {
    CWrapBarFrame frame(CBRS_TOP | (dynamic ? CBRS_SIZE_DYNAMIC : 0));
    ASSERT_TRUE(frame.Create(nullptr, "wrap", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 400)));
    frame.RecalcLayout();
    Platform::PumpUntilIdle();
    CRect bar;
    frame.m_bar.GetWindowRect(&bar);
    const int oneRow = bar.Height();
    EXPECT_GE(oneRow, 30);
    frame.SetWindowPos(nullptr, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER);
    frame.RecalcLayout();
    Platform::PumpUntilIdle();
    frame.m_bar.GetWindowRect(&bar);
    CRect client;
    frame.m_bar.GetClientRect(&client);
    if (!dynamic) {
      EXPECT_EQ(bar.Height(), oneRow);
      frame.DestroyWindow();
      continue;
    }
    // 12 buttons of 60 in under 200: three to a row, four rows.
    EXPECT_EQ(bar.Height(), oneRow + 3 * 30);
    for (int i = 0; i < frame.m_bar.GetCount(); ++i) {
      CRect item;
      frame.m_bar.GetItemRect(i, &item);
      CRect inside;
      EXPECT_TRUE(inside.IntersectRect(&item, &client) && inside == item) << i;
    }
    CRect last;
    frame.m_bar.GetItemRect(11, &last);
    frame.m_bar.ClientToScreen(&last);
    Platform::SendMouseInput(WM_LBUTTONDOWN, last.CenterPoint());
    Platform::SendMouseInput(WM_LBUTTONUP, last.CenterPoint());
    Platform::PumpUntilIdle();
    EXPECT_EQ(frame.m_last, 41012u);
    frame.SetWindowPos(nullptr, 0, 0, 1000, 400, SWP_NOMOVE | SWP_NOZORDER);
    frame.RecalcLayout();
    Platform::PumpUntilIdle();
    frame.m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), oneRow);
    frame.DestroyWindow();
  }
}
