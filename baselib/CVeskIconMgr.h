// CVeskIconMgr: the library's icons in two image lists, a normal one and one for the toolbar
// folder's icons, by lower-case file name, with a default icon
// ("unknown", else the library's own). A member of the UI object pool; UI thread only. Icons
// handed out by FindIcon are new handles the caller destroys; the default icon stays owned here.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CImageList;
class IconCatalog;

class CVeskIconMgr {
  friend class CVeskUIObjectSingletonPool;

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
  int CopyImageList(CImageList& target, int bToolbar) const;
  SIZE GetIconSize(int bToolbar) const;
  int GetIsToolBarIconUse(const CString& name) const;

  int IsInitialized() const { return m_bInitialized; }

 private:
  CVeskIconMgr();
  ~CVeskIconMgr();
  CVeskIconMgr(const CVeskIconMgr&) = delete;
  CVeskIconMgr& operator=(const CVeskIconMgr&) = delete;

  int Initialize();
  int Finalize();

  int m_bInitialized = 0;
  std::unique_ptr<IconCatalog> m_catalog;
};
