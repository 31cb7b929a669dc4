// CKorvixIconMgr: the product's icons (tooltips, close buttons, menus), loaded from the folders the
// application shell registers, in one image list. A member of the UI object pool; UI thread only.
#pragma once

#include "IconManagerBase.h"

class CImageList;

class CKorvixIconMgr : public IconManagerBase {
  friend class CVeskUIObjectSingletonPool;

 public:
  int CopyImageList(CImageList& target) const;

 private:
  CKorvixIconMgr();
  ~CKorvixIconMgr() = default;
};
