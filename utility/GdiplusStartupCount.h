// One GDI+ start-up shared by every library of the process: the first GdiplusInitialize starts
// it, the last GdiplusFinalize shuts it down. UI thread only (a plain counter): each user calls
// them in pairs from its own initialise and finalise.
#pragma once

#include "platform/WinTypes.h"

// 1 on success, 0 when the start-up failed (the count stays 0).
int GdiplusInitialize();
// 1 when a count was released, 0 when it was already 0.
int GdiplusFinalize();
DWORD GdiplusInitedCount();
