#include "PSC/PSCCommodityCDPHandle.h"

#include <chrono>
#include <cstring>

#include "CommodityHelperContext.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCSyncQuery.h"
#include "platform/Time.h"

namespace PSC {

namespace {

int32_t CDPAnswerInt(const std::vector<BYTE>& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

bool CDPPackedDate(LONG packed, int& year, int& month, int& day) {
  year = packed >> 16;
  month = (packed >> 8) & 0xFF;
  day = packed & 0xFF;
  return packed != 0 && std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                                   std::chrono::day(day)).ok();
}

}  // namespace

CString MakeCDPRequestDate(int year, int month, int day) {
  // A real calendar day back (1 March gives the last day of February).
  const std::chrono::sys_days date =
      std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                                         std::chrono::day(day))) -
      std::chrono::days(1);
  const std::chrono::year_month_day back(date);
  CString text;
  text.Format("%d%.2d%.2d", static_cast<int>(back.year()) - 1911, static_cast<unsigned>(back.month()),
              static_cast<unsigned>(back.day()));
  return text;
}

void SCDPRequest::Execute(const SVeskQueryContext& context) {
  SSyncQueryTarget target;
  target.host = context.login.address;
  target.port = context.login.port;
  target.loginId = context.login.userId;
  target.password = context.login.password;
  target.allSpeed = allSpeed;
  SSyncQueryRequest request;
  request.commodityId = requestCommodityId;
  request.text = requestText;
  request.timeoutMs = CPSCCommodityCDPHandle::kQueryTimeoutMs;
  RunSyncQuery(request, target);
  status = target.status;
  if (SUCCEEDED(status) && target.result.size() >= 25) {
    const uint16_t marketId = static_cast<uint16_t>(target.result[0] | target.result[1] << 8);
    const uint16_t serial = static_cast<uint16_t>(target.result[2] | target.result[3] << 8);
    workerCommodityId = static_cast<uint32_t>(serial) << 16 | static_cast<uint32_t>(MarketIdToMarketTypeEx(marketId));
    for (int i = 0; i < 4; ++i) workerValues[i] = CDPAnswerInt(target.result, 9 + 4 * i);
  }
}

bool SCDPRequest::Finish() {
  answer.result = status;
  if (status >= 0) {
    std::memcpy(answer.values, workerValues, sizeof answer.values);
    answer.commodityId = workerCommodityId;
  } else if (answer.commodityId == 0xFFFFFFFFu) {
    // A failure still names its commodity, so that the owner can tell its windows.
    answer.commodityId = requestCommodityId;
  }
  return true;
}

CPSCCommodityCDPHandle::CPSCCommodityCDPHandle() : m_engine("CPSCCommodityCDPHandle::CNotifyWnd Notification Sink") {}

BOOL CPSCCommodityCDPHandle::Initialize() { return m_engine.Initialize(QueryServerLogin()); }

BOOL CPSCCommodityCDPHandle::Query(uint32_t commodityId) {
  if (!m_engine.IsStarted() || commodityId == 0xFFFFFFFFu) return FALSE;
  if (m_engine.Find(commodityId)) return m_engine.Register(commodityId, std::make_unique<SCDPRequest>());
  auto request = std::make_unique<SCDPRequest>();
  request->requestCommodityId = commodityId;
  LONG packed = 0;
  int year = 0, month = 0, day = 0;
  if (!CommodityHelper::QueryMarketProfile(static_cast<int32_t>(commodityId & 0xFFFF), 0, packed) ||
      !CDPPackedDate(packed, year, month, day)) {
    packed = 0;
    CommodityHelper::QueryMarketProfile(1, 0, packed);
    if (!CDPPackedDate(packed, year, month, day)) {
      // No trading date known: today's local date.
      SYSTEMTIME now{};
      ::GetLocalTime(&now);
      year = now.wYear;
      month = now.wMonth;
      day = now.wDay;
    }
  }
  request->requestText = MakeCDPRequestDate(year, month, day);
  return m_engine.Register(commodityId, std::move(request));
}

}  // namespace PSC
