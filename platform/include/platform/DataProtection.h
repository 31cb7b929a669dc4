// Per-user data protection: secrets (saved passwords, account settings) are encrypted with a key
// that only this user can read, so a copied file is useless elsewhere and nothing is stored in
// clear text. The key is $XDG_CONFIG_HOME/korvix/protect.key (default ~/.config), 32 random bytes,
// mode 0600, made on first use; a key file that group or others may read is refused. A protected
// blob carries a format tag, a random nonce and an authenticated ciphertext: a changed, cut or
// foreign blob fails to unprotect, it never yields wrong data. Any thread.
#pragma once

#include <cstddef>
#include <string>

#include "platform/WinTypes.h"

namespace Platform {

// False with the last error set (ERROR_ACCESS_DENIED for a refused key file, ERROR_INVALID_DATA
// for a blob that does not verify); `out` is then left empty.
bool ProtectData(const void* data, size_t size, std::string& out);
bool UnprotectData(const void* data, size_t size, std::string& out);

inline bool ProtectData(const std::string& clear, std::string& out) {
  return ProtectData(clear.data(), clear.size(), out);
}
inline bool UnprotectData(const std::string& blob, std::string& out) {
  return UnprotectData(blob.data(), blob.size(), out);
}

// The key file's path for the current environment.
std::string ProtectionKeyPath();

// The 32-byte SHA-256 digest of the bytes.
std::string Sha256Digest(const void* data, size_t size);

}  // namespace Platform
