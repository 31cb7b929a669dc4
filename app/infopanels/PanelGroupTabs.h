// The tabs of a panel's menu group: the panels that share its x and y, in catalogue order, with
// their titles and the panel's own position among them. The program's own views that share a
// number with a menu group are left out. Reads the panel catalogue; any thread once it is built.
#pragma once

#include <deque>
#include <vector>

#include "PanelId.h"
#include "platform/CString.h"

// An id without a catalogue row gives empty lists and position -1.
void GetPanelGroupTabs(PanelId panel, std::deque<CString>& titles, std::vector<PanelId>& panels, int& position);
