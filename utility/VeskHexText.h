// Bytes to hexadecimal text and back: the form in which settings files and serialisable maps
// keep binary values, and in which digests are shown. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

namespace VeskUtility {

// Two digits per byte, high nibble first. Fails without writing when 2*length > outputSize;
// a NUL follows the digits only when there is room for it.
BOOL BinToHex(const BYTE* data, uint32_t length, char* output, uint32_t outputSize, BOOL lowerCase);
// Each pair of characters gives one byte; either case accepted. Fails on any other character
// (the pairs before it have been written), on an odd length (at the last character) and,
// before writing anything, when the output cannot hold length/2 bytes. Length 0 succeeds.
BOOL HexToBin(const char* text, uint32_t length, BYTE* output, uint32_t outputSize);

// A stored binary value: `hex` becomes the digits of the bytes (upper case); false, with `hex`
// unspecified, when there is no memory for them or the bytes are missing.
bool HexValueOf(const BYTE* data, uint32_t length, std::string& hex);
// A stored value of `length` digits read back into `buffer`, which holds `size` bytes. An odd
// length, a missing value or a bad digit give nullptr and size 0; no buffer, or one too small,
// gives nullptr and the size wanted in `size`.
BYTE* HexValueBytes(const char* value, uint32_t length, BYTE* buffer, uint32_t& size);

}  // namespace VeskUtility
