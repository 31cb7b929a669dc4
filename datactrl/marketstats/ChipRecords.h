// The row records of the chip reports and the one decoder that turns the byte arrays of an F9
// arrival (as the data library keeps them) into them, with its inverse for building arrivals.
// Every record is packed and little-endian on the wire; symbols are 6 bytes, space-padded and not
// terminated. Plain functions, any thread; the decoded rows belong to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/CString.h"

namespace PSC {
struct SF9MarketData;
}

namespace OrderType {

#pragma pack(push, 1)
// One stock's foreign-investment figures (kind 6) with a symbol of `SymbolBytes`: 6 on the wire,
// 7 in a report's row, which keeps a terminating NUL.
template <std::size_t SymbolBytes>
struct SForeignFigures {
  char szStockNo[SymbolBytes];
  uint32_t nIssueVolume;
  int16_t nInvestAvailRatio;
  int16_t nShareholdingRatio;
  uint32_t nInvestAvailVolume;
  int32_t nForeignNetBuySell;
  uint32_t nForeignHoldingVolume;
  char cStatus;
};
// The wire record, 27 bytes.
using STA_TWT47D = SForeignFigures<6>;
static_assert(sizeof(STA_TWT47D) == 27);

// The margin figures of one stock for one trading day (kind 1), the symbol as above.
template <std::size_t SymbolBytes>
struct SMarginFigures {
  char szStockNo[SymbolBytes];
  char cCode;
  char cReserved;
  int32_t nFinanceBuy;
  int32_t nFinanceSell;
  int32_t nFinancePayback;
  int32_t nFinanceLeft;
  int32_t nFinanceLimit;
  int32_t nBearishSell;
  int32_t nBearishBuy;
  int32_t nBearishPayback;
  int32_t nBearishLeft;
  char szMemo[2];
  char reserved2[9];
  int32_t nFinanceBearishDiff;
  int32_t nClosePrice;
  char reserved3[4];
};
// The wire record, 67 bytes.
using STA_HBOURU = SMarginFigures<6>;
static_assert(sizeof(STA_HBOURU) == 67);

// The market's margin totals of one day, 72 bytes.
struct STA_HBOURU_TOTAL {
  uint32_t nFinanceBuyAmount;
  uint32_t nFinanceSellAmount;
  uint32_t nFinancePaybackAmount;
  uint32_t nFinanceLeftAmount;
  int32_t nFinanceBuyVolume;
  int32_t nFinanceSellVolume;
  int32_t nFinancePaybackVolume;
  uint32_t nFinanceLeftVolume;
  int32_t nBearishSellVolume;
  int32_t nBearishBuyVolume;
  int32_t nBearishPaybackVolume;
  int32_t nBearishLeftVolume;
  int32_t nFinanceAmountChange;
  float fFinanceAmountChangeRate;
  int32_t nFinanceVolumeChange;
  float fFinanceVolumeChangeRate;
  int32_t nBearishVolumeChange;
  float fBearishVolumeChangeRate;
};
static_assert(sizeof(STA_HBOURU_TOTAL) == 72);
#pragma pack(pop)

}  // namespace OrderType

#pragma pack(push, 1)
// One stock's buying and selling on one day (kind 5), 26 bytes.
struct SStockBuySellRow {
  char szStockNo[6];
  int32_t nTotalVolume;
  int32_t nBuyVolume;
  int32_t nSellVolume;
  int32_t nBuyAmount;
  int32_t nSellAmount;
};
static_assert(sizeof(SStockBuySellRow) == 26);

// One broker's trading in one stock on one day (kind 4), 20 bytes.
struct SBrokerBuySellRow {
  char szBrokerId[4];
  uint32_t nBuyVolume;
  uint32_t nSellVolume;
  int32_t nBuyAmount;
  int32_t nSellAmount;
};
static_assert(sizeof(SBrokerBuySellRow) == 20);
#pragma pack(pop)

// The brokers of one stock (kind 4): the stock's symbol, trimmed, and its brokers in order.
struct SStockBrokerList {
  CString strStockNo;
  std::vector<SBrokerBuySellRow> brokers;
};

namespace ChipRecords {

// The trading date of the arrival's rows and the server's date list.
int DataDate(const PSC::SF9MarketData& block);
std::deque<unsigned> DateList(const PSC::SF9MarketData& block);

std::deque<OrderType::STA_TWT47D> ForeignRows(const PSC::SF9MarketData& block);
std::deque<SStockBuySellRow> MainForceRows(const PSC::SF9MarketData& block);
std::deque<SStockBrokerList> BrokerLists(const PSC::SF9MarketData& block);
std::deque<OrderType::STA_HBOURU> MarginRows(const PSC::SF9MarketData& block);
OrderType::STA_HBOURU_TOTAL MarginTotal(const PSC::SF9MarketData& block);

// The inverse: an arrival of one kind as the data library holds it.
void PutHeader(PSC::SF9MarketData& block, int kind, int date, const std::deque<unsigned>& dates);
void PutForeignRows(PSC::SF9MarketData& block, const std::deque<OrderType::STA_TWT47D>& rows);
void PutMainForceRows(PSC::SF9MarketData& block, const std::deque<SStockBuySellRow>& rows);
void PutBrokerLists(PSC::SF9MarketData& block, const std::deque<SStockBrokerList>& lists);
void PutMarginRows(PSC::SF9MarketData& block, const std::deque<OrderType::STA_HBOURU>& rows);
void PutMarginTotal(PSC::SF9MarketData& block, const OrderType::STA_HBOURU_TOTAL& total);

// A symbol field of a record: 6 bytes, space-padded.
void PutSymbol(char (&field)[6], const char* symbol);
// The symbol of a 6-byte field as text (stops at a zero byte), and the same trimmed.
CString SymbolText(const char* field, int width);
CString TrimmedSymbol(const char* field, int width);

// The longest leading part of a text of at most `bytes` bytes that ends on a character boundary.
CString CutToWidth(const CString& text, int bytes);

}  // namespace ChipRecords
