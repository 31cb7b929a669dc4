#include <algorithm>
#include <array>
#include <vector>

#include "CVeskCommodity.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "VeskDataLibLog.h"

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

namespace {

// The rows as they enter, during the library's start (one thread); read-only afterwards.
std::vector<const SWireMessageLayout*>& EnteredLayouts() {
  static std::vector<const SWireMessageLayout*> rows;
  return rows;
}

// The rows in channel and type order, and where each channel's rows begin, once every row has
// entered (the first frame comes after the library's start).
struct SLayoutIndex {
  std::vector<const SWireMessageLayout*> rows;
  std::array<uint16_t, 257> channelStart{};
};

const SLayoutIndex& LayoutIndex() {
  static const SLayoutIndex index = [] {
    SLayoutIndex built;
    built.rows = EnteredLayouts();
    std::sort(built.rows.begin(), built.rows.end(), [](const SWireMessageLayout* a, const SWireMessageLayout* b) {
      return a->channel != b->channel ? a->channel < b->channel : a->messageType < b->messageType;
    });
    size_t at = 0;
    for (size_t channel = 0; channel <= 256; ++channel) {
      while (at < built.rows.size() && built.rows[at]->channel < channel) ++at;
      built.channelStart[channel] = static_cast<uint16_t>(at);
    }
    return built;
  }();
  return index;
}

}  // namespace

CWireMessageRegistration::CWireMessageRegistration(const SWireMessageLayout& layout) {
  EnteredLayouts().push_back(&layout);
}

const SWireMessageLayout* const* GetWireMessageLayouts(size_t* count) {
  const SLayoutIndex& index = LayoutIndex();
  if (count) *count = index.rows.size();
  return index.rows.data();
}

const SWireMessageLayout* FindWireMessageLayout(int channel, int messageType) {
  if (channel < 0 || channel > 255) return nullptr;
  const SLayoutIndex& index = LayoutIndex();
  const size_t c = static_cast<size_t>(channel);
  for (size_t i = index.channelStart[c]; i < index.channelStart[c + 1]; ++i)
    if (index.rows[i]->messageType == messageType) return index.rows[i];
  return nullptr;
}

bool DecodeRegisteredMessage(IPSCSession& session, int channel, int messageType, const BYTE* payload, DWORD length) {
  const SWireMessageLayout* layout = FindWireMessageLayout(channel, messageType);
  if (!layout) return false;
  layout->decoder(session, *layout, payload, length);
  return true;
}

int ConvertByMessageType(IPSCSession& session, int channel, const char* converterName, int messageType,
                         const BYTE* payload, DWORD length) {
  if (DecodeRegisteredMessage(session, channel, messageType, payload, length)) return 1;
  ::VeskDataLib::WriteMDLibLogEx(converterName, kPSCConverterSource, __LINE__, " Unknow : Channel(%d) MsgType= %d.",
                                 channel, messageType);
  return 1;
}

}  // namespace PSC
