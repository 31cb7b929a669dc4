// The start-up steps that fill the panel tables from the public configuration: the pages of
// the function-key menus ("PanelSetting.ini", or "PanelSetting_QV.ini" in the broker edition)
// and the function-key rotations ("HotKeySetting.ini"); and the test of a quick code against
// the broker switches. UI thread, during start-up and after a change of the switches.
#pragma once

#include "PanelSwitches.h"

class PanelRegistry;
class PanelCommandTable;

// The program's registry and command table, under the global settings.
bool LoadPanelSettings();
bool LoadHotKeySettings();
bool IsQuickCodeEnabled(unsigned int quickCode);

bool LoadPanelSettings(PanelRegistry& registry, bool qvStyle);
bool LoadHotKeySettings(PanelCommandTable& table);
bool IsQuickCodeEnabled(unsigned int quickCode, const PanelSwitches& switches);
