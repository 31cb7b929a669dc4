// The user's small remembered options ("UserSetting.ini" in the private configuration folder):
// loaded at start-up, saved at exit with a dated backup kept 30 days. Process-wide singleton,
// UI thread only.
#pragma once

#include "SettingFileStore.h"
#include "VeskConfigMessages.h"

namespace VeskConfig {

class CUserSetting : public CSettingFileStore {
 public:
  static CUserSetting& Instance();

  BOOL LoadFile();
  // Drops what is held (saved or not) and loads the file again.
  BOOL ResetAndLoadContent();
  // Sends WM_VESK_USER_SETTING_CHANGED to the application's main window.
  void NotifyChange();
  // Set after restoring a settings archive: the exit then writes nothing.
  void SetIsImportMySetting(BOOL imported) { m_imported = imported; }
  BOOL GetIsImportMySetting() const { return m_imported; }

  // The exit's work: save, back up, prune old backups (skipped after an import). Run by the
  // destructor; callable earlier by the program's shutdown.
  void SaveOnExit();
  // Forgets the file and every value (unsaved ones included) and the exit's state, as a new
  // object; the exit then writes nothing until the next load. For test programs that run many
  // cases in one process.
  void ResetToStart();
  // The backup file of today's date ("<private template>/UserSetting/UserSettingBak_YYYYMMDD.ini").
  CString GetBackupPath() const;

 private:
  CUserSetting();
  ~CUserSetting();
  void BackupUserSetting();
  void DeleteExpireFile();

  BOOL m_imported = FALSE;
  bool m_exitDone = false;
};

}  // namespace VeskConfig
