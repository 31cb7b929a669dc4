// The memory file of one received frame payload: the object and its buffer both live on the
// quote-server client's private heap, so the frame traffic does not contend with the process
// heap. Made where a frame is queued (the socket's thread), filled, read and ended by the push
// worker; one thread at a time uses it.
#pragma once

#include <cstddef>

#include "platform/File.h"

namespace PSC {

// The quote-server client's private heap, made on first use and destroyed at process exit;
// raises CMemoryException* when it cannot be made.
HANDLE GetPrivateHeap();
// The same, null instead of raising (for callers that report no memory by a null block).
HANDLE GetPrivateHeapOrNull() noexcept;

class CPSCHeapMemFile : public CMemFile {
 public:
  explicit CPSCHeapMemFile(UINT growBytes = 1024) : CMemFile(growBytes) {}
  ~CPSCHeapMemFile() override;

  // Zero-filled storage of the private heap; CMemoryException* when there is none.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block);

  // The step of the next growths (a frame's payload length): one growth holds the payload.
  void SetGrowBytes(UINT bytes) { m_nGrowBytes = bytes ? bytes : 1; }

 protected:
  BYTE* Alloc(SIZE_T bytes) override;
  BYTE* Realloc(BYTE* block, SIZE_T bytes) override;
  void Free(BYTE* block) override;
};

}  // namespace PSC
