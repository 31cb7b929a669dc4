#include "VeskBase64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

void DecodeGroups(const std::string& sextets, std::string& bytes) {
  size_t i = 0;
  for (; i + 4 <= sextets.size(); i += 4) {
    const unsigned v = (unsigned(sextets[i]) << 18) | (unsigned(sextets[i + 1]) << 12) |
                       (unsigned(sextets[i + 2]) << 6) | unsigned(sextets[i + 3]);
    bytes += char(v >> 16);
    bytes += char(v >> 8);
    bytes += char(v);
  }
  const size_t rest = sextets.size() - i;
  if (rest >= 2) {
    const unsigned v = (unsigned(sextets[i]) << 18) | (unsigned(sextets[i + 1]) << 12) |
                       (rest == 3 ? unsigned(sextets[i + 2]) << 6 : 0u);
    bytes += char(v >> 16);
    if (rest == 3) bytes += char(v >> 8);
  }
}

}  // namespace

namespace VeskBase64 {

std::string Encode(const std::string& bytes, size_t lineLength, const char* lineBreak) {
  std::string text;
  size_t column = 0;
  auto put = [&](char c) {
    if (lineLength && column == lineLength) {
      text += lineBreak;
      column = 0;
    }
    text += c;
    ++column;
  };
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (unsigned(static_cast<unsigned char>(bytes[i])) << 16) |
                       (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       unsigned(static_cast<unsigned char>(bytes[i + 2]));
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  const size_t rest = bytes.size() - i;
  if (rest) {
    unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
  return text;
}

bool DecodeStrict(const std::string& text, std::string& bytes) {
  bytes.clear();
  std::string sextets;
  size_t padding = 0;
  for (unsigned char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int v = Value(c);
    if (v < 0 || padding) return false;
    sextets += char(v);
  }
  if (sextets.empty() || (sextets.size() + padding) % 4 != 0 || padding > 2 || sextets.size() % 4 == 1)
    return false;
  DecodeGroups(sextets, bytes);
  return true;
}

bool DecodeLenient(const std::string& text, std::string& bytes) {
  bytes.clear();
  std::string sextets;
  for (unsigned char c : text) {
    const int v = Value(c);
    if (v >= 0) sextets += char(v);
  }
  DecodeGroups(sextets, bytes);
  return !bytes.empty();
}

}  // namespace VeskBase64
