// Types the technical-analysis controls share with the windows that host them.
#pragma once

namespace OrderType {
// How a technical-analysis element is hosted: 0 the main chart (with a count text), 2 a panel
// that locks its bar count, other values the remaining chart windows.
enum ETAMode : int { ETA_MODE_MAIN = 0, ETA_MODE_LOCKABLE = 2 };
}  // namespace OrderType
