// CCPUEnhancement: probes the processor once, when the library is loaded, and picks the block
// routines that copy and zero large buffers (above 2048 bytes) with the widest vector stores it
// has (non-temporal 16-byte stores with SSE2); it also wraps the 16-byte-aligned heap that the
// memory file uses. All members are static; the choice is fixed before any caller runs, so any
// thread may call them.
#pragma once

#include <cstdint>

class CCPUEnhancement {
 public:
  enum : unsigned { CPU_MMX = 1, CPU_SSE = 2, CPU_SSE2 = 4, CPU_3DNOW = 8 };

  // The capability bits, read when the library is loaded.
  static const unsigned CPUCapabilities;

  // Source and destination must not overlap. A count of 2048 bytes or less is copied (zeroed) as
  // 32-bit words and then single bytes.
  static void FastMemoryCopy(void* destination, const void* source, int count);
  static void FastZeroMemory(void* destination, int count);

  // 16-byte-aligned blocks; null when memory is exhausted (a failed resize keeps the old block).
  static void* AllocMemory(unsigned count);
  static void* ReAllocMemory(void* block, unsigned count);
  // Frees a non-null block and nulls the caller's pointer.
  static void FreeMemory(void*& block);

  CCPUEnhancement& operator=(const CCPUEnhancement&) { return *this; }

 private:
  CCPUEnhancement();
  ~CCPUEnhancement();

  static unsigned GetCPUCapabilities();
  void InitCPUEnhancement();

  static void (*fast_memcpy)(void* destination, const void* source, int count);
  static void (*fast_zero_memory)(void* destination, int count);
};
