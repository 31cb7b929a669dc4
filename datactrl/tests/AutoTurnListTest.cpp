#include "CCommodityProperty.h"
#include "CGlobalSetting.h"
#include "CKorvixAutoTurnListctrl.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "DataCtrlTestSupport.h"
#include "MessageCountingWnd.h"
#include "VeskDataHolder.h"

namespace {

using DataCtrlTest::SNotice;
using Turn = CKorvixAutoTurnListctrl;

class AutoTurnListTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(list.Create(CRect(0, 0, 480, 2000), &host, 70));
    list.SetDefaultColumn({"名稱", "代號", "成交", "單量", "名稱", "代號", "成交", "單量"});
    list.SetDefaultFieldsWidth({3, 2, 2, 2, 3, 2, 2, 2});
    list.MoveWindow(0, 0, 480, 2000);
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    Fixture::TearDown();
  }
  Turn::SAutoListData Row(CVeskCommodity* c) {
    Turn::SAutoListData row;
    list.GetStockNameAndSymbol(c, row);
    return row;
  }
  Turn list;
};

TEST_F(AutoTurnListTest, RowsPerGroupComeFromTheHeightWithinOneToTen) {
  EXPECT_EQ(list.GetRowsPerGroup(), Turn::kMostRowsPerGroup);
  list.MoveWindow(0, 0, 480, 10);
  EXPECT_EQ(list.GetRowsPerGroup(), 1);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  const int h = row.Height();
  list.MoveWindow(0, 0, 480, 4 * h + h + 2);
  EXPECT_EQ(list.GetRowsPerGroup(), 4);
}

TEST_F(AutoTurnListTest, TheRingTakesRowsInTurnAndTellsTheParentWhatItShows) {
  list.MoveWindow(0, 0, 480, 10);  // one row a group: two slots
  ASSERT_EQ(list.GetRowsPerGroup(), 1);
  CVeskCommodity* a = session.Add(eMarketTSE, "2330");
  CVeskCommodity* b = session.Add(eMarketTSE, "2317");
  CVeskCommodity* c = session.Add(eMarketTSE, "1101");
  const int ida = static_cast<int>(a->GetCommodityID()), idb = static_cast<int>(b->GetCommodityID()),
            idc = static_cast<int>(c->GetCommodityID());
  list.AddShowItemData(Row(a), 0);
  list.AddShowItemData(Row(b), 0);
  list.AddShowItemData(Row(a), 0);  // over the first a: a stays shown
  EXPECT_TRUE(host.Take(WM_KORVIX_AUTOLIST_UNREGISTER_ID).empty());
  EXPECT_EQ(host.Take(WM_KORVIX_AUTOLIST_REGISTER_ID),
            (std::vector<SNotice>{{WM_KORVIX_AUTOLIST_REGISTER_ID, ida, 0},
                                  {WM_KORVIX_AUTOLIST_REGISTER_ID, idb, 0},
                                  {WM_KORVIX_AUTOLIST_REGISTER_ID, ida, 0}}));
  EXPECT_EQ(list.GetNewestSlot(), 0);
  EXPECT_EQ(list.GetSlot(0, 1).uCommodityID, b->GetCommodityID());

  list.AddShowItemData(Row(c), 1);
  list.AddShowItemData(Row(c), 1);
  EXPECT_EQ(list.GetWaitPushInDQSize(), 2);
  EXPECT_EQ(list.GetSlot(0, 1).uCommodityID, b->GetCommodityID()) << "queued rows wait";
  EXPECT_EQ(list.PushInDataByTime(), 0);
  EXPECT_EQ(host.Take(WM_KORVIX_AUTOLIST_UNREGISTER_ID),
            (std::vector<SNotice>{{WM_KORVIX_AUTOLIST_UNREGISTER_ID, idb, 0}}))
      << "b left its last slot";
  EXPECT_EQ(list.PushInDataByTime(), 1);
  EXPECT_EQ(list.PushInDataByTime(), 1) << "none waiting";
  EXPECT_EQ(host.Take(WM_KORVIX_AUTOLIST_UNREGISTER_ID),
            (std::vector<SNotice>{{WM_KORVIX_AUTOLIST_UNREGISTER_ID, ida, 0}}));
  host.Take(WM_KORVIX_AUTOLIST_REGISTER_ID);

  list.ClearAllData();
  EXPECT_EQ(host.Take(WM_KORVIX_AUTOLIST_UNREGISTER_ID),
            (std::vector<SNotice>{{WM_KORVIX_AUTOLIST_UNREGISTER_ID, idc, 0}}))
      << "once per commodity shown";
  EXPECT_EQ(list.GetSlot(0, 0).uCommodityID, 0xFFFFFFFFu);
  EXPECT_EQ(list.GetNewestSlot(), -1);
}

TEST_F(AutoTurnListTest, CellsTakeTheCommoditysFormatsAndStatusColours) {
  CVeskCommodity* future = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, 0x7710000A, "TXFA5", "台指01", "TXFA5", "WTX", 0, &future));
  Turn::SAutoListData row = Row(future);
  EXPECT_EQ(row.symbol.strText, "WTX") << "a future shows its easy code";
  EXPECT_TRUE(row.name.bFilled);
  EXPECT_EQ(row.uCommodityID, 0x7710000Au);

  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Turn::SAutoListData priced;
  list.GetStockPrice(stock, 60150, ePriceStatusUp, priced);
  EXPECT_EQ(priced.price.strText, "601.50");
  COLORREF textEntry = 0, backgroundEntry = 0;
  VeskTickList::PriceStatusColors(ePriceStatusUp, textEntry, backgroundEntry);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  EXPECT_EQ(priced.price.crText, palette->GetColor(textEntry));

  CVeskCommodity* emerging = session.Add(eMarketREG, "6999");
  emerging->SetProperty(eCPTradeUnit, static_cast<LONG>(1000));
  struct Case {
    int64_t volume;
    const char* text;
  } cases[] = {{500, "500股"}, {3000, "3"}, {12500, "12"}};
  for (const auto& c : cases) {
    Turn::SAutoListData v;
    list.GetStockVol(emerging, c.volume, Turn::eVolumeStatus0, FALSE, v);
    EXPECT_EQ(v.volume.strText, c.text) << c.volume;
  }
  Turn::SAutoListData plain, large;
  list.GetStockVol(stock, 7, static_cast<Turn::EVolumeStatus>(1), FALSE, plain);
  list.GetStockVol(stock, 7, static_cast<Turn::EVolumeStatus>(1), TRUE, large);
  VeskTickList::VolumeStatusColors(5, textEntry, backgroundEntry);
  EXPECT_EQ(large.volume.crText, palette->GetColor(textEntry)) << "status 1 raised to 5";
  EXPECT_EQ(plain.volume.strText, "7");
}

TEST_F(AutoTurnListTest, AClickOnAFilledNameOpensItsChart) {
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  list.MoveWindow(0, 0, 480, 2 * row.Height() + 4);  // the header and one row
  ASSERT_EQ(list.GetRowsPerGroup(), 1);
  CVeskCommodity* a = session.Add(eMarketTSE, "2330");
  list.AddShowItemData(Row(a), 0);
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  const int y = row.CenterPoint().y;
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 3, y));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.left + 3, y));
  EXPECT_EQ(host.Take(WM_KORVIX_GOTO_PVCHART),
            (std::vector<SNotice>{{WM_KORVIX_GOTO_PVCHART, static_cast<int>(a->GetCommodityID()), 0}}));
  // The second group's name cell is empty; the symbol cell is no name.
  const int secondName = list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2) + list.GetColumnWidth(3);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + secondName + 3, y));
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + list.GetColumnWidth(0) + 3, y));
  EXPECT_TRUE(host.Take(WM_KORVIX_GOTO_PVCHART).empty());
}

}  // namespace

namespace {

using PaintCountingTurnList = VeskTest::MessageCountingWnd<CKorvixAutoTurnListctrl, WM_PAINT>;

TEST_F(AutoTurnListTest, RedrawsAtOnceOnlyOncePerIntervalAndTheRestOnATimer) {
  VeskConfig::CGlobalSetting::Instance().SetF7TimeReDrawTime(250);
  PaintCountingTurnList counted;
  ASSERT_TRUE(counted.Create(CRect(0, 0, 300, 100), &host, 71));
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 300);  // the first paint counts as a redraw
  counted.received = 0;
  counted.RedrawUIByRule();
  Platform::PumpUntilIdle();
  EXPECT_EQ(counted.received, 1) << "the interval had passed";
  counted.RedrawUIByRule();
  counted.RedrawUIByRule();
  Platform::PumpUntilIdle();
  EXPECT_EQ(counted.received, 1) << "inside the interval: wait for the timer";
  Platform::AdvanceClockAndPump(clock, 300);
  EXPECT_EQ(counted.received, 2) << "one redraw for both requests";
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(counted.received, 2);
  counted.DestroyWindow();
}

}  // namespace
