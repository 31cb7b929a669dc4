#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixDlgAlarmListctrl.h"
#include "CMessageData.h"
#include "CUserSetting.h"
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
#include "platform/WinApp.h"

namespace AlarmListTests {

// Keeps what the pop-up's list and the list's main window receive.
class AlarmListHostWnd : public CWnd {
 public:
  BOOL Make(const char* text) {
    return CreateEx(0, AfxRegisterWndClass(0), text, WS_POPUP | WS_VISIBLE, 0, 0, 900, 400, nullptr, nullptr);
  }
  std::vector<UINT> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_NEW_ALARM_IN || message == WM_KORVIX_ORDER_FROM_REPORT ||
        message == WM_KORVIX_OPEN_PV_CHART) {
      received.push_back(message);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The application's main window for one case, which the list's order and chart requests reach.
struct AlarmListMainWindow {
  AlarmListMainWindow() {
    EXPECT_TRUE(main.Make("main"));
    app.m_pMainWnd = &main;
  }
  ~AlarmListMainWindow() {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  AlarmListHostWnd main;
  CWinApp app{"AlarmListTest"};
};

class AlarmListTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    ASSERT_TRUE(popup.Make("popup"));
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    popup.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  void MakeList(int height = 400) {
    ASSERT_TRUE(list.Create(CRect(0, 0, 880, height), &popup, 1));
    list.InitListCtrl();
  }
  // Stores one fired alert as the data library's decoder does and announces it to the registered windows.
  uint32_t Fire(LONG serial, const char* text = "1,2,256,瞬量大於100,memo,2330        成交600\n瞬量150\n量3000") {
    const int key = AlarmTest::StoreAlert(serial, text, 1);
    EXPECT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
    return static_cast<uint32_t>(key);
  }
  std::vector<int> RowSerials() {
    std::vector<int> serials;
    for (int row = 0; row < list.GetQueue().Size(); ++row) {
      const auto* e = list.GetQueue().ElementOfRow(row, false);
      const CMessageData* m = AlarmMessage(static_cast<uint32_t>(e->nMessageIndex));
      serials.push_back(m ? static_cast<int>(m->GetSerialNo()) : -1);
    }
    return serials;
  }
  CVeskCommodity* stock = nullptr;
  AlarmListHostWnd popup;
  CKorvixDlgAlarmListctrl list;
};

TEST_F(AlarmListTest, ConditionNamesAndRecordFields) {
  EXPECT_STREQ(AlarmConditionName(256), "瞬量");
  EXPECT_STREQ(AlarmConditionName(16384), "跌幅超過");
  EXPECT_STREQ(AlarmConditionName(3), "");
  const uint32_t key = Fire(5, "7,8,512,total,remark,2330        成交601\n瞬量1.5張\n量4000");
  SCommodityAlarmData data;
  ASSERT_EQ(LoadAlarmData(key, data), 1);
  EXPECT_EQ(data.nAlarmKey1, 7);
  EXPECT_EQ(data.nAlarmKey2, 8);
  EXPECT_EQ(data.nConditionType, 512);
  EXPECT_EQ(data.nCommodityID, stock->GetCommodityID());
  EXPECT_EQ(data.nTotalVolume, 4000);
  EXPECT_EQ(data.bShareUnit, 1);
  EXPECT_STREQ(data.strCondition, "total");
  EXPECT_STREQ(data.strRemark, "remark");
}

TEST_F(AlarmListTest, StoredAlertsLoadAndArrivalsKeepSerialOrder) {
  Fire(10);
  Fire(30);
  Fire(99, "1,2,256,x,y,9999        成交5");  // an unknown symbol is not listed
  MakeList();
  EXPECT_EQ(RowSerials(), (std::vector<int>{10, 30}));
  EXPECT_EQ(list.GetItemCount(), 2);
  ASSERT_FALSE(popup.received.empty());
  popup.received.clear();
  Fire(20);
  Fire(30);  // same serial: the later arrival goes first
  EXPECT_EQ(RowSerials(), (std::vector<int>{10, 20, 30, 30}));
  const auto* second30 = list.GetQueue().ElementOfRow(2, false);
  EXPECT_EQ(second30->nMessageIndex, 4) << "the later alert with serial 30 comes before the earlier one";
  EXPECT_EQ(popup.received, (std::vector<UINT>{WM_KORVIX_NEW_ALARM_IN, WM_KORVIX_NEW_ALARM_IN}));
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_STREQ(list.GetCellText(0, 1), "2330");
  EXPECT_STREQ(list.GetCellText(0, 2), "600");
  EXPECT_STREQ(list.GetCellText(0, 5), "瞬量大於100");
  EXPECT_STREQ(list.GetCellText(0, 7), "memo");
  EXPECT_STREQ(list.GetCellText(0, 0), "");
  SCommodityAlarmData newest;
  ASSERT_EQ(list.GetNewestAlarmData(newest), 1);
}

TEST_F(AlarmListTest, ArrivalKeepsAViewScrolledAwayAndFollowsTheEnd) {
  MakeList(120);
  for (int i = 1; i <= 30; ++i) Fire(i);
  const int perPage = list.GetCountPerPage();
  ASSERT_GT(perPage, 0);
  EXPECT_GE(list.GetTopIndex() + perPage, list.GetItemCount()) << "at the end, arrivals scroll to the newest";
  list.EnsureVisible(0, FALSE);
  ASSERT_EQ(list.GetTopIndex(), 0);
  Fire(31);
  EXPECT_EQ(list.GetTopIndex(), 0) << "scrolled away: the view stays";
  list.EnsureVisible(list.GetItemCount() - 1, FALSE);
  Fire(32);
  EXPECT_GE(list.GetTopIndex() + perPage, list.GetItemCount());
}

TEST_F(AlarmListTest, ClearEmptiesThisListAndTheStore) {
  Fire(1);
  MakeList();
  CKorvixDlgAlarmListctrl other;
  ASSERT_TRUE(other.Create(CRect(0, 0, 400, 200), &popup, 2));
  other.InitListCtrl();
  ASSERT_EQ(other.GetQueue().Size(), 1);
  EXPECT_EQ(list.ClearAllData(), 1);
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(VeskDataLib::GetMessageCount(1, 4), 0u);
  EXPECT_EQ(other.GetQueue().Size(), 1) << "another list keeps its rows";
  EXPECT_STREQ(other.GetCellText(0, 1), "") << "but they lose their texts";
  other.DestroyWindow();
}

TEST_F(AlarmListTest, DoubleClickOpensTheChartOnlyOnTheName) {
  AlarmListMainWindow window;
  AlarmListHostWnd& main = window.main;
  Fire(1);
  MakeList();
  CRect label;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, label));
  const int width = list.GetSymbolDrawWidth(stock->GetCommodityID());
  ASSERT_GT(width, 5);
  ASSERT_LT(width + 2, label.Width());
  auto dblclk = [&](int x) {
    NMITEMACTIVATE notice = ItemNotice(list.GetSafeHwnd(), 1, NM_DBLCLK, 0, 1);
    notice.ptAction = CPoint(x, label.CenterPoint().y);
    popup.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notice));
  };
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(0, 0);
  dblclk(label.left + width + 2);
  EXPECT_TRUE(main.received.empty());
  dblclk(label.left + 2);
  EXPECT_EQ(main.received, (std::vector<UINT>{WM_KORVIX_OPEN_PV_CHART}));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), stock->GetCommodityID());
}

TEST_F(AlarmListTest, HeaderWidthChangeSavesAllEightWidths) {
  MakeList();
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (int c = 0; c < 8; ++c) {
    CString key;
    key.Format("FieldWidth_%d", c);
    user.SetInt(-1, key, "ALARM");
  }
  const int units = list.GetFieldWidthUnit(3);
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = units * list.GetCurFontWidth();
  NMHEADERA notice{};
  notice.hdr.hwndFrom = list.GetHeaderCtrl()->GetSafeHwnd();
  notice.hdr.code = HDN_ITEMCHANGEDA;
  notice.iItem = 3;
  notice.pitem = &item;
  list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
  for (int c = 0; c < 8; ++c) {
    CString key;
    key.Format("FieldWidth_%d", c);
    EXPECT_EQ(user.GetInt(key, -2, "ALARM"), list.GetFieldWidthUnit(c)) << c;
  }
}

// Moving over a row's name offers the chart: the tip "雙擊進走勢圖" shows after its delay, the hand
// cursor stands and the name is underlined in the painted list; over the order button the hand
// stands but neither tip nor underline, and elsewhere neither.
TEST_F(AlarmListTest, TheNameUnderTheMouseOffersTheChart) {
  Fire(1);
  MakeList();
  CRect name, button, price;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, name));
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, button));
  ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_LABEL, price));
  const COLORREF underline = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(326);
  auto moveTo = [&](const CRect& cell) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    const CPoint at(cell.left + 3, cell.CenterPoint().y);
    Platform::ResetRecording(list.GetSafeHwnd());
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    Platform::AdvanceClockAndPump(clock, 700);
  };
  // As the list repainted itself after the move.
  auto underlined = [&] {
    const Platform::Recording drawn = Platform::GetRecording(list.GetSafeHwnd());
    for (const Platform::RecordedLine& line : drawn.lines)
      if (line.color == underline && line.from.y >= name.bottom - 4 && line.from.y < name.bottom &&
          line.from.x >= name.left && line.from.x < name.left + 10)
        return true;
    for (const Platform::RecordedRect& rect : drawn.rects)
      if (rect.color == underline && rect.rect.top >= name.bottom - 4 && rect.rect.bottom <= name.bottom &&
          rect.rect.left >= name.left && rect.rect.left < name.left + 10)
        return true;
    return false;
  };
  moveTo(name);
  int row = -2, column = -2;
  list.GetMouseItemRowCol(row, column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 1);
  EXPECT_TRUE(list.GetToolTip().IsWindowVisible()) << "the tip shows over the name";
  CString tip;
  list.GetToolTip().GetText(tip, &list);
  EXPECT_STREQ(tip, "雙擊進走勢圖");
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));
  EXPECT_TRUE(underlined()) << "the name is underlined";
  moveTo(button);
  list.GetMouseItemRowCol(row, column);
  EXPECT_EQ(row, -1);
  EXPECT_FALSE(list.GetToolTip().IsWindowVisible());
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND)) << "the order button takes a click";
  EXPECT_FALSE(underlined());
  moveTo(price);
  EXPECT_FALSE(list.GetToolTip().IsWindowVisible());
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

// In the default layout a name takes its market type's colour (a warned stock its warning's).
TEST_F(AlarmListTest, TheNameTakesItsMarketTypesColour) {
  Fire(1);
  MakeList();
  Platform::ResetRecording(list.GetSafeHwnd());
  list.Invalidate();
  list.UpdateWindow();
  const CString name = list.GetCellText(0, 1);
  ASSERT_FALSE(name.IsEmpty());
  const Platform::RecordedText* drawn = Platform::GetRecording(list.GetSafeHwnd()).FindText(static_cast<const char*>(name));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->color, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetMarketTypeFgColor(eMarketTSE));
}

TEST_F(AlarmListTest, ColumnNamesSaveSplitAndCompareWithTheHeadings) {
  MakeList();
  const CString saved = list.GetColumnNameSavingString();
  EXPECT_STREQ(saved, "動作,商品,成交價,瞬量,總量,警示條件,觸發時間,備註");
  std::deque<CString> names{"left over"};
  CKorvixDlgAlarmListctrl::DisposeUserColumnsString(saved, names);
  ASSERT_EQ(names.size(), 8u);
  EXPECT_STREQ(names[7], "備註");
  std::swap(names[0], names[5]);
  EXPECT_EQ(CKorvixDlgAlarmListctrl::IsEqualDefaultColumns(names), 1) << "in any order";
  names[2] = "成交";
  EXPECT_EQ(CKorvixDlgAlarmListctrl::IsEqualDefaultColumns(names), 0);
  names.pop_back();
  EXPECT_EQ(CKorvixDlgAlarmListctrl::IsEqualDefaultColumns(names), 0);
  CKorvixDlgAlarmListctrl::DisposeUserColumnsString("a,,b", names);
  EXPECT_EQ(names, (std::deque<CString>{"a", "", "b"}));
}

TEST_F(AlarmListTest, SelectingARowBringsItOntoThePage) {
  MakeList(120);
  for (int i = 1; i <= 30; ++i) Fire(i);
  list.EnsureVisible(0, FALSE);
  ASSERT_EQ(list.GetTopIndex(), 0);
  EXPECT_TRUE(list.SetSelItemChange(25));
  EXPECT_GT(list.GetTopIndex(), 0);
  EXPECT_EQ(list.GetSelectedCommodityID(), stock->GetCommodityID());
}

TEST_F(AlarmListTest, AThumbDragScrollsByTheThumbsShare) {
  MakeList(120);
  for (int i = 1; i <= 30; ++i) Fire(i);
  list.EnsureVisible(0, FALSE);
  ASSERT_EQ(list.GetTopIndex(), 0);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  list.GetScrollInfo(SB_VERT, &info, SIF_ALL);
  ASSERT_GT(info.nMax, 0);
  CRect client, row;
  list.GetClientRect(&client);
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  // The rows scroll by the thumb's share of the whole content, whose height the page stands for.
  const int content = (info.nMax + 1) * client.Height() / static_cast<int>(info.nPage);
  const int pixels = 10 * content / (info.nMax + 1);
  EXPECT_EQ(list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0), 1);
  EXPECT_EQ(list.GetTopIndex(), pixels / row.Height());
}

// As the mouse gives them: a click on a row's order button asks the main window for the order
// entry, a double click on its name for the price-volume chart.
TEST_F(AlarmListTest, MouseClicksOnTheButtonAndTheNameReachTheMainWindow) {
  AlarmListMainWindow window;
  AlarmListHostWnd& main = window.main;
  Fire(1);
  MakeList();
  CRect button, name;
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, button));
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, name));
  auto press = [&](const CRect& cell, std::initializer_list<UINT> messages) {
    const LPARAM at = MAKELPARAM(cell.left + 4, cell.CenterPoint().y);
    for (UINT message : messages) list.PostMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    Platform::PumpUntilIdle();
  };
  press(button, {WM_LBUTTONDOWN, WM_LBUTTONUP});
  EXPECT_EQ(main.received, (std::vector<UINT>{WM_KORVIX_ORDER_FROM_REPORT}));
  main.received.clear();
  press(name, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
  EXPECT_EQ(main.received, (std::vector<UINT>{WM_KORVIX_OPEN_PV_CHART}));
}

}  // namespace AlarmListTests
