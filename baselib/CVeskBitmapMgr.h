// CVeskBitmapMgr: the bitmaps of the installation's image folder by lower-case file name, and a
// default bitmap ("unknown" from a folder, else the library's own). A member of the UI object
// pool, which initialises it (registering the public image folder and loading it) and finalises
// it; UI thread only. Every bitmap stays owned by the manager.
#pragma once

#include <string>
#include <unordered_map>

#include "ImageFolders.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskBitmapMgr {
  friend class CVeskUIObjectSingletonPool;

 public:
  static const CString sm_strDefaultBitmapName;  // "unknown.bmp"

  unsigned GetBitmapDirectoryCount() const { return m_folders.GetCount(); }
  int RemoveBitmapDirectory(const char* path) { return m_folders.Remove(path); }
  void ClearBitmapDirectory() { m_folders.Clear(); }
  // Appends an existing folder that is not listed yet; 1 when appended.
  int InsertBitmapDirectory(const char* folder) { return folder ? m_folders.Insert(folder) : 0; }

  void LoadBitmapA();
  void FreeBitmap();
  void RefreshBitmap();

  // The bitmap of the name; for a null or unknown name the default bitmap when bDefault is
  // non-zero, else null.
  HBITMAP FindBitmap(const char* name, int bDefault) const;
  // Made on first use; null only when not even the built-in picture can be made.
  HBITMAP GetDefaultBitmap() const;
  int ExistBitmap(const char* name) const;

  int IsInitialized() const { return m_bInitialized; }

 private:
  CVeskBitmapMgr() = default;
  ~CVeskBitmapMgr();
  CVeskBitmapMgr(const CVeskBitmapMgr&) = delete;
  CVeskBitmapMgr& operator=(const CVeskBitmapMgr&) = delete;

  int Initialize();
  int Finalize();
  int InsertBitmap(const CString& path);
  int InsertBitmap(const char* name, HBITMAP bitmap);
  int ReplaceBitmap(const char* name, HBITMAP bitmap, int bInsert);
  int ReplaceBitmap(const CString& path, int bInsert);
  HBITMAP CreateDefaultBitmap() const;
  void DestroyDefaultBitmap();

  int m_bInitialized = 0;
  ImageFolders m_folders;
  CString m_publicFolder;  // the folder Initialize registered, removed again by Finalize
  std::unordered_map<std::string, HBITMAP> m_bitmaps;
  mutable HBITMAP m_hDefaultBitmap = nullptr;
};
