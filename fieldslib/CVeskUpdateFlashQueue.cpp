#include "CVeskUpdateFlashQueue.h"

#include "platform/Clock.h"

void CVeskUpdateFlashQueue::Add(CWnd* owner, unsigned id) {
  m_flashing.insert(id);
  m_queue.push_back({id, GetTickCount()});
  if (!m_bTimer && owner && owner->GetSafeHwnd()) {
    owner->SetTimer(kTimerId, kTimerMs, nullptr);
    m_bTimer = true;
  }
}

void CVeskUpdateFlashQueue::OnTimer(CWnd* owner, const std::function<void(unsigned)>& expired) {
  const DWORD now = GetTickCount();
  while (!m_queue.empty() && now - m_queue.front().tick >= kFlashMs) {
    const unsigned id = m_queue.front().id;
    m_queue.pop_front();
    m_flashing.erase(id);
    if (expired) expired(id);
  }
  if (m_queue.empty() && m_bTimer) {
    if (owner && owner->GetSafeHwnd()) owner->KillTimer(kTimerId);
    m_bTimer = false;
  }
}

void CVeskUpdateFlashQueue::Stop(CWnd* owner, const std::function<void(unsigned)>& expired) {
  while (!m_queue.empty()) {
    const unsigned id = m_queue.front().id;
    m_queue.pop_front();
    m_flashing.erase(id);
    if (expired) expired(id);
  }
  m_flashing.clear();
  if (m_bTimer && owner && owner->GetSafeHwnd()) owner->KillTimer(kTimerId);
  m_bTimer = false;
}

void CVeskUpdateFlashQueue::Reset() {
  m_queue.clear();
  m_flashing.clear();
  m_bTimer = false;
}
