#pragma once
// Instants for the comparisons with ERFA: every 37 days and a few hours from 2020 to about 2041,
// so that the nutation terms and the Moon's node run through their phases.

#include <cstdint>
#include <vector>

#include "tests/support/utc_ticks.h"

namespace corvane {

inline std::vector<std::int64_t> SampleInstants() {
  constexpr std::int64_t ticksPerDay = 864000000000;
  constexpr std::int64_t oddHours = 3 * 36000000000 + 1234567890;
  std::vector<std::int64_t> instants;
  for (std::int64_t i = 0; i < 200; ++i) instants.push_back(UtcTicks(2020, 1, 1) + i * (37 * ticksPerDay + oddHours));
  return instants;
}

// Two-part dates for ERFA from the program's UTC Julian date, with its fixed time-scale offsets.
inline constexpr double kTtMinusUtcDays = 69.184 / 86400;
inline constexpr double kUt1MinusUtcDays = -0.02 / 86400;

}  // namespace corvane
