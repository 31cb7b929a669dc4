// Cuts stock order host reply frames (STX ... ETX) out of a byte stream: bytes outside a frame
// are dropped, a frame may span any number of reads, and a frame that grows past the longest
// reply is given up (reported once) and assembly waits for the next STX. Owned by one link;
// single-threaded.
#pragma once

#include <string>

class StockFrameAssembler {
 public:
  enum EResult { eNothing, eFrame, eOverflow };
  static constexpr size_t kMaxFrame = 256;

  // One byte in; eFrame when it ended a frame (read it with Frame()), eOverflow when it made the
  // frame too long.
  EResult Feed(char byte);
  const std::string& Frame() const { return m_strFrame; }
  bool InFrame() const { return m_bInFrame; }
  void Reset() {
    m_strFrame.clear();
    m_bInFrame = false;
  }

 private:
  std::string m_strFrame;
  bool m_bInFrame = false;
};
