// links: VeskDataLib
// marketInfo.gz and the market files come from the quote server's HTTP face (and the commodity
// text over its link): any bytes, gzip or not, must be parsed or refused line by line, never
// crash or read past their end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PSC/PSCFetchCommodityProfile.h"
#include "PSC/PSCProfileTextParser.h"

namespace {

void ParseProfileText(const std::string& text) {
  int32_t orderNo = 0;
  PSC::WalkProfileLines(text, [&](std::string_view line) {
    uint16_t marketId = 0;
    std::string entry;
    if (PSC::ParseMarketInfoLine(line, marketId, entry)) {
      CString signature;
      LONG date = 0, open = 0, close = 0, ext = 0;
      PSC::ParseMarketInfoEntry(entry, signature, date, open, close, ext);
    }
    PSC::SCommodityProfile record;
    PSC::ParseCommodityProfileLine(line, orderNo++, record);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ParseProfileText(bytes);
  std::string inflated;
  if (size >= 2 && data[0] == 0x1F && data[1] == 0x8B && PSC::InflateProfileBody(bytes, inflated)) {
    ParseProfileText(inflated);
  }
  return 0;
}
