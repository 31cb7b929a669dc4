// The user's sector groups in "SectorSetting.ini" (sections "TSE" and "OTC": one key per group
// with its comma-separated symbols; section "Default": the group shown per market), read the way
// the sector bars and the sector chart grid each read it, and written by the bars; the built-in
// groups the two fall back to; and the values the sector bars draw. Plain functions, UI thread.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"

namespace SectorSetting {

constexpr const char* kFileName = "SectorSetting.ini";
constexpr const char* kBuiltInGroupName = "群組1";

using GroupMap = std::unordered_map<std::string, std::vector<CString>>;

// The file's path in the private template folder; empty when the folder is unknown.
CString FilePath();

// The bars' split: every "," separates, so "a,,b" gives an empty middle symbol and a trailing
// comma gives none. A name already in the map keeps its list.
void InsertSector(GroupMap& groups, const CString& name, const CString& text);
// The bars' reading: 0 when the file is missing or unreadable (everything stays as it was);
// otherwise both maps hold only the default group of their market, named from [Default]
// ("群組1" when the key is missing), and the names are those of the default groups.
int LoadBarGroups(const CString& path, GroupMap& listed, GroupMap& otc, CString& listedName, CString& otcName);
// Writes both maps and the default names, creating the folders of a new file; the result of the
// save.
int SaveBarGroups(const CString& path, const GroupMap& listed, const GroupMap& otc, const CString& listedName,
                  const CString& otcName);

// The grid's reading: tokens trimmed, consecutive commas skipped, the first empty token ends a
// list, the market indices are left out. 0 when the file cannot be loaded (lists empty, names
// "群組1"); missing keys give empty names and lists.
int LoadGridLists(const CString& path, std::vector<CString>& listed, std::vector<CString>& otc, CString& listedName,
                  CString& otcName);

// The bars' built-in group of a market (1 listed, anything else over-the-counter), index first.
const std::vector<const char*>& BuiltInBarGroup(int market);
// The grid's built-in sector list of a market (1 listed, anything else over-the-counter).
const std::vector<const char*>& BuiltInGridList(int market);

// The share chart's top for the largest share (hundredths of a percent): 2000 up to 3999, then
// the next multiple of 2000 not below it, at most 10000.
long ShareChartMaximum(long largestShare);
// A sector's change in hundredths of a percent: the unsigned figure, negative below the
// reference (price status 4 or 5).
long SignedChange(long changePercent, int priceStatus);
// The share of a sector's figure in the market's (hundredths of a percent); 0 without a market
// figure.
long MarketShare(int64_t sector, int64_t market);

}  // namespace SectorSetting
