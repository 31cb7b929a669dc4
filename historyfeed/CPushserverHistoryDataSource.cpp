#include "CPushserverHistoryDataSource.h"

#include <algorithm>
#include <cstring>

#include "CDividendDataMemory.h"
#include "CGlobalSetting.h"
#include "CMarStockHistoryDataMemory.h"
#include "CPSCAsyncTAQueryData.h"
#include "CTAHistoryDataMemory.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "HistoryReplyDecoding.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/Url.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNCREATE(CPushserverHistoryDataSource, CBaseHistoryDataSource)

namespace {


bool IsTaiwanIndexMarket(EMarketType market) {
  return market == eMarketTSEI || market == eMarketOTCI || market == eMarketNTWI || market == eMarketOTCNTWI;
}

}  // namespace

// ---- notification window ----

CPushserverHistoryDataSource::CNotifyWnd::~CNotifyWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CPushserverHistoryDataSource::CNotifyWnd::Create() {
  return CreateEx(0, AfxRegisterWndClass(0), "CPushserverHistoryDataSource::CNotifyWnd Notification Sink", 0, 0, 0, 0,
                  0, nullptr, nullptr);
}

LRESULT CPushserverHistoryDataSource::CNotifyWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VESK_DATA_TRIGGER:
      m_pOwner->OnDataTrigger(static_cast<uint32_t>(wParam), lParam);
      return 0;
    case WM_HISTORY_QUERY_DATA_IN:
      m_pOwner->OnQueryAnswer(reinterpret_cast<CPSCAsyncTAQueryData*>(lParam), static_cast<EStdHistory>(wParam));
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- life cycle ----

CPushserverHistoryDataSource::CPushserverHistoryDataSource() = default;

CPushserverHistoryDataSource::~CPushserverHistoryDataSource() {
  if (m_pNotifyWnd) Finalize();
}

HWND CPushserverHistoryDataSource::GetNotifyHwnd() const { return m_pNotifyWnd ? m_pNotifyWnd->GetSafeHwnd() : nullptr; }

int CPushserverHistoryDataSource::Initialize(const char* url) {
  Platform::SUrlParts parts;
  if (!Platform::SplitUrl(url, parts)) return 0;
  auto window = std::make_unique<CNotifyWnd>(this);
  bool created = false;
  if (window->Create()) {
    if (CPSCAsyncTAQuery::Initialize()) {
      created = true;
      if (CPSCAsyncTAQuery::Start()) {
        m_strHost = parts.host;
        m_strUser = parts.user;
        m_strPassword = parts.password;
        m_nPort = static_cast<int>(parts.port & 0xFFFF);
        m_pNotifyWnd = std::move(window);
        m_bOwnsEngine = true;
        return 1;
      }
    }
  }
  if (created) {
    CPSCAsyncTAQuery::Stop();
    CPSCAsyncTAQuery::Finalize();
  }
  return 0;
}

void CPushserverHistoryDataSource::Finalize() {
  if (m_bOwnsEngine && CPSCAsyncTAQuery::IsInitialized()) {
    CPSCAsyncTAQuery::Stop();
    CPSCAsyncTAQuery::Finalize();
  }
  m_bOwnsEngine = false;
  if (m_pNotifyWnd) {
    // Nothing may keep sending triggers to a window that is gone.
    if (m_pNotifyWnd->GetSafeHwnd()) VeskDataLib::UnregisterWindow(m_pNotifyWnd->GetSafeHwnd());
    m_pNotifyWnd.reset();
  }
  m_abandonedStores.clear();
  CBaseHistoryDataSource::Finalize();
}

// ---- requests ----

void CPushserverHistoryDataSource::RequestHistory(uint32_t commodity, EStdHistory period) {
  if (commodity == 0xFFFFFFFFu) return;
  if (period < 10 || (period >= 19 && period <= 21)) RegisterRealTime(period, commodity);
  SubmitHistoryQuery(period, commodity);
}

void CPushserverHistoryDataSource::CancelRequest(uint32_t commodity, EStdHistory period) {
  UnregisterRealTime(period, commodity);
}

void CPushserverHistoryDataSource::SubmitOneQuery(EStdHistory period, uint32_t commodity) {
  QueryHistoryAsync(m_strHost, m_nPort, m_strUser, m_strPassword, period, commodity, GetNotifyHwnd(),
                    WM_HISTORY_QUERY_DATA_IN);
}

void CPushserverHistoryDataSource::SubmitHistoryQuery(EStdHistory period, uint32_t commodity) {
  if (commodity == 0xFFFFFFFFu) return;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c || !VeskDataLib::IsValidCommodityID(commodity)) return;
  const EMarketType market = c->GetType();
  if ((market == eMarketHKI || market == eMarketHKS) && period >= 10) return;
  if (period == StdMarNone) return;
  SubmitOneQuery(period, commodity);
  if (period >= StdMarDay && period <= StdMarMonth && IsTaiwanIndexMarket(market))
    SubmitOneQuery(static_cast<EStdHistory>(period + 3), commodity);
}

// ---- answers ----

int CPushserverHistoryDataSource::OnQueryAnswer(CPSCAsyncTAQueryData* query, EStdHistory period) {
  if (!query) return 0;
  const uint32_t commodity = query->m_nCommodityID;
  // A failed answer leaves the store not ready: the pair is asked again only when it is
  // registered afresh (after its last window left, or after a daily clear).
  if (!query->m_bSucceeded) return 0;
  if (query->m_nRecordSize == 0) return 0;
  if (period >= StdLegalDay && period <= StdLegalMonth) period = static_cast<EStdHistory>(period - 3);
  CBaseDataMemory* store = GetDataMemory({period, commodity});
  if (!store) return 0;
  const int limit = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetTAHistoryTickNumForSetup());
  switch (query->m_nDataClass) {
    case 1: {
      store->SetHistoryType(query->m_nRawSubKind);
      store->SetHistoryDataReady(1);
      std::vector<_StTa> bars;
      HistoryReplyDecoding::DecodeBars(query->m_pData, query->m_nDataLength, query->m_nRecordSize, limit, bars);
      store->SetBaseKCount(static_cast<int>(bars.size()));
      if (!bars.empty()) store->SetHistoryKCount(bars);
      sRealTimeInfo summary = HistoryRecord::MakeRealTimeInfo();
      if (const sRealTimeInfo* known = FindSummary(commodity)) summary = *known;
      summary.commodityId = commodity;
      DeliverBars(commodity, bars.data(), static_cast<long>(bars.size()), period, MergeHistory, &summary);
      break;
    }
    case 2: {
      const int subKind = query->m_nSubKind;
      const bool index = commodity == VeskDataLib::GetMarketIndexCommodityID(1) ||
                         commodity == VeskDataLib::GetMarketIndexCommodityID(2);
      std::vector<_MarSt> rows;
      if (!HistoryReplyDecoding::DecodeStatRows(query->m_pData, query->m_nDataLength, query->m_nRecordSize, subKind,
                                                limit, index, rows))
        break;
      store->SetBaseKCount(static_cast<int>(rows.size()));
      const int rowKind = subKind == 1 ? 1 : subKind == 0 ? 0 : 2;
      DeliverStatRows(commodity, rows.data(), static_cast<long>(rows.size()), period, rowKind);
      break;
    }
    case 3: {
      std::vector<_Divids> events;
      HistoryReplyDecoding::DecodeDividends(query->m_pData, query->m_nDataLength, events);
      store->SetBaseKCount(static_cast<int>(events.size()));
      DeliverDividends(commodity, events.data(), static_cast<long>(events.size()), period);
      break;
    }
    default:
      break;
  }
  return 0;
}

int CPushserverHistoryDataSource::DeliverBars(uint32_t commodity, const _StTa* bars, long count, EStdHistory period,
                                              EnMergeType merge, const sRealTimeInfo* summary) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return 0;
  auto* store = dynamic_cast<CTAHistoryDataMemory*>(GetDataMemory({period, commodity}));
  if (!store) return 1;
  store->SetCommodityKey(commodity);
  if (!ApplyTwinRealTimeInfo(commodity, store) && summary) {
    sRealTimeInfo copy = *summary;
    copy.commodityId = commodity;
    copy.marketType = static_cast<int32_t>(c->GetType());
    store->SetRealTimeInfo(copy);
  }
  if (count > 0 && bars) {
    auto registration = m_mapRealTimeRegistration.find(commodity);
    const long timeShift = registration == m_mapRealTimeRegistration.end() ? 0 : registration->second.timeShift;
    const int other = summary && summary->commodityId != commodity ? 1 : 0;
    store->InsertDataToStack(reinterpret_cast<const unsigned char*>(bars), static_cast<unsigned>(count), merge,
                             timeShift, other);
  }
  const EMarketType market = c->GetType();
  if ((market == eMarketINT && period == Std1Min) || (market == eMarketREG && period >= Std5Min && period <= Std60Min) ||
      CommodityHelper::IsNewStock(c))
    store->SetHistoryDataReady(1);
  if (!store->IsDataAlreadyPrepared()) return 1;
  BYTE hour = 0, minute = 0, second = 0;
  VeskUtility::TimeToByte(VeskDataLib::GetTime(), hour, minute, second);
  if (VeskConfig::CGlobalSetting::Instance().IsEnableContinuousTradingOTR() || market == eMarketFUT) {
    if (merge == MergeHistory) second = 0;
    if (second == store->GetLastUpdateSecond()) return 0;
  }
  store->SetLastUpdateSecond(second);
  NotifyWindows(commodity, period);
  const EStdHistory statistics = HistoryPeriod::QueryMarByTickType(period);
  // The window handlers above may have unregistered the bar store.
  auto* rows = dynamic_cast<CMarStockHistoryDataMemory*>(GetDataMemory({statistics, commodity}));
  auto* barStore = dynamic_cast<CTAHistoryDataMemory*>(GetDataMemory({period, commodity}));
  if (!rows || !barStore) return 1;
  rows->SetCommodityKey(commodity);
  if (merge == MergeHistory || barStore->GetDataCount() != rows->GetDataCount()) {
    HistoryTodayBars::AlignStatisticsWithBars(*rows, *barStore, -1);
    NotifyWindows(commodity, statistics);
  }
  return 1;
}

int CPushserverHistoryDataSource::DeliverStatRows(uint32_t commodity, const _MarSt* rows, long count,
                                                  EStdHistory period, int rowKind) {
  auto* store = dynamic_cast<CMarStockHistoryDataMemory*>(GetDataMemory({period, commodity}));
  if (!store) return 1;
  store->SetCommodityKey(commodity);
  const auto* bytes = reinterpret_cast<const unsigned char*>(rows);
  if (rowKind == 0 || rowKind == 1)
    store->InsertDataToStack(bytes, static_cast<unsigned>(count), MergeHistory, 0);
  else if (rowKind == 2)
    store->InsertDataToStack3Legal(bytes, static_cast<unsigned>(count), MergeHistory);
  else
    return 0;
  auto* bars = dynamic_cast<CTAHistoryDataMemory*>(GetDataMemory({HistoryPeriod::QueryTickByMarType(period), commodity}));
  if (!bars || !bars->IsDataAlreadyPrepared()) return 1;
  bars->SetCommodityKey(commodity);
  HistoryTodayBars::AlignStatisticsWithBars(*store, *bars, rowKind);
  if (store->GetDataCount() > 0) HistoryTodayBars::MergeInstitutionalRows(*store);
  NotifyWindows(commodity, period);
  return 1;
}

int CPushserverHistoryDataSource::DeliverDividends(uint32_t commodity, const _Divids* events, long count,
                                                   EStdHistory period) {
  CBaseDataMemory* store = GetDataMemory({period, commodity});
  if (!store) return 1;
  store->SetCommodityKey(commodity);
  if (count > 0 && events) {
    store->InsertDataToStack(reinterpret_cast<const unsigned char*>(events), static_cast<unsigned>(count), MergeHistory,
                             0);
    NotifyWindows(commodity, period);
  }
  return 1;
}

void CPushserverHistoryDataSource::NotifyWindows(uint32_t commodity, EStdHistory period) {
  SendDataIn({period, commodity});
}

// ---- clear notices ----

void CPushserverHistoryDataSource::NotifyClearINTData(unsigned long exchange) {
  if (exchange == 0xFFFFFFFFul) return;
  VeskDataLib::SendQueryINTDataInfoToPSC(static_cast<int>(exchange));
  for (int index = 0;; ++index) {
    const uint32_t commodity = VeskDataLib::GetINTCommodityIdByExchID(static_cast<int>(exchange), index);
    if (commodity == 0xFFFFFFFFu) break;
    auto registration = m_mapRealTimeRegistration.find(commodity);
    if (registration == m_mapRealTimeRegistration.end()) continue;
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
    int shift = 0;
    if (c && c->GetType() == eMarketINT) VeskDataLib::QueryINTProfile(commodity, 3, &shift);
    registration->second.timeShift = shift;
    const std::set<EStdHistory> periods = registration->second.periods;
    for (EStdHistory period : periods) {
      const SHistoryKey key{period, commodity};
      CBaseDataMemory* store = GetDataMemory(key);
      if (auto* bars = dynamic_cast<CTAHistoryDataMemory*>(store)) {
        bars->ClearContainer();
        if (auto* rows = dynamic_cast<CMarStockHistoryDataMemory*>(
                GetDataMemory({HistoryPeriod::QueryMarByTickType(period), commodity})))
          HistoryTodayBars::AlignStatisticsWithBars(*rows, *bars, -1);
      }
      if (auto* rows = dynamic_cast<CMarStockHistoryDataMemory*>(store)) {
        rows->ClearContainer();
        if (auto* bars = dynamic_cast<CTAHistoryDataMemory*>(
                GetDataMemory({HistoryPeriod::QueryTickByMarType(period), commodity})))
          HistoryTodayBars::AlignStatisticsWithBars(*rows, *bars, -1);
      }
      if (auto* events = dynamic_cast<CDividendDataMemory*>(store)) events->ClearContainer();
      m_todayBuilders.erase({commodity, period});
      auto windows = m_mapRegisterWnd.find(key);
      if (windows == m_mapRegisterWnd.end()) continue;
      const std::set<HWND> copy = windows->second;
      for (HWND window : copy) ::SendMessage(window, WM_HISTORY_DATA_CLEARED, 1, static_cast<LPARAM>(commodity));
    }
    m_tickLists.erase(commodity);
  }
}

void CPushserverHistoryDataSource::NotifyClearData() {
  const std::map<uint32_t, SRealTimeRegistration> copy = m_mapRealTimeRegistration;
  for (const auto& entry : copy) {
    if (entry.second.periods.empty()) {
      UnregisterRealTime(Std60Min, entry.first);
      continue;
    }
    for (EStdHistory period : entry.second.periods) UnregisterRealTime(period, entry.first);
  }
  // Windows may still read the stores they were given until they register again; the source
  // keeps them until it is finalised.
  for (auto& entry : m_mapDataMemory)
    if (entry.second) m_abandonedStores.emplace_back(entry.second);
  m_mapDataMemory.clear();
  m_mapRegisterWnd.clear();
  m_mapRealTimeRegistration.clear();
  m_mapRefPrice.clear();
  m_mapRealTimeInfo.clear();
  m_mapFuturesInfo.clear();
  m_mapAfterHoursTwin.clear();
  m_tickLists.clear();
  m_todayBuilders.clear();
}
