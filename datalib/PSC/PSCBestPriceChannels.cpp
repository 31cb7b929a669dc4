#include <array>
#include <bit>
#include <iterator>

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

// The wire's cells come in the opposite block order (ask volumes, ask prices, bid volumes, bid
// prices), five levels each.
constexpr int Best5CellColumn(int cell) { return (3 - cell / 5) * 5 + cell % 5; }
constexpr bool Best5ColumnIsPrice(int column) { return column < 5 || (column >= 10 && column < 15); }

// Each wire cell's column and form, worked out once rather than per cell of every quote.
struct SBest5Cell {
  uint8_t column;
  bool price;
};

constexpr std::array<SBest5Cell, 20> kBest5Cells = [] {
  std::array<SBest5Cell, 20> cells{};
  for (int cell = 0; cell < 20; ++cell)
    cells[static_cast<size_t>(cell)] = {static_cast<uint8_t>(Best5CellColumn(cell)), Best5ColumnIsPrice(Best5CellColumn(cell))};
  return cells;
}();

// Twenty cells from `cells`: compared and stored (compare) or stored as they come.
uint32_t ApplyBest5Block(CBest5AskBidPriceVolumeData& record, const BYTE* cells, uint16_t marketId, bool compare) {
  uint32_t mask = 0;
  for (size_t cell = 0; cell < 20; ++cell) {
    const SBest5Cell& layout = kBest5Cells[cell];
    const int column = layout.column;
    const int32_t value = layout.price ? Wire::Price(cells, 4u * cell, marketId) : Wire::I32(cells, 4u * cell);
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

constexpr const char* kC17M1 = "PSC::PSCChannel17Converter::UpdateData_C17M1";
constexpr const char* kC17M2 = "PSC::PSCChannel17Converter::UpdateData_C17M2";
constexpr const char* kC19M1 = "PSC::PSCChannel19Converter::UpdateData_C19M1";
constexpr const char* kC37M1 = "PSC::PSCChannel37Converter::UpdateData_C37M1";

const SWireField<CAskBidPriceVolumeDataEx> kBestOneFields[] = {
    {16, EWireForm::Int32, &CAskBidPriceVolumeDataEx::BestAskVolume1, 3},
    {8, EWireForm::Price, &CAskBidPriceVolumeDataEx::BestAskPrice1, 2},
    {12, EWireForm::Int32, &CAskBidPriceVolumeDataEx::BestBidVolume1, 1},
    {4, EWireForm::Price, &CAskBidPriceVolumeDataEx::BestBidPrice1, 0},
};

}  // namespace

namespace PSCChannel17Converter {

int UpdateData_C17(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  static const SPSCDecoderRow kRows[] = {{1, UpdateData_C17M1}, {2, UpdateData_C17M2}};
  return ConvertByMessageType(session, 17, "PSC::PSCChannel17Converter::UpdateData_C17", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C17M1(IPSCSession& session, const BYTE* payload, DWORD length) {
  if (length < 84) return ReportShortPayload(session, kC17M1, length);
  const uint32_t id = FindPayloadCommodity(session, payload, kC17M1);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, VeskDataGroup::eBest5AskBidPriceVolumeData);
  if (!lock) return 1;
  const uint32_t mask = ApplyBest5Block(*lock.As<CBest5AskBidPriceVolumeData>(), payload + 4, Wire::U16(payload, 0), true);
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eBest5AskBidPriceVolumeData, mask);
  return 1;
}

int UpdateData_C17M2(IPSCSession& session, const BYTE* payload, DWORD length) {
  if (length < 4) return ReportShortPayload(session, kC17M2, length);
  const uint32_t id = FindPayloadCommodity(session, payload, kC17M2);
  if (id == kNoCommodityID) return 1;
  if (length < 8)
    return session.AllowInvaliadDataType(-1, -1, kC17M2, "nBufferLength < sizeof(__SPSCC17M2_UpdateMask)");
  const uint32_t cells = Wire::U32(payload, 4);
  if (8u + 4u * static_cast<uint32_t>(CountSetBits(cells)) != length)
    return session.AllowInvaliadDataType(-1, -1, kC17M2,
                                         " ( ( MasksCount_(pUpdateMask->nMasks) * sizeof(UINT32) ) != nBufferLength )");
  CTypedDataLock lock(id, VeskDataGroup::eBest5AskBidPriceVolumeData);
  if (!lock) return 1;
  auto& record = *lock.As<CBest5AskBidPriceVolumeData>();
  const uint16_t marketId = Wire::U16(payload, 0);
  uint32_t mask = 0;
  size_t at = 8;
  // Bits above the twenty cells count in the length but carry nothing kept.
  for (uint32_t rest = cells & 0xFFFFFu; rest != 0; rest &= rest - 1) {
    const SBest5Cell& layout = kBest5Cells[static_cast<size_t>(std::countr_zero(rest))];
    const int column = layout.column;
    record.*kBest5Columns[column] = layout.price ? Wire::Price(payload, at, marketId) : Wire::I32(payload, at);
    mask |= 1u << column;
    at += 4;
  }
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eBest5AskBidPriceVolumeData, mask);
  return 1;
}

}  // namespace PSCChannel17Converter

namespace PSCChannel19Converter {

int UpdateData_C19(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  static const SPSCDecoderRow kRows[] = {{1, UpdateData_C19M1}};
  return ConvertByMessageType(session, 19, "PSC::PSCChannel19Converter::UpdateData_C19", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C19M1(IPSCSession& session, const BYTE* payload, DWORD length) {
  if (length < 20) return ReportShortPayload(session, kC19M1, length);
  const uint32_t id = FindPayloadCommodity(session, payload, kC19M1);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, VeskDataGroup::eAskBidPriceVolumeDataEx);
  if (!lock) return 1;
  const uint32_t mask =
      ApplyWireFields(*lock.As<CAskBidPriceVolumeDataEx>(), payload, Wire::U16(payload, 0), kBestOneFields);
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eAskBidPriceVolumeDataEx, mask);
  return 1;
}

}  // namespace PSCChannel19Converter

namespace PSCChannel37Converter {

int UpdateData_C37(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  static const SPSCDecoderRow kRows[] = {{1, UpdateData_C37M1}};
  return ConvertByMessageType(session, 37, "PSC::PSCChannel37Converter::UpdateData_C37", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C37M1(IPSCSession& session, const BYTE* payload, DWORD length) {
  if (length < 96) return ReportShortPayload(session, kC37M1, length);
  const uint32_t id = FindPayloadCommodity(session, payload + 12, kC37M1);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, VeskDataGroup::eBest5AskBidPriceVolumeData);
  if (!lock) return 1;
  const uint32_t mask =
      ApplyBest5Block(*lock.As<CBest5AskBidPriceVolumeData>(), payload + 16, Wire::U16(payload, 12), false);
  AnnounceRecordChange(lock.Get(), id, VeskDataGroup::eBest5AskBidPriceVolumeData, mask);
  return 1;
}

}  // namespace PSCChannel37Converter

}  // namespace PSC
