// Sockets against real peers on 127.0.0.1: the peer side is plain system calls in the test (a
// listening socket it accepts from, reads, writes, half-closes or resets), so each case controls
// exactly what the network does. Notifications are pumped from the test thread's message loop.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HeldClosedPort.h"
#include "platform/Socket.h"
#include "platform/TestUi.h"
#include "platform/Thread.h"
#include "platform/WindowApi.h"

namespace {

// A listening socket on 127.0.0.1 and the peer ends it accepts.
class LoopbackPeer {
 public:
  explicit LoopbackPeer(int backlog = 8) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, backlog);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
  }
  ~LoopbackPeer() {
    for (int fd : m_accepted) ::close(fd);
    if (m_listen >= 0) ::close(m_listen);
  }
  UINT Port() const { return m_port; }

  // The next connection, waiting up to 5 s; -1 when none came.
  int Accept() {
    pollfd probe{m_listen, POLLIN, 0};
    if (::poll(&probe, 1, 5000) != 1) return -1;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) m_accepted.push_back(fd);
    return fd;
  }
  static void SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Reads everything the client sent until it stops for 200 ms (or closes).
  static std::string Drain(int fd) {
    std::string all;
    char buffer[65536];
    for (;;) {
      pollfd probe{fd, POLLIN, 0};
      if (::poll(&probe, 1, 200) != 1) break;
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      all.append(buffer, static_cast<size_t>(n));
    }
    return all;
  }
  // Ends the connection with a reset instead of an orderly close.
  void Reset(int fd) {
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd);
    std::erase(m_accepted, fd);
  }

 private:
  int m_listen = -1;
  UINT m_port = 0;
  std::vector<int> m_accepted;
};

struct SocketNotice {
  char kind;  // 'r' receive, 'w' send, 'c' connect, 'x' close
  int error;
  DWORD thread;
};

// Records every notification. OnReceive reads `readSize` bytes per call into `received`
// (0: does not read at all).
class RecordingSocket : public CAsyncSocket {
 public:
  std::vector<SocketNotice> notices;
  std::string received;
  int readSize = 65536;

  int Count(char kind) const {
    int n = 0;
    for (const SocketNotice& notice : notices) n += notice.kind == kind;
    return n;
  }
  const SocketNotice* Last(char kind) const {
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  std::string Kinds() const {
    std::string kinds;
    for (const SocketNotice& notice : notices) kinds += notice.kind;
    return kinds;
  }

  void OnReceive(int nErrorCode) override {
    notices.push_back({'r', nErrorCode, GetCurrentThreadId()});
    if (readSize == 0) return;
    std::string buffer(static_cast<size_t>(readSize), '\0');
    const int n = Receive(buffer.data(), readSize);
    if (n > 0) received.append(buffer.data(), static_cast<size_t>(n));
  }
  void OnSend(int nErrorCode) override { notices.push_back({'w', nErrorCode, GetCurrentThreadId()}); }
  void OnConnect(int nErrorCode) override { notices.push_back({'c', nErrorCode, GetCurrentThreadId()}); }
  void OnClose(int nErrorCode) override { notices.push_back({'x', nErrorCode, GetCurrentThreadId()}); }
};

// Pumps for a short real time so that notices that should not come have had their chance.
void PumpForAWhile(DWORD ms = 150) {
  Platform::PumpUntil([] { return false; }, ms);
}

// A connected RecordingSocket and the peer's end, with the connect and first send notices handled.
struct Connected {
  LoopbackPeer peer;
  RecordingSocket client;
  int remote = -1;

  explicit Connected(long events = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE) {
    if (!client.Create(0, SOCK_STREAM, events)) return;
    client.Connect("127.0.0.1", peer.Port());
    remote = peer.Accept();
    if (events & FD_CONNECT) Platform::PumpUntil([&] { return client.Count('c') == 1; });
    if (events & FD_WRITE) Platform::PumpUntil([&] { return client.Count('w') == 1; });
  }
};

// ---- connecting ---------------------------------------------------------------------------------

TEST(SocketConnect, RefusedConnectEndsInOnConnectWithTheRefusal) {
  RecordingSocket client;
  ASSERT_TRUE(client.Create());
  const VeskTest::HeldClosedPort closed;
  EXPECT_FALSE(client.Connect("127.0.0.1", closed.Port()));
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);  // started, as a non-blocking connect is
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.Count('c') == 1; }));
  EXPECT_EQ(client.Last('c')->error, WSAECONNREFUSED);
  PumpForAWhile();
  EXPECT_EQ(client.Kinds(), "c");  // no send or close notice for a connection that never was
}

TEST(SocketConnect, ConnectedSocketGetsConnectThenOneSendNotice) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  PumpForAWhile();
  EXPECT_EQ(link.client.Kinds(), "cw");
  EXPECT_EQ(link.client.notices[0].error, 0);
  CString address;
  UINT port = 0;
  ASSERT_TRUE(link.client.GetPeerName(address, port));
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_EQ(port, link.peer.Port());
}

TEST(SocketConnect, HostNamesAreLookedUp) {
  in_addr address{};
  ASSERT_TRUE(Platform::ResolveHostIPv4("localhost", &address));
  EXPECT_EQ(address.s_addr, htonl(INADDR_LOOPBACK));
  ASSERT_TRUE(Platform::ResolveHostIPv4("127.0.0.9", &address));
  EXPECT_EQ(address.s_addr, inet_addr("127.0.0.9"));

  LoopbackPeer peer;
  RecordingSocket client;
  ASSERT_TRUE(client.Create());
  client.Connect("localhost", peer.Port());
  EXPECT_GE(peer.Accept(), 0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.Count('c') == 1; }));
  EXPECT_EQ(client.Last('c')->error, 0);
}

TEST(SocketConnect, UnknownHostFailsAtOnce) {
  // A name with an empty label is refused by the resolver itself, with no query sent.
  in_addr address{};
  EXPECT_FALSE(Platform::ResolveHostIPv4("a..b", &address));
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
  RecordingSocket client;
  ASSERT_TRUE(client.Create());
  EXPECT_FALSE(client.Connect("a..b", 80));
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAHOST_NOT_FOUND);
  PumpForAWhile();
  EXPECT_TRUE(client.notices.empty());
}

TEST(SocketConnect, TheAnyAddressIsNoDestination) {
  RecordingSocket client;
  ASSERT_TRUE(client.Create());
  EXPECT_FALSE(client.Connect("0.0.0.0", 80));
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEADDRNOTAVAIL);
  EXPECT_FALSE(client.Connect("", 80));
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEADDRNOTAVAIL);
}

// ---- receiving and closing ----------------------------------------------------------------------

TEST(SocketReceive, ReadNoticeComesAgainWhileDataRemains) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  link.client.readSize = 2;
  LoopbackPeer::SendAll(link.remote, "abcdef");
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.received.size() == 6; }));
  PumpForAWhile();
  EXPECT_EQ(link.client.received, "abcdef");
  EXPECT_EQ(link.client.Count('r'), 3);  // one per partial read, none once the data is gone
}

TEST(SocketReceive, WithoutAReceiveNoFurtherReadNoticeIsQueued) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  link.client.readSize = 0;
  LoopbackPeer::SendAll(link.remote, "first");
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('r') == 1; }));
  LoopbackPeer::SendAll(link.remote, "second");
  PumpForAWhile();
  EXPECT_EQ(link.client.Count('r'), 1);
  // The next Receive enables the notice again; the data is still there.
  char buffer[64];
  EXPECT_EQ(link.client.Receive(buffer, sizeof buffer), 11);
  EXPECT_EQ(std::string(buffer, 11), "firstsecond");
}

TEST(SocketReceive, PeekLeavesTheDataInPlace) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  link.client.readSize = 0;
  LoopbackPeer::SendAll(link.remote, "abcdef");
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('r') == 1; }));
  char buffer[16] = {};
  ASSERT_EQ(link.client.Receive(buffer, 3, MSG_PEEK), 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  DWORD available = 0;
  ASSERT_TRUE(link.client.IOCtl(FIONREAD, &available));
  EXPECT_EQ(available, 6u);
  DWORD blocking = 0;  // refused while notices are on: a blocking read would stall this thread
  EXPECT_FALSE(link.client.IOCtl(FIONBIO, &blocking));
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
  // A peek enables the notice again, and the data is still waiting.
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('r') == 2; }));
  ASSERT_EQ(link.client.Receive(buffer, sizeof buffer), 6);
  EXPECT_EQ(std::string(buffer, 6), "abcdef");
  EXPECT_EQ(link.client.Receive(buffer, sizeof buffer), SOCKET_ERROR);
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
}

TEST(SocketClose, HalfClosedPeerGivesTheDataThenOneOrderlyClose) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  LoopbackPeer::SendAll(link.remote, "last words");
  ::shutdown(link.remote, SHUT_WR);
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('x') == 1; }));
  PumpForAWhile();
  EXPECT_EQ(link.client.received, "last words");
  EXPECT_EQ(link.client.Count('x'), 1);
  EXPECT_EQ(link.client.notices.back().kind, 'x');  // after every read
  EXPECT_EQ(link.client.Last('x')->error, 0);
  // The peer still reads: the connection is only half closed.
  EXPECT_EQ(link.client.Send("reply", 5), 5);
  EXPECT_EQ(LoopbackPeer::Drain(link.remote), "reply");
}

TEST(SocketClose, CloseWaitsUntilTheDataIsRead) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  link.client.readSize = 0;
  LoopbackPeer::SendAll(link.remote, "unread");
  ::shutdown(link.remote, SHUT_WR);
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('r') == 1; }));
  PumpForAWhile();
  EXPECT_EQ(link.client.Count('x'), 0);
  char buffer[16];
  EXPECT_EQ(link.client.Receive(buffer, sizeof buffer), 6);
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('x') == 1; }));
  EXPECT_EQ(link.client.Last('x')->error, 0);
}

struct ResetCase {
  const char* name;
  std::string dataBeforeReset;
};

class SocketReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(SocketReset, PeerResetEndsInOnCloseWithConnReset) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  if (!GetParam().dataBeforeReset.empty()) {
    LoopbackPeer::SendAll(link.remote, GetParam().dataBeforeReset);
    ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.received == GetParam().dataBeforeReset; }));
  }
  link.peer.Reset(link.remote);
  ASSERT_TRUE(Platform::PumpUntil([&] { return link.client.Count('x') == 1; }));
  PumpForAWhile();
  EXPECT_EQ(link.client.Count('x'), 1);
  EXPECT_EQ(link.client.Last('x')->error, WSAECONNRESET);
  // Sending on the dead connection fails with a socket error, and no SIGPIPE ends the test.
  EXPECT_EQ(link.client.Send("x", 1), SOCKET_ERROR);
  const int error = CAsyncSocket::GetLastError();
  EXPECT_TRUE(error == WSAECONNRESET || error == WSAECONNABORTED) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, SocketReset,
                         ::testing::Values(ResetCase{"Idle", ""}, ResetCase{"AfterData", "some data"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocketClose, AttachedHandleWithReadAndCloseOnly) {
  LoopbackPeer peer;
  const SOCKET raw = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = inet_addr("127.0.0.1");
  address.sin_port = htons(static_cast<uint16_t>(peer.Port()));
  ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const int remote = peer.Accept();
  ASSERT_GE(remote, 0);

  RecordingSocket client;
  ASSERT_TRUE(client.Attach(raw, FD_READ | FD_CLOSE));
  EXPECT_EQ(client.m_hSocket, raw);
  LoopbackPeer::SendAll(remote, "pushed");
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.received == "pushed"; }));
  ::shutdown(remote, SHUT_WR);
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.Count('x') == 1; }));
  EXPECT_EQ(client.Kinds(), "rx");  // no write notice: it was not asked for
  EXPECT_EQ(client.Last('x')->error, 0);
}

// ---- sending ------------------------------------------------------------------------------------

TEST(SocketSend, SlowReaderBlocksTheSendUntilSpaceFrees) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  const std::string chunk(65536, 'q');
  size_t sent = 0;
  int result = 0;
  for (int i = 0; i < 2000; ++i) {
    result = link.client.Send(chunk.data(), static_cast<int>(chunk.size()));
    if (result == SOCKET_ERROR) break;
    sent += static_cast<size_t>(result);
  }
  ASSERT_EQ(result, SOCKET_ERROR);
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
  PumpForAWhile();
  EXPECT_EQ(link.client.Count('w'), 1);  // still only the one after the connect

  std::thread reader([&] { EXPECT_EQ(LoopbackPeer::Drain(link.remote).size(), sent); });
  const bool noticed = Platform::PumpUntil([&] { return link.client.Count('w') == 2; });
  reader.join();
  EXPECT_TRUE(noticed);
  EXPECT_GT(link.client.Send("more", 4), 0);
}

TEST(SocketSend, SendAfterLocalShutdownIsRefusedWithoutSignal) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  ASSERT_TRUE(link.client.ShutDown(CAsyncSocket::sends));
  EXPECT_EQ(link.client.Send("late", 4), SOCKET_ERROR);
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAESHUTDOWN);
  // The process ignores SIGPIPE once sockets are in use, so plain sends cannot end it either.
  struct sigaction current {};
  ASSERT_EQ(sigaction(SIGPIPE, nullptr, &current), 0);
  EXPECT_EQ(current.sa_handler, SIG_IGN);
  EXPECT_EQ(::send(link.client.m_hSocket, "raw", 3, 0), -1);
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);  // EPIPE of a plain call
}

// ---- threads and lifetime -----------------------------------------------------------------------

TEST(SocketThreads, NoticesRunOnTheThreadThatCreatedTheSocket) {
  LoopbackPeer peer;
  std::vector<SocketNotice> seen;
  DWORD creator = 0;
  std::atomic<bool> ready{false};
  std::thread owner([&] {
    creator = GetCurrentThreadId();
    RecordingSocket client;
    if (!client.Create()) return;
    client.Connect("127.0.0.1", peer.Port());
    ready = true;
    Platform::PumpUntil([&] { return client.received == "hi" && client.Count('x') == 1; });
    seen = client.notices;
  });
  const int remote = peer.Accept();
  ASSERT_GE(remote, 0);
  LoopbackPeer::SendAll(remote, "hi");
  ::shutdown(remote, SHUT_WR);
  owner.join();
  ASSERT_TRUE(ready);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().kind, 'c');
  EXPECT_EQ(seen.back().kind, 'x');
  for (const SocketNotice& notice : seen) EXPECT_EQ(notice.thread, creator) << notice.kind;
  EXPECT_NE(creator, GetCurrentThreadId());
}

// Waits (without pumping) until a message is queued for this thread.
bool WaitForQueuedMessage() {
  for (int i = 0; i < 500; ++i) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(SocketLifetime, ClosedSocketGetsNoQueuedNotice) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  LoopbackPeer::SendAll(link.remote, "late");
  ASSERT_TRUE(WaitForQueuedMessage());
  link.client.Close();
  EXPECT_EQ(link.client.m_hSocket, INVALID_SOCKET);
  PumpForAWhile();
  EXPECT_EQ(link.client.Count('r'), 0);
}

TEST(SocketLifetime, DeletedSocketGetsNoQueuedNotice) {
  LoopbackPeer peer;
  auto* client = new RecordingSocket;
  ASSERT_TRUE(client->Create());
  client->Connect("127.0.0.1", peer.Port());
  const int remote = peer.Accept();
  ASSERT_GE(remote, 0);
  ASSERT_TRUE(WaitForQueuedMessage());  // the connect notice
  delete client;                        // a call now would touch freed memory
  LoopbackPeer::SendAll(remote, "data");
  ::shutdown(remote, SHUT_WR);
  EXPECT_GE(Platform::PumpUntilIdle(), 1);
  PumpForAWhile();
}

// Threads of this process named as the watcher names itself.
int WatcherThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    count += name == "socket watcher";
  }
  return count;
}

TEST(SocketLifetime, WatcherRunsOnlyWhileSocketsAreWatched) {
  EXPECT_EQ(WatcherThreads(), 0);
  {
    RecordingSocket first, second;
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    EXPECT_EQ(WatcherThreads(), 1);  // one for all sockets
    first.Close();
    EXPECT_EQ(WatcherThreads(), 1);
  }
  EXPECT_EQ(WatcherThreads(), 0);
  CSocket blocking;  // nothing to watch
  ASSERT_TRUE(blocking.Create());
  EXPECT_EQ(WatcherThreads(), 0);
}

// CPU time (clock ticks) the watcher thread has used so far.
long WatcherCpuTicks() {
  long ticks = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name != "socket watcher") continue;
    std::ifstream statFile(task.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 13 && fields >> field; ++i)
      if (i == 11 || i == 12) ticks += std::stol(field);  // utime, stime
  }
  return ticks;
}

// Ways a connection ends that leave the socket "ready" for good; the watcher must not spin on
// any of them while the socket stays open.
struct EndCase {
  const char* name;
  long events;
  void (*end)(Connected& link);
};

class SocketWatcherIdle : public ::testing::TestWithParam<EndCase> {};

TEST_P(SocketWatcherIdle, EndedConnectionLeavesTheWatcherIdle) {
  Connected link(GetParam().events);
  ASSERT_GE(link.remote, 0);
  GetParam().end(link);
  PumpForAWhile();
  const long before = WatcherCpuTicks();
  PumpForAWhile(500);
  EXPECT_LT(WatcherCpuTicks() - before, 10) << "the watcher spins";
  EXPECT_LE(link.client.Count('x'), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SocketWatcherIdle,
    ::testing::Values(
        EndCase{"HalfCloseWithoutCloseNotice", FD_READ,
                [](Connected& link) {
                  LoopbackPeer::SendAll(link.remote, "x");
                  ::shutdown(link.remote, SHUT_WR);
                  Platform::PumpUntil([&] { return link.client.received == "x"; });
                  char byte;
                  EXPECT_EQ(link.client.Receive(&byte, 1), 0);
                }},
        EndCase{"UnreadDataThenHalfClose", FD_READ | FD_WRITE | FD_CLOSE,
                [](Connected& link) {
                  link.client.readSize = 0;
                  LoopbackPeer::SendAll(link.remote, "unread");
                  ::shutdown(link.remote, SHUT_WR);
                }},
        EndCase{"PeerReset", FD_READ | FD_WRITE | FD_CLOSE,
                [](Connected& link) {
                  link.peer.Reset(link.remote);
                  EXPECT_TRUE(Platform::PumpUntil([&] { return link.client.Count('x') == 1; }));
                }},
        EndCase{"LocalShutdownBothWays", FD_READ | FD_WRITE | FD_OOB | FD_CONNECT | FD_CLOSE,
                [](Connected& link) { EXPECT_TRUE(link.client.ShutDown(CAsyncSocket::both)); }},
        EndCase{"HalfClosedPeerWhileSendsBackUp", FD_READ | FD_WRITE,
                [](Connected& link) {
                  ::shutdown(link.remote, SHUT_WR);
                  const std::string chunk(65536, 'b');
                  while (link.client.Send(chunk.data(), static_cast<int>(chunk.size())) != SOCKET_ERROR) {
                  }
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SocketLifetime, DetachedHandleStaysOpenWithoutNotices) {
  Connected link;
  ASSERT_GE(link.remote, 0);
  const SOCKET handle = link.client.Detach();
  EXPECT_EQ(link.client.m_hSocket, INVALID_SOCKET);
  LoopbackPeer::SendAll(link.remote, "still here");
  PumpForAWhile();
  EXPECT_EQ(link.client.Count('r'), 0);
  char buffer[32];
  pollfd probe{handle, POLLIN, 0};
  ASSERT_EQ(::poll(&probe, 1, 2000), 1);
  EXPECT_EQ(::recv(handle, buffer, sizeof buffer, 0), 10);
  closesocket(handle);
}

// ---- blocking sockets ---------------------------------------------------------------------------

TEST(SocketBlocking, ConnectRefusedReportsTheRefusal) {
  CSocket client;
  ASSERT_TRUE(client.Create());
  client.SetBlockingTimeOut(5000);
  const VeskTest::HeldClosedPort closed;
  EXPECT_FALSE(client.Connect("127.0.0.1", closed.Port()));
  EXPECT_EQ(CSocket::GetLastError(), WSAECONNREFUSED);
}

TEST(SocketBlocking, ReceiveTimesOutThenReadsWhatCame) {
  LoopbackPeer peer;
  CSocket client;
  ASSERT_TRUE(client.Create());
  client.SetBlockingTimeOut(100);
  ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port()));
  const int remote = peer.Accept();
  ASSERT_GE(remote, 0);

  char buffer[16];
  EXPECT_EQ(client.Receive(buffer, sizeof buffer), SOCKET_ERROR);
  EXPECT_EQ(CSocket::GetLastError(), WSAETIMEDOUT);
  WSASetLastError(0);
  EXPECT_EQ(client.WaitReadable(0), 0);
  EXPECT_EQ(WSAGetLastError(), 0);  // "not yet" is no error

  LoopbackPeer::SendAll(remote, "answer");
  EXPECT_EQ(client.WaitReadable(5000), 1);
  ASSERT_EQ(client.Receive(buffer, 3, MSG_PEEK), 3);
  ASSERT_EQ(client.Receive(buffer, sizeof buffer), 6);
  EXPECT_EQ(std::string(buffer, 6), "answer");

  // A closed peer is readable too; the read says so with 0.
  ::shutdown(remote, SHUT_WR);
  EXPECT_EQ(client.WaitReadable(5000), 1);
  EXPECT_EQ(client.Receive(buffer, sizeof buffer), 0);
}

TEST(SocketBlocking, SendWritesTheWholeBufferToASlowReader) {
  LoopbackPeer peer;
  CSocket client;
  ASSERT_TRUE(client.Create());
  client.SetBlockingTimeOut(10000);
  ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port()));
  const int remote = peer.Accept();
  ASSERT_GE(remote, 0);
  std::string big(8 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the send fill the buffers
    got = LoopbackPeer::Drain(remote);
  });
  EXPECT_EQ(client.Send(big.data(), static_cast<int>(big.size())), static_cast<int>(big.size()));
  reader.join();
  EXPECT_TRUE(got == big);
}

TEST(SocketBlocking, SendToAReaderThatNeverReadsTimesOut) {
  LoopbackPeer peer;
  CSocket client;
  ASSERT_TRUE(client.Create());
  client.SetBlockingTimeOut(200);
  ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port()));
  ASSERT_GE(peer.Accept(), 0);
  std::string big(64 << 20, 'z');
  EXPECT_EQ(client.Send(big.data(), static_cast<int>(big.size())), SOCKET_ERROR);
  EXPECT_EQ(CSocket::GetLastError(), WSAETIMEDOUT);
}

TEST(SocketBlocking, ConnectToAFullBacklogTimesOut) {
  // The kernel drops connection requests beyond a full accept queue, so one connect of several
  // to a listener that never accepts waits until its time-out.
  LoopbackPeer peer(0);
  std::vector<std::unique_ptr<CSocket>> clients;
  int timedOut = 0;
  for (int i = 0; i < 8 && timedOut == 0; ++i) {
    auto client = std::make_unique<CSocket>();
    ASSERT_TRUE(client->Create());
    client->SetBlockingTimeOut(300);
    if (!client->Connect("127.0.0.1", peer.Port())) {
      EXPECT_EQ(CSocket::GetLastError(), WSAETIMEDOUT);
      ++timedOut;
    }
    clients.push_back(std::move(client));
  }
  EXPECT_EQ(timedOut, 1);
}

// ---- plain calls and error numbers --------------------------------------------------------------

struct ErrnoCase {
  int error;
  int code;
};

TEST(SocketErrors, ErrnoMapsToTheWindowsNumbers) {
  const ErrnoCase cases[] = {
      {0, 0},
      {EAGAIN, WSAEWOULDBLOCK},
      {EINPROGRESS, WSAEWOULDBLOCK},
      {EALREADY, WSAEALREADY},
      {EBADF, WSAENOTSOCK},
      {ENOTSOCK, WSAENOTSOCK},
      {ECONNABORTED, WSAECONNABORTED},
      {ECONNRESET, WSAECONNRESET},
      {EPIPE, WSAECONNRESET},
      {EISCONN, WSAEISCONN},
      {ENOTCONN, WSAENOTCONN},
      {ESHUTDOWN, WSAESHUTDOWN},
      {ETIMEDOUT, WSAETIMEDOUT},
      {ECONNREFUSED, WSAECONNREFUSED},
      {EHOSTUNREACH, WSAEHOSTUNREACH},
      {ENETUNREACH, WSAENETUNREACH},
      {EADDRINUSE, WSAEADDRINUSE},
      {EMFILE, WSAEMFILE},
  };
  for (const ErrnoCase& c : cases) EXPECT_EQ(Platform::WsaErrorFromErrno(c.error), c.code) << c.error;
}

TEST(SocketErrors, PlainCallsReportThroughWSAGetLastError) {
  WSADATA data;
  ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
  EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
  EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));

  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  u_long nonBlocking = 1;
  ASSERT_EQ(ioctlsocket(s, FIONBIO, &nonBlocking), 0);
  EXPECT_TRUE(fcntl(s, F_GETFL) & O_NONBLOCK);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = inet_addr("127.0.0.1");
  const VeskTest::HeldClosedPort closed;
  address.sin_port = htons(static_cast<uint16_t>(closed.Port()));
  EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(s, &writable);
  timeval wait{5, 0};
  EXPECT_EQ(::select(s + 1, nullptr, &writable, nullptr, &wait), 1);
  char byte;
  EXPECT_EQ(::recv(s, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
  EXPECT_EQ(closesocket(s), 0);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

  WSASetLastError(WSAETIMEDOUT);
  EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAETIMEDOUT));
  WSASetLastError(WSAHOST_NOT_FOUND);
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
  EXPECT_EQ(WSACleanup(), 0);
}

}  // namespace
