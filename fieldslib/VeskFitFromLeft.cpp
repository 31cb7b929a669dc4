#include "VeskFitFromLeft.h"

size_t CountFieldsThatFit(const long* widths, size_t count, long available, bool allowExactFit, long& used) {
  used = 0;
  size_t n = 0;
  while (n < count) {
    const long next = used + widths[n];
    if (allowExactFit ? next > available : next >= available) break;
    used = next;
    ++n;
  }
  return n;
}
