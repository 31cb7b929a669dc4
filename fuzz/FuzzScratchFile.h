// The fuzz targets' scratch files: an input's bytes written with one plain write, without a
// stream whose buffer (and locale) each input would pay for again.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// False when the file cannot be made or not every byte was written.
inline bool WriteFuzzScratchFile(const char* path, const void* data, size_t size) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool whole = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  return whole;
}

// The target's own scratch folder, made on first use and removed when the fuzzer ends: in
// memory where the system has a memory folder, since the disk writes are most of the time.
inline const std::string& FuzzScratchFolder(const char* name) {
  static const struct SFolder {
    std::string path;
    ~SFolder() {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
  } made{[name] {
    std::string pattern =
        std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/" + name + ".XXXXXX";
    const char* dir = ::mkdtemp(pattern.data());
    if (!dir) std::abort();
    return std::string(dir);
  }()};
  return made.path;
}
