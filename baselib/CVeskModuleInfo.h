// CVeskModuleInfo: one registered module (a panel kind): a plug-in shared object of the
// installation's module folder, a placeholder ("dummy") or a hyperlink. Made only by its
// factories and owned by the module manager, which destroys it (and so unloads its plug-in).
// UI thread only.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct CRuntimeClass;

class CVeskModuleInfo {
  friend class CVeskModuleMgr;

 public:
  using RefCountFunction = uint32_t (*)();

  virtual ~CVeskModuleInfo();
  CVeskModuleInfo(const CVeskModuleInfo&) = delete;
  CVeskModuleInfo& operator=(const CVeskModuleInfo&) = delete;

  uint16_t GetID() const { return m_id; }
  const char* GetName() const { return m_strName; }
  int GetNameLength() const { return m_strName.GetLength(); }
  const char* GetBrief() const { return m_strBrief; }
  int GetBriefLength() const { return m_strBrief.GetLength(); }
  const char* GetHyperLink() const { return m_strHyperLink; }
  int GetHyperLinkLength() const { return m_strHyperLink.GetLength(); }
  CRuntimeClass* GetRuntimeClass() const { return m_pRuntimeClass; }
  uint64_t GetVersion() const { return m_version; }
  uint16_t GetVersionMajor() const { return static_cast<uint16_t>(m_version >> 48); }
  uint16_t GetVersionMinor() const { return static_cast<uint16_t>(m_version >> 32); }
  uint16_t GetVersionRelease() const { return static_cast<uint16_t>(m_version >> 16); }
  uint16_t GetVersionBuild() const { return static_cast<uint16_t>(m_version); }

  BOOL IsDummy() const { return (!m_hLibrary && m_strHyperLink.IsEmpty()) ? TRUE : FALSE; }
  BOOL IsHyperLink() const { return (!m_hLibrary && !m_strHyperLink.IsEmpty()) ? TRUE : FALSE; }
  BOOL IsSystemCommand() const { return m_id < 2000 ? TRUE : FALSE; }

  // Live objects of a plug-in (0xFFFFFFFF when it has no counter); 0 for a dummy, 0xFFFFFFFF for
  // a hyperlink.
  uint32_t GetRefCount() const;
  // A new icon handle named by the identifier, else the icon manager's default icon.
  HICON GetIcon() const;

  // Why the last FromPath refused its file ("" when it did not), for the manager's log.
  static const CString& LastRefusal();

 private:
  CVeskModuleInfo() = default;

  // Only a shared object lying directly in `moduleFolder` (canonical), owned by the user or
  // root and writable by nobody else, is loaded.
  static CVeskModuleInfo* FromPath(const char* path, const char* moduleFolder);
  static CVeskModuleInfo* FromDummyData(uint16_t id, const char* name, const char* brief);
  static CVeskModuleInfo* FromHyperLinkData(uint16_t id, const char* name, const char* hyperLink, const char* brief);

  void* m_hLibrary = nullptr;
  uint16_t m_id = 0;
  CString m_strName;
  CString m_strBrief;
  uint64_t m_version = 0;
  CRuntimeClass* m_pRuntimeClass = nullptr;
  RefCountFunction m_pfnGetRefCount = nullptr;
  CString m_strHyperLink;
};
