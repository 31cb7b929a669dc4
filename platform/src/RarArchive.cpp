#include "platform/RarArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"

namespace Platform {

namespace {

uint32_t RarCrc32Update(uint32_t crc, const unsigned char* data, size_t size) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The data CRCs of a RAR 4 archive's file headers, in order. libarchive checks the CRC of packed
// entries but not of stored ones, so the stored ones are checked here against the header. An
// archive that is not RAR 4 (or cannot be walked) gives no list; libarchive then has the say.
}  // namespace

struct RarStoredCrc {
  bool stored = false;
  uint32_t crc = 0;
};

namespace {

std::vector<RarStoredCrc> ReadRar4FileCrcs(const std::string& path) {
  std::vector<RarStoredCrc> crcs;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return crcs;
  unsigned char marker[7];
  static const unsigned char kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
  if (std::fread(marker, 1, 7, file) != 7 || std::memcmp(marker, kMarker, 7) != 0) {
    std::fclose(file);
    return crcs;
  }
  long offset = 7;
  for (;;) {
    unsigned char head[32];
    if (std::fseek(file, offset, SEEK_SET) != 0 || std::fread(head, 1, 7, file) != 7) break;
    const unsigned type = head[2];
    const unsigned flags = head[3] | (head[4] << 8);
    const unsigned headSize = head[5] | (head[6] << 8);
    if (headSize < 7) break;
    uint64_t addSize = 0;
    if (type == 0x74 || (flags & 0x8000)) {
      if (std::fread(head + 7, 1, 25, file) < 4) break;
      addSize = head[7] | (head[8] << 8) | (head[9] << 16) | (static_cast<uint32_t>(head[10]) << 24);
    }
    if (type == 0x74) {
      RarStoredCrc item;
      item.crc = head[16] | (head[17] << 8) | (head[18] << 16) | (static_cast<uint32_t>(head[19]) << 24);
      item.stored = head[25] == 0x30;
      crcs.push_back(item);
      // Large entries keep the high half of their packed size behind the attributes.
      if (flags & 0x100) {
        unsigned char high[4];
        if (std::fseek(file, offset + 32, SEEK_SET) != 0 || std::fread(high, 1, 4, file) != 4) break;
        addSize |= static_cast<uint64_t>(high[0] | (high[1] << 8) | (high[2] << 16) |
                                         (static_cast<uint32_t>(high[3]) << 24))
                   << 32;
      }
    }
    if (type == 0x7B) break;
    offset += static_cast<long>(headSize + addSize);
  }
  std::fclose(file);
  return crcs;
}

}  // namespace

struct RarArchiveReader::State {
  archive* handle = nullptr;
  bool dataRead = true;
  std::vector<RarStoredCrc> storedCrcs;
  size_t entryIndex = 0;  // of the current entry, counted from 1
  bool regularFile = false;
};

RarArchiveReader::RarArchiveReader() : m_state(std::make_unique<State>()) {}
RarArchiveReader::~RarArchiveReader() { Close(); }

void RarArchiveReader::Close() {
  if (m_state->handle) archive_read_free(m_state->handle);
  m_state->handle = nullptr;
}

bool RarArchiveReader::Open(const std::string& path) {
  Close();
  m_error.clear();
  m_state->handle = archive_read_new();
  if (!m_state->handle) {
    m_error = "out of memory";
    return false;
  }
  archive_read_support_format_rar(m_state->handle);
  archive_read_support_format_rar5(m_state->handle);
  if (archive_read_open_filename(m_state->handle, ResolvePath(path).c_str(), 64 * 1024) != ARCHIVE_OK) {
    const char* text = archive_error_string(m_state->handle);
    m_error = text ? text : "cannot open the archive";
    Close();
    return false;
  }
  m_state->dataRead = true;
  m_state->storedCrcs = ReadRar4FileCrcs(ResolvePath(path));
  m_state->entryIndex = 0;
  return true;
}

int RarArchiveReader::Next(RarEntry& entry) {
  if (!m_state->handle) {
    m_error = "no archive open";
    return -1;
  }
  archive_entry* item = nullptr;
  const int result = archive_read_next_header(m_state->handle, &item);
  if (result == ARCHIVE_EOF) return 0;
  if (result != ARCHIVE_OK) {
    const char* text = archive_error_string(m_state->handle);
    m_error = text ? text : "damaged archive";
    return -1;
  }
  entry = RarEntry{};
  const char* name = archive_entry_pathname(item);
  entry.path = name ? name : "";
  entry.size = archive_entry_size_is_set(item) ? static_cast<uint64_t>(archive_entry_size(item)) : 0;
  entry.mode = static_cast<unsigned>(archive_entry_perm(item));
  const char* hardlink = archive_entry_hardlink(item);
  const char* symlink = archive_entry_symlink(item);
  switch (archive_entry_filetype(item)) {
    case AE_IFREG: entry.kind = RarEntry::File; break;
    case AE_IFDIR: entry.kind = RarEntry::Folder; break;
    case AE_IFLNK: entry.kind = RarEntry::SymbolicLink; break;
    default: entry.kind = RarEntry::Other; break;
  }
  if (symlink) {
    entry.kind = RarEntry::SymbolicLink;
    entry.linkTarget = symlink;
  } else if (hardlink) {
    entry.kind = RarEntry::HardLink;
    entry.linkTarget = hardlink;
  }
  m_state->dataRead = false;
  m_state->regularFile = entry.kind == RarEntry::File;
  ++m_state->entryIndex;
  return 1;
}

bool RarArchiveReader::ReadData(const std::function<bool(const void* data, size_t size)>& sink) {
  if (!m_state->handle || m_state->dataRead) {
    m_error = "no entry to read";
    return false;
  }
  m_state->dataRead = true;
  const RarStoredCrc* expected = nullptr;
  // A link's target is taken from its data by libarchive; only files are compared.
  if (m_state->regularFile && m_state->entryIndex >= 1 && m_state->entryIndex <= m_state->storedCrcs.size() &&
      m_state->storedCrcs[m_state->entryIndex - 1].stored)
    expected = &m_state->storedCrcs[m_state->entryIndex - 1];
  uint32_t crc = 0;
  char buffer[64 * 1024];
  for (;;) {
    const la_ssize_t got = archive_read_data(m_state->handle, buffer, sizeof buffer);
    if (got == 0) {
      if (expected && expected->crc != crc) {
        m_error = "File CRC error";
        return false;
      }
      return true;
    }
    if (got < 0) {
      const char* text = archive_error_string(m_state->handle);
      m_error = text ? text : "damaged entry";
      return false;
    }
    if (expected) crc = RarCrc32Update(crc, reinterpret_cast<const unsigned char*>(buffer), static_cast<size_t>(got));
    if (!sink(buffer, static_cast<size_t>(got))) {
      m_error = "stopped";
      return false;
    }
  }
}

}  // namespace Platform
