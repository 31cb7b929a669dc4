// The user's display settings files that the program writes itself: the palette to "Color.ini"
// and the display formats, the decimal display and the price colouring rules to "Format.ini",
// both in the private configuration folder. UI thread.
#pragma once

namespace VeskConfig {
class CLogCtrl;
}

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
