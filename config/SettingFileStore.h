// One per-user settings file held in memory, addressed by section and key, read at start-up
// and saved on request and at exit. The shared body of the user settings and the commodity link
// groups. UI thread (not synchronised).
#pragma once

#include "CVeskSetting.h"
#include "platform/CString.h"

namespace VeskConfig {

// Renames a settings file that cannot be one to "<path>.damaged-<stamp>" before anything opens it:
// anything but a regular file (a folder, a pipe, a device, a link to one), and with `judgeText`
// a text that a torn write left (NUL bytes, a last line without its end). `aside` is the new
// name, empty when the file stays or is missing; false when the rename failed.
bool SetAsideDamagedSettingsFile(const char* path, bool judgeText, CString& aside);
// Renames the file to "<path>.damaged-<stamp>" (a number after it when that name is taken), kept
// for someone to look at; `aside` is the new name. False when the rename failed.
bool SetAsideFile(const char* path, CString& aside);

class CSettingFileStore {
 public:
  int GetInt(const CString& key, int defaultValue, const CString& section) const;
  CString GetString(const CString& key, const CString& defaultValue, const CString& section) const;
  double GetDouble(const CString& key, double defaultValue, const CString& section) const;
  BOOL SetInt(int value, const CString& key, const CString& section);
  BOOL SetString(const CString& value, const CString& key, const CString& section);
  BOOL SetDouble(double value, const CString& key, const CString& section);
  // Writes the file (through a temporary and a rename) when it was loaded.
  void SaveToFile();
  BOOL IsLoaded() const { return m_loaded; }
  const CString& GetFilePath() const { return m_filePath; }
  // Where the last load put a damaged file before starting over from defaults ("" when none), for
  // the program's log.
  const CString& GetSetAsidePath() const { return m_setAsidePath; }

 protected:
  CSettingFileStore() = default;
  ~CSettingFileStore() = default;
  // Builds the path in the private configuration folder, creates an empty file when missing
  // and loads it (merging into what is held). A file that cannot be a settings text (not a
  // regular file, unreadable, or holding NUL bytes as a torn write leaves them) is renamed aside
  // first and an empty one takes its place, so the exit save cannot write defaults over what the
  // user had.
  BOOL LoadNamedFile(const char* fileName);
  void DropContent();
  // Back to a new store's state: nothing held, no file, so nothing is saved later.
  void Unload();

  CVeskSetting m_content{0};
  CString m_filePath;
  CString m_setAsidePath;
  BOOL m_loaded = FALSE;
};

}  // namespace VeskConfig
