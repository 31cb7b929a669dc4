#include "PSC/PSCCommodityRankingHandle.h"

#include "CGlobalSetting.h"
#include "CommodityHelperContext.h"
#include "PSC/PSCSyncQuery.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace PSC {

// Follows the quote server's clock for the handle: registered for system event 1 while it lives.
class CRankingClockWnd : public CWnd {
 public:
  explicit CRankingClockWnd(CPSCCommodityRankingHandle* owner) : m_pOwner(owner) {}
  ~CRankingClockWnd() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  BOOL CreateSink() {
    if (!CreateEx(0, AfxRegisterWndClass(0), "CPSCCommodityRankingHandle::CClockWnd", 0, 0, 0, 0, 0, HWND_MESSAGE,
                  nullptr))
      return FALSE;
    ::VeskDataLib::RegisterSysEvent(GetSafeHwnd(), 1);
    return TRUE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_SYS_EVENT) return m_pOwner->OnSysEvent(wParam, lParam);
    if (message == WM_DESTROY) ::VeskDataLib::UnregisterSysEvent(GetSafeHwnd(), 1);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CPSCCommodityRankingHandle* m_pOwner;
};

uint32_t MakeRankingKey(int market, int data) {
  if (market < 1 || market > 7 || data < 1 || data > 44) return 0;
  return static_cast<uint32_t>(data) << 16 | static_cast<uint32_t>(market);
}

int RankingKeyMarket(uint32_t key) {
  const int market = static_cast<int>(key & 0xFFFF);
  return market >= 1 && market <= 7 ? market : 0;
}

int RankingKeyData(uint32_t key) { return key >= 0x10000 && key <= 0x2CFFFF ? static_cast<int>(key >> 16) : 0; }

bool IsUncutRanking(int data) { return data == 1 || data == 2 || data == 37 || data == 38 || data == 43; }

CString MakeRankingQueryLine(int serverMarket, int serverData) {
  CString line;
  line.Format("sendQUERY:27*%d*%d\n", serverData, serverMarket);
  return line;
}

HRESULT ParseRankingAnswer(const std::vector<BYTE>& answer, int serverMarket, std::deque<std::string>& symbols) {
  symbols.clear();
  if (answer.empty()) return S_OK;
  if (answer[0] != static_cast<BYTE>(serverMarket & 0xFF)) return kSyncQueryUnexpected;
  std::string text(answer.begin() + 1, answer.end());
  if (text.find('*') != std::string::npos) {
    while (!text.empty()) {
      const size_t star = text.find('*');
      if (star == std::string::npos) {
        symbols.push_back(text);
        break;
      }
      std::string symbol = text.substr(0, star);
      symbol.erase(symbol.find_last_not_of(" \t\r\n") + 1);
      symbols.push_back(symbol);
      const size_t next = text.find_first_not_of('*', star);
      text = next == std::string::npos ? std::string() : text.substr(next);
    }
    return S_OK;
  }
  if (text.size() % 6 != 0) return kSyncQueryUnexpected;
  for (size_t at = 0; at < text.size(); at += 6) {
    std::string field = text.substr(at, 6);
    std::erase(field, ' ');
    symbols.push_back(field);
  }
  return S_OK;
}

void SRankingRequest::Execute(const SVeskQueryContext& context) {
  replySymbols.clear();
  if (context.login.port == 0) {
    queryResult = E_INVALIDARG;
    return;
  }
  SSyncQueryTarget target;
  target.host = context.login.address;
  target.port = context.login.port;
  target.loginId = context.login.userId;
  target.password = context.login.password;
  target.allSpeed = VeskConfig::CGlobalSetting::Instance().GetIsEnablePSCAllSpeed() ? TRUE : FALSE;
  RunQueryExchange(MakeRankingQueryLine(serverMarket, serverData), 27,
                   timeoutMs ? *timeoutMs : CPSCCommodityRankingHandle::kQueryTimeoutMs, target);
  queryResult = target.status;
  if (queryResult < 0) return;
  const HRESULT parsed = ParseRankingAnswer(target.result, serverMarket, replySymbols);
  if (parsed < 0) {
    replySymbols.clear();
    queryResult = parsed;
  }
}

bool SRankingRequest::Finish() {
  answer.commodityIds.clear();
  answer.result = queryResult;
  if (queryResult >= 0) {
    const size_t cut = IsUncutRanking(answer.data) || !limit || *limit <= 0 ? replySymbols.size()
                                                                             : static_cast<size_t>(*limit);
    for (const std::string& symbol : replySymbols) {
      // Full once it holds more than the limit: a cut list ends at the limit plus one.
      if (answer.commodityIds.size() > cut) break;
      const uint32_t id = CommodityHelper::FindCommodityIDBySymbol(symbol.c_str());
      if (id != 0xFFFFFFFFu) answer.commodityIds.push_back(id);
    }
  }
  replySymbols.clear();
  return true;
}

CPSCCommodityRankingHandle::CPSCCommodityRankingHandle()
    : m_engine("CPSCCommodityRankingHandle::CNotifyWnd Notification Sink") {}

CPSCCommodityRankingHandle::~CPSCCommodityRankingHandle() {
  Stop();
  Finalize();
}

BOOL CPSCCommodityRankingHandle::Initialize() { return Initialize(QueryServerLogin()); }

BOOL CPSCCommodityRankingHandle::Initialize(const SVeskQueryLogin& login) { return m_engine.Initialize(login); }

BOOL CPSCCommodityRankingHandle::Start() {
  if (!m_engine.Start()) return FALSE;
  m_pClock = std::make_unique<CRankingClockWnd>(this);
  if (m_pClock->CreateSink()) return TRUE;
  m_pClock.reset();
  m_engine.Stop();
  return FALSE;
}

BOOL CPSCCommodityRankingHandle::Stop() {
  m_pClock.reset();
  return m_engine.Stop();
}

BOOL CPSCCommodityRankingHandle::Finalize() { return m_engine.Finalize(); }

HWND CPSCCommodityRankingHandle::GetClockHwnd() const { return m_pClock ? m_pClock->GetSafeHwnd() : nullptr; }

BOOL CPSCCommodityRankingHandle::Register(int market, int data) {
  const uint32_t key = MakeRankingKey(market, data);
  if (!m_engine.IsStarted() || key == 0) return FALSE;
  if (m_engine.Find(key)) return m_engine.Register(key, std::make_unique<SRankingRequest>());
  auto request = std::make_unique<SRankingRequest>();
  request->answer.market = market;
  request->answer.data = data;
  request->serverMarket = market - 1;
  request->serverData = data;
  request->limit = &m_nLimit;
  request->timeoutMs = &m_nTimeoutMs;
  return m_engine.Register(key, std::move(request));
}

BOOL CPSCCommodityRankingHandle::Unregister(int market, int data) {
  const uint32_t key = MakeRankingKey(market, data);
  return key != 0 && m_engine.Unregister(key);
}

LRESULT CPSCCommodityRankingHandle::OnSysEvent(WPARAM event, LPARAM packedTime) {
  if (event != 1) return 0;
  if ((packedTime & 0xFF) == 0 && m_engine.IsStarted() && m_engine.RequestCount() > 0) RefreshAll();
  return 1;
}

int CPSCCommodityRankingHandle::RefreshAll() { return m_engine.Requeue(); }

}  // namespace PSC
