// The plain records the option chains keep: one row per strike (or per contract month), the
// description of an option while a series loads, and one entry of the update-flash queue.
// Values; UI thread, owned by the report that holds them.
#pragma once

#include <cstdint>

#include "platform/CString.h"

struct TOPTITEMINFO {
  CString strikeText;       // the middle column's caption
  double strikeValue = 0;   // the real strike; the middle column's sort key
  long strike = 0;          // scaled strike (rows of one strike: the contract serial)
  unsigned callID = 0xFFFFFFFFu;
  unsigned putID = 0xFFFFFFFFu;
};

struct TOPTIONINFO {
  CString name;
  CString commId;
  char callPut = 0;
  long strike = 0;
  long strikeDot = 0;
  long contractSerise = 0;
  long serialYear = 0;   // contract serial / 100
  long serialMonth = 0;  // contract serial % 100
};

struct TIDUPDATEITEM {
  unsigned id = 0xFFFFFFFFu;
  DWORD tick = 0;
};
