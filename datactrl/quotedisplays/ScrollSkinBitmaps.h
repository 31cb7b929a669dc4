// The scroll-bar skin of the quote displays' text and list windows: each skinned window gets its
// own copy of the product's scroll bitmap (resource 8001), wrapped around it by SkinWndScroll;
// the holder deletes every copy when its display's window goes. UI thread; a member of the display.
#pragma once

#include <vector>

#include "platform/Wnd.h"

class ScrollSkinBitmaps {
 public:
  ScrollSkinBitmaps() = default;
  ScrollSkinBitmaps(const ScrollSkinBitmaps&) = delete;
  ScrollSkinBitmaps& operator=(const ScrollSkinBitmaps&) = delete;
  ~ScrollSkinBitmaps() { DeleteAll(); }

  // Loads the bitmap and skins `window` with it; the bitmap (null when missing) is kept.
  HBITMAP Skin(CWnd& window);
  void DeleteAll();
  size_t Count() const { return m_bitmaps.size(); }

 private:
  std::vector<HBITMAP> m_bitmaps;
};
