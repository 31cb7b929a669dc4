#include "TALaneVectors.h"

namespace {

TALaneSet g_laneLimit = kTAAvx512Lanes;

TALaneSet WidestLanes() {
#if VESK_TA_WIDE
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) return kTAAvx512Lanes;
  if (__builtin_cpu_supports("avx2")) return kTAAvx2Lanes;
  return kTASse2Lanes;
#else
  return kTAPlainLanes;
#endif
}

}  // namespace

TALaneSet TALanes() {
  static const TALaneSet widest = WidestLanes();
  return widest < g_laneLimit ? widest : g_laneLimit;
}

void TALimitLanes(TALaneSet most) { g_laneLimit = most; }

bool TASse41() {
#if VESK_TA_WIDE
  static const bool has = __builtin_cpu_supports("sse4.1");
  return has && TAAnyLanes();
#else
  return false;
#endif
}
