#include "IconCatalog.h"

#include "BuiltInImages.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

namespace {
constexpr int kColorDepth = 24;
constexpr int kReserve = 64;
const char* const kDefaultIconTitle = "unknown";  // the default icon "unknown.ico" without extension

std::string LowerIconName(const char* name) {
  CString s(name);
  s.MakeLower();
  return s.str();
}

// The first icon of an icon file at its large size; null when the file holds none.
HICON IconOfFile(const CString& path) {
  if (!PathFileExists(path) || PathIsDirectory(path)) return nullptr;
  HICON icon = nullptr;
  if (ExtractIconEx(path, 0, &icon, nullptr, 1) == 0) return nullptr;
  return icon;
}
}  // namespace

IconCatalog::IconCatalog(bool withToolbarList) : m_withToolbarList(withToolbarList) {}

IconCatalog::~IconCatalog() {
  DestroyImageLists();
  DestroyDefaultIcon();
}

int IconCatalog::InsertIconDirectory(const CString& folder, const CString& subFolder) {
  CString path = folder;
  if (!subFolder.IsEmpty()) {
    path += subFolder;  // the caller supplies any separator
    if (m_withToolbarList) m_toolbarFolderIndex = static_cast<int>(folders.GetCount());
  }
  return folders.Insert(path);
}

bool IconCatalog::EnsureLists() {
  auto make = [](std::unique_ptr<CImageList>& list, SIZE size) {
    if (list) return true;
    if (size.cx <= 0 || size.cy <= 0) size = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    auto created = std::make_unique<CImageList>();
    if (!created->Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, kReserve, kReserve)) return false;
    created->SetBkColor(CLR_NONE);
    list = std::move(created);
    return true;
  };
  static_assert(kColorDepth == 24, "the lists are made with ILC_COLOR24");
  if (!make(m_list, iconSize)) return false;
  if (m_withToolbarList && !make(m_toolbarList, secondSize.cx > 0 ? secondSize : iconSize)) return false;
  return true;
}

CImageList* IconCatalog::ListFor(const std::string& lowerName) const {
  if (m_withToolbarList && m_toolbarNames.count(lowerName)) return m_toolbarList.get();
  return m_list.get();
}

int IconCatalog::InsertIcon(const char* name, HICON icon) {
  if (!name || !icon || !EnsureLists()) return 0;
  const std::string key = LowerIconName(name);
  if (m_indexes.count(key)) return 0;
  CImageList* list = ListFor(key);
  const int index = list->Add(icon);
  if (index < 0) return 0;
  try {
    m_indexes.emplace(key, index);
  } catch (...) {
    list->Remove(index);
    return 0;
  }
  return 1;
}

int IconCatalog::InsertIconFile(const CString& path) {
  HICON icon = IconOfFile(path);
  if (!icon) return 0;
  const int added = InsertIcon(ImageFolders::NameOf(path), icon);
  DestroyIcon(icon);  // the image list keeps its own copy
  return added;
}

int IconCatalog::ReplaceIcon(const char* name, HICON icon, int insert) {
  if (!name || !icon) return 0;
  if (!m_list && (!insert || !EnsureLists())) return 0;
  const std::string key = LowerIconName(name);
  auto it = m_indexes.find(key);
  if (it != m_indexes.end()) return ListFor(key)->Replace(it->second, icon) >= 0 ? 1 : 0;
  return insert ? InsertIcon(name, icon) : 0;
}

int IconCatalog::ReplaceIconFile(const CString& path, int insert) {
  HICON icon = IconOfFile(path);
  if (!icon) return 0;
  const int done = ReplaceIcon(ImageFolders::NameOf(path), icon, insert);
  DestroyIcon(icon);
  return done;
}

void IconCatalog::LoadIcons() {
  if (!m_indexes.empty()) return;  // loaded once; a refresh frees first
  if (!m_defaultIcon) m_defaultIcon = CreateDefaultIcon();
  int position = 0;
  for (const CString& folder : folders.Folders()) {
    const bool toolbarFolder = m_withToolbarList && position == m_toolbarFolderIndex;
    ImageFolders::ForEachPicture(folder, ".ico", [&](const CString& path) {
      if (toolbarFolder) m_toolbarNames.insert(ImageFolders::NameOf(path).str());
      InsertIconFile(path);  // a name already known keeps its first icon
    });
    ++position;
  }
}

void IconCatalog::FreeIcons() {
  m_indexes.clear();
  DestroyImageLists();
}

HICON IconCatalog::FindIcon(const char* name) const {
  if (!name) return nullptr;
  const std::string key = LowerIconName(name);
  auto it = m_indexes.find(key);
  CImageList* list = ListFor(key);
  if (it == m_indexes.end() || !list || it->second >= list->GetImageCount()) return nullptr;
  return list->ExtractIcon(it->second);
}

int IconCatalog::FindIconIndex(const char* name) const {
  if (!name) return -1;
  auto it = m_indexes.find(LowerIconName(name));
  return it == m_indexes.end() ? -1 : it->second;
}

int IconCatalog::ExistIcon(const char* name) const {
  if (!name) return 0;
  const std::string key = LowerIconName(name);
  auto it = m_indexes.find(key);
  CImageList* list = ListFor(key);
  return it != m_indexes.end() && list && it->second < list->GetImageCount() ? 1 : 0;
}

HICON IconCatalog::GetDefaultIcon() {
  if (!m_defaultIcon) m_defaultIcon = CreateDefaultIcon();
  return m_defaultIcon;
}

HICON IconCatalog::CreateDefaultIcon() {
  if (!EnsureLists() || !m_indexes.empty()) return nullptr;
  for (const CString& folder : folders.Folders()) {
    const CString path = ImageFolders::FindPicture(folder, kDefaultIconTitle, ".ico");
    if (!path.IsEmpty() && InsertIconFile(path)) break;
  }
  if (HICON known = FindIcon(kDefaultIconTitle)) return known;
  return CreateBuiltInDefaultIcon(iconSize.cx, iconSize.cy);
}

int IconCatalog::CopyImageList(CImageList& target, bool toolbar) const {
  CImageList* source = toolbar ? m_toolbarList.get() : m_list.get();
  if (!source) return 0;
  target.DeleteImageList();
  return target.Create(source) ? 1 : 0;
}

void IconCatalog::DestroyImageLists() {
  m_list.reset();
  m_toolbarList.reset();
}

void IconCatalog::DestroyDefaultIcon() {
  if (m_defaultIcon) DestroyIcon(m_defaultIcon);
  m_defaultIcon = nullptr;
}
