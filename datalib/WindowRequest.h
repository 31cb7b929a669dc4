// One thing a window has asked the data library for and still holds, with the message its answers
// come in: what a display waits for, to set beside what it was given and what it drew.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

struct SWindowRequest {
  std::string what;  // the kind and its keys ("trigger 1234 group 3", "ranking 1/2", ...)
  UINT answer;       // the message the answers come in
};
using WindowRequests = std::vector<SWindowRequest>;
