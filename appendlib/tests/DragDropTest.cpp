// Dragging quote rows on the platform's drag and drop: what a spreadsheet-like target reads from
// the standard text format, and the module event a registered list receives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppendTestFolders.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskCommodity.h"
#include "CVeskDragDrop.h"
#include "CVeskOleDragObjects.h"
#include "DataHandlerDouble.h"
#include "VeskDdeBox.h"
#include "VeskModuleEvent.h"
#include "platform/Clipboard.h"
#include "platform/OleDragDrop.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

std::string DropBlockText(HGLOBAL block) {
  if (!block) return {};
  std::string text(static_cast<const char*>(::GlobalLock(block)));
  ::GlobalUnlock(block);
  ::GlobalFree(block);
  return text;
}

// A list that starts its drag when the mouse moves with the button down.
class CDragSourceList : public CWnd {
 public:
  std::function<void()> startDrag;

 protected:
  afx_msg void OnMouseMove(UINT flags, CPoint) {
    if (!(flags & MK_LBUTTON) || !startDrag) return;
    auto start = std::move(startDrag);
    start();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDragSourceList, CWnd)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

// A registered list: keeps the module events it receives.
class CDropList : public CWnd {
 public:
  std::vector<VeskMessage::SModuleEventData> events;
  std::vector<WPARAM> wParams;
  std::function<void()> onEvent;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_RECV_MODULE_EVENT) {
      if (onEvent) onEvent();
      wParams.push_back(wParam);
      events.push_back(*reinterpret_cast<const VeskMessage::SModuleEventData*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A spreadsheet: takes any text dropped on it.
class CSheetTarget : public COleDropTarget {
 public:
  std::string dropped;
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    return data->IsDataAvailable(CF_TEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override {
    dropped = DropBlockText(data->GetGlobalData(CF_TEXT));
    return TRUE;
  }
};

class DragDrop : public AppendFolderTest {
 protected:
  void SetUp() override {
    AppendFolderTest::SetUp();
    session.Start();
    ASSERT_EQ(CVeskAppendSingletonPool::Instance().Initialize(), 1);
    top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300, nullptr, nullptr);
    source.Create(AfxRegisterWndClass(0), "source", WS_VISIBLE, CRect(0, 0, 200, 300), &top, 1);
    list.Create(AfxRegisterWndClass(0), "list", WS_VISIBLE, CRect(300, 0, 600, 300), &top, 2);
    sheetWnd.Create(AfxRegisterWndClass(0), "sheet", WS_VISIBLE, CRect(650, 0, 900, 300), &top, 3);
    sheet.Register(&sheetWnd);
    Drag().RegisterDragDrop(&source, 1, 0);
    Drag().RegisterDragDrop(&list, 1, 1);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    Drag().UnRegisterDragDrop(&source);
    Drag().UnRegisterDragDrop(&list);
    sheet.Revoke();
    top.DestroyWindow();
    CVeskAppendSingletonPool::Instance().Finalize();
    VeskDdeBox::SetDDEFunOrders({});
    session.Stop();
    AppendFolderTest::TearDown();
  }
  static CVeskDragDrop& Drag() { return *CVeskAppendSingletonPool::Instance().GetVeskDragDrop(); }
  // Press in the source list, move to x and release there.
  static void DragTo(int x) {
    Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{50, 50});
    Platform::SendMouseInput(WM_MOUSEMOVE, POINT{60, 50});
    Platform::SendMouseInput(WM_MOUSEMOVE, POINT{x, 60});
    Platform::SendMouseInput(WM_MOUSEMOVE, POINT{x + 5, 70});
    Platform::SendMouseInput(WM_LBUTTONUP, POINT{x + 5, 70});
    Platform::PumpUntilIdle();
  }

  CDataLibSession session;
  CWnd top;
  CDragSourceList source;
  CDropList list;
  CWnd sheetWnd;
  CSheetTarget sheet;
};

TEST_F(DragDrop, SheetReadsTheLinkRowOrTheSymbol) {
  CVeskCommodity* c = session.Add(eMarketTSE, "2330");
  for (int running : {1, 0}) {
    Drag().SetDDERunStatus(running);
    sheet.dropped.clear();
    source.startDrag = [&] { Drag().OnSetSourceData(c->GetCommodityID(), 0); };
    DragTo(700);
    if (running) {
      EXPECT_EQ(sheet.dropped, std::string(VeskDdeBox::GetNeededDDEFunByOrder("2330").GetString()));
      EXPECT_EQ(sheet.dropped.rfind("=KORVIX|Quote!'2330 StockName'\t", 0), 0u);
    } else {
      EXPECT_EQ(sheet.dropped, "2330");
    }
    EXPECT_STREQ(Drag().GetLabelText().GetString(), "2330  2330");
  }
  // The label shows the text with a blank either side, and is hidden after the drag.
  EXPECT_EQ(list.events.size(), 0u);
}

// The floating label during a drag: the symbol, two blanks and the name, a blank either side,
// right of the pointer; hidden once the drag is over.
TEST_F(DragDrop, LabelFollowsThePointerAndHidesAfterTheDrag) {
  CVeskCommodity* c = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | (77u << 16), "2317", "鴻興精密", "2317", "", 2, &c));
  HWND label = nullptr;
  BOOL visibleAtDrop = FALSE;
  RECT atDrop{};
  POINT cursorAtDrop{};
  list.onEvent = [&] {
    label = ::FindWindow(nullptr, " 2317  鴻興精密 ");
    if (!label) return;
    visibleAtDrop = ::IsWindowVisible(label);
    ::GetWindowRect(label, &atDrop);
    ::GetCursorPos(&cursorAtDrop);
  };
  source.startDrag = [&] { Drag().OnSetSourceData(c->GetCommodityID(), 0); };
  DragTo(400);
  ASSERT_EQ(list.events.size(), 1u);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(visibleAtDrop);
  EXPECT_EQ(atDrop.left, cursorAtDrop.x + ::GetSystemMetrics(SM_CXCURSOR));
  EXPECT_EQ(atDrop.top, cursorAtDrop.y);
  EXPECT_GT(atDrop.right - atDrop.left, 0);
  EXPECT_FALSE(::IsWindowVisible(label));
}

TEST_F(DragDrop, RegisteredListReceivesTheCommodity) {
  CVeskCommodity* c = session.Add(eMarketTSE, "2317");
  source.startDrag = [&] { Drag().OnSetSourceData(c->GetCommodityID(), 0); };
  DragTo(400);
  ASSERT_EQ(list.events.size(), 1u);
  EXPECT_EQ(list.wParams[0], WPARAM(0xFFFF));
  EXPECT_EQ(list.events[0].nEventKind, 1);
  EXPECT_EQ(list.events[0].value, uintptr_t(c->GetCommodityID()));
  EXPECT_EQ(list.events[0].nSecondCode, 2);
}

TEST_F(DragDrop, TextDragCarriesTheNumber) {
  source.startDrag = [&] { Drag().OnSetSourceData("MA", 20, 0); };
  DragTo(400);
  ASSERT_EQ(list.events.size(), 1u);
  ASSERT_NE(list.events[0].Text(), nullptr);
  EXPECT_STREQ(list.events[0].Text()->strText.GetString(), "MA");
  EXPECT_EQ(list.events[0].Text()->nNumber, 20u);
}

// After a row was dragged, a drag of other data over the list is answered from its own data.
TEST_F(DragDrop, LaterForeignDragIsNotTakenForTheLastRow) {
  CVeskCommodity* c = session.Add(eMarketTSE, "2603");
  source.startDrag = [&] { Drag().OnSetSourceData(c->GetCommodityID(), 0); };
  DragTo(400);
  ASSERT_EQ(list.events.size(), 1u);
  DROPEFFECT result = 0xFFFF;
  source.startDrag = [&] {
    COleDataSource foreign;
    foreign.CacheGlobalData(CF_TEXT, [] {
      HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 6);
      std::memcpy(::GlobalLock(block), "hello", 6);
      ::GlobalUnlock(block);
      return block;
    }());
    result = foreign.DoDragDrop(DROPEFFECT_COPY);
  };
  DragTo(400);
  EXPECT_EQ(result, DWORD(DROPEFFECT_NONE));
  EXPECT_EQ(list.events.size(), 1u);
}

TEST_F(DragDrop, RegistrationMakesOneTargetPerWindow) {
  CWnd other;
  other.Create(AfxRegisterWndClass(0), "other", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 9);
  Drag().RegisterDragDrop(&other, 1, 1);
  CVeskOleDropTarget* first = Drag().GetOleTarget();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_hWnd, other.GetSafeHwnd());
  Drag().RegisterDragDrop(&other, 1, 1);  // kept as it was
  EXPECT_EQ(Drag().GetOleTarget(), nullptr);
  Drag().RegisterDragDrop(&other, 0, 0);
  EXPECT_EQ(Drag().GetOleTarget(), nullptr);
  BOOL target = 0;
  ASSERT_TRUE(Drag().IsRegistered(&other, nullptr, &target));
  EXPECT_TRUE(target);
  Drag().UnRegisterDragDrop(&other);
  other.DestroyWindow();
}

}  // namespace
