#include <array>
#include <bit>

#include "CVeskCommodity.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCQuoteChannels.h"
#include "SnapshotData.h"

namespace PSC {

namespace {

using VeskDataGroup::CAskBidPriceVolumeDataEx;
using VeskDataGroup::CBest5AskBidPriceVolumeData;
using VeskDataGroup::kBest5Columns;

// The best five's twenty cells in wire order: the record's blocks the other way round (ask
// volumes, ask prices, bid volumes, bid prices), five levels each.
constexpr SWireFieldLayout kBest5CellReads[] = {
    PSC_WIRE_READ(BestAskVolume1, 0, Int32),
    PSC_WIRE_READ(BestAskVolume2, 4, Int32),
    PSC_WIRE_READ(BestAskVolume3, 8, Int32),
    PSC_WIRE_READ(BestAskVolume4, 12, Int32),
    PSC_WIRE_READ(BestAskVolume5, 16, Int32),
    PSC_WIRE_READ(BestAskPrice1, 20, Price),
    PSC_WIRE_READ(BestAskPrice2, 24, Price),
    PSC_WIRE_READ(BestAskPrice3, 28, Price),
    PSC_WIRE_READ(BestAskPrice4, 32, Price),
    PSC_WIRE_READ(BestAskPrice5, 36, Price),
    PSC_WIRE_READ(BestBidVolume1, 40, Int32),
    PSC_WIRE_READ(BestBidVolume2, 44, Int32),
    PSC_WIRE_READ(BestBidVolume3, 48, Int32),
    PSC_WIRE_READ(BestBidVolume4, 52, Int32),
    PSC_WIRE_READ(BestBidVolume5, 56, Int32),
    PSC_WIRE_READ(BestBidPrice1, 60, Price),
    PSC_WIRE_READ(BestBidPrice2, 64, Price),
    PSC_WIRE_READ(BestBidPrice3, 68, Price),
    PSC_WIRE_READ(BestBidPrice4, 72, Price),
    PSC_WIRE_READ(BestBidPrice5, 76, Price),
};
constexpr int Best5CellColumn(int cell) { return (3 - cell / 5) * 5 + cell % 5; }
constexpr bool Best5ColumnIsPrice(int column) { return column < 5 || (column >= 10 && column < 15); }

// Each wire cell's column, form and offset, worked out once rather than per cell of every quote;
// a row whose form is not its column's does not build.
struct SBest5Cell {
  uint8_t column;
  bool price;
  uint8_t offset;
};

constexpr std::array<SBest5Cell, 20> kBest5Cells = [] {
  static_assert(std::size(kBest5CellReads) == 20);
  std::array<SBest5Cell, 20> cells{};
  for (int cell = 0; cell < 20; ++cell) {
    const SWireFieldLayout& row = kBest5CellReads[cell];
    const int column = Best5CellColumn(cell);
    if ((row.form == EWireForm::Price) != Best5ColumnIsPrice(column)) throw "a cell's form is not its column's";
    cells[static_cast<size_t>(cell)] = {static_cast<uint8_t>(column), Best5ColumnIsPrice(column),
                                        static_cast<uint8_t>(row.offset)};
  }
  return cells;
}();

// A cell at `at` in its row's form (a price with the market's sentinels mapped).
int32_t ReadBest5Cell(const BYTE* p, size_t at, const SBest5Cell& cell, uint16_t marketId) {
  return cell.price ? Wire::Price(p, at, marketId) : Wire::I32(p, at);
}

// Twenty cells from `cells`: compared and stored (compare) or stored as they come.
uint32_t ApplyBest5Block(CBest5AskBidPriceVolumeData& record, const BYTE* cells, uint16_t marketId, bool compare) {
  uint32_t mask = 0;
  for (size_t cell = 0; cell < 20; ++cell) {
    const int column = kBest5Cells[cell].column;
    const int32_t value = ReadBest5Cell(cells, kBest5Cells[cell].offset, kBest5Cells[cell], marketId);
    int32_t& field = record.*kBest5Columns[column];
    if (compare) {
      PutField(field, value, column, mask);
    } else {
      field = value;
      mask |= 1u << column;
    }
  }
  return mask;
}

// The mask of the cells a change carries; the key of the best five after 12 leading bytes.
constexpr SWireFieldLayout kBest5ChangeReads[] = {
    PSC_WIRE_READ(CellMask, 4, UInt32),
};
constexpr SWireFieldLayout kBest5LeadReads[] = {
    PSC_WIRE_READ(MarketId, 12, UInt16),
};

const SWireField<CAskBidPriceVolumeDataEx> kBestOneFields[] = {
    PSC_WIRE_FIELD(CAskBidPriceVolumeDataEx, BestAskVolume1, 16, Int32),
    PSC_WIRE_FIELD(CAskBidPriceVolumeDataEx, BestAskPrice1, 8, Price),
    PSC_WIRE_FIELD(CAskBidPriceVolumeDataEx, BestBidVolume1, 12, Int32),
    PSC_WIRE_FIELD(CAskBidPriceVolumeDataEx, BestBidPrice1, 4, Price),
};

}  // namespace

namespace PSCChannel17Converter {

int UpdateData_C17(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 17, PSC_CONVERTER_NAME(17), messageType, payload, length);
}

// The best five's twenty cells follow the key (17) or the 12 leading bytes and the key (37).
PSC_MESSAGE(17, 1, 84, WireFieldSet(kServerKeyReads), WireFieldSet(kBest5CellReads, 4));
int UpdateData_C17M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, VeskDataGroup::eBest5AskBidPriceVolumeData);
  if (!lock) return 1;
  const uint32_t mask =
      ApplyBest5Block(*lock.As<CBest5AskBidPriceVolumeData>(), payload + 4, ReadWireMarketId(payload), true);
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eBest5AskBidPriceVolumeData, mask);
  return 1;
}

// The key, then the mask of the cells sent and the cells themselves.
PSC_MESSAGE(17, 2, 4, WireFieldSet(kServerKeyReads), WireFieldSet(kBest5ChangeReads));
int UpdateData_C17M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  if (length < 8)
    return session.AllowInvaliadDataType(-1, -1, layout.name, "nBufferLength < sizeof(__SPSCC17M2_UpdateMask)");
  const uint32_t cells = ReadWireWord(payload, PSC_WIRE(kBest5ChangeReads, CellMask));
  if (8u + 4u * static_cast<uint32_t>(CountSetBits(cells)) != length)
    return session.AllowInvaliadDataType(-1, -1, layout.name,
                                         " ( ( MasksCount_(pUpdateMask->nMasks) * sizeof(UINT32) ) != nBufferLength )");
  CTypedDataLock lock(id, VeskDataGroup::eBest5AskBidPriceVolumeData);
  if (!lock) return 1;
  auto& record = *lock.As<CBest5AskBidPriceVolumeData>();
  const uint16_t marketId = ReadWireMarketId(payload);
  uint32_t mask = 0;
  size_t at = 8;
  // Bits above the twenty cells count in the length but carry nothing kept.
  for (uint32_t rest = cells & 0xFFFFFu; rest != 0; rest &= rest - 1) {
    const SBest5Cell& cell = kBest5Cells[static_cast<size_t>(std::countr_zero(rest))];
    record.*kBest5Columns[cell.column] = ReadBest5Cell(payload, at, cell, marketId);
    mask |= 1u << cell.column;
    at += 4;
  }
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eBest5AskBidPriceVolumeData, mask);
  return 1;
}

}  // namespace PSCChannel17Converter

namespace PSCChannel19Converter {

int UpdateData_C19(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 19, PSC_CONVERTER_NAME(19), messageType, payload, length);
}

PSC_MESSAGE(19, 1, 20, WireFieldSet(kBestOneFields), WireFieldSet(kServerKeyReads));
int UpdateData_C19M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, VeskDataGroup::eAskBidPriceVolumeDataEx);
  if (!lock) return 1;
  const uint32_t mask =
      ApplyWireFields(*lock.As<CAskBidPriceVolumeDataEx>(), payload, ReadWireMarketId(payload), layout);
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eAskBidPriceVolumeDataEx, mask);
  return 1;
}

}  // namespace PSCChannel19Converter

namespace PSCChannel37Converter {

int UpdateData_C37(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 37, PSC_CONVERTER_NAME(37), messageType, payload, length);
}

PSC_MESSAGE(37, 1, 96, WireFieldSet(kBest5LeadReads), WireFieldSet(kBest5CellReads, 16));
int UpdateData_C37M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint32_t id = FindPayloadCommodity(session, payload + 12, layout.name);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, VeskDataGroup::eBest5AskBidPriceVolumeData);
  if (!lock) return 1;
  const uint32_t mask =
      ApplyBest5Block(*lock.As<CBest5AskBidPriceVolumeData>(), payload + 16,
                      static_cast<uint16_t>(ReadWire(payload, PSC_WIRE(kBest5LeadReads, MarketId))), false);
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eBest5AskBidPriceVolumeData, mask);
  return 1;
}

}  // namespace PSCChannel37Converter

}  // namespace PSC
