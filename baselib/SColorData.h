// SColorData: one record of the colour-name table, the fixed list of the palette's 342 entries
// with each entry's name (its key in the colour files), built-in default colour and the sample
// text the colour settings page shows. The table is built once, on first use, and lives for the
// whole process; callers read records through GetColorData and never free them.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SColorData {
  SColorData() = default;
  SColorData(uint32_t index, COLORREF color, const char* name, const char* sample)
      : m_nIndex(index), m_clrDefault(color), m_strName(name), m_strSample(sample) {}

  uint32_t m_nIndex = 0;
  COLORREF m_clrDefault = 0xFFFFFFFFu;  // 0xFFFFFFFF: no colour
  CString m_strName;
  CString m_strSample;
};

// Number of palette entries.
constexpr uint32_t kVeskColorCount = 342;

// The record of an entry below 342; any other number gives the out-of-range record (index 342,
// no colour, empty name and sample).
const SColorData* GetColorData(uint32_t index);

COLORREF GetDefaultInvalidColor();  // 0xFFFFFFFF
COLORREF GetDefaultFGColor();       // white
COLORREF GetDefaultBKColor();       // black
