#include "PSCTimedConnect.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace PSC {

int FinishTimedConnect(int fd, const sockaddr_in& target, DWORD limitMs) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  pollfd waitFor{fd, POLLOUT, 0};
  int error = 0;
  socklen_t size = sizeof error;
  if (::poll(&waitFor, 1, static_cast<int>(limitMs)) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
      error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace PSC
