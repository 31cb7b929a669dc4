#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

namespace Platform {

namespace {

struct SRefusals {
  std::mutex mutex;
  std::set<std::string> said;  // path and reason: a file read again and again is said once
  std::vector<std::string> texts;
  std::function<void(const std::string&)> listener;
};

SRefusals& Refusals() {
  static SRefusals* refusals = new SRefusals;  // readers may run while the process ends
  return *refusals;
}

void Refuse(const std::string& path, FileRead status, size_t bound) {
  const std::string text = FileRefusalText(path, status, bound);
  std::function<void(const std::string&)> listener;
  {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.mutex);
    if (!refusals.said.insert(text).second) return;
    refusals.texts.push_back(text);
    listener = refusals.listener;
  }
  if (listener) listener(text);
}

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

}  // namespace

int OpenRegularFileForReading(const std::string& path, FileRead& status, bool followLinks) {
  // Judged before the open, so that a device is never opened at all, and again on the descriptor,
  // for a file swapped between the two.
  struct stat st {};
  if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
    status = errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kUnreadable;
    return -1;
  }
  if (!IsRegular(st)) {
    status = FileRead::kNotRegular;
    Refuse(path, status, 0);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    status = errno == ENOENT ? FileRead::kMissing : errno == ELOOP ? FileRead::kNotRegular : FileRead::kUnreadable;
    if (status == FileRead::kNotRegular) Refuse(path, status, 0);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !IsRegular(st)) {
    ::close(fd);
    status = FileRead::kNotRegular;
    Refuse(path, status, 0);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  status = FileRead::kRead;
  return fd;
}

namespace {

// Reads up to `limit` bytes; false on a read error.
bool ReadUpTo(int fd, size_t limit, std::string& bytes) {
  char chunk[65536];
  while (bytes.size() < limit) {
    const size_t want = std::min(sizeof chunk, limit - bytes.size());
    const ssize_t got = ::read(fd, chunk, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t bound, std::string& bytes, bool followLinks) {
  bytes.clear();
  FileRead status = FileRead::kRead;
  const int fd = OpenRegularFileForReading(path, status, followLinks);
  if (fd < 0) return status;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > bound) {
    ::close(fd);
    Refuse(path, FileRead::kTooLarge, bound);
    return FileRead::kTooLarge;
  }
  bytes.reserve(static_cast<size_t>(st.st_size));
  // One byte past the bound tells a file that grew while it was read.
  const bool read = ReadUpTo(fd, bound + 1, bytes);
  ::close(fd);
  if (!read) {
    bytes.clear();
    return FileRead::kUnreadable;
  }
  if (bytes.size() > bound) {
    bytes.clear();
    bytes.shrink_to_fit();
    Refuse(path, FileRead::kTooLarge, bound);
    return FileRead::kTooLarge;
  }
  return FileRead::kRead;
}

FileRead ReadRegularFileHead(const std::string& path, size_t bound, std::string& bytes) {
  bytes.clear();
  FileRead status = FileRead::kRead;
  const int fd = OpenRegularFileForReading(path, status);
  if (fd < 0) return status;
  const bool read = ReadUpTo(fd, bound, bytes);
  ::close(fd);
  if (!read) bytes.clear();
  return read ? FileRead::kRead : FileRead::kUnreadable;
}

std::string FileRefusalText(const std::string& path, FileRead status, size_t bound) {
  switch (status) {
    case FileRead::kNotRegular:
      return "檔案不是一般檔案，未讀取: " + path;
    case FileRead::kTooLarge:
      return "檔案超過 " + std::to_string(bound) + " 位元組，未讀取: " + path;
    case FileRead::kMissing:
      return "檔案不存在: " + path;
    case FileRead::kUnreadable:
      return "檔案無法讀取: " + path;
    case FileRead::kRead:
      break;
  }
  return {};
}

void SetFileRefusalListener(std::function<void(const std::string& text)> listener) {
  std::vector<std::string> kept;
  {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.mutex);
    refusals.listener = listener;
    if (listener) kept = refusals.texts;
  }
  for (const std::string& text : kept) listener(text);
}

uint64_t FileRefusalCount() {
  SRefusals& refusals = Refusals();
  std::lock_guard<std::mutex> lock(refusals.mutex);
  return refusals.texts.size();
}

std::vector<std::string> FileRefusalsSince(uint64_t since) {
  SRefusals& refusals = Refusals();
  std::lock_guard<std::mutex> lock(refusals.mutex);
  if (since >= refusals.texts.size()) return {};
  return std::vector<std::string>(refusals.texts.begin() + static_cast<std::ptrdiff_t>(since), refusals.texts.end());
}

}  // namespace Platform
