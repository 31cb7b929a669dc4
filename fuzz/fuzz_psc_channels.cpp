// links: VeskDataLib
// The quote channels' decoders with their records present: any payload on any channel and
// message type, for commodities that hold every data group, must be decoded, logged as bad data
// or dropped, never crash or read past its end. Input: channel, message type, then the payload.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "IVeskDataHandler.h"
#include "PSC/IPSCSession.h"
#include "PSC/PSCDataConverter.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"
#include "QuietDataLibSession.h"

namespace {

using VeskDataGroup::EDataGroupType;

// A listed stock, an emerging-board stock, a Shanghai stock, a futures contract, an option, an
// international commodity and the listed market's index, each with every data group.
CQuietPscSession& FuzzLibrary() {
  static CQuietPscSession* session = [] {
    StartQuietDataLib();
    auto* s = new CQuietPscSession();
    struct SListed {
      EMarketType type;
      uint16_t marketId, systemNo;
    } listed[] = {{eMarketTSE, 32, 101}, {eMarketREG, 44, 7},   {eMarketSHS, 60, 501}, {eMarketFUT, 40, 301},
                  {eMarketTFO, 46, 401}, {eMarketINT, 48, 9},  {eMarketTSEI, 31, 0},  {eMarketOTCI, 30, 0}};
    for (const SListed& l : listed) {
      CVeskCommodity* c = nullptr;
      const uint32_t id = l.systemNo == 0 ? static_cast<uint32_t>(l.type) : l.type | (1u << 16);
      CVeskDataHolder::Instance()->GetRepository()->AddCommodity(l.type, id, "F", "F", "F", "", 2, &c);
      if (!c) continue;
      c->SetProperty(eCPRefPrice, static_cast<LONG>(1000));
      c->SetProperty(eCPCeilingPrice, static_cast<LONG>(1100));
      c->SetProperty(eCPFloorPrice, static_cast<LONG>(900));
      c->SetProperty(eCPOpenTime, static_cast<LONG>(9 << 16));
      for (int g = 0; g < VeskDataGroup::eDataGroupCount; ++g)
        if (g != VeskDataGroup::eFuturesAnalyticValuationData && g != VeskDataGroup::eOptionAnalyticValuationData)
          c->CreateData(static_cast<EDataGroupType>(g));
      s->keys[static_cast<uint32_t>(l.marketId) << 16 | l.systemNo] = c->GetCommodityID();
    }
    return s;
  }();
  return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CQuietPscSession& session = FuzzLibrary();
  // An exact-size copy, so reading one byte past the payload is caught.
  std::vector<uint8_t> payload(data + 2, data + size);
  PSC::UpdateData_(session, data[0], data[1], static_cast<DWORD>(payload.size()),
                   payload.empty() ? nullptr : payload.data());
  // The posts would pile up on this thread's queue.
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  return 0;
}
