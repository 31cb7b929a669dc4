// The parts of the typed-input interpreter that need no window: rewriting typed Shanghai,
// Shenzhen and Hong Kong symbols into the data library's form, and reading a typed panel
// position ("@" and the digits of x, y and z). Pure functions, any thread.
#pragma once

#include "PanelId.h"
#include "platform/CString.h"

CString NormalizeMarketSymbol(const CString& text);

// The service code that starts the manual clear of the market data.
constexpr const char* kManualClearServiceCode = "@314159";

// The panel an "@" text names: "@xy" is x_y_0, "@xyz" x_y_z, "@xyzz" and "@xyzzz" x_y_z with a
// two- or three-digit z. False for any other text (the service code included).
bool ParseTypedPanelPosition(const CString& text, PanelId& panel);
