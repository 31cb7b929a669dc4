// IconCatalog: the body both icon managers share: registered folders, icons by lower-case name in
// an image list (and, for the library manager, a second list for the toolbar folder's icons),
// and the default icon. Owned by its manager; UI thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ImageFolders.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CImageList;

class IconCatalog {
 public:
  explicit IconCatalog(bool withToolbarList);
  ~IconCatalog();
  IconCatalog(const IconCatalog&) = delete;
  IconCatalog& operator=(const IconCatalog&) = delete;

  ImageFolders folders;
  SIZE iconSize{0, 0};
  SIZE secondSize{0, 0};  // the toolbar list's size in the library manager

  int InsertIconDirectory(const CString& folder, const CString& subFolder);
  void LoadIcons();
  void FreeIcons();
  HICON FindIcon(const char* name) const;  // a new handle, or null
  int FindIconIndex(const char* name) const;
  int ExistIcon(const char* name) const;
  HICON GetDefaultIcon();
  int CopyImageList(CImageList& target, bool toolbar) const;
  int IsToolbarIconName(const CString& name) const { return m_toolbarNames.count(name.str()) != 0; }
  int InsertIcon(const char* name, HICON icon);
  int InsertIconFile(const CString& path);
  int ReplaceIcon(const char* name, HICON icon, int insert);
  int ReplaceIconFile(const CString& path, int insert);
  void DestroyImageLists();
  void DestroyDefaultIcon();

 private:
  bool EnsureLists();
  CImageList* ListFor(const std::string& lowerName) const;
  HICON CreateDefaultIcon();

  bool m_withToolbarList;
  int m_toolbarFolderIndex = -1;
  std::unordered_map<std::string, int> m_indexes;
  std::unordered_set<std::string> m_toolbarNames;
  std::unique_ptr<CImageList> m_list;
  std::unique_ptr<CImageList> m_toolbarList;
  HICON m_defaultIcon = nullptr;
};
