// The one rule by which the field rows choose their cells: fields are taken from the left while
// the running total of their widths stays below the width (or reaches it at most, where a row
// allows an exact fit); the first that does not fit ends the row. Stateless; any thread.
#pragma once

#include <cstddef>

// The number of leading widths taken; `used` gets their total.
size_t CountFieldsThatFit(const long* widths, size_t count, long available, bool allowExactFit, long& used);
