// Private heaps under the Windows names: each heap is an arena of its own, its blocks carved from
// memory it maps itself, never from the process heap, so a busy heap does not contend with the
// rest of the program. Freed blocks are kept by size class and handed out again (the largest,
// mapped one by one, a few at most); a large block grows by moving its pages, not its bytes.
// Destroying the heap gives all of its memory back at once. Every heap serialises its calls (any
// thread).
#pragma once

#include <cstddef>

#include "platform/WinTypes.h"

#define HEAP_NO_SERIALIZE 0x00000001u
#define HEAP_GENERATE_EXCEPTIONS 0x00000004u
#define HEAP_ZERO_MEMORY 0x00000008u

// Null when the heap cannot be made. The sizes are accepted and not used: heaps grow as needed.
HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
BOOL HeapDestroy(HANDLE heap);
// Null for no memory, or raises CMemoryException* with HEAP_GENERATE_EXCEPTIONS.
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// Grows or shrinks a block of the heap, its content kept up to the smaller size; with
// HEAP_ZERO_MEMORY the bytes past the old size read as zeros. Null (the block unchanged) on failure.
LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes);
// FALSE for a block that is not a live block of this heap.
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
// The size asked for the block; (SIZE_T)-1 for a block that is not a live block of this heap.
SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID block);
// TRUE when the block is a live block of this heap (a null block: when the heap is one).
BOOL HeapValidate(HANDLE heap, DWORD flags, LPCVOID block);
// Gives the freed large blocks kept for reuse back to the system, for a heap whose large block
// was a rare one; the size of the largest free block the heap still holds (0 for none).
SIZE_T HeapCompact(HANDLE heap, DWORD flags);

namespace Platform {
// The number of live blocks of a heap (0 for what is not a heap).
size_t HeapLiveBlockCount(HANDLE heap);
// The bytes of the freed large blocks a heap keeps mapped for reuse (0 for what is not a heap).
size_t HeapKeptBytes(HANDLE heap);
}  // namespace Platform
