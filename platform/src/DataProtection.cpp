#include "platform/DataProtection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/LastError.h"
#include "platform/RegularFile.h"

namespace Platform {

namespace {

constexpr char Magic[4] = {'K', 'V', 'X', 'P'};
constexpr unsigned char FormatVersion = 1;
constexpr size_t HeaderSize = sizeof Magic + 1 + crypto_secretbox_NONCEBYTES;
constexpr size_t KeySize = crypto_secretbox_KEYBYTES;
static_assert(KeySize == kProtectionKeyFileBound);

// The key, wiped when it goes out of scope.
struct Key {
  unsigned char bytes[KeySize];
  ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

bool EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string ConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/korvix";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/korvix";
}

bool MakeProtectedFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return true;
}

// Repeats a read or write until the whole buffer is through; an interrupted call is retried, an
// error or the end of the file fails.
template <class Call, class Byte>
bool TransferAll(Call call, int fd, Byte* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = call(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, unsigned char* buffer, size_t size) { return TransferAll(::read, fd, buffer, size); }
bool WriteAll(int fd, const unsigned char* buffer, size_t size) { return TransferAll(::write, fd, buffer, size); }

// 1: read; 0: no key file; -1: refused or unreadable (last error set).
int ReadKey(const std::string& path, Key& key) {
  // A link is refused as the file it is; a pipe is not waited on.
  FileRead status = FileRead::kRead;
  const int fd = OpenRegularFileForReading(path, status, false);
  if (fd < 0) {
    if (status == FileRead::kMissing) return 0;
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  struct stat st;
  int result = 1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
    // Another user may have read a key that group or others can read: it protects nothing.
    SetLastError(ERROR_ACCESS_DENIED);
    result = -1;
  } else if (st.st_size != static_cast<off_t>(kProtectionKeyFileBound) || !ReadAll(fd, key.bytes, KeySize)) {
    SetLastError(ERROR_INVALID_DATA);
    result = -1;
  }
  ::close(fd);
  return result;
}

// Makes the key when there is none. Two processes racing here end with one key: each writes a
// private temporary and links it to the final name, which only the first link gets.
bool CreateKey(const std::string& folder, const std::string& path) {
  if (!MakeProtectedFolders(folder)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".tmp-%d-%08x", static_cast<int>(::getpid()), randombytes_random());
  const std::string temporary = path + suffix;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  Key fresh;
  randombytes_buf(fresh.bytes, sizeof fresh.bytes);
  const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, fresh.bytes, sizeof fresh.bytes) && ::fsync(fd) == 0;
  ::close(fd);
  bool ok = false;
  if (written) ok = ::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST;
  ::unlink(temporary.c_str());
  if (!ok) SetLastError(ERROR_WRITE_FAULT);
  return ok;
}

bool LoadKey(Key& key, bool createIfMissing) {
  if (!EnsureSodium()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  const std::string path = ProtectionKeyPath();
  int state = ReadKey(path, key);
  if (state == 0 && createIfMissing) {
    if (!CreateKey(ConfigFolder(), path)) return false;
    state = ReadKey(path, key);
  }
  if (state == 0) SetLastError(ERROR_FILE_NOT_FOUND);
  return state == 1;
}

}  // namespace

std::string ProtectionKeyPath() { return ConfigFolder() + "/protect.key"; }

bool ProtectData(const void* data, size_t size, std::string& out) {
  out.clear();
  if (!data && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  Key key;
  if (!LoadKey(key, true)) return false;
  std::string blob(HeaderSize + crypto_secretbox_MACBYTES + size, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(blob.data());
  std::memcpy(bytes, Magic, sizeof Magic);
  bytes[sizeof Magic] = FormatVersion;
  unsigned char* nonce = bytes + sizeof Magic + 1;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  static const unsigned char empty = 0;
  const auto* clear = size ? static_cast<const unsigned char*>(data) : &empty;
  if (crypto_secretbox_easy(bytes + HeaderSize, clear, size, nonce, key.bytes) != 0) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  out = std::move(blob);
  return true;
}

bool UnprotectData(const void* data, size_t size, std::string& out) {
  out.clear();
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!bytes || size < HeaderSize + crypto_secretbox_MACBYTES || std::memcmp(bytes, Magic, sizeof Magic) != 0 ||
      bytes[sizeof Magic] != FormatVersion) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  Key key;
  if (!LoadKey(key, false)) return false;
  const size_t clearSize = size - HeaderSize - crypto_secretbox_MACBYTES;
  std::string clear(clearSize, '\0');
  unsigned char spare = 0;
  auto* target = clearSize ? reinterpret_cast<unsigned char*>(clear.data()) : &spare;
  if (crypto_secretbox_open_easy(target, bytes + HeaderSize, size - HeaderSize, bytes + sizeof Magic + 1, key.bytes) !=
      0) {
    sodium_memzero(clear.data(), clear.size());
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  out = std::move(clear);
  return true;
}

std::string Sha256Digest(const void* data, size_t size) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, static_cast<const unsigned char*>(data), size);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

}  // namespace Platform
