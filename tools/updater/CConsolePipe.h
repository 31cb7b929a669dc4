// The redirector that gathers a child's output as lines (split at CR LF, CR or LF; a line cut
// by the end of one piece continues in the next entry) into a list that the UI thread reads
// while the reader thread appends to it. Owned by the synchronisation run; the list is guarded
// by the pipe's own lock.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "CRedirector.h"

class CConsolePipe : public CRedirector {
 public:
  ~CConsolePipe() override;
  size_t LineCount() const;
  std::string LastLine() const;
  std::vector<std::string> Lines() const;
  // Bytes of output received so far (status texts not counted).
  size_t BytesReceived() const;

 protected:
  void OnOutputText(const char* text) override;
  void OnStatusText(const char* text) override;

 private:
  mutable std::mutex m_lock;
  std::vector<std::string> m_lines;
  bool m_lineOpen = false;  // the last entry still waits for its line end
  bool m_lastWasCarriageReturn = false;
  size_t m_bytesReceived = 0;
};
