// One echo to a host, in place of a raw ICMP socket (which needs privileges on Linux). Where the
// system allows unprivileged ICMP datagram sockets (net.ipv4.ping_group_range holds one of the
// process's groups) a real ICMP echo request is sent: the 48-byte message with identifier,
// sequence, the send tick and the data bytes 0x20..0x3F; the reply is matched by identifier and
// sequence and its TTL read with IP_RECVTTL. Otherwise, or when the caller forces it, the
// nearest safe probe is a TCP connect to a port of the host (an answer, accepted or refused,
// counts as the reply; it has no TTL). The result says which probe was used. Blocking; any
// thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Platform {

enum class EPingProbe { Auto, IcmpDatagram, TcpConnect };

struct SPingResult {
  enum EOutcome { Reply, TimedOut, Failed };
  EOutcome outcome = Failed;
  EPingProbe probe = EPingProbe::Auto;  // the probe used
  CString responder;                    // dotted address
  DWORD roundTripMs = 0;
  int ttl = 0;                          // ICMP only
  int bytes = 0;                        // echo data bytes (32), 0 for the TCP probe
  uint16_t identifier = 0;
  uint16_t sequence = 0;
};

constexpr int kEchoRequestBytes = 48;

// True when this process may open an ICMP datagram socket.
bool IcmpDatagramAllowed();
// The echo request's bytes (checksum filled in).
void BuildEchoRequest(uint16_t identifier, uint16_t sequence, DWORD sendTick, uint8_t (&out)[kEchoRequestBytes]);
uint16_t InternetChecksum(const uint8_t* data, size_t size);
// One probe of `host` (name or dotted address). Failed: no socket, unknown host or a failed
// wait; TimedOut: no answer within timeoutMs. tcpPort: the port of the TCP probe.
SPingResult PingHost(const char* host, DWORD timeoutMs, EPingProbe probe, UINT tcpPort, uint16_t identifier,
                     uint16_t sequence);

}  // namespace Platform
