#include "CKorvixIconMgr.h"

#include "IconCatalog.h"
#include "platform/Gdi.h"

const CString CKorvixIconMgr::sm_strDefaultIconName = "unknown.ico";
const int CKorvixIconMgr::sm_nColorDepth = 24;

CKorvixIconMgr::CKorvixIconMgr() : m_catalog(std::make_unique<IconCatalog>(false)) {
  // Until SetIconType says otherwise the second list uses the standard icon size.
  m_catalog->secondSize = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

CKorvixIconMgr::~CKorvixIconMgr() {
  if (m_bInitialized) Finalize();
}

int CKorvixIconMgr::Initialize() {
  if (m_bInitialized) return 0;
  m_catalog->iconSize = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
  m_bInitialized = 1;
  return 1;
}

int CKorvixIconMgr::Finalize() {
  if (!m_bInitialized) return 0;
  m_catalog->DestroyImageLists();
  m_catalog->DestroyDefaultIcon();
  m_bInitialized = 0;
  return 1;
}

unsigned CKorvixIconMgr::GetIconDirectoryCount() const { return m_catalog->folders.GetCount(); }
int CKorvixIconMgr::RemoveIconDirectory(const char* path) { return m_catalog->folders.Remove(path); }
void CKorvixIconMgr::ClearIconDirectory() { m_catalog->folders.Clear(); }
int CKorvixIconMgr::InsertIconDirectory(const CString& folder, const CString& subFolder) {
  return m_catalog->InsertIconDirectory(folder, subFolder);
}

int CKorvixIconMgr::SetIconType(EIconType type, int bSecond) {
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

void CKorvixIconMgr::LoadIconA() { m_catalog->LoadIcons(); }
void CKorvixIconMgr::FreeIcon() { m_catalog->FreeIcons(); }
void CKorvixIconMgr::RefreshIcon() {
  FreeIcon();
  LoadIconA();
}

HICON CKorvixIconMgr::FindIcon(const char* name) const { return m_catalog->FindIcon(name); }
int CKorvixIconMgr::ExistIcon(const char* name) const { return m_catalog->ExistIcon(name); }
int CKorvixIconMgr::FindIconIndex(const char* name) const { return m_catalog->FindIconIndex(name); }
int CKorvixIconMgr::GetDefaultIconIndex() const { return FindIconIndex("unknown"); }
HICON CKorvixIconMgr::GetDefaultIcon() { return m_catalog->GetDefaultIcon(); }

int CKorvixIconMgr::CopyImageList(CImageList& target) const { return m_catalog->CopyImageList(target, false); }

SIZE CKorvixIconMgr::GetIconSize(int bSecond) const { return bSecond ? m_catalog->secondSize : m_catalog->iconSize; }
