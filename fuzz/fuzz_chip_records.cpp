// links: VeskDataLib platform
// compiles from KorvixDataCtrl: marketstats/ChipRecords.cpp
// The chip reports decode the byte arrays of an F9 arrival into their packed records: whatever
// the bytes, every record decodes inside its array, and putting the decoded records back gives
// the same bytes (the decoder and its inverse agree on every field).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ChipRecords.h"
#include "ServiceRecords.h"
#include "platform/CodePage.h"

namespace {

template <size_t N>
void FillChipItems(std::deque<std::array<BYTE, N>>& items, const uint8_t*& data, size_t& size) {
  while (size >= N && items.size() < 64) {
    std::memcpy(items.emplace_back().data(), data, N);
    data += N;
    size -= N;
  }
}

template <size_t N>
void ExpectSameChipItems(const std::deque<std::array<BYTE, N>>& a, const std::deque<std::array<BYTE, N>>& b) {
  if (a != b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 8;
  ++data;
  --size;
  PSC::SF9MarketData block;
  block.nKind = static_cast<int16_t>(kind);
  PSC::SF9MarketData back;
  switch (kind) {
    case 1: {
      if (size >= sizeof(block.block)) {
        std::memcpy(&block.block, data, sizeof(block.block));
        data += sizeof(block.block);
        size -= sizeof(block.block);
      }
      FillChipItems(block.items1, data, size);
      ChipRecords::PutMarginRows(back, ChipRecords::MarginRows(block));
      ChipRecords::PutMarginTotal(back, ChipRecords::MarginTotal(block));
      ExpectSameChipItems(block.items1, back.items1);
      if (std::memcmp(&block.block, &back.block, sizeof(block.block)) != 0) std::abort();
      break;
    }
    case 4: {
      while (size > 0 && block.groups4.size() < 16) {
        const size_t count = data[0] % 8;
        ++data;
        --size;
        PSC::SF9Group& group = block.groups4.emplace_back();
        group.strName.Format("%u", static_cast<unsigned>(block.groups4.size()));
        for (size_t i = 0; i < count && size >= 20; ++i) {
          std::memcpy(group.items.emplace_back().data(), data, 20);
          data += 20;
          size -= 20;
        }
      }
      ChipRecords::PutBrokerLists(back, ChipRecords::BrokerLists(block));
      if (back.groups4.size() != block.groups4.size()) std::abort();
      for (size_t g = 0; g < block.groups4.size(); ++g) {
        ExpectSameChipItems(block.groups4[g].items, back.groups4[g].items);
        if (block.groups4[g].strName != back.groups4[g].strName) std::abort();
      }
      break;
    }
    case 5:
      FillChipItems(block.items5, data, size);
      ChipRecords::PutMainForceRows(back, ChipRecords::MainForceRows(block));
      ExpectSameChipItems(block.items5, back.items5);
      break;
    default:
      FillChipItems(block.items6, data, size);
      ChipRecords::PutForeignRows(back, ChipRecords::ForeignRows(block));
      ExpectSameChipItems(block.items6, back.items6);
      for (const auto& row : ChipRecords::ForeignRows(block)) {
        // The widths are the host's Big5 bytes: a symbol of Big5 text is longer in UTF-8.
        const CString symbol = ChipRecords::TrimmedSymbol(row.szStockNo, 6);
        if (Platform::Big5Width(symbol.GetString()) > 6) std::abort();
        const CString cut = ChipRecords::CutToWidth(symbol + symbol, 5);
        if (Platform::Big5Width(cut.GetString()) > 5) std::abort();
      }
      break;
  }
  return 0;
}
