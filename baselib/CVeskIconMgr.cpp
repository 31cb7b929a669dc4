#include "CVeskIconMgr.h"

#include "IconCatalog.h"

CVeskIconMgr::CVeskIconMgr() : IconManagerBase(true) {}

int CVeskIconMgr::CopyImageList(CImageList& target, int bToolbar) const {
  return m_catalog->CopyImageList(target, bToolbar != 0);
}

int CVeskIconMgr::GetIsToolBarIconUse(const CString& name) const { return m_catalog->IsToolbarIconName(name); }
