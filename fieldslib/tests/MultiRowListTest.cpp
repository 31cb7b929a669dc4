// The multi-row list: proportional columns, item height from the lines and items filled just
// before they are painted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CVeskMultiRowListCtrl.h"
#include "CVeskPalette.h"
#include "HeaderCaption.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class MultiRowParentWnd : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
};

class EntrustListUnderTest : public CVeskMultiRowListCtrl {
 public:
  std::vector<int> prepared;
  void PrepareDataForDisplay(int item) override {
    prepared.push_back(item);
    GetColumnVariableDisplay().SetString(0, 0, CString(("09:0" + std::to_string(item)).c_str()));
    GetColumnVariableDisplay().SetString(1, 2, CString(("v" + std::to_string(item)).c_str()));
  }
  void InitDisplay() override {
    std::vector<CString> captions{CString("時間"), CString("價"), CString("量\n買,賣")};
    std::vector<int> proportions{1, 1, 1};
    SetFieldDisplay(2, captions, proportions);
  }
};

// A column whose widest value needs more than the time's font gives: the running total of a
// day's value, any of its field's values.
class TotalListUnderTest : public CVeskMultiRowListCtrl {
 public:
  void PrepareDataForDisplay(int) override {
    GetColumnVariableDisplay().SetString(0, 0, CString("09:05:00"));
    GetColumnVariableDisplay().SetString(1, 2, CString("21,474,836.47"));
  }
  void InitDisplay() override {
    std::vector<CString> captions{CString("時間"), CString("價"), CString("累計")};
    std::vector<int> proportions{3, 2, 3};
    SetFieldDisplay(2, captions, proportions);
  }
  std::vector<std::pair<int, CString>> WidestCellTexts() const override {
    return {{0, "23:59:59"}, {2, "21,474,836.47"}};
  }
};

class MultiRowList : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(parent.Make()); }
  void TearDown() override {
    list.DestroyWindow();
    totals.DestroyWindow();
    parent.DestroyWindow();
  }
  // What the list draws when it is painted anew.
  static auto Repaint(CWnd& window) {
    Platform::PumpUntilIdle();
    Platform::ResetRecording(window.GetSafeHwnd());
    window.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }
  MultiRowParentWnd parent;
  EntrustListUnderTest list;
  TotalListUnderTest totals;
};

TEST_F(MultiRowList, EveryColumnsWidestValueFitsAndTheRowsHoldTheCellFont) {
  ASSERT_TRUE(totals.Create(CRect(0, 0, 240, 200), &parent, 5));
  totals.MoveWindow(0, 0, 241, 200);
  totals.SetItemCount(1);
  const auto rec = Repaint(totals);
  const Platform::RecordedText* total = rec.FindText("21,474,836.47");
  ASSERT_NE(total, nullptr);
  const int column = totals.GetColumnWidth(2);
  EXPECT_LE(total->bounds.right - total->bounds.left + 4, column);
  CRect row;
  totals.GetItemRect(0, &row, LVIR_BOUNDS);
  const int line = total->bounds.bottom - total->bounds.top;
  EXPECT_GE(row.Height(), 2 * (line + 2) + 2);
  EXPECT_LE(total->bounds.bottom, row.bottom);
}

TEST_F(MultiRowList, ProportionalColumnsAndItems) {
  ASSERT_TRUE(list.Create(CRect(0, 0, 100, 200), &parent, 5));
  CRect client;
  list.GetClientRect(&client);
  ASSERT_EQ(client.Width(), 100);
  list.ReSetColumnWidth();
  EXPECT_EQ(list.GetColumnWidth(0), 33);
  EXPECT_EQ(list.GetColumnWidth(1), 33);
  EXPECT_EQ(list.GetColumnWidth(2), 35);
  EXPECT_FALSE(list.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP);

  list.SetItemCount(3);
  Platform::PumpUntilIdle();
  CRect row;
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.Height(), 2 * (list.GetCurFontHeight() + 2) + 2);
  list.prepared.clear();
  const auto rec = Repaint(list);
  EXPECT_EQ(list.prepared, (std::vector<int>{0, 1, 2}));
  EXPECT_NE(rec.FindText("v2"), nullptr);

  // A width of 0 changes nothing.
  list.MoveWindow(0, 0, 0, 200);
  list.ReSetColumnWidth();
  EXPECT_EQ(list.GetColumnWidth(2), 35);
}

// Every line of an item is drawn where its text fits (in the narrow list above the time texts
// of the first line are wider than their 33-pixel cells and are cut away whole).
TEST_F(MultiRowList, EveryLineOfAnItemIsDrawn) {
  ASSERT_TRUE(list.Create(CRect(0, 0, 300, 200), &parent, 5));
  list.ReSetColumnWidth();
  list.SetItemCount(2);
  const auto rec = Repaint(list);
  for (const char* text : {"09:00", "v0", "09:01", "v1"}) EXPECT_NE(rec.FindText(text), nullptr) << text;
  const auto* first = rec.FindText("09:01");
  const auto* second = rec.FindText("v1");
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->position.y, second->position.y);  // the first line above the second
}

// The header's font shrinks until every caption fits its column; the colours follow the layout.
TEST_F(MultiRowList, HeaderFontShrinksToTheCaptionsAndColoursFollowTheLayout) {
  ASSERT_TRUE(list.Create(CRect(0, 0, 300, 200), &parent, 5));
  list.ReSetColumnWidth();
  CHeaderCtrl* header = list.GetHeaderCtrl();
  auto headerFont = [&] { return CFont::FromHandle(reinterpret_cast<HFONT>(header->SendMessage(WM_GETFONT))); };
  auto heightOf = [](CFont* font) {
    LOGFONTA lf{};
    font->GetLogFont(&lf);
    return std::abs(static_cast<int>(lf.lfHeight));
  };
  const int wide = heightOf(headerFont());
  list.MoveWindow(0, 0, 150, 200);
  list.ReSetColumnWidth();
  CFont* narrow = headerFont();
  EXPECT_LT(heightOf(narrow), wide);
  CDC* dc = list.GetDC();
  CFont* old = dc->SelectObject(narrow);
  for (int i = 0; i < 3; ++i) {
    CString caption(HeaderCaption(*header, i).c_str());
    caption.Remove('\n');
    EXPECT_LE(dc->GetTextExtent(caption).cx + 4, list.GetColumnWidth(i)) << i;
  }
  dc->SelectObject(old);
  list.ReleaseDC(dc);
  // Wide again: the font grows back.
  list.MoveWindow(0, 0, 300, 200);
  list.ReSetColumnWidth();
  EXPECT_EQ(heightOf(headerFont()), wide);

  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  EXPECT_EQ(list.SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED, 0, 0), 1);
  EXPECT_EQ(list.GetVeskHeader().GetTextColor(), p->GetLayoutColor(1));
  EXPECT_EQ(list.GetVeskHeader().GetBkColor(), p->GetLayoutColor(2));
  EXPECT_EQ(list.GetBkColor(), p->GetLayoutColor(4));
  EXPECT_EQ(list.GetGridLineColor(), p->GetLayoutColor(6));
  EXPECT_EQ(list.GetCursorColor(), p->GetLayoutColor(7));
  EXPECT_EQ(list.GetColumnVariableDisplay().GetGridLineColor(), p->GetLayoutColor(6));
}

}  // namespace
