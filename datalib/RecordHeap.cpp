#include "RecordHeap.h"

#include <atomic>

#include "BaseData.h"
#include "platform/Exceptions.h"
#include "platform/Heap.h"

namespace VeskDataGroup {

namespace {

// The unload step runs from the library's finaliser, yet a static destructor of this library or
// of a program using it, or a thread still running at exit, may free a record after it. So the
// heap is held by a count: one for the loaded library, one for every live block and one for every
// allocation under way. Whoever takes the count to 0 gives the heap back; nothing can reach it
// then. Constant-initialised and trivially destroyed, so this state outlives every caller.
std::atomic<HANDLE> g_hHeap{nullptr};
std::atomic<bool> g_bUnloaded{false};
std::atomic<size_t> g_nHolds{0};

void DropHold() {
  if (g_nHolds.fetch_sub(1) != 1) return;
  if (HANDLE heap = g_hHeap.exchange(nullptr)) ::HeapDestroy(heap);
}

// Before the library's own static objects are made, so none of them can find it missing; a heap
// that cannot be made fails the load.
__attribute__((constructor(101))) void CreateRecordHeap() {
  HANDLE heap = ::HeapCreate(0, 0, 0);
  if (!heap) AfxThrowMemoryException();
  g_nHolds = 1;
  g_hHeap = heap;
}

__attribute__((destructor(101))) void UnloadRecordHeap() { ReleaseRecordHeap(); }

}  // namespace

HANDLE GetRecordHeap() { return g_hHeap.load(); }

void ReleaseRecordHeap() {
  if (!g_bUnloaded.exchange(true)) DropHold();
}

void* CBaseData::Alloc(size_t bytes) {
  g_nHolds.fetch_add(1);
  // Checked after the hold is taken: the heap cannot go while this call holds it, and once the
  // unload has begun nothing new is handed out.
  HANDLE heap = g_hHeap.load();
  void* block = heap && !g_bUnloaded.load() ? ::HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes) : nullptr;
  if (!block) DropHold();  // else the hold is the block's
  return block;
}

void CBaseData::Free(void* block) {
  // A live block holds the heap, so it is there; what the heap does not know is left alone.
  HANDLE heap = g_hHeap.load();
  if (block && heap && ::HeapFree(heap, 0, block)) DropHold();
}

void* CBaseData::ReAlloc(void* block, size_t bytes) {
  if (bytes == 0) {
    Free(block);
    return nullptr;
  }
  if (!block) return Alloc(bytes);
  HANDLE heap = g_hHeap.load();
  return heap ? ::HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, bytes) : nullptr;
}

void* CBaseData::operator new(size_t bytes) noexcept { return Alloc(bytes); }
void CBaseData::operator delete(void* block) noexcept { Free(block); }

}  // namespace VeskDataGroup
