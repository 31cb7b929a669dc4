// The fuzz targets' scratch files: an input's bytes written with one plain write, without a
// stream whose buffer (and locale) each input would pay for again.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

// False when the file cannot be made or not every byte was written.
inline bool WriteFuzzScratchFile(const char* path, const void* data, size_t size) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool whole = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  return whole;
}
