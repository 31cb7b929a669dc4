// Small pieces every quote decoder uses: little-endian reads at checked offsets, compare-and-store
// of a field with its mask bit, and the message layouts (channel, type, least length, name and
// field tables: wire offset, wire form, record member, bit) that one loop decodes. The layouts
// are gathered in PSCWireLayouts.cpp. Decoding thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PSCDataConverter.h"
#include "PriceHelpers.h"
#include "platform/WinTypes.h"

namespace PSC {
namespace Wire {

// Offsets from the payload's start; the caller has checked the length.
inline uint8_t U8(const BYTE* p, size_t at) { return p[at]; }
inline uint16_t U16(const BYTE* p, size_t at) { return PayloadUInt16(p + at); }
inline int16_t I16(const BYTE* p, size_t at) { return PayloadInt16(p + at); }
inline uint32_t U32(const BYTE* p, size_t at) { return PayloadUInt32(p + at); }
inline int32_t I32(const BYTE* p, size_t at) { return PayloadInt32(p + at); }

// A price as stored: the server's sentinels become the library's special prices.
inline int32_t Price(const BYTE* p, size_t at, uint16_t marketId) {
  LONG price = I32(p, at);
  ConvertSpecialPrice(marketId, price);
  return static_cast<int32_t>(price);
}

}  // namespace Wire

// Stores `value` when it differs and sets the field's bit.
template <class T, class V>
inline void PutField(T& field, V value, int bit, uint32_t& mask) {
  const T converted = static_cast<T>(value);
  if (field != converted) {
    field = converted;
    mask |= 1u << bit;
  }
}

// How a 32-bit field lies on the wire.
enum class EWireForm : uint8_t { Int16, Int32, UInt32, Price };

// A field as it lies on the wire, whatever record it goes to: its offset from the payload's
// start, its form, the record's mask bit and the record member's name.
struct SWireFieldLayout {
  uint16_t offset;
  EWireForm form;
  uint8_t bit;
  const char* member;
};

template <class R>
struct SWireField {
  SWireFieldLayout wire;
  int32_t R::*member;
};

// A field row; the member is named once, for the record and for the layout's listing.
#define PSC_WIRE_FIELD(R, Member, offset, form, bit) \
  { {offset, ::PSC::EWireForm::form, bit, #Member}, &R::Member }

// The record type a field table was written for, compared before its fields are applied.
template <class R>
inline constexpr char kWireRecordTag = 0;

// One field table of a message: the fields of one record, whatever its type.
struct SWireFieldSet {
  const void* fields = nullptr;  // SWireField<R>[count]
  size_t count = 0;
  size_t stride = 0;
  const void* record = nullptr;  // &kWireRecordTag<R>

  const SWireFieldLayout& operator[](size_t i) const {
    return *reinterpret_cast<const SWireFieldLayout*>(static_cast<const char*>(fields) + i * stride);
  }
};

template <class R, size_t N>
constexpr SWireFieldSet WireFieldSet(const SWireField<R> (&fields)[N]) {
  return {fields, N, sizeof(SWireField<R>), &kWireRecordTag<R>};
}

// One message of the push stream: its channel and type, the least payload it must carry, the
// decoder's name in the log and the tables of its fixed fields (up to two records). What a
// message carries beyond them (counts, variants, values worked out from several fields) its
// decoder reads by hand.
struct SWireMessageLayout {
  uint8_t channel;
  uint8_t messageType;
  uint16_t minLength;
  const char* name;
  SWireFieldSet sets[2];
};

#define PSC_MESSAGE_LAYOUT(N, T, minLength, ...) \
  ::PSC::SWireMessageLayout { N, T, minLength, PSC_DECODER_NAME(N, T), { __VA_ARGS__ } }
// A message whose lines in the log carry another name than its decoder's (its converter's).
#define PSC_MESSAGE_LAYOUT_NAMED(N, T, minLength, name) \
  ::PSC::SWireMessageLayout { N, T, minLength, name, {} }

// Every message layout the decoders hold, in channel and type order.
const SWireMessageLayout* const* GetWireMessageLayouts(size_t* count);
// The layouts of each decoder file, gathered by GetWireMessageLayouts.
const SWireMessageLayout* const* BestPriceMessageLayouts(size_t* count);
const SWireMessageLayout* const* MarketMessageLayouts(size_t* count);
const SWireMessageLayout* const* BoardMessageLayouts(size_t* count);
const SWireMessageLayout* const* TickMessageLayouts(size_t* count);
const SWireMessageLayout* const* HistoryMessageLayouts(size_t* count);
const SWireMessageLayout* const* NewsMessageLayouts(size_t* count);
const SWireMessageLayout* const* ServiceMessageLayouts(size_t* count);
const SWireMessageLayout* const* AlertMessageLayouts(size_t* count);
const SWireMessageLayout* const* ProfileMessageLayouts(size_t* count);
const SWireMessageLayout* const* SystemMessageLayouts(size_t* count);

inline int32_t ReadWireForm(const BYTE* p, size_t at, EWireForm form, uint16_t marketId) {
  switch (form) {
    case EWireForm::Int16: return Wire::I16(p, at);
    case EWireForm::UInt32: return static_cast<int32_t>(Wire::U32(p, at));
    case EWireForm::Price: return Wire::Price(p, at, marketId);
    case EWireForm::Int32: break;
  }
  return Wire::I32(p, at);
}

// Compares and stores every field of the layout's table of record type R (none of a table of
// another type); the bits of the fields that changed. The caller has checked the payload against
// the layout's least length, which holds every field.
template <class R>
inline uint32_t ApplyWireFields(R& record, const BYTE* payload, uint16_t marketId, const SWireMessageLayout& layout) {
  uint32_t mask = 0;
  for (const SWireFieldSet& set : layout.sets) {
    if (set.record != &kWireRecordTag<R>) continue;
    for (size_t i = 0; i < set.count; ++i) {
      const SWireField<R>& f = static_cast<const SWireField<R>*>(set.fields)[i];
      PutField(record.*(f.member), ReadWireForm(payload, f.wire.offset, f.wire.form, marketId), f.wire.bit, mask);
    }
  }
  return mask;
}

// The layout's checks before a decoder reads: a payload shorter than the layout gets the
// short-payload line and kNoCommodityID, as does a server key the session does not know
// (its unknown-commodity line); otherwise the payload's commodity.
uint32_t OpenWireMessage(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length);
// Only the length check: false (after the short-payload line) when the payload is short.
bool CheckWireLength(IPSCSession& session, const SWireMessageLayout& layout, DWORD length);

}  // namespace PSC
