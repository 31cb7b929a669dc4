// The emerging-board shares display and basic information display: what they accept, the rows
// they fill and the rows they empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "CKorvixFontHolder.h"
#include "CKorvixREGBasicInfoDisplay.h"
#include "CKorvixREGSharesDisplay.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "TextFitCapture.h"

namespace {

OrderType::SERGBroker REGSharesRecord(int bids, int asks, const char* prefix = "B") {
  OrderType::SERGBroker record;
  for (int i = 0; i < bids; ++i) {
    CString name;
    name.Format("%s%d", prefix, i);
    record.bids.push_back({12345 + i, name});
  }
  for (int i = 0; i < asks; ++i) {
    CString name;
    name.Format("A%d", i);
    record.asks.push_back({7 + i, name});
  }
  return record;
}

class REGSharesDisplay : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    first = session.Add(eMarketREG, "7001");
    second = session.Add(eMarketREG, "7002");
    listed = session.Add(eMarketTSE, "2330");
  }
  void TearDown() override {
    shares.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  // A height that gives the broker grid `rows` rows.
  // The rows are as high as the product font's cell with a pixel above and below it.
  int HeightFor(unsigned rows) {
    CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
    const long unit = fonts->GetUnitHeight();
    CClientDC dc(&host);
    CFont* old = dc.SelectObject(fonts->GetFont());
    TEXTMETRICA tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    const long pitch = std::max<long>(unit, tm.tmHeight + 2);
    return static_cast<int>(unit + 4 + pitch * rows);
  }
  void MakeShares(unsigned rows) {
    shares = std::make_unique<CKorvixREGSharesDisplay>();
    ASSERT_TRUE(shares->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, HeightFor(rows)), &host, 180));
    ASSERT_EQ(shares->GetRowCount(), rows);
  }
  CVeskCommodity* first = nullptr;
  CVeskCommodity* second = nullptr;
  CVeskCommodity* listed = nullptr;
  std::unique_ptr<CKorvixREGSharesDisplay> shares;
};

TEST_F(REGSharesDisplay, ShowsTheBrokersTheRowsHoldAndEmptiesRowsAShorterUpdateLeaves) {
  MakeShares(6);
  EXPECT_FALSE(shares->SetCommodityID(listed->GetCommodityID())) << "a listed stock is refused";
  ASSERT_TRUE(shares->SetCommodityID(first->GetCommodityID()));
  EXPECT_FALSE(shares->SetCommodityID(listed->GetCommodityID()));
  EXPECT_EQ(shares->GetShown(), first->GetCommodityID());

  shares->SetREGSharesData(first->GetCommodityID(), REGSharesRecord(8, 2));
  EXPECT_EQ(shares->GetCellText(5, 0), "B5") << "eight bid brokers in six rows: the first six";
  EXPECT_EQ(shares->GetCellText(0, 1), "12345") << "no thousands separators";
  EXPECT_EQ(shares->GetCellTextColor(0, 0), RGB(255, 77, 166));
  EXPECT_EQ(shares->GetCellText(1, 3), "A1");
  EXPECT_EQ(shares->GetCellTextColor(1, 3), RGB(165, 255, 74));
  EXPECT_EQ(shares->GetCellText(2, 3), "");

  shares->SetREGSharesData(first->GetCommodityID(), REGSharesRecord(3, 0));
  EXPECT_EQ(shares->GetCellText(2, 0), "B2");
  for (int row = 3; row < 6; ++row) {
    EXPECT_EQ(shares->GetCellText(row, 0), "") << row;
    EXPECT_EQ(shares->GetCellText(row, 1), "") << row;
  }
  EXPECT_EQ(shares->GetCellText(0, 3), "");

  // Another stock's record changes nothing.
  shares->SetREGSharesData(second->GetCommodityID(), REGSharesRecord(6, 6, "X"));
  EXPECT_EQ(shares->GetCellText(0, 0), "B0");
  shares->RedrawWindow();
  EXPECT_NE(Platform::GetRecording(shares->GetSafeHwnd()).FindText("最佳買價之數量(張)"), nullptr);
}

TEST_F(REGSharesDisplay, ANewStockDropsTheOldBrokersAlsoWhenTheRowsChangeBeforeItsFirstRecord) {
  MakeShares(4);
  ASSERT_TRUE(shares->SetCommodityID(first->GetCommodityID()));
  shares->SetREGSharesData(first->GetCommodityID(), REGSharesRecord(8, 1));
  shares->MoveWindow(0, 0, 400, HeightFor(7));
  EXPECT_EQ(shares->GetRowCount(), 7u);
  EXPECT_EQ(shares->GetCellText(6, 0), "B6") << "growing re-applies the record";

  ASSERT_TRUE(shares->SetCommodityID(second->GetCommodityID()));
  shares->MoveWindow(0, 0, 400, HeightFor(5));
  EXPECT_EQ(shares->GetRowCount(), 5u);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(shares->GetCellText(row, 0), "") << row;

  // Less than one row of height keeps the row count.
  shares->MoveWindow(0, 0, 400, HeightFor(0) - 2);
  EXPECT_EQ(shares->GetRowCount(), 5u);
}

TEST_F(REGSharesDisplay, EveryBrokerRowHoldsTheFontItIsDrawnIn) {
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    for (const int height : {120, 200, 333}) {
      // the host as large as the display, so that what its edge would cut is not the host's
      host.SetWindowPos(nullptr, 0, 0, 600, std::max(200, height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      shares = std::make_unique<CKorvixREGSharesDisplay>();
      ASSERT_TRUE(shares->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, height), &host, 180));
      ASSERT_TRUE(shares->SetCommodityID(first->GetCommodityID()));
      OrderType::SERGBroker record;
      for (int i = 0; i < 20; ++i) {
        record.bids.push_back({100 + i, "北辰"});
        record.asks.push_back({200 + i, "南嶺"});
      }
      shares->SetREGSharesData(first->GetCommodityID(), record);
      ASSERT_GT(shares->GetRowCount(), 1u) << height;
      EXPECT_EQ(shares->GetCellText(static_cast<int>(shares->GetRowCount()) - 1, 0), "北辰") << height;
      Platform::ResetRecording(shares->GetSafeHwnd());
      shares->RedrawWindow();
      EXPECT_NE(Platform::GetRecording(shares->GetSafeHwnd()).FindText("北辰"), nullptr) << height;
    }
  });
  EXPECT_EQ(lines, "") << "a broker row lower than its font's cell";
}

TEST_F(REGSharesDisplay, BasicInformationFillsItsThreeValuesForItsStockOnly) {
  auto basic = std::make_unique<CKorvixREGBasicInfoDisplay>();
  ASSERT_TRUE(basic->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 180), &host, 181));
  EXPECT_EQ(basic->GetCellText(1, 0), "") << "no labels before a stock";
  EXPECT_FALSE(basic->SetCommodityID(listed->GetCommodityID()));
  ASSERT_TRUE(basic->SetCommodityID(first->GetCommodityID()));
  EXPECT_EQ(basic->GetCellText(0, 0), "股息    ：");
  EXPECT_EQ(basic->GetCellText(2, 3), "除息日");
  OrderType::SERGBroker record;
  record.nValue5 = 1200;
  record.nValue6 = 35;
  record.nValue8 = 7;
  basic->SetREGBasicData(second->GetCommodityID(), record);
  EXPECT_EQ(basic->GetCellText(1, 1), "") << "another stock's record changes nothing";
  basic->SetREGBasicData(first->GetCommodityID(), record);
  EXPECT_EQ(basic->GetCellText(2, 1), "35");
  EXPECT_EQ(basic->GetCellText(4, 1), "7");
  EXPECT_FALSE(basic->GetCellText(1, 1).IsEmpty());
  EXPECT_FALSE(basic->SetCommodityID(listed->GetCommodityID()));
  EXPECT_EQ(basic->GetCellText(2, 1), "35") << "a refused stock leaves the values";
  ASSERT_TRUE(basic->SetCommodityID(first->GetCommodityID()));
  EXPECT_EQ(basic->GetCellText(2, 1), "") << "setting the shown stock again clears them";

  // The heading strip in white on cyan blue; the odd rows in light blue.
  Platform::ResetRecording(basic->GetSafeHwnd());
  basic->RedrawWindow();
  const auto drawn = Platform::GetRecording(basic->GetSafeHwnd());
  for (const char* text : {"除權除息資訊：原股本", "股"}) {
    const auto* heading = drawn.FindText(text);
    ASSERT_NE(heading, nullptr) << text;
    EXPECT_EQ(heading->color, Palette(298)) << text;
    EXPECT_LT(heading->position.y, 180 / 6) << text;
  }
  const auto* odd = drawn.FindText("員工分紅：");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->color, Palette(324));
  EXPECT_GE(odd->position.y, 180 / 6);
  bool cyanBlue = false;
  for (const auto& rect : drawn.rects) cyanBlue |= rect.color == Palette(326) && rect.rect.top < 180 / 6;
  EXPECT_TRUE(cyanBlue);
}

}  // namespace
