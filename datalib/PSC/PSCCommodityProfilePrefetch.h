// Reads the rows of the profile markets ahead of the loading run, on worker threads with one
// read-only connection each, so that the UI thread builds the commodities of one market while
// the rows of the next ones are being read. Made and ended by the loading run on its thread (the
// destructor stops and joins the workers); each market's rows are handed over once, by Take.
// Nothing is shared between the workers but the next market to read and the finished slots.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WinTypes.h"

namespace PSC {

class CPSCCommodityProfileConnector;
class CPSCCommodityProfileReader;

class CPSCCommodityProfilePrefetch {
 public:
  // Starts `threads` workers reading `markets` in their given order; a worker whose connection
  // cannot be opened is not started, and with no worker every market is left to the caller.
  CPSCCommodityProfilePrefetch(const char* dbPath, const uint16_t* markets, size_t count, unsigned threads);
  ~CPSCCommodityProfilePrefetch();
  CPSCCommodityProfilePrefetch(const CPSCCommodityProfilePrefetch&) = delete;
  CPSCCommodityProfilePrefetch& operator=(const CPSCCommodityProfilePrefetch&) = delete;

  // The reader holding the rows of markets[index] with `token` its release token, once they are
  // read; null (token 0) when they could not be read here, so the caller reads them itself.
  std::unique_ptr<CPSCCommodityProfileReader> Take(size_t index, DWORD& token);

  // Workers for a loading run on this machine: one core stays with the UI thread.
  static unsigned DefaultThreadCount();

 private:
  struct SSlot {
    std::unique_ptr<CPSCCommodityProfileReader> reader;
    DWORD token = 0;
    bool done = false;
  };

  void Work(CPSCCommodityProfileConnector* connection);
  void Finish(size_t index, std::unique_ptr<CPSCCommodityProfileReader> reader, DWORD token);

  std::vector<uint16_t> m_markets;
  std::vector<SSlot> m_slots;
  std::vector<std::unique_ptr<CPSCCommodityProfileConnector>> m_connections;
  std::vector<std::thread> m_threads;
  std::mutex m_lock;
  std::condition_variable m_finished;
  size_t m_nNext = 0;      // the next market a worker takes; guarded by m_lock
  bool m_bStop = false;    // guarded by m_lock
  unsigned m_nRunning = 0;  // workers still taking markets; guarded by m_lock
};

}  // namespace PSC
