// The lane sets a kernel test checks against the plain loops: those the processor has beyond
// them, each taken in turn by a limit that a scope lifts again.
#pragma once

#include <vector>

#include "TALaneVectors.h"

class LaneSetLimit {
 public:
  explicit LaneSetLimit(TALaneSet set) { TALimitLanes(set); }
  ~LaneSetLimit() { TALimitLanes(kTAAvx512Lanes); }
  LaneSetLimit(const LaneSetLimit&) = delete;
  LaneSetLimit& operator=(const LaneSetLimit&) = delete;
};

// The vector lane sets the processor has, narrowest first (none in a build of the plain loops).
inline std::vector<TALaneSet> WideLaneSets() {
  const TALaneSet widest = TALanes();
  std::vector<TALaneSet> sets;
  for (TALaneSet set : {kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes})
    if (set <= widest) sets.push_back(set);
  return sets;
}
