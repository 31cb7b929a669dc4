// The "加入自選股" part of the trend-chart kind's context menu: one item per self-select group,
// commands 20640 to 20660, so at most 21 groups are offered (the next command is the split-mode
// item "預設畫面"); greyed when the user has no group. UI thread only.
#pragma once

#include "platform/WinTypes.h"

class CMenu;

namespace SpotSelfSelectMenu {

constexpr UINT kFirstCommand = 20640;
constexpr UINT kLastCommand = 20660;

// Appends the submenu, or its greyed caption when there is no group, to `menu`.
void Append(CMenu& menu);
// The group a command of the submenu adds to; false for any other command.
bool GroupOfCommand(UINT command, int& group);

}  // namespace SpotSelfSelectMenu
