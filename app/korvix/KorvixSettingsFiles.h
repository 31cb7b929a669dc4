// The user's display settings files that the program writes itself: the palette to "Color.ini"
// and the display formats, the decimal display and the price colouring rules to "Format.ini",
// both in the private configuration folder. UI thread.
#pragma once

#include <vector>

#include "platform/CString.h"

namespace VeskConfig {
class CLogCtrl;
}

// A settings file put aside at the start, and where it went.
struct SKorvixSetAsideFile {
  CString path;
  CString aside;
};
// The user's settings files that the two settings stores do not load themselves ("Color.ini",
// "Format.ini" and the rest of the private configuration folder's): each that is not a regular
// file (a pipe, a device, a link to one, a folder) is set aside before anything opens it, so that
// reading it neither waits nor reads forever and the exit writes a file of the usual mode in its
// place. Once the private folder is known, before the files are read.
std::vector<SKorvixSetAsideFile> SetAsideSettingsFilesThatAreNoFiles();

// What the program saved at its last exit, once the private folder is known: the display formats
// ("FormatDefault.ini", then the user's "Format.ini" over it), the user's colours and indicator
// colours, and the customer font size from the user settings.
void LoadDisplaySettingsAtStart();
// The user's sound, print, history-length, order-report and trade choices as the settings pages and
// the TA settings dialog saved them (a wave file never chosen is the installation's, 1000 bars
// and the order-report and trading defaults of "Basic\Otr.ini" when never chosen), into the settings and the
// sound manager, which loads the three waves.
void LoadUserOptionsAtStart();
// 0 when the path cannot be built, the palette is not there or the save fails; else 1.
int SaveColorSettings();
// 0 when the path cannot be built or a part of the file cannot be written; else 1.
int SaveFormatSettings();
// Both files and the customer font size, as the program leaves (the palette only when the pool holds one); a failure is
// logged when a log is given.
void SaveDisplaySettingsAtExit(VeskConfig::CLogCtrl* log);
