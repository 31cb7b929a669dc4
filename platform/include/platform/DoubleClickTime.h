// The double-click time of the desktop, for controls that wait to tell a click from a double click.
// Any thread.
#pragma once

#include "platform/WinTypes.h"

// The longest gap in milliseconds between the clicks of a double click (the desktop default, 500).
UINT GetDoubleClickTime();
