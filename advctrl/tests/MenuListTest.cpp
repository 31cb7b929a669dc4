#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskMenuListCtrl.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

// Records the WM_COMMAND notices of its child list.
class MenuListHost : public CWnd {
 public:
  std::vector<std::pair<int, int>> notices;  // (control id, code)
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "menu", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr);
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    notices.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
};

class MenuListTest : public ::testing::Test {
 protected:
  void Make(int count, unsigned rows, unsigned columns, CVeskMenuListCtrl::EDrawType type, int height = 260) {
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(list.Create(CRect(0, 0, 200, height), &host, 77));
    list.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    for (int i = 0; i < count; ++i) list.m_items.push_back("E" + std::to_string(i));
    list.SetSplitColumn(rows, columns, type);
    Platform::PumpUntilIdle();
    host.notices.clear();
  }
  std::string At(int row, int column) {
    const char* text = list.GetData(row, column);
    return text ? text : "(none)";
  }
  MenuListHost host;
  CVeskMenuListCtrl list;
};

TEST_F(MenuListTest, ThirteenRowsFillTheClientArea) {
  Make(13, 13, 1, CVeskMenuListCtrl::eDrawByRow);
  EXPECT_EQ(list.GetTotalPage(), 1);
  EXPECT_EQ(list.GetItemCount(), 13);
  CRect client, row;
  list.GetClientRect(&client);
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.Height(), client.Height() / 13);
  EXPECT_EQ(list.GetColumnWidth(0), client.Width());
}

TEST_F(MenuListTest, PagesByRowAndTheirValidCells) {
  Make(10, 2, 2, CVeskMenuListCtrl::eDrawByRow);
  EXPECT_EQ(list.GetTotalPage(), 3);
  list.MoveToNextPage();
  EXPECT_EQ(At(0, 0), "E4");
  EXPECT_EQ(At(0, 1), "E5");
  EXPECT_EQ(At(1, 1), "E7");
  list.MoveToNextPage();
  EXPECT_EQ(At(0, 0), "E8");
  EXPECT_EQ(At(0, 1), "E9");
  EXPECT_EQ(At(1, 0), "(none)");
  EXPECT_FALSE(list.IsVerifyItem(1, 1));
  list.MoveToNextPage();
  EXPECT_EQ(list.GetCurPage(), 0) << "past the last page comes the first";
  list.MoveToPriorPage();
  EXPECT_EQ(list.GetCurPage(), 2);
  int row = -1, column = -1;
  ASSERT_TRUE(list.GetHotTrackItem(row, column));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  EXPECT_TRUE(host.notices.empty()) << "paging sends no notice";
  // Column widths split the client width, the last taking the rest.
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1), client.Width());
}

TEST_F(MenuListTest, ByColumnPositions) {
  Make(6, 2, 2, CVeskMenuListCtrl::eDrawByColumn);
  EXPECT_EQ(list.PosToIndex(1, 0), 1);
  EXPECT_EQ(list.PosToIndex(0, 1), 2);
  int row = -1, column = -1;
  ASSERT_TRUE(list.IndexToPos(5, row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);
}

TEST_F(MenuListTest, ArrowKeysWrapAndNotify) {
  Make(4, 2, 2, CVeskMenuListCtrl::eDrawByRow);
  struct Case {
    UINT key;
    int row, column;
  } cases[] = {{VK_RIGHT, 0, 1}, {VK_RIGHT, 0, 0}, {VK_DOWN, 1, 0}, {VK_DOWN, 0, 0}, {VK_LEFT, 0, 1}, {VK_UP, 1, 1}};
  for (const auto& c : cases) {
    host.notices.clear();
    list.SendMessage(WM_KEYDOWN, c.key, 0);
    int row = -1, column = -1;
    ASSERT_TRUE(list.GetHotTrackItem(row, column));
    EXPECT_EQ(row, c.row) << c.key;
    EXPECT_EQ(column, c.column) << c.key;
    ASSERT_EQ(host.notices.size(), 1u) << c.key;
    EXPECT_EQ(host.notices[0], std::make_pair(77, 0));
  }
}

TEST_F(MenuListTest, DataReplacementAndLookups) {
  Make(4, 2, 2, CVeskMenuListCtrl::eDrawByRow);
  EXPECT_EQ(list.GetData(5, 0), nullptr);
  EXPECT_FALSE(list.ReplaceData({"a", "b"}));
  EXPECT_EQ(At(0, 0), "E0");
  EXPECT_TRUE(list.ReplaceData({"a", "b", "c", "d"}));
  EXPECT_EQ(At(1, 1), "d");
  list.UpdateData(1, 0, "x");
  EXPECT_EQ(At(1, 0), "x");
  list.UpdateData(5, 0, "y");
  EXPECT_EQ(list.m_items.size(), 4u);
}

TEST_F(MenuListTest, HotCellHasTheMarkColourAndTheSymbol) {
  Make(4, 2, 2, CVeskMenuListCtrl::eDrawByRow);
  list.SetTextColor(RGB(200, 200, 200), FALSE);
  list.SetSelectionMarkColor(RGB(250, 0, 0), FALSE);
  list.SetSymbolColor(RGB(0, 0, 250), FALSE);
  list.ShowSelectSymbol(TRUE, FALSE);
  list.SetRowHeight(0, FALSE);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // hot cell (1, 0): entry E2
  Platform::ResetRecording(list.GetSafeHwnd());
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(list.GetSafeHwnd());
  const auto symbols = rec.TextsContaining(">>");
  ASSERT_EQ(symbols.size(), 1u) << "only the hot cell has the symbol";
  EXPECT_EQ(symbols[0]->color, RGB(0, 0, 250));
  CRect hot;
  list.GetSubItemRect(1, 0, LVIR_LABEL, hot);
  EXPECT_GE(symbols[0]->position.y, hot.top);
  EXPECT_LT(symbols[0]->position.y, hot.bottom);
  struct Case {
    const char* text;
    COLORREF color;
  } cases[] = {{"E2", RGB(250, 0, 0)}, {"E0", RGB(200, 200, 200)}, {"E1", RGB(200, 200, 200)},
               {"E3", RGB(200, 200, 200)}};
  for (const auto& c : cases) {
    const auto* t = rec.FindText(c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->color, c.color) << c.text;
  }
  // The text starts two pixels after a symbol box of two average character widths.
  const auto* e2 = rec.FindText("E2");
  EXPECT_GT(e2->position.x, symbols[0]->position.x + 2);
}

TEST_F(MenuListTest, ClicksOnlyOnCentredTextSelect) {
  Make(2, 2, 1, CVeskMenuListCtrl::eDrawByRow, 80);
  list.SetDrawTextStyle(DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  list.SetRowHeight(0, FALSE);
  CRect cell;
  list.GetSubItemRect(1, 0, LVIR_LABEL, cell);
  auto click = [&](CPoint p) {
    list.ClientToScreen(&p);
    Platform::SendMouseInput(WM_MOUSEMOVE, p);
    Platform::SendMouseInput(WM_LBUTTONDOWN, p);
    Platform::SendMouseInput(WM_LBUTTONUP, p);
    Platform::PumpUntilIdle();
  };
  click(CPoint(cell.left + 4, cell.CenterPoint().y));
  for (const auto& n : host.notices) EXPECT_NE(n.second, 1) << "beside the text";
  host.notices.clear();
  click(cell.CenterPoint());
  bool selected = false;
  for (const auto& n : host.notices) selected |= n == std::make_pair(77, 1);
  EXPECT_TRUE(selected);
  int row = -1, column = -1;
  ASSERT_TRUE(list.GetHotTrackItem(row, column));
  EXPECT_EQ(row, 1) << "the mouse over the text made it hot";
}

}  // namespace
