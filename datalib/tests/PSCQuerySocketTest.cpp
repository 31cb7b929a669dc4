// The query exchanges' socket: which time-outs it takes, its connect result and its readability
// test against a listener on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

TEST(PSCQuerySocket, KeepsItsConnectResultAndTellsWhenThereIsSomethingToRead) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  const UINT port = ntohs(address.sin_port);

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

  // Nobody listens any more: the connect fails and says so.
  ::close(listener);
  PSC::CPSCQuerySocket refused;
  ASSERT_TRUE(refused.Create());
  refused.SetTimeOut(1000);
  EXPECT_FALSE(refused.Connect("127.0.0.1", port));
  EXPECT_EQ(refused.GetConnectResult(), 0);
}

}  // namespace
