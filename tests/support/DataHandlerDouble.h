// A stand-in for the quote-server data handler, for the libraries above the data library: it
// answers the market and international profiles, the non-trading times and the push time that
// a test sets, and loads nothing. CDataLibSession brings the data library up over it (as the
// host does) and down again, and adds the commodities a test needs. UI thread; one per test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "CVeskCommodityRepository.h"
#include "IVeskDataHandler.h"
#include "QuietDataHandler.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"

class CDataHandlerDouble : public CQuietDataHandler {
 public:
  inline static CDataHandlerDouble* s_current = nullptr;
  static IVeskDataHandler* Create() { return s_current = new CDataHandlerDouble(); }
  ~CDataHandlerDouble() override {
    if (s_current == this) s_current = nullptr;
  }

  // The rest answers as the quiet handler does.
  LONG GetPushTime() override { return pushTime; }
  BOOL QueryMarketProfile(int market, int item, LONG* value) override {
    return Answer(marketProfiles, {market, item}, value);
  }
  BOOL QueryMarketNonTradeTime(int market, int* start, int* end) override {
    return AnswerTimes(marketNonTrade, market, start, end);
  }
  BOOL QueryINTProfile(uint32_t id, int item, int* value) override { return Answer(intProfiles, {id, item}, value); }
  BOOL QueryINTNonTradeTime(uint32_t id, int* start, int* end) override {
    return AnswerTimes(intNonTrade, id, start, end);
  }
  int SendQueryINTDataInfoToPSC(int exchange) override {
    intInfoQueries.push_back(exchange);
    return 0;
  }
  uint32_t GetINTCommodityIdByExchID(int exchange, int item) override {
    auto it = intExchangeCommodities.find(exchange);
    if (it == intExchangeCommodities.end() || item < 0 || static_cast<size_t>(item) >= it->second.size())
      return 0xFFFFFFFFu;
    return it->second[static_cast<size_t>(item)];
  }

  void SendF9DataQuery(int marketType, int item, int range) override { f9Queries.emplace_back(marketType, item, range); }

  // Kind 0 the trading date (year << 16 | month << 8 | day), 1 open and 2 close (packed times).
  std::map<std::pair<int, int>, LONG> marketProfiles;
  std::map<int, std::pair<int, int>> marketNonTrade;
  std::map<std::pair<uint32_t, int>, int> intProfiles;
  std::map<uint32_t, std::pair<int, int>> intNonTrade;
  LONG pushTime = -1;
  // The international data: the exchanges asked for again, and each exchange's commodities.
  std::vector<int> intInfoQueries;
  std::map<int, std::vector<uint32_t>> intExchangeCommodities;
  // The chip-data queries sent: market type, kind, date (-1 for the latest).
  std::vector<std::tuple<int, int, int>> f9Queries;

 private:
  // What the test set for `key` (a profile item, or the start and end of a non-trading time);
  // FALSE where it set nothing.
  template <class Map, class Value>
  static BOOL Answer(const Map& set, const typename Map::key_type& key, Value* value) {
    auto it = set.find(key);
    if (it == set.end() || !value) return FALSE;
    *value = it->second;
    return TRUE;
  }
  template <class Map>
  static BOOL AnswerTimes(const Map& set, const typename Map::key_type& key, int* start, int* end) {
    auto it = set.find(key);
    if (it == set.end()) return FALSE;
    *start = it->second.first;
    *end = it->second.second;
    return TRUE;
  }
};

// The data library initialised and started over the handler double.
class CDataLibSession {
 public:
  void Start() {
    VeskDataLib::SetMDLibDataHandlerType(1);
    SetMDLibDataHandlerFactory(&CDataHandlerDouble::Create);
    VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
    ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1);
    ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
    ASSERT_NE(CDataHandlerDouble::s_current, nullptr);
  }
  void Stop() {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    SetMDLibDataHandlerFactory(nullptr);
    Platform::PumpUntilIdle();
  }
  CDataHandlerDouble& Handler() { return *CDataHandlerDouble::s_current; }
  CVeskCommodityRepository& Repo() { return *CVeskDataHolder::Instance()->GetRepository(); }
  // Identifiers in the loaders' form (market type | serial << 16).
  CVeskCommodity* Add(EMarketType type, const char* symbol, LONG dot = 2) {
    const uint32_t id = static_cast<uint32_t>(type) | (++m_serial << 16);
    CVeskCommodity* commodity = nullptr;
    EXPECT_TRUE(Repo().AddCommodity(type, id, symbol, symbol, symbol, "", dot, &commodity)) << symbol;
    return commodity;
  }
  static LONG PackedDate(int y, int m, int d) { return (y << 16) | (m << 8) | d; }
  static LONG PackedTime(int h, int m, int s) { return (h << 16) | (m << 8) | s; }

 private:
  uint32_t m_serial = 0;
};
