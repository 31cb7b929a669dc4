// The converters of the channels that carry quotes into the commodities' records: best bid and
// ask (17, 19, 37), board quotes (42), trade ticks (46), futures extras (21), the one-second
// leading indicator (23), market-wide orders and counts (24) and the market bid/ask summaries
// (45, 53), the market minute history (32), up/down count history (33), order-flow series
// (50) and fired alerts and timed quotes (230). Rows of the channel table; each decoder checks every length and count against the
// payload before it reads, writes records pinned and locked, and announces only real changes.
// They run on the decoding thread and reach the session only through IPSCSession.
#pragma once

#include <cstddef>
#include <cstdint>

#include "IPSCSession.h"
#include "platform/WinTypes.h"

namespace PSC {

#define VESK_PSC_CONVERTER(N) int UpdateData_C##N(IPSCSession& session, int messageType, const BYTE* payload, DWORD length)

namespace PSCChannel17Converter {
VESK_PSC_CONVERTER(17);
}  // namespace PSCChannel17Converter

namespace PSCChannel19Converter {
VESK_PSC_CONVERTER(19);
}  // namespace PSCChannel19Converter

namespace PSCChannel37Converter {
VESK_PSC_CONVERTER(37);
}  // namespace PSCChannel37Converter

namespace PSCChannel21Converter {
VESK_PSC_CONVERTER(21);
}  // namespace PSCChannel21Converter

namespace PSCChannel23Converter {
VESK_PSC_CONVERTER(23);
}  // namespace PSCChannel23Converter

namespace PSCChannel24Converter {
VESK_PSC_CONVERTER(24);
}  // namespace PSCChannel24Converter

namespace PSCChannel32Converter {
VESK_PSC_CONVERTER(32);
}  // namespace PSCChannel32Converter

namespace PSCChannel33Converter {
VESK_PSC_CONVERTER(33);
}  // namespace PSCChannel33Converter

namespace PSCChannel42Converter {
VESK_PSC_CONVERTER(42);
}  // namespace PSCChannel42Converter

namespace PSCChannel45Converter {
VESK_PSC_CONVERTER(45);
}  // namespace PSCChannel45Converter

namespace PSCChannel46Converter {
VESK_PSC_CONVERTER(46);
}  // namespace PSCChannel46Converter

namespace PSCChannel50Converter {
VESK_PSC_CONVERTER(50);
}  // namespace PSCChannel50Converter

namespace PSCChannel53Converter {
VESK_PSC_CONVERTER(53);
}  // namespace PSCChannel53Converter

namespace PSCChannel230Converter {
VESK_PSC_CONVERTER(230);
}  // namespace PSCChannel230Converter

#undef VESK_PSC_CONVERTER


// Wire decoders shared with other channels.
// Bits 30-31 scale the count of bits 0-29 by 1, 10, 100 or 1000; the 32-bit form wraps.
uint32_t ConvertScaledVolume(uint32_t word);
uint64_t ConvertScaledVolume64(uint32_t word);
// Six 4-bit wire codes (0 flat, 1 rise, 15 fall) as the packed library change signs.
int32_t ConvertChangeSign(uint32_t word);
// HHMMSS as a packed time; 0 when not a valid time.
LONG ConvertDecimalTime(LONG hhmmss);

}  // namespace PSC
