#include "CRedirector.h"

#include <cstdio>

#include "platform/Handle.h"
#include "platform/LastError.h"

CRedirector::CRedirector() = default;

CRedirector::~CRedirector() {
  // The reader calls the derived class, which is gone by now; it must have been closed before.
  m_stop = true;
  if (m_readerThread.joinable()) m_readerThread.join();
  if (m_hChildProcess) CloseHandle(m_hChildProcess);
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
  m_stop = false;
  m_readerEnded = false;
  m_readerThread = std::thread([this] { ReaderThreadProc(); });
  return true;
}

void CRedirector::Close() {
  m_stop = true;
  if (m_readerThread.joinable()) {
    if (m_readerThread.get_id() == std::this_thread::get_id()) {
      m_readerThread.detach();
    } else {
      m_readerThread.join();
    }
  }
  if (m_hChildProcess) CloseHandle(m_hChildProcess);
  m_hChildProcess = nullptr;
}

void CRedirector::WaitForReader() {
  if (m_readerThread.joinable() && m_readerThread.get_id() != std::this_thread::get_id()) m_readerThread.join();
}

int CRedirector::GetChildPid() const { return m_hChildProcess ? Platform::GetProcessPid(m_hChildProcess) : 0; }

int CRedirector::DrainStdout(DWORD waitMs) {
  std::string chunk;
  const int got = Platform::ReadProcessOutput(m_hChildProcess, chunk, waitMs);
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

void CRedirector::ReaderThreadProc() {
  while (!m_stop.load()) {
    if (DrainStdout(m_dwPollInterval) <= 0) break;
  }
  m_readerEnded = true;
}
