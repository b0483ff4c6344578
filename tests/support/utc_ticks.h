#pragma once
// UTC instants in the clock form of the shared state, for tests that fix the time.

#include <cstdint>

namespace corvane {

// 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian) of the given UTC date and time.
std::int64_t UtcTicks(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);

// A clock that always reads the given instant.
inline auto FixedClock(std::int64_t ticks) {
  return [ticks] { return ticks; };
}

}  // namespace corvane
