// The decoder of the chip records and its inverse: fields at their wire offsets, little-endian,
// symbols as sent, and the same bytes back.
#include <gtest/gtest.h>

#include <cstring>

#include "ChipRecords.h"
#include "ServiceRecords.h"

namespace {

TEST(ChipRecordsTest, FieldsSitAtTheirWireOffsets) {
  PSC::SF9MarketData block;
  ChipRecords::PutHeader(block, 6, 20261217, {20261216, 20261217});
  std::array<BYTE, 27> foreign{};
  std::memcpy(foreign.data(), "2330  ", 6);
  foreign[6] = 0x10;                     // issue volume 16
  foreign[10] = 0x2C, foreign[11] = 0x01;  // available ratio 300
  foreign[12] = 0xFF, foreign[13] = 0xFF;  // holding ratio -1
  foreign[18] = 0x38, foreign[19] = 0xFB, foreign[20] = 0xFF, foreign[21] = 0xFF;  // net -1224
  foreign[26] = ' ';
  block.items6.push_back(foreign);
  const auto rows = ChipRecords::ForeignRows(block);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].nIssueVolume, 16u);
  EXPECT_EQ(rows[0].nInvestAvailRatio, 300);
  EXPECT_EQ(rows[0].nShareholdingRatio, -1);
  EXPECT_EQ(rows[0].nForeignNetBuySell, -1224);
  EXPECT_EQ(rows[0].cStatus, ' ');
  EXPECT_EQ(ChipRecords::SymbolText(rows[0].szStockNo, 6), "2330  ");
  EXPECT_EQ(ChipRecords::TrimmedSymbol(rows[0].szStockNo, 6), "2330");
  EXPECT_EQ(ChipRecords::DataDate(block), 20261217);
  EXPECT_EQ(ChipRecords::DateList(block), (std::deque<unsigned>{20261216, 20261217}));

  std::array<BYTE, 67> margin{};
  std::memcpy(margin.data(), "1101\0\0", 6);
  margin[20] = 0x01, margin[21] = 0x02;  // financing balance 0x0201
  margin[44] = 'O';
  margin[59] = 0x88, margin[60] = 0x13;  // close 5000
  block.items1.push_back(margin);
  const auto marginRows = ChipRecords::MarginRows(block);
  EXPECT_EQ(marginRows[0].nFinanceLeft, 0x0201);
  EXPECT_EQ(marginRows[0].szMemo[0], 'O');
  EXPECT_EQ(marginRows[0].nClosePrice, 5000);
  EXPECT_EQ(ChipRecords::SymbolText(marginRows[0].szStockNo, 6), "1101") << "a zero byte ends the symbol";
}

TEST(ChipRecordsTest, PuttingTheDecodedRecordsBackGivesTheSameBytes) {
  PSC::SF9MarketData block, back;
  for (int i = 0; i < 3; ++i) {
    std::array<BYTE, 67> margin;
    std::array<BYTE, 26> mainForce;
    std::array<BYTE, 27> foreign;
    for (size_t b = 0; b < margin.size(); ++b) margin[b] = static_cast<BYTE>(b * 7 + i);
    for (size_t b = 0; b < mainForce.size(); ++b) mainForce[b] = static_cast<BYTE>(b * 11 + i);
    for (size_t b = 0; b < foreign.size(); ++b) foreign[b] = static_cast<BYTE>(b * 13 + i);
    block.items1.push_back(margin);
    block.items5.push_back(mainForce);
    block.items6.push_back(foreign);
    PSC::SF9Group& group = block.groups4.emplace_back();
    group.strName.Format("%d", 2330 + i);
    for (int b = 0; b < i; ++b) {
      std::array<BYTE, 20> broker;
      for (size_t k = 0; k < broker.size(); ++k) broker[k] = static_cast<BYTE>(k * 3 + b);
      group.items.push_back(broker);
    }
  }
  for (size_t b = 0; b < sizeof(block.block); ++b) reinterpret_cast<BYTE*>(&block.block)[b] = static_cast<BYTE>(b);
  ChipRecords::PutMarginRows(back, ChipRecords::MarginRows(block));
  ChipRecords::PutMarginTotal(back, ChipRecords::MarginTotal(block));
  ChipRecords::PutMainForceRows(back, ChipRecords::MainForceRows(block));
  ChipRecords::PutForeignRows(back, ChipRecords::ForeignRows(block));
  ChipRecords::PutBrokerLists(back, ChipRecords::BrokerLists(block));
  EXPECT_EQ(back.items1, block.items1);
  EXPECT_EQ(back.items5, block.items5);
  EXPECT_EQ(back.items6, block.items6);
  EXPECT_EQ(std::memcmp(&back.block, &block.block, sizeof(block.block)), 0);
  ASSERT_EQ(back.groups4.size(), 3u);
  for (size_t g = 0; g < 3; ++g) {
    EXPECT_EQ(back.groups4[g].strName, block.groups4[g].strName);
    EXPECT_EQ(back.groups4[g].items, block.groups4[g].items);
  }
  const OrderType::STA_HBOURU_TOTAL totals = ChipRecords::MarginTotal(block);
  EXPECT_EQ(totals.nFinanceBuyAmount, 0x03020100u);
}

// The width counts the host's Big5 bytes (two a character), not the UTF-8 bytes shown.
TEST(ChipRecordsTest, ANameIsCutOnACharacterBoundary) {
  EXPECT_EQ(ChipRecords::CutToWidth("台灣積體電路製造股份有限公司", 40), "台灣積體電路製造股份有限公司");
  EXPECT_EQ(ChipRecords::CutToWidth("台灣積體電路製造股份有限公司", 20), "台灣積體電路製造股份");
  EXPECT_EQ(ChipRecords::CutToWidth("台灣積體電路製造股份有限公司", 21), "台灣積體電路製造股份");
  EXPECT_EQ(ChipRecords::CutToWidth("ABC", 40), "ABC");
  EXPECT_EQ(ChipRecords::CutToWidth("AB台", 4), "AB台");
  EXPECT_EQ(ChipRecords::CutToWidth("AB台", 3), "AB");
}

}  // namespace
