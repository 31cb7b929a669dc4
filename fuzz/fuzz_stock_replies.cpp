// links: KorvixTradingLib
// The stock order host's replies arrive in pieces of any size: the frame assembler must cut the
// same frames however the bytes are split, never let a frame grow past 256 bytes, and every reply
// parser must take only its exact length and read inside the 256-byte record. Field formatting
// of request values must never produce a field wider than asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "StockFrameAssembler.h"
#include "StockPacket.h"

namespace {

std::vector<std::string> CutStockFrames(const uint8_t* data, size_t size, size_t step, int* overflows) {
  StockFrameAssembler assembler;
  std::vector<std::string> frames;
  for (size_t at = 0; at < size; at += step) {
    const size_t end = at + step < size ? at + step : size;
    for (size_t i = at; i < end; ++i) {
      switch (assembler.Feed(static_cast<char>(data[i]))) {
        case StockFrameAssembler::eFrame:
          if (assembler.Frame().size() > StockFrameAssembler::kMaxFrame) std::abort();
          frames.push_back(assembler.Frame());
          break;
        case StockFrameAssembler::eOverflow: ++*overflows; break;
        case StockFrameAssembler::eNothing: break;
      }
    }
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = 1 + data[0] % 17;
  int overflowsWhole = 0, overflowsSplit = 0;
  const std::vector<std::string> whole = CutStockFrames(data + 1, size - 1, size, &overflowsWhole);
  const std::vector<std::string> split = CutStockFrames(data + 1, size - 1, step, &overflowsSplit);
  if (whole != split || overflowsWhole != overflowsSplit) std::abort();

  for (const std::string& frame : whole) {
    unsigned char record[StockPacket::kMaxReply] = {};
    std::memcpy(record, frame.data(), frame.size());
    for (int which = 0; which < StockPacket::eRepLayoutCount; ++which) {
      const StockPacket::SReplyLayout& layout = StockPacket::ReplyLayout(static_cast<StockPacket::EReplyLayout>(which));
      CString slots[StockPacket::kReplySlots];
      const bool parsed = StockPacket::ParseReply(layout, static_cast<int>(frame.size()), record, slots);
      if (parsed != (static_cast<int>(frame.size()) == layout.length)) std::abort();
    }
    if (frame.size() >= 35) StockPacket::FindReplyLayout(CString(frame.substr(31, 4)), data[0] & 1, data[0] & 2);
  }

  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1 < 24 ? size - 1 : 24);
  const int width = 1 + data[0] % 12;
  for (int kind = 0; kind < 2; ++kind) {
    const CString field = StockPacket::VerifyData(CString(text), width, kind);
    if (!field.IsEmpty() && field.GetLength() != width) std::abort();
  }
  StockPacket::NormalizeNumber(CString(text));
  return 0;
}
