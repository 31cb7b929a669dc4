// IconManagerBase: what the product's and the library's icon managers share: the icon folders,
// the two icon sizes, loading and lookup by lower-case file name and the default icon
// ("unknown", else the library's own), all kept by one IconCatalog. The managers differ only in
// whether the catalog keeps a separate toolbar list. UI thread only; the owning manager (a
// member of the UI object pool) initialises and finalises it. Icons handed out by FindIcon are
// new handles the caller destroys; the default icon stays owned here.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class IconCatalog;

class IconManagerBase {
 public:
  enum EIconType : int { IconTypeSmall = 0, IconTypeNormal = 1, IconTypeLarge = 2 };

  static const CString sm_strDefaultIconName;  // "unknown.ico"
  static const int sm_nColorDepth;             // 24

  unsigned GetIconDirectoryCount() const;
  int RemoveIconDirectory(const char* path);
  void ClearIconDirectory();
  int InsertIconDirectory(const CString& folder, const CString& subFolder);

  // 0 for an unknown type (sizes unchanged).
  int SetIconType(EIconType type, int bSecond);
  void LoadIconA();
  void FreeIcon();
  void RefreshIcon();

  HICON FindIcon(const char* name) const;
  int ExistIcon(const char* name) const;
  int FindIconIndex(const char* name) const;
  int GetDefaultIconIndex() const;
  HICON GetDefaultIcon();
  SIZE GetIconSize(int bSecond) const;

  int IsInitialized() const { return m_bInitialized; }

 protected:
  explicit IconManagerBase(bool withToolbarList);
  ~IconManagerBase();
  IconManagerBase(const IconManagerBase&) = delete;
  IconManagerBase& operator=(const IconManagerBase&) = delete;

  int Initialize();
  int Finalize();

  int m_bInitialized = 0;
  std::unique_ptr<IconCatalog> m_catalog;
};
