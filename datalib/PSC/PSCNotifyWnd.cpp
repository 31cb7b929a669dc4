#include "PSCNotifyWnd.h"

#include <atomic>
#include <memory>

#include "CGlobalSetting.h"
#include "CVeskDataSetting.h"
#include "PSCDataDispatcher.h"
#include "PSCDataHandler.h"
#include "PSCMessageItems.h"
#include "VeskDataHolder.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "platform/Time.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

std::atomic<int> g_reconnectPending{0};

bool SinkMessageKeyInRange(WPARAM wParam) {
  const unsigned low = static_cast<unsigned>(wParam & 0xFFFF), high = static_cast<unsigned>((wParam >> 16) & 0xFFFF);
  return low >= 1 && low <= 6 && high >= 1 && high <= 6;
}

// A reconnect value between 1 and 499 ms is raised to 500.
int ReconnectAtLeastHalfSecond(int value) { return value >= 1 && value <= 499 ? 500 : value; }

}  // namespace

BEGIN_MESSAGE_MAP(CPSCNotifyWnd, CWnd)
ON_MESSAGE(CPSCNotifyWnd::kEvent, OnPSCEvent)
ON_MESSAGE(CPSCNotifyWnd::kDrainMessages, OnPushMessagesQueued)
ON_MESSAGE(CPSCNotifyWnd::kResetMessageList, OnNewsDateNotice)
ON_MESSAGE(CPSCNotifyWnd::kLostConnection, OnAsyncSocketLostConnection)
ON_MESSAGE(CPSCNotifyWnd::kNotice, OnPSCNotice)
ON_MESSAGE(CPSCNotifyWnd::kKeepAlive, OnKeepAlive)
ON_MESSAGE(CPSCNotifyWnd::kUserMessage, OnUserMessage)
ON_MESSAGE(CPSCNotifyWnd::kPushName, OnPushName)
ON_MESSAGE(CPSCNotifyWnd::kStreamDelivery, OnStreamDelivery)
ON_MESSAGE(CPSCNotifyWnd::kNewsDetail, OnNewsDetail)
ON_MESSAGE(CPSCNotifyWnd::kRestartQuestion, OnRestartQuestion)
ON_MESSAGE(CPSCNotifyWnd::kMarketDataWanted, OnMarketDataWanted)
ON_MESSAGE(CPSCNotifyWnd::kNewsDate, OnNewsDate)
ON_MESSAGE(CPSCNotifyWnd::kNoticeText, OnNoticeText)
ON_MESSAGE(CPSCNotifyWnd::kErrorSnapshot, OnErrorSnapshot)
ON_MESSAGE(CPSCNotifyWnd::kQueueRoom, OnQueueRoom)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPSCNotifyWnd::CPSCNotifyWnd(IPSCSinkOwner* owner, CPSCMessageItemQueue* items) : m_pOwner(owner), m_pItems(items) {}

CPSCNotifyWnd::~CPSCNotifyWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CPSCNotifyWnd::CreateSink() {
  if (!CreateEx(0, AfxRegisterWndClass(0), "PSCDataHandler Notification Sink", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr))
    return FALSE;
  m_hSafe.store(GetSafeHwnd(), std::memory_order_release);
  if (m_pItems) m_pItems->SetSink(GetSafeHwnd());
  return TRUE;
}

void CPSCNotifyWnd::SetReconnectSettings(int intervalMs, int randomSeedMs) {
  m_bHaveSettings = true;
  m_nReconnectInterval = intervalMs;
  m_nReconnectSeed = randomSeedMs;
}

BOOL CPSCNotifyWnd::IsReconnectPending() { return g_reconnectPending.load() ? TRUE : FALSE; }

CVeskDataMsgHandler* CPSCNotifyWnd::MsgHandler() const {
  if (m_pMsgHandler) return m_pMsgHandler;
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  return holder ? holder->GetMsgHandler() : nullptr;
}

UINT CPSCNotifyWnd::ReconnectDelay() const {
  int interval = m_nReconnectInterval, seed = m_nReconnectSeed;
  if (!m_bHaveSettings) {
    CVeskDataHolder* holder = CVeskDataHolder::Instance();
    if (holder && holder->GetDataSetting()) {
      interval = holder->GetDataSetting()->GetReconnectTimerInterval();
      seed = holder->GetDataSetting()->GetReconnectTimerRandomSeed();
    }
  }
  interval = ReconnectAtLeastHalfSecond(interval);
  seed = ReconnectAtLeastHalfSecond(seed);
  if (interval < 0) interval = 0;
  // A spread of 0 (or below) gives the interval alone.
  if (seed <= 0) return static_cast<UINT>(interval);
  return static_cast<UINT>(interval) + static_cast<UINT>(::GetTickCount() % static_cast<DWORD>(seed));
}

int CPSCNotifyWnd::SetReconnectTimer(UINT delayMs) {
  if (delayMs == 0 || m_nReconnectTimerID != 0 || !GetSafeHwnd()) return 0;
  ::VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::CNotifyWnd::SetReconnectTimer", __FILE__, __LINE__,
                                 "- Try to Reconnect After %d  (ms).\n", static_cast<int>(delayMs));
  ::VeskDataLib::OutputDSFunction("Try to Reconnect After %d  (ms).\n", static_cast<int>(delayMs));
  m_nReconnectTimerID = SetTimer(kReconnectTimerID, delayMs);
  if (m_nReconnectTimerID == 0) return 0;
  g_reconnectPending.store(1);
  return 1;
}

// ---- posting and sending from other threads ----

BOOL CPSCNotifyWnd::PostEvent(int event, LPARAM value) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  return hwnd ? ::PostMessage(hwnd, kEvent, static_cast<WPARAM>(event), value) : FALSE;
}

BOOL CPSCNotifyWnd::PostUserMessage(const char* text) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd || !text) return FALSE;
  auto* copy = new CString(text);
  if (::PostMessage(hwnd, kUserMessage, 0, reinterpret_cast<LPARAM>(copy))) return TRUE;
  delete copy;
  return FALSE;
}

BOOL CPSCNotifyWnd::PostNewsDate(int category, LONG date) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  return hwnd ? ::PostMessage(hwnd, kNewsDate, static_cast<WPARAM>(category), static_cast<LPARAM>(date)) : FALSE;
}

BOOL CPSCNotifyWnd::PostNoticeText(const CString& text) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd) return FALSE;
  auto* copy = new CString(text);
  if (::PostMessage(hwnd, kNoticeText, 0, reinterpret_cast<LPARAM>(copy))) return TRUE;
  delete copy;
  return FALSE;
}

LRESULT CPSCNotifyWnd::OnNewsDate(WPARAM wParam, LPARAM lParam) {
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

// The picture is of the main frame, which is what the user saw while the link was silent.
LRESULT CPSCNotifyWnd::OnErrorSnapshot(WPARAM, LPARAM) {
  CWnd* main = AfxGetMainWnd();
  return main && main->GetSafeHwnd() ? CPSCDataHandler::SaveErrorSnapshot(main->GetSafeHwnd()) : 0;
}

LRESULT CPSCNotifyWnd::OnNoticeText(WPARAM, LPARAM lParam) {
  std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
  if (!text) return 0;
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd())
    ::SendMessage(main->GetSafeHwnd(), WM_VESK_PSC_NOTICE, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(*text)));
  return 0;
}

BOOL CPSCNotifyWnd::PostPushName(const char* name, int length) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd || !name) return FALSE;
  auto* copy = new CString(name, length);
  if (::PostMessage(hwnd, kPushName, 0, reinterpret_cast<LPARAM>(copy))) return TRUE;
  delete copy;
  return FALSE;
}

namespace {
struct SRestartQuestion {
  CString text, yesLine, noLine;
};
}  // namespace

BOOL CPSCNotifyWnd::PostRestartQuestion(const char* text, const char* yesLine, const char* noLine) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd || !text) return FALSE;
  auto* question = new SRestartQuestion{text, yesLine ? yesLine : "", noLine ? noLine : ""};
  if (::PostMessage(hwnd, kRestartQuestion, 0, reinterpret_cast<LPARAM>(question))) return TRUE;
  delete question;
  return FALSE;
}

BOOL CPSCNotifyWnd::PostMarketDataWanted(uint16_t marketId) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  return hwnd ? ::PostMessage(hwnd, kMarketDataWanted, marketId, 0) : FALSE;
}

bool CPSCNotifyWnd::DeliveriesRefused() const { return m_pDispatcher && m_pDispatcher->IsStopping(); }

int CPSCNotifyWnd::DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd || DeliveriesRefused()) return 0;
  SStreamDelivery delivery{stream, &key, wParam, lParam};
  return static_cast<int>(::SendMessage(hwnd, kStreamDelivery, 0, reinterpret_cast<LPARAM>(&delivery)));
}

int IPSCSinkOwner::DeliverStockNewsToWindows(uint32_t commodityId, const std::deque<OrderType::SStockNews>& list,
                                             bool, const std::vector<HWND>& windows) {
  int sent = 0;
  for (HWND window : windows) {
    if (!::IsWindow(window)) continue;
    ::SendMessage(window, WM_VESK_STOCK_NEWS, static_cast<WPARAM>(commodityId), reinterpret_cast<LPARAM>(&list));
    ++sent;
  }
  return sent;
}

int CPSCNotifyWnd::DeliverStockNews(uint32_t commodityId, std::deque<OrderType::SStockNews>* list, bool single) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd || !list || DeliveriesRefused()) return 0;
  const std::string key = CVeskStreamRegistry::Key(commodityId);
  SStreamDelivery delivery{eStreamStockNews, &key, static_cast<WPARAM>(commodityId), reinterpret_cast<LPARAM>(list),
                           single ? 2 : 1};
  return static_cast<int>(::SendMessage(hwnd, kStreamDelivery, 0, reinterpret_cast<LPARAM>(&delivery)));
}

int CPSCNotifyWnd::DeliverNewsDetail(int kind, int serialNo, const char* text) {
  HWND hwnd = m_hSafe.load(std::memory_order_acquire);
  if (!hwnd || !text || kind < 1 || kind > 6 || DeliveriesRefused()) return 0;
  SNewsDetail detail{kind, serialNo, text};
  return static_cast<int>(::SendMessage(hwnd, kNewsDetail, 0, reinterpret_cast<LPARAM>(&detail)));
}

// ---- handlers (UI thread) ----

LRESULT CPSCNotifyWnd::OnPSCEvent(WPARAM wParam, LPARAM lParam) {
  if (m_pOwner) m_pOwner->RaiseEvent(static_cast<int>(wParam), static_cast<LONG>(lParam));
  return 0;
}

LRESULT CPSCNotifyWnd::OnPushMessagesQueued(WPARAM wParam, LPARAM) {
  if (SinkMessageKeyInRange(wParam) && m_pItems) m_pItems->DrainMessageItems();
  return 0;
}

LRESULT CPSCNotifyWnd::OnNewsDateNotice(WPARAM wParam, LPARAM lParam) {
  if (SinkMessageKeyInRange(wParam) && m_pItems)
    m_pItems->ResetMessageList(static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
                               static_cast<LONG>(lParam));
  return 0;
}

LRESULT CPSCNotifyWnd::OnAsyncSocketLostConnection(WPARAM wParam, LPARAM) {
  if (!m_pOwner || !m_pOwner->IsLibraryStarted()) return 0;
  if (wParam != 0) {
    if (m_nReconnectTimerID != 0) {
      ::VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::CNotifyWnd::OnAsyncSocketLostConnection", __FILE__,
                                     __LINE__, "[ 快速重連 ] Not Execute !Clear Data Timer is running !! ");
      return 0;
    }
    m_pOwner->PSCReconnect(0);
    return 0;
  }
  SetReconnectTimer(ReconnectDelay());
  return 0;
}

LRESULT CPSCNotifyWnd::OnPSCNotice(WPARAM wParam, LPARAM lParam) {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) ::SendMessage(main->GetSafeHwnd(), WM_VESK_PSC_NOTICE, wParam, lParam);
  return 0;
}

LRESULT CPSCNotifyWnd::OnKeepAlive(WPARAM, LPARAM) {
  if (m_nReconnectTimerID == 0 && m_pOwner) m_pOwner->SendKeepAliveRequest();
  return 0;
}

LRESULT CPSCNotifyWnd::OnUserMessage(WPARAM, LPARAM lParam) {
  CString* text = reinterpret_cast<CString*>(lParam);
  if (!text) return 0;
  AfxMessageBox(*text, MB_OK | MB_ICONEXCLAMATION);
  delete text;
  return 0;
}

LRESULT CPSCNotifyWnd::OnRestartQuestion(WPARAM, LPARAM lParam) {
  auto* question = reinterpret_cast<SRestartQuestion*>(lParam);
  if (!question) return 0;
  const bool yes = AfxMessageBox(question->text, MB_YESNO | MB_ICONINFORMATION) == IDYES;
  const CString& line = yes ? question->yesLine : question->noLine;
  if (!line.IsEmpty())
    ::VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::CNotifyWnd::OnRestartQuestion", __FILE__, __LINE__, "%s",
                                   static_cast<const char*>(line));
  delete question;
  // Yes closes the application (its exit command).
  CWnd* main = yes ? AfxGetMainWnd() : nullptr;
  if (main && main->GetSafeHwnd()) ::PostMessage(main->GetSafeHwnd(), WM_COMMAND, 0xE001, 0);
  return 0;
}

LRESULT CPSCNotifyWnd::OnQueueRoom(WPARAM, LPARAM) {
  if (m_pOwner) m_pOwner->ResumeReading();
  return 0;
}

LRESULT CPSCNotifyWnd::OnMarketDataWanted(WPARAM wParam, LPARAM) {
  if (m_pOwner) m_pOwner->RequestMarketData(static_cast<uint16_t>(wParam));
  return 0;
}

LRESULT CPSCNotifyWnd::OnPushName(WPARAM, LPARAM lParam) {
  CString* name = reinterpret_cast<CString*>(lParam);
  if (!name) return 0;
  VeskConfig::CGlobalSetting::Instance().SetPushName(*name);
  delete name;
  return 0;
}

LRESULT CPSCNotifyWnd::OnStreamDelivery(WPARAM, LPARAM lParam) {
  auto* delivery = reinterpret_cast<SStreamDelivery*>(lParam);
  CVeskDataMsgHandler* handler = MsgHandler();
  if (!delivery || !handler) return 0;
  if (delivery->stockNews && m_pOwner)
    return m_pOwner->DeliverStockNewsToWindows(
        static_cast<uint32_t>(delivery->wParam), *reinterpret_cast<const std::deque<OrderType::SStockNews>*>(delivery->lParam),
        delivery->stockNews == 2, handler->GetStreams().Windows(delivery->stream, *delivery->key));
  return handler->GetStreams().Send(delivery->stream, *delivery->key, delivery->wParam, delivery->lParam);
}

LRESULT CPSCNotifyWnd::OnNewsDetail(WPARAM, LPARAM lParam) {
  auto* detail = reinterpret_cast<SNewsDetail*>(lParam);
  CVeskDataMsgHandler* handler = MsgHandler();
  if (!detail || !handler) return 0;
  const std::vector<HWND> windows =
      handler->GetStreams().Windows(eStreamNewsDetail, CVeskStreamRegistry::Key(detail->kind, detail->serialNo));
  if (windows.empty()) return 0;
  CVeskDataMsgHandler::SendNewsDetail(windows, detail->kind, detail->serialNo, detail->text);
  return 1;
}

void CPSCNotifyWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kReconnectTimerID || m_nReconnectTimerID == 0) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  if (m_pOwner && m_pOwner->PSCReconnect(1)) {
    KillTimer(kReconnectTimerID);
    m_nReconnectTimerID = 0;
    g_reconnectPending.store(0);
  }
}

void CPSCNotifyWnd::OnDestroy() {
  if (m_nReconnectTimerID) KillTimer(kReconnectTimerID);
  m_nReconnectTimerID = 0;
  g_reconnectPending.store(0);
  m_hSafe.store(nullptr, std::memory_order_release);
  if (m_pItems) m_pItems->SetSink(nullptr);
  CWnd::OnDestroy();
}

}  // namespace PSC
