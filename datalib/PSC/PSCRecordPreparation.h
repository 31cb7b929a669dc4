// Brings a commodity's record of one data group into its start state and announces it, so that a
// window that subscribes sees a consistent empty or opening picture until the first push; and
// clears the extended-open and trial-match marks after the open. One routine per data group, kept
// as a table. Preparation runs on the thread that subscribes (the UI thread), the open-time step
// on the decoding thread; both write records only while pinned and locked.
#pragma once

#include <cstdint>

#include "IPSCSession.h"
#include "platform/WinTypes.h"

namespace PSC {

// 1 when prepared and announced; 0 when the commodity or its record of the group (of that type)
// is missing, no start time is known or an element array cannot be had (nothing changed then).
// `startTime` gives the start time of a commodity of market type 23 (the session keeps them);
// without it such a commodity's group 10 is not prepared. Groups 7, 8, 14, 15: nothing, 1.
// With `keepHistory` a day-history record (groups 10, 11, 18, 19) that holds elements is only
// announced: the server sends no second history for a pair it already pushes.
int PrepareGroupRecord(int group, uint32_t commodityId, const LONG* startTime = nullptr, bool keepHistory = false);

// After the open (open <= now < open + the market's window), an extended-open stock or a futures
// test-trade commodity gets properties 50 and 10 cleared through the session. `now` is the
// library's market time (packed).
void AdjustStateByOpenTime(IPSCSession& session, uint32_t commodityId, LONG now);

}  // namespace PSC
