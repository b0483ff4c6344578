/*
 * Checks that DelayWhile returns at once on a clear flag and otherwise waits out its limit in
 * milliseconds, calling the event callback between sleeps.
 */
#include "app/core/message_wait.h"

#include <chrono>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(MessageWait, AClearFlagReturnsWithoutProcessingEvents) {
  int pumps = 0;
  DelayWhile(false, 30000, [&] { ++pumps; });
  EXPECT_EQ(pumps, 0);
}

TEST(MessageWait, ASetFlagLastsTheWholeLimitAndProcessesEventsAfterEachSleep) {
  int pumps = 0;
  const auto start = std::chrono::steady_clock::now();
  // The flag is passed as true and cannot change during the call, so the limit has to end the
  // wait.
  DelayWhile(true, 20, [&] { ++pumps; });
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Only a lower bound is checked, since a sleep may overrun on a busy machine.
  EXPECT_GE(elapsed, std::chrono::milliseconds(20));
  EXPECT_GE(pumps, 1);
  // Each round sleeps at least 1 ms, so there are no more rounds than milliseconds.
  EXPECT_LE(pumps, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

TEST(MessageWait, WaitsWithoutAnEventPump) {
  const auto start = std::chrono::steady_clock::now();
  DelayWhile(true, 5, ProcessPendingEvents());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace corvane
