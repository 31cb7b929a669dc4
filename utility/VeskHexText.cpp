#include "VeskHexText.h"

#include <new>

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

bool HexValueOf(const BYTE* data, uint32_t length, std::string& hex) {
  try {
    hex.assign(size_t(length) * 2 + 1, '\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!BinToHex(data, length, hex.data(), static_cast<uint32_t>(hex.size()), FALSE)) return false;
  hex.resize(size_t(length) * 2);
  return true;
}

BYTE* HexValueBytes(const char* value, uint32_t length, BYTE* buffer, uint32_t& size) {
  if (length % 2) {
    size = 0;
    return nullptr;
  }
  if (!buffer || uint64_t(size) * 2 < length) {
    size = length / 2;
    return nullptr;
  }
  if (!value || !HexToBin(value, length, buffer, size)) {
    size = 0;
    return nullptr;
  }
  return buffer;
}

}  // namespace VeskUtility
