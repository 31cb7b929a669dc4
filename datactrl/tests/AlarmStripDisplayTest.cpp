#include <gtest/gtest.h>

#include <vector>

#include "CKorvixStockAlarmDisplay.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "AlarmTestSupport.h"
#include "DataCtrlTestSupport.h"
#include "ItemNotice.h"
#include "KorvixAlarmRecords.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace AlarmStripDisplayTests {

class AlarmStripDisplayTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    CVeskCommodity* future = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, eMarketFUT | (900 << 16), "TXFL6", "臺指期", "TXFL6", "TXF",
                                            0, &future));
    futureId = future->GetCommodityID();
  }
  void TearDown() override {
    if (display.GetSafeHwnd()) display.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  void MakeDisplay(int width = 600, int height = 200) {
    ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &host, 20004));
  }
  uint32_t Fire(LONG serial, const char* text = "1,2,256,c,r,2330        成交600\n瞬量150\n量3000") {
    const int key = AlarmTest::StoreAlert(serial, text, 2);
    EXPECT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
    return static_cast<uint32_t>(key);
  }
  CVeskCommodity* stock = nullptr;
  uint32_t futureId = 0;
  CKorvixStockAlarmDisplay display;
};

TEST_F(AlarmStripDisplayTest, NewestIsRowZeroAndArrivalsJumpToIt) {
  Fire(1);
  MakeDisplay(600, 90);
  CString title;
  display.GetWindowText(title);
  EXPECT_STREQ(title, "到價警示");
  CKorvixStockAlarmListCtrl& list = display.GetList();
  ASSERT_EQ(list.GetItemCount(), 1);
  for (int i = 2; i <= 20; ++i) Fire(i);
  ASSERT_EQ(list.GetItemCount(), 20);
  list.EnsureVisible(19, FALSE);
  ASSERT_GT(list.GetTopIndex(), 0);
  Fire(21, "1,2,1,c,r,2330        成交601\n瞬量3");
  EXPECT_EQ(list.GetTopIndex(), 0) << "the strip follows the newest alert even when scrolled away";
  EXPECT_STREQ(list.GetCellText(0, 3), "601");
  EXPECT_STREQ(list.GetCellText(0, 5), "漲停");
  EXPECT_STREQ(list.GetCellText(0, 2), "2330");
  EXPECT_STREQ(list.GetCellText(1, 3), "600");
}

TEST_F(AlarmStripDisplayTest, FuturesShowEasyIdAndShareUnitsShowTheirMark) {
  MakeDisplay();
  Fire(1, "1,2,8192,c,r,TXFL6       成交17000\n瞬量5");
  Fire(2, "1,2,256,c,r,2330        成交600\n瞬量1.5張");
  Fire(3, "1,2,3,c,r,2330        成交600\n瞬量7");
  CKorvixStockAlarmListCtrl& list = display.GetList();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_STREQ(list.GetCellText(2, 2), "TXF");
  EXPECT_STREQ(list.GetCellText(2, 5), "漲幅超過");
  EXPECT_STREQ(list.GetCellText(1, 4).Right(static_cast<int>(strlen("股"))), "股");
  EXPECT_STREQ(list.GetCellText(0, 4), "7");
  EXPECT_STREQ(list.GetCellText(0, 5), "") << "a value outside the condition table has no name";
}

TEST_F(AlarmStripDisplayTest, NewestMarkNeedsRoomInTheTimeColumn) {
  MakeDisplay();
  const CKorvixStockAlarmListCtrl& list = display.GetList();
  EXPECT_STREQ(list.GetNewestMark(80, 40), ">>");
  EXPECT_STREQ(list.GetNewestMark(60, 35), ">");
  EXPECT_STREQ(list.GetNewestMark(60, 40), "") << "22 pixels of room are not enough";
  EXPECT_STREQ(list.GetNewestMark(60, 40 + 10), "");
}

TEST_F(AlarmStripDisplayTest, NarrowDisplayKeepsTheSmallestLevel) {
  MakeDisplay(120, 100);
  EXPECT_EQ(display.GetList().GetFontLevel(), 24);
  display.MoveWindow(0, 0, 2000, 100);
  EXPECT_GT(display.GetList().GetFontLevel(), 24);
}

TEST_F(AlarmStripDisplayTest, SingleClickShowsTheTipAndOnlyDoubleClickAsksForTheChart) {
  Fire(1);
  MakeDisplay();
  CKorvixStockAlarmListCtrl& list = display.GetList();
  auto notify = [&](UINT code, int column) {
    NMITEMACTIVATE notice = ItemNotice(list.GetSafeHwnd(), static_cast<UINT_PTR>(-2), code, 0, column);
    display.SendMessage(WM_NOTIFY, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(&notice));
  };
  notify(NM_CLICK, 1);
  EXPECT_STREQ(list.GetTipText(), "雙擊進走勢圖");
  CRect name;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, name));
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(name.left + 3, name.CenterPoint().y));
  Platform::AdvanceClockAndPump(clock, 700);
  EXPECT_TRUE(list.GetToolTip().IsWindowVisible()) << "the tip shows while the mouse rests on the name";
  EXPECT_TRUE(host.Take(1273).empty());
  notify(NM_DBLCLK, 1);
  const auto asked = host.Take(1273);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(asked[0].wParam), stock->GetCommodityID());
}

TEST_F(AlarmStripDisplayTest, ClearedStoreLeavesRowsWithoutTextsAndClearNoticesEndRegistration) {
  Fire(1);
  MakeDisplay();
  CKorvixStockAlarmListCtrl& list = display.GetList();
  ASSERT_EQ(VeskDataLib::ClearAllMessageData(1, 4), 1);
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_STREQ(list.GetCellText(0, 1), "");
  display.SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR, 0, 0);
  EXPECT_EQ(list.GetItemCount(), 0);
  Fire(2);
  EXPECT_EQ(list.GetItemCount(), 0) << "unregistered during the clear";
  display.SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR, 0, 0);
  Fire(3);
  EXPECT_EQ(list.GetItemCount(), 1);
}

// The name or symbol under the mouse is underlined across its text in palette colour 306, with the
// hand cursor; moving on to another column takes the underline away.
TEST_F(AlarmStripDisplayTest, TheNameOrSymbolUnderTheMouseIsUnderlined) {
  Fire(1);
  MakeDisplay();
  CKorvixStockAlarmListCtrl& list = display.GetList();
  const COLORREF underline = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(306);
  struct SCase {
    int column;
    bool underlined;
  };
  for (const SCase& c : {SCase{1, true}, SCase{2, true}, SCase{4, false}}) {
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, c.column, LVIR_LABEL, cell));
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    Platform::ResetRecording(list.GetSafeHwnd());
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    list.UpdateWindow();
    bool seen = false;
    for (const Platform::RecordedLine& line : Platform::GetRecording(list.GetSafeHwnd()).lines)
      seen = seen || (line.color == underline && line.from.y > cell.top && line.from.y < cell.bottom &&
                      line.from.x >= cell.left && line.to.x <= cell.right + 1);
    EXPECT_EQ(seen, c.underlined) << c.column;
    EXPECT_EQ(list.GetHoverColumn(), c.underlined ? c.column : -1) << c.column;
    EXPECT_EQ(::GetCursor() == ::LoadCursor(nullptr, IDC_HAND), c.underlined) << c.column;
  }
}

// A double click as the mouse gives it (press, release, double click, release through the message
// loop, where the list never sees the press) asks for the chart of the row's commodity.
TEST_F(AlarmStripDisplayTest, ARealDoubleClickOnARowAsksForTheChart) {
  Fire(1);
  MakeDisplay();
  CKorvixStockAlarmListCtrl& list = display.GetList();
  CRect name;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, name));
  const LPARAM at = MAKELPARAM(name.left + 3, name.CenterPoint().y);
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    list.PostMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
  Platform::PumpUntilIdle();
  const auto asked = host.Take(1273);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(asked[0].wParam), stock->GetCommodityID());
}

}  // namespace AlarmStripDisplayTests
