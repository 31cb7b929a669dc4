#include "KorvixResources.h"

#include "platform/FileSystem.h"

namespace KorvixResources {

CString BitmapPath(unsigned id) {
  CString path;
  path.Format("%s/KorvixAdvCtrl/Bitmap%u.png", Platform::ResourcesDir().c_str(), id);
  return path;
}

}  // namespace KorvixResources
