#include "CKorvixIconMgr.h"

#include "IconCatalog.h"

CKorvixIconMgr::CKorvixIconMgr() : IconManagerBase(false) {}

int CKorvixIconMgr::CopyImageList(CImageList& target) const { return m_catalog->CopyImageList(target, false); }
