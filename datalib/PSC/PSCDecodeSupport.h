// Small pieces every quote decoder uses: little-endian reads at checked offsets, compare-and-store
// of a field with its mask bit, and the message rows (channel, type, least length, name, decoder
// and field tables: wire offset, wire form, record member, bit) that one loop decodes. A row
// enters itself into the list in PSCWireLayouts.cpp, from which the converters dispatch. Decoding
// thread only, but for the list, which is complete before the library is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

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

// The column number of a record's member, and PutField on the member with its column's bit.
#define PSC_COLUMN_OF(record, Member) std::remove_reference_t<decltype(record)>::Column::Member
#define PSC_PUT_COLUMN(record, Member, value, mask) \
  PutField((record).Member, value, PSC_COLUMN_OF(record, Member), mask)

// How a field lies on the wire: the 32-bit forms a record takes as they come, and what decoders
// read themselves: one or two unsigned bytes, a time as three bytes (hour, minute, second; read
// as h << 16 | m << 8 | s), the low 29 bits and the top 3 bits of a 32-bit word.
enum class EWireForm : uint8_t { Int16, Int32, UInt32, Price, UInt8, UInt16, Time3, Low29, Top3 };

// A field as it lies on the wire, whatever record it goes to: its offset from the payload's
// start, its form, the record's mask bit and the record member's name (for a field a decoder
// reads itself, kReadBit and what the field carries).
struct SWireFieldLayout {
  uint16_t offset;
  EWireForm form;
  uint8_t bit;
  const char* member;
};

inline constexpr uint8_t kReadBit = 0xFF;

template <class R>
struct SWireField {
  SWireFieldLayout wire;
  int32_t R::*member;
};

// A field row; the member is named once, for the record, its column's bit and the layout's listing.
#define PSC_WIRE_FIELD(R, Member, offset, form) \
  { {offset, ::PSC::EWireForm::form, uint8_t(R::Column::Member), #Member}, &R::Member }

// A field a decoder reads itself, named for what it carries.
#define PSC_WIRE_READ(Name, offset, form) \
  { offset, ::PSC::EWireForm::form, ::PSC::kReadBit, #Name }

// The row of a field a decoder reads: `PSC_WIRE(table, Name)`; a name its table lacks does not build.
template <size_t N>
consteval const SWireFieldLayout& WireRow(const SWireFieldLayout (&rows)[N], std::string_view name) {
  for (const SWireFieldLayout& row : rows)
    if (name == row.member) return row;
  throw "the table has no row of this name";
}
#define PSC_WIRE(table, Name) ::PSC::WireRow(table, #Name)

// The market id alone, leading a market's payload, and the server key that leads most payloads:
// the market id and the system number.
inline constexpr SWireFieldLayout kMarketLeadReads[] = {
    PSC_WIRE_READ(MarketId, 0, UInt16),
};
inline constexpr SWireFieldLayout kServerKeyReads[] = {
    kMarketLeadReads[0],
    PSC_WIRE_READ(SysId, 2, UInt16),
};

// The offset a field table gives a record member, for a decoder's own reads of a field the table
// names; asked of a member the table does not name, it does not build.
template <class R, size_t N>
constexpr uint16_t WireFieldOffset(const SWireField<R> (&fields)[N], int32_t R::*member) {
  for (const SWireField<R>& f : fields)
    if (f.member == member) return f.wire.offset;
  throw "the field table does not name this member";
}

// The record type a field table was written for, compared before its fields are applied.
template <class R>
inline constexpr char kWireRecordTag = 0;

// One field table of a message: the fields of one record, whatever its type, or the fields its
// decoder reads (record null), their offsets from `base` (a record the message carries there).
struct SWireFieldSet {
  const void* fields = nullptr;  // SWireField<R>[count]
  size_t count = 0;
  size_t stride = 0;
  const void* record = nullptr;  // &kWireRecordTag<R>
  uint16_t base = 0;

  const SWireFieldLayout& operator[](size_t i) const {
    return *reinterpret_cast<const SWireFieldLayout*>(static_cast<const char*>(fields) + i * stride);
  }
};

template <class R, size_t N>
constexpr SWireFieldSet WireFieldSet(const SWireField<R> (&fields)[N]) {
  return {fields, N, sizeof(SWireField<R>), &kWireRecordTag<R>};
}
// A table of fields the decoder reads itself; it goes to no record. With a base, the rows are
// those of a record the message carries at that offset (the same rows read the same record in a
// list or a block).
template <size_t N>
constexpr SWireFieldSet WireFieldSet(const SWireFieldLayout (&fields)[N], uint16_t base = 0) {
  return {fields, N, sizeof(SWireFieldLayout), nullptr, base};
}

// A member of a repeated record's element and the row it is read from.
template <class E>
struct SWireElementField {
  const SWireFieldLayout* row;
  int32_t E::*member;
};
#define PSC_WIRE_ELEMENT(rows, E, Member) \
  { &PSC_WIRE(rows, Member), &E::Member }

struct SWireMessageLayout;

// A message's decoder: 1 when the frame was consumed (also when dropped with a line). It is
// handed its own layout, so it reads its length, name and fields from the one row.
typedef int (*PFN_PSC_DECODER)(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload,
                               DWORD length);

// One message of the push stream: its channel and type, the least payload it must carry, the
// decoder's name in the log, its decoder and the tables of its fields: those stored as they come
// (up to two records), those its decoder reads through their rows (values worked out from several
// fields, variants, counts) and the rows of a record it carries after its head. Texts and lists
// whose lengths the payload gives its decoder reads with a cursor.
struct SWireMessageLayout {
  uint8_t channel;
  uint8_t messageType;
  uint16_t minLength;
  const char* name;
  PFN_PSC_DECODER decoder;
  SWireFieldSet sets[4];
};

// Enters a layout into the library's list of messages, which the converters dispatch by and the
// wire check walks. Only PSC_MESSAGE rows make these, while the library loads.
class CWireMessageRegistration {
 public:
  explicit CWireMessageRegistration(const SWireMessageLayout& layout);
};

// A message: its layout row `kC<N>M<T>`, entered into the library's list, and the decoder the row
// names, `UpdateData_C<N>M<T>`, a plain function defined after the row with the parameters of
// PFN_PSC_DECODER (`session`, `layout`, `payload`, `length`). The row is the only place its channel
// and type are written; a row whose decoder is not defined does not link.
#define PSC_MESSAGE(N, T, minLength, ...) PSC_MESSAGE_NAMED(N, T, minLength, PSC_DECODER_NAME(N, T), __VA_ARGS__)
// A message whose lines in the log carry another name than its decoder's (its converter's).
#define PSC_MESSAGE_NAMED(N, T, minLength, logName, ...)                                                       \
  int UpdateData_C##N##M##T(IPSCSession&, const ::PSC::SWireMessageLayout&, const BYTE*, DWORD);                \
  const ::PSC::SWireMessageLayout kC##N##M##T{N, T, minLength, logName, &UpdateData_C##N##M##T, {__VA_ARGS__}}; \
  const ::PSC::CWireMessageRegistration kC##N##M##T##Registration { kC##N##M##T }

// Every message's layout, in channel and type order.
const SWireMessageLayout* const* GetWireMessageLayouts(size_t* count);
// The layout of a channel's message type; null when none is registered.
const SWireMessageLayout* FindWireMessageLayout(int channel, int messageType);

// Runs the decoder of the channel's message type; false when none is registered.
bool DecodeRegisteredMessage(IPSCSession& session, int channel, int messageType, const BYTE* payload, DWORD length);
// The converter body shared by the channels: the decoder of the message's layout, or the
// channel's " Unknow : Channel(%d) MsgType= %d." line (source ".\PSC\PSCDataConverter.cpp", the
// converter's name). Returns 1.
int ConvertByMessageType(IPSCSession& session, int channel, const char* converterName, int messageType,
                         const BYTE* payload, DWORD length);

// A field in its form; an unsigned 32-bit form keeps its bits. Always inlined: with a row known
// where it is read, the form's choice folds away and the read is the plain load it stands for.
[[gnu::always_inline]] inline int32_t ReadWireForm(const BYTE* p, size_t at, EWireForm form, uint16_t marketId) {
  switch (form) {
    case EWireForm::Int16: return Wire::I16(p, at);
    case EWireForm::UInt32: return static_cast<int32_t>(Wire::U32(p, at));
    case EWireForm::Price: return Wire::Price(p, at, marketId);
    case EWireForm::UInt8: return Wire::U8(p, at);
    case EWireForm::UInt16: return Wire::U16(p, at);
    case EWireForm::Time3: return p[at] << 16 | p[at + 1] << 8 | p[at + 2];
    case EWireForm::Low29: return static_cast<int32_t>(Wire::U32(p, at) & 0x1FFFFFFFu);
    case EWireForm::Top3: return static_cast<int32_t>(Wire::U32(p, at) >> 29);
    case EWireForm::Int32: break;
  }
  return Wire::I32(p, at);
}

// A field a decoder reads through its row (`PSC_WIRE`), as it lies: a Price as the server sent it,
// an unsigned 32-bit form's word in its bits.
[[gnu::always_inline]] inline int32_t ReadWire(const BYTE* payload, const SWireFieldLayout& row) {
  return ReadWireForm(payload, row.offset, row.form == EWireForm::Price ? EWireForm::Int32 : row.form, 0);
}
[[gnu::always_inline]] inline uint32_t ReadWireWord(const BYTE* payload, const SWireFieldLayout& row) {
  return static_cast<uint32_t>(ReadWire(payload, row));
}
// A price field with the market's sentinels mapped to the library's special prices.
[[gnu::always_inline]] inline int32_t ReadWirePrice(const BYTE* payload, const SWireFieldLayout& row,
                                                   uint16_t marketId) {
  return Wire::Price(payload, row.offset, marketId);
}
// A decoder's reads of one payload (or record) through rows: `read(PSC_WIRE(table, Name))`, and
// `read.Word`, `read.Price`, `read.Byte`. Always inlined, like the reads themselves.
struct CWireReader {
  const BYTE* payload;
  uint16_t marketId = 0;

  [[gnu::always_inline]] int32_t operator()(const SWireFieldLayout& row) const { return ReadWire(payload, row); }
  [[gnu::always_inline]] uint32_t Word(const SWireFieldLayout& row) const { return ReadWireWord(payload, row); }
  [[gnu::always_inline]] int32_t Price(const SWireFieldLayout& row) const {
    return ReadWirePrice(payload, row, marketId);
  }
  [[gnu::always_inline]] BYTE Byte(const SWireFieldLayout& row) const {
    return static_cast<BYTE>(ReadWire(payload, row));
  }
};

// The market id of a payload the server key leads.
inline uint16_t ReadWireMarketId(const BYTE* payload) {
  return static_cast<uint16_t>(ReadWire(payload, WireRow(kMarketLeadReads, "MarketId")));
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
