// The records the service and news channels hand to registered windows for the length of one
// synchronous delivery: emerging-board brokers, F9 market reports, spot exchange ticks and
// quotes, stock news, investment reports, ranking lists and margin data. Built on the decoding
// thread on the decoder's stack; a window reads them while it handles the message and keeps
// copies of what it needs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace OrderType {

// A broker quoting at the best bid or ask.
struct SREGBrokerItem {
  int32_t nQuantity = 0;
  CString strBroker;
};

// A recommending broker with its contact.
struct SREGBrokerContact {
  CString strBroker;
  CString strContact;
  CString strPhone;
  int32_t nValue = -1;
};

// The emerging-board broker picture of one stock.
struct SERGBroker {
  CString strSymbol;
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  double dValue3 = 0.0;
  int32_t nValue4 = 0;
  int32_t nValue5 = 0;
  int32_t nValue6 = 0;
  int32_t nValue7 = 0;
  int32_t nValue8 = 0;
  uint16_t nBidCount = 0;
  std::deque<SREGBrokerItem> bids;
  uint16_t nAskCount = 0;
  std::deque<SREGBrokerItem> asks;
  uint16_t nContactCount = 0;
  std::deque<SREGBrokerContact> contacts;
};

// One stock news item.
struct SStockNews {
  uint16_t nCategory = 0;
  CString strDate;
  CString strSerial;
  CString strTime;
  CString strTitle;
};

// The margin data record of one stock, byte for byte as the server sends it.
#pragma pack(push, 1)
struct SMarData {
  char szSymbol[6];
  BYTE rest[591];
};
#pragma pack(pop)
static_assert(sizeof(SMarData) == 597);

}  // namespace OrderType

namespace PSC {

// The F9 report block: thirteen integers, then float, integer, float, integer, float.
struct SF9Block {
  int32_t nValues[13] = {};
  float fValue1 = 0.0f;
  int32_t nValue14 = 0;
  float fValue2 = 0.0f;
  int32_t nValue15 = 0;
  float fValue3 = 0.0f;
};
static_assert(sizeof(SF9Block) == 72);

struct SF9Group {
  CString strName;
  std::deque<std::array<BYTE, 20>> items;
};

// One F9 market report; only the list of its kind is filled.
struct SF9MarketData {
  int16_t nKind = 0;
  int32_t nHeader = 0;
  std::deque<int32_t> values;
  SF9Block block;
  std::deque<std::array<BYTE, 67>> items1;
  std::deque<std::array<BYTE, 36>> items2;
  std::deque<std::array<BYTE, 26>> items3;
  std::deque<SF9Group> groups4;
  std::deque<std::array<BYTE, 26>> items5;
  std::deque<std::array<BYTE, 27>> items6;
  std::deque<std::array<BYTE, 35>> items7;
};

#pragma pack(push, 1)
struct SExchangeTick {
  int32_t nValue1;
  int32_t nValue2;
  int32_t nValue3;
  int32_t nValue4;
  uint16_t nValue5;
  uint8_t nValue6;
};
struct SExchangeQuote {
  int32_t nLeading;
  uint8_t nHour;
  uint8_t nMinute;
  uint8_t nSecond;
  int32_t nValues[11];
};
#pragma pack(pop)
static_assert(sizeof(SExchangeTick) == 19);
static_assert(sizeof(SExchangeQuote) == 51);

struct SStockNewsContent {
  uint16_t nCategory = 0;
  CString strDate;
  CString strSerial;
  CString strContent;
};

struct SInvestReport {
  CString strTitle;
  std::deque<CString> lines;
  CString strDate;
};

struct SInvestReportEntry {
  uint16_t nCode1 = 0;
  uint16_t nCode2 = 0;
  uint16_t nCode3 = 0;
  CString strTitle;
};

struct SInvestReportIndex {
  uint16_t nCount = 0;
  std::deque<SInvestReportEntry> entries;
};

struct SRankingList {
  CString strKey;
  std::deque<CString> lines;
};

}  // namespace PSC
