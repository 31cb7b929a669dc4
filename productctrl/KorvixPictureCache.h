// The product buttons' pictures: each PNG file is decoded and premultiplied once per path and then
// kept for the life of the process, so a paint only blends. UI thread; the cache is process-wide.
#pragma once

#include "platform/CString.h"

class CImage;

namespace KorvixPictureCache {

// The premultiplied picture of the file, or null when it does not exist or cannot be decoded
// (a missing file is looked for again at the next call).
const CImage* Find(const CString& path);
// How many files were decoded so far.
int DecodeCount();
// Forgets every picture (tests that rewrite a file under the same name).
void Clear();

}  // namespace KorvixPictureCache
