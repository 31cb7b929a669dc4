// The pending import of the user's personal settings, applied as the program leaves: the archive
// the user chose (kept in the user settings until the exit) is unpacked beside the private
// configuration folder and only a whole unpacking is moved into it, so a damaged or refused
// archive changes nothing. UI thread, at exit.
#pragma once

#include "platform/CString.h"

// Where the user settings keep the chosen archive until the exit.
inline constexpr char kSettingsImportSection[] = "AP";
inline constexpr char kSettingsImportKey[] = "ImportMySettingFile";

// The archive waiting to be imported, taken out of the user settings (empty when none waits).
CString TakeSettingsImportRequest();
// Unpacks the archive into the private configuration folder and reloads the user settings, which
// are then marked imported so that the exit does not write over them. A relative archive name is
// taken in the private folder and may not climb out of it. 1 on success; 0 when the archive is
// missing, refused or does not unpack whole, and then the folder is as it was.
int ImportUserSetting(const CString& archive, CString& failure);
