#include "KorvixConstants.h"

#include <cstdio>

#include "VeskDisplayTexts.h"

namespace KorvixConstants {

const char* const kPanelSettingFile = "PanelSetting.ini";
const char* const kPanelSettingQVFile = "PanelSetting_QV.ini";
const char* const kPanelGroupNameKey = "Name";
const char* const kHotKeySettingFile = "HotKeySetting.ini";
const char* const kHotKeySectionFormat = "F%d";
const char* const kLoopKey = "Loop";
const char* const kLoopQVKey = "Loop_QV";
const char* const kF9WebSettingFile = "KorvixF9Web.ini";
const char* const kHyperLinkPanelFile = "HyperLinkPanel.ini";
const char* const kSkipConnectStartDefault = "0800";
const char* const kSkipConnectEndDefault = "0830";
const char* const kToolBarMenuFile = "ToolBarMenu.ini";

const char* const kFontSection = "Font";
const char* const kFontSizeCustomerKey = "FontSize_Customer";
const char* const kAppSection = "AP";
const char* const kUserDefaultPanelIdStem = "UserDefaultPanelID";
const char* const kUserDefaultPanelKeyFormat = "%s_%d";
const char* const kMultiFramesKey = "MultiFrames";
const char* const kUserDisableCtrlNKey = "UserDisableCtrlN";
const char* const kUserDisableCtrlNLog = "** Ctrl+N 開新視窗無效(使用者停用此功能)**";
const char* const kUserDefaultFnKey = "UserDefaultFn";
const char* const kDashText = "-";

const char* const kClearPanelPicture = "APClear.bmp";
const char* const kMainPanelPicture = "ESC.bmp";
const char* const kAltEMark = STR_ALT_E_TAG;
const char* const kExtraInfoKeyHelpFormat = "%s = L: %s ; R: %s ";
const char* const kExtraInfoOrderKeyHelp = "[Alt_F] = 下單區 ";
const char* const kHelpFolder = "KorvixHelpFn";
const char* const kHelpPageFormat = "%s.htm";
const char* const kProductName = "CALVENOR II";
const char* const kHomeCommandText = "回主畫面";

void FormatUserDefaultPanelKey(char* buffer, unsigned size, int monitor) {
  if (!buffer || size == 0) return;
  std::snprintf(buffer, size, kUserDefaultPanelKeyFormat, kUserDefaultPanelIdStem, monitor);
}

}  // namespace KorvixConstants
