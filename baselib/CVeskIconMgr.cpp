#include "CVeskIconMgr.h"

#include "IconCatalog.h"
#include "platform/Gdi.h"

const CString CVeskIconMgr::sm_strDefaultIconName = "unknown.ico";
const int CVeskIconMgr::sm_nColorDepth = 24;

CVeskIconMgr::CVeskIconMgr() : m_catalog(std::make_unique<IconCatalog>(true)) {
  // Until SetIconType says otherwise the second list uses the standard icon size.
  m_catalog->secondSize = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

CVeskIconMgr::~CVeskIconMgr() {
  if (m_bInitialized) Finalize();
}

int CVeskIconMgr::Initialize() {
  if (m_bInitialized) return 0;
  m_catalog->iconSize = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
  m_bInitialized = 1;
  return 1;
}

int CVeskIconMgr::Finalize() {
  if (!m_bInitialized) return 0;
  m_catalog->DestroyImageLists();
  m_catalog->DestroyDefaultIcon();
  m_bInitialized = 0;
  return 1;
}

unsigned CVeskIconMgr::GetIconDirectoryCount() const { return m_catalog->folders.GetCount(); }
int CVeskIconMgr::RemoveIconDirectory(const char* path) { return m_catalog->folders.Remove(path); }
void CVeskIconMgr::ClearIconDirectory() { m_catalog->folders.Clear(); }
int CVeskIconMgr::InsertIconDirectory(const CString& folder, const CString& subFolder) {
  return m_catalog->InsertIconDirectory(folder, subFolder);
}

int CVeskIconMgr::SetIconType(EIconType type, int bSecond) {
  SIZE size;
  switch (type) {
    case IconTypeSmall: size = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}; break;
    case IconTypeNormal:
    case IconTypeLarge: size = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}; break;
    default: return 0;
  }
  (bSecond ? m_catalog->secondSize : m_catalog->iconSize) = size;
  return 1;
}

void CVeskIconMgr::LoadIconA() { m_catalog->LoadIcons(); }
void CVeskIconMgr::FreeIcon() { m_catalog->FreeIcons(); }
void CVeskIconMgr::RefreshIcon() {
  FreeIcon();
  LoadIconA();
}

HICON CVeskIconMgr::FindIcon(const char* name) const { return m_catalog->FindIcon(name); }
int CVeskIconMgr::ExistIcon(const char* name) const { return m_catalog->ExistIcon(name); }
int CVeskIconMgr::FindIconIndex(const char* name) const { return m_catalog->FindIconIndex(name); }
int CVeskIconMgr::GetDefaultIconIndex() const { return FindIconIndex("unknown"); }
HICON CVeskIconMgr::GetDefaultIcon() { return m_catalog->GetDefaultIcon(); }

int CVeskIconMgr::CopyImageList(CImageList& target, int bToolbar) const {
  return m_catalog->CopyImageList(target, bToolbar != 0);
}

SIZE CVeskIconMgr::GetIconSize(int bToolbar) const { return bToolbar ? m_catalog->secondSize : m_catalog->iconSize; }

int CVeskIconMgr::GetIsToolBarIconUse(const CString& name) const { return m_catalog->IsToolbarIconName(name); }
