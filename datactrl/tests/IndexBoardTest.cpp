// The index board under the entrust charts: market switch, totals and averages, index rows, breadth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "CKorvix821Report.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/WindowSurface.h"

namespace {

class IndexBoard : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    tse = AddIndex(eMarketTSEI, 1, "^TSE");
    otc = AddIndex(eMarketOTCI, 2, "^OTC");
    noFinance = session.Add(eMarketTSEI, "^TSENOB");
    noElectronics = session.Add(eMarketTSEI, "^TSENOE");
    host.MoveWindow(0, 0, 600, 300);
    board = std::make_unique<CKorvix821Report>();
    ASSERT_TRUE(board->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &host, 0x100));
  }
  void TearDown() override {
    board.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  CVeskCommodity* AddIndex(EMarketType type, uint32_t id, const char* symbol) {
    CVeskCommodity* commodity = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(type, id, symbol, symbol, symbol, "", 2, &commodity));
    return commodity;
  }
  // An index's price status, price, change and traded value, and the decoders' notice.
  void IndexQuote(CVeskCommodity* c, int32_t status, int32_t price, int32_t change, int64_t value) {
    auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    quote.PriceStatus = status;
    quote.TradePrice = price;
    quote.DiffPrice = change;
    quote.TradeValue = value;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData);
  }
  CString Cell(const CVeskDisplay& block, int row, int column) {
    CString text;
    block.GetString(row, column, text);
    return text;
  }
  CVeskCommodity *tse = nullptr, *otc = nullptr, *noFinance = nullptr, *noElectronics = nullptr;
  std::unique_ptr<CKorvix821Report> board;
};

TEST_F(IndexBoard, OtcShowsOnlyItsIndexUnderTheMainCaptionAndBlanksTheSubIndexRows) {
  ASSERT_EQ(board->SetMarketGroup(eMarketTSE), 1);
  EXPECT_EQ(board->GetIndexIDs(), (std::vector<UINT>{1u, noFinance->GetCommodityID(), noElectronics->GetCommodityID()}));
  IndexQuote(noFinance, 3, 1234500, 100, 5000);
  EXPECT_FALSE(Cell(board->GetIndexBlock(), 1, 1).IsEmpty());

  ASSERT_EQ(board->SetMarketGroup(eMarketOTC), 1);
  EXPECT_EQ(board->GetIndexIDs(), std::vector<UINT>{2u});
  EXPECT_EQ(Registrations(tse, VeskDataGroup::eMarketEntrustData), 0u);
  EXPECT_EQ(Registrations(noFinance, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(otc, VeskDataGroup::eMarketEntrustData), 1u);
  EXPECT_EQ(Registrations(otc, VeskDataGroup::eMarketPriceStatusCount), 1u);
  EXPECT_EQ(Registrations(otc, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  for (int row = 1; row <= 2; ++row)
    for (int column : {1, 2, 4}) EXPECT_TRUE(Cell(board->GetIndexBlock(), row, column).IsEmpty()) << row << column;

  IndexQuote(otc, 2, 20012, 150, 123);
  EXPECT_EQ(Cell(board->GetIndexBlock(), 0, 0), "加權指數");
  EXPECT_TRUE(Cell(board->GetIndexBlock(), 0, 1).Find("200.12") >= 0) << Cell(board->GetIndexBlock(), 0, 1).GetString();
  EXPECT_EQ(board->GetIndexBlock().GetFieldTextColor(0, 2), Palette(318)) << "an up change in red";
  Arrive(noFinance, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_TRUE(Cell(board->GetIndexBlock(), 1, 1).IsEmpty()) << "a sub-index not listed any more";
}

TEST_F(IndexBoard, AnIndexMarketIsRefusedAndTheBoardStopsPainting) {
  ASSERT_EQ(board->SetMarketGroup(eMarketTSE), 1);
  Platform::ResetRecording(board->GetSafeHwnd());
  board->RedrawWindow();
  EXPECT_NE(Platform::GetRecording(board->GetSafeHwnd()).FindText("加權指數"), nullptr);

  EXPECT_EQ(board->SetMarketGroup(eMarketTSEI), 0);
  EXPECT_FALSE(board->IsDrawing());
  EXPECT_EQ(Registrations(tse, VeskDataGroup::eMarketEntrustData), 0u);
  EXPECT_EQ(Registrations(tse, VeskDataGroup::eCommonPriceVolumeData), 0u);
  Platform::ResetRecording(board->GetSafeHwnd());
  board->RedrawWindow();
  EXPECT_TRUE(Platform::GetRecording(board->GetSafeHwnd()).Empty());
  EXPECT_EQ(board->SetCommodityID(1u), 0) << "an index commodity selects an index market";
  EXPECT_EQ(board->SetCommodityID(0x7FFF0005u), 0) << "an unknown commodity";
}

TEST_F(IndexBoard, AveragesNeedBothVolumeAndOrders) {
  ASSERT_EQ(board->SetMarketGroup(eMarketTSE), 1);
  auto& entrust = Data<VeskDataGroup::CMarketEntrustData>(tse);
  entrust.BidOrders = 3;
  entrust.BidVolume = 1000;
  entrust.DealOrders = 4;
  entrust.DealVolumes = 10;
  Arrive(tse, VeskDataGroup::eMarketEntrustData);
  EXPECT_EQ(Cell(board->GetEntrustBlock(), 2, 2), "333.33");
  EXPECT_EQ(Cell(board->GetEntrustBlock(), 2, 6), "2.50");
  EXPECT_TRUE(Cell(board->GetEntrustBlock(), 2, 4).IsEmpty()) << "no ask orders";
  EXPECT_FALSE(Cell(board->GetEntrustBlock(), 0, 2).IsEmpty());

  entrust.BidOrders = 0;
  entrust.BidVolume = 1200;
  Arrive(tse, VeskDataGroup::eMarketEntrustData, (1u << 2) | (1u << 4));
  EXPECT_EQ(Cell(board->GetEntrustBlock(), 2, 2), "333.33") << "zero orders keep the previous average";

  // Only the columns in the mask are read.
  entrust.AskOrders = 2;
  entrust.AskVolume = 5;
  entrust.BidOrders = 5;
  Arrive(tse, VeskDataGroup::eMarketEntrustData, (1u << 3) | (1u << 5));
  EXPECT_EQ(Cell(board->GetEntrustBlock(), 2, 4), "2.50");
  EXPECT_EQ(Cell(board->GetEntrustBlock(), 2, 2), "333.33");
}

TEST_F(IndexBoard, NoChangeValueLeavesTheChangeCellAndBreadthRewritesAllCounts) {
  ASSERT_EQ(board->SetMarketGroup(eMarketTSE), 1);
  IndexQuote(tse, 4, 1700000, -5000, 300);
  const CString price = Cell(board->GetIndexBlock(), 0, 1), change = Cell(board->GetIndexBlock(), 0, 2),
                value = Cell(board->GetIndexBlock(), 0, 4);
  EXPECT_FALSE(change.IsEmpty());
  EXPECT_EQ(board->GetIndexBlock().GetFieldTextColor(0, 2), Palette(306)) << "a down change in yellow";
  IndexQuote(tse, 4, 1710000, VeskDataGroup::kNoPrice, 900);
  EXPECT_NE(Cell(board->GetIndexBlock(), 0, 1), price);
  EXPECT_EQ(Cell(board->GetIndexBlock(), 0, 2), change);
  EXPECT_NE(Cell(board->GetIndexBlock(), 0, 4), value);

  auto& breadth = Data<VeskDataGroup::CMarketPriceStatusCount>(tse);
  breadth.CeilingCount = 1;
  breadth.RisesCount = 2;
  breadth.UnChgCount = 3;
  breadth.FloorCount = 4;
  breadth.FallsCount = 5;
  breadth.NonDealCount = 6;
  Arrive(tse, VeskDataGroup::eMarketPriceStatusCount, 1u);
  const struct {
    int row, column;
    const char* text;
  } expected[6] = {{0, 2, "1 "}, {0, 4, "2 "}, {0, 6, "3 "}, {1, 2, "4 "}, {1, 4, "5 "}, {1, 6, "6 "}};
  for (const auto& e : expected) EXPECT_EQ(Cell(board->GetBreadthBlock(), e.row, e.column), e.text);
  Platform::ResetRecording(board->GetSafeHwnd());
  board->RedrawWindow();
  EXPECT_NE(Platform::GetRecording(board->GetSafeHwnd()).FindText("未成交"), nullptr);
}

// On a wide panel the board's font is the big level's; the next paint shows it.
TEST_F(IndexBoard, TheBigFontSizeTakesALargerFontOnAWideBoard) {
  host.MoveWindow(0, 0, 1600, 600);
  board->MoveWindow(0, 0, 1600, 600);
  ASSERT_EQ(board->SetMarketGroup(eMarketTSE), 1);
  auto captionHeight = [this] {
    Platform::ResetRecording(board->GetSafeHwnd());
    board->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::RecordedText* caption = Platform::GetRecording(board->GetSafeHwnd()).FindText("加權指數");
    return caption ? std::abs(caption->height) : 0L;
  };
  board->ChangeBigFontSize(0);
  const LONG normal = captionHeight();
  board->ChangeBigFontSize(1);
  const LONG big = captionHeight();
  EXPECT_GT(normal, 0);
  EXPECT_GT(big, normal);
  board->ChangeBigFontSize(0);
  EXPECT_EQ(captionHeight(), normal);
}

}  // namespace
