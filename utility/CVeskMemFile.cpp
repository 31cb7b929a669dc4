#include "CVeskMemFile.h"

#include "CCPUEnhancement.h"

CVeskMemFile::CVeskMemFile(UINT growBytes) : CMemFile(growBytes) {}
CVeskMemFile::CVeskMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : CMemFile(buffer, bufferSize, growBytes) {}

CVeskMemFile::~CVeskMemFile() {
  // The base destructor frees with its own heap: give an owned buffer back to ours first.
  Close();
}

BYTE* CVeskMemFile::Alloc(SIZE_T bytes) {
  if (bytes > 0xFFFFFFFFu) return nullptr;
  return static_cast<BYTE*>(CCPUEnhancement::AllocMemory(static_cast<unsigned>(bytes)));
}

BYTE* CVeskMemFile::Realloc(BYTE* block, SIZE_T bytes) {
  if (bytes > 0xFFFFFFFFu) return nullptr;
  return static_cast<BYTE*>(CCPUEnhancement::ReAllocMemory(block, static_cast<unsigned>(bytes)));
}

BYTE* CVeskMemFile::Memcpy(BYTE* target, const BYTE* source, SIZE_T count) {
  // Above 2048 bytes the tuned copy chosen at load; below, words then bytes.
  CCPUEnhancement::FastMemoryCopy(target, source, static_cast<int>(count));
  return target;
}

void CVeskMemFile::Free(BYTE* block) {
  if (!block) return;
  void* raw = block;
  CCPUEnhancement::FreeMemory(raw);
}
