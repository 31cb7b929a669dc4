#include "PanelPalette.h"

#include "DisplayPalette.h"

COLORREF PanelPaletteColor(uint32_t entry) { return DisplayPaletteColor(entry); }

COLORREF PanelLayoutColor(uint32_t item) { return DisplayLayoutColor(item); }
