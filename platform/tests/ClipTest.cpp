// The clipboard, cursors over windows, and drag and drop between two windows as a user does it
// with the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Cursor.h"
#include "platform/OleDragDrop.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

HGLOBAL MakeBlock(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

std::string BlockText(HANDLE h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string s = p ? std::string(p, strnlen(p, GlobalSize(h))) : std::string();
  GlobalUnlock(h);
  return s;
}

}  // namespace

TEST(ClipTest, TextPutOnTheClipboardIsReadBackInEitherForm) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "o", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(SetClipboardData(CF_TEXT, MakeBlock("x", 2)), nullptr) << "not open";
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  const char text[] = "台指期 17000";
  EXPECT_NE(SetClipboardData(CF_TEXT, MakeBlock(text, sizeof(text))), nullptr);
  const UINT custom = RegisterClipboardFormat("Korvix Commodity");
  const char code[] = "TXF1";
  SetClipboardData(custom, MakeBlock(code, sizeof(code)));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner.GetSafeHwnd());

  EXPECT_EQ(RegisterClipboardFormat("korvix commodity"), custom) << "names compare without case";
  EXPECT_GE(custom, 0xC000u);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "made from CF_TEXT";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), text);
  EXPECT_EQ(BlockText(GetClipboardData(custom)), "TXF1");
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(wide, nullptr);
  const char16_t* w = static_cast<const char16_t*>(GlobalLock(wide));
  EXPECT_EQ(std::u16string(w), u"台指期 17000");
  GlobalUnlock(wide);
  std::vector<UINT> formats;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
  EXPECT_EQ(formats, (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, custom}));
  EXPECT_TRUE(EmptyClipboard());
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 0);
  owner.DestroyWindow();
}

TEST(ClipTest, GlobalBlocksAreZeroedResizedAndFreedOnce) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 16u);
  auto* p = static_cast<char*>(GlobalLock(h));
  EXPECT_EQ(std::string(p, 16), std::string(16, '\0'));
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE), nullptr) << "a locked block does not move";
  GlobalUnlock(h);
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), 64u);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalFree(h), h) << "a second free fails";
  EXPECT_EQ(GlobalLock(h), nullptr);
}

namespace {

// A panel with a splitter strip at its right edge, as the menu bar of the control kit has.
class CSplitPanel : public CWnd {
 protected:
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRect client;
    GetClientRect(&client);
    if (nHitTest == HTCLIENT && pt.x >= client.right - 4) {
      ::SetCursor(AfxGetApp() ? AfxGetApp()->LoadCursor(AFX_IDC_HSPLITBAR) : ::LoadCursor(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSplitPanel, CWnd)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

}  // namespace

TEST(ClipTest, TheCursorFollowsWhatTheWindowUnderThePointerAsks) {
  CWinApp app{"CursorTest"};
  constexpr UINT kOwnCursor = 31001;
  Platform::RegisterCursorResource(kOwnCursor, Platform::CursorShape::kDrag);
  EXPECT_EQ(Platform::CursorShapeOf(app.LoadCursor(kOwnCursor)), Platform::CursorShape::kDrag);
  EXPECT_EQ(Platform::CursorShapeOf(app.LoadStandardCursor(IDC_HAND)), Platform::CursorShape::kHand);
  EXPECT_NE(AfxFindResourceHandle(MAKEINTRESOURCE(AFX_IDC_HSPLITBAR), RT_GROUP_CURSOR), nullptr);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(31999), RT_GROUP_CURSOR), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(31999)), nullptr);

  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_CROSS)), "frame",
                             WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 100, 100, 400, 300, nullptr, nullptr));
  CSplitPanel panel;
  ASSERT_TRUE(panel.Create(AfxRegisterWndClass(0), "panel", WS_VISIBLE, CRect(0, 0, 200, 200), &frame, 1));
  HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 220, 120, 150, 24, frame, nullptr,
                             nullptr, nullptr);
  ASSERT_TRUE(edit);
  CRect panelRect, frameClient;
  panel.GetWindowRect(&panelRect);
  frame.GetClientRect(&frameClient);
  frame.ClientToScreen(&frameClient);
  struct Case {
    const char* what;
    POINT at;
    HWND window;
    Platform::CursorShape shape;
  } cases[] = {
      {"the panel's own class cursor", {panelRect.left + 50, panelRect.top + 50}, panel, Platform::CursorShape::kArrow},
      {"the panel's splitter strip", {panelRect.right - 2, panelRect.top + 50}, panel, Platform::CursorShape::kSplitWE},
      {"the frame's class cursor", {frameClient.left + 300, frameClient.top + 50}, frame, Platform::CursorShape::kCross},
      {"an edit box: the text cursor", {frameClient.left + 260, frameClient.top + 130}, edit,
       Platform::CursorShape::kIBeam},
      {"the frame's border (not the client area): the arrow", {frameClient.right + 1, frameClient.top + 50}, frame,
       Platform::CursorShape::kArrow},
  };
  for (const auto& c : cases) {
    Platform::SendMouseInput(WM_MOUSEMOVE, c.at);
    Platform::PumpUntilIdle();
    EXPECT_EQ(Platform::CursorShapeOf(Platform::WindowCursor(c.window)), c.shape) << c.what;
    EXPECT_EQ(Platform::CursorShapeOf(GetCursor()), c.shape) << c.what;
  }
  frame.DestroyWindow();
  EXPECT_EQ(Platform::WindowCursor(panel.GetSafeHwnd()), nullptr) << "forgotten with the window";
}

namespace {

UINT DragFormat() {
  static const UINT format = RegisterClipboardFormat("Korvix Field");
  return format;
}

// A list that starts a drag of its selected field when the mouse moves with the button down.
class CSourceList : public CWnd {
 public:
  DROPEFFECT result = 0xFFFF;
  DWORD allowed = DROPEFFECT_COPY;

 protected:
  afx_msg void OnMouseMove(UINT flags, CPoint) {
    if (!(flags & MK_LBUTTON) || result != 0xFFFF) return;
    COleDataSource source;
    const char field[] = "成交價";
    source.CacheGlobalData(static_cast<CLIPFORMAT>(DragFormat()), MakeBlock(field, sizeof(field)));
    result = source.DoDragDrop(allowed);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSourceList, CWnd)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class CFieldTarget : public COleDropTarget {
 public:
  std::vector<std::string> seen;
  std::vector<DWORD> overKeys;
  std::string dropped;
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    seen.push_back("enter");
    return data->IsDataAvailable(static_cast<CLIPFORMAT>(DragFormat())) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint) override {
    seen.push_back("over");
    overKeys.push_back(keys);
    return DROPEFFECT_COPY;
  }
  void OnDragLeave(CWnd*) override { seen.push_back("leave"); }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    seen.push_back("drop:" + std::to_string(effect) + "@" + std::to_string(point.x) + "," + std::to_string(point.y));
    dropped = BlockText(data->GetGlobalData(static_cast<CLIPFORMAT>(DragFormat())));
    return TRUE;
  }
};

struct DragFixture {
  CWnd top;
  CSourceList source;
  CWnd targetWnd;
  CFieldTarget target;
  DragFixture() {
    top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr);
    source.Create(AfxRegisterWndClass(0), "source", WS_VISIBLE, CRect(0, 0, 200, 300), &top, 1);
    targetWnd.Create(AfxRegisterWndClass(0), "target", WS_VISIBLE, CRect(300, 0, 600, 300), &top, 2);
    target.Register(&targetWnd);
    Platform::PumpUntilIdle();
  }
  ~DragFixture() { top.DestroyWindow(); }
};

}  // namespace

TEST(ClipTest, DraggingDataOntoATargetDropsIt) {
  DragFixture f;
  // Press in the source, move through the gap onto the target, release there.
  Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{50, 50});
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{60, 50});
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{250, 50});
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{350, 60});
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{360, 70});
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{360, 70});
  Platform::PumpUntilIdle();
  EXPECT_EQ(f.source.result, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  EXPECT_EQ(f.target.seen, (std::vector<std::string>{"enter", "over", "over", "drop:1@60,70"}));
  ASSERT_FALSE(f.target.overKeys.empty());
  EXPECT_EQ(f.target.overKeys[0], static_cast<DWORD>(MK_LBUTTON));
  EXPECT_EQ(f.target.dropped, "成交價");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ClipTest, AnAltDragTellsTheTargetAltIsDown) {
  DragFixture f;
  Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{50, 50});
  Platform::SendKeyInput(VK_MENU, true);
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{60, 50});
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{350, 60});
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{360, 70});
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{360, 70});
  Platform::PumpUntilIdle();
  Platform::SendKeyInput(VK_MENU, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(f.source.result, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  ASSERT_FALSE(f.target.overKeys.empty());
  EXPECT_EQ(f.target.overKeys[0], static_cast<DWORD>(MK_LBUTTON | MK_ALT));
}

TEST(ClipTest, DragsThatDropNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<UINT, POINT>> input;  // after the press and the first move in the source
    DWORD allowed;
    std::vector<std::string> seen;
  } cases[] = {
      {"Escape over the target", {{WM_MOUSEMOVE, {350, 50}}, {WM_KEYDOWN, {}}}, DROPEFFECT_COPY, {"enter", "leave"}},
      {"released beside any target", {{WM_MOUSEMOVE, {350, 50}}, {WM_MOUSEMOVE, {250, 50}}, {WM_LBUTTONUP, {250, 50}}},
       DROPEFFECT_COPY, {"enter", "leave"}},
      {"the target's effect is not allowed", {{WM_MOUSEMOVE, {350, 50}}, {WM_LBUTTONUP, {350, 50}}}, DROPEFFECT_MOVE,
       {"enter", "over", "leave"}},
      {"input runs out", {{WM_MOUSEMOVE, {350, 50}}}, DROPEFFECT_COPY, {"enter", "leave"}},
  };
  for (const auto& c : cases) {
    DragFixture f;
    f.source.allowed = c.allowed;
    Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{50, 50});
    Platform::SendMouseInput(WM_MOUSEMOVE, POINT{60, 50});
    for (const auto& [message, at] : c.input) {
      if (message == WM_KEYDOWN) {
        f.source.SetFocus();
        Platform::SendKeyInput(VK_ESCAPE, true);
      } else {
        Platform::SendMouseInput(message, at);
      }
    }
    Platform::PumpUntilIdle();
    Platform::SendKeyInput(VK_ESCAPE, false);
    Platform::SendMouseInput(WM_LBUTTONUP, POINT{50, 50});
    Platform::PumpUntilIdle();
    EXPECT_EQ(f.source.result, static_cast<DROPEFFECT>(DROPEFFECT_NONE)) << c.what;
    EXPECT_EQ(f.target.seen, c.seen) << c.what;
    EXPECT_TRUE(f.target.dropped.empty()) << c.what;
  }
}
