// Small pieces every quote decoder uses: little-endian reads at checked offsets, compare-and-store
// of a field with its mask bit, and field tables (wire offset, wire form, record member, bit) so
// that decoders that differ only in layout share one loop. Header-only, decoding thread only.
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

template <class R>
struct SWireField {
  uint16_t offset;
  EWireForm form;
  int32_t R::*member;
  uint8_t bit;
};

inline int32_t ReadWireForm(const BYTE* p, size_t at, EWireForm form, uint16_t marketId) {
  switch (form) {
    case EWireForm::Int16: return Wire::I16(p, at);
    case EWireForm::UInt32: return static_cast<int32_t>(Wire::U32(p, at));
    case EWireForm::Price: return Wire::Price(p, at, marketId);
    case EWireForm::Int32: break;
  }
  return Wire::I32(p, at);
}

// Compares and stores every field of the table; the bits of the fields that changed. The caller
// has checked the payload against the table's furthest offset.
template <class R, size_t N>
inline uint32_t ApplyWireFields(R& record, const BYTE* payload, uint16_t marketId, const SWireField<R> (&fields)[N]) {
  uint32_t mask = 0;
  for (const SWireField<R>& f : fields)
    PutField(record.*(f.member), ReadWireForm(payload, f.offset, f.form, marketId), f.bit, mask);
  return mask;
}

}  // namespace PSC
