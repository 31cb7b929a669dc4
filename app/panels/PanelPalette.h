// The user's palette as the panels paint with it: a colour of its table or of its layout items,
// black while no palette is loaded. UI thread.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

COLORREF PanelPaletteColor(uint32_t entry);
COLORREF PanelLayoutColor(uint32_t item);
