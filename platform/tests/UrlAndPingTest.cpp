#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <net/if.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>
#include <string>

#include "platform/HostPing.h"
#include "platform/Url.h"

extern char** environ;

namespace {

TEST(UrlSplit, PartsOfTheAddress) {
  struct SCase {
    const char* url;
    BOOL ok;
    const char *scheme, *user, *password, *host;
    UINT port;
  } const cases[] = {
      {"PushServer://demo:pw@ta.example:8010", TRUE, "PushServer", "demo", "pw", "ta.example", 8010},
      {"pushserver://demo:pw@127.0.0.1", TRUE, "pushserver", "demo", "pw", "127.0.0.1", 0},
      {"http://u:p@host/path", TRUE, "http", "u", "p", "host", 80},
      {"HTTPS://host", TRUE, "HTTPS", "", "", "host", 443},
      {"PushServer://d%40x:p%40ss%3Aw%2Frd@h:1", TRUE, "PushServer", "d@x", "p@ss:w/rd", "h", 1},
      {"PushServer://demo:p@ss:w@h:2", TRUE, "PushServer", "demo", "p@ss:w", "h", 2},
      {"no scheme", FALSE, "", "", "", "", 0},
      {"://host", FALSE, "", "", "", "", 0},
      {"x://", FALSE, "", "", "", "", 0},
      {"x://h:0", FALSE, "", "", "", "", 0},
      {"x://h:70000", FALSE, "", "", "", "", 0},
      {"x://h:12a", FALSE, "", "", "", "", 0},
      {"x://u:%4@h", FALSE, "", "", "", "", 0},
      {"x://u:%00@h", FALSE, "", "", "", "", 0},
  };
  for (const SCase& c : cases) {
    Platform::SUrlParts parts;
    ASSERT_EQ(Platform::SplitUrl(c.url, parts), c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_STREQ(parts.scheme, c.scheme) << c.url;
    EXPECT_STREQ(parts.user, c.user) << c.url;
    EXPECT_STREQ(parts.password, c.password) << c.url;
    EXPECT_STREQ(parts.host, c.host) << c.url;
    EXPECT_EQ(parts.port, c.port) << c.url;
  }
}

TEST(UrlSplit, EscapedCredentialsComeBackWhole) {
  for (const char* secret : {"p@ss:w/rd", "a b%c#d?e", "\xE5\xAF\x86\xE7\xA2\xBC"}) {
    const CString url = CString("PushServer://") + Platform::EscapeUrlComponent("user@x") + ":" +
                        Platform::EscapeUrlComponent(secret) + "@127.0.0.1:9";
    Platform::SUrlParts parts;
    ASSERT_TRUE(Platform::SplitUrl(url, parts)) << secret;
    EXPECT_STREQ(parts.user, "user@x");
    EXPECT_STREQ(parts.password, secret);
    EXPECT_EQ(parts.port, 9u);
  }
}

TEST(HostPing, EchoRequestLayout) {
  uint8_t request[Platform::kEchoRequestBytes];
  Platform::BuildEchoRequest(0x0102, 0x0304, 0xA0B0C0D0u, request);
  EXPECT_EQ(request[0], 8);
  EXPECT_EQ(request[1], 0);
  EXPECT_EQ(request[4], 1);
  EXPECT_EQ(request[5], 2);
  EXPECT_EQ(request[6], 3);
  EXPECT_EQ(request[7], 4);
  for (int i = 8; i < 12; ++i) EXPECT_EQ(request[i], 0);
  EXPECT_EQ(request[12], 0xD0);
  EXPECT_EQ(request[15], 0xA0);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(request[16 + i], 0x20 + i);
  // The sum over the whole message, checksum included, folds to all ones.
  EXPECT_EQ(Platform::InternetChecksum(request, sizeof request), 0);
}

TEST(HostPing, TcpProbeAnswersAcceptedAndRefused) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const UINT open = ntohs(address.sin_port);
  Platform::SPingResult accepted = Platform::PingHost("127.0.0.1", 1000, Platform::EPingProbe::TcpConnect, open, 1, 1);
  EXPECT_EQ(accepted.outcome, Platform::SPingResult::Reply);
  EXPECT_EQ(accepted.probe, Platform::EPingProbe::TcpConnect);
  EXPECT_STREQ(accepted.responder, "127.0.0.1");
  ::close(listener);
  Platform::SPingResult refused = Platform::PingHost("localhost", 1000, Platform::EPingProbe::TcpConnect, open, 2, 2);
  EXPECT_EQ(refused.outcome, Platform::SPingResult::Reply);
  Platform::SPingResult unknown = Platform::PingHost("no-such-host.invalid", 1000, Platform::EPingProbe::TcpConnect, open, 3, 3);
  EXPECT_EQ(unknown.outcome, Platform::SPingResult::Failed);
}

// The ICMP probe needs ping_group_range to hold one of our groups. When the machine's does not,
// the check runs again in a child of its own in fresh user and network namespaces, where the
// child may set the range for itself.
bool PingEnterOwnNamespaces() {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
  auto write = [](const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
  };
  write("/proc/self/setgroups", "deny");
  if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
    return false;
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  request.ifr_flags = IFF_UP | IFF_RUNNING;
  const bool up = fd >= 0 && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  if (fd >= 0) ::close(fd);
  return up && write("/proc/sys/net/ipv4/ping_group_range", "0 0");
}

void CheckIcmpEcho() {
  ASSERT_TRUE(Platform::IcmpDatagramAllowed());
  Platform::SPingResult reply = Platform::PingHost("127.0.0.1", 1000, Platform::EPingProbe::Auto, 0, 77, 5);
  EXPECT_EQ(reply.probe, Platform::EPingProbe::IcmpDatagram);
  ASSERT_EQ(reply.outcome, Platform::SPingResult::Reply);
  EXPECT_STREQ(reply.responder, "127.0.0.1");
  EXPECT_EQ(reply.bytes, 32);
  EXPECT_EQ(reply.identifier, 77);
  EXPECT_EQ(reply.sequence, 5);
  EXPECT_GT(reply.ttl, 0);
  EXPECT_LT(reply.roundTripMs, 1000u);
  // An address nobody answers from: time-out.
  Platform::SPingResult silent = Platform::PingHost("192.0.2.1", 300, Platform::EPingProbe::IcmpDatagram, 0, 78, 6);
  EXPECT_NE(silent.outcome, Platform::SPingResult::Reply);
}

TEST(HostPing, IcmpEchoWithTtl) {
  if (std::getenv("VESK_PING_NAMESPACE_CHILD")) {
    ASSERT_TRUE(PingEnterOwnNamespaces());
    CheckIcmpEcho();
    return;
  }
  if (Platform::IcmpDatagramAllowed()) {
    CheckIcmpEcho();
    return;
  }
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  std::string filter = "--gtest_filter=HostPing.IcmpEchoWithTtl";
  std::string flag = "VESK_PING_NAMESPACE_CHILD=1";
  std::vector<char*> argv = {self, filter.data(), nullptr};
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(flag.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv.data(), env.data()), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the ICMP probe failed in its own namespaces";
}

}  // namespace
