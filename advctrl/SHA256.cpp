#include "SHA256.h"

#include <cstring>
#include <string>

namespace {

inline uint32_t Sha256Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

inline uint32_t Sha256Load32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline void Sha256Store32(uint32_t v, unsigned char* p) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

}  // namespace

const uint32_t SHA256::sha256_k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

void SHA256::init() {
  static const uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::memcpy(m_h, kInitial, sizeof m_h);
  m_len = 0;
  m_tot_len = 0;
}

void SHA256::transform(const unsigned char* blocks, unsigned int count) {
  for (unsigned int b = 0; b < count; ++b) {
    const unsigned char* chunk = blocks + b * SHA224_256_BLOCK_SIZE;
    uint32_t w[64];
    for (int j = 0; j < 16; ++j) w[j] = Sha256Load32(chunk + 4 * j);
    for (int j = 16; j < 64; ++j) {
      uint32_t s0 = Sha256Rotr(w[j - 15], 7) ^ Sha256Rotr(w[j - 15], 18) ^ (w[j - 15] >> 3);
      uint32_t s1 = Sha256Rotr(w[j - 2], 17) ^ Sha256Rotr(w[j - 2], 19) ^ (w[j - 2] >> 10);
      w[j] = w[j - 16] + s0 + w[j - 7] + s1;
    }
    uint32_t v[8];
    std::memcpy(v, m_h, sizeof v);
    for (int j = 0; j < 64; ++j) {
      uint32_t S1 = Sha256Rotr(v[4], 6) ^ Sha256Rotr(v[4], 11) ^ Sha256Rotr(v[4], 25);
      uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
      uint32_t t1 = v[7] + S1 + ch + sha256_k[j] + w[j];
      uint32_t S0 = Sha256Rotr(v[0], 2) ^ Sha256Rotr(v[0], 13) ^ Sha256Rotr(v[0], 22);
      uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
      uint32_t t2 = S0 + maj;
      v[7] = v[6];
      v[6] = v[5];
      v[5] = v[4];
      v[4] = v[3] + t1;
      v[3] = v[2];
      v[2] = v[1];
      v[1] = v[0];
      v[0] = t1 + t2;
    }
    for (int j = 0; j < 8; ++j) m_h[j] += v[j];
  }
}

void SHA256::update(const unsigned char* message, unsigned int length) {
  unsigned int room = SHA224_256_BLOCK_SIZE - m_len;
  unsigned int take = length < room ? length : room;
  if (take) std::memcpy(&m_block[m_len], message, take);
  if (m_len + length < SHA224_256_BLOCK_SIZE) {
    m_len += length;
    return;
  }
  unsigned int rest = length - take;
  unsigned int blocks = rest / SHA224_256_BLOCK_SIZE;
  const unsigned char* shifted = message + take;
  transform(m_block, 1);
  transform(shifted, blocks);
  unsigned int remainder = rest % SHA224_256_BLOCK_SIZE;
  std::memcpy(m_block, &shifted[blocks * SHA224_256_BLOCK_SIZE], remainder);
  m_len = remainder;
  m_tot_len += (blocks + 1) * SHA224_256_BLOCK_SIZE;
}

void SHA256::final(unsigned char* digest) {
  unsigned int blocks = (SHA224_256_BLOCK_SIZE - 9) < (m_len % SHA224_256_BLOCK_SIZE) ? 2 : 1;
  unsigned int padded = blocks * SHA224_256_BLOCK_SIZE;
  std::memset(m_block + m_len, 0, padded - m_len);
  m_block[m_len] = 0x80;
  uint64_t bits = (uint64_t(m_tot_len) + m_len) * 8;
  for (int i = 0; i < 8; ++i) m_block[padded - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
  transform(m_block, blocks);
  for (int i = 0; i < 8; ++i) Sha256Store32(m_h[i], &digest[i * 4]);
}

CString SHA256::sha256(CString text) {
  const char* bytes = text.GetString();
  unsigned char digest[DIGEST_SIZE];
  SHA256 ctx;
  ctx.init();
  ctx.update(reinterpret_cast<const unsigned char*>(bytes), static_cast<unsigned int>(std::strlen(bytes)));
  ctx.final(digest);
  return CString(reinterpret_cast<const char*>(digest), static_cast<int>(DIGEST_SIZE));
}

unsigned char SHA256::ToHex(unsigned char value) {
  return static_cast<unsigned char>(value > 9 ? value + 55 : value + '0');
}

CString SHA256::URLEncode(CString text) {
  // The text ends at its first zero byte, also inside a raw digest: the parameter built from it
  // is what the web service has always been sent.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
  const int length = static_cast<int>(std::strlen(text.GetString()));
  std::string out;
  out.reserve(static_cast<size_t>(length) * 3);
  for (int i = 0; i < length; ++i) {
    unsigned char c = bytes[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(static_cast<char>(ToHex(c >> 4)));
      out.push_back(static_cast<char>(ToHex(c & 0x0F)));
    }
  }
  return CString(std::move(out));
}
