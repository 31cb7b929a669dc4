// The service and news channel decoders against payloads the quote-server peer builds from the
// wire layouts, decoded on a thread of their own while the UI thread pumps: each message reaches
// the window registered for it with the record that window reads during the call; the same
// payloads cut short, with counts past their end or with a bad block, deliver nothing; message
// items land once in the message repository.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "CVeskMsgRepository.h"
#include "DateTimeTextFormat.h"
#include "LocalPythonServer.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCMessageItems.h"
#include "PSC/PSCNotifyWnd.h"
#include "PSC/PSCServiceChannels.h"
#include "ServiceRecords.h"
#include "PSCFrameTestSupport.h"
#include "PSCPeerCaseSupport.h"
#include "PSCSinkFixture.h"
#include "PSCTestSession.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"
#include "VeskStreamRegistry.h"
#include "platform/TestUi.h"

namespace {

using PSCTest::Bytes;

PSCTest::PeerCaseMap& ServiceCases() {
  static PSCTest::PeerCaseMap cases;
  return cases;
}

constexpr LONG Hms(int h, int m, int s) { return h << 16 | m << 8 | s; }

// The owner the sink and the item queue need; events are not looked at here.
class CServiceSinkOwner : public PSC::IPSCSinkOwner, public PSC::IPSCMessageItemOwner {
 public:
  void RaiseEvent(int, LONG) override {}
  BOOL IsEventEnabled(int) override { return TRUE; }
  int PSCReconnect(int) override { return 0; }
  void SendKeepAliveRequest() override {}
  BOOL IsLibraryStarted() override { return TRUE; }
};

// The session with what these channels ask for besides deliveries, recorded.
class CServiceSession : public CTestPSCSession {
 public:
  struct SItem {
    int kind, type;
    LONG time, serialNo;
    std::string text;
    int notify = -1;
    std::vector<BYTE> groups;
  };
  int EnqueueMessageItem(int kind, int type, LONG time, LONG serialNo, const char* text, int length) override {
    queued.push_back({kind, type, time, serialNo, length < 0 ? std::string(text) : std::string(text, length)});
    return CTestPSCSession::EnqueueMessageItem(kind, type, time, serialNo, text, length);
  }
  int EnqueueNewsItem(int kind, LONG serialNo, int notify, LONG time, const char* text, int length,
                      const std::vector<BYTE>& groups) override {
    queued.push_back({kind, 2, time, serialNo, std::string(text, length), notify, groups});
    return CTestPSCSession::EnqueueNewsItem(kind, serialNo, notify, time, text, length, groups);
  }
  BOOL PostMessageListReset(int kind, int type, LONG value) override {
    resets.push_back({kind, type, value});
    return TRUE;
  }
  LONG GetStoredNewsDate(int kind) override { return storedDates[kind]; }
  BOOL PostNewsDate(int category, LONG date) override {
    newsDates.emplace_back(category, date);
    return TRUE;
  }
  CString GetRegionPriceQueryString() override { return query; }
  BOOL IsWarrantFilterEnabled() override { return warrantFilter; }
  BOOL PostNoticeText(const CString& text) override {
    notices.emplace_back(static_cast<const char*>(text));
    return TRUE;
  }

  struct SReset {
    int kind, type;
    LONG value;
  };
  std::vector<SItem> queued;
  std::vector<SReset> resets;
  std::map<int, LONG> storedDates;
  std::vector<std::pair<int, LONG>> newsDates;
  std::vector<std::string> notices;
  CString query = "10~20*0";
  BOOL warrantFilter = FALSE;
};

class PSCServiceChannels : public PSCSinkFixture<CServiceSinkOwner, CServiceSession> {
 protected:
  static void SetUpTestSuite() {
    if (!ServiceCases().empty()) return;
    ASSERT_NO_FATAL_FAILURE(PSCTest::FetchPeerCases(
        "service-peer",
        {"c41m23",   "c41m23-empty", "c41m23-full", "c41m23-count", "c41m24",      "c41m25",      "c41m25-count",
         "c51m1",    "c51m2",        "c51m3",       "c51m3-count",  "c51m4",       "c51m5",       "c51m6",       "c51m7",
         "c51m8",    "c51m8-empty",  "c51m8-count", "c60m1",        "c60m1-96",    "c60m1-empty", "c60m1-bad",
         "c60m1-r0", "c60m1-over",   "c60m2",       "c56m1",        "c26m1",       "c26m10",      "c26m3",
         "c26m3-over", "c26m6",      "c26m6-size2", "c26m7",        "c26m16",      "c26m1-25h",   "c26m3-empty",        "c43m1",       "c43m2",       "c43m2-count",
         "c43m2-mixed", "c43m7",     "c43m12",      "c43m3",        "c43m3-over",  "c43m5",       "c43m13",
         "c43m6",    "c43m8",        "c43m9",       "c54m1",        "c54m1-over",  "c54m2",       "c54m2-count",
         "c28m1",    "c27m41",       "c54m1-nodate", "c54m2-empty"},
        ServiceCases()));
  }

  void SetUp() override {
    VeskTest::UseTaipeiTime();
    PSCSinkFixture::SetUp();
    ASSERT_FALSE(ServiceCases().empty());
    stock = Add(eMarketTSE, "T101");
    future = Add(eMarketFUT, "FXA1");
    session.serverKeys[32u << 16 | 101] = stock->GetCommodityID();
    session.serverKeys[32u << 16 | 999] = kNoCommodityID;
    OpenSink();
  }

  // One payload through the dispatch on a decoding thread of its own, the UI thread pumping.
  void Decode(int channel, int type, const Bytes& payload, size_t keep) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      PSC::UpdateData_(session, static_cast<BYTE>(channel), static_cast<BYTE>(type), static_cast<DWORD>(keep),
                       keep ? payload.data() : nullptr);
      done.store(true);
    });
    Platform::PumpUntil([&] { return done.load(); });
    worker.join();
  }
  void Play(const std::string& name, size_t keep = SIZE_MAX) {
    const PSCTest::SPeerCase& c = ServiceCases().at(name);
    Decode(c.channel, c.type, c.payload, std::min(keep, c.payload.size()));
  }
  const Bytes& Payload(const std::string& name) { return ServiceCases().at(name).payload; }
  // Plays `name` on an empty queue: the one item it queued, null (and a failure) otherwise.
  const CServiceSession::SItem* QueuedOnly(const std::string& name) {
    session.queued.clear();
    Play(name);
    EXPECT_EQ(session.queued.size(), 1u) << name;
    return session.queued.size() == 1 ? &session.queued[0] : nullptr;
  }
  // The news-detail text the window reads while `payload` (channel 26, message 3) is decoded;
  // "none" when nothing reaches it.
  std::string NewsContentOf(const Bytes& payload) {
    std::string content = "none";
    window.onMessage = [&](UINT, WPARAM, LPARAM l) { content = reinterpret_cast<const char*>(l); };
    Decode(26, 3, payload, payload.size());
    window.onMessage = nullptr;
    return content;
  }

 public:
  uint32_t StockId() const { return stock->GetCommodityID(); }
  CVeskCommodity* future = nullptr;

 protected:
  CVeskCommodity* stock = nullptr;
};

template <class T>
const T& At(LPARAM lParam) {
  return *reinterpret_cast<const T*>(lParam);
}
std::string CText(const CString& text) { return static_cast<const char*>(text); }
std::string Lines(const std::deque<CString>& lines) {
  std::string out;
  for (const CString& line : lines) out += "[" + CText(line) + "]";
  return out;
}

// A registration, the message and wParam the window must receive, what it reads from the
// record during the call, and a length at which the payload delivers nothing.
struct SDeliveryCase {
  const char* name;
  std::function<int(HWND, PSCServiceChannels&)> enrol;
  UINT message;
  std::function<WPARAM(PSCServiceChannels&)> wParam;
  std::function<void(WPARAM, LPARAM)> read;
  long keep;  // -1: no length refuses this message
};

TEST_F(PSCServiceChannels, EachMessageReachesItsWindowWithTheRecordItReadsAndShortPayloadsDeliverNothing) {
  const auto stockId = [](PSCServiceChannels& t) { return static_cast<WPARAM>(t.StockId()); };
  const auto zero = [](PSCServiceChannels&) { return WPARAM(0); };
  const auto tseType = [](PSCServiceChannels&) { return static_cast<WPARAM>(MarketIdToMarketType(32)); };
  const auto f9 = [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterF9Data(w, MarketIdToMarketType(32), 0, 0); };
  const size_t c41 = Payload("c41m23").size(), c51m1 = Payload("c51m1").size();
  const std::vector<SDeliveryCase> cases = {
      {"c41m23", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterREGBroker(w, t.StockId()); },
       WM_VESK_REG_INFO_IN, stockId,
       [](WPARAM, LPARAM l) {
         const auto& r = At<OrderType::SERGBroker>(l);
         EXPECT_EQ(CText(r.strSymbol), "T101");
         EXPECT_EQ(r.nValue1, 1);
         EXPECT_EQ(r.nValue2, 2);
         EXPECT_DOUBLE_EQ(r.dValue3, 3.5);
         EXPECT_EQ(r.nValue8, 8);
         ASSERT_EQ(r.nBidCount, 2);
         ASSERT_EQ(r.bids.size(), 2u);
         EXPECT_EQ(r.bids[1].nQuantity, 20);
         EXPECT_EQ(CText(r.bids[1].strBroker), "東昇");
         ASSERT_EQ(r.asks.size(), 1u);
         EXPECT_EQ(CText(r.asks[0].strBroker), "北辰");  // in both lists
         ASSERT_EQ(r.contacts.size(), 1u);
         EXPECT_EQ(CText(r.contacts[0].strContact), "王小明");
         EXPECT_EQ(CText(r.contacts[0].strPhone), "02-1234");
         EXPECT_EQ(r.contacts[0].nValue, -1);
       },
       static_cast<long>(c41 - 1)},
      {"c41m23-empty", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterREGBroker(w, t.StockId()); },
       WM_VESK_REG_INFO_IN, stockId,
       [](WPARAM, LPARAM l) {
         const auto& r = At<OrderType::SERGBroker>(l);
         EXPECT_TRUE(r.bids.empty() && r.asks.empty() && r.contacts.empty());
       },
       40},
      {"c41m23-full", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterREGBroker(w, t.StockId()); },
       WM_VESK_REG_INFO_IN, stockId,
       [](WPARAM, LPARAM l) {
         const auto& r = At<OrderType::SERGBroker>(l);
         ASSERT_EQ(r.bids.size(), 1u);
         EXPECT_EQ(CText(r.bids[0].strBroker), "ABCDEFGHIJKLMNOPQRSTU");  // 21 bytes, no NUL
       },
       60},
      {"c41m24", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterWarrantInfo(w, t.future->GetCommodityID()); },
       WM_VESK_WARRANT_INFO_IN, [](PSCServiceChannels& t) { return static_cast<WPARAM>(t.future->GetCommodityID()); },
       [](WPARAM, LPARAM l) { EXPECT_EQ(l, -250); }, 41},
      {"c41m25", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterWarrantGroup(w, t.StockId()); },
       WM_VESK_WARRANT_GROUP_IN, stockId, [](WPARAM, LPARAM l) { EXPECT_EQ(l, -1234); }, 11},
      {"c51m1", f9, WM_VESK_F9_DATA_IN, tseType,
       [](WPARAM, LPARAM l) {
         const auto& r = At<PSC::SF9MarketData>(l);
         EXPECT_EQ(r.nKind, 1);
         EXPECT_EQ(r.nHeader, 7);
         EXPECT_EQ(r.values, (std::deque<int32_t>{1, 2}));
         EXPECT_EQ(r.block.nValues[0], 0x03020100);
         ASSERT_EQ(r.items1.size(), 2u);
         EXPECT_EQ(r.items1[1][66], 2);  // stride 70: the extra bytes are skipped
         EXPECT_TRUE(r.items2.empty() && r.items3.empty() && r.groups4.empty());
       },
       static_cast<long>(c51m1 - 1)},
      {"c51m2", f9, WM_VESK_F9_DATA_IN, tseType,
       [](WPARAM, LPARAM l) {
         const auto& r = At<PSC::SF9MarketData>(l);
         ASSERT_EQ(r.items2.size(), 3u);
         EXPECT_EQ(r.items2[0][0] * 100 + r.items2[1][0] * 10 + r.items2[2][35], 123);
       },
       20},
      {"c51m3", f9, WM_VESK_F9_DATA_IN, tseType,
       [](WPARAM, LPARAM l) {
         const auto& r = At<PSC::SF9MarketData>(l);
         EXPECT_EQ(r.nKind, 3);
         ASSERT_EQ(r.items3.size(), 2u);
         EXPECT_EQ(r.items3[1][25], 5);
       },
       7},
      {"c51m4", f9, WM_VESK_F9_DATA_IN, tseType,
       [](WPARAM, LPARAM l) {
         const auto& r = At<PSC::SF9MarketData>(l);
         ASSERT_EQ(r.groups4.size(), 2u);
         EXPECT_EQ(CText(r.groups4[0].strName), "AB");
         ASSERT_EQ(r.groups4[0].items.size(), 3u);
         EXPECT_EQ(r.groups4[0].items[2][19], 8);
         EXPECT_EQ(CText(r.groups4[1].strName), "CD");  // right after the first group's third item
         EXPECT_TRUE(r.groups4[1].items.empty());
       },
       static_cast<long>(Payload("c51m4").size() - 1)},
      {"c51m5", f9, WM_VESK_F9_DATA_IN, tseType,
       [](WPARAM, LPARAM l) {
         const auto& r = At<PSC::SF9MarketData>(l);
         EXPECT_EQ(r.nKind, 5);
         EXPECT_EQ(r.values, (std::deque<int32_t>{5}));
         ASSERT_EQ(r.items5.size(), 2u);  // stride 30: four bytes of each skipped
         EXPECT_EQ(r.items5[1][25], 12);
         EXPECT_TRUE(r.items3.empty() && r.items6.empty());
       },
       static_cast<long>(Payload("c51m5").size() - 1)},
      {"c51m6", f9, WM_VESK_F9_DATA_IN, tseType,
       [](WPARAM, LPARAM l) { EXPECT_EQ(At<PSC::SF9MarketData>(l).items6.size(), 1u); }, 20},
      {"c51m7", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterF9Data(w, 0, 0, 0); }, WM_VESK_F9_DATA_IN,
       zero, [](WPARAM, LPARAM l) { EXPECT_EQ(At<PSC::SF9MarketData>(l).items7.size(), 1u); }, 30},
      {"c60m1", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterTaipeiExchangeTick(w); },
       WM_VESK_EXCHANGE_TICK_IN, zero,
       [](WPARAM, LPARAM l) {
         const auto& ticks = At<std::deque<PSC::SExchangeTick>>(l);
         ASSERT_EQ(ticks.size(), 5u);
         EXPECT_EQ(+ticks[4].nValue1, 4);
         EXPECT_EQ(+ticks[4].nValue2, -4);
         EXPECT_EQ(+ticks[4].nValue5, 5);
         EXPECT_EQ(+ticks[4].nValue6, 6);
       },
       static_cast<long>(Payload("c60m1").size() - 1)},
      {"c60m1-empty", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterTaipeiExchangeTick(w); },
       WM_VESK_EXCHANGE_TICK_IN, zero,
       [](WPARAM, LPARAM l) { EXPECT_TRUE(At<std::deque<PSC::SExchangeTick>>(l).empty()); }, 4},
      {"c60m2", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterTaipeiExchange(w); }, WM_VESK_EXCHANGE_IN,
       zero,
       [](WPARAM, LPARAM l) {
         const auto& q = At<PSC::SExchangeQuote>(l);
         EXPECT_EQ(+q.nLeading, -7);
         EXPECT_EQ(q.nHour * 10000 + q.nMinute * 100 + q.nSecond, 143015);
         EXPECT_EQ(+q.nValues[10], 110);
       },
       50},
      {"c43m5", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterStockNews(w, t.StockId(), -1); },
       WM_VESK_STOCK_NEWS, stockId,
       [](WPARAM, LPARAM l) {
         const auto& list = At<std::deque<OrderType::SStockNews>>(l);
         ASSERT_EQ(list.size(), 1u);  // category 1 does not pass; the trailing 10 bytes are ignored
         EXPECT_EQ(list[0].nCategory, 34);
         EXPECT_EQ(CText(list[0].strDate), "20261217");
         EXPECT_EQ(CText(list[0].strSerial), "12");
         EXPECT_EQ(CText(list[0].strTime), "09:01:02");
         EXPECT_EQ(CText(list[0].strTitle), "第一則");
       },
       17 + 173},
      {"c43m13", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterStockNews(w, t.StockId(), -1); },
       WM_VESK_STOCK_NEWS, stockId,
       [](WPARAM, LPARAM l) {
         const auto& list = At<std::deque<OrderType::SStockNews>>(l);
         ASSERT_EQ(list.size(), 1u);
         EXPECT_EQ(list[0].nCategory, 1298);
         EXPECT_EQ(CText(list[0].strDate), "20261217");
         EXPECT_EQ(CText(list[0].strSerial), "42");
         EXPECT_FALSE(list[0].strTime.IsEmpty());  // 25:00:00 is still formatted
         EXPECT_EQ(CText(list[0].strTitle), "單則");
       },
       172},
      {"c43m6", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterStockNewsContent(w, "34_20261217_7"); },
       WM_VESK_STOCK_NEWS_CONTENT, nullptr,
       [](WPARAM w, LPARAM l) {
         EXPECT_STREQ(reinterpret_cast<const char*>(w), "34_20261217_7");
         EXPECT_EQ(CText(At<PSC::SStockNewsContent>(l).strContent), "內容");
       },
       static_cast<long>(Payload("c43m6").size() - 1)},
      {"c43m8", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterStockAnalysis(w, t.StockId()); },
       WM_VESK_STOCK_ANALYSIS_IN, stockId,
       [](WPARAM, LPARAM l) { EXPECT_STREQ(reinterpret_cast<const char*>(l), "analysis"); },
       static_cast<long>(Payload("c43m8").size() - 1)},
      {"c43m9", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterPublicNews(w, 7); },
       WM_VESK_REGION_PRICE_IN, [](PSCServiceChannels&) { return WPARAM(7); },
       [](WPARAM, LPARAM l) { EXPECT_STREQ(reinterpret_cast<const char*>(l), "20261217*first line\nsecond"); },
       static_cast<long>(Payload("c43m9").size() - 1)},
      {"c54m1", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterInvestReport(w, 4, 12, 7, ""); },
       WM_VESK_INVEST_REPORT_IN, nullptr,
       [](WPARAM w, LPARAM l) {
         EXPECT_STREQ(reinterpret_cast<const char*>(w), "4_12_7");
         const auto& r = At<PSC::SInvestReport>(l);
         EXPECT_EQ(CText(r.strTitle), "標題");
         EXPECT_EQ(Lines(r.lines), "[alpha][beta][gamma]");
         EXPECT_EQ(CText(r.strDate), "2008/02/15");
       },
       static_cast<long>(Payload("c54m1").size() - 1)},
      {"c54m2", [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterBrokerInvestItem(w, "IDX"); },
       WM_VESK_INVEST_REPORT_IN, zero,
       [](WPARAM, LPARAM l) {
         const auto& index = At<PSC::SInvestReportIndex>(l);
         ASSERT_EQ(index.nCount, 2);
         ASSERT_EQ(index.entries.size(), 2u);
         EXPECT_EQ(index.entries[1].nCode3, 3);
         EXPECT_EQ(CText(index.entries[1].strTitle), "丙");
       },
       static_cast<long>(Payload("c54m2").size() - 1)},
      {"c28m1", [](HWND w, PSCServiceChannels& t) { return VeskDataLib::RegisterMarData(w, t.StockId()); },
       WM_VESK_MARGIN_DATA_IN, stockId,
       [](WPARAM, LPARAM l) {
         const auto& r = At<OrderType::SMarData>(l);
         EXPECT_EQ(std::string(r.szSymbol, 6), "T101  ");
         EXPECT_EQ(r.rest[590], 0x5A);
       },
       596},
      {"c27m41",
       [](HWND w, PSCServiceChannels&) { return VeskDataLib::RegisterRegionPriceSData(w, "10~20*0", 10, 20); },
       WM_VESK_BROKER_INVEST_IN, nullptr,
       [](WPARAM w, LPARAM l) {
         EXPECT_STREQ(reinterpret_cast<const char*>(w), "10~20*0");
         EXPECT_EQ(Lines(At<PSC::SRankingList>(l).lines), "[a][b][c]");
       },
       -1},
  };
  for (const SDeliveryCase& c : cases) {
    SCOPED_TRACE(c.name);
    window.calls.clear();
    ASSERT_EQ(c.enrol(window.GetSafeHwnd(), *this), 1);
    int reads = 0;
    window.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
      ++reads;
      EXPECT_EQ(message, c.message);
      if (c.wParam) { EXPECT_EQ(wParam, c.wParam(*this)); }
      c.read(wParam, lParam);
    };
    Play(c.name);
    EXPECT_EQ(reads, 1);
    if (c.keep >= 0) {
      Play(c.name, static_cast<size_t>(c.keep));
      EXPECT_EQ(reads, 1) << "cut to " << c.keep;
    }
    window.onMessage = nullptr;
    CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().RemoveWindow(window.GetSafeHwnd());
  }
  // Code 7 shows its first line as a notice; the empty ranking answer is an empty list.
  EXPECT_EQ(session.notices, std::vector<std::string>({"first line"}));
}

// A warrant value for a symbol no commodity has goes nowhere and says nothing; a warrant-group
// value right after an empty name is read at offset 12.
TEST_F(PSCServiceChannels, WarrantValuesForUnknownSymbolsAndGroupValuesWithoutAName) {
  HWND w = window.GetSafeHwnd();
  ASSERT_EQ(VeskDataLib::RegisterWarrantInfo(w, future->GetCommodityID()), 1);
  ASSERT_EQ(VeskDataLib::RegisterWarrantGroup(w, StockId()), 1);
  std::vector<std::pair<UINT, LPARAM>> got;
  window.onMessage = [&](UINT message, WPARAM, LPARAM lParam) { got.emplace_back(message, lParam); };
  Bytes info = Payload("c41m24");
  std::memcpy(info.data() + 4, "ZZZZ9\0", 6);
  Decode(41, 24, info, info.size());
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(LogCount("UpdateData_C41M24"), 0);
  Bytes group{32, 0, 101, 0, 'T', '1', '0', '1', 0, 0, 0, 0};
  PSCTest::PutLe32(group, static_cast<uint32_t>(-77));
  Decode(41, 25, group, group.size());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair(static_cast<UINT>(WM_VESK_WARRANT_GROUP_IN), static_cast<LPARAM>(-77)));
  window.onMessage = nullptr;
}

TEST_F(PSCServiceChannels, CountsPastThePayloadAndBadBlocksDeliverNothing) {
  HWND w = window.GetSafeHwnd();
  ASSERT_EQ(VeskDataLib::RegisterREGBroker(w, StockId()), 1);
  ASSERT_EQ(VeskDataLib::RegisterWarrantGroup(w, StockId()), 1);
  ASSERT_EQ(VeskDataLib::RegisterF9Data(w, MarketIdToMarketType(32), 0, 0), 1);
  ASSERT_EQ(VeskDataLib::RegisterTaipeiExchangeTick(w), 1);
  ASSERT_EQ(VeskDataLib::RegisterNewsDetail(w, 1, 77), 1);
  ASSERT_EQ(VeskDataLib::RegisterNewsDetail(w, 5, 9), 1);
  ASSERT_EQ(VeskDataLib::RegisterInvestReport(w, 4, 12, 7, ""), 1);
  ASSERT_EQ(VeskDataLib::RegisterBrokerInvestItem(w, "IDX"), 1);
  std::map<CString, CString> table{{"1111", "Kept"}};
  VeskDataLib::SetBrokerIdTable(&table);
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"c41m23-count", "UpdateData_C41M23  SIZE = "},
      {"c41m25-count", "UpdateData_C41M25  SIZE = "},
      {"c51m3-count", "UpdateData_C51M3  SIZE = "},
      {"c51m8-count", "UpdateData_C51M8  SIZE = "},
      {"c60m1-96", "UpdateData_C60M1  "},
      {"c60m1-bad", " 即期外匯解壓縮失敗. "},
      {"c60m1-r0", "UpdateData_C60M1 R "},
      {"c60m1-over", "UpdateData_C60M1  SIZE = "},
      {"c26m3-over", "UpdateData_C26M3  SIZE = "},
      {"c43m3-over", "UpdateData_C43M3  SIZE = "},
      {"c43m2-count", "UpdateData_C43M2  SIZE = "},
      {"c54m1-over", "UpdateData_C54M1  SIZE = "},
      {"c54m2-count", "UpdateData_C54M2  SIZE = "},
      {"c26m6-size2", "UpdateData_C26M6 SIZE2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = LogCount(c.line);
    Play(c.name);
    EXPECT_EQ(LogCount(c.line), before + 1);
  }
  EXPECT_TRUE(window.calls.empty());
  EXPECT_TRUE(session.queued.empty());
  EXPECT_TRUE(session.resets.empty());
  EXPECT_STREQ(VeskDataLib::QueryBrokerNameByBrokerId("1111"), "Kept");
  // Other types of the channels.
  Play("c51m8", 3);
  Decode(51, 9, Bytes(8, 0), 8);
  Decode(27, 40, Bytes(2, 0), 2);
  Decode(28, 2, Bytes(600, 0), 600);
  EXPECT_EQ(LogCount(" Unknow : Channel(51) MsgType= 9."), 1);
  EXPECT_EQ(LogCount(" Unknow : Channel(27) MsgType= 40."), 1);
  EXPECT_EQ(LogCount("UpdateData_C28 UnKnown ChannelId"), 1);
  EXPECT_EQ(LogCount("TYPE1(28) TYPE2= 2."), 1);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(PSCServiceChannels, BrokerTableIsReplacedWholeWhileReadersSeeOneTableOrTheOther) {
  std::map<CString, CString> old{{"9200", "Old"}, {"5555", "Gone"}};
  VeskDataLib::SetBrokerIdTable(&old);
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0};
  std::thread reader([&] {
    while (!stop.load()) {
      const CString name = VeskDataLib::QueryBrokerNameByBrokerId("9200");
      if (name != "Old" && name != "新名") mixed.fetch_add(1);
    }
  });
  for (int i = 0; i < 200; ++i) {
    VeskDataLib::SetBrokerIdTable(&old);
    Play("c51m8");
  }
  stop.store(true);
  reader.join();
  EXPECT_EQ(mixed.load(), 0);
  EXPECT_STREQ(VeskDataLib::QueryBrokerNameByBrokerId("9200"), "新名");  // the later of two entries
  EXPECT_STREQ(VeskDataLib::QueryBrokerNameByBrokerId("1234"), "東昇");
  EXPECT_STREQ(VeskDataLib::QueryBrokerNameByBrokerId("5555"), "5555");  // not in the message: gone
  Play("c51m8-empty");
  EXPECT_STREQ(VeskDataLib::QueryBrokerNameByBrokerId("9200"), "9200");
}

TEST_F(PSCServiceChannels, BigTradeAndHeadlineAreStoredOnceWithOneAnnouncementEach) {
  CVeskDataHolder::Instance()->GetMsgHandler()->PostSystemEvent(1, Hms(10, 0, 0));
  ASSERT_EQ(VeskDataLib::RegisterMsgType(window.GetSafeHwnd(), 1, 6), 1);
  ASSERT_EQ(VeskDataLib::RegisterMsgType(window.GetSafeHwnd(), 1, 1), 1);
  Play("c56m1");
  Play("c26m1");
  Play("c26m1");  // the same headline key again
  Platform::PumpUntilIdle();
  ASSERT_EQ(repository->GetCount(1, 6), 1u);
  EXPECT_EQ(std::string(repository->GetMessage(1, 6, 0)->GetTitle()),
            std::to_string(StockId()) + ",200,5,3,4,-5,6");
  ASSERT_EQ(repository->GetCount(1, 1), 1u);
  EXPECT_STREQ(repository->GetMessage(1, 1, 0)->GetTitle(), "晶圓甲 漲停");
  std::vector<WPARAM> announced;
  for (const auto& call : window.calls)
    if (call.message == WM_VESK_MSG_IN) announced.push_back(call.wParam);
  EXPECT_EQ(announced, (std::vector<WPARAM>{6 << 16 | 1, 1 << 16 | 1}));
  // Cut short, neither is queued.
  const size_t before = session.queued.size();
  Play("c56m1", 26);
  Play("c26m1", 124);
  EXPECT_EQ(session.queued.size(), before);
}

TEST_F(PSCServiceChannels, BigTradesAreQueuedWhenFreshAndNotFilteredWithConsecutiveNumbers) {
  const struct {
    LONG now;
    BYTE h, m, s;
    bool queued;
  } cases[] = {
      {Hms(10, 0, 0), 9, 58, 0, false}, {Hms(10, 0, 0), 9, 59, 0, true},  {Hms(13, 30, 0), 13, 20, 0, true},
      {Hms(11, 0, 0), 0, 0, 5, true},   {Hms(11, 0, 0), 25, 0, 0, true}, {Hms(11, 0, 0), 10, 0, 0, false},
  };
  Bytes payload = Payload("c56m1");
  LONG lastSerial = -1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
    CVeskDataHolder::Instance()->GetMsgHandler()->PostSystemEvent(1, c.now);
    payload[24] = c.h;
    payload[25] = c.m;
    payload[26] = c.s;
    session.queued.clear();
    Decode(56, 1, payload, payload.size());
    ASSERT_EQ(session.queued.size(), c.queued ? 1u : 0u);
    if (!c.queued) continue;
    EXPECT_EQ(session.queued[0].kind, 1);
    EXPECT_EQ(session.queued[0].type, 6);
    if (lastSerial >= 0) { EXPECT_EQ(session.queued[0].serialNo, lastSerial + 1); }
    lastSerial = session.queued[0].serialNo;
  }
  // A warrant: queued while the filter is off, dropped while it is on.
  CVeskDataHolder::Instance()->GetMsgHandler()->PostSystemEvent(1, Hms(10, 0, 0));
  stock->SetProperty(eCPStockType, static_cast<LONG>(9));
  payload = Payload("c56m1");
  session.queued.clear();
  session.warrantFilter = TRUE;
  Play("c56m1");
  EXPECT_TRUE(session.queued.empty());
  session.warrantFilter = FALSE;
  Play("c56m1");
  ASSERT_EQ(session.queued.size(), 1u);
  EXPECT_EQ(session.queued[0].serialNo, lastSerial + 1);  // the dropped trades left no gap
  // A server key known without a commodity.
  session.queued.clear();
  payload[2] = 0xE7;
  payload[3] = 0x03;  // system number 999
  Decode(56, 1, payload, payload.size());
  EXPECT_TRUE(session.queued.empty());
  EXPECT_EQ(LogCount(" 收到非法商品 : MarketId= 32 SysId= 999."), 1);
  // Time bytes out of range pack as time 0, which is fresh at any time.
  payload = Payload("c56m1");
  payload[25] = 61;
  Decode(56, 1, payload, payload.size());
  ASSERT_EQ(session.queued.size(), 1u);
  EXPECT_EQ(session.queued[0].time, 0);
  Decode(56, 2, payload, 0);
  EXPECT_EQ(LogCount("Channel(56)"), 0);
}

TEST_F(PSCServiceChannels, HeadlineListsNewsDatesAndContents) {
  // A dated list: newest last on the wire, queued last first; a new date posts the notice.
  Play("c26m6");
  ASSERT_EQ(session.queued.size(), 3u);
  EXPECT_EQ(session.queued[0].serialNo, 102);
  EXPECT_EQ(session.queued[2].serialNo, 100);
  EXPECT_EQ(session.queued[0].text, "H2");
  EXPECT_EQ(session.queued[0].time, Hms(9, 0, 2));
  LONG date = 0;
  VeskUtility::ByteToDate(date, 2026, 12, 17);
  ASSERT_EQ(session.resets.size(), 1u);
  EXPECT_EQ(session.resets[0].kind, 1);
  EXPECT_EQ(session.resets[0].type, 1);
  EXPECT_EQ(session.resets[0].value, date);
  // The stored date equal: message 7 posts nothing, message 6 still queues.
  session.storedDates[1] = date;
  Play("c26m7");
  Play("c26m6");
  EXPECT_EQ(session.resets.size(), 1u);
  EXPECT_EQ(session.queued.size(), 6u);
  // Month 13 posts the notice with date 0.
  Bytes month13 = Payload("c26m7");
  const uint32_t bad = 20261317;
  for (int i = 0; i < 4; ++i) month13[i] = static_cast<BYTE>(bad >> (8 * i));
  Decode(26, 7, month13, 4);
  ASSERT_EQ(session.resets.size(), 2u);
  EXPECT_EQ(session.resets[1].value, 0);
  // Message 10 is kind 2; message 13 does nothing at all.
  const auto* second = QueuedOnly("c26m10");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->kind, 2);
  Decode(26, 13, Bytes(3, 0), 3);
  EXPECT_EQ(LogCount("Channel(26)"), 0);
  // Content to the window that asked for the headline.
  ASSERT_EQ(VeskDataLib::RegisterNewsDetail(window.GetSafeHwnd(), 1, 77), 1);
  EXPECT_EQ(NewsContentOf(Payload("c26m3")), "The content");
  ASSERT_EQ(window.Count(WM_VESK_NEWS_DETAIL_IN), 1);
  EXPECT_EQ(window.calls.back().wParam, static_cast<WPARAM>(77u << 16 | 1u));
}

TEST_F(PSCServiceChannels, SecondNewsStreamFollowsItsMarketAndContentGoesOnlyToItsKey) {
  // The dated list of the second stream is dropped whole while its market is denied; its single
  // headlines are not.
  ASSERT_EQ(VeskDataLib::SetMarketTypeDeny(2, 1), 1);
  Play("c26m16");
  Play("c26m10");
  ASSERT_EQ(VeskDataLib::SetMarketTypeDeny(2, 0), 1);
  ASSERT_EQ(session.queued.size(), 1u);
  EXPECT_EQ(session.queued[0].serialNo, 78);
  EXPECT_TRUE(session.resets.empty());
  Play("c26m16");
  ASSERT_EQ(session.queued.size(), 2u);
  EXPECT_EQ(session.queued[1].kind, 2);
  EXPECT_EQ(session.queued[1].text, "S0");
  ASSERT_EQ(session.resets.size(), 1u);
  EXPECT_EQ(session.resets[0].kind, 2);
  // Time bytes 25:00:00 pack as 0, which is a valid time.
  const auto* late = QueuedOnly("c26m1-25h");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->time, 0);
  EXPECT_EQ(late->text, "Late");
  // Content of length 0 is an empty text; content of a key nobody asked for goes nowhere.
  ASSERT_EQ(VeskDataLib::RegisterNewsDetail(window.GetSafeHwnd(), 1, 77), 1);
  EXPECT_EQ(NewsContentOf(Payload("c26m3-empty")), "");
  Bytes otherKey = Payload("c26m3");
  otherKey[0] = 78;
  EXPECT_EQ(NewsContentOf(otherKey), "none");
  EXPECT_EQ(window.Count(WM_VESK_NEWS_DETAIL_IN), 1);
}

TEST_F(PSCServiceChannels, StockNewsOfNoPassingCategorySendsNothingAndOnlyCodeSevenShowsANotice) {
  HWND w = window.GetSafeHwnd();
  ASSERT_EQ(VeskDataLib::RegisterStockNews(w, StockId(), -1), 1);
  ASSERT_EQ(VeskDataLib::RegisterPublicNews(w, 8), 1);
  Bytes allOther = Payload("c43m5");
  allOther[18] = 1;  // the first item's category; the second is already 1
  allOther[19] = 0;
  Decode(43, 5, allOther, allOther.size());
  EXPECT_EQ(window.Count(WM_VESK_STOCK_NEWS), 0);
  std::string text;
  window.onMessage = [&](UINT, WPARAM, LPARAM l) { text = reinterpret_cast<const char*>(l); };
  Bytes codeEight = Payload("c43m9");
  codeEight[0] = 8;
  Decode(43, 9, codeEight, codeEight.size());
  window.onMessage = nullptr;
  ASSERT_EQ(window.Count(WM_VESK_REGION_PRICE_IN), 1);
  EXPECT_EQ(window.calls.back().wParam, WPARAM(8));
  EXPECT_EQ(text, "20261217*first line\nsecond");
  EXPECT_TRUE(session.notices.empty());
}

TEST_F(PSCServiceChannels, AReportWithoutDateHasNoDateTextAndAnEmptyIndexIsStillSent) {
  HWND w = window.GetSafeHwnd();
  ASSERT_EQ(VeskDataLib::RegisterInvestReport(w, 4, 12, 7, ""), 1);
  ASSERT_EQ(VeskDataLib::RegisterBrokerInvestItem(w, "IDX"), 1);
  std::string title = "none", date = "none", lines;
  window.onMessage = [&](UINT, WPARAM, LPARAM l) {
    const auto& report = At<PSC::SInvestReport>(l);
    title = CText(report.strTitle);
    date = CText(report.strDate);
    lines = Lines(report.lines);
  };
  Play("c54m1-nodate");
  EXPECT_EQ(title, "無日期");
  EXPECT_EQ(date, "");
  EXPECT_EQ(lines, "[][lead]");
  int count = -1, entries = -1;
  window.onMessage = [&](UINT, WPARAM, LPARAM l) {
    count = At<PSC::SInvestReportIndex>(l).nCount;
    entries = static_cast<int>(At<PSC::SInvestReportIndex>(l).entries.size());
  };
  Play("c54m2-empty");
  window.onMessage = nullptr;
  EXPECT_EQ(window.Count(WM_VESK_INVEST_REPORT_IN), 2);
  EXPECT_EQ(window.calls.back().wParam, WPARAM(0));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entries, 0);
}

TEST_F(PSCServiceChannels, NewsRecordsListsClearingSignalsAndDates) {
  Play("c43m1");
  ASSERT_EQ(session.queued.size(), 1u);
  EXPECT_EQ(session.queued[0].kind, 4);
  EXPECT_EQ(session.queued[0].type, 2);
  EXPECT_EQ(session.queued[0].serialNo, 501);
  EXPECT_EQ(session.queued[0].text, "新聞標題");
  EXPECT_EQ(session.queued[0].groups, (std::vector<BYTE>{1, 2}));
  EXPECT_EQ(session.queued[0].notify, 1);
  // A list of category 34: three records of kind 3, only the last flagged.
  session.queued.clear();
  Play("c43m2");
  ASSERT_EQ(session.queued.size(), 3u);
  EXPECT_EQ(session.queued[0].kind, 3);
  EXPECT_EQ(session.queued[0].notify, 0);
  EXPECT_EQ(session.queued[2].notify, 1);
  EXPECT_EQ(session.queued[2].groups, (std::vector<BYTE>{2, 2}));  // K = 0 on the first, then 1, then 2
  EXPECT_EQ(session.queued[1].serialNo, 601);
  // A list of category 0: the records' own categories; one without a kind stops the list.
  session.queued.clear();
  Play("c43m2-mixed");
  ASSERT_EQ(session.queued.size(), 2u);
  EXPECT_EQ(session.queued[0].kind, 5);
  EXPECT_EQ(session.queued[1].serialNo, 701);
  // A record of category 35 queues nothing and writes nothing.
  Bytes other = Payload("c43m1");
  other[0] = 35;
  session.queued.clear();
  Decode(43, 1, other, other.size());
  EXPECT_TRUE(session.queued.empty());
  // Time bytes 25:00:00 pack as time 0 and the record is still queued.
  Bytes late = Payload("c43m1");
  late[2] = 25;
  late[3] = late[4] = 0;
  Decode(43, 1, late, late.size());
  ASSERT_EQ(session.queued.size(), 1u);
  EXPECT_EQ(session.queued[0].time, 0);
  EXPECT_EQ(session.queued[0].kind, 4);
  session.queued.clear();
  // Content to the window registered for kind 5 and the key; category 1 sends nothing.
  ASSERT_EQ(VeskDataLib::RegisterNewsDetail(window.GetSafeHwnd(), 5, 9), 1);
  Play("c43m3");
  ASSERT_EQ(window.Count(WM_VESK_NEWS_DETAIL_IN), 1);
  EXPECT_EQ(window.calls.back().wParam, static_cast<WPARAM>(9u << 16 | 5u));
  Bytes noKind = Payload("c43m3");
  noKind[0] = 1;
  Decode(43, 3, noKind, noKind.size());
  EXPECT_EQ(window.Count(WM_VESK_NEWS_DETAIL_IN), 1);
  // Clearing signal: the line, the date for the settings and the notice of kind 5.
  Play("c43m7");
  EXPECT_EQ(LogCount(" [54] 新聞清盤訊號 At: "), 1);
  ASSERT_EQ(session.resets.size(), 1u);
  EXPECT_EQ(session.resets[0].kind, 5);
  EXPECT_EQ(session.resets[0].type, 2);
  EXPECT_EQ(session.resets[0].value, 20261217);
  Play("c43m12");
  EXPECT_EQ(session.newsDates, (std::vector<std::pair<int, LONG>>{{54, 20261217}, {96, 20261218}}));
  EXPECT_EQ(session.resets.size(), 1u);
  for (int type : {4, 10, 11}) Decode(43, type, Bytes(1, 0), 0);
  EXPECT_EQ(LogCount(" Undefined Type. nDataLength = 0."), 3);
  // Symbols that name no commodity.
  Bytes unknown = Payload("c43m8");
  unknown[0] = 'X';
  Decode(43, 8, unknown, unknown.size());
  EXPECT_EQ(LogCount(" 收到非法商品 : Symbol = X101 ."), 1);
  Bytes longer = Payload("c43m6");
  longer.push_back(0);
  Decode(43, 6, longer, longer.size());
  EXPECT_EQ(LogCount("內容為空."), 1);
}

}  // namespace

namespace {

TEST(PSCStarLines, RunsOfSeparatorsGiveNoEmptyLinesALeadingOneGivesOne) {
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"alpha*beta**gamma*", "[alpha][beta][gamma]"}, {"*a**b*", "[][a][b]"}, {"", ""}, {"***", "[]"}, {"one", "[one]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(PSC::SplitStarLines(c.text)), c.lines) << c.text;
}

TEST_F(PSCServiceChannels, ARankingAnswerOfOneByteIsAnEmptyListUnderTheQueryText) {
  session.query = "5~6*1";
  ASSERT_EQ(VeskDataLib::RegisterRegionPriceSData(window.GetSafeHwnd(), "5~6*1", 5, 6), 1);
  std::string lines = "none";
  window.onMessage = [&](UINT, WPARAM, LPARAM l) { lines = Lines(At<PSC::SRankingList>(l).lines); };
  Decode(27, 41, Bytes{'*'}, 1);
  ASSERT_EQ(window.Count(WM_VESK_BROKER_INVEST_IN), 1);
  EXPECT_EQ(lines, "");
  Decode(27, 41, Bytes{'*', '*', 'x'}, 3);  // byte 0 skipped even when it is a separator
  EXPECT_EQ(lines, "[][x]");
  window.onMessage = nullptr;
}

}  // namespace
