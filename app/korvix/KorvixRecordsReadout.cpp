#include "KorvixRecordsReadout.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "KorvixFrameBroadcast.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"

namespace {

namespace VG = VeskDataGroup;

constexpr UINT_PTR kReadoutTimer = 1;
constexpr UINT kReadoutIntervalMs = 200;

// An empty level of the book reads as no price; the file shows it as the wire's 0.
long long ReadoutPrice(int32_t price) { return price == static_cast<int32_t>(0x80000001) ? 0 : price; }

void ReadoutList(std::ostringstream& out, const char* name, const int32_t* values, bool prices) {
  out << ' ' << name << '=';
  for (int i = 0; i < 5; ++i) out << (i ? "," : "") << (prices ? ReadoutPrice(values[i]) : values[i]);
}

}  // namespace

std::unique_ptr<CKorvixRecordsReadout> CKorvixRecordsReadout::FromEnvironment() {
  const char* path = std::getenv("KORVIX_READOUT");
  const char* keys = std::getenv("KORVIX_READOUT_KEYS");
  if (!path || !*path || !keys || !*keys) return nullptr;
  std::vector<std::pair<int, int>> parsed;
  std::istringstream list(keys);
  for (std::string key; std::getline(list, key, ',');) {
    int market = 0, sysno = 0;
    if (std::sscanf(key.c_str(), "%d:%d", &market, &sysno) == 2) parsed.emplace_back(market, sysno);
  }
  std::unique_ptr<CKorvixRecordsReadout> readout(new CKorvixRecordsReadout(path, std::move(parsed)));
  if (!readout->CreateEx(0, AfxRegisterWndClass(0), "records read-out", 0, 0, 0, 0, 0, nullptr, nullptr)) return nullptr;
  readout->SetTimer(kReadoutTimer, kReadoutIntervalMs, nullptr);
  return readout;
}

CKorvixRecordsReadout::CKorvixRecordsReadout(std::string path, std::vector<std::pair<int, int>> keys)
    : m_path(std::move(path)), m_keys(std::move(keys)) {}

CKorvixRecordsReadout::~CKorvixRecordsReadout() {
  if (!GetSafeHwnd()) return;
  VeskDataLib::UnregisterWindow(GetSafeHwnd());
  DestroyWindow();
}

LRESULT CKorvixRecordsReadout::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kReadoutTimer) {
    Refresh();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CKorvixRecordsReadout::Refresh() {
  // A restart of the data library replaces every record: the keys are followed again after it.
  if (IsFramesClearRunning() || !VeskDataLib::IsMDLibStarted()) return;
  const std::string text = Describe();
  if (text == m_written) return;
  if (Platform::WriteFileAtomically(m_path, text)) m_written = text;
}

std::string CKorvixRecordsReadout::Describe() {
  std::ostringstream out;
  for (const auto& [market, sysno] : m_keys) {
    const uint32_t id = VeskDataLib::QueryCommodityIDByMarketAndSysId(market, sysno);
    if (!VeskDataLib::IsValidCommodityID(id)) continue;
    // Registering again is a no-op; the first one subscribes.
    const bool book = VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VG::eBest5AskBidPriceVolumeData) == 1;
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VG::eCommonPriceVolumeData);
    const auto* quote =
        static_cast<const VG::CCommonPriceVolumeData*>(VeskDataLib::GetCommodityGroupData_(id, VG::eCommonPriceVolumeData));
    if (!quote) continue;
    {
      VG::CBaseDataLock lock(quote);
      out << market << ':' << sysno << " last=" << ReadoutPrice(quote->TradePrice) << " volume=" << quote->TradeVolume;
    }
    const auto* five = book ? static_cast<const VG::CBest5AskBidPriceVolumeData*>(
                                  VeskDataLib::GetCommodityGroupData_(id, VG::eBest5AskBidPriceVolumeData))
                            : nullptr;
    if (five) {
      VG::CBaseDataLock lock(five);
      const int32_t bid[] = {five->BestBidPrice1, five->BestBidPrice2, five->BestBidPrice3, five->BestBidPrice4,
                             five->BestBidPrice5};
      const int32_t bidVolume[] = {five->BestBidVolume1, five->BestBidVolume2, five->BestBidVolume3,
                                   five->BestBidVolume4, five->BestBidVolume5};
      const int32_t ask[] = {five->BestAskPrice1, five->BestAskPrice2, five->BestAskPrice3, five->BestAskPrice4,
                             five->BestAskPrice5};
      const int32_t askVolume[] = {five->BestAskVolume1, five->BestAskVolume2, five->BestAskVolume3,
                                   five->BestAskVolume4, five->BestAskVolume5};
      ReadoutList(out, "bid", bid, true);
      ReadoutList(out, "bid_vol", bidVolume, false);
      ReadoutList(out, "ask", ask, true);
      ReadoutList(out, "ask_vol", askVolume, false);
    }
    out << '\n';
  }
  return out.str();
}
