// The lines of the commodity configuration files ("index%s.cfg", "sector%s.cfg",
// "canonicalname%s.cfg", "margin%s.cfg", "Profile%s.cfg" and "MarketNoTrade.cfg") and their
// readers: comma-separated fields, no quoting or trimming, the last field ending at the next
// comma or the line's end. Plain records and pure functions; any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/CString.h"

namespace PSC {

struct SIndexCfgLine {
  int32_t Number0 = 0;
  int32_t Number1 = 0;
  CString Symbol;
  CString Text3;
  CString ShortName;
  CString Mark;
  CString Text6;
};

// Seven texts; their meaning belongs to the group building.
struct SSectorCfgLine {
  CString Field[7];
};

struct SCanonicalNameCfgLine {
  CString SourceSymbol;
  CString Symbol;
  CString Name;
  CString EasyId;
};

// A pattern and seven numbers; an empty number reads -1.
struct SMarginCfgLine {
  CString Symbol;
  int32_t TradeMargin = -1;
  int32_t BalanceMargin = -1;
  int32_t ContractMultiplier = -1;
  int32_t MarginA = -1;
  int32_t MarginB = -1;
  int32_t MarginRatioA = -1;
  int32_t MarginRatioB = -1;
};

struct SProfileCfgLine {
  CString Symbol;
  int32_t TwoSession = 0;
  int32_t OpenTime = -1;
  int32_t CloseTime = -1;
  int32_t FirstOpen = -1;
  int32_t FirstClose = -1;
  int32_t SecondOpen = -1;
  int32_t SecondClose = -1;
  int32_t Date = 0;
  int32_t TimeOffset = 0;  // written while the session runs, never read from the file
};

struct SMarketNoTradeCfgLine {
  uint16_t MarketId = 0;
  int32_t Start = 0;
  int32_t End = 0;
};

// Each reader: false for an empty line, a "#" line or one without the commas it needs.
bool ReadIndexCfgLine(std::string_view line, SIndexCfgLine& out);
bool ReadSectorCfgLine(std::string_view line, SSectorCfgLine& out);
bool ReadCanonicalNameCfgLine(std::string_view line, SCanonicalNameCfgLine& out);
bool ReadMarginCfgLine(std::string_view line, SMarginCfgLine& out);
bool ReadProfileCfgLine(std::string_view line, SProfileCfgLine& out);
bool ReadMarketNoTradeCfgLine(std::string_view line, SMarketNoTradeCfgLine& out);

}  // namespace PSC
