#include <deque>

#include "CKorvixDrawCombobox.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixTAToolBar.h"
#include "CVeskCommodity.h"
#include "DataCtrlTestSupport.h"
#include "KorvixCtrlMessages.h"
#include "VeskDataHolder.h"
#include "VeskDataMsgHandler.h"
#include "VeskEditControls.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using DataCtrlTest::SNotice;
using IBar = CKorvixInfoBarEx;

class InfoBarTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), &host, 40));
  }
  void TearDown() override {
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
    Fixture::TearDown();
  }
  void Click(CWnd* window) {
    ASSERT_NE(window, nullptr);
    window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Platform::PumpUntilIdle();
  }
  Platform::Recording Painted() {
    Platform::ResetRecording(bar.GetSafeHwnd());
    bar.Invalidate(FALSE);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(bar.GetSafeHwnd());
  }
  IBar bar;
};

TEST_F(InfoBarTest, ButtonsTellTheParentAndKeepOneChosenPerGroup) {
  bar.AddDrawBtn(-1, 40, 7, CKorvixDrawButton::eShapeRoundRect, "日", IBar::eAlignLeft, 0, RGB(255, 255, 255));
  bar.AddDrawBtn(-2, 40, 7, CKorvixDrawButton::eShapeRoundRect, "週", IBar::eAlignLeft, 0, RGB(255, 255, 255));
  bar.AddDrawBtn(-3, 40, -1, CKorvixDrawButton::eShapeRoundRect, "設定", IBar::eAlignRight, 0, RGB(255, 255, 255));
  bar.AddDrawBtn(-2, 90, 1, CKorvixDrawButton::eShapeCircle, "again", IBar::eAlignLeft, 0, RGB(0, 0, 0));
  EXPECT_EQ(bar.GetButtonPointer(-2)->GetTextString(), "週") << "a used id is not added twice";
  EXPECT_EQ(bar.GetButtonPointer(-9), nullptr);
  bar.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 24));

  Click(bar.GetButtonPointer(-2));
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_BUTTON), (std::vector<SNotice>{{WM_KORVIX_INFOBAR_BUTTON, -2, 7}}));
  EXPECT_TRUE(bar.GetButtonPointer(-2)->GetIsChoiced());
  EXPECT_FALSE(bar.GetButtonPointer(-1)->GetIsChoiced());
  Click(bar.GetButtonPointer(-1));
  EXPECT_TRUE(bar.GetButtonPointer(-1)->GetIsChoiced());
  EXPECT_FALSE(bar.GetButtonPointer(-2)->GetIsChoiced()) << "radio behaviour within the group";

  Click(bar.GetButtonPointer(-3));
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_BUTTON).back(), (SNotice{WM_KORVIX_INFOBAR_BUTTON, -3, -1}));
  EXPECT_FALSE(bar.GetButtonPointer(-3)->GetIsChoiced()) << "a button of no group is not marked by a click";
  EXPECT_TRUE(bar.GetButtonPointer(-1)->GetIsChoiced());

  bar.SetBtnChoiced(-3, -1);
  EXPECT_TRUE(bar.GetButtonPointer(-3)->GetIsChoiced());
  EXPECT_TRUE(bar.GetButtonPointer(-1)->GetIsChoiced()) << "group -1 marks just that button";
  EXPECT_NE(Painted().FindText("週"), nullptr) << "the bar paints its buttons";
}

TEST_F(InfoBarTest, ComboBoxesAnnounceSelectionsAndRelayPicks) {
  const std::deque<CString> items{"1分", "5分", "10分"};
  bar.AddDrawCombobox(1, -5, items, 60, IBar::eAlignLeft, 1, CKorvixComboxListctrl::eListVertical, 0);
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_COMBO), (std::vector<SNotice>{{WM_KORVIX_INFOBAR_COMBO, -5, 1}}))
      << "a valid first selection is announced";
  bar.AddDrawCombobox(9, -6, items, 60, IBar::eAlignLeft, 1, CKorvixComboxListctrl::eListVertical, 0);
  EXPECT_TRUE(host.Take(WM_KORVIX_INFOBAR_COMBO).empty()) << "an invalid one is not";
  EXPECT_EQ(bar.GetComboboxCurSelected(-5), 1);

  bar.SetComboboxCurSelect(-5, 2);
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_COMBO), (std::vector<SNotice>{{WM_KORVIX_INFOBAR_COMBO, -5, 2}}));
  bar.SetComboboxCurSelect(-5, 3);
  bar.SetComboboxCurSelect(-5, -1);
  EXPECT_TRUE(host.Take(WM_KORVIX_INFOBAR_COMBO).empty());
  EXPECT_EQ(bar.GetComboboxCurSelected(-5), 2);
  EXPECT_EQ(bar.GetComboboxCurSelected(-99), -1);

  // A user's pick in the open list.
  bar.GetComboxPointer(-5)->SendMessage(WM_KORVIX_SELECT_CLICK, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_COMBO), (std::vector<SNotice>{{WM_KORVIX_INFOBAR_COMBO, -5, 0}}));
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_COMBO_SELECT),
            (std::vector<SNotice>{{WM_KORVIX_INFOBAR_COMBO_SELECT, -5, 0}}));

  CString name;
  bar.GetComboboxItemName(-5, 1, name);
  EXPECT_EQ(name, "5分");
  bar.GetComboboxItemName(-5, 7, name);
  EXPECT_TRUE(name.IsEmpty());
  bar.SetComboboxNameList(-5, std::deque<CString>{"日", "週"}, 0);
  bar.GetComboboxItemName(-5, 1, name);
  EXPECT_EQ(name, "週");

  bar.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 24));
  bar.GetComboxPointer(-5)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  Platform::PumpUntilIdle();
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_EDIT_CLICK).size(), 1u) << "a click on a combo box";
  bar.GetComboxPointer(-5)->DeleteDropDownDlg();
}

TEST_F(InfoBarTest, TextCellsKeepColoursOnMinusOneFitTheirTextAndPaint) {
  bar.AddDrawText(-10, 80, "成交", RGB(255, 255, 0), DT_LEFT | DT_SINGLELINE | DT_VCENTER, IBar::eAlignLeft,
                  IBar::eTextBkSolid, RGB(0, 0, 80));
  bar.AddDrawText(-10, 30, "dup", RGB(0, 0, 0), 0, IBar::eAlignLeft, IBar::eTextBkNone, 0);
  CString text;
  ASSERT_EQ(bar.GetStringText(-10, text), 1);
  EXPECT_EQ(text, "成交");

  EXPECT_EQ(bar.ModifyStringText(-10, "委買", 0xFFFFFFFFu, RGB(0, 255, 0), 0), 1);
  const auto painted = Painted();
  const Platform::RecordedText* cell = painted.FindText("委買");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->color, RGB(0, 255, 0));
  EXPECT_EQ(painted.FindText("成交"), nullptr);

  const int natural = bar.GetStringCtrlWidth(-10);
  EXPECT_GT(natural, 5);
  EXPECT_EQ(bar.ModifyStringText(-10, "委買", 0xFFFFFFFFu, 0xFFFFFFFFu, 1), 1);
  EXPECT_EQ(bar.GetObjectRect(-10).Width(), natural) << "fit makes the cell as wide as its text";
  int measured = 0;
  EXPECT_EQ(bar.GetStringRealWidthByClacuteText(-10, measured, nullptr), 1);
  EXPECT_EQ(measured, natural);

  EXPECT_EQ(bar.ModifyStringText(-11, "x", 0, 0, 0), 0);
  EXPECT_EQ(bar.GetStringCtrlWidth(-11), 5);
  bar.AddDrawBtn(-12, 30, -1, CKorvixDrawButton::eShapeRoundRect, "b", IBar::eAlignLeft, 0, 0);
  EXPECT_EQ(bar.ModifyStringText(-12, "x", 0, 0, 0), 0) << "a button is no text cell";
  EXPECT_EQ(bar.ModifyStringData(-12, IBar::StringData()), 0);

  IBar::StringData replaced("整筆", RGB(1, 2, 3), DT_CENTER, IBar::eTextBkNone, 0);
  EXPECT_EQ(bar.ModifyStringData(-10, replaced), 1);
  bar.ClearAllString(1);
  ASSERT_EQ(bar.GetStringText(-10, text), 1);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(InfoBarTest, ObjectsPackFromBothEndsAndTheCentreWithTheGap) {
  bar.AddDrawText(-1, 50, "a", 0, 0, IBar::eAlignLeft, IBar::eTextBkNone, 0);
  bar.AddDrawText(-2, 30, "b", 0, 0, IBar::eAlignLeft, IBar::eTextBkNone, 0);
  bar.AddDrawText(-3, 40, "c", 0, 0, IBar::eAlignRight, IBar::eTextBkNone, 0);
  bar.AddDrawText(-4, 20, "d", 0, 0, IBar::eAlignRight, IBar::eTextBkNone, 0);
  bar.AddDrawText(-5, 100, "e", 0, 0, IBar::eAlignCenter, IBar::eTextBkNone, 0);
  bar.AdjustObjPosition();
  const int gap = IBar::kObjectGap;
  EXPECT_EQ(bar.GetObjectRect(-1).left, gap);
  EXPECT_EQ(bar.GetObjectRect(-2).left, gap + 50 + gap);
  EXPECT_EQ(bar.GetObjectRect(-3).right, 400 - gap);
  EXPECT_EQ(bar.GetObjectRect(-4).right, 400 - gap - 40 - gap);
  EXPECT_EQ(bar.GetObjectRect(-5).left, 150);
  // A wide left pack pushes the centred object right of it.
  bar.ModifyObjectWidth(-2, 200, 0);
  bar.AdjustObjPosition();
  EXPECT_EQ(bar.GetObjectRect(-5).left, gap + 50 + gap + 200 + gap);
  // A hidden object leaves its place to the next.
  bar.SetCtrlHide(-1, 1);
  bar.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 24));
  EXPECT_TRUE(bar.GetObjectRect(-1).IsRectEmpty());
  EXPECT_EQ(bar.GetObjectRect(-2).left, gap);
}

TEST_F(InfoBarTest, EditsRelayTheirKeysAndClicks) {
  bar.AddVeskEdit(-20, 80, "2330", IBar::eAlignLeft, RGB(0, 0, 0), RGB(255, 255, 255), 0);
  CVeskEdit* edit = bar.GetVeskEditPointer(-20);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(bar.GetVeskEditPointer(-21), nullptr);
  EXPECT_EQ(edit->GetDlgCtrlID(), -20);
  EXPECT_TRUE(edit->GetStyle() & ES_AUTOHSCROLL);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, "2330");
  MSG enter{edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  edit->PreTranslateMessage(&enter);
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_EDIT_KEY), (std::vector<SNotice>{{WM_KORVIX_INFOBAR_EDIT_KEY, -20, 13}}));
  edit->SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(host.Take(WM_KORVIX_INFOBAR_EDIT_CLICK), (std::vector<SNotice>{{WM_KORVIX_INFOBAR_EDIT_CLICK, -20, 0}}));
}

TEST_F(InfoBarTest, ThePriceDisplaysSubscriptionEndsWithTheBar) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  bar.AddPriceDisplay(-30, 200, IBar::eAlignRight);
  bar.SetPriceDisplayCommodityId(stock->GetCommodityID());
  CVeskDataMsgHandler* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  EXPECT_GE(handler->GetRegistrationCount(stock->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(bar.GetPriceDisplayCommodityId(), stock->GetCommodityID());
  host.DestroyWindow();
  EXPECT_EQ(handler->GetRegistrationCount(stock->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(InfoBarTest, TheChartToolBarIsAChildPlacedLikeEveryObject) {
  bar.AddDrawText(-1, 50, "a", 0, 0, IBar::eAlignRight, IBar::eTextBkNone, 0);
  bar.AddTAToolBar(-4, 152, IBar::eAlignRight, CKorvixTAToolBar::eToolViews);
  bar.AddTAToolBar(-4, 300, IBar::eAlignLeft, CKorvixTAToolBar::eToolFull);
  bar.AddTAToolBar(-1, 300, IBar::eAlignLeft, CKorvixTAToolBar::eToolFull);
  CKorvixTAToolBar* tools = bar.GetTAToolBar(-4);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(bar.GetTAToolBar(-1), nullptr) << "a used id is not taken over";
  EXPECT_EQ(bar.GetTAToolBar(-9), nullptr);
  EXPECT_EQ(tools->GetDlgCtrlID(), -4);
  EXPECT_EQ(tools->GetParent(), &bar);

  bar.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 24));
  const int gap = IBar::kObjectGap;
  const CRect expected(400 - gap - 50 - gap - 152, 1, 400 - gap - 50 - gap, 23);
  EXPECT_EQ(bar.GetObjectRect(-4), expected);
  CRect placed;
  tools->GetWindowRect(&placed);
  bar.ScreenToClient(&placed);
  EXPECT_EQ(placed, expected);
  EXPECT_TRUE(tools->IsWindowVisible());

  // The style chosen on adding decides which buttons the tool bar lays out.
  tools->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CRect button;
  tools->GetButton(1).GetBtnPos(button);
  EXPECT_FALSE(button.IsRectEmpty());
  tools->GetButton(8).GetBtnPos(button);
  EXPECT_TRUE(button.IsRectEmpty());

  bar.SetCtrlHide(-4, 1);
  bar.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 24));
  EXPECT_FALSE(tools->IsWindowVisible());
  const HWND window = tools->GetSafeHwnd();
  host.DestroyWindow();
  EXPECT_FALSE(::IsWindow(window)) << "the tool bar ends with the bar";
}

}  // namespace

namespace {

bool InfoBarFilled(const Platform::Recording& recording, const RECT& rect, COLORREF color) {
  for (const Platform::RecordedRect& r : recording.rects)
    if (r.color == color && r.rect.left == rect.left && r.rect.top == rect.top && r.rect.right == rect.right &&
        r.rect.bottom == rect.bottom)
      return true;
  return false;
}

TEST_F(InfoBarTest, TheBackgroundStylesPaintTheBarsColours) {
  const COLORREF upper = RGB(10, 20, 30), lower = RGB(40, 50, 60), edge = RGB(70, 80, 90);
  bar.SetTitleBarBkColor(upper, lower, edge);
  bar.SetBKStyle(IBar::eBkTwoHalves);
  auto halves = Painted();
  EXPECT_TRUE(InfoBarFilled(halves, RECT{0, 0, 400, 12}, upper));
  EXPECT_TRUE(InfoBarFilled(halves, RECT{0, 12, 400, 24}, lower));
  bar.SetBKStyle(IBar::eBkPartingLine);
  auto parting = Painted();
  EXPECT_TRUE(InfoBarFilled(parting, RECT{0, 0, 400, 24}, lower));
  EXPECT_TRUE(InfoBarFilled(parting, RECT{0, 23, 400, 24}, edge)) << "the parting line at the bottom";
  bar.SetIsDepartLineUp(1);
  EXPECT_TRUE(InfoBarFilled(Painted(), RECT{0, 0, 400, 1}, edge)) << "or at the top";
}

TEST_F(InfoBarTest, ListsOpenInTurnOneAtATime) {
  const std::deque<CString> items{"a", "b"};
  bar.AddDrawCombobox(0, -1, items, 40, IBar::eAlignLeft, 1, CKorvixComboxListctrl::eListVertical, 0);
  bar.AddDrawText(-2, 40, "t", 0, 0, IBar::eAlignLeft, IBar::eTextBkNone, 0);
  bar.AddDrawCombobox(0, -3, items, 40, IBar::eAlignLeft, 1, CKorvixComboxListctrl::eListVertical, 0);
  bar.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 24));
  auto open = [&](int id) { return bar.GetComboxPointer(id)->GetIsDlgActive() != 0; };
  bar.ShowComboBoxListByOrder();
  EXPECT_TRUE(open(-1));
  EXPECT_FALSE(open(-3));
  bar.ShowComboBoxListByOrder();
  EXPECT_FALSE(open(-1));
  EXPECT_TRUE(open(-3));
  bar.ShowComboBoxListByOrder();
  EXPECT_TRUE(open(-1)) << "then the first again";
  EXPECT_FALSE(open(-3));
  bar.GetComboxPointer(-1)->DeleteDropDownDlg();
  bar.ShowComboBoxList(-3);
  EXPECT_TRUE(open(-3));
  bar.GetComboxPointer(-3)->DeleteDropDownDlg();
}

}  // namespace
