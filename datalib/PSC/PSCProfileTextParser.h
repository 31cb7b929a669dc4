// Parsers of the downloaded profile texts: the lines of marketInfo.gz, one market's entry, the
// commodity lines of a market file (or of the commodity text the quote server sends) and the
// lines of the commodity group file, plus the walk over a text's lines and the decoding of a
// group file by its byte-order mark. Pure functions of their input; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "PSCProfileRecords.h"

namespace PSC {

// Leading decimal digits after an optional sign (and leading blanks); 0 without digits;
// saturated to the 32-bit range.
int32_t ParseProfileDecimal(std::string_view field);

// Calls `line` for every non-empty piece between LF characters, in order.
void WalkProfileLines(std::string_view text, const std::function<void(std::string_view)>& line);

// "32,<md5>,20240305,900,1330,0": false when the line has no comma; otherwise the market id
// (16 bits of the number before the comma) and the text after the comma.
bool ParseMarketInfoLine(std::string_view line, uint16_t& marketId, std::string& entry);

// Which field of a market entry was missing (for the log), or none.
enum class EMarketEntryError { None, Date, OpenTime, CloseTime, ExtTime };
// The entry after the market id: signature, Date, OpenTime and CloseTime (HHMM, returned as
// HHMMSS) and ExtTime.
EMarketEntryError ParseMarketInfoEntry(std::string_view entry, CString& signature, LONG& date, LONG& openTime,
                                       LONG& closeTime, LONG& extTime);

// One commodity line of 33 comma-separated fields into `record` (which starts from the default
// record, OrderNo = orderNo); false when a field before the last lacks its comma.
bool ParseCommodityProfileLine(std::string_view line, int32_t orderNo, SCommodityProfile& record);

// One group line: Type, CountryCode, "(code)name" or name, Symbol, CommoditySymbol. `codes`
// maps a market code to its id. False for a rejected line.
bool ParseCommodityGroupLine(std::string_view line, const std::map<CString, uint16_t>& codes,
                             SCommodityGroupRow& row);

// The group file's text as UTF-8 without its mark: UTF-8 or UTF-16 (either order) with the
// byte-order mark; false for anything else.
bool DecodeCommodityGroupFile(std::string_view bytes, std::string& text);

// Market code -> id for the 24 profile markets.
std::map<CString, uint16_t> MakeProfileMarketCodeMap();

}  // namespace PSC
