// Small records the kit's controls hand each other.
#pragma once

#include <cstdint>

namespace AdvCtrlComm {

// A navigation record that a tab strip keeps for the web view it hosts; the strip only stores it.
struct NavigateInfo {
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
};

}  // namespace AdvCtrlComm
