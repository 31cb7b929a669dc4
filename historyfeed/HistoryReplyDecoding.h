// Turns the inflated records of a history answer into the stores' records: K bars (41- or 42-byte
// records), statistics rows of the three reply layouts (99, 91 and 39 bytes) into 161-byte rows,
// and dividend events. Pure functions over the answer's bytes; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "HistoryRecords.h"

namespace HistoryReplyDecoding {

constexpr int kLegacyBarBytes = 41;
constexpr int kStatRow99Bytes = 99;
constexpr int kStatRow91Bytes = 91;
constexpr int kInstitutionalRow39Bytes = 39;

// limit: the most records kept, from the end of the block (-1 all).
// The last records as bars; false (nothing) for a record size other than 41 or 42.
bool DecodeBars(const uint8_t* data, uint32_t length, int recordSize, int limit, std::vector<_StTa>& out);
// The layout size of a statistics sub-kind (0, 1, 2), else 0.
int StatRowLayoutBytes(int subKind);
// The last rows of sub-kind 0, 1 or 2. False, with nothing decoded, for another sub-kind or for
// records shorter than the sub-kind's layout (they would be read past their end).
// indexCommodity: the row's margin balance comes from the market total (sub-kind 1).
bool DecodeStatRows(const uint8_t* data, uint32_t length, int recordSize, int subKind, int limit,
                    bool indexCommodity, std::vector<_MarSt>& out);
// Every whole 9-byte event.
void DecodeDividends(const uint8_t* data, uint32_t length, std::vector<_Divids>& out);

}  // namespace HistoryReplyDecoding
