#include "PSCCommodityProfilePrefetch.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "PSCCommodityProfileConnector.h"
#include "PSCCommodityProfileReader.h"
#include "platform/FileSystem.h"

namespace PSC {

namespace {

constexpr unsigned kPrefetchMaxThreads = 3;

// A connection that only reads: the loading never writes, and a read-only handle cannot
// create or change the file by mistake.
class CPrefetchConnection : public CPSCCommodityProfileConnector {
 public:
  BOOL OpenForReading(const std::string& resolvedPath) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(resolvedPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      if (db) sqlite3_close(db);
      return FALSE;
    }
    // The file is written beside these reads: a read waits out a commit under way.
    sqlite3_busy_timeout(db, kProfileBusyTimeoutMs);
    m_pDb = db;
    m_bBorrowed = FALSE;
    return TRUE;
  }
};

}  // namespace

unsigned CPSCCommodityProfilePrefetch::DefaultThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kPrefetchMaxThreads);
}

CPSCCommodityProfilePrefetch::CPSCCommodityProfilePrefetch(const char* dbPath, const uint16_t* markets, size_t count,
                                                           unsigned threads)
    : m_markets(markets, markets + (markets ? count : 0)), m_slots(m_markets.size()) {
  if (!dbPath || m_markets.empty()) {
    for (SSlot& slot : m_slots) slot.done = true;
    return;
  }
  // The path is resolved and the connections opened here, on the caller's thread; the workers
  // only read through them.
  const std::string resolved = Platform::ResolvePath(dbPath);
  for (unsigned i = 0; i < threads; ++i) {
    auto connection = std::make_unique<CPrefetchConnection>();
    if (!connection->OpenForReading(resolved)) break;
    m_connections.push_back(std::move(connection));
  }
  if (m_connections.empty()) {
    for (SSlot& slot : m_slots) slot.done = true;
    return;
  }
  m_nRunning = static_cast<unsigned>(m_connections.size());
  for (size_t i = 0; i < m_connections.size(); ++i) {
    try {
      m_threads.emplace_back(&CPSCCommodityProfilePrefetch::Work, this, m_connections[i].get());
    } catch (const std::system_error&) {
      // No thread to be had: the workers already running (maybe none) read on, the caller the rest.
      std::lock_guard<std::mutex> guard(m_lock);
      m_nRunning -= static_cast<unsigned>(m_connections.size() - i);
      m_finished.notify_all();
      break;
    }
  }
}

CPSCCommodityProfilePrefetch::~CPSCCommodityProfilePrefetch() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bStop = true;
  }
  for (std::thread& thread : m_threads) thread.join();
  m_slots.clear();
  for (auto& connection : m_connections) connection->Close();
}

void CPSCCommodityProfilePrefetch::Work(CPSCCommodityProfileConnector* connection) {
  for (;;) {
    size_t index = 0;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_bStop || m_nNext >= m_markets.size()) break;
      index = m_nNext++;
    }
    auto reader = std::make_unique<CPSCCommodityProfileReader>();
    DWORD token = 0;
    if (reader->Attach(connection)) {
      token = reader->PrepareGetCommodityProfile(m_markets[index]);
      // Only the borrowed handle is forgotten; the rows stay with the reader.
      reader->Close();
    }
    Finish(index, token ? std::move(reader) : nullptr, token);
  }
  std::lock_guard<std::mutex> guard(m_lock);
  --m_nRunning;
  m_finished.notify_all();
}

void CPSCCommodityProfilePrefetch::Finish(size_t index, std::unique_ptr<CPSCCommodityProfileReader> reader,
                                          DWORD token) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_slots[index].reader = std::move(reader);
  m_slots[index].token = token;
  m_slots[index].done = true;
  m_finished.notify_all();
}

std::unique_ptr<CPSCCommodityProfileReader> CPSCCommodityProfilePrefetch::Take(size_t index, DWORD& token) {
  token = 0;
  if (index >= m_slots.size()) return nullptr;
  std::unique_lock<std::mutex> lock(m_lock);
  // A market no worker will reach any more (every worker ended) is the caller's to read.
  m_finished.wait(lock, [&] { return m_slots[index].done || (m_nRunning == 0 && index >= m_nNext); });
  SSlot& slot = m_slots[index];
  if (!slot.done) return nullptr;
  token = slot.token;
  slot.token = 0;
  return std::move(slot.reader);
}

}  // namespace PSC
