#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"

TEST(Clock, VirtualClockStandsStillUntilAdvanced) {
  Platform::VirtualClock clock(1'700'000'000'000);
  const DWORD t0 = GetTickCount();
  EXPECT_EQ(Platform::NowUnixMs(), 1'700'000'000'000);
  EXPECT_EQ(GetTickCount(), t0);
  clock.Advance(1500);
  EXPECT_EQ(GetTickCount(), t0 + 1500);
  EXPECT_EQ(Platform::NowUnixMs(), 1'700'000'001'500);
  clock.SetUnixMs(5);
  EXPECT_EQ(GetTickCount(), t0 + 1500);  // a wall-clock jump does not move ticks
}

TEST(Clock, AdvanceStopsAtEachWakeInOrder) {
  Platform::VirtualClock clock(0);
  const uint64_t start = Platform::TickMs();
  std::vector<uint64_t> wakes{start + 30, start + 10, start + 20};
  std::vector<uint64_t> seen;
  // The window layer's timers have their own provider: it comes back after the case.
  auto previous = Platform::SetNextWakeProvider([&] {
    uint64_t best = 0;
    for (auto w : wakes)
      if (w > Platform::TickMs() && (best == 0 || w < best)) best = w;
    return best;
  });
  const int id = Platform::AddClockListener([&](uint64_t now) { seen.push_back(now - start); });
  clock.Advance(25);
  Platform::RemoveClockListener(id);
  Platform::SetNextWakeProvider(std::move(previous));
  EXPECT_EQ(seen, (std::vector<uint64_t>{10, 20, 25}));
}
