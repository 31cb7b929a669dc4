// links: VeskDataLib
// The commodity group file comes from a configured group server: any bytes must be decoded by
// their byte-order mark and parsed line by line, or refused, never crash or read past their end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PSC/PSCProfileTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto codes = PSC::MakeProfileMarketCodeMap();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  if (!PSC::DecodeCommodityGroupFile(bytes, text)) text = bytes;
  PSC::WalkProfileLines(text, [](std::string_view line) {
    PSC::SCommodityGroupRow row;
    PSC::ParseCommodityGroupLine(line, codes, row);
  });
  return 0;
}
