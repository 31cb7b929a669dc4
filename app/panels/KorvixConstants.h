// The main program's shared file names, settings keys, picture names and fixed texts. Read-only
// texts with static storage, alive for the whole run; any thread may read them.
#pragma once

namespace KorvixConstants {

// Public configuration files and their keys.
extern const char* const kPanelSettingFile;     // "PanelSetting.ini"
extern const char* const kPanelSettingQVFile;   // "PanelSetting_QV.ini"
extern const char* const kPanelGroupNameKey;    // "Name"
extern const char* const kHotKeySettingFile;    // "HotKeySetting.ini"
extern const char* const kHotKeySectionFormat;  // "F%d"
extern const char* const kLoopKey;              // "Loop"
extern const char* const kLoopQVKey;            // "Loop_QV"
extern const char* const kF9WebSettingFile;     // "KorvixF9Web.ini"
extern const char* const kHyperLinkPanelFile;   // "HyperLinkPanel.ini"
extern const char* const kSkipConnectStartDefault;  // "0800"
extern const char* const kSkipConnectEndDefault;    // "0830"
extern const char* const kToolBarMenuFile;      // "ToolBarMenu.ini"

// Per-user settings keys.
extern const char* const kFontSection;             // "Font"
extern const char* const kFontSizeCustomerKey;     // "FontSize_Customer"
extern const char* const kAppSection;              // "AP"
extern const char* const kUserDefaultPanelIdStem;  // "UserDefaultPanelID"
extern const char* const kUserDefaultPanelKeyFormat;  // "%s_%d"
extern const char* const kMultiFramesKey;          // "MultiFrames"
extern const char* const kUserDisableCtrlNKey;     // "UserDisableCtrlN"
extern const char* const kUserDisableCtrlNLog;
extern const char* const kUserDefaultFnKey;        // "UserDefaultFn"
extern const char* const kDashText;                // "-"

// Pictures, key marks and texts of the shell's own views.
extern const char* const kClearPanelPicture;   // "APClear.bmp"
extern const char* const kMainPanelPicture;    // "ESC.bmp"
extern const char* const kAltEMark;            // "[Alt_E]"
extern const char* const kExtraInfoKeyHelpFormat;  // "%s = L: %s ; R: %s "
extern const char* const kExtraInfoOrderKeyHelp;   // "[Alt_F] = 下單區 "
extern const char* const kHelpFolder;          // "KorvixHelpFn"
extern const char* const kHelpPageFormat;      // "%s.htm"
extern const char* const kProductName;         // "CALVENOR II"
extern const char* const kHomeCommandText;     // "回主畫面"

// The per-user key of the default panel on a monitor (counted from 1).
void FormatUserDefaultPanelKey(char* buffer, unsigned size, int monitor);

}  // namespace KorvixConstants
