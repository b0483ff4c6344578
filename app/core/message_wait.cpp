/*
 * Waits by polling a steady clock, which changes to the system time do not affect.
 */
#include "app/core/message_wait.h"

#include <chrono>
#include <thread>

namespace corvane {

void DelayWhile(bool flag, int milliseconds, const ProcessPendingEvents& processPendingEvents) {
  if (!flag) return;
  const auto start = std::chrono::steady_clock::now();
  // Tested only between rounds, so slow event handling overruns the limit; zero milliseconds skips
  // the loop.
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(milliseconds)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (processPendingEvents) processPendingEvents();
  }
}

}  // namespace corvane
