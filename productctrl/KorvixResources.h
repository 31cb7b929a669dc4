// Where the library's own resources (bitmaps by resource id) live in an installation.
// Any thread.
#pragma once

#include "platform/CString.h"

namespace KorvixResources {

// The picture file of bitmap resource `id` ("<resources>/KorvixAdvCtrl/Bitmap<id>.png").
CString BitmapPath(unsigned id);

}  // namespace KorvixResources
