// SHA256: the SHA-256 digest (FIPS 180-4) and the form-style percent encoding that the panels use to
// build a signed parameter of a web request. A plain value object used on the calling thread; call
// init() before hashing. No resources.
#pragma once

#include <cstdint>

#include "platform/CString.h"

class SHA256 {
 public:
  static const unsigned int DIGEST_SIZE = 32;

  void init();
  void update(const unsigned char* message, unsigned int length);
  void final(unsigned char* digest);

  // The raw 32-byte digest of the text's bytes, one character per digest byte (zero bytes kept).
  static CString sha256(CString text);
  // Up to the first zero byte: letters and digits copied, white space as '+', any other byte as %XX.
  static CString URLEncode(CString text);
  static unsigned char ToHex(unsigned char value);

 protected:
  static const unsigned int SHA224_256_BLOCK_SIZE = 64;
  static const uint32_t sha256_k[64];

  void transform(const unsigned char* blocks, unsigned int count);

  uint32_t m_tot_len;
  uint32_t m_len;
  unsigned char m_block[2 * SHA224_256_BLOCK_SIZE];
  uint32_t m_h[8];
};
