// Colours of a layout group for the tests, as the layout file would give them.
#pragma once

#include <cstdint>
#include <string>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"

namespace VeskTest {

// Sets the named item of layout group 1 to 3 to 0xRRGGBB.
inline void SetLayoutColour(uint32_t group, const char* name, uint32_t rgb) {
  struct LayoutAccess : CVeskPalette {
    using CVeskPalette::SetLayoutColor;
  };
  int (CVeskPalette::*set)(uint32_t, const char*, const char*) = &LayoutAccess::SetLayoutColor;
  (CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->*set)(group, name, std::to_string(rgb).c_str());
}

}  // namespace VeskTest
