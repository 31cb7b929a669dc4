// The window messages of the settings: what the stores tell the windows that show them.
#pragma once

// The commodity link groups changed.
#define WM_VESK_LINK_GROUP_CHANGED 24638  // 0x603E
// The user settings changed.
#define WM_VESK_USER_SETTING_CHANGED 24637  // 0x603D
