// The large-trade board: every listed and over-the-counter stock watched, trades of 100 lots and
// more written round the fifteen rows.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvixStockAutoDisplay.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CommodityHelper.h"
#include "QuoteDisplayTestSupport.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

class BoardProbe : public CKorvixStockAutoDisplay {
 public:
  int paints = 0;

 protected:
  void PaintDisplay(CDC& dc, const CRect& client) override {
    ++paints;
    CKorvixStockAutoDisplay::PaintDisplay(dc, client);
  }
};

class LargeTradeBoard : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    // The loaders put every stock into its market's group.
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    groups->AddMarketGroup(eMarketTSE, "TSE", "TSE");
    groups->AddMarketGroup(eMarketOTC, "OTC", "OTC");
    for (int i = 0; i < 20; ++i) {
      CString symbol;
      symbol.Format("%d", 1101 + i);
      const EMarketType market = i % 2 ? eMarketOTC : eMarketTSE;
      stocks.push_back(session.Add(market, symbol));
      groups->GetMarketGroup(market)->Add(stocks.back()->GetCommodityID());
    }
    index = session.Add(eMarketTSEI, "^TSEWEI");
    board = std::make_unique<BoardProbe>();
    ASSERT_TRUE(board->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 320), &host, 90));
  }
  void TearDown() override {
    board.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  // A trade as the decoders write it: price, tick volume, and the columns they mark.
  void Trade(CVeskCommodity* stock, LONG price, int64_t volume, bool post = false,
             uint32_t mask = (1u << 2) | (1u << 5)) {
    auto& r = Data<CCommonPriceVolumeData>(stock);
    r.TradePrice = price;
    r.TickVolume = volume;
    if (!post) {
      Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, mask);
      return;
    }
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, stock->GetCommodityID(),
                  MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, mask));
  }
  std::string Name(int row) { return board->GetCellText(row, 1).GetString(); }
  std::string Mark(int row) { return board->GetCellText(row, 0).GetString(); }

  std::vector<CVeskCommodity*> stocks;
  CVeskCommodity* index = nullptr;
  std::unique_ptr<BoardProbe> board;
};

TEST_F(LargeTradeBoard, WatchesEveryListedAndOverTheCounterStock) {
  EXPECT_EQ(board->GetWatchedCount(), 20u);
  EXPECT_EQ(board->GetCommodityID(), CKorvixControlWnd::kNoCommodity) << "the base identifier stays unset";
  for (CVeskCommodity* stock : {stocks.front(), stocks.back()})
    EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(LargeTradeBoard, OnlyTradesOfAHundredLotsAndMoreAreWrittenRoundTheRows) {
  Trade(stocks[0], 1000, 99);
  EXPECT_EQ(Name(0), "");
  Trade(stocks[0], 1000, 100);
  EXPECT_EQ(Name(0), "1101");
  EXPECT_EQ(board->GetCellText(0, 3), "100");
  // A change of the high price alone adds nothing, though the last tick was large.
  Trade(stocks[0], 1000, 100, false, 1u << 6);
  EXPECT_EQ(Name(1), "");

  for (int i = 1; i < 15; ++i) Trade(stocks[static_cast<size_t>(i)], 1000 + i, 100 + i);
  EXPECT_EQ(Name(14), "1115");
  EXPECT_EQ(Mark(14), "*");
  Trade(stocks[15], 2000, 500);
  EXPECT_EQ(Name(0), "1116") << "the 16th replaces the first in row 0";
  EXPECT_EQ(Mark(0), "*");
  EXPECT_EQ(Mark(14), "");
  EXPECT_EQ(Name(1), "1102");
  Trade(stocks[16], 2000, 600);
  EXPECT_EQ(Name(1), "1117") << "the 17th in row 1";
  EXPECT_EQ(Mark(1), "*");
  EXPECT_EQ(Mark(0), "");
  EXPECT_EQ(Name(2), "1103");

  // Stopping empties the board; watching again starts from row 0.
  EXPECT_TRUE(board->SetCommodityID(CKorvixControlWnd::kNoCommodity));
  EXPECT_EQ(Name(0), "");
  EXPECT_EQ(Registrations(stocks[0], VeskDataGroup::eCommonPriceVolumeData), 0u);
  Trade(stocks[3], 1000, 300);
  EXPECT_EQ(Name(0), "") << "not watching";
  EXPECT_FALSE(board->SetCommodityID(0x7FFF0005u));
  EXPECT_TRUE(board->SetCommodityID(index->GetCommodityID()));
  Trade(stocks[3], 1000, 300);
  EXPECT_EQ(Name(0), "1104");
  EXPECT_EQ(Mark(0), "*");
}

TEST_F(LargeTradeBoard, EachPriceInItsOwnStocksUnitsAndColours) {
  CVeskCommodity* threeDecimals = session.Add(eMarketTSE, "9901", 3);
  CVeskDataHolder::Instance()->GetGroupRepository()->GetMarketGroup(eMarketTSE)->Add(threeDecimals->GetCommodityID());
  threeDecimals->SetProperty(eCPRefPrice, LONG(12000));
  threeDecimals->SetProperty(eCPCeilingPrice, LONG(13200));
  threeDecimals->SetProperty(eCPFloorPrice, LONG(10800));
  stocks[0]->SetProperty(eCPRefPrice, LONG(1000));
  stocks[0]->SetProperty(eCPCeilingPrice, LONG(1100));
  stocks[0]->SetProperty(eCPFloorPrice, LONG(900));
  ASSERT_TRUE(board->SetCommodityID(threeDecimals->GetCommodityID()));
  Trade(threeDecimals, 12345, 200);
  Trade(stocks[0], 900, 150);
  EXPECT_EQ(board->GetCellText(0, 2), "12.345");
  EXPECT_NE(board->GetCellText(1, 2).Find("9.00"), -1);
  Platform::PumpUntilIdle();
  const auto drawn = Platform::GetRecording(board->GetSafeHwnd());
  ASSERT_NE(drawn.FindText("12.345"), nullptr);
  EXPECT_EQ(drawn.FindText("12.345")->color, Palette(4)) << "up against its own reference";
  const auto floor = drawn.TextsContaining("9.00");
  ASSERT_EQ(floor.size(), 1u);
  EXPECT_EQ(floor[0]->color, Palette(10)) << "at its own floor";
}

TEST_F(LargeTradeBoard, ABurstOfTradesPaintsOnce) {
  Platform::PumpUntilIdle();
  const int before = board->paints;
  for (int i = 0; i < 5; ++i) Trade(stocks[static_cast<size_t>(i)], 1000, 100 + i, true);
  Platform::PumpUntilIdle();
  EXPECT_EQ(board->paints, before + 1);
  EXPECT_EQ(Name(4), "1105");
}

}  // namespace
