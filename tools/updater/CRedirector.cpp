#include "CRedirector.h"

#include <chrono>
#include <cstdio>

#include "platform/Handle.h"
#include "platform/LastError.h"

CRedirector::CRedirector() = default;

CRedirector::~CRedirector() {
  // The reader calls the derived class, which is gone by now; it must have been closed before.
  if (m_reader.state) m_reader.state->stop = true;
  if (m_reader.thread.joinable()) m_reader.thread.join();
  if (m_hChildProcess) CloseHandle(m_hChildProcess);
  JoinLeftReaders();
}

bool CRedirector::Open(const std::vector<std::string>& argv, const Platform::SpawnOptions& options) {
  Close();
  Platform::SpawnOptions spawn = options;
  spawn.captureOutput = true;
  m_hChildProcess = Platform::SpawnProcess(argv, spawn);
  if (!m_hChildProcess) {
    const DWORD error = GetLastError();
    char text[64];
    std::snprintf(text, sizeof text, "Redirect console error: %x\r\n", static_cast<unsigned>(error));
    OnStatusText(text);
    SetLastError(error);
    return false;
  }
  m_reader.state = std::make_shared<SReaderState>();
  m_reader.child = m_hChildProcess;
  m_reader.thread = std::thread([this, state = m_reader.state, child = m_hChildProcess] { ReaderThreadProc(*state, child); });
  return true;
}

void CRedirector::Close() {
  if (m_reader.thread.joinable()) {
    SReaderState& state = *m_reader.state;
    state.stop = true;
    if (m_reader.thread.get_id() == std::this_thread::get_id()) {
      m_reader.thread.detach();
    } else {
      std::unique_lock<std::mutex> hold(state.lock);
      const bool ended = state.endedSignal.wait_for(hold, std::chrono::milliseconds(kReaderStopWaitMs),
                                                    [&] { return state.ended; });
      hold.unlock();
      if (ended) {
        m_reader.thread.join();
      } else {
        OnStatusText("The redir thread is dead\r\n");
        // It keeps the child's handle it reads through until it is joined.
        m_leftReaders.push_back(std::move(m_reader));
        m_reader = SReader{};
        m_hChildProcess = nullptr;
        return;
      }
    }
  }
  m_reader = SReader{};
  if (m_hChildProcess) CloseHandle(m_hChildProcess);
  m_hChildProcess = nullptr;
}

void CRedirector::JoinLeftReaders() {
  for (SReader& reader : m_leftReaders) {
    if (reader.thread.joinable()) reader.thread.join();
    if (reader.child) CloseHandle(reader.child);
  }
  m_leftReaders.clear();
}

bool CRedirector::ReaderEnded() const {
  if (!m_reader.state) return true;
  std::lock_guard<std::mutex> hold(m_reader.state->lock);
  return m_reader.state->ended;
}

void CRedirector::WaitForReader() {
  if (m_reader.thread.joinable() && m_reader.thread.get_id() != std::this_thread::get_id()) m_reader.thread.join();
}

int CRedirector::GetChildPid() const { return m_hChildProcess ? Platform::GetProcessPid(m_hChildProcess) : 0; }

int CRedirector::DrainStdout(HANDLE child, DWORD waitMs) {
  std::string chunk;
  const int got = Platform::ReadProcessOutput(child, chunk, waitMs);
  if (got == 1) {
    // Handed on in pieces of at most 255 bytes, as the pipe was read before.
    for (size_t at = 0; at < chunk.size(); at += 255) OnOutputText(chunk.substr(at, 255).c_str());
    return 1;
  }
  if (got == 0) return 0;
  if (got == -1) return 1;
  OnStatusText("Read stdout pipe error\r\n");
  return -1;
}

void CRedirector::ReaderThreadProc(SReaderState& state, HANDLE child) {
  while (!state.stop.load()) {
    if (DrainStdout(child, m_dwPollInterval) <= 0) break;
  }
  std::lock_guard<std::mutex> hold(state.lock);
  state.ended = true;
  state.endedSignal.notify_all();
}
