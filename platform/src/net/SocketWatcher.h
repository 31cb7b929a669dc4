// The readiness watcher behind CAsyncSocket: one thread waits (epoll) on every watched socket of
// the process and posts each network event to the hidden notification window of the socket's
// owner thread, which calls the socket object there. The thread starts with the first watched
// socket and ends when the last one goes (or at process end).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Socket.h"

namespace Platform {

struct WatcherGeneration;

// One watched socket: the state that decides which notices are due. The owner thread creates it
// (WatchSocket) and drops it (Unwatch, on Close/Detach); the watcher thread and the owner's
// notification window hold references meanwhile. Everything but `object` is guarded by `lock`;
// `object` is only read on the owner thread and cleared under the lock.
struct SocketLink {
  enum class State { Idle, Connecting, Connected, Dead };

  uint64_t id = 0;
  SOCKET fd = INVALID_SOCKET;
  HWND window = nullptr;  // the owner thread's notification window
  CAsyncSocket* object = nullptr;
  std::shared_ptr<WatcherGeneration> generation;

  std::mutex lock;
  long mask = 0;
  State state = State::Idle;
  bool readArmed = true;
  bool writeArmed = false;
  bool oobArmed = true;
  bool closeReported = false;
  bool peerClosed = false;  // the peer's close was seen with nothing left to read
  bool receivesShut = false;
  bool resetSeen = false;
  int presetConnectError = 0;  // a connect that failed at once, reported as if it came later
  long pending = 0;            // notices posted and not yet delivered
  bool closed = false;         // no more notices and no more use of fd

  long WatchedEvents();

  // Owner thread, after the matching call on the socket.
  void ChangeMask(long newMask);
  void ConnectStarted(int immediateError);
  void Received(int failedErrno);  // 0 when the receive did not fail
  void SendWouldBlock();
  void SendFailed(int failedErrno);
  void ShutDown(int how);
  // Stops all notices (queued ones included); the handle is left open. Owner thread.
  void Unwatch();

  // Watcher thread: look at the socket now and post what is due.
  void Examine();

  // Lock held. The epoll interest for the current state; 0 when nothing is awaited.
  uint32_t Interest() const;
  void RearmLocked();
};

// Starts watching `fd` for `object` (the calling thread becomes its owner). Null with the socket
// error set when the watcher cannot be had.
std::shared_ptr<SocketLink> WatchSocket(CAsyncSocket* object, SOCKET fd, long mask);

}  // namespace Platform
