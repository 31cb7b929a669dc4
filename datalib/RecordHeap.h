// The record heap: one private heap of the library from which every record and element array
// comes (CBaseData::Alloc, Free, ReAlloc, operator new and delete). It is made when the library
// is loaded and given back when the library is unloaded, or, when blocks are still live then, when
// the last of them is freed. Any thread.
#pragma once

#include "platform/WinTypes.h"

namespace VeskDataGroup {

// The heap while it stands; null once it has been given back.
HANDLE GetRecordHeap();
// What unloading the library does: no block is handed out after it, and the heap goes as soon as
// no block is live.
void ReleaseRecordHeap();

}  // namespace VeskDataGroup
