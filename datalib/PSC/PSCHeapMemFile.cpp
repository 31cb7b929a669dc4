#include "PSCHeapMemFile.h"

#include "platform/Exceptions.h"
#include "platform/Heap.h"

namespace PSC {

namespace {

class CPrivateHeap {
 public:
  CPrivateHeap() : m_hHeap(::HeapCreate(0, 0, 0)) {}
  ~CPrivateHeap() {
    if (m_hHeap) ::HeapDestroy(m_hHeap);
  }
  CPrivateHeap(const CPrivateHeap&) = delete;
  CPrivateHeap& operator=(const CPrivateHeap&) = delete;
  HANDLE Get() const { return m_hHeap; }

 private:
  HANDLE m_hHeap;
};

}  // namespace

HANDLE GetPrivateHeap() {
  static CPrivateHeap heap;
  if (!heap.Get()) AfxThrowMemoryException();
  return heap.Get();
}

HANDLE GetPrivateHeapOrNull() noexcept {
  try {
    return GetPrivateHeap();
  } catch (CException* e) {
    e->Delete();
    return nullptr;
  }
}

// Close gives the buffer back through this class's Free while the object is still this class.
CPSCHeapMemFile::~CPSCHeapMemFile() { Close(); }

void* CPSCHeapMemFile::operator new(std::size_t bytes) {
  void* block = ::HeapAlloc(GetPrivateHeap(), HEAP_ZERO_MEMORY, bytes);
  if (!block) AfxThrowMemoryException();
  return block;
}

void CPSCHeapMemFile::operator delete(void* block) {
  if (block) ::HeapFree(GetPrivateHeap(), 0, block);
}

BYTE* CPSCHeapMemFile::Alloc(SIZE_T bytes) {
  if (bytes == 0) return nullptr;
  return static_cast<BYTE*>(::HeapAlloc(GetPrivateHeap(), HEAP_ZERO_MEMORY, bytes));
}

BYTE* CPSCHeapMemFile::Realloc(BYTE* block, SIZE_T bytes) {
  if (bytes == 0) {
    Free(block);
    return nullptr;
  }
  if (!block) return Alloc(bytes);
  return static_cast<BYTE*>(::HeapReAlloc(GetPrivateHeap(), HEAP_ZERO_MEMORY, block, bytes));
}

void CPSCHeapMemFile::Free(BYTE* block) {
  if (block) ::HeapFree(GetPrivateHeap(), 0, block);
}

}  // namespace PSC
