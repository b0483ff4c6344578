/*
 * Checks that a fresh shared state has its buffers at full size, its work image zeroed and a clock
 * set, and that the system clock's tick count lies between two fixed dates.
 */
#include "app/core/shared_state.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(SharedState, BuffersAreAllocatedOnceAndZeroFilled) {
  const auto state = InitializeSharedState();
  EXPECT_EQ(state->frameBuffer.size(), static_cast<std::size_t>(kImagePixels));
  EXPECT_EQ(state->floodQueueRows.size(), static_cast<std::size_t>(kImagePixels));
  EXPECT_EQ(state->starLabels.size(), static_cast<std::size_t>(kLabelListCapacity));
  EXPECT_EQ(state->starRows.size(), static_cast<std::size_t>(kStarListCapacity));
  EXPECT_EQ(state->matchedStarSlots.size(), static_cast<std::size_t>(kMatchedSlotCapacity));
  EXPECT_TRUE(std::all_of(state->workImage.begin(), state->workImage.end(), [](int v) { return v == 0; }));
  EXPECT_TRUE(state->utcClock);
}

TEST(SharedState, SystemClockCountsTicksSinceYearOne) {
  // 2026-01-01 00:00 UTC and 2100-01-01 00:00 UTC in 100-ns ticks since 0001-01-01.
  const std::int64_t ticks = SystemUtcTicks();
  // A count from 1970 would lack the 719162 days before that year and fall far below this bound.
  EXPECT_GT(ticks, 639028224000000000);
  EXPECT_LT(ticks, 662380416000000000);
}

}  // namespace
}  // namespace corvane
