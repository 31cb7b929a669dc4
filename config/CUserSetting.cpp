#include "CUserSetting.h"

#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "platform/FileSystem.h"
#include "platform/Time.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace VeskConfig {

namespace {
constexpr int64_t kBackupKeepSeconds = 2592000;  // 30 days
}

CUserSetting& CUserSetting::Instance() {
  static CUserSetting instance;
  return instance;
}

// The exit save reads the global settings: make sure they are built first, so they are
// destroyed after this object.
CUserSetting::CUserSetting() { CGlobalSetting::Instance(); }

CUserSetting::~CUserSetting() { SaveOnExit(); }

BOOL CUserSetting::LoadFile() {
  if (!LoadNamedFile("UserSetting.ini")) return FALSE;
  m_imported = FALSE;
  return TRUE;
}

BOOL CUserSetting::ResetAndLoadContent() {
  DropContent();
  return LoadFile();
}

void CUserSetting::NotifyChange() {
  if (CWnd* main = AfxGetMainWnd()) ::SendMessage(main->GetSafeHwnd(), WM_VESK_USER_SETTING_CHANGED, 0, 0);
}

void CUserSetting::SaveOnExit() {
  if (m_exitDone || !m_loaded || m_imported) return;
  m_exitDone = true;
  SaveToFile();
  BackupUserSetting();
  DeleteExpireFile();
}

void CUserSetting::ResetToStart() {
  Unload();
  m_imported = FALSE;
  m_exitDone = false;
}

CString CUserSetting::GetBackupPath() const {
  // The order-report date names the backup; while it is unset the local date does, so each day
  // keeps its own backup instead of one file overwritten at every exit.
  int packed = CGlobalSetting::Instance().GetOTRDate();
  BYTE month = 0, day = 0;
  WORD year = 0;
  if (packed != 0) {
    VeskUtility::DateToByte(packed, year, month, day);
  } else {
    SYSTEMTIME now;
    GetLocalTime(&now);
    year = now.wYear, month = static_cast<BYTE>(now.wMonth), day = static_cast<BYTE>(now.wDay);
  }
  CString name;
  name.Format("UserSettingBak_%04u%02u%02u.ini", year, month, day);
  CString path;
  GetPrivateTemplateFilePath(path, "UserSetting", name, nullptr, nullptr);
  return path;
}

void CUserSetting::BackupUserSetting() {
  if (!m_loaded) return;
  const CString path = GetBackupPath();
  if (!PathFileExists(path)) CreateDirectoryParentsWithoutFileSpec(path, nullptr);
  m_content.SaveFile(path);
}

void CUserSetting::DeleteExpireFile() {
  CString folder;
  if (GetPrivateTemplateFilePath(folder, "UserSetting")) DeleteFilesOlderThan(folder, "UserSettingBak_*.ini", kBackupKeepSeconds);
}

}  // namespace VeskConfig
