#include "CVeskMemFile.h"

#include <cstdlib>
#include <cstring>

#include "CCPUEnhancement.h"

namespace {
// Each block carries its usable size in front so Realloc can move it to a new aligned block.
constexpr size_t kHeader = 16;
}  // namespace

CVeskMemFile::CVeskMemFile(UINT growBytes) : CMemFile(growBytes) {}
CVeskMemFile::CVeskMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : CMemFile(buffer, bufferSize, growBytes) {}

CVeskMemFile::~CVeskMemFile() {
  // The base destructor would free through its own Free: release an owned buffer here.
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = 0;
}

BYTE* CVeskMemFile::Alloc(SIZE_T bytes) {
  void* raw = std::aligned_alloc(16, ((bytes + kHeader + 15) / 16) * 16);
  if (!raw) return nullptr;
  *static_cast<SIZE_T*>(raw) = bytes;
  return static_cast<BYTE*>(raw) + kHeader;
}

BYTE* CVeskMemFile::Realloc(BYTE* block, SIZE_T bytes) {
  if (!block) return Alloc(bytes);
  BYTE* fresh = Alloc(bytes);
  if (!fresh) return nullptr;
  const SIZE_T old = *reinterpret_cast<SIZE_T*>(block - kHeader);
  std::memcpy(fresh, block, old < bytes ? old : bytes);
  Free(block);
  return fresh;
}

BYTE* CVeskMemFile::Memcpy(BYTE* target, const BYTE* source, SIZE_T count) {
  if (count > 2048 && CCPUEnhancement::fast_memcpy) {
    CCPUEnhancement::fast_memcpy(target, source, static_cast<int>(count));
    return target;
  }
  const SIZE_T words = count / 4;
  for (SIZE_T i = 0; i < words; ++i) std::memcpy(target + i * 4, source + i * 4, 4);
  for (SIZE_T i = words * 4; i < count; ++i) target[i] = source[i];
  return target;
}

void CVeskMemFile::Free(BYTE* block) {
  if (block) std::free(block - kHeader);
}
