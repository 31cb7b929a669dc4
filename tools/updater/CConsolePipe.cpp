#include "CConsolePipe.h"

#include <cstring>

CConsolePipe::~CConsolePipe() {
  Close();
  // A reader said dead may still append to the lines.
  JoinLeftReaders();
}

size_t CConsolePipe::LineCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_lines.size();
}

std::string CConsolePipe::LastLine() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_lines.empty() ? std::string() : m_lines.back();
}

std::vector<std::string> CConsolePipe::Lines() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_lines;
}

size_t CConsolePipe::BytesReceived() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_bytesReceived;
}

void CConsolePipe::OnOutputText(const char* text) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_bytesReceived += std::strlen(text);
  const std::string chunk = text;
  size_t at = 0;
  // A CR LF pair cut between two pieces is one line end.
  if (m_lastWasCarriageReturn && !chunk.empty() && chunk[0] == '\n') at = 1;
  m_lastWasCarriageReturn = !chunk.empty() && chunk.back() == '\r';
  while (at < chunk.size()) {
    const size_t brk = chunk.find_first_of("\r\n", at);
    const std::string piece = chunk.substr(at, brk == std::string::npos ? std::string::npos : brk - at);
    if (m_lineOpen)
      m_lines.back() += piece;
    else if (!piece.empty() || brk != std::string::npos)
      m_lines.push_back(piece);
    if (brk == std::string::npos) {
      m_lineOpen = true;
      break;
    }
    m_lineOpen = false;
    at = brk + 1;
    if (chunk[brk] == '\r' && at < chunk.size() && chunk[at] == '\n') ++at;
  }
}

void CConsolePipe::OnStatusText(const char* text) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_lines.push_back(text);
  m_lineOpen = false;
  m_lastWasCarriageReturn = false;
}
