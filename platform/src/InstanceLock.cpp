#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Platform {
namespace {

// A private folder for this user's locks: the runtime folder, else one under /tmp that must be
// ours and closed to others.
std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string base = runtime && *runtime ? std::string(runtime) : "/tmp/korvix-" + std::to_string(getuid());
  std::string folder = base + "/korvix-instance";
  if (folder.size() > 80) folder = "/tmp/korvix-" + std::to_string(getuid());  // keep socket paths short
  ::mkdir(base.c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077))
    return std::string();
  return folder;
}

// Names may hold any bytes: the files are named by a hash of it.
std::string Stem(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  const std::string folder = LockFolder();
  return folder.empty() ? std::string() : folder + "/" + text;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  return true;
}

}  // namespace

struct InstanceLock::State {
  int lockFd = -1;
  int listenFd = -1;
  int stopPipe[2] = {-1, -1};
  std::string socketPath;
  uint32_t payload = 0;
  std::function<void()> onNotify;
  std::thread listener;

  void Listen() {
    for (;;) {
      pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // Only this user's processes may wake us.
      ucred peer{};
      socklen_t length = sizeof peer;
      char request = 0;
      if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid() &&
          ::recv(client, &request, 1, 0) == 1 && request == 'N') {
        if (onNotify) onNotify();
        unsigned char answer[5] = {'A', static_cast<unsigned char>(payload), static_cast<unsigned char>(payload >> 8),
                                   static_cast<unsigned char>(payload >> 16), static_cast<unsigned char>(payload >> 24)};
        (void)!::send(client, answer, sizeof answer, MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }
};

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Held() const { return m_state != nullptr; }

bool InstanceLock::Acquire(const std::string& name, uint32_t payload, std::function<void()> onNotify) {
  if (m_state) return false;
  const std::string stem = Stem(name);
  if (stem.empty()) return false;
  auto state = std::make_unique<State>();
  state->lockFd = ::open((stem + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (state->lockFd < 0) return false;
  if (::flock(state->lockFd, LOCK_EX | LOCK_NB) != 0) {
    ::close(state->lockFd);
    return false;
  }
  state->socketPath = stem + ".sock";
  state->payload = payload;
  state->onNotify = std::move(onNotify);
  sockaddr_un address;
  ::unlink(state->socketPath.c_str());  // left by a copy that ended; we hold the lock now
  state->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (state->listenFd < 0 || !FillAddress(state->socketPath, address) ||
      ::bind(state->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(state->listenFd, 8) != 0 || ::pipe2(state->stopPipe, O_CLOEXEC) != 0) {
    if (state->listenFd >= 0) ::close(state->listenFd);
    ::close(state->lockFd);
    return false;
  }
  State* raw = state.get();
  state->listener = std::thread([raw] { raw->Listen(); });
  m_state = std::move(state);
  return true;
}

void InstanceLock::Release() {
  if (!m_state) return;
  (void)!::write(m_state->stopPipe[1], "x", 1);
  if (m_state->listener.joinable()) m_state->listener.join();
  ::unlink(m_state->socketPath.c_str());
  ::close(m_state->listenFd);
  ::close(m_state->stopPipe[0]);
  ::close(m_state->stopPipe[1]);
  ::close(m_state->lockFd);  // drops the lock
  m_state.reset();
}

bool InstanceLock::IsHeld(const std::string& name) {
  const std::string stem = Stem(name);
  if (stem.empty()) return false;
  const int fd = ::open((stem + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool InstanceLock::Notify(const std::string& name, uint32_t* payload, int timeoutMs) {
  const std::string stem = Stem(name);
  sockaddr_un address;
  if (stem.empty() || !FillAddress(stem + ".sock", address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, "N", 1, MSG_NOSIGNAL) == 1) {
    unsigned char answer[5];
    size_t got = 0;
    while (got < sizeof answer) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) break;
      const ssize_t n = ::recv(fd, answer + got, sizeof answer - got, 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == sizeof answer && answer[0] == 'A') {
      ok = true;
      if (payload)
        *payload = answer[1] | (answer[2] << 8) | (answer[3] << 16) | (static_cast<uint32_t>(answer[4]) << 24);
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace Platform
