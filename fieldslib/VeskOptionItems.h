// The plain records the option chains keep: one row per strike (or per contract month) and one
// entry of the update-flash queue.
// Values; UI thread, owned by the report that holds them.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct TOPTITEMINFO {
  CString strikeText;       // the middle column's caption
  double strikeValue = 0;   // the real strike; the middle column's sort key
  long strike = 0;          // scaled strike (rows of one strike: the contract serial)
  unsigned callID = 0xFFFFFFFFu;
  unsigned putID = 0xFFFFFFFFu;
};

struct TIDUPDATEITEM {
  unsigned id = 0xFFFFFFFFu;
  DWORD tick = 0;
};
