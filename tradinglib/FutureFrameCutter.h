// Cuts the futures order host's reply frames (int32 LE command type, int32 1, text,
// "#3#3#3END") out of the received byte stream. Holds at most 1 MiB; a chunk that does not fit
// is dropped together with the partial frame before it, and the bytes up to the next terminator
// are skipped, so no frame is ever joined across the gap. The terminator search resumes where it
// stopped. A plain value owned by the futures order link, UI thread.
#pragma once

#include <cstddef>
#include <string>

class FutureFrameCutter {
 public:
  static constexpr size_t kCapacity = 1024 * 1024;
  static constexpr const char* kTerminator = "#3#3#3END";
  static constexpr size_t kTerminatorLength = 9;

  struct SFrame {
    int nCmdType = 0;
    std::string text;  // between the head and the terminator, as received (Big5)
  };
  enum ETake { eNone, eFrame, eDropped };

  // False when the chunk was dropped for want of room.
  bool Feed(const char* bytes, size_t count);
  // The next complete frame; eDropped when bytes with a bad head were thrown away (call again).
  ETake Take(SFrame& frame);
  size_t Held() const { return m_held.size() - m_start; }
  // Bytes thrown away so far (bad heads, lost chunks and what was skipped after them).
  size_t Dropped() const { return m_nDropped; }
  void Reset();

 private:
  void Compact();
  std::string m_held;
  size_t m_start = 0;     // first unread byte
  size_t m_scanFrom = 0;  // where the terminator search of the frame at m_start goes on
  bool m_bResync = false;
  size_t m_nDropped = 0;
};
