// A loopback port where nothing listens, for as long as the object lives: bound but never
// listening, so every connect to it is refused and no server of a test running beside this one
// can be given it (a port released at once may be handed to the next server that asks for any port).
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace VeskTest {

class HeldClosedPort {
 public:
  HeldClosedPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t size = sizeof address;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      m_port = ntohs(address.sin_port);
  }
  ~HeldClosedPort() {
    if (m_fd >= 0) ::close(m_fd);
  }
  HeldClosedPort(const HeldClosedPort&) = delete;
  HeldClosedPort& operator=(const HeldClosedPort&) = delete;
  // 0 when no port could be had.
  int Port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_port = 0;
};

}  // namespace VeskTest
