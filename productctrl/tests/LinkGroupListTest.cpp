// The link-group list: clicks reported by row with the list's id, nothing for cells past the
// strings, the hovered string painted in the highlight, and the strings read back.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "CKorvixLinkGroupInfoListctrl.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ProductTestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class LinkGroupPanel : public CWnd {
 public:
  struct Notice {
    int wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
  };
  std::vector<Notice> clicks;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_LINKGROUP_CLICK) {
      clicks.push_back({static_cast<int>(wParam), lParam});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class LinkGroupListTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kEntries[] = {298, 320};
  void SetUp() override {
    for (UINT up : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}) Platform::SendMouseInput(up, POINT{-30000, -30000});
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (size_t i = 0; i < std::size(kEntries); ++i) {
      saved[i] = palette->GetColor(kEntries[i]);
      palette->SetColor(kEntries[i], RGB(230, 40 + 30 * static_cast<int>(i), 9));
    }
    ASSERT_TRUE(MakeTopWindow(panel, "links", CRect(40, 40, 640, 440)));
  }
  void TearDown() override {
    if (::IsWindow(list.m_hWnd)) list.DestroyWindow();
    panel.DestroyWindow();
    Platform::PumpUntilIdle();
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (size_t i = 0; i < std::size(kEntries); ++i) palette->SetColor(kEntries[i], saved[i]);
  }
  void Make(std::deque<CString> strings, int rows, int columns) {
    ASSERT_TRUE(list.Create(CRect(0, 0, 400, 300), &panel, 101));
    for (int c = 0; c < columns; ++c) list.InsertColumn(c, "", LVCFMT_LEFT, 120);
    list.SetShowStringList(strings);
    list.SetItemCountEx(rows);
    Platform::PumpUntilIdle();
  }
  POINT CellCentre(int row, int column) {
    CRect r;
    list.GetSubItemRect(row, column, LVIR_BOUNDS, r);
    if (column == 0) r.right = r.left + 120;  // the first sub-item's bounds span the row
    CPoint p = r.CenterPoint();
    list.ClientToScreen(&p);
    return p;
  }
  void ClickCell(int row, int column) {
    const POINT p = CellCentre(row, column);
    Platform::SendMouseInput(WM_LBUTTONDOWN, p);
    Platform::SendMouseInput(WM_LBUTTONUP, p);
    Platform::PumpUntilIdle();
  }
  COLORREF saved[std::size(kEntries)] = {};
  LinkGroupPanel panel;
  CKorvixLinkGroupInfoListctrl list;
};

TEST_F(LinkGroupListTest, AClickSendsTheRowAndTheListsIdButNothingPastTheStrings) {
  Make({"2330 台積", "2317 鴻海", "2454 聯發"}, 5, 1);
  ClickCell(1, 0);
  EXPECT_EQ(panel.clicks, (std::vector<LinkGroupPanel::Notice>{{1, 101}}));
  CString picked;
  ASSERT_EQ(list.GetChoiceString(1, picked), 1);
  EXPECT_EQ(std::string(picked.GetString()), "2317 鴻海");
  panel.clicks.clear();
  ClickCell(4, 0);
  EXPECT_TRUE(panel.clicks.empty());
  CString untouched("keep");
  EXPECT_EQ(list.GetChoiceString(-1, untouched), 0);
  EXPECT_EQ(list.GetChoiceString(3, untouched), 0);
  EXPECT_EQ(std::string(untouched.GetString()), "keep");
}

TEST_F(LinkGroupListTest, CellsRunDownTheColumnsAndTheRowIsReported) {
  Make({"A", "B", "C", "D", "E"}, 3, 2);
  EXPECT_EQ(list.GetListIndex(1, 1), 4);
  ClickCell(0, 1);
  ClickCell(2, 1);  // cell 5: past the strings
  EXPECT_EQ(panel.clicks, (std::vector<LinkGroupPanel::Notice>{{0, 101}}));
}

TEST_F(LinkGroupListTest, TheHoveredStringIsHighlightedUntilTheMouseLeaves) {
  Make({"A", "B"}, 4, 1);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  Platform::SendMouseInput(WM_MOUSEMOVE, CellCentre(1, 0));
  Platform::PumpUntilIdle();
  int row = -2, column = -2;
  list.GetSelRowCol(row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::Recording shown = Platform::GetRecording(list.m_hWnd);
  ASSERT_NE(shown.FindText("B"), nullptr);
  EXPECT_EQ(shown.FindText("B")->color, palette->GetColor(320));
  EXPECT_EQ(shown.FindText("A")->color, palette->GetColor(298));
  // Below the last row the hit test finds nothing: the hovered cell stays until the mouse leaves.
  CRect client;
  list.GetClientRect(&client);
  CPoint below(60, client.bottom - 5);
  list.ClientToScreen(&below);
  Platform::SendMouseInput(WM_MOUSEMOVE, below);
  Platform::PumpUntilIdle();
  list.GetSelRowCol(row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);
  // A cell without a string is hovered but painted plainly.
  Platform::SendMouseInput(WM_MOUSEMOVE, CellCentre(3, 0));
  Platform::PumpUntilIdle();
  list.GetSelRowCol(row, column);
  EXPECT_EQ(row, 3);
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  shown = Platform::GetRecording(list.m_hWnd);
  EXPECT_EQ(shown.FindText("B")->color, palette->GetColor(298));
  list.SendMessage(WM_MOUSELEAVE);
  list.GetSelRowCol(row, column);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
}

TEST_F(LinkGroupListTest, OnlyTheVerticalBarIsShown) {
  Make({"A"}, 1, 1);
  list.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(list.GetStyle() & WS_HSCROLL, 0u);
  EXPECT_NE(list.GetStyle() & WS_VSCROLL, 0u);
}

TEST_F(LinkGroupListTest, DraggingTheThumbScrollsByRows) {
  std::deque<CString> strings;
  for (int i = 0; i < 40; ++i) {
    CString text;
    text.Format("%04d", 1000 + i);
    strings.push_back(text);
  }
  Make(strings, 40, 1);
  ASSERT_EQ(list.GetTopIndex(), 0);
  // Pixels come from the client height, header included, so a drag may overshoot by a row.
  EXPECT_EQ(list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0), 1);
  const int dragged = list.GetTopIndex();
  EXPECT_GE(dragged, 10);
  EXPECT_LE(dragged, 11);
  EXPECT_EQ(list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4), 0), 1);
  EXPECT_LT(list.GetTopIndex(), dragged);
  EXPECT_GE(list.GetTopIndex(), 4);
}

}  // namespace
