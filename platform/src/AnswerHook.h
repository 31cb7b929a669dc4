// What a test puts in the user's place for one kind of box or menu: the handler that answers it
// and the log of every one shown. Each kind keeps one, made on first use and never destroyed (a
// box may still be shown while the program exits). Any thread; the handler is handed out to run
// unlocked, as it may itself show a box or read the log.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

template <class Handler, class Record>
class AnswerHook {
 public:
  // Puts `next` in place and gives back the handler it replaces.
  Handler Set(Handler next) {
    std::lock_guard lock(m_mutex);
    Handler old = std::move(m_handler);
    m_handler = std::move(next);
    return old;
  }
  Handler Get() const {
    std::lock_guard lock(m_mutex);
    return m_handler;
  }

  void Log(Record record) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(std::move(record));
  }
  std::vector<Record> Logged() const {
    std::lock_guard lock(m_mutex);
    return m_log;
  }
  void ClearLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
  }

 private:
  mutable std::mutex m_mutex;
  Handler m_handler;
  std::vector<Record> m_log;
};

}  // namespace Platform
