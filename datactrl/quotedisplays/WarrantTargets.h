// Which commodities are warrant targets and which warrants belong to a target, from the data
// library's related groups of area "TW": kind 5 groups are named by a target stock and hold its
// warrants, kind 6 groups by the other targets (index targets among them). Stateless; UI thread.
#pragma once

#include <cstdint>
#include <vector>

namespace WarrantTargets {

constexpr uint32_t kAreaTW = 0x5754;
constexpr uint32_t kStockTargetKind = 5;
constexpr uint32_t kOtherTargetKind = 6;

// The commodity of every kind 5 group symbol that names one.
std::vector<unsigned> BuildTargetTable();
bool IsTarget(const std::vector<unsigned>& table, unsigned id);
// The warrants of a target: a stock target's kind 5 group in the library's order; otherwise the
// known members of the kind 6 group, latest last trading date first (equal dates keep their order).
std::vector<unsigned> WarrantsOf(const char* symbol, bool isTarget);

}  // namespace WarrantTargets
