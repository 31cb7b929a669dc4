#include "VeskHexText.h"

namespace VeskUtility {

BOOL BinToHex(const BYTE* data, uint32_t length, char* output, uint32_t outputSize, BOOL lowerCase) {
  const uint64_t digits = uint64_t(length) * 2;
  if (digits > outputSize) return FALSE;
  if (length && (!data || !output)) return FALSE;
  const char* table = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
  for (uint32_t i = 0; i < length; ++i) {
    output[2 * i] = table[data[i] >> 4];
    output[2 * i + 1] = table[data[i] & 0x0F];
  }
  if (digits < outputSize) output[digits] = '\0';
  return TRUE;
}

namespace {
int NibbleOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

BOOL HexToBin(const char* text, uint32_t length, BYTE* output, uint32_t outputSize) {
  if (length == 0) return TRUE;
  if (!text || !output) return FALSE;
  if (length / 2 > outputSize) return FALSE;
  for (uint32_t i = 0; i < length; i += 2) {
    const int high = NibbleOf(text[i]);
    if (high < 0 || i + 1 >= length) return FALSE;
    const int low = NibbleOf(text[i + 1]);
    if (low < 0) return FALSE;
    output[i / 2] = static_cast<BYTE>(high << 4 | low);
  }
  return TRUE;
}

}  // namespace VeskUtility
