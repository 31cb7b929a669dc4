#include "platform/HostPing.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/Clock.h"
#include "platform/Socket.h"

namespace Platform {

namespace {

DWORD PingNowMs() {
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Closes the descriptor on every path.
struct SPingFd {
  int fd = -1;
  ~SPingFd() {
    if (fd >= 0) ::close(fd);
  }
};

SPingResult PingIcmp(const in_addr& address, DWORD timeoutMs, uint16_t identifier, uint16_t sequence) {
  SPingResult result;
  result.probe = EPingProbe::IcmpDatagram;
  result.identifier = identifier;
  result.sequence = sequence;
  SPingFd socketFd;
  socketFd.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (socketFd.fd < 0) return result;
  // A datagram echo socket carries its bound "port" as the echo identifier.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(identifier);
  if (::bind(socketFd.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return result;
  const int on = 1;
  ::setsockopt(socketFd.fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
  uint8_t request[kEchoRequestBytes];
  const DWORD sentTick = PingNowMs();
  BuildEchoRequest(identifier, sequence, sentTick, request);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr = address;
  if (::sendto(socketFd.fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&target), sizeof target) !=
      static_cast<ssize_t>(sizeof request))
    return result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.outcome = SPingResult::TimedOut;
      return result;
    }
    pollfd p{socketFd.fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return result;
    }
    if (ready == 0) {
      result.outcome = SPingResult::TimedOut;
      return result;
    }
    uint8_t reply[324];
    char control[128];
    sockaddr_in from{};
    iovec io{reply, sizeof reply};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(socketFd.fd, &message, 0);
    if (got < 0) return result;
    if (got < 16 || reply[0] != ICMP_ECHOREPLY) continue;
    const uint16_t replyId = static_cast<uint16_t>(reply[4] << 8 | reply[5]);
    const uint16_t replySeq = static_cast<uint16_t>(reply[6] << 8 | reply[7]);
    // The kernel gives this socket only replies to its own identifier; the sequence tells this
    // echo from a late reply to an earlier one.
    if (replyId != identifier || replySeq != sequence) continue;
    DWORD echoedTick = 0;
    std::memcpy(&echoedTick, reply + 12, sizeof echoedTick);
    result.roundTripMs = PingNowMs() - echoedTick;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
      if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) std::memcpy(&result.ttl, CMSG_DATA(c), sizeof(int));
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, dotted, sizeof dotted);
    result.responder = dotted;
    result.bytes = kEchoRequestBytes - 16;
    result.outcome = SPingResult::Reply;
    return result;
  }
}

SPingResult PingTcp(const in_addr& address, DWORD timeoutMs, UINT port, uint16_t identifier, uint16_t sequence) {
  SPingResult result;
  result.probe = EPingProbe::TcpConnect;
  result.identifier = identifier;
  result.sequence = sequence;
  SPingFd socketFd;
  socketFd.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socketFd.fd < 0 || port == 0 || port > 65535) return result;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr = address;
  target.sin_port = htons(static_cast<uint16_t>(port));
  const DWORD start = PingNowMs();
  int rc = ::connect(socketFd.fd, reinterpret_cast<sockaddr*>(&target), sizeof target);
  int error = rc == 0 ? 0 : errno;
  if (rc != 0 && error == EINPROGRESS) {
    pollfd p{socketFd.fd, POLLOUT, 0};
    rc = ::poll(&p, 1, static_cast<int>(timeoutMs));
    if (rc < 0) return result;
    if (rc == 0) {
      result.outcome = SPingResult::TimedOut;
      return result;
    }
    socklen_t length = sizeof error;
    ::getsockopt(socketFd.fd, SOL_SOCKET, SO_ERROR, &error, &length);
  }
  // A refusal is an answer from the host as much as an accepted connection.
  if (error != 0 && error != ECONNREFUSED) {
    if (error == ETIMEDOUT || error == EHOSTUNREACH || error == ENETUNREACH) result.outcome = SPingResult::TimedOut;
    return result;
  }
  result.roundTripMs = PingNowMs() - start;
  char dotted[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, dotted, sizeof dotted);
  result.responder = dotted;
  result.outcome = SPingResult::Reply;
  return result;
}

}  // namespace

uint16_t InternetChecksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] | data[i + 1] << 8);
  if (size & 1) sum += data[size - 1];
  sum = (sum >> 16) + (sum & 0xFFFF);
  sum += sum >> 16;
  return static_cast<uint16_t>(~sum & 0xFFFF);
}

void BuildEchoRequest(uint16_t identifier, uint16_t sequence, DWORD sendTick, uint8_t (&out)[kEchoRequestBytes]) {
  std::memset(out, 0, sizeof out);
  out[0] = ICMP_ECHO;
  out[1] = 0;
  // Identifier and sequence in network order, as they travel.
  out[4] = static_cast<uint8_t>(identifier >> 8);
  out[5] = static_cast<uint8_t>(identifier);
  out[6] = static_cast<uint8_t>(sequence >> 8);
  out[7] = static_cast<uint8_t>(sequence);
  std::memcpy(out + 12, &sendTick, sizeof sendTick);
  for (int i = 0; i < 32; ++i) out[16 + i] = static_cast<uint8_t>(0x20 + i);
  const uint16_t checksum = InternetChecksum(out, sizeof out);
  std::memcpy(out + 2, &checksum, sizeof checksum);
}

bool IcmpDatagramAllowed() {
  std::ifstream in("/proc/sys/net/ipv4/ping_group_range");
  long low = 1, high = 0;
  if (!(in >> low >> high) || low > high) return false;
  // getgroups(0, ...) answers -1 on failure: no supplementary groups then, not a huge vector.
  const int wanted = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(wanted > 0 ? static_cast<size_t>(wanted) : 0);
  const int count = groups.empty() ? 0 : ::getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(count > 0 ? static_cast<size_t>(count) : 0);
  groups.push_back(::getegid());
  for (gid_t g : groups)
    if (static_cast<long>(g) >= low && static_cast<long>(g) <= high) return true;
  return false;
}

SPingResult PingHost(const char* host, DWORD timeoutMs, EPingProbe probe, UINT tcpPort, uint16_t identifier,
                     uint16_t sequence) {
  SPingResult failed;
  failed.identifier = identifier;
  failed.sequence = sequence;
  in_addr address{};
  if (!host || !*host || !ResolveHostIPv4(host, &address)) return failed;
  if (probe == EPingProbe::Auto) probe = IcmpDatagramAllowed() ? EPingProbe::IcmpDatagram : EPingProbe::TcpConnect;
  if (probe == EPingProbe::IcmpDatagram) return PingIcmp(address, timeoutMs, identifier, sequence);
  return PingTcp(address, timeoutMs, tcpPort, identifier, sequence);
}

}  // namespace Platform
