// A wait's question that costs a round trip (a peer asked over its control port) put to the
// peer at most once an interval: the pump wakes at every message a played day brings, often
// thousands a second, and asking at each wake spent more on both sides than the wait itself.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace VeskTest {

// `ask`'s answer where the interval has passed since it was last put (the first call puts it);
// false in between.
inline std::function<bool()> AskedAtMostEvery(std::chrono::milliseconds interval, std::function<bool()> ask) {
  return [interval, ask = std::move(ask), last = std::chrono::steady_clock::time_point()]() mutable {
    const auto now = std::chrono::steady_clock::now();
    if (last != std::chrono::steady_clock::time_point() && now - last < interval) return false;
    last = now;
    return ask();
  };
}

}  // namespace VeskTest
