// CVeskIconMgr: the library's icons in two image lists, a normal one and one for the toolbar
// folder's icons. A member of the UI object pool; UI thread only.
#pragma once

#include "IconManagerBase.h"

class CImageList;

class CVeskIconMgr : public IconManagerBase {
  friend class CVeskUIObjectSingletonPool;

 public:
  int CopyImageList(CImageList& target, int bToolbar) const;
  int GetIsToolBarIconUse(const CString& name) const;

 private:
  CVeskIconMgr();
  ~CVeskIconMgr() = default;
};
