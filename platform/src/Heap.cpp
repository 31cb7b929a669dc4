#include "platform/Heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/Exceptions.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_HEAP_LSAN 1
#endif
#endif
#if !defined(VESK_HEAP_LSAN) && defined(__SANITIZE_ADDRESS__)
#define VESK_HEAP_LSAN 1
#endif
#ifdef VESK_HEAP_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr uint32_t kLiveMark = 0x4B50484Cu;  // a block in use
constexpr uint32_t kFreeMark = 0x4B504846u;  // a block kept for reuse
// 32 and 48 bytes, then four classes to every doubling (64, 80, 96, 112, 128, 160, ...) up to
// 1 MB, so no block carries more than a quarter of its asked size as unused room; larger blocks
// are mapped one by one. Every capacity is a multiple of 16, which keeps carved blocks aligned.
constexpr size_t kLargestClass = 1u << 20;
constexpr int kClassCount = 2 + 4 * 14 + 1;
constexpr size_t kChunkBytes = 1u << 20;
constexpr int kOwnMapping = -1;
// Freed large blocks kept for reuse, the oldest given back first past either bound: a list freed
// and made again (the day's clear) then finds its pages already there.
constexpr size_t kKeptMappingCount = 8;
constexpr size_t kKeptMappingBytes = 64u << 20;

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

constexpr std::array<size_t, kClassCount> kClassCapacities = [] {
  std::array<size_t, kClassCount> capacities{32, 48};
  int c = 2;
  for (size_t doubling = 64; doubling < kLargestClass; doubling *= 2)
    for (size_t quarter = 4; quarter < 8; ++quarter) capacities[c++] = doubling / 4 * quarter;
  capacities[c] = kLargestClass;
  return capacities;
}();
static_assert(kClassCapacities.back() == kLargestClass && kClassCapacities[kClassCount - 2] == kLargestClass / 8 * 7);

size_t ClassCapacity(int sizeClass) { return kClassCapacities[sizeClass]; }

int ClassFor(size_t bytes) {
  const auto at = std::lower_bound(kClassCapacities.begin(), kClassCapacities.end(), bytes);
  return at == kClassCapacities.end() ? kOwnMapping : static_cast<int>(at - kClassCapacities.begin());
}

// The leak checker scans only what malloc gave: blocks of these mappings hold pointers to the
// program's other allocations, so under it each mapping is one of its roots.
void* MapBytes(size_t bytes) {
  void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return nullptr;
#ifdef VESK_HEAP_LSAN
  __lsan_register_root_region(at, bytes);
#endif
  return at;
}

// A mapping moved or resized by mremap is the leak checker's root at its new place and size.
void NoteRemapped(void* from, size_t fromBytes, void* to, size_t toBytes) {
#ifdef VESK_HEAP_LSAN
  __lsan_unregister_root_region(from, fromBytes);
  __lsan_register_root_region(to, toBytes);
#else
  (void)from, (void)fromBytes, (void)to, (void)toBytes;
#endif
}

void UnmapBytes(void* at, size_t bytes) {
#ifdef VESK_HEAP_LSAN
  __lsan_unregister_root_region(at, bytes);
#endif
  ::munmap(at, bytes);
}

// 0 when the rounding overflows.
size_t WholePages(size_t bytes) {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  return bytes > SIZE_MAX - (page - 1) ? 0 : (bytes + page - 1) / page * page;
}

struct Arena {
  std::mutex lock;
  // Every chunk by address, unmapped with the heap; sorted so a block is placed by a binary search.
  std::vector<std::pair<uintptr_t, size_t>> chunks;
  BYTE* carve = nullptr;                          // the free end of the newest chunk
  size_t carveLeft = 0;
  std::vector<BlockHeader*> freeLists[kClassCount];
  std::unordered_set<BlockHeader*> ownMappings;  // the large blocks, each mapped alone, kept ones too
  BlockHeader* keptMappings[kKeptMappingCount] = {};  // freed large blocks, oldest first
  size_t keptCount = 0;
  size_t keptBytes = 0;
  size_t live = 0;

  // *fresh: the block's memory was never used, so it reads as zeros.
  BlockHeader* Take(size_t bytes, bool* fresh) {
    *fresh = false;
    const int sizeClass = ClassFor(bytes);
    if (sizeClass == kOwnMapping) {
      const size_t total = WholePages(sizeof(BlockHeader) + bytes);
      if (total < bytes) return nullptr;
      if (BlockHeader* header = TakeKeptMapping(total)) return header;
      auto* header = static_cast<BlockHeader*>(MapBytes(total));
      if (!header) return nullptr;
      header->sizeClass = kOwnMapping;
      header->mappedBytes = total;
      ownMappings.insert(header);
      *fresh = true;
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
      const auto start = reinterpret_cast<uintptr_t>(at);
      chunks.emplace(std::upper_bound(chunks.begin(), chunks.end(), std::make_pair(start, size_t{0})), start, chunk);
      carve = static_cast<BYTE*>(at);
      carveLeft = chunk;
    }
    auto* header = reinterpret_cast<BlockHeader*>(carve);
    carve += total;
    carveLeft -= total;
    header->sizeClass = sizeClass;
    header->mappedBytes = 0;
    *fresh = true;
    return header;
  }

  void Give(BlockHeader* header) {
    header->mark = kFreeMark;
    if (header->sizeClass != kOwnMapping) {
      freeLists[header->sizeClass].push_back(header);
      return;
    }
    if (header->mappedBytes > kKeptMappingBytes) {
      Unmap(header);
      return;
    }
    if (keptCount == kKeptMappingCount) DropKeptMapping(0);
    keptMappings[keptCount++] = header;
    keptBytes += header->mappedBytes;
    while (keptBytes > kKeptMappingBytes) DropKeptMapping(0);
  }

  // The smallest kept mapping that holds `total` bytes, or null.
  BlockHeader* TakeKeptMapping(size_t total) {
    size_t best = keptCount;
    for (size_t i = 0; i < keptCount; ++i)
      if (keptMappings[i]->mappedBytes >= total &&
          (best == keptCount || keptMappings[i]->mappedBytes < keptMappings[best]->mappedBytes))
        best = i;
    if (best == keptCount) return nullptr;
    BlockHeader* header = keptMappings[best];
    keptBytes -= header->mappedBytes;
    std::copy(keptMappings + best + 1, keptMappings + keptCount, keptMappings + best);
    --keptCount;
    return header;
  }

  void DropKeptMapping(size_t index) {
    BlockHeader* header = keptMappings[index];
    keptBytes -= header->mappedBytes;
    std::copy(keptMappings + index + 1, keptMappings + keptCount, keptMappings + index);
    --keptCount;
    Unmap(header);
  }

  void Unmap(BlockHeader* header) {
    ownMappings.erase(header);
    UnmapBytes(header, header->mappedBytes);
  }

  size_t Capacity(const BlockHeader* header) const {
    return header->sizeClass == kOwnMapping ? header->mappedBytes - sizeof(BlockHeader)
                                            : ClassCapacity(header->sizeClass);
  }

  // A block with a mapping of its own grows by moving its pages, not its bytes, and takes half
  // as much again as room, so a list that grows a little at a time is seldom moved at all. The
  // pages added are fresh, so they read as zeros. Null (the block unchanged) when it cannot.
  BlockHeader* GrowOwnMapping(BlockHeader* header, size_t bytes) {
    const size_t oldMapped = header->mappedBytes;
    const size_t least = WholePages(sizeof(BlockHeader) + bytes);
    if (least < bytes) return nullptr;
    const size_t roomy = oldMapped <= SIZE_MAX / 3 ? WholePages(oldMapped + oldMapped / 2) : 0;
    size_t total = std::max(roomy, least);
    void* at = ::mremap(header, oldMapped, total, MREMAP_MAYMOVE);
    if (at == MAP_FAILED && total != least) at = ::mremap(header, oldMapped, total = least, MREMAP_MAYMOVE);
    if (at == MAP_FAILED) return nullptr;
    NoteRemapped(header, oldMapped, at, total);
    auto* moved = static_cast<BlockHeader*>(at);
    // The set's own node is moved over: nothing is allocated once the pages have moved.
    auto node = ownMappings.extract(header);
    node.value() = moved;
    ownMappings.insert(std::move(node));
    moved->mappedBytes = total;
    return moved;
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
  if (!ours) {
    // The last chunk that starts at or before the header is the only one that can hold it.
    const auto at = reinterpret_cast<uintptr_t>(header);
    const auto& chunks = arena->chunks;
    auto after = std::upper_bound(chunks.begin(), chunks.end(), at,
                                  [](uintptr_t address, const auto& chunk) { return address < chunk.first; });
    ours = after != chunks.begin() && at + sizeof(BlockHeader) <= std::prev(after)->first + std::prev(after)->second;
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
    for (const auto& [at, bytes] : arena->chunks) UnmapBytes(reinterpret_cast<void*>(at), bytes);
    for (BlockHeader* header : arena->ownMappings) UnmapBytes(header, header->mappedBytes);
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
  bool fresh = false;
  BlockHeader* header = arena->Take(bytes, &fresh);
  if (!header) return Failed(flags);
  header->arena = arena;
  header->requested = bytes;
  header->mark = kLiveMark;
  ++arena->live;
  BYTE* block = reinterpret_cast<BYTE*>(header) + sizeof(BlockHeader);
  if ((flags & HEAP_ZERO_MEMORY) && !fresh) std::memset(block, 0, bytes);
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
    if (header->sizeClass == kOwnMapping) {
      const size_t oldCapacity = arena->Capacity(header);
      BlockHeader* grown = arena->GrowOwnMapping(header, bytes);
      if (!grown) return Failed(flags);
      BYTE* at = reinterpret_cast<BYTE*>(grown) + sizeof(BlockHeader);
      // Bytes once used past the old size may lie in the old pages; the new pages are zeros.
      if (flags & HEAP_ZERO_MEMORY) std::memset(at + oldSize, 0, oldCapacity - oldSize);
      grown->requested = bytes;
      return at;
    }
  }
  LPVOID moved = HeapAlloc(heap, 0, bytes);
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

SIZE_T HeapCompact(HANDLE heap, DWORD) {
  Arena* arena = AsArena(heap);
  if (!arena) return 0;
  std::lock_guard<std::mutex> guard(arena->lock);
  while (arena->keptCount > 0) arena->DropKeptMapping(arena->keptCount - 1);
  for (int sizeClass = kClassCount - 1; sizeClass >= 0; --sizeClass)
    if (!arena->freeLists[sizeClass].empty()) return ClassCapacity(sizeClass);
  return 0;
}

namespace Platform {
size_t HeapKeptBytes(HANDLE heap) {
  Arena* arena = AsArena(heap);
  if (!arena) return 0;
  std::lock_guard<std::mutex> guard(arena->lock);
  return arena->keptBytes;
}

size_t HeapLiveBlockCount(HANDLE heap) {
  Arena* arena = AsArena(heap);
  if (!arena) return 0;
  std::lock_guard<std::mutex> guard(arena->lock);
  return arena->live;
}
}  // namespace Platform

#undef VESK_HEAP_LSAN
