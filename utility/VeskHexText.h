// Bytes to hexadecimal text and back: the form in which settings files and serialisable maps
// keep binary values, and in which digests are shown. Stateless; any thread.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

namespace VeskUtility {

// Two digits per byte, high nibble first. Fails without writing when 2*length > outputSize;
// a NUL follows the digits only when there is room for it.
BOOL BinToHex(const BYTE* data, uint32_t length, char* output, uint32_t outputSize, BOOL lowerCase);
// Each pair of characters gives one byte; either case accepted. Fails on any other character
// (the pairs before it have been written), on an odd length (at the last character) and,
// before writing anything, when the output cannot hold length/2 bytes. Length 0 succeeds.
BOOL HexToBin(const char* text, uint32_t length, BYTE* output, uint32_t outputSize);

}  // namespace VeskUtility
