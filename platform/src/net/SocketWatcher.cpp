#include "net/SocketWatcher.h"

#include <errno.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/SocketInternal.h"
#include "platform/WindowApi.h"

namespace Platform {

// One run of the watcher thread with its epoll set. A generation ends when its last socket goes;
// the next watched socket starts a new one. The descriptors close with the last reference, so a
// link never uses a closed epoll set.
struct WatcherGeneration {
  int epollFd = -1;
  int wakeFd = -1;
  std::atomic<bool> stop{false};
  std::thread thread;

  ~WatcherGeneration() {
    if (wakeFd >= 0) close(wakeFd);
    if (epollFd >= 0) close(epollFd);
  }
};

namespace {

constexpr UINT kSocketNoticeMessage = WM_USER + 0x51;
constexpr uint64_t kWatcherWakeKey = 0;

// Every watched socket by id, and the running watcher. Made once and never destroyed, so
// sockets that outlive static destruction still find it.
struct SocketRegistry {
  std::mutex lock;
  std::unordered_map<uint64_t, std::shared_ptr<SocketLink>> links;
  std::shared_ptr<WatcherGeneration> running;
  uint64_t nextId = 1;
};

SocketRegistry& SocketRegistryInstance() {
  static SocketRegistry* registry = new SocketRegistry;
  return *registry;
}

std::shared_ptr<SocketLink> FindSocketLink(uint64_t id) {
  SocketRegistry& registry = SocketRegistryInstance();
  std::lock_guard guard(registry.lock);
  auto it = registry.links.find(id);
  return it == registry.links.end() ? nullptr : it->second;
}

void RunSocketWatcher(WatcherGeneration* generation) {
  epoll_event events[64];
  while (!generation->stop.load(std::memory_order_acquire)) {
    const int count = epoll_wait(generation->epollFd, events, 64, -1);
    if (count < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < count; ++i) {
      if (events[i].data.u64 == kWatcherWakeKey) {
        uint64_t drained;
        [[maybe_unused]] ssize_t ignored = read(generation->wakeFd, &drained, sizeof drained);
        continue;
      }
      if (std::shared_ptr<SocketLink> link = FindSocketLink(events[i].data.u64)) link->Examine();
    }
  }
}

void StopWatcherGeneration(const std::shared_ptr<WatcherGeneration>& generation) {
  if (!generation) return;
  generation->stop.store(true, std::memory_order_release);
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t ignored = write(generation->wakeFd, &one, sizeof one);
  if (generation->thread.joinable()) generation->thread.join();
}

// Registry lock held.
std::shared_ptr<WatcherGeneration> StartWatcherGenerationLocked() {
  auto generation = std::make_shared<WatcherGeneration>();
  generation->epollFd = epoll_create1(EPOLL_CLOEXEC);
  generation->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (generation->epollFd < 0 || generation->wakeFd < 0) return nullptr;
  epoll_event wake{};
  wake.events = EPOLLIN;
  wake.data.u64 = kWatcherWakeKey;
  if (epoll_ctl(generation->epollFd, EPOLL_CTL_ADD, generation->wakeFd, &wake) != 0) return nullptr;
  try {
    generation->thread = std::thread(RunSocketWatcher, generation.get());
  } catch (...) {
    return nullptr;
  }
  // Named from here, so it carries its name from the moment this call returns.
  pthread_setname_np(generation->thread.native_handle(), "socket watcher");
  return generation;
}

// Sockets still watched at process end: the watcher is stopped before the program's statics go.
struct WatcherAtExit {
  ~WatcherAtExit() {
    std::shared_ptr<WatcherGeneration> generation;
    {
      std::lock_guard guard(SocketRegistryInstance().lock);
      generation = std::move(SocketRegistryInstance().running);
    }
    StopWatcherGeneration(generation);
  }
};
WatcherAtExit g_watcherAtExit;

// ---- the owner thread's notification window ---------------------------------------------------

LRESULT SocketNoticeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kSocketNoticeMessage) return DefWindowProc(hwnd, message, wParam, lParam);
  std::shared_ptr<SocketLink> link = FindSocketLink(static_cast<uint64_t>(wParam));
  if (!link) return 0;  // closed or detached since the notice was posted
  const long event = LOWORD(lParam);
  const int error = HIWORD(lParam);
  CAsyncSocket* object;
  {
    std::lock_guard guard(link->lock);
    if (link->closed || !link->object) return 0;
    link->pending &= ~event;
    object = link->object;
  }
  switch (event) {
    case FD_READ: object->OnReceive(error); break;
    case FD_WRITE: object->OnSend(error); break;
    case FD_OOB: object->OnOutOfBandData(error); break;
    case FD_CONNECT: object->OnConnect(error); break;
    case FD_CLOSE: object->OnClose(error); break;
    default: break;
  }
  return 0;
}

constexpr const char* kSocketWindowClass = "KorvixSocketNotificationSink";

HWND NotificationWindowOfThisThread() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = SocketNoticeProc;
    wc.lpszClassName = kSocketWindowClass;
    RegisterClass(&wc);
  });
  thread_local HWND window = nullptr;
  if (!window || !IsWindow(window))
    window = CreateWindowEx(0, kSocketWindowClass, "Socket Notification Sink", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            nullptr, nullptr);
  return window;
}

}  // namespace

// ---- SocketLink ---------------------------------------------------------------------------------

uint32_t SocketLink::Interest() const {
  if (closed) return 0;
  switch (state) {
    case State::Connecting:
      return EPOLLOUT;
    case State::Connected: {
      if (closeReported) return 0;
      uint32_t interest = 0;
      if (!receivesShut && !peerClosed) {
        if (readArmed && (mask & FD_READ)) interest |= EPOLLIN | EPOLLRDHUP;
        // Without read notices the close is reported as soon as the peer closes.
        if ((mask & FD_CLOSE) && !(mask & FD_READ)) interest |= EPOLLRDHUP;
      }
      if (writeArmed && (mask & FD_WRITE)) interest |= EPOLLOUT;
      if (oobArmed && (mask & FD_OOB)) interest |= EPOLLPRI;
      return interest;
    }
    default:
      return 0;
  }
}

void SocketLink::RearmLocked() {
  const uint32_t interest = Interest();
  if (!interest || !generation) return;
  epoll_event event{};
  event.events = interest | EPOLLONESHOT;
  event.data.u64 = id;
  epoll_ctl(generation->epollFd, EPOLL_CTL_MOD, fd, &event);
}

long SocketLink::WatchedEvents() {
  std::lock_guard guard(lock);
  return mask;
}

void SocketLink::ChangeMask(long newMask) {
  std::lock_guard guard(lock);
  mask = newMask;
  peerClosed = false;  // looked at again, for a close notice that may now be wanted
  readArmed = true;
  oobArmed = true;
  if (state == State::Connected) writeArmed = true;
  RearmLocked();
}

void SocketLink::ConnectStarted(int immediateError) {
  std::lock_guard guard(lock);
  state = State::Connecting;
  presetConnectError = immediateError;
  closeReported = false;
  peerClosed = false;
  RearmLocked();
}

void SocketLink::Received(int failedErrno) {
  std::lock_guard guard(lock);
  if (failedErrno == ECONNRESET) resetSeen = true;
  readArmed = true;
  oobArmed = true;
  RearmLocked();
}

void SocketLink::SendWouldBlock() {
  std::lock_guard guard(lock);
  writeArmed = true;
  RearmLocked();
}

void SocketLink::SendFailed(int failedErrno) {
  if (failedErrno != ECONNRESET) return;
  std::lock_guard guard(lock);
  resetSeen = true;
}

void SocketLink::ShutDown(int how) {
  std::lock_guard guard(lock);
  if (how == SD_RECEIVE || how == SD_BOTH) receivesShut = true;
}

void SocketLink::Unwatch() {
  {
    std::lock_guard guard(lock);
    if (closed) return;
    closed = true;
    object = nullptr;
    if (generation) epoll_ctl(generation->epollFd, EPOLL_CTL_DEL, fd, nullptr);
  }
  std::shared_ptr<WatcherGeneration> finished;
  {
    SocketRegistry& registry = SocketRegistryInstance();
    std::lock_guard guard(registry.lock);
    registry.links.erase(id);
    if (registry.links.empty()) finished = std::move(registry.running);
  }
  StopWatcherGeneration(finished);
}

void SocketLink::Examine() {
  std::vector<std::pair<long, int>> notices;
  HWND target;
  {
    std::lock_guard guard(lock);
    if (closed) return;
    target = window;
    auto notify = [&](long event, int error) {
      if (!(mask & event) || (pending & event)) return;
      pending |= event;
      notices.emplace_back(event, error);
    };
    pollfd probe{fd, POLLIN | POLLOUT | POLLPRI | POLLRDHUP, 0};
    if (poll(&probe, 1, 0) < 0) probe.revents = 0;
    const short now = probe.revents;
    const bool brokenNow = now & (POLLHUP | POLLERR);
    bool changed = false;

    if (state == State::Connecting && (now & (POLLOUT | POLLHUP | POLLERR))) {
      int error = presetConnectError ? presetConnectError : TakePendingSocketError(fd);
      presetConnectError = 0;
      // Connected and reset before this look: the connect succeeded, the close tells the rest.
      if (error == WSAECONNRESET || error == WSAECONNABORTED) {
        resetSeen = true;
        error = 0;
      }
      state = error == 0 ? State::Connected : State::Dead;
      readArmed = oobArmed = writeArmed = error == 0;
      changed = true;
      notify(FD_CONNECT, error);
    }

    if (state == State::Connected && !closeReported) {
      // A kind outside the mask changes nothing, so a later AsyncSelect that asks for it still
      // gets its notice.
      if ((now & POLLPRI) && oobArmed && (mask & FD_OOB)) {
        oobArmed = false;
        changed = true;
        notify(FD_OOB, 0);
      }
      int available = 0;
      if (ioctl(fd, FIONREAD, &available) != 0) available = 0;
      // After a local shutdown of receiving the kernel reports a hang-up whatever the peer did;
      // only an error (a reset) still tells of the peer then.
      bool peerGone = now & (POLLRDHUP | POLLHUP | POLLERR);
      if (receivesShut && !(now & POLLERR)) peerGone = false;
      if (available > 0 && readArmed && (mask & FD_READ)) {
        readArmed = false;
        changed = true;
        notify(FD_READ, 0);
      } else if (peerGone && (available == 0 || !(mask & FD_READ) || receivesShut)) {
        if (!peerClosed) {
          peerClosed = true;  // the end of the stream stays readable: stop waiting for it
          changed = true;
        }
        if (mask & FD_CLOSE) {
          int error = TakePendingSocketError(fd);
          if (error == 0 && resetSeen) error = WSAECONNRESET;
          closeReported = true;
          notify(FD_CLOSE, error);
        }
      }
      if (!closeReported && (now & POLLOUT) && writeArmed && (mask & FD_WRITE)) {
        writeArmed = false;
        changed = true;
        notify(FD_WRITE, 0);
      }
    }
    // A broken connection stays "ready" for good: when nothing came of it, wait for the owner's
    // next call instead of spinning on it.
    if (changed || !brokenNow) RearmLocked();
  }
  for (const auto& [event, error] : notices)
    PostMessage(target, kSocketNoticeMessage, static_cast<WPARAM>(id), MAKELPARAM(event, error));
}

std::shared_ptr<SocketLink> WatchSocket(CAsyncSocket* object, SOCKET fd, long mask) {
  IgnoreBrokenPipeSignal();
  HWND window = NotificationWindowOfThisThread();
  if (!window) {
    SetSocketError(WSAENOBUFS, ENOBUFS);
    return nullptr;
  }
  auto link = std::make_shared<SocketLink>();
  link->fd = fd;
  link->window = window;
  link->object = object;
  link->mask = mask;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
    link->state = SocketLink::State::Connected;
    link->writeArmed = true;
  } else {
    tcp_info info{};
    socklen_t infoLength = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0 && info.tcpi_state == TCP_SYN_SENT)
      link->state = SocketLink::State::Connecting;
  }

  SocketRegistry& registry = SocketRegistryInstance();
  std::unique_lock guard(registry.lock);
  if (!registry.running) registry.running = StartWatcherGenerationLocked();
  if (!registry.running) {
    SetSocketError(WSAENOBUFS, ENOBUFS);
    return nullptr;
  }
  link->id = registry.nextId++;
  link->generation = registry.running;
  epoll_event event{};
  {
    std::lock_guard linkGuard(link->lock);
    event.events = link->Interest() | EPOLLONESHOT;
  }
  event.data.u64 = link->id;
  if (epoll_ctl(registry.running->epollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
    const int error = errno;
    std::shared_ptr<WatcherGeneration> unused;
    if (registry.links.empty()) unused = std::move(registry.running);
    guard.unlock();
    StopWatcherGeneration(unused);
    errno = error;
    SetSocketErrorFromErrno();
    return nullptr;
  }
  registry.links.emplace(link->id, link);
  return link;
}

}  // namespace Platform
