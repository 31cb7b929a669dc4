#include "IconManagerBase.h"

#include "IconCatalog.h"
#include "platform/Gdi.h"

const CString IconManagerBase::sm_strDefaultIconName = "unknown.ico";
const int IconManagerBase::sm_nColorDepth = 24;

IconManagerBase::IconManagerBase(bool withToolbarList) : m_catalog(std::make_unique<IconCatalog>(withToolbarList)) {
  // Until SetIconType says otherwise the second list uses the standard icon size.
  m_catalog->secondSize = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

IconManagerBase::~IconManagerBase() {
  if (m_bInitialized) Finalize();
}

int IconManagerBase::Initialize() {
  if (m_bInitialized) return 0;
  m_catalog->iconSize = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
  m_bInitialized = 1;
  return 1;
}

int IconManagerBase::Finalize() {
  if (!m_bInitialized) return 0;
  m_catalog->DestroyImageLists();
  m_catalog->DestroyDefaultIcon();
  m_bInitialized = 0;
  return 1;
}

unsigned IconManagerBase::GetIconDirectoryCount() const { return m_catalog->folders.GetCount(); }
int IconManagerBase::RemoveIconDirectory(const char* path) { return m_catalog->folders.Remove(path); }
void IconManagerBase::ClearIconDirectory() { m_catalog->folders.Clear(); }
int IconManagerBase::InsertIconDirectory(const CString& folder, const CString& subFolder) {
  return m_catalog->InsertIconDirectory(folder, subFolder);
}

int IconManagerBase::SetIconType(EIconType type, int bSecond) {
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

void IconManagerBase::LoadIconA() { m_catalog->LoadIcons(); }
void IconManagerBase::FreeIcon() { m_catalog->FreeIcons(); }
void IconManagerBase::RefreshIcon() {
  FreeIcon();
  LoadIconA();
}

HICON IconManagerBase::FindIcon(const char* name) const { return m_catalog->FindIcon(name); }
int IconManagerBase::ExistIcon(const char* name) const { return m_catalog->ExistIcon(name); }
int IconManagerBase::FindIconIndex(const char* name) const { return m_catalog->FindIconIndex(name); }
int IconManagerBase::GetDefaultIconIndex() const { return FindIconIndex("unknown"); }
HICON IconManagerBase::GetDefaultIcon() { return m_catalog->GetDefaultIcon(); }

SIZE IconManagerBase::GetIconSize(int bSecond) const { return bSecond ? m_catalog->secondSize : m_catalog->iconSize; }
