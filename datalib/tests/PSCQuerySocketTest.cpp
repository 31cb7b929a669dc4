// The query exchanges' socket: which time-outs it takes, its connect result and its readability
// test against a listener on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "HeldClosedPort.h"
#include "PSC/PSCQuerySocket.h"

namespace {

TEST(PSCQuerySocket, TakesOnlyTimeOutsFromOneToThirtySeconds) {
  const struct {
    UINT milliseconds;
    BOOL taken;
  } cases[] = {{999, FALSE}, {1000, TRUE}, {15000, TRUE}, {30000, TRUE}, {30001, FALSE}, {0, FALSE}};
  for (const auto& c : cases) {
    PSC::CPSCQuerySocket socket;
    socket.SetBlockingTimeOut(4321);
    EXPECT_EQ(socket.SetTimeOut(c.milliseconds), c.taken) << c.milliseconds;
    EXPECT_EQ(socket.GetBlockingTimeOut(), c.taken ? c.milliseconds : 4321u) << c.milliseconds;
  }
}

// A listening socket on a loopback port of the system's choosing; its port, 0 on failure.
UINT ListenOnLoopback(int& listener) {
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const bool ok = listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  ::listen(listener, 1) == 0 &&
                  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  return ok ? ntohs(address.sin_port) : 0;
}

TEST(PSCQuerySocket, KeepsItsConnectResultAndTellsWhenThereIsSomethingToRead) {
  int listener = -1;
  const UINT port = ListenOnLoopback(listener);
  ASSERT_NE(port, 0u);

  PSC::CPSCQuerySocket socket;
  ASSERT_TRUE(socket.Create());
  ASSERT_TRUE(socket.SetTimeOut(5000));
  EXPECT_EQ(socket.GetConnectResult(), 0);
  ASSERT_TRUE(socket.Connect("127.0.0.1", port));
  EXPECT_EQ(socket.GetConnectResult(), 1);
  const int served = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(served, 0);
  EXPECT_EQ(socket.IsReadable(), 0);
  ASSERT_EQ(::send(served, "x", 1, 0), 1);
  EXPECT_EQ(socket.Readable(5000), 1);
  char byte = 0;
  EXPECT_EQ(socket.Receive(&byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  socket.Close();
  ::close(served);

  ::close(listener);

  // Nobody listens there: the connect fails and says so.
  VeskTest::HeldClosedPort closed;
  ASSERT_NE(closed.Port(), 0);
  PSC::CPSCQuerySocket refused;
  ASSERT_TRUE(refused.Create());
  refused.SetTimeOut(1000);
  EXPECT_FALSE(refused.Connect("127.0.0.1", static_cast<UINT>(closed.Port())));
  EXPECT_EQ(refused.GetConnectResult(), 0);
}

}  // namespace
