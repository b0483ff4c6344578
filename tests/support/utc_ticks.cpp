/*
 * Counts whole days from 0001-01-01 and adds the time of day, all in 100-ns ticks.
 */
#include "tests/support/utc_ticks.h"

#include <chrono>
#include <cmath>

namespace corvane {

std::int64_t UtcTicks(int year, int month, int day, int hour, int minute, double second) {
  using namespace std::chrono;
  constexpr std::int64_t ticksPerSecond = 10'000'000;
  constexpr std::int64_t ticksPerDay = 86400 * ticksPerSecond;
  const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
  const sys_days yearOne = year_month_day{std::chrono::year{1}, January, std::chrono::day{1}};
  const std::int64_t days = (date - yearOne).count();
  // One day and 1.5 seconds after the start gives 864,000,000,000 + 15,000,000 ticks; fractions of
  // a second are rounded to the nearest tick.
  return days * ticksPerDay + (hour * 3600LL + minute * 60LL) * ticksPerSecond + std::llround(second * ticksPerSecond);
}

}  // namespace corvane
