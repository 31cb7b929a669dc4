#include "ScrollSkinBitmaps.h"

#include <string>

#include "CKorvixControlScrollWnd.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

HBITMAP ScrollSkinBitmaps::Skin(CWnd& window) {
  const std::string path = Platform::ResourcesDir() + "/KorvixDataCtrl/Bitmap8001.png";
  HBITMAP bitmap = Platform::LoadBitmapFile(path.c_str());
  m_bitmaps.push_back(bitmap);
  SkinWndScroll(&window, bitmap);
  return bitmap;
}

void ScrollSkinBitmaps::DeleteAll() {
  for (HBITMAP bitmap : m_bitmaps)
    if (bitmap) ::DeleteObject(bitmap);
  m_bitmaps.clear();
}
