#include <algorithm>
#include <vector>

#include "CVeskCommodity.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCQuoteChannels.h"

namespace PSC {

uint32_t OpenWireMessage(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (!CheckWireLength(session, layout, length)) return kNoCommodityID;
  return FindPayloadCommodity(session, payload, layout.name);
}

bool CheckWireLength(IPSCSession& session, const SWireMessageLayout& layout, DWORD length) {
  if (length >= layout.minLength) return true;
  ReportShortPayload(session, layout.name, length);
  return false;
}

const SWireMessageLayout* const* GetWireMessageLayouts(size_t* count) {
  static const std::vector<const SWireMessageLayout*> all = [] {
    std::vector<const SWireMessageLayout*> rows;
    for (auto list : {BestPriceMessageLayouts, MarketMessageLayouts, BoardMessageLayouts, TickMessageLayouts,
                      HistoryMessageLayouts, NewsMessageLayouts, ServiceMessageLayouts, AlertMessageLayouts,
                      ProfileMessageLayouts, SystemMessageLayouts}) {
      size_t n = 0;
      const SWireMessageLayout* const* part = list(&n);
      rows.insert(rows.end(), part, part + n);
    }
    std::sort(rows.begin(), rows.end(), [](const SWireMessageLayout* a, const SWireMessageLayout* b) {
      return a->channel != b->channel ? a->channel < b->channel : a->messageType < b->messageType;
    });
    return rows;
  }();
  if (count) *count = all.size();
  return all.data();
}

}  // namespace PSC
