// The library's own pictures for when the image folder has no "unknown" picture: a grey tile
// with a question mark, drawn in code. The caller owns the returned handle. UI thread.
#pragma once

#include "platform/WinTypes.h"

HBITMAP CreateBuiltInDefaultBitmap();
HICON CreateBuiltInDefaultIcon(int cx, int cy);
