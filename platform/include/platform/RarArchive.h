// Reading RAR archives (RAR 4 and RAR 5) entry by entry, in place of the RAR extraction library
// the installer relied on. Each entry's data is checked against its stored CRC while it is read;
// a damaged header or a CRC mismatch ends the reading with an error. No entry is ever written
// anywhere here: callers decide what an entry's name may become. One thread at a time; the
// reader owns its archive handle and closes it on destruction or Close.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

struct RarEntry {
  enum Kind { File, Folder, SymbolicLink, HardLink, Other };
  std::string path;        // as stored, '/' between components
  Kind kind = File;
  uint64_t size = 0;       // unpacked size
  std::string linkTarget;  // links only
  unsigned mode = 0;       // permission bits as stored (0 when none)
};

struct RarStoredCrc;

class RarArchiveReader {
 public:
  RarArchiveReader();
  ~RarArchiveReader();
  RarArchiveReader(const RarArchiveReader&) = delete;
  RarArchiveReader& operator=(const RarArchiveReader&) = delete;

  // False (with Error()) when the file cannot be opened or is not a RAR archive.
  bool Open(const std::string& path);
  void Close();
  // 1: `entry` holds the next entry; 0: the archive ended cleanly; -1: damaged (Error()).
  int Next(RarEntry& entry);
  // Hands the current entry's data to `sink` in pieces (a false from the sink stops the read) and
  // checks its CRC. False on damage, a CRC mismatch or a stopping sink.
  bool ReadData(const std::function<bool(const void* data, size_t size)>& sink);
  const std::string& Error() const { return m_error; }

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::string m_error;
};

}  // namespace Platform
