#include "platform/Heap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/Exceptions.h"

namespace {

constexpr uint32_t kLiveMark = 0x4B50484Cu;  // a block in use
constexpr uint32_t kFreeMark = 0x4B504846u;  // a block kept for reuse
constexpr size_t kSmallestClass = 32;
constexpr int kClassCount = 16;  // 32 bytes to 1 MB; larger blocks are mapped one by one
constexpr size_t kChunkBytes = 1u << 20;
constexpr int kOwnMapping = -1;

struct Arena;

// In front of every block; 32 bytes keep the payload 16-byte aligned.
struct alignas(16) BlockHeader {
  Arena* arena;
  size_t requested;
  uint32_t mark;
  int32_t sizeClass;  // kOwnMapping: the block has a mapping of its own
  size_t mappedBytes;  // own mappings only
};
static_assert(sizeof(BlockHeader) == 32, "header size");

size_t ClassCapacity(int sizeClass) { return kSmallestClass << sizeClass; }

int ClassFor(size_t bytes) {
  for (int c = 0; c < kClassCount; ++c)
    if (bytes <= ClassCapacity(c)) return c;
  return kOwnMapping;
}

void* MapBytes(size_t bytes) {
  void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return at == MAP_FAILED ? nullptr : at;
}

struct Arena {
  std::mutex lock;
  std::vector<std::pair<void*, size_t>> chunks;  // every chunk, unmapped with the heap
  BYTE* carve = nullptr;                          // the free end of the newest chunk
  size_t carveLeft = 0;
  std::vector<BlockHeader*> freeLists[kClassCount];
  std::unordered_set<BlockHeader*> ownMappings;  // the large blocks, each mapped alone
  size_t live = 0;

  BlockHeader* Take(size_t bytes) {
    const int sizeClass = ClassFor(bytes);
    if (sizeClass == kOwnMapping) {
      const size_t total = sizeof(BlockHeader) + bytes;
      if (total < bytes) return nullptr;
      auto* header = static_cast<BlockHeader*>(MapBytes(total));
      if (!header) return nullptr;
      header->sizeClass = kOwnMapping;
      header->mappedBytes = total;
      ownMappings.insert(header);
      return header;
    }
    std::vector<BlockHeader*>& kept = freeLists[sizeClass];
    if (!kept.empty()) {
      BlockHeader* header = kept.back();
      kept.pop_back();
      return header;
    }
    const size_t total = sizeof(BlockHeader) + ClassCapacity(sizeClass);
    if (carveLeft < total) {
      const size_t chunk = std::max(kChunkBytes, total);
      void* at = MapBytes(chunk);
      if (!at) return nullptr;
      chunks.emplace_back(at, chunk);
      carve = static_cast<BYTE*>(at);
      carveLeft = chunk;
    }
    auto* header = reinterpret_cast<BlockHeader*>(carve);
    carve += total;
    carveLeft -= total;
    header->sizeClass = sizeClass;
    header->mappedBytes = 0;
    return header;
  }

  void Give(BlockHeader* header) {
    if (header->sizeClass == kOwnMapping) {
      ownMappings.erase(header);
      ::munmap(header, header->mappedBytes);
      return;
    }
    header->mark = kFreeMark;
    freeLists[header->sizeClass].push_back(header);
  }

  size_t Capacity(const BlockHeader* header) const {
    return header->sizeClass == kOwnMapping ? header->mappedBytes - sizeof(BlockHeader)
                                            : ClassCapacity(header->sizeClass);
  }
};

Arena* AsArena(HANDLE heap) { return static_cast<Arena*>(heap); }

BlockHeader* HeaderOf(LPCVOID block) {
  return reinterpret_cast<BlockHeader*>(const_cast<BYTE*>(static_cast<const BYTE*>(block)) - sizeof(BlockHeader));
}

// Under the arena's lock. A header is read only where the arena has memory of its own, so a
// pointer from elsewhere (or freed twice) is refused rather than followed.
bool IsLiveBlockOf(Arena* arena, LPCVOID block) {
  if (!block || reinterpret_cast<uintptr_t>(block) % alignof(BlockHeader) != 0) return false;
  BlockHeader* header = HeaderOf(block);
  bool ours = arena->ownMappings.count(header) != 0;
  const BYTE* at = reinterpret_cast<const BYTE*>(header);
  for (size_t i = 0; !ours && i < arena->chunks.size(); ++i) {
    const BYTE* chunk = static_cast<const BYTE*>(arena->chunks[i].first);
    ours = at >= chunk && at + sizeof(BlockHeader) <= chunk + arena->chunks[i].second;
  }
  return ours && header->mark == kLiveMark && header->arena == arena;
}

LPVOID Failed(DWORD flags) {
  if (flags & HEAP_GENERATE_EXCEPTIONS) AfxThrowMemoryException();
  return nullptr;
}

}  // namespace

HANDLE HeapCreate(DWORD, SIZE_T, SIZE_T) { return new (std::nothrow) Arena(); }

BOOL HeapDestroy(HANDLE heap) {
  Arena* arena = AsArena(heap);
  if (!arena) return FALSE;
  {
    std::lock_guard<std::mutex> guard(arena->lock);
    for (const auto& [at, bytes] : arena->chunks) ::munmap(at, bytes);
    for (BlockHeader* header : arena->ownMappings) ::munmap(header, header->mappedBytes);
    arena->chunks.clear();
    arena->ownMappings.clear();
  }
  delete arena;
  return TRUE;
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
  Arena* arena = AsArena(heap);
  if (!arena) return Failed(flags);
  std::lock_guard<std::mutex> guard(arena->lock);
  BlockHeader* header = arena->Take(bytes);
  if (!header) return Failed(flags);
  header->arena = arena;
  header->requested = bytes;
  header->mark = kLiveMark;
  ++arena->live;
  BYTE* block = reinterpret_cast<BYTE*>(header) + sizeof(BlockHeader);
  if (flags & HEAP_ZERO_MEMORY) std::memset(block, 0, bytes);
  return block;
}

LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes) {
  Arena* arena = AsArena(heap);
  if (!arena) return Failed(flags);
  size_t oldSize = 0;
  {
    std::lock_guard<std::mutex> guard(arena->lock);
    if (!IsLiveBlockOf(arena, block)) return Failed(flags);
    BlockHeader* header = HeaderOf(block);
    oldSize = header->requested;
    if (bytes <= arena->Capacity(header)) {
      // The block's room is enough: it stays where it is.
      if (bytes > oldSize && (flags & HEAP_ZERO_MEMORY))
        std::memset(static_cast<BYTE*>(block) + oldSize, 0, bytes - oldSize);
      header->requested = bytes;
      return block;
    }
  }
  LPVOID moved = HeapAlloc(heap, flags & ~HEAP_GENERATE_EXCEPTIONS, bytes);
  if (!moved) return Failed(flags);
  std::memcpy(moved, block, std::min(oldSize, bytes));
  if (bytes > oldSize && (flags & HEAP_ZERO_MEMORY)) std::memset(static_cast<BYTE*>(moved) + oldSize, 0, bytes - oldSize);
  HeapFree(heap, 0, block);
  return moved;
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID block) {
  Arena* arena = AsArena(heap);
  if (!arena) return FALSE;
  std::lock_guard<std::mutex> guard(arena->lock);
  if (!IsLiveBlockOf(arena, block)) return FALSE;
  --arena->live;
  arena->Give(HeaderOf(block));
  return TRUE;
}

SIZE_T HeapSize(HANDLE heap, DWORD, LPCVOID block) {
  Arena* arena = AsArena(heap);
  if (!arena) return static_cast<SIZE_T>(-1);
  std::lock_guard<std::mutex> guard(arena->lock);
  return IsLiveBlockOf(arena, block) ? HeaderOf(block)->requested : static_cast<SIZE_T>(-1);
}

BOOL HeapValidate(HANDLE heap, DWORD, LPCVOID block) {
  Arena* arena = AsArena(heap);
  if (!arena) return FALSE;
  if (!block) return TRUE;
  std::lock_guard<std::mutex> guard(arena->lock);
  return IsLiveBlockOf(arena, block) ? TRUE : FALSE;
}

namespace Platform {
size_t HeapLiveBlockCount(HANDLE heap) {
  Arena* arena = AsArena(heap);
  if (!arena) return 0;
  std::lock_guard<std::mutex> guard(arena->lock);
  return arena->live;
}
}  // namespace Platform
